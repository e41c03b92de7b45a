#include <teaching/exercises.h>

#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/trace.h>
#include <teaching/misconceptions.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <set>

namespace teaching {

using namespace pseudocode;

namespace {

// SplitMix64: its sequence is fixed by its definition, so a seed draws the
// same numbers everywhere. Ranges are reduced here, not by a std::
// distribution, whose results differ between standard libraries.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From lo to hi, both in.
    int between(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }

private:
    std::uint64_t state_;
};

std::string n(int v) { return std::to_string(v); }

using Maker = std::string (*)(Draw&);

struct Kind {
    ExerciseKind words;
    Maker make;
};

// The shapes, laid out as the listings are: `:=` without spaces, three
// spaces of indentation, `begin` and `end` on lines of their own.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table = {
        {{"count-up", "Counting up", {"for-stops-early", "for-one-extra"}},
         [](Draw& d) {
             return "n:=" + n(d.between(3, 8)) + "\nfor i:=" + n(d.between(1, 3)) +
                    " to n do\n   print(i )";
         }},
        {{"count-down", "Counting down", {"for-stops-early", "for-one-extra"}},
         [](Draw& d) {
             return "for i:=" + n(d.between(6, 12)) + " downto " + n(d.between(1, 4)) +
                    " do\n   print(i )";
         }},
        {{"after-the-loop",
          "The loop variable after the loop",
          {"for-stops-early", "for-one-extra", "for-var-after"}},
         [](Draw& d) {
             const int from = d.between(1, 4);
             return "for i:=" + n(from) + " to " + n(from + d.between(2, 5)) +
                    " do\n   print(i )\nprint(i )";
         }},
        {{"no-pass", "A loop that makes no pass", {"for-runs-once", "for-var-after"}},
         [](Draw& d) {
             const int last = d.between(2, 6);
             return "i:=" + n(d.between(10, 20)) + "\nn:=" + n(last) +
                    "\nfor i:=" + n(last + d.between(2, 4)) + " to n do\n   print(i )\nprint(i )";
         }},
        {{"shrinking-bound",
          "A loop whose bound shrinks",
          {"for-stops-early", "for-one-extra", "for-bound-rechecked"}},
         [](Draw& d) {
             return "n:=" + n(d.between(4, 8)) +
                    "\nfor i:=1 to n do\n   begin\n      print(i )\n      n:=n-1\n   end";
         }},
        {{"nested-fixed",
          "An inner loop with a fixed bound",
          {"for-stops-early", "for-one-extra", "inner-not-restarted"}},
         [](Draw& d) {
             return "n:=" + n(d.between(2, 3)) + "\nfor i:=1 to n do\n   for j:=1 to " +
                    n(d.between(2, 3)) + " do\n      print(i,j )";
         }},
        {{"nested-dependent",
          "An inner loop that depends on the outer one",
          {"for-stops-early", "for-one-extra", "inner-not-restarted", "inner-bound-frozen"}},
         [](Draw& d) {
             return "n:=" + n(d.between(3, 4)) +
                    "\nfor i:=1 to n do\n   for j:=1 to i do\n      print(i,j )";
         }},
        {{"while-step", "A while loop that steps", {"while-as-until", "le-as-lt"}},
         [](Draw& d) {
             const int from = d.between(1, 4);
             const int step = d.between(2, 4);
             return "n:=" + n(from + step * d.between(3, 6)) + "\ni:=" + n(from) +
                    "\nwhile i<=n do\n   begin\n      print(i )\n      i:=i+" + n(step) +
                    "\n   end";
         }},
        {{"while-mid-pass",
          "A while loop whose test turns false mid-pass",
          {"while-exits-mid-pass", "while-as-until", "lt-as-le"}},
         [](Draw& d) {
             const int step = d.between(2, 5);
             return "i:=0\nwhile i<" + n(step * d.between(3, 6)) + " do\n   begin\n      i:=i+" +
                    n(step) + "\n      print(i )\n   end";
         }},
        {{"while-doubling", "A while loop that doubles", {"while-as-until", "lt-as-le"}},
         [](Draw& d) {
             return "n:=" + n(1 << d.between(3, 8)) +
                    "\ni:=1\nwhile i<n do\n   begin\n      print(i )\n      i:=i*2\n   end";
         }},
        {{"while-div",
          "A while loop that divides with div",
          {"while-exits-mid-pass", "while-as-until", "lt-as-le", "div-is-division"}},
         [](Draw& d) {
             return "n:=" + n(2 * d.between(5, 40) + 1) +
                    "\nwhile n>1 do\n   begin\n      n:=n div 2\n      print(n )\n   end";
         }},
        {{"while-not-entered", "A while loop never entered", {"while-tests-after"}},
         [](Draw& d) {
             const int last = d.between(2, 6);
             return "i:=" + n(last + d.between(1, 4)) + "\nwhile i<" + n(last) +
                    " do\n   begin\n      print(i )\n      i:=i+1\n   end\nprint(i )";
         }},
        {{"repeat-until", "Repeat until", {"until-as-while", "lt-as-le"}},
         [](Draw& d) {
             const int from = d.between(1, 3);
             const int step = d.between(2, 3);
             return "i:=" + n(from) + "\nrepeat\n   print(i )\n   i:=i+" + n(step) + "\nuntil i>" +
                    n(from + step * d.between(2, 5));
         }},
        {{"repeat-once", "A repeat loop whose test is true at once", {"repeat-tests-first"}},
         [](Draw& d) {
             const int last = d.between(2, 6);
             return "i:=" + n(last + d.between(1, 5)) +
                    "\nrepeat\n   print(i )\n   i:=i+1\nuntil i>" + n(last);
         }},
        {{"missing-begin", "A body without begin and end", {"indentation-is-block"}, true},
         [](Draw& d) {
             return "for i:=1 to " + n(d.between(2, 5)) + " do\n   x:=i\n   y:=x*" +
                    n(d.between(2, 9)) + "\n   print(y )";
         }},
        {{"statement-after",
          "The statement after a loop",
          {"for-stops-early", "for-one-extra", "next-statement-in-loop"}},
         [](Draw& d) {
             return "for i:=1 to " + n(d.between(2, 5)) + " do\n   print(i )\nprint(" +
                    n(d.between(0, 9)) + " )";
         }},
        {{"two-statements",
          "Two statements in a loop's body",
          {"for-stops-early", "for-one-extra", "statements-repeat-separately"}},
         [](Draw& d) {
             return "for i:=1 to " + n(d.between(2, 4)) +
                    " do\n   begin\n      print(i )\n      print(i*" + n(d.between(2, 9)) +
                    " )\n   end";
         }},
    };
    return table;
}

// Hand-traceable numbers: few lines, few steps, small values.
constexpr std::size_t kMostLines = 12;
constexpr std::size_t kMostSteps = 200;
constexpr std::int64_t kLargestValue = 999;

bool traceable(const RunResult& run) {
    if (run.end != RunEnd::Finished || run.output.size() > kMostLines || run.steps > kMostSteps) {
        return false;
    }
    for (std::size_t i = 0; i < run.trace.size(); ++i) {
        const Step s = run.trace.step(i);
        if ((s.kind == StepKind::Assign || s.kind == StepKind::ForPass) &&
            std::llabs(s.value) > kLargestValue) {
            return false;
        }
    }
    return true;
}

// The real output and each separated belief's, all different, each counting.
bool diagnostic(const Kind& kind, const std::shared_ptr<const Program>& program,
                const RunResult& real) {
    const Diagnoser diagnoser(program, real, kMostSteps * 4);
    std::set<std::vector<std::string>> outputs = {real.output.toVector()};
    for (const std::string_view id : kind.words.beliefs) {
        const auto output = diagnoser.outputEverywhere(id);
        if (!output || output->size() > kMostLines * 2 || !outputs.insert(*output).second) {
            return false;
        }
    }
    return true;
}

// Draws until the numbers make a good exercise; the draws follow from the
// seed, so the same seed always ends on the same program.
constexpr int kMostDraws = 256;

}  // namespace

std::span<const ExerciseKind> exerciseKinds() {
    static const std::vector<ExerciseKind> names = [] {
        std::vector<ExerciseKind> list;
        for (const Kind& k : kinds()) list.push_back(k.words);
        return list;
    }();
    return names;
}

const ExerciseKind* findExerciseKind(std::string_view name) {
    for (const ExerciseKind& kind : exerciseKinds()) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

std::optional<Exercise> makeExercise(std::string_view kindName, std::uint64_t seed) {
    const auto& table = kinds();
    const auto kind = std::find_if(table.begin(), table.end(),
                                   [&](const Kind& k) { return k.words.name == kindName; });
    if (kind == table.end()) return std::nullopt;
    Draw draw(seed);
    std::string program;
    for (int attempt = 0; attempt < kMostDraws; ++attempt) {
        std::string candidate = kind->make(draw);
        const CheckResult checked = check(candidate);
        if (!checked.program || checked.diagnostics.empty() == kind->words.warns) continue;
        RunOptions options;
        options.maxSteps = kMostSteps;
        const RunResult real = run(checked.program, options);
        if (!traceable(real) || !diagnostic(*kind, checked.program, real)) continue;
        program = std::move(candidate);
        break;
    }
    if (program.empty()) return std::nullopt;
    Exercise e;
    e.kind = std::string(kindName);
    e.seed = seed;
    e.code = e.kind + "-" + std::to_string(seed);
    e.program = std::move(program);
    return e;
}

std::optional<Exercise> exerciseFromCode(std::string_view code) {
    const std::size_t dash = code.rfind('-');
    if (dash == std::string_view::npos || dash + 1 == code.size()) return std::nullopt;
    std::uint64_t seed = 0;
    const std::string_view digits = code.substr(dash + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return makeExercise(code.substr(0, dash), seed);
}

}  // namespace teaching
