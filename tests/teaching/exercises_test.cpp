// Generated exercises: over many seeds of every kind, a program that checks,
// runs within what a student traces by hand, and tells its beliefs apart
// (the real output and each belief's all different, each belief named by
// the library's own diagnosis); the same code always the same text.
#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/trace.h>
#include <teaching/exercises.h>
#include <teaching/misconceptions.h>
#include <teaching/practice.h>
#include <teaching/predictedoutput.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using teaching::ExerciseKind;

// Enough seeds to meet every corner of a kind's ranges, few enough for a
// sanitized build.
constexpr std::uint64_t kSeeds = 1000;

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class EveryKind : public ::testing::TestWithParam<ExerciseKind> {};

TEST_P(EveryKind, IsTraceableAndTellsItsBeliefsApart) {
    const ExerciseKind& kind = GetParam();
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
        const auto e = teaching::makeExercise(kind.name, seed);
        ASSERT_TRUE(e) << kind.name << " " << seed;
        ASSERT_EQ(e->code, std::string(kind.name) + "-v2-" + std::to_string(seed));
        ASSERT_LT(e->shape, kind.shapes) << e->code;
        const auto checked = pseudocode::check(e->program);
        ASSERT_TRUE(checked.program) << e->code;
        ASSERT_EQ(checked.diagnostics.empty(), !kind.warns) << e->code;
        const auto real = pseudocode::run(checked.program);
        ASSERT_EQ(real.end, pseudocode::RunEnd::Finished) << e->code;
        ASSERT_LE(real.output.size(), 12u) << e->code;
        ASSERT_LE(real.steps, 200u) << e->code;
        for (std::size_t i = 0; i < real.trace.size(); ++i) {
            ASSERT_LT(std::llabs(real.trace.step(i).value), 1000) << e->code;
        }
        // A belief whose run goes past a few hundred steps is no hand exercise.
        const teaching::Diagnoser diagnoser(checked.program, real, 800);
        std::set<std::vector<std::string>> outputs = {real.output.toVector()};
        for (const std::string_view id : kind.beliefs) {
            const auto output = diagnoser.outputEverywhere(id);
            ASSERT_TRUE(output) << e->code << ": " << id << " does not count";
            ASSERT_TRUE(outputs.insert(*output).second) << e->code << ": " << id;
            // Predicting what the belief prints names the belief.
            bool named = false;
            for (const auto& d : diagnoser.diagnose(joined(*output))) named = named || d.id == id;
            ASSERT_TRUE(named) << e->code << ": " << id;
        }
    }
}

// "a/b", and the value rounded half away from zero or cut at `places`.
std::string fractionText(std::int64_t num, std::int64_t den) {
    return std::to_string(num) + "/" + std::to_string(den);
}
std::string decimalText(std::int64_t num, std::int64_t den, int places, bool round) {
    std::int64_t factor = 1;
    for (int i = 0; i < places; ++i) factor *= 10;
    const std::int64_t magnitude = std::llabs(num) * factor;
    const std::int64_t scaled = round ? (magnitude * 2 + den) / (den * 2) : magnitude / den;
    std::string digits = std::to_string(scaled % factor);
    digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
    return (num < 0 ? "-" : "") + std::to_string(scaled / factor) + "." + digits;
}

// A belief's output typed as students type it (on one line, with commas,
// each value on a line of its own; a fraction rounded, cut or as a/b) names
// the belief, unless those values are the real output's.
TEST_P(EveryKind, ABeliefTypedAsStudentsTypeItIsNamed) {
    const ExerciseKind& kind = GetParam();
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        const auto e = teaching::makeExercise(kind.name, seed);
        ASSERT_TRUE(e);
        const auto checked = pseudocode::check(e->program);
        const auto real = pseudocode::run(checked.program);
        const teaching::Diagnoser diagnoser(checked.program, real, 800);
        for (const std::string_view id : kind.beliefs) {
            const auto output = diagnoser.outputEverywhere(id);
            ASSERT_TRUE(output) << e->code << ": " << id;
            const auto exact = diagnoser.diagnose(joined(*output));
            const auto which =
                std::find_if(exact.begin(), exact.end(), [&](const auto& d) { return d.id == id; });
            ASSERT_NE(which, exact.end()) << e->code << ": " << id;
            const pseudocode::RunResult imagined = diagnoser.imaginedRun(*which);
            // Each value, and the forms a student may write it in.
            std::vector<std::vector<std::string>> forms;
            for (std::size_t l = 0; l < imagined.output.size(); ++l) {
                const std::string line(imagined.output[l]);
                std::size_t at = 0;
                for (const std::string& v : teaching::lineValues(line)) {
                    at = line.find(v, at);
                    std::vector<std::string> written = {v};
                    for (const auto& f : imagined.fractions) {
                        if (f.line != l || f.offset != at) continue;
                        written = {decimalText(f.num, f.den, 2, true),
                                   decimalText(f.num, f.den, 2, false),
                                   decimalText(f.num, f.den, 1, true),
                                   decimalText(f.num, f.den, 1, false), fractionText(f.num, f.den)};
                    }
                    at += v.size();
                    forms.push_back(std::move(written));
                }
            }
            for (std::size_t form = 0; form < 5; ++form) {
                for (const char* separator : {" ", ", ", "\n"}) {
                    std::string typed;
                    for (const auto& v : forms) {
                        typed += (typed.empty() ? "" : separator) + v[std::min(form, v.size() - 1)];
                    }
                    const auto found = diagnoser.diagnose(typed);
                    const bool named = std::any_of(found.begin(), found.end(),
                                                   [&](const auto& d) { return d.id == id; });
                    const bool right =
                        teaching::PredictedOutput(typed).fit({real.output}) != teaching::Fit::None;
                    EXPECT_TRUE(named || (found.empty() && right))
                        << e->code << ": " << id << " typed as \"" << typed << "\"";
                }
            }
        }
    }
}

TEST_P(EveryKind, TheSameCodeGivesTheSameProgram) {
    const ExerciseKind& kind = GetParam();
    for (std::uint64_t seed : {0ull, 1ull, 4711ull, 18446744073709551615ull}) {
        const auto a = teaching::makeExercise(kind.name, seed);
        ASSERT_TRUE(a);
        const auto b = teaching::exerciseFromCode(a->code);
        ASSERT_TRUE(b) << a->code;
        EXPECT_EQ(a->program, b->program) << a->code;
    }
}

// Programs that repeat teach a pattern, not tracing: a kind gives many
// programs, and its shapes take turns.
TEST_P(EveryKind, VariesItsProgramsAndShapes) {
    const ExerciseKind& kind = GetParam();
    EXPECT_GE(kind.shapes, 3) << kind.name;
    std::set<std::string> programs;
    std::vector<int> shapes;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const auto e = teaching::makeExercise(kind.name, seed);
        ASSERT_TRUE(e);
        programs.insert(e->program);
        shapes.push_back(e->shape);
    }
    EXPECT_GE(programs.size(), 50u) << kind.name;
    // No shape is dead weight: each makes its share of the exercises.
    for (int shape = 0; shape < kind.shapes; ++shape) {
        EXPECT_GE(std::count(shapes.begin(), shapes.end(), shape), 200 / kind.shapes / 2)
            << kind.name << " shape " << shape;
    }
    for (std::size_t from = 0; from + 10 <= shapes.size(); ++from) {
        const std::set<int> among(shapes.begin() + from, shapes.begin() + from + 10);
        ASSERT_GE(among.size(), 2u) << kind.name << " seeds " << from << " to " << from + 9;
    }
}

INSTANTIATE_TEST_SUITE_P(Exercises, EveryKind,
                         ::testing::ValuesIn(teaching::exerciseKinds().begin(),
                                             teaching::exerciseKinds().end()),
                         [](const auto& test) {
                             std::string name(test.param.name);
                             for (char& c : name) c = c == '-' ? '_' : c;
                             return name;
                         });

// Fixed by the generator's definition: any build anywhere prints these.
TEST(Exercises, CodesAreStableTexts) {
    const std::vector<std::pair<const char*, const char*>> known = {
        {"nested-dependent-v2-4711",
         "last:=3\nfor i:=1 to last do\n   for j:=i to last do\n      print(i*j )"},
        {"while-step-v2-7",
         "i:=15\nwhile i>=3 do\n   begin\n      print(i )\n      i:=i-3\n   end"},
    };
    for (const auto& [code, program] : known) {
        const auto e = teaching::exerciseFromCode(code);
        ASSERT_TRUE(e) << code;
        EXPECT_EQ(e->program, program) << code;
        EXPECT_EQ(e->code, code);
    }
}

// Codes printed before the generator had shapes name the first version and
// keep their programs, byte for byte.
TEST(Exercises, FirstVersionCodesKeepTheirPrograms) {
    std::ifstream file(CYCLEWORK_TEST_DATA "/first_version_codes.tsv");
    ASSERT_TRUE(file);
    std::string line;
    int codes = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string code = line.substr(0, tab);
        std::string program;
        for (std::size_t i = tab + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                program += '\n';
                ++i;
            } else {
                program += line[i];
            }
        }
        const auto e = teaching::exerciseFromCode(code);
        ASSERT_TRUE(e) << code;
        EXPECT_EQ(e->program, program) << code;
        EXPECT_EQ(e->code, code);
        EXPECT_EQ(e->version, teaching::kFirstExerciseVersion) << code;
        ++codes;
    }
    // Every kind of the first version is pinned.
    EXPECT_EQ(codes, 17 * 7);
}

TEST(Exercises, ACodeInCapitalsIsTheSameExercise) {
    const auto lower = teaching::exerciseFromCode("nested-dependent-v2-4711");
    const auto upper = teaching::exerciseFromCode("Nested-Dependent-V2-4711");
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(upper->program, lower->program);
    EXPECT_EQ(upper->code, "nested-dependent-v2-4711");
}

TEST(Exercises, CodesThatNameNoExercise) {
    for (const char* code : {"", "count-up", "count-up-", "count-up-x", "nope-3", "count-up--1",
                             "count-up-18446744073709551616", "-5", "count-up-v3-5",
                             "count-up-v0-5", "count-up-v-5", "nope-v2-3", "count-up-v2-"}) {
        EXPECT_FALSE(teaching::exerciseFromCode(code)) << code;
    }
    // A version named, a seed read either way.
    EXPECT_EQ(teaching::exerciseFromCode("count-up-v1-3")->code, "count-up-3");
    EXPECT_EQ(teaching::exerciseFromCode("count-up-v2-3")->version, 2);
}

TEST(Exercises, EveryBeliefIsToldApartSomewhere) {
    for (const auto& m : teaching::misconceptions()) {
        int kinds = 0;
        for (const auto& k : teaching::exerciseKinds()) {
            for (const auto id : k.beliefs) kinds += id == m.id ? 1 : 0;
        }
        EXPECT_GE(kinds, 1) << m.id;
    }
}

}  // namespace

namespace {

using teaching::PracticeProgress;

// Three right in a row master a kind, over two shapes at least; a wrong
// answer starts the streak again; a check after the answer was seen
// changes nothing but its own count.
TEST(Practice, MasteryOverShapes) {
    struct Answer {
        int shape;
        bool right;
        bool seen;
        int streak;
        bool mastered;
        bool masteredNow;
    };
    struct Case {
        const char* name;
        std::vector<Answer> answers;
    };
    const std::vector<Case> cases = {
        {"three on two shapes",
         {{0, true, false, 1, false, false},
          {0, true, false, 2, false, false},
          {1, true, false, 3, true, true},
          {2, false, false, 0, true, false}}},
        {"three on one shape are not enough",
         {{0, true, false, 1, false, false},
          {0, true, false, 2, false, false},
          {0, true, false, 3, false, false},
          {1, true, false, 4, true, true}}},
        {"a wrong answer forgets the streak's shapes",
         {{1, true, false, 1, false, false},
          {0, false, false, 0, false, false},
          {0, true, false, 1, false, false},
          {0, true, false, 2, false, false},
          {0, true, false, 3, false, false},
          {2, true, false, 4, true, true}}},
        {"seen answers neither count nor break the streak",
         {{0, true, false, 1, false, false},
          {1, true, true, 1, false, false},
          {1, false, true, 1, false, false},
          {0, true, false, 2, false, false},
          {1, true, false, 3, true, true}}},
    };
    for (const Case& c : cases) {
        PracticeProgress p;
        int attempts = 0, seen = 0;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            const Answer& a = c.answers[i];
            const auto outcome = p.record("count-up", a.shape, a.right, {}, 0, a.seen);
            const auto& k = p.kinds().at("count-up");
            attempts += a.seen ? 0 : 1;
            seen += a.seen ? 1 : 0;
            EXPECT_EQ(outcome.counted, !a.seen) << c.name << " " << i;
            EXPECT_EQ(k.attempts, attempts) << c.name << " " << i;
            EXPECT_EQ(k.seen, seen) << c.name << " " << i;
            EXPECT_EQ(k.streak, a.streak) << c.name << " " << i;
            EXPECT_EQ(k.mastered, a.mastered) << c.name << " " << i;
            EXPECT_EQ(outcome.mastered, a.masteredNow) << c.name << " " << i;
        }
    }
}

// A seen check names no belief to meet again.
TEST(Practice, ASeenCheckIsNoDiagnosis) {
    PracticeProgress p;
    p.record("count-up", 0, false, {"for-one-extra"}, 10, true);
    EXPECT_TRUE(p.beliefs().empty());
    EXPECT_FALSE(p.toMeetAgain());
}

TEST(Practice, TheNextKindMeetsTheNamedBeliefAgainThenWhatIsNotMastered) {
    PracticeProgress p;
    // Fresh: the kinds in their order, any of them by the choice.
    EXPECT_EQ(p.nextKind(0), "count-up");
    EXPECT_EQ(p.nextKind(1), "count-down");
    // A belief named: only kinds that tell it apart come next.
    p.record("count-up", 0, false, {"inner-bound-frozen"}, 1000);
    for (std::uint64_t choice = 0; choice < 10; ++choice) {
        EXPECT_EQ(p.nextKind(choice), "nested-dependent");
    }
    p.record("nested-dependent", 0, false, {"for-var-after"}, 2000);
    for (std::uint64_t choice = 0; choice < 10; ++choice) {
        const std::string next = p.nextKind(choice);
        EXPECT_TRUE(next == "after-the-loop" || next == "no-pass") << next;
    }
    EXPECT_EQ(p.beliefs().at("inner-bound-frozen").diagnosed, 1);
    EXPECT_EQ(p.beliefs().at("for-var-after").last, 2000);
    // A right answer moves on; a mastered kind waits until all are.
    for (int i = 0; i < 3; ++i) p.record("count-up", i, true, {}, 3000);
    EXPECT_FALSE(p.toMeetAgain());
    EXPECT_EQ(p.nextKind(0), "count-down");
}

}  // namespace
