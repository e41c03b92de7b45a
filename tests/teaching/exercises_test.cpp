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

#include <gtest/gtest.h>

#include <cstdlib>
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
        ASSERT_EQ(e->code, std::string(kind.name) + "-" + std::to_string(seed));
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
        {"nested-dependent-4711", "n:=4\nfor i:=1 to n do\n   for j:=1 to i do\n      print(i,j )"},
        {"while-div-7", "n:=17\nwhile n>1 do\n   begin\n      n:=n div 2\n      print(n )\n   end"},
        {"count-up-0", "n:=3\nfor i:=2 to n do\n   print(i )"},
    };
    for (const auto& [code, program] : known) {
        const auto e = teaching::exerciseFromCode(code);
        ASSERT_TRUE(e) << code;
        EXPECT_EQ(e->program, program) << code;
    }
}

TEST(Exercises, CodesThatNameNoExercise) {
    for (const char* code : {"", "count-up", "count-up-", "count-up-x", "nope-3", "count-up--1",
                             "count-up-18446744073709551616", "-5"}) {
        EXPECT_FALSE(teaching::exerciseFromCode(code)) << code;
    }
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

TEST(Practice, ThreeRightInARowMasterAKind) {
    PracticeProgress p;
    struct Answer {
        bool right;
        int streak;
        bool mastered;
    };
    const std::vector<Answer> answers = {{true, 1, false}, {true, 2, false}, {false, 0, false},
                                         {true, 1, false}, {true, 2, false}, {true, 3, true},
                                         {false, 0, true}};
    int attempts = 0;
    for (const Answer& a : answers) {
        p.record("count-up", a.right, {}, 0);
        const auto& k = p.kinds().at("count-up");
        EXPECT_EQ(k.attempts, ++attempts);
        EXPECT_EQ(k.streak, a.streak) << attempts;
        EXPECT_EQ(k.mastered, a.mastered) << attempts;
    }
    EXPECT_EQ(p.kinds().at("count-up").right, 5);
}

TEST(Practice, TheNextKindMeetsTheNamedBeliefAgainThenWhatIsNotMastered) {
    PracticeProgress p;
    // Fresh: the kinds in their order, any of them by the choice.
    EXPECT_EQ(p.nextKind(0), "count-up");
    EXPECT_EQ(p.nextKind(1), "count-down");
    // A belief named: only kinds that tell it apart come next.
    p.record("count-up", false, {"inner-bound-frozen"}, 1000);
    for (std::uint64_t choice = 0; choice < 10; ++choice) {
        EXPECT_EQ(p.nextKind(choice), "nested-dependent");
    }
    p.record("nested-dependent", false, {"for-var-after"}, 2000);
    for (std::uint64_t choice = 0; choice < 10; ++choice) {
        const std::string next = p.nextKind(choice);
        EXPECT_TRUE(next == "after-the-loop" || next == "no-pass") << next;
    }
    EXPECT_EQ(p.beliefs().at("inner-bound-frozen").diagnosed, 1);
    EXPECT_EQ(p.beliefs().at("for-var-after").last, 2000);
    // A right answer moves on; a mastered kind waits until all are.
    for (int i = 0; i < 3; ++i) p.record("count-up", true, {}, 3000);
    EXPECT_FALSE(p.toMeetAgain());
    EXPECT_EQ(p.nextKind(0), "count-down");
}

}  // namespace
