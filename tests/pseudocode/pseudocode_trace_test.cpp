// The trace: the state after any step and the loops' passes, the tables
// written from it, and the nine listings run by the interpreter.
#include <lessons/listing.h>
#include <lessons/memoryview.h>
#include <lessons/outputrun.h>
#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/keywords.h>
#include <pseudocode/program.h>
#include <pseudocode/tracetable.h>
#include <pseudocode/wordstyle.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pseudocode::LoopPass;
using pseudocode::StepKind;

// Checks and runs a program for the tests below. A source that fails the check is reported with
// EXPECT, since ASSERT needs a void function, and the caller then gets a default RunResult and
// carries on with it.
pseudocode::RunResult runSource(const std::string& source,
                                std::uint64_t maxSteps = pseudocode::kDefaultMaxSteps) {
    const auto checked = pseudocode::check(source);
    EXPECT_TRUE(checked.program) << source;
    if (!checked.program) return {};
    pseudocode::RunOptions options;
    options.maxSteps = maxSteps;
    return pseudocode::run(checked.program, options);
}

// "line:pass[/passes]" for each running loop, outermost first.
std::string passes(const pseudocode::RunResult& r, std::size_t step) {
    std::string text;
    for (const LoopPass& loop : r.trace.stateAfter(step).loops) {
        if (!text.empty()) text += ' ';
        text += std::to_string(r.trace.program()->stmts[loop.stmt].pos.line) + ':' +
                std::to_string(loop.pass);
        // pass counts from one but lastPass from zero, hence the + 1: a for over 1 to 2 has
        // lastPass 1 and prints "/2". Only loops whose end is known, the for loops here, carry a
        // lastPass; while and repeat print the pass alone.
        if (loop.lastPass) text += '/' + std::to_string(*loop.lastPass + 1);
    }
    return text;
}

TEST(Trace, RecordsEachStepWithItsLineAndValue) {
    const auto r = runSource("n:=2\nfor i:=1 to n do\n   print(i)\nfor j:=1 to 0 do print(j)");
    // ASSERT rather than EXPECT, so that a shorter trace ends the test before the loop reads steps
    // that are not there.
    ASSERT_EQ(r.trace.size(), 6u);
    // A print step's value is the index of its output line, so the two prints give 0 and 1.
    // Leaving the first for adds no step, while the second, whose start 1 is above its limit 0,
    // still records one ForNoPass step.
    const std::vector<std::pair<StepKind, std::int64_t>> expected = {
        {StepKind::Assign, 2},  {StepKind::ForPass, 1}, {StepKind::Print, 0},
        {StepKind::ForPass, 2}, {StepKind::Print, 1},   {StepKind::ForNoPass, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.trace.step(i).kind, expected[i].first) << i;
        EXPECT_EQ(r.trace.step(i).value, expected[i].second) << i;
    }
    EXPECT_EQ(r.trace.program()->stmts[r.trace.step(2).stmt].pos.line, 3u);
}

// Shows when a loop enters and leaves the state. The inner for is gone as soon as the step after
// it runs, so step 5 shows only the while. Each while test opens a new pass, the failing one too,
// which is why four rounds of the body end at pass 5.
TEST(Trace, PassesOfNestedLoopsAtEachStep) {
    // Listing 8 with n = 13: a while around a for that makes 1, 2, 4, 8 passes.
    const auto r = runSource(
        "n:=13\ni:=1\nwhile i<=n do\n   begin\n      for j:=1 to i do\n          print(i,j )\n"
        "      i:=i*2\n   end");
    EXPECT_EQ(passes(r, 2), "3:1");                   // the first test
    EXPECT_EQ(passes(r, 3), "3:1 5:1/1");             // j := 1
    EXPECT_EQ(passes(r, 5), "3:1");                   // i := 2
    EXPECT_EQ(passes(r, 6), "3:2");                   // the second test
    EXPECT_EQ(passes(r, 9), "3:2 5:2/2");             // print(2, 2)
    EXPECT_EQ(passes(r, 19), "3:3 5:4/4");            // j := 4 with i = 4
    EXPECT_EQ(passes(r, r.trace.size() - 1), "3:5");  // the last test, false
    const auto end = r.trace.stateAfter(r.trace.size() - 1);
    // Slots follow the order in which names first appear: n is 0, i is 1 and j is 2. i ends at 16,
    // the first doubling above 13, and j keeps 8 from its last pass after its loop has ended.
    EXPECT_EQ(end.value(1), 16);
    EXPECT_EQ(end.value(2), 8);
}

TEST(Trace, StepsAreAtTheirKeywordsAndARepeatTestAtItsUntil) {
    const auto r = runSource("i:=0\nrepeat\n  i:=i+1\n  until i = 1\nwhile i > 5 do i:=0");
    ASSERT_EQ(r.trace.size(), 4u);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> at = {
        {1, 1}, {3, 3}, {4, 3}, {5, 1}};
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(r.trace.step(i).pos.line, at[i].first) << i;
        EXPECT_EQ(r.trace.step(i).pos.column, at[i].second) << i;
    }
    // The table's Line column says the same.
    const pseudocode::TraceTable table(r.trace, r.output);
    EXPECT_EQ(table.cell(2, 1), "4");
}

// The repeat keyword has no step of its own, so a pass begins with the first statement of the body
// and ends with the until. The final, true test therefore still belongs to pass 3, unlike a while,
// whose last test counts as a further pass.
TEST(Trace, RepeatPassesStartWithTheirFirstStep) {
    const auto r = runSource("i:=0\nrepeat\n  i:=i+1\nuntil i = 3");
    EXPECT_EQ(passes(r, 1), "2:1");  // i := 1
    EXPECT_EQ(passes(r, 2), "2:1");  // until, false
    EXPECT_EQ(passes(r, 3), "2:2");  // i := 2
    EXPECT_EQ(passes(r, 6), "2:3");  // until, true
}

// Step 6 is the last x of the first inner loop, at 3 of 3; step 7 moves i to 2, and step 8 starts
// the inner loop anew at 1 of 3 while the outer one stands at 2 of 2.
TEST(Trace, ReenteredLoopsCountFromOneAgain) {
    const auto r = runSource("for i:=1 to 2 do\n  for j:=1 to 3 do\n    x:=j");
    // Steps: i=1, j=1, x, j=2, x, j=3, x, i=2, j=1 ...
    EXPECT_EQ(passes(r, 6), "1:1/2 2:3/3");
    EXPECT_EQ(passes(r, 8), "1:2/2 2:1/3");
}

// The lowest 64-bit integer is written as a subtraction because 9223372036854775808 does not fit a
// signed 64-bit value. From there to the highest value the loop has 2^64 passes, one more than a
// uint64 can hold, but the zero-based lastPass, 2^64 - 1, just fits. The limit of 10 steps stops
// the run inside the loop, so the loop is still in the state.
TEST(Trace, ForPassCountsUpToTwoToThe64) {
    const auto r =
        runSource("m := -9223372036854775807 - 1\nfor i:=m to 9223372036854775807 do x:=i", 10);
    const auto state = r.trace.stateAfter(r.trace.size() - 1);
    ASSERT_EQ(state.loops.size(), 1u);
    EXPECT_EQ(*state.loops[0].lastPass, std::numeric_limits<std::uint64_t>::max());
}

// The checkpoints give the same state as replaying from the first step.
TEST(Trace, StateFromCheckpointsMatchesAStepByStepReplay) {
    // The repeat runs max(1, i mod 7) times, three for i = 3 and one for i = 7, so the steps per
    // outer pass vary and checkpoints do not keep falling on the same statement.
    const auto r = runSource(
        "t:=0\nfor i:=1 to 40 do\n begin\n  k:=0\n  repeat k:=k+1 t:=t+k until k >= i mod 7\n"
        " end");
    // The trace must span more than three checkpoint intervals, or the comparison would hardly use
    // the later checkpoints.
    ASSERT_GT(r.trace.size(), 3 * r.trace.checkpointInterval());
    std::vector<std::int64_t> values(r.trace.program()->names.size());
    std::vector<bool> has(values.size());
    for (std::size_t step = 0; step < r.trace.size(); ++step) {
        const auto s = r.trace.step(step);
        const auto& stmt = r.trace.program()->stmts[s.stmt];
        // Only these two kinds write a variable. Tests, prints and a for without passes leave the
        // replayed values as they were.
        if (s.kind == StepKind::Assign || s.kind == StepKind::ForPass) {
            values[stmt.slot] = s.value;
            has[stmt.slot] = true;
        }
        const auto state = r.trace.stateAfter(step);
        ASSERT_EQ(state.hasValue, has) << step;
        for (std::size_t v = 0; v < values.size(); ++v) {
            // A slot without a value yet is compared only through hasValue; what its entry in
            // values holds is left open.
            if (has[v]) {
                ASSERT_EQ(state.values[v], values[v]) << step;
            }
        }
    }
}

// Each while pass takes three steps: the test, the pass of j and the assignment. The whole program
// would need about three million, so the default step limit has to end it first. The inner loop is
// entered afresh every time, which keeps the set of running loops changing throughout the trace.
TEST(Trace, AMillionStepsCostAtMost32BytesEach) {
    const auto r = runSource("n:=0\nwhile n < 1000000 do\n begin\n  for j:=1 to 1 do n:=n+1\n end");
    ASSERT_EQ(r.end, pseudocode::RunEnd::StepLimit);
    EXPECT_LE(r.trace.bytes(), 32 * r.trace.size());
}

TEST(Table, TextCsvAndMarkdown) {
    const auto r = runSource("n:=2\nfor i:=1 to n do\n  if i < n then print(i, 'a,\"b')");
    const pseudocode::TraceTable table(r.trace, r.output);
    // Columns are as wide as their widest cell: Output gets 8 dashes for the 8 characters of its
    // only entry. Numbers are right-aligned, conditions and output left-aligned, and rows end
    // without trailing spaces.
    EXPECT_EQ(pseudocode::formatTable(table, pseudocode::TableFormat::Text),
              "Step  Line  n  i  i<n    Output\n"
              "----  ----  -  -  -----  --------\n"
              "   1     1  2\n"
              "   2     2     1\n"
              "   3     3        true\n"
              "   4     3               1   a,\"b\n"
              "   5     2     2\n"
              "   6     3        false\n");
    // Rows end in CR LF and keep all six fields even when empty. Only the field with a comma and a
    // quote is quoted, with its inner quote doubled.
    EXPECT_EQ(pseudocode::formatTable(table, pseudocode::TableFormat::Csv),
              "Step,Line,n,i,i<n,Output\r\n1,1,2,,,\r\n2,2,,1,,\r\n3,3,,,true,\r\n"
              "4,3,,,,\"1   a,\"\"b\"\r\n5,2,,2,,\r\n6,3,,,false,\r\n");
    // The condition header and the output are set as code spans, so Markdown takes their
    // characters literally.
    EXPECT_EQ(pseudocode::formatTable(table, pseudocode::TableFormat::Markdown),
              "| Step | Line | n | i | `i<n` | Output |\n"
              "|---:|---:|---:|---:|:---|:---|\n"
              "| 1 | 1 | 2 | | | |\n"
              "| 2 | 2 | | 1 | | |\n"
              "| 3 | 3 | | | true | |\n"
              "| 4 | 3 | | | | `1   a,\"b` |\n"
              "| 5 | 2 | | 2 | | |\n"
              "| 6 | 3 | | | false | |\n");
}

// Conditions that differ only in spacing share a column, so both whiles fill i<2. The six columns
// are Step, Line, i, i<2, i=2 and Output.
TEST(Table, OneColumnPerConditionText) {
    const auto r =
        runSource("i:=0\nwhile i < 2 do i:=i+1\nwhile i  <  2 do i:=i+1\nif i = 2 then begin end");
    const pseudocode::TraceTable table(r.trace, r.output);
    ASSERT_EQ(table.columnCount(), 6u);
    EXPECT_EQ(table.header(3), "i<2");
    EXPECT_EQ(table.header(4), "i=2");
}

std::string codeOf(int algorithm) {
    std::string text;
    for (const std::string_view line : listing(algorithm).codeLines()) {
        text += line;
        text += '\n';
    }
    return text;
}

// The expected output of algorithm k is at index k - 1. The third prints nothing, and the eighth
// prints one line because its listing sets n to 1.
TEST(Listings, RunAsWritten) {
    const std::vector<std::vector<std::string>> outputs = {
        {"1", "2", "3", "4"},
        {"2", "3"},
        {},
        {"1   1", "1   2", "2   1", "2   2", "3   1", "3   2"},
        {"1   1", "2   1", "2   2", "3   1", "3   2", "3   3"},
        {"2", "4", "6", "8", "10", "12", "14"},
        {"2", "4", "6", "8", "10", "12"},
        {"1   1"},
        {"13", "6", "3", "1"},
    };
    for (int k = 1; k <= kAlgorithmCount; ++k) {
        const auto checked = pseudocode::check(codeOf(k));
        // Stricter than the check for a program below: the listings must not raise a single
        // diagnostic.
        EXPECT_TRUE(checked.diagnostics.empty()) << "Algorithm " << k;
        ASSERT_TRUE(checked.program);
        EXPECT_EQ(pseudocode::run(checked.program).output.toVector(), outputs[k - 1])
            << "Algorithm " << k;
    }
}

TEST(Listings, AgreeWithTheMainWindowsRuns) {
    for (int k = 1; k <= kAlgorithmCount; ++k) {
        if (k == 3) continue;  // its run adds "No Output" itself
        std::string code = codeOf(k);
        // If the listing no longer held this text, find would return npos and replace would throw,
        // failing the test instead of comparing a run with the wrong n.
        if (k == 8) code.replace(code.find("n:=1"), 4, "n:=13");  // as the run does
        MemoryView view;
        displayOutput(k, view);
        EXPECT_EQ(runSource(code).output.toVector(), view.lines()) << "Algorithm " << k;
    }
}

// Words inside the string and both kinds of comment are skipped, so for, begin and end are missing
// from the result. Until with a capital is neither a keyword nor a name and yields no word at all.
TEST(Styling, KeywordsAndNamesByTheLanguagesOwnRule) {
    using pseudocode::WordKind;
    const auto words =
        pseudocode::classifyWords("while x1 do print('for i') { begin } // end\nrepeat Until");
    const std::vector<pseudocode::Word> expected = {{0, 5, WordKind::Keyword},
                                                    {6, 2, WordKind::Name},
                                                    {9, 2, WordKind::Keyword},
                                                    {12, 5, WordKind::Keyword},
                                                    {44, 6, WordKind::Keyword}};
    EXPECT_EQ(words, expected);
    // Every keyword of the language, and nothing else, is bold in a listing.
    for (const std::string_view keyword : pseudocode::keywordSpellings()) {
        const auto spans = codeStyleSpans(std::string(keyword) + " x");
        ASSERT_EQ(spans.size(), 2u);
        EXPECT_EQ(spans[0].style, FontStyles::Bold) << keyword;
        EXPECT_EQ(spans[1].style, FontStyles::Italic) << keyword;
    }
}

}  // namespace
