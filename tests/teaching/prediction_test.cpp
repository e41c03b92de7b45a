// A student's prediction against the run: which line is wrong first, and the
// step and loop pass that explain it.
#include <teaching/prediction.h>

#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>

#include <gtest/gtest.h>

namespace {

using teaching::Mismatch;

// Runs small pseudocode programs and compares the judgement of a student's predicted output with
// the verdict, place, step and wording expected. One row of data holds a program, a prediction and
// the expected answer, and a single parameterised test body takes the row through checking,
// running and judging, in that order, since each stage needs the result of the one before. The
// explanation is matched by fragments, so its other wording may change without breaking a row. A
// separate plain test covers the right-or-wrong mark given to the lines of a prediction.
struct PredictionCase {
    const char* name;
    const char* program;
    const char* prediction;
    bool correct;
    Mismatch mismatch;
    // Counted from 1, with 0 when the prediction is correct. For a missing line it is the one
    // after the last line given: three right lines out of four give 4. When the values are all
    // written on one line, it is 1.
    std::size_t line;
    std::optional<std::size_t> step;  // from 1, as the trace table numbers them
    // A fragment that the explanation must contain.
    const char* saying;
    const char* notSaying = nullptr;  // a reason the student has already shown they know
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PredictionCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const PredictionCase& c, std::ostream* os) { *os << c.name; }

class Predictions : public ::testing::TestWithParam<PredictionCase> {};

// Prints 1 to 4 on four lines. The assignment is step 1, then each pass takes two steps, one for
// the loop line and one for the print, so the print of 4 is step 9. The loop's end takes no step
// of its own, which is why an extra line points at step 8, the start of the last pass.
constexpr const char* kListing1 = "n:=3\nfor i:=1 to n+1 do\n   print(i )\n";
// Prints the even numbers 2 to 14. Unlike a `for`, the `while` takes a step for the test that
// fails: two assignments, seven passes of three steps, then the false test with i = 16 at step 24.
constexpr const char* kListing6 =
    "n:=15\ni:=2\nwhile i<=n do\n   begin\n      print(i )\n      i:=i+2\n   end\n";
constexpr const char* kTwoPrintsAPass =
    "for i:=1 to 4 do\n   begin\n      print(i)\n      print(i*i)\n   end\n";
constexpr const char* kListing4 =
    "n:=3\nfor i:=1 to n do\n   for j:=1 to n-1 do\n      print(i,j )\n";

TEST_P(Predictions, JudgeTheFirstWrongLine) {
    const PredictionCase& c = GetParam();
    const auto checked = pseudocode::check(c.program);
    // An assertion and not an expectation, because the run below needs a program to work on.
    ASSERT_TRUE(checked.program);
    const auto run = pseudocode::run(checked.program);
    const auto result = teaching::checkPrediction(c.prediction, run);
    EXPECT_EQ(result.correct, c.correct) << result.explanation;
    EXPECT_EQ(result.mismatch, c.mismatch) << result.explanation;
    EXPECT_EQ(result.line, c.line) << result.explanation;
    // The result counts steps from 0 and the table from 1, so a step of 8 is compared as 9. A
    // result without a step stays empty and does not turn into step 1.
    EXPECT_EQ(result.step ? std::optional<std::size_t>(*result.step + 1) : std::nullopt, c.step)
        << result.explanation;
    EXPECT_NE(result.explanation.find(c.saying), std::string::npos) << result.explanation;
    // Rows that leave this field out hold a null pointer, which must not reach find().
    if (c.notSaying) {
        EXPECT_EQ(result.explanation.find(c.notSaying), std::string::npos) << result.explanation;
    }
}

// Each row becomes a test of its own, named by the lambda at the end. GoogleTest needs these names
// to be unique within the suite and made of letters, digits and underscores, so a new row's name
// can have no spaces or hyphens. The rows cover right answers, including right values laid out on
// other lines, and then the three kinds of mismatch: different, missing and extra.
INSTANTIATE_TEST_SUITE_P(
    Cases, Predictions,
    ::testing::Values(
        PredictionCase{"Right", kListing1, "1\n2\n3\n4\n", true, Mismatch::None, 0, std::nullopt,
                       "Correct"},
        PredictionCase{"SpacesCommasAndTrailingLinesDoNotMatter", kListing4,
                       "1 1\n1,2\n2   1\n 2 , 2\n3 1\n3 2\n\n\n", true, Mismatch::None, 0,
                       std::nullopt, "Correct"},
        PredictionCase{"WrongInTheMiddle", kListing4, "1 1\n1 2\n2 1\n2 3\n3 1\n3 2", false,
                       Mismatch::Different, 4, 11, "for i: pass 2 of 3, for j: pass 2 of 2"},
        PredictionCase{"TooShort", kListing1, "1\n2\n3", false, Mismatch::Missing, 4, 9,
                       "still runs when i = 4, since 4 <= 4, the end value it worked out from n+1 "
                       "when it started"},
        // The bound was worked out when the loop started: n has changed since.
        PredictionCase{
            "TheBoundAsItWasWhenTheLoopStarted",
            "n:=6\nfor i:=1 to n do\n   begin\n      print(i)\n      n:=n-1\n   end", "1\n2\n3",
            false, Mismatch::Missing, 4, 12,
            "when n = 3, i = 4. The \u201Cfor i\u201D loop still runs when i = 4, since 4 "
            "<= 6, the end value it worked out from n when it started."},
        PredictionCase{"OneLineRightSaysTheOneLine", "print(7)", "7", true, Mismatch::None, 0,
                       std::nullopt, "Correct: the one line matches what the program prints."},
        PredictionCase{"TooLong", kListing6, "2\n4\n6\n8\n10\n12\n14\n16", false, Mismatch::Extra,
                       8, 24, "its test \u201Ci<=n\u201D is false there (i = 16, n = 15)"},
        PredictionCase{"TooLongAfterAForLoop", kListing1, "1\n2\n3\n4\n5", false, Mismatch::Extra,
                       5, 8, "ends after its last pass, with i = 4"},
        // The inner loop ends, but the output ends with the outer one.
        PredictionCase{
            "TooLongAfterNestedLoops",
            "n:=1\ni:=1\nwhile i<=n do\n   begin\n      for j:=1 to i do\n"
            "          print(i,j )\n      i:=i*2\n   end",
            "1 1\n2 1", false, Mismatch::Extra, 2, 7,
            "The \u201Cwhile i<=n\u201D loop ends at step 7: its test \u201Ci<=n\u201D is "
            "false there (i = 2, n = 1)"},
        PredictionCase{"EmptyForAnEmptyOutput", "n:=5\nfor i:=3 to n-3 do\n   print(i )", "", true,
                       Mismatch::None, 0, std::nullopt, "prints nothing"},
        PredictionCase{"NoOutputForAnEmptyOutput", "n:=5\nfor i:=3 to n-3 do\n   print(i )",
                       "No Output\n", true, Mismatch::None, 0, std::nullopt, "prints nothing"},
        // Values written on other lines than the program's.
        PredictionCase{"RightValuesOnOneLine", kListing1, "1 2 3 4", true, Mismatch::None, 0,
                       std::nullopt,
                       "Correct: the values are right, in the right order. The program prints "
                       "them on 4 lines: each `print` starts a new line."},
        PredictionCase{"RightValuesBrokenElsewhere", kListing4, "1,1,1\n2,2,1\n2 2 3 1 3 2", true,
                       Mismatch::None, 0, std::nullopt,
                       "on 6 lines: each `print` starts a new line and writes its values side "
                       "by side"},
        PredictionCase{"BothLines", "print(1)\nprint(2)", "1\n2", true, Mismatch::None, 0,
                       std::nullopt, "Correct: both lines match what the program prints."},
        PredictionCase{"AWrongValueOnOneLine", kTwoPrintsAPass, "1 1 2 5 3 9 4 16", false,
                       Mismatch::Different, 1, 6,
                       "The value \u201C5\u201D is wrong: the program prints \u201C4\u201D there, "
                       "in output line 4. It is printed at step 6 by line 4 of the program",
                       "Output line 1"},
        PredictionCase{"ValuesOnOneLineStopTooSoon", kTwoPrintsAPass, "1 1 2 4 3 9 4", false,
                       Mismatch::Missing, 1, 12, "it prints \u201C16\u201D next, in output line 8",
                       "still runs when i = 4"},
        PredictionCase{"ValuesOnOneLineGoOnTooLong", kListing1, "1 2 3 4 5", false, Mismatch::Extra,
                       1, 8,
                       "\u201C5\u201D and what follows are extra. The \u201Cfor i\u201D loop ends "
                       "after its last pass, with i = 4"},
        // Stopped in the middle of a pass: the loop running is not news.
        PredictionCase{"StoppedInThePassItsLastLineBegan", kTwoPrintsAPass, "1\n1\n2\n4\n3\n9\n4",
                       false, Mismatch::Missing, 8, 12,
                       "Output line 7 comes from the same pass of the \u201Cfor i\u201D loop (pass "
                       "4, i = 4), and the pass goes on",
                       "still runs when i = 4"},
        PredictionCase{"SomethingForAnEmptyOutput", "n:=5\nfor i:=3 to n-3 do\n   print(i )", "3",
                       false, Mismatch::Extra, 1, std::nullopt, "prints nothing"}),
    [](const auto& test) { return std::string(test.param.name); });

// A plain TEST takes no row from the table. It can share the name Predictions because the
// parameterised tests are registered under the prefix Cases.
TEST(Predictions, EachLineIsMarked) {
    const auto checked = pseudocode::check(kListing1);
    const auto run = pseudocode::run(checked.program);
    const auto result = teaching::checkPrediction("1\n3\n3\n4\n5", run);
    // Lines are compared by position. The program prints 1, 2, 3, 4, so the second line is wrong,
    // while the third and fourth are still right: one wrong line does not shift those after it.
    // The fifth has no counterpart and is marked wrong, so the marks follow the length of the
    // prediction.
    EXPECT_EQ(result.lineRight, (std::vector<bool>{true, false, true, true, false}));
}

}  // namespace
