/*
 * Turns an exercise into a question whose wrong answers are what mistaken beliefs about loops
 * predict. makeQuestion runs the program, collects the outputs of the beliefs from one Diagnoser,
 * and then has each output diagnosed like a student's prediction to get its beliefs and feedback.
 * typings lists the accepted ways to type an output, and whyStyleCannotAsk uses the same list to
 * find answers that a short answer could not tell apart.
 */
#include <questionbank/question.h>

#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <teaching/misconceptions.h>
#include <teaching/prediction.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace questionbank {

namespace {

// No line break after the last line; diagnose gets an output in this form.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
    return text;
}

}  // namespace

std::string typedOutput(const std::vector<std::string>& output) {
    std::string typed;
    for (const std::string& line : output) {
        for (const std::string& value : teaching::lineValues(line)) {
            typed += (typed.empty() ? "" : " ") + value;
        }
    }
    // Lines that hold no values end up here too, not just an empty output.
    return typed.empty() ? "No Output" : typed;
}

std::vector<std::string> typings(const std::vector<std::string>& output) {
    std::vector<std::string> all = {typedOutput(output)};
    // Going on without values would add an empty text as an accepted answer.
    if (output.empty()) return all;
    std::vector<std::string> values;
    std::string asPrinted;
    for (const std::string& line : output) {
        for (std::string& value : teaching::lineValues(line)) values.push_back(std::move(value));
        const auto first = line.find_first_not_of(' ');
        // A line of nothing but spaces has nothing to trim, and substr must not be called with
        // npos.
        if (first == std::string::npos) continue;
        // Spaces at the ends go, those inside stay: the lines " 1  2" and "3" give "1  2 3".
        asPrinted += (asPrinted.empty() ? "" : " ") +
                     line.substr(first, line.find_last_not_of(' ') - first + 1);
    }
    const auto joinedBy = [&](const char* between) {
        std::string text;
        for (std::size_t i = 0; i < values.size(); ++i) text += (i > 0 ? between : "") + values[i];
        return text;
    };
    // Ways that come out alike are kept once: an output of the single value 7 has just "7", as no
    // separator is used.
    for (std::string typed : {joinedBy(", "), joinedBy(","), joinedBy("  "), asPrinted}) {
        if (std::find(all.begin(), all.end(), typed) == all.end()) all.push_back(std::move(typed));
    }
    return all;
}

MadeQuestion makeQuestion(const teaching::Exercise& exercise) {
    MadeQuestion made;
    const teaching::ExerciseKind* kind = teaching::findExerciseKind(exercise.kind);
    const pseudocode::CheckResult checked = pseudocode::check(exercise.program);
    // An unknown kind stops here as well, so kind can be dereferenced below.
    if (!kind || !checked.program) {
        made.whyNot = "its program does not run";
        return made;
    }
    const pseudocode::RunResult real = pseudocode::run(checked.program, {});
    // Only a finished run has a complete output to serve as the right answer.
    if (real.end != pseudocode::RunEnd::Finished) {
        made.whyNot = "its program does not run to its end";
        return made;
    }
    // Every belief's run is made once, here, for all the answers.
    const teaching::Diagnoser diagnoser(checked.program, real, pseudocode::kDefaultMaxSteps);
    Question q;
    q.code = exercise.code;
    q.kind = exercise.kind;
    q.kindTitle = std::string(kind->title);
    q.program = exercise.program;
    q.output = real.output.toVector();
    // The kind's own beliefs are held to more than the others: each must count for this program
    // and give a wrong output, or there is no question at all.
    for (const std::string_view id : kind->beliefs) {
        q.beliefs.emplace_back(id);
        const auto output = diagnoser.outputEverywhere(id);
        if (!output) {
            made.whyNot = "the belief " + std::string(id) + " does not count for it";
            return made;
        }
        if (*output == q.output) {
            made.whyNot = "the belief " + std::string(id) + " gives the right output";
            return made;
        }
        const auto same = std::find_if(q.wrong.begin(), q.wrong.end(),
                                       [&](const WrongAnswer& a) { return a.output == *output; });
        // Beliefs with the same output share one answer. Its beliefs and feedback stay empty until
        // the diagnosis below fills them.
        if (same == q.wrong.end()) q.wrong.push_back({*output, {}, {}});
    }
    // Every other belief that counts here gives an answer too, as a
    // student's prediction would be named for it.
    for (std::vector<std::string>& output : diagnoser.countingOutputs()) {
        const auto same = std::find_if(q.wrong.begin(), q.wrong.end(),
                                       [&](const WrongAnswer& a) { return a.output == output; });
        // Here the real output or one already listed is just passed over, with no refusal. The
        // output is moved only once both comparisons are done.
        if (output != q.output && same == q.wrong.end())
            q.wrong.push_back({std::move(output), {}, {}});
    }
    // What the prediction checker says of each wrong answer, and so which
    // beliefs give it, each statement it names told.
    std::erase_if(q.wrong, [&](WrongAnswer& answer) {
        // The beliefs are taken from the diagnosis, not from the loops above, so that the tags and
        // the feedback agree.
        const std::vector<teaching::Diagnosis> said = diagnoser.diagnose(joined(answer.output));
        for (const teaching::Diagnosis& d : said) {
            // Several diagnoses can carry the same id; it is kept once, while the message is made
            // from all of them.
            if (std::find(answer.beliefs.begin(), answer.beliefs.end(), d.id) ==
                answer.beliefs.end()) {
                answer.beliefs.emplace_back(d.id);
            }
        }
        answer.feedback = teaching::diagnosesMessage(said);
        // The real output in other lines is no wrong answer.
        return said.empty();
    });
    // Runs after the erasing, so a dropped answer adds no beliefs. New ids go behind the kind's
    // own, and the writers use the whole list for tags and general feedback.
    for (const WrongAnswer& answer : q.wrong) {
        for (const std::string& id : answer.beliefs) {
            if (std::find(q.beliefs.begin(), q.beliefs.end(), id) == q.beliefs.end()) {
                q.beliefs.push_back(id);
            }
        }
    }
    for (const WrongAnswer& answer : q.wrong) {
        const bool named = std::any_of(q.beliefs.begin(), q.beliefs.end(), [&](const auto& id) {
            return std::find(answer.beliefs.begin(), answer.beliefs.end(), id) !=
                   answer.beliefs.end();
        });
        if (!named) {
            made.whyNot = "a wrong answer is not named by the belief that gives it";
            return made;
        }
    }
    made.question = std::move(q);
    return made;
}

std::string whyStyleCannotAsk(const Question& question, Style style) {
    // Multiple choice shows each output with its own lines, so nothing has to be typed alike.
    if (style != Style::ShortAnswer) return {};
    // As the platforms compare: case aside.
    std::set<std::string> typed;
    // Adds the typings of one output to the shared set in lower case, and fails at the first that
    // is there already. Outputs that differ only in where their lines break are typed the same, so
    // the second of them fails.
    const auto fresh = [&](const std::vector<std::string>& output) {
        for (std::string text : typings(output)) {
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!typed.insert(std::move(text)).second) return false;
        }
        return true;
    };
    if (!fresh(question.output)) return "two of its answers are the same when typed on one line";
    for (const WrongAnswer& answer : question.wrong) {
        if (!fresh(answer.output)) return "two of its answers are the same when typed on one line";
    }
    return {};
}

}  // namespace questionbank
