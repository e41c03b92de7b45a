#pragma once

#include <teaching/exercises.h>

#include <optional>
#include <string>
#include <vector>

namespace questionbank {

// How a learning platform asks the question.
enum class Style : unsigned char { MultipleChoice, ShortAnswer };

// A wrong answer that some beliefs about loops give: their ids, in the
// catalogue's order, and what they say of it, as the prediction checker
// says it.
struct WrongAnswer {
    std::vector<std::string> output;
    std::vector<std::string> beliefs;
    std::string feedback;
};

// "What does this program print?" for one exercise: the real output and,
// once each, the output of every belief that counts for its program.
struct Question {
    std::string code;  // the exercise's, as its name and id on the platform
    std::string kind;
    std::string kindTitle;
    // The kind's, all counting here, then any other belief an answer names.
    std::vector<std::string> beliefs;
    std::string program;  // as `cyclework-run --exercise CODE` prints it
    std::vector<std::string> output;
    std::vector<WrongAnswer> wrong;
};

struct MadeQuestion {
    std::optional<Question> question;
    std::string whyNot;  // when there is none
};

// The question of an exercise; none when a belief does not count for it or
// two answers would be the same.
MadeQuestion makeQuestion(const teaching::Exercise& exercise);

// An output as a student types it on one line: every value of every line,
// one space between each; "No Output" for none.
std::string typedOutput(const std::vector<std::string>& output);

// Every way of typing it that gets its grade: that one first, then with
// commas (with a space and without), two spaces, and the program's own
// spacing.
std::vector<std::string> typings(const std::vector<std::string>& output);

// Whether a style can ask this question: a short answer needs every answer
// to be different as typed.
std::string whyStyleCannotAsk(const Question& question, Style style);

}  // namespace questionbank
