/*
 * Fills a bank by trying seeds one after another for each kind, until enough questions are made or
 * the tries run out. A new program goes through makeQuestion and then whyStyleCannotAsk for each
 * requested style; a refusal by either is told in leftOut.
 */
#include <questionbank/bank.h>

#include <set>

namespace questionbank {

namespace {

// Seeds past the first `count` stand in for exercises whose program the
// bank already has; this many at most for each one asked for.
constexpr int kSeedsPerQuestion = 2;

}  // namespace

Bank makeBank(const BankRequest& request) {
    Bank bank;
    bank.styles = request.styles;
    for (const std::string& kind : request.kinds) {
        std::set<std::string> programs;
        int made = 0;
        // A count of 10 allows 20 seeds, from request.seed to request.seed + 19. The cast comes
        // before the product, so it is not worked out in int.
        const std::uint64_t tries = std::uint64_t(request.count) * kSeedsPerQuestion;
        for (std::uint64_t i = 0; i < tries && made < request.count; ++i) {
            const auto exercise = teaching::makeExercise(kind, request.seed + i);
            if (!exercise) continue;
            // A program is remembered even if its question is then refused, so a repeat is neither
            // tried nor reported again.
            if (!programs.insert(exercise->program).second) continue;
            MadeQuestion q = makeQuestion(*exercise);
            if (!q.question) {
                bank.leftOut.push_back(exercise->code + ": left out, " + q.whyNot);
                continue;
            }
            bool askable = true;
            // One refusing style drops the question from all, because the writers ask each
            // question of the bank in each of its styles.
            for (const Style style : request.styles) {
                const std::string why = whyStyleCannotAsk(*q.question, style);
                if (!why.empty()) {
                    bank.leftOut.push_back(exercise->code + ": left out, " + why);
                    askable = false;
                    break;
                }
            }
            if (!askable) continue;
            bank.questions.push_back(std::move(*q.question));
            ++made;
        }
        if (made < request.count) {
            bank.leftOut.push_back(kind + ": " + std::to_string(made) + " exercises, not " +
                                   std::to_string(request.count) +
                                   ": the kind has no more different programs near this seed");
        }
    }
    return bank;
}

std::string categoryOf(const Question& question, Style style) {
    return "$course$/top/Cyclework/" + question.kindTitle +
           (style == Style::MultipleChoice ? "/Multiple choice" : "/Short answer");
}

}  // namespace questionbank
