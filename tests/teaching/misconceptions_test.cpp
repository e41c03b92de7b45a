// Programs and predictions in, the beliefs that explain them out: each
// belief where it counts and where it does not, the listings' examples, slips
// that name nothing, and two beliefs for one prediction.
#include <lessons/listing.h>
#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/tracetable.h>
#include <teaching/misconceptions.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs small pseudocode programs, hands a student's predicted output or trace row to the
// diagnoser, and compares the beliefs it names with the expected ones. Most tests go through
// runOf, which checks the source, runs it and builds a Diagnoser on that run; names then flattens
// the findings to short strings that can be compared as a list. Two parameterised suites hold the
// tables, one for which beliefs are found and one for the wording of their messages. The remaining
// tests follow a finding further, into the imagined run, its trace table and the point where it
// parts from the real run.
struct Judged {
    pseudocode::CheckResult checked;
    pseudocode::RunResult real;
    // Built from the program and its real run, so both must be filled first. It stays
    // default-constructed when the source fails the check.
    teaching::Diagnoser diagnoser;
};

// The step limit goes both to the real run and to the diagnoser, so the runs it imagines are held
// to the same budget. A small limit lets a test cut off a program that would not end.
Judged runOf(const std::string& source, std::uint64_t maxSteps = pseudocode::kDefaultMaxSteps) {
    Judged r;
    r.checked = pseudocode::check(source);
    // An EXPECT, because the fatal ASSERT forms need a function returning void. The test goes on
    // after the failure, hence the early return below, which keeps a null program out of run.
    EXPECT_TRUE(r.checked.program) << source;
    if (!r.checked.program) return r;
    pseudocode::RunOptions options;
    options.maxSteps = maxSteps;
    r.real = pseudocode::run(r.checked.program, options);
    r.diagnoser = teaching::Diagnoser(r.checked.program, r.real, maxSteps);
    return r;
}

// "id@line:column", or "id@all" for a belief applied to every statement.
std::vector<std::string> names(const std::vector<teaching::Diagnosis>& found) {
    std::vector<std::string> out;
    for (const auto& d : found) {
        // The order of the findings is kept, so comparing the result with a list checks their
        // order as well as their presence.
        out.push_back(std::string(d.id) + "@" +
                      (d.at ? std::to_string(d.at->line) + ":" + std::to_string(d.at->column)
                            : std::string("all")));
    }
    return out;
}

struct Case {
    const char* name;
    std::string source;
    const char* prediction;
    // In the form names() gives and in the order of the findings. An empty list means the
    // prediction must name no belief.
    std::vector<std::string> expected;
};

// GoogleTest finds this through the namespace of Case and prints the short name in its reports
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Diagnoses : public ::testing::TestWithParam<Case> {};

TEST_P(Diagnoses, NameTheseBeliefs) {
    const Case& c = GetParam();
    const Judged r = runOf(c.source);
    const auto found = r.diagnoser.diagnose(c.prediction);
    EXPECT_EQ(names(found), c.expected);
    for (const auto& d : found) {
        // rfind with start position 0 can match only at the very beginning, so this is a test for
        // a prefix. When no belief is found the loop has no turns and the list comparison above is
        // the whole test.
        EXPECT_EQ(d.message.rfind("Your prediction is exactly what the program would print if", 0),
                  0u)
            << d.message;
        // Words of the implementation that must not reach a student. The search is case-sensitive
        // and also hits longer words that contain one of these.
        for (const char* jargon : {"semantic", "alternative", "mutation", "variation"}) {
            EXPECT_EQ(d.message.find(jargon), std::string::npos) << d.message;
        }
    }
}

std::string listing(int k) { return programText(k); }

// The last five cases name nothing: the right output of listing 4, then the same output with 2 2
// missing, with 1 2 and 2 1 exchanged, or with the final 2 turned into 3, and a prediction for
// listing 1 that is too short. They guard against a match that is merely near. Listing 3 shows the
// opposite, where a single 3 fits two beliefs and both must be reported.
INSTANTIATE_TEST_SUITE_P(
    Listings, Diagnoses,
    ::testing::Values(
        Case{"L1StopsEarly", listing(1), "1\n2\n3", {"for-stops-early@2:1"}},
        Case{"L1OneExtra", listing(1), "1\n2\n3\n4\n5", {"for-one-extra@2:1"}},
        Case{"L3TwoBeliefsOneOutput", listing(3), "3", {"for-one-extra@2:1", "for-runs-once@2:1"}},
        Case{"L5BoundFrozen", listing(5), "1 1\n2 1\n3 1", {"inner-bound-frozen@3:4"}},
        Case{"L5NotRestarted", listing(5), "1 1", {"inner-not-restarted@3:4"}},
        Case{"L6WhileAsUntil", listing(6), "", {"while-as-until@3:1"}},
        Case{"L6NoOutputMeansNone", listing(6), "no output", {"while-as-until@3:1"}},
        Case{"L7LeAsLt", listing(7), "2\n4\n6\n8\n10", {"le-as-lt@3:1"}},
        Case{"L9DivIsDivision", listing(9), "13\n6.5\n3.25\n1.625", {"div-is-division@all"}},
        Case{"RightIsNoBelief", listing(4), "1 1\n1 2\n2 1\n2 2\n3 1\n3 2", {}},
        Case{"LineDropped", listing(4), "1 1\n1 2\n2 1\n3 1\n3 2", {}},
        Case{"LinesSwapped", listing(4), "1 1\n2 1\n1 2\n2 2\n3 1\n3 2", {}},
        Case{"DigitChanged", listing(4), "1 1\n1 2\n2 1\n2 2\n3 1\n3 3", {}},
        Case{"CloseIsNotEnough", listing(1), "1\n2", {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Several programs are tuned to separate beliefs or make them coincide. In LtAsLe i reaches 3, so
// `i<=3` and one extra pass both print 3. In WhileOneExtra i goes 0, 2, 4, 6 and `6<=5` is still
// false, so only the extra pass explains the 6. With two for loops, 1 and 1 needs both to stop
// early and is reported for all, while 1, 1, 2 needs just the first and carries its position. In
// the fraction case 3 div 2 would be 1.5, which cannot bound a whole-number loop.
INSTANTIATE_TEST_SUITE_P(
    Beliefs, Diagnoses,
    ::testing::Values(
        Case{"BoundRecheckedAndStopsEarlyAlike",
             "n:=3\nfor i:=1 to n do\n   begin\n   print(i)\n   n:=n-1\n   end",
             "1\n2",
             {"for-stops-early@2:1", "for-bound-rechecked@2:1"}},
        Case{"VarAfter",
             "for i:=1 to 3 do\n   print(i)\nprint(i)",
             "1\n2\n3\n4",
             {"for-var-after@1:1"}},
        Case{"WhileTestsAfter",
             "i:=5\nwhile i < 3 do\n   begin\n   print(i)\n   i:=i+1\n   end",
             "5",
             {"while-tests-after@2:1"}},
        Case{"WhileExitsMidPass",
             "i:=0\nwhile i < 2 do\n   begin\n   i:=i+1\n   print(i)\n   end",
             "1",
             {"while-exits-mid-pass@2:1"}},
        Case{"RepeatTestsFirst",
             "i:=5\nrepeat\n   print(i)\n   i:=i+1\nuntil i > 3",
             "",
             {"repeat-tests-first@2:1"}},
        Case{"UntilAsWhile",
             "i:=0\nrepeat\n   i:=i+1\n   print(i)\nuntil i = 2",
             "1",
             {"until-as-while@2:1"}},
        Case{"LtAsLe",
             "i:=0\nwhile i < 3 do\n   begin\n   print(i)\n   i:=i+1\n   end",
             "0\n1\n2\n3",
             {"lt-as-le@2:1", "while-one-extra@2:1"}},
        Case{"WhileOneExtra",
             "i:=0\nwhile i < 5 do\n   begin\n   print(i)\n   i:=i+2\n   end",
             "0\n2\n4\n6",
             {"while-one-extra@2:1"}},
        // A loop never entered makes no pass after it either.
        Case{"WhileOneExtraNeedsAPass",
             "i:=5\nwhile i < 3 do\n   begin\n   print(i)\n   i:=i+1\n   end\nprint(0)",
             "5\n0",
             {"while-tests-after@2:1"}},
        Case{"WhileOneExtraInAnInnerLoop",
             "for k:=1 to 2 do\n   begin\n   i:=0\n   while i < 2 do\n      i:=i+1\n   "
             "print(k,i)\n   end",
             "1 3\n2 3",
             {"lt-as-le@4:4", "while-one-extra@4:4"}},
        Case{"NextStatementInLoop",
             "for i:=1 to 2 do\n   print(i)\nprint(0)",
             "1\n0\n2\n0",
             {"next-statement-in-loop@1:1"}},
        Case{"IndentationAndNextStatementAlike",
             "i:=0\nwhile i < 2 do\n   i:=i+1\n   print(i)",
             "1\n2",
             {"indentation-is-block@all", "next-statement-in-loop@2:1"}},
        Case{"StatementsRepeatSeparately",
             "for i:=1 to 2 do\n   begin\n   print(i)\n   print(0)\n   end",
             "1\n2\n0\n0",
             {"statements-repeat-separately@1:1"}},
        Case{"InnerWhileNotRestarted",
             "for i:=1 to 2 do\n   begin\n   j:=0\n   while j < 2 do j:=j+1\n   print(i, j)\n   "
             "end",
             "1 2\n2 0",
             {"inner-not-restarted@4:4"}},
        Case{"EveryForAtOnceNamesNone",
             "for i:=1 to 2 do print(i)\nfor j:=1 to 2 do print(j)",
             "1\n1",
             {"for-stops-early@all"}},
        Case{"OneForAloneIsNamed",
             "for i:=1 to 2 do print(i)\nfor j:=1 to 2 do print(j)",
             "1\n1\n2",
             {"for-stops-early@1:1"}},
        // A belief whose run overflows, or never ends, does not count.
        Case{"OverflowDoesNotCount",
             "for i:=9223372036854775806 to 9223372036854775807 do print(1)",
             "1\n1\n1",
             {}},
        Case{"EndlessDoesNotCount", "i:=0\nrepeat\n   i:=i+1\nuntil i > 0\nprint(i)", "", {}},
        // A fraction reaching a bound is no whole-number loop.
        Case{"FractionInABoundDoesNotCount", "n:=3 div 2\nfor i:=1 to n do print(i)", "1\n1", {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Diagnosis, ACaseFromThisProgramsRun) {
    const Judged r = runOf(listing(5));
    const auto found = r.diagnoser.diagnose("1 1\n2 1\n3 1");
    ASSERT_EQ(found.size(), 1u);
    // The inner loop is first entered with i = 1, so its frozen bounds are 1 to 1, and each later
    // i gets a single line with j = 1.
    EXPECT_NE(found[0].message.find(
                  "`for j:=1 to i` kept the bounds it had the first time (from 1 to 1)"),
              std::string::npos)
        << found[0].message;
    // The second entry, i = 2, is the first where frozen and real bounds differ, so it is the
    // example the message has to give.
    EXPECT_NE(found[0].message.find("when i = 2 it runs from 1 to 2"), std::string::npos)
        << found[0].message;
}

// The predicted 14 is the pass made after the test has failed: n is 12, so `i<=n` turns false at i
// = 14 and a further pass would still print it.
TEST(Diagnosis, OneExtraPassIsToldWithTheValuesThatEndTheLoop) {
    const Judged r = runOf(listing(7));
    const auto found = r.diagnoser.diagnose("2\n4\n6\n8\n10\n12\n14");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, "while-one-extra");
    EXPECT_NE(found[0].message.find("made one more pass after `i<=n` turned false"),
              std::string::npos)
        << found[0].message;
    EXPECT_NE(found[0].message.find("when i = 14, n = 12 makes `i<=n` false"), std::string::npos)
        << found[0].message;
}

// A desk check's row filled in as a belief has it names the belief, as a
// prediction would; a right row or a slip names none.
TEST(Diagnosis, ARowOfTheDeskCheckNamesItsBelief) {
    const Judged r =
        runOf("n:=6\ni:=2\nwhile i<=n do\n   begin\n      print(i )\n      i:=i+2\n   end");
    struct Row {
        // Counted from zero, so row 8 is the step numbered 9 in the table's first cell.
        std::size_t row;
        std::vector<std::string> cells;  // Step, Line, n, i, i<=n, Output
        std::vector<std::string> names;
    };
    // Step 9 is the third test of the loop, with i = 6 and n = 6. `6<=6` is true, but read as
    // `6<6` it is false, which is why "false" names le-as-lt. "true" is the right entry and
    // "maybe" is what neither reading gives.
    const std::vector<Row> rows = {
        {8, {"9", "3", "", "", "false", ""}, {"le-as-lt@3:1"}},
        {8, {"9", "3", "", "", "true", ""}, {}},
        {8, {"9", "3", "", "", "maybe", ""}, {}},
    };
    for (const Row& row : rows) {
        const auto found = r.diagnoser.diagnoseRow(r.real, row.row, row.cells);
        // Cell 4 is the one that differs between the three rows, so the failure text shows it.
        EXPECT_EQ(names(found), row.names) << row.row << " " << row.cells[4];
        for (const auto& d : found) {
            EXPECT_EQ(d.message.rfind("Your row is exactly what step " +
                                          std::to_string(row.row + 1) + " would be if",
                                      0),
                      0u)
                << d.message;
        }
    }
}

TEST(Diagnosis, TheImaginedRunPartsFromTheRealOne) {
    const Judged r = runOf(listing(5));
    const auto found = r.diagnoser.diagnose("1 1\n2 1\n3 1");
    ASSERT_EQ(found.size(), 1u);
    const pseudocode::RunResult imagined = r.diagnoser.imaginedRun(found[0]);
    // The run's own output puts three spaces between values, while the prediction above has one.
    // Spacing does not matter when a prediction is matched, but it does in this exact comparison.
    EXPECT_EQ(imagined.output.toVector(), (std::vector<std::string>{"1   1", "2   1", "3   1"}));
    const auto parting = teaching::firstPartingStep(r.real, imagined);
    ASSERT_TRUE(parting);
    // Up to there the runs are step for step the same; there j's second
    // entry ends after one pass in the imagined run.
    for (std::size_t i = 0; i < *parting; ++i) {
        // The parting index is an exclusive bound: steps before it must agree in value, and the
        // step at the index is the first that may not.
        EXPECT_EQ(r.real.trace.step(i).value, imagined.trace.step(i).value) << i;
    }
    EXPECT_EQ(*parting, 7u);
    // A run compared with itself has no parting step, so the result is empty and not the length of
    // the trace.
    EXPECT_FALSE(teaching::firstPartingStep(r.real, r.real));
}

TEST(Diagnosis, AStepLimitRunIsJudgedOnItsOutputSoFar) {
    // Stopped after 5 steps: it has printed 1 and 2.
    const Judged r = runOf("for i:=1 to 10 do\n   print(i)\nwhile 1 = 1 do x:=1", 5);
    EXPECT_TRUE(r.diagnoser.diagnose("1\n2").empty());
    // A for loop that made one pass would also print just 1, yet no belief may be named: the run
    // would then enter `while 1 = 1`, which does not end.
    EXPECT_EQ(names(r.diagnoser.diagnose("1")), std::vector<std::string>{});
}

// Two shapes of oversized input: 100000 short lines, and one unbroken token of 1048576 digits.
// Neither fits a belief, so both must come back empty.
TEST(Diagnosis, HugePredictionsAreJudgedQuickly) {
    const Judged r = runOf(listing(1));
    std::string many;
    for (int i = 0; i < 100000; ++i) many += "1\n";
    EXPECT_TRUE(r.diagnoser.diagnose(many).empty());
    EXPECT_TRUE(r.diagnoser.diagnose(std::string(1 << 20, '7')).empty());
}

// The ids are spelled out in expectations throughout these tests, and here their places are fixed
// too. Index 17 is the last but one of 19, so a belief inserted before it breaks this test.
TEST(Catalogue, NineteenStableIds) {
    const auto all = teaching::misconceptions();
    ASSERT_EQ(all.size(), 19u);
    EXPECT_EQ(all.front().id, "for-stops-early");
    EXPECT_EQ(all[17].id, "div-is-division");
    EXPECT_EQ(all.back().id, "while-one-extra");
    for (const auto& m : all) EXPECT_FALSE(m.belief.empty()) << m.id;
}

}  // namespace

namespace {

// The words of a belief carry this program's values: the ones that matter,
// never one the student already has right.
struct Explained {
    const char* name;
    const char* program;
    const char* prediction;
    const char* id;
    // Fragments that must each occur in the message or in the imagined text.
    std::vector<const char*> saying;
    // Fragments that must occur in neither, such as a value the student already had right.
    std::vector<const char*> notSaying;
};

void PrintTo(const Explained& c, std::ostream* os) { *os << c.name; }

class Explanations : public ::testing::TestWithParam<Explained> {};

TEST_P(Explanations, SayTheValuesThatMatter) {
    const Explained& c = GetParam();
    const Judged r = runOf(c.program);
    const auto found = r.diagnoser.diagnose(c.prediction);
    // Fatal, since found[0] is read next. A program in this table must therefore be chosen so that
    // its prediction fits exactly one belief.
    ASSERT_EQ(found.size(), 1u) << c.prediction;
    EXPECT_EQ(found[0].id, c.id);
    // Both texts are searched as one. The separator keeps a fragment from matching across the end
    // of one and the start of the other.
    const std::string words = found[0].message + " | " + found[0].imagined;
    for (const char* s : c.saying)
        EXPECT_NE(words.find(s), std::string::npos) << s << "\n" << words;
    for (const char* s : c.notSaying) {
        EXPECT_EQ(words.find(s), std::string::npos) << s << "\n" << words;
    }
}

// With m = 153 exact division gives 51, 17, 5.666667, 1.888889 and 0.629630. The first DIV case
// writes them rounded, the second cut to one decimal on one line, and the latter must also be told
// about the layout. In the skipped loop 5 is already past 3, so p keeps 24, while one pass would
// give 24*5 = 120. The last case shows that le-as-lt covers `>=` too: 6 and 5 are printed, then 4
// fails `4>4`.
INSTANTIATE_TEST_SUITE_P(
    Cases, Explanations,
    ::testing::Values(
        // The start moves, the end stays: both bounds are told.
        Explained{"AFrozenInnerLoopNamesBothBounds",
                  "n:=4\nfor r:=1 to n do\n   for c:=r to n do\n      print(r,c )",
                  "1 1\n1 2\n1 3\n1 4\n2 1\n2 2\n2 3\n2 4\n3 1\n3 2\n3 3\n3 4\n4 1\n4 2\n4 3\n4 4",
                  "inner-bound-frozen",
                  {"kept the bounds it had the first time (from 1 to 4)",
                   "it runs from 1 to 4 the first time, and when r = 2 it runs from 2 to 4"},
                  {"(4)"}},
        // The first two divisions have no remainder: the third is the case.
        Explained{"DivIsToldWhereItDropsARemainder",
                  "m:=153\nwhile m>1 do\n   begin\n      m:=m div 3\n      print(m)\n   end",
                  "51\n17\n5.67\n1.89\n0.63",
                  "div-is-division",
                  {"`17 div 3` gives 5, not 5.666667"},
                  {"51 at step", "a whole number"}},
        Explained{"DivOnOneLineAndCut",
                  "m:=153\nwhile m>1 do\n   begin\n      m:=m div 3\n      print(m)\n   end",
                  "51, 17, 5.6, 1.8, 0.6",
                  "div-is-division",
                  {"on 5 lines: each `print` starts a new line", "`17 div 3` gives 5"},
                  {}},
        Explained{"ALoopWithNoPassKeepsTheValueFromBefore",
                  "p:=24\nn:=3\nfor i:=5 to n do\n   p:=p*i\nprint(p)",
                  "120",
                  "for-runs-once",
                  {"the loop is skipped and p keeps 24"},
                  {}},
        // The heading is the program's own test, not "up to n".
        Explained{"TheBeliefInThisProgramsTest",
                  "i:=6\nwhile i>=4 do\n   begin\n      print(i)\n      i:=i-1\n   end",
                  "6\n5",
                  "le-as-lt",
                  {"`i>=4` left out the value it compares with"},
                  {"Up to n", "\""}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// Two beliefs behind one prediction: the prediction, the if and the rule of
// each are said once.
TEST(Diagnosis, TwoBeliefsAreToldInOneText) {
    const Judged r = runOf(listing(3));
    const auto found = r.diagnoser.diagnose("3");
    ASSERT_EQ(found.size(), 2u);
    const std::string text = teaching::diagnosesMessage(found);
    // Counts occurrences by searching again from one past the last hit. The text is captured by
    // reference, and `what` must not be empty.
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Your prediction is exactly what the program would print if"), 1u) << text;
    EXPECT_EQ(count("It doesn't"), 1u) << text;
    // The two beliefs are joined in the order they were found, under the one shared opening, and
    // their corrections are joined in that same order.
    EXPECT_NE(text.find(found[0].imagined + ", or if " + found[1].imagined), std::string::npos)
        << text;
    EXPECT_NE(text.find(found[0].instead + "; and " + found[1].instead), std::string::npos) << text;
    // With a single finding nothing is merged, and the text must equal that finding's own message.
    EXPECT_EQ(teaching::diagnosesMessage({found[0]}), found[0].message);
}

}  // namespace

namespace {

// The run under the belief about `div` has its trace table, fractions and
// all, and parts from the real one at the first division with a remainder.
TEST(Diagnosis, TheRunOnFractionsHasItsTable) {
    const Judged r =
        runOf("m:=153\nwhile m>1 do\n   begin\n      m:=m div 3\n      print(m)\n   end");
    const auto found = r.diagnoser.diagnose("51\n17\n5.67\n1.89\n0.63");
    ASSERT_EQ(found.size(), 1u);
    const pseudocode::RunResult imagined = r.diagnoser.imaginedRun(found[0]);
    ASSERT_FALSE(imagined.trace.empty());
    // Needs the output as well as the trace, as the printed values fill a column of their own
    // beside the variables.
    const pseudocode::TraceTable table(imagined.trace, imagined.output);
    // Steps: m:=153, test, m:=51, print, test, m:=17, print, test, m:=5.666667.
    const std::size_t m = table.variableColumn(0);
    EXPECT_EQ(table.cell(2, m), "51");
    // Row 8 is the third division, 17 div 3. It is kept as a fraction and shown to six decimals,
    // and the print in row 9 must show the same text.
    EXPECT_EQ(table.cell(8, m), "5.666667");
    EXPECT_EQ(table.cell(9, table.outputColumn()), "5.666667");
    const auto parting = teaching::firstPartingStep(r.real, imagined);
    ASSERT_TRUE(parting);
    // The divisions giving 51 and 17 leave no remainder, so both runs agree up to index 7. At
    // index 8 the real run has 5 and the imagined one 5.666667.
    EXPECT_EQ(*parting, 8u);
}

}  // namespace
