#include <questionbank/question.h>

#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <teaching/misconceptions.h>
#include <teaching/prediction.h>

#include <algorithm>
#include <set>

namespace questionbank {

namespace {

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
    return typed.empty() ? "No Output" : typed;
}

MadeQuestion makeQuestion(const teaching::Exercise& exercise) {
    MadeQuestion made;
    const teaching::ExerciseKind* kind = teaching::findExerciseKind(exercise.kind);
    const pseudocode::CheckResult checked = pseudocode::check(exercise.program);
    if (!kind || !checked.program) {
        made.whyNot = "its program does not run";
        return made;
    }
    const pseudocode::RunResult real = pseudocode::run(checked.program, {});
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
        if (same == q.wrong.end()) q.wrong.push_back({*output, {}, {}});
    }
    // What the prediction checker says of each wrong answer, and so which
    // beliefs give it.
    for (WrongAnswer& answer : q.wrong) {
        const std::vector<teaching::Diagnosis> said = diagnoser.diagnose(joined(answer.output));
        for (const teaching::Diagnosis& d : said) {
            if (std::find(answer.beliefs.begin(), answer.beliefs.end(), d.id) ==
                answer.beliefs.end()) {
                answer.beliefs.emplace_back(d.id);
                answer.feedback += (answer.feedback.empty() ? "" : " ") + d.message;
            }
        }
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
    if (style != Style::ShortAnswer) return {};
    std::set<std::string> typed = {typedOutput(question.output)};
    for (const WrongAnswer& answer : question.wrong) {
        if (!typed.insert(typedOutput(answer.output)).second) {
            return "two of its answers are the same when typed on one line";
        }
    }
    return {};
}

}  // namespace questionbank
