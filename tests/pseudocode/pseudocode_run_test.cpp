// Programs in, output lines or the first diagnostic out: one case per rule of
// the language, and the edge cases implementations get wrong.
#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/program.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pseudocode::RunEnd;
using pseudocode::Severity;

// One program that must pass the check and run to its end, with the lines it must print. The table
// below fills the fields by position, so their order here is part of each case.
struct OutputCase {
    // Becomes the last part of the test's name through the lambda at the end of the table, so it
    // must be unique within the table and made of letters and digits that the test framework
    // accepts.
    const char* name;
    const char* source;
    // One entry per printed line, without the line end. An empty list means that nothing was
    // printed, while a list holding one empty string means one blank line: the cases EmptyProgram
    // and EmptyPrint differ in just this.
    std::vector<std::string> output;
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it, a failing case would be shown as the raw bytes of the struct instead
// of its name.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

// Adds nothing of its own: the base class supplies GetParam(), and the class name ties the test
// body to the table that feeds it.
class Outputs : public ::testing::TestWithParam<OutputCase> {};

// Takes a source through both stages, check and then run. The body is executed once for each row
// of the table, so a new rule of the language normally needs a new row and no new code.
TEST_P(Outputs, PrintsTheseLines) {
    const auto checked = pseudocode::check(GetParam().source);
    // Has to be fatal, since the run below needs a program. The text after << is evaluated only on
    // failure, so front() is reached just when there is no program, and it relies on check()
    // having left a diagnostic that says why.
    ASSERT_TRUE(checked.program) << pseudocode::formatDiagnostic(checked.diagnostics.front());
    const auto result = pseudocode::run(checked.program);
    // Not fatal, so that a run that stopped early still has its output compared below. The error
    // is optional and is read only when it is set.
    EXPECT_EQ(result.end, RunEnd::Finished)
        << (result.error ? pseudocode::formatDiagnostic(*result.error) : "");
    // Compares the whole list, so a missing line, an extra line and a wrong order all fail.
    EXPECT_EQ(result.output.toVector(), GetParam().output);
}

// Several sources are built so that a wrong reading changes the output. In AndBeforeOr, grouping
// from the left gives (true or false) and false, which prints nothing, while the right grouping
// prints 1. In ForBoundsEvaluatedOnce, n becomes 10 in the first pass, yet three lines are due.
// For div and mod, -7 div 2 is -3 and -7 mod 2 is -1, which fit together as -3 * 2 - 1 = -7.
// ForLeavesTheBound expects 3, not 4, so a loop can end at the largest number without stepping
// past it.
INSTANTIATE_TEST_SUITE_P(
    Language, Outputs,
    ::testing::Values(
        OutputCase{"EmptyProgram", "", {}},
        OutputCase{"ItemsJoinedByThreeSpaces", "i:=2 j:=1 print(i,j )", {"2   1"}},
        OutputCase{"EmptyPrint", "print()", {""}},
        OutputCase{"TextsEitherQuote", "print(\"a, b\", 'say \"hi\"')", {"a, b   say \"hi\""}},
        OutputCase{"NegativeNumbers", "print(-5, 0 - 3)", {"-5   -3"}},
        OutputCase{"DecimalEvenWithLeadingZero", "print(010)", {"10"}},
        OutputCase{"ArrowsAndSymbols",
                   "x \xE2\x86\x90 3 if x \xE2\x89\xA0 2 and x \xE2\x89\xA4 3 "
                   "and x \xE2\x89\xA5 3 then print(x)",
                   {"3"}},
        OutputCase{"DivTruncatesTowardZero",
                   "print(7 div 2, -7 div 2, 7 div -2, -7 div -2)",
                   {"3   -3   -3   3"}},
        OutputCase{"ModTakesTheSignOfTheDividend",
                   "print(7 mod 2, -7 mod 2, 7 mod -2, -7 mod -2)",
                   {"1   -1   1   -1"}},
        OutputCase{"SmallestModMinusOneIsZero", "print((-9223372036854775807 - 1) mod -1)", {"0"}},
        OutputCase{"LargestLiteral", "print(9223372036854775807)", {"9223372036854775807"}},
        OutputCase{"Precedence",
                   "print(2 + 3 * 4, (2 + 3) * 4, 10 - 4 - 3, -2 * -3)",
                   {"14   20   3   6"}},
        OutputCase{"RelationsBindTighterThanNot", "a:=1 if not a = 2 then print(1)", {"1"}},
        OutputCase{"AndBeforeOr", "if 1 = 1 or 1 = 2 and 1 = 3 then print(1)", {"1"}},
        OutputCase{"AndShortCircuits",
                   "d:=0 if d <> 0 and 10 div d > 1 then print(1) else print(2)",
                   {"2"}},
        OutputCase{"OrShortCircuits", "d:=0 if d = 0 or 10 div d > 1 then print(1)", {"1"}},
        OutputCase{"ForBoundsEvaluatedOnce",
                   "n:=3 for i:=1 to n do begin n:=10 print(i) end",
                   {"1", "2", "3"}},
        OutputCase{"ForWithNoPassLeavesVariable", "i:=7 for i:=5 to 4 do print(i) print(i)", {"7"}},
        OutputCase{"ForLeavesTheBound", "for i:=1 to 3 do begin end print(i)", {"3"}},
        OutputCase{"Downto", "for i:=3 downto 1 do print(i)", {"3", "2", "1"}},
        OutputCase{"ForUpToTheLargestNumber",
                   "for i:=9223372036854775806 to 9223372036854775807 do print(i)",
                   {"9223372036854775806", "9223372036854775807"}},
        OutputCase{"DowntoTheSmallestNumber",
                   "m:=-9223372036854775807 - 1 for i:=m + 1 downto m do print(i)",
                   {"-9223372036854775807", "-9223372036854775808"}},
        OutputCase{"WhileTestsFirst", "i:=5 while i < 5 do print(i) print(0)", {"0"}},
        OutputCase{
            "RepeatRunsOnceAndStopsWhenTrue", "i:=5 repeat print(i) i:=i+1 until i > 5", {"5"}},
        OutputCase{"DanglingElseBelongsToNearestIf",
                   "if 1 = 1 then if 1 = 2 then print(1) else print(2)",
                   {"2"}},
        OutputCase{"SemicolonsAreSkipped",
                   ";; begin print(1); ; end; repeat print(2); until 1=1;",
                   {"1", "2"}},
        OutputCase{"CommentsAndLineEnds",
                   "{ a comment\r\n over lines } print(1) // to the end\rprint(2)\n",
                   {"1", "2"}},
        OutputCase{"ExpressionOverLines", "print(1 +\n 2)", {"3"}},
        OutputCase{"CaseSensitiveNames", "n:=1 N:=2 print(n, N)", {"1   2"}},
        OutputCase{"OrNeverReadsAnUnsetNameItDoesNotNeed",
                   "i:=0 if i = 0 or undefined = 1 then print(1)",
                   {"1"}},
        OutputCase{"ByteOrderMarkIsSkipped", "\xEF\xBB\xBFprint(1)", {"1"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The first diagnostic of a program that does not run.
struct DiagnosticCase {
    const char* name;
    const char* source;
    // Counted from 1, like the column. The numbers are unsigned to match the position they are
    // compared with.
    std::uint32_t line;
    // Counts code points, not bytes, and a byte order mark at the start takes no column. In
    // ColumnsCountCodePoints the two accented letters fill four bytes but two columns, which puts
    // the # at column 13 and not 15.
    std::uint32_t column;
    // Also decides whether a program is expected: with an error there must be none, with a warning
    // there must be one.
    Severity severity;
    // Matched as a substring, so the wording around it may change without touching the case. It
    // should hold the words that tell this message from its neighbours, such as the suggested
    // keyword.
    const char* saying;  // a part of the message
};

// A separate overload is needed for each case type, as the framework picks it by the type of the
// parameter.
void PrintTo(const DiagnosticCase& c, std::ostream* os) { *os << c.name; }

class Diagnostics : public ::testing::TestWithParam<DiagnosticCase> {};

// Looks at the first diagnostic alone, so a source may contain further mistakes as long as the one
// under test is reported first. Nothing is run here.
TEST_P(Diagnostics, FirstIsHereAndSays) {
    const DiagnosticCase& c = GetParam();
    const auto checked = pseudocode::check(c.source);
    // Guards front() below, which is undefined on an empty list.
    ASSERT_FALSE(checked.diagnostics.empty());
    const auto& d = checked.diagnostics.front();
    // The message is attached to each comparison because a wrong position often means that a
    // different rule fired, and the text shows which one.
    EXPECT_EQ(d.pos.line, c.line) << d.message;
    EXPECT_EQ(d.pos.column, c.column) << d.message;
    EXPECT_EQ(d.severity, c.severity) << d.message;
    EXPECT_NE(d.message.find(c.saying), std::string::npos) << d.message;
    // Ties the two results of check() together: the program is null exactly when the first
    // diagnostic is an error. A warning must not keep a program from running.
    EXPECT_EQ(checked.program == nullptr, c.severity == Severity::Error);
}

// Positions follow two patterns. A wrong token is reported where it stands, but something missing
// at the end of a line is reported just past the last token of that line: in "for i:=1 to n" the
// last token is at column 13, so the missing `do` is at column 14. Bad UTF-8 comes before other
// errors, even those on earlier lines. When adding bytes as \x escapes, remember that an escape
// swallows all hex digits that follow it, so a letter from a to f right after one needs a split
// literal.
INSTANTIATE_TEST_SUITE_P(
    Language, Diagnostics,
    ::testing::Values(
        DiagnosticCase{"BadUtf8BeforeAnythingElse", "While\nprint(\"\xC0\xAF\")", 2, 8,
                       Severity::Error, "UTF-8"},
        DiagnosticCase{"SurrogateIsNotUtf8", "x:=1 \xED\xA0\x80", 1, 6, Severity::Error, "UTF-8"},
        DiagnosticCase{"TruncatedSequence", "print(1)\xE2\x86", 1, 9, Severity::Error, "UTF-8"},
        DiagnosticCase{"ColumnsCountCodePoints", "print('\xC3\xA9\xC3\xA9') #", 1, 13,
                       Severity::Error, "`#`"},
        DiagnosticCase{"KeywordsAreLowercase", "i:=1\nWhile i < 2 do i:=i+1", 2, 1, Severity::Error,
                       "write `while`"},
        DiagnosticCase{"UnknownCharacter", "x := 3 % 2", 1, 8, Severity::Error, "`mod`"},
        DiagnosticCase{"NonAsciiLetterEndsAName", "na\xC3\xAFve := 1", 1, 3, Severity::Error,
                       "letters a to z"},
        DiagnosticCase{"UnclosedComment", "print(1) { never\nclosed", 1, 10, Severity::Error,
                       "`}`"},
        DiagnosticCase{"UnterminatedText", "print(\"abc)\nprint(1)", 1, 7, Severity::Error,
                       "closing"},
        DiagnosticCase{"NumberTooLarge", "x := 9223372036854775808", 1, 6, Severity::Error,
                       "too large"},
        DiagnosticCase{"EqualsForAssignment", "x = 3", 1, 3, Severity::Error, "`x := ...`"},
        DiagnosticCase{"ElseAfterSemicolon", "if 1 = 1 then print(1); else print(2)", 1, 25,
                       Severity::Error, "remove the `;`"},
        DiagnosticCase{"MissingDo", "i:=1 while i < 3 print(i)", 1, 18, Severity::Error, "`do`"},
        // A keyword misspelt by one letter, where it is due or where the name
        // cannot stand, is named at the name.
        DiagnosticCase{"MisspeltFor", "n:=2\nfro i:=1 to n do print(i)", 2, 1, Severity::Error,
                       "`fro` is not a keyword: did you mean `for`?"},
        DiagnosticCase{"MisspeltWhile", "i:=0\nwhiel i<3 do i:=i+1", 2, 1, Severity::Error,
                       "did you mean `while`?"},
        DiagnosticCase{"MisspeltRepeat", "i:=0\nrepaet i:=i+1 until i>3", 2, 1, Severity::Error,
                       "did you mean `repeat`?"},
        DiagnosticCase{"MisspeltUntil", "i:=0\nrepeat i:=i+1\nunitl i>3", 3, 1, Severity::Error,
                       "did you mean `until`?"},
        DiagnosticCase{"MisspeltPrint", "pritn(1)", 1, 1, Severity::Error, "did you mean `print`?"},
        DiagnosticCase{"MisspeltDo", "n:=2\nfor i:=1 to n od print(i)", 2, 15, Severity::Error,
                       "`od` is not a keyword: did you mean `do`?"},
        DiagnosticCase{"MisspeltThen", "i:=1\nif i>0 hten print(i)", 2, 8, Severity::Error,
                       "did you mean `then`?"},
        DiagnosticCase{"MisspeltTo", "for i:=1 ot 3 do print(i)", 1, 10, Severity::Error,
                       "did you mean `to`?"},
        DiagnosticCase{"MisspeltEnd", "begin\n   print(1)\nned", 3, 1, Severity::Error,
                       "did you mean `end`?"},
        DiagnosticCase{"MisspeltAnd", "i:=1\nwhile i<3 adn i>0 do i:=i+1", 2, 11, Severity::Error,
                       "did you mean `and`?"},
        DiagnosticCase{"MisspeltDiv", "n:=8\nn := n dvi 2", 2, 8, Severity::Error,
                       "did you mean `div`?"},
        DiagnosticCase{"NotAKeywordCommandStaysACommand", "prnt2(1)", 1, 1, Severity::Error,
                       "is not a command"},
        // What is missing at the end of a line is reported there.
        DiagnosticCase{"MissingDoAtTheEndOfTheLine", "n:=2\nfor i:=1 to n\n   print(i)", 2, 14,
                       Severity::Error,
                       "the `for` on this line needs `do` at the end of its bounds"},
        DiagnosticCase{"MissingDoAfterWhileCondition", "n:=2\nwhile n>0\n   n:=n-1", 2, 10,
                       Severity::Error, "the `while` on this line needs `do`"},
        DiagnosticCase{"MissingThenAtTheEndOfTheLine", "n:=2\nif n>0\n   print(n)", 2, 7,
                       Severity::Error, "the `if` on this line needs `then`"},
        DiagnosticCase{"MissingBoundAtTheEndOfTheLine", "for i:=1\n   print(i)", 1, 9,
                       Severity::Error, "needs `to` or `downto`"},
        DiagnosticCase{"MissingOperandAtTheEndOfTheLine", "x := 1 +\nprint(x)", 1, 9,
                       Severity::Error, "missing at the end of this line, after `+`"},
        DiagnosticCase{"MissingParenthesisAtTheEndOfTheLine", "x := (1 + 2\nprint(x)", 1, 12,
                       Severity::Error, "needs a matching `)` at the end of this line"},
        DiagnosticCase{"PrintMissingItsParenthesisAtTheEndOfTheLine", "print(12,'ok'\nn := 3", 1,
                       14, Severity::Error,
                       "the `(` of `print` at line 1, column 6 needs a matching `)` at the end of "
                       "this line"},
        DiagnosticCase{"PrintItemsOnOneLineStillNeedCommas", "print(12 'ok')", 1, 10,
                       Severity::Error, "separate the items of `print` with commas"},
        DiagnosticCase{"MissingAssignAtTheEndOfTheLine", "n\nprint(n)", 1, 2, Severity::Error,
                       "`n` on this line needs `:=`"},
        // A bad token at the start of a statement stays where it is.
        DiagnosticCase{"BadStatementStartStaysPut", "x:=1\n5", 2, 1, Severity::Error,
                       "cannot start with a number"},
        DiagnosticCase{"MissingEndAtTextEnd", "begin\n  print(1)\n", 2, 11, Severity::Error,
                       "no matching `end`"},
        DiagnosticCase{"TextOutsidePrint", "x := 'a'", 1, 6, Severity::Error, "only be printed"},
        DiagnosticCase{"ChainedRelation", "i:=1 n:=2 if 1 <= i <= n then print(i)", 1, 21,
                       Severity::Error, "write `1 <= i and i <= n`"},
        DiagnosticCase{"NumberWhereConditionIsDue", "n:=1 while n do n:=0", 1, 12, Severity::Error,
                       "is a number"},
        DiagnosticCase{"ConditionWhereNumberIsDue", "x := (1 < 2) + 1", 1, 6, Severity::Error,
                       "is a condition"},
        DiagnosticCase{"AndNeedsConditions", "a:=1 if a = 1 and a then print(a)", 1, 19,
                       Severity::Error, "`and` joins conditions"},
        DiagnosticCase{"ForVariableAssignedInBody", "for i:=1 to 3 do\n  i := i + 1", 2, 3,
                       Severity::Error, "cannot be given a value"},
        DiagnosticCase{"ForVariableReusedInside", "for i:=1 to 3 do for i:=1 to 2 do print(i)", 1,
                       22, Severity::Error, "variable of its own"},
        DiagnosticCase{"ByteOrderMarkTakesNoColumn", "\xEF\xBB\xBFx = 3", 1, 3, Severity::Error,
                       "`x := ...`"},
        DiagnosticCase{"ByteOrderMarkOnlyAtTheStart", "x := 1 \xEF\xBB\xBF", 1, 8, Severity::Error,
                       "cannot be used here"},
        DiagnosticCase{"MissingBeginEndWarning", "i:=2\nwhile i<=6 do\n   print(i)\n   i:=i+2", 4,
                       4, Severity::Warning, "`while` on line 2"},
        DiagnosticCase{"WarningFollowsNestedBodies",
                       "for i:=1 to 2 do\n   for j:=1 to 2 do\n      print(i,j)\n   print(i)", 4, 4,
                       Severity::Warning, "`for` on line 1"},
        DiagnosticCase{"WarningForTheElseBranch",
                       "x:=1\nif x = 1 then print(1) else\n   print(2)\n   print(3)", 4, 4,
                       Severity::Warning, "`else`"}),
    [](const auto& test) { return std::string(test.param.name); });

// Indentation that is fine: no warning.
TEST(Warnings, NoneWhereTheIndentationMatchesTheBody) {
    // Each source comes close to the pattern that does warn, a statement lined up under a loop
    // body it does not belong to. Here `until` closes the body, or `begin` and `end` mark it
    // plainly, or the body stands on the line of its `do`, or the next statement is back at the
    // loop's own column.
    for (const char* source : {
             "i:=0\nrepeat\n   i:=i+1\n   print(i)\nuntil i = 2",
             "i:=0\nwhile i < 2 do\n   begin\n   i:=i+1\n   end\n   print(i)",
             "i:=0\nwhile i < 2 do i:=i+1 print(i)",
             "for i:=1 to 2 do\n   print(i)\nprint(0)",
         }) {
        // An empty list rules out errors as well as warnings, so a source that stopped parsing
        // would fail here too.
        EXPECT_TRUE(pseudocode::check(source).diagnostics.empty()) << source;
    }
}

// The three statements parse but break rules about meaning: a number as a condition, a condition
// given to a variable, and a `for` variable assigned in its own body. Such errors do not hide one
// another. Plain tests like this one share the name Diagnostics with the table above without using
// its fixture; the prefix Language keeps the two groups apart.
TEST(Diagnostics, EveryCheckErrorIsReportedBeforeRunning) {
    const auto checked =
        pseudocode::check("while 1 do print(1)\nx := 1 < 2\nfor i:=1 to 2 do i:=3");
    // Fatal, because the lines below index the list. The errors are expected in source order.
    ASSERT_EQ(checked.diagnostics.size(), 3u);
    EXPECT_EQ(checked.diagnostics[0].pos.line, 1u);
    EXPECT_EQ(checked.diagnostics[1].pos.line, 2u);
    EXPECT_EQ(checked.diagnostics[2].pos.line, 3u);
}

// Syntax errors differ from the errors of meaning in the test above: the first one ends the
// reporting. The second line and the unclosed `begin` are wrong as well, but neither may add a
// diagnostic.
TEST(Diagnostics, OnlyTheFirstSyntaxError) {
    const auto checked = pseudocode::check("print(1 2)\nx := := 3\nbegin");
    ASSERT_EQ(checked.diagnostics.size(), 1u);
    // The column of the 2 in "print(1 2)", where a comma was due. The line is not compared, since
    // only the first line has a ninth column holding a mistake.
    EXPECT_EQ(checked.diagnostics[0].pos.column, 9u);
}

// Pins the limit from both sides, so that moving it by one in either direction fails. The helper
// builds balanced parentheses, which leaves depth as the one possible complaint.
TEST(Nesting, TwoHundredLevelsAreAllowedAndOneMoreIsAnError) {
    const auto parenthesized = [](int parentheses) {
        return "print(" + std::string(parentheses, '(') + "1" + std::string(parentheses, ')') + ")";
    };
    // The print statement is one level, each parenthesis inside it one more.
    EXPECT_TRUE(pseudocode::check(parenthesized(199)).program);
    // One level for print and 200 for the parentheses make 201, the smallest depth that must be
    // refused.
    const auto deep = pseudocode::check(parenthesized(200));
    ASSERT_EQ(deep.diagnostics.size(), 1u);
    // The wording is checked because a count of one would also hold for an unrelated syntax error.
    EXPECT_NE(deep.diagnostics[0].message.find("too deep"), std::string::npos);
    // Far deeper than any stack would take: still one error, no crash.
    std::string blocks;
    // None of these blocks is closed, so the source could also be faulted for each missing `end`.
    // Still a single diagnostic is due.
    for (int i = 0; i < 100000; ++i) blocks += "begin ";
    EXPECT_EQ(pseudocode::check(blocks).diagnostics.size(), 1u);
    EXPECT_EQ(pseudocode::check(std::string(100000, '-') + "1").diagnostics.size(), 1u);
}

// The counterpart to the depth limit: 100,000 additions in a row sit at one level, so neither the
// check nor the run may treat them as deep. Code that walks the left side of a sum by recursion
// would be at risk here.
TEST(Nesting, LongChainsAreNotNesting) {
    std::string sum = "x := 0";
    for (int i = 0; i < 100000; ++i) sum += " + 1";
    const auto checked = pseudocode::check(sum + " print(x)");
    ASSERT_TRUE(checked.program);
    // The start value 0 plus 100,000 ones. The exact total shows that no term of the chain was
    // dropped.
    EXPECT_EQ(pseudocode::run(checked.program).output[0], "100000");
}

// Empty text, blank space and either kind of comment all count as a valid program with nothing in
// it, not as an error.
TEST(Diagnostics, NoneForAnEmptyProgram) {
    for (const char* source : {"", "  \n\t\n", "{ nothing yet }", "// later\n"}) {
        const auto checked = pseudocode::check(source);
        EXPECT_TRUE(checked.diagnostics.empty()) << source;
        // Having no statements must still give a program object, distinct from the null that
        // stands for a failed check.
        ASSERT_TRUE(checked.program) << source;
        // Zero steps means that reaching the end of the program costs nothing by itself.
        EXPECT_EQ(pseudocode::run(checked.program).steps, 0u);
    }
}

// Messages quote names from the source, so their length has to be bounded apart from the length of
// the name. Both ways to an error are tried: a run that reads a variable with no value, and a
// syntax error.
TEST(Diagnostics, AHugeNameIsCutInMessages) {
    // 1 << 20 is 1,048,576 letters.
    const std::string name(1 << 20, 'a');
    const auto checked = pseudocode::check("print(" + name + ")");
    // Passes because reading a name that never gets a value is a run-time error, not an error of
    // the check.
    ASSERT_TRUE(checked.program);
    const auto result = pseudocode::run(checked.program);
    ASSERT_TRUE(result.error);
    EXPECT_LT(result.error->message.size(), 200u);
    EXPECT_EQ(result.error->message.rfind(std::string(40, 'a') + "\u2026 has no value yet", 0), 0u)
        << result.error->message;
    // The name follows a complete assignment and has a number after it, so it cannot start a valid
    // statement and the message has a reason to quote it.
    const auto syntax = pseudocode::check("x := 1 " + name + " 2");
    ASSERT_FALSE(syntax.diagnostics.empty());
    EXPECT_LT(syntax.diagnostics[0].message.size(), 200u);
}

// Runs that stop with an error: what was printed before stays.
struct StopCase {
    // Used like the names in the other tables, as the end of the test's name.
    const char* name;
    const char* source;
    // What was printed before the stop. A print that fails part of the way adds nothing: print(1,
    // 2 div d) with d at 0 leaves this empty, although its first item was fine.
    std::vector<std::string> output;
    // Either Error or StepLimit in this table. Both kinds of stop come with a diagnostic that has
    // a position.
    RunEnd end;
    std::uint32_t line;
    std::uint32_t column;
    const char* saying;
    // Last, and with a default, so that most rows can leave it out. It is small enough to stop an
    // endless loop at once; the rows that need a stop at one exact statement give 2 or 3 instead.
    std::uint64_t maxSteps = 1000;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class Stops : public ::testing::TestWithParam<StopCase> {};

// Unlike the diagnostics table, these sources must pass the check, since the failure under test
// belongs to the run. Output, kind of end and position are all compared, so a stop for the right
// reason at the wrong moment still fails.
TEST_P(Stops, StopHereAfterPrinting) {
    const StopCase& c = GetParam();
    const auto checked = pseudocode::check(c.source);
    ASSERT_TRUE(checked.program);
    pseudocode::RunOptions options;
    // Overrides the default budget, which these cases do not depend on.
    options.maxSteps = c.maxSteps;
    const auto result = pseudocode::run(checked.program, options);
    // Compared before the fatal test for an error below, so a run that wrongly finishes still
    // shows what it printed.
    EXPECT_EQ(result.output.toVector(), c.output);
    EXPECT_EQ(result.end, c.end);
    // Guards the reads below; a run that hit its step limit must have filled this in too.
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->pos.line, c.line) << result.error->message;
    EXPECT_EQ(result.error->pos.column, c.column) << result.error->message;
    EXPECT_NE(result.error->message.find(c.saying), std::string::npos) << result.error->message;
}

// Arithmetic errors point at the operator and missing values at the name. Step counts can be
// traced by hand, as a pass, a `while` test and a simple statement cost one step each. In
// StepLimitWithNoLoopRunning, 499 passes of two steps make 998, the next two statements make 1000,
// and print(2) is refused. In StepLimitAtTheInnermostRunningLoop, the first statement and 142
// outer passes of seven steps make 995; one more test and two inner passes use the last five, so
// the inner loop is the one running.
INSTANTIATE_TEST_SUITE_P(
    Language, Stops,
    ::testing::Values(StopCase{"AdditionOverflow",
                               "x:=9223372036854775807\nprint(1)\nx := x + 1",
                               {"1"},
                               RunEnd::Error,
                               3,
                               8,
                               "overflow"},
                      StopCase{"MultiplicationOverflow",
                               "x:=4611686018427387904 print(x * 2)",
                               {},
                               RunEnd::Error,
                               1,
                               32,
                               "overflow"},
                      StopCase{"NegationOverflow",
                               "m := -9223372036854775807 - 1\nprint(-m)",
                               {},
                               RunEnd::Error,
                               2,
                               7,
                               "overflow"},
                      StopCase{"SmallestDivMinusOne",
                               "m := -9223372036854775807 - 1\nprint(m div -1)",
                               {},
                               RunEnd::Error,
                               2,
                               9,
                               "overflow"},
                      StopCase{"DivisionByZero",
                               "d:=0\nprint(1)\nprint(5 div d)",
                               {"1"},
                               RunEnd::Error,
                               3,
                               9,
                               "division by zero"},
                      StopCase{"ModByZero", "print(5 mod 0)", {}, RunEnd::Error, 1, 9, "by zero"},
                      StopCase{"NoValueYetSuggestsAName",
                               "if 1 = 2 then total := 1\ntotl := 0\nprint(total)",
                               {},
                               RunEnd::Error,
                               3,
                               7,
                               "did you mean `totl`?"},
                      StopCase{"NeverGivenAValueIsARunTimeError",
                               "m:=3\nprint(m)\nprint(n)\nprint(4)",
                               {"3"},
                               RunEnd::Error,
                               3,
                               7,
                               "did you mean `m`?"},
                      // A name with no value would fail as well: never suggested.
                      StopCase{"NameGivenOnlyLaterIsNotSuggested",
                               "print(totl)\ntotal := 1",
                               {},
                               RunEnd::Error,
                               1,
                               7,
                               "totl has no value yet: nothing in the program gives it one"},
                      StopCase{"TheNameBeingAssignedIsNotSuggested",
                               "x := s + j",
                               {},
                               RunEnd::Error,
                               1,
                               6,
                               "s has no value yet: nothing in the program gives it one"},
                      StopCase{"TheForVariableIsNotSuggested",
                               "for i := s to j do print(i)",
                               {},
                               RunEnd::Error,
                               1,
                               10,
                               "s has no value yet: nothing in the program gives it one"},
                      StopCase{"TwoLettersAwayIsNotSuggested",
                               "total := 1\nprint(tt)",
                               {},
                               RunEnd::Error,
                               2,
                               7,
                               "tt has no value yet: nothing in the program gives it one"},
                      StopCase{"OtherCapitalsAreSuggested",
                               "Total := 1\nprint(total)",
                               {},
                               RunEnd::Error,
                               2,
                               7,
                               "did you mean `Total`?"},
                      StopCase{"TwoLettersSwappedAreSuggested",
                               "total := 1\nprint(toatl)",
                               {},
                               RunEnd::Error,
                               2,
                               7,
                               "did you mean `total`?"},
                      // Operands are evaluated left to right, in relations too.
                      StopCase{"RelationLeftSideFailsFirst",
                               "for s:=4 to 1 do print(s)\nif s = 7 + j then print(1)",
                               {},
                               RunEnd::Error,
                               2,
                               4,
                               "s has no value yet"},
                      StopCase{"RelationLeftOverflowFirst",
                               "t:=9223372036854775805\nif 8 + t > t * t then print(1)",
                               {},
                               RunEnd::Error,
                               2,
                               6,
                               "overflow: 8 + 9223372036854775805"},
                      StopCase{"RelationInWhileLeftFirst",
                               "while a < b do print(1)",
                               {},
                               RunEnd::Error,
                               1,
                               7,
                               "a has no value yet"},
                      StopCase{"RelationInRepeatLeftFirst",
                               "repeat print(1) until a >= b",
                               {"1"},
                               RunEnd::Error,
                               1,
                               23,
                               "a has no value yet"},
                      StopCase{"RelationInsideAndLeftFirst",
                               "if (1 = 1) and (a <> b) then print(1)",
                               {},
                               RunEnd::Error,
                               1,
                               17,
                               "a has no value yet"},
                      StopCase{"RelationInsideOrLeftFirst",
                               "if (1 = 2) or (1 + a <= b * 2) then print(1)",
                               {},
                               RunEnd::Error,
                               1,
                               20,
                               "a has no value yet"},
                      StopCase{"NothingGivesTheNameAValue",
                               "print(1)\nprint(q)",
                               {"1"},
                               RunEnd::Error,
                               2,
                               7,
                               "nothing in the program gives it one"},
                      StopCase{"NoValueIsAtTheNameInsideParentheses",
                               "print(((m)) + 1)",
                               {},
                               RunEnd::Error,
                               1,
                               9,
                               "m has no value yet"},
                      StopCase{"FailedPrintWritesNothing",
                               "d:=0 print(1, 2 div d)",
                               {},
                               RunEnd::Error,
                               1,
                               17,
                               "by zero"},
                      StopCase{"StepLimitAtTheInnermostRunningLoop",
                               "i:=0\nwhile i < 5 do\n  begin\n  for j:=1 to 3 do x:=j\n  end",
                               {},
                               RunEnd::StepLimit,
                               4,
                               3,
                               "makes 3 passes"},
                      StopCase{"StepLimitNamesTheUnchangedVariables",
                               "i:=0\nn:=5\nwhile i < n do\n  x := i",
                               {},
                               RunEnd::StepLimit,
                               3,
                               1,
                               "i and n did not change"},
                      StopCase{"StepLimitInAForLoop",
                               "for i:=1 to 5000 do\n   x:=i",
                               {},
                               RunEnd::StepLimit,
                               1,
                               1,
                               "makes 5,000 passes"},
                      StopCase{"StepLimitInARepeat",
                               "i:=1\nrepeat\n  i:=i\nuntil i = 0",
                               {},
                               RunEnd::StepLimit,
                               2,
                               1,
                               "never becomes true"},
                      StopCase{"StepLimitAtAForWhoseFirstStepIsDue",
                               "n := 2\nfor i := 1 to n do\n   for j := 1 to n do x := 1",
                               {},
                               RunEnd::StepLimit,
                               3,
                               4,
                               "as this `for` loop starts",
                               2},
                      StopCase{
                          "StepLimitAtAWhileWhoseFirstTestIsDue",
                          "n:=1\nwhile n < 3 do\n  begin\n  n:=n+1\n  while n < 0 do n:=1\n  end",
                          {},
                          RunEnd::StepLimit,
                          5,
                          3,
                          "`while` loop is still running",
                          3},
                      StopCase{"StepLimitWithNoLoopRunning",
                               "for i:=1 to 499 do x:=i\nprint(1)\nx:=2\nprint(2)",
                               {"1"},
                               RunEnd::StepLimit,
                               4,
                               1,
                               "would be the next step"}),
    [](const auto& test) { return std::string(test.param.name); });

// The limit applies when a further step is due, not when the count reaches it. Ten passes at two
// steps each, one for the pass and one for its assignment, use up 20 exactly.
TEST(StepLimit, AProgramOfExactlyTheLimitEndsNormally) {
    const auto checked = pseudocode::check("for i:=1 to 10 do x:=i");  // 20 steps
    pseudocode::RunOptions options;
    options.maxSteps = 20;
    EXPECT_EQ(pseudocode::run(checked.program, options).end, RunEnd::Finished);
    // One step short, so the assignment in the tenth pass is refused. The same checked program is
    // run a second time, and the count starts again from zero.
    options.maxSteps = 19;
    const auto stopped = pseudocode::run(checked.program, options);
    EXPECT_EQ(stopped.end, RunEnd::StepLimit);
    // The refused step is not counted.
    EXPECT_EQ(stopped.steps, 19u);
}

// A step limit alone bounds statements, not the work inside them. At two steps a pass, 10,000
// steps would allow 5,000 passes of 20,000 additions, or 100 million in all.
TEST(StepLimit, HugeExpressionsInALoopStopInsteadOfHanging) {
    std::string sum = "x := 0";
    for (int i = 0; i < 20000; ++i) sum += " + 1";
    // The condition is always true, so the loop cannot end by itself and any end must come from a
    // limit.
    const auto checked = pseudocode::check("while 1 = 1 do " + sum);
    ASSERT_TRUE(checked.program);
    pseudocode::RunOptions options;
    options.maxSteps = 10000;
    const auto result = pseudocode::run(checked.program, options);
    EXPECT_EQ(result.end, RunEnd::StepLimit);
    // Strictly below the limit, unlike the test above where the count equals it. This shows that
    // the work done in the expressions stopped the run, although the kind of end is the same.
    EXPECT_LT(result.steps, options.maxSteps);
}

// An endless loop that prints long lines must be stopped by the amount of output kept. Each pass
// adds two texts of 4,000 characters and the three spaces between them, 8,003 in all.
TEST(Output, KeptOutputIsBounded) {
    const std::string text(4000, 'x');
    const auto checked = pseudocode::check("while 1 = 1 do print('" + text + "', '" + text + "')");
    ASSERT_TRUE(checked.program);
    // Runs with the default options, so the default step limit has to be high enough for the
    // output bound to be reached first.
    const auto result = pseudocode::run(checked.program);
    // Too much output ends a run as an error, not as a step limit, which tells the two bounds
    // apart.
    EXPECT_EQ(result.end, RunEnd::Error);
    // The bound is inclusive: output may fill it but not pass it, so the line that would go over
    // must not be kept whole.
    EXPECT_LE(result.output.bytes(), pseudocode::kMaxKeptOutputBytes);
}

}  // namespace
