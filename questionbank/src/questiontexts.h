#pragma once

#include <questionbank/question.h>

#include <string>

namespace questionbank {

// The texts a question shows, in HTML, the same in every format.

// The question and the program; for a short answer, how to type the output.
std::string questionHtml(const Question& question, Style style);

// An output as a choice: its lines in <pre>, or "No Output".
std::string outputHtml(const std::vector<std::string>& output);

// Said for the right answer, for any answer after the question, and for an
// answer no belief gives.
std::string rightFeedbackHtml(const Question& question);
std::string generalFeedbackHtml(const Question& question);
std::string otherAnswerFeedbackHtml(const Question& question);

}  // namespace questionbank
