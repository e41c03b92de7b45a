// A row of the trace table filled in by hand, checked cell by cell.
#include <teaching/deskcheck.h>

#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>

#include <gtest/gtest.h>

namespace {

// One filled-in row and the verdict expected for it. The cells follow the table's columns from
// left to right, and an empty string is a cell left blank.
struct DeskCase {
    const char* name;
    std::size_t row;                 // from 0
    std::vector<std::string> cells;  // Step, Line, n, i, i<=n, Output
    bool right;
    // The column of the first wrong cell, from 0: 1 is Line and 3 is i. It is empty when the row
    // is right.
    std::optional<std::size_t> wrong;
    // Only a part of the message, so wording around it may change without breaking the case.
    const char* saying;
};

// GoogleTest finds this overload by argument type and prints the case's name in its reports
// instead of the raw bytes.
void PrintTo(const DeskCase& c, std::ostream* os) { *os << c.name; }

class DeskRows : public ::testing::TestWithParam<DeskCase> {};

// Algorithm 6: n:=15 i:=2, then while i<=n: print(i ) i:=i+2.
constexpr const char* kListing6 =
    "n:=15\ni:=2\nwhile i<=n do\n   begin\n      print(i )\n      i:=i+2\n   end\n";

TEST_P(DeskRows, AreJudgedCellByCell) {
    const auto checked = pseudocode::check(kListing6);
    // The run below needs a program, so a listing that does not check ends the test here.
    ASSERT_TRUE(checked.program);
    const auto run = pseudocode::run(checked.program);
    const DeskCase& c = GetParam();
    const auto v = teaching::checkDeskRow(run, c.row, c.cells);
    EXPECT_EQ(v.right, c.right) << v.message;
    EXPECT_EQ(v.wrong, c.wrong) << v.message;
    EXPECT_NE(v.message.find(c.saying), std::string::npos) << v.message;
}

// Rows count from 0 and steps from 1. After the two assignments each pass takes three rows: test,
// print, add. Row 7 is thus the add of the second pass, where i goes from 4 to 6. The tests are on
// rows 2, 5, 8 and so on with i at 2, 4, 6; the eighth, on row 23, finds i at 16 and fails against
// 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeskRows,
    ::testing::Values(DeskCase{"AssignmentRight",
                               0,
                               {"1", "1", "15", "", "", ""},
                               true,
                               std::nullopt,
                               "Step 1 is right"},
                      DeskCase{"TestRightAnyCase",
                               2,
                               {"3", "3", "", "", " True ", ""},
                               true,
                               std::nullopt,
                               "the test i<=n is true, because i is 2 and n is 15"},
                      DeskCase{"OutputSpacesDoNotMatter",
                               3,
                               {"4", "5", "", "", "", " 2 "},
                               true,
                               std::nullopt,
                               "the print writes"},
                      DeskCase{"WrongValue",
                               7,
                               {"8", "6", "", "5", "", ""},
                               false,
                               3,
                               "you wrote \u201C5\u201D for i, but it is \u201C6\u201D: i:=i+2 "
                               "gives 6, because i was 4"},
                      DeskCase{"WrongLine",
                               4,
                               {"5", "5", "", "4", "", ""},
                               false,
                               1,
                               "Step 5 is on line 6, not line 5"},
                      DeskCase{"BlankWhereAValueIsDue",
                               1,
                               {"2", "2", "", "", "", ""},
                               false,
                               3,
                               "the i cell needs \u201C2\u201D: i:=2 gives 2"},
                      DeskCase{"ValueWhereBlankIsRight",
                               0,
                               {"1", "1", "15", "2", "", ""},
                               false,
                               3,
                               "leave the i cell blank"},
                      DeskCase{"LastTestFalse",
                               23,
                               {"24", "3", "", "", "false", ""},
                               true,
                               std::nullopt,
                               "is false, because i is 16 and n is 15"}),
    [](const auto& test) { return std::string(test.param.name); });

// A first wrong try gets a hint: what the line does to the column, with
// this row's values, never the value itself.
TEST(DeskHints, SayWhatTheLineDoesNotTheValue) {
    struct Hint {
        const char* program;
        std::size_t row;
        std::vector<std::string> cells;
        const char* saying;
        const char* value;  // what the hint must not give away
    };
    // The number of cells follows the program: the listing has six columns, the nested loops five
    // (Step, Line, i, j, Output) and the single loop four. In the row with two wrong cells the
    // hint is about Line, the leftmost, since the line that runs decides what the other cells
    // hold.
    const std::vector<Hint> hints = {
        {kListing6,
         7,
         {"8", "6", "", "5", "", ""},
         "Step 8: the i cell is not right yet. Hint: line 6 works out \u201Ci+2\u201D for i: "
         "what does it give, when i is 4?",
         "\u201C6\u201D"},
        {kListing6,
         2,
         {"3", "3", "", "", "false", ""},
         "Hint: line 3 tests \u201Ci<=n\u201D: is it true or false, when i is 2 and n is 15?",
         "because"},
        {kListing6,
         4,
         {"5", "5", "", "4", "", ""},
         "Step 5: the Line cell is not right yet. Hint: step 4 was on line 5: which line runs "
         "after it?",
         "line 6"},
        {kListing6,
         1,
         {"2", "1", "", "3", "", ""},
         "Step 2: 2 cells are not right yet, the Line cell first. Hint: step 1 was on line 1: "
         "which line runs after it?",
         "line 2"},
        {kListing6,
         0,
         {"1", "1", "15", "2", "", ""},
         "Hint: line 1 writes nothing in the i column: which column does it fill in?",
         "blank"},
        {"for i:=1 to 2 do\n   for j:=1 to i do\n      print(i,j )",
         1,
         {"2", "2", "", "0", ""},
         "Hint: line 2 starts the loop `for j:=1 to i`: what is j's first value?",
         "\u201C1\u201D"},
        {"for i:=1 to 2 do\n   print(i )",
         2,
         {"3", "1", "3", ""},
         "Hint: line 1 makes the next pass of `for i:=1 to 2`: where does i go from 1?",
         "\u201C2\u201D"},
        {kListing6,
         3,
         {"4", "5", "", "", "", "3"},
         "Hint: line 5 prints: what does it write, when i is 2?",
         "\u201C2\u201D"},
    };
    // Each row is judged twice from the same run, first as a hint and then with the value told, so
    // the two messages can be compared for identical cells.
    for (const Hint& h : hints) {
        const auto checked = pseudocode::check(h.program);
        ASSERT_TRUE(checked.program) << h.program;
        const auto run = pseudocode::run(checked.program);
        const auto v = teaching::checkDeskRow(run, h.row, h.cells, teaching::Telling::Hint);
        EXPECT_FALSE(v.right);
        EXPECT_NE(v.message.find(h.saying), std::string::npos) << v.message;
        // Here npos is the wanted result: the value must not be found anywhere in the hint.
        EXPECT_EQ(v.message.find(h.value), std::string::npos) << v.message;
        // The second try tells the value.
        const auto told = teaching::checkDeskRow(run, h.row, h.cells, teaching::Telling::Value);
        // How much is told changes only the wording; which cells count as right has to be the same
        // both times.
        EXPECT_EQ(told.cellRight, v.cellRight);
        EXPECT_EQ(told.message.find("Hint"), std::string::npos) << told.message;
    }
}

TEST(DeskExplanations, ForPassesSayWhichPass) {
    const auto checked = pseudocode::check("for i:=1 to 3 do x:=i");
    const auto run = pseudocode::run(checked.program);
    // The index is a trace row from 0. Row 0 sets i to 1, row 1 runs x:=i and row 2 moves i to 2,
    // so the second pass is explained at index 2, not 1.
    EXPECT_EQ(teaching::explainStep(run, 0),
              "the `for` loop starts: i takes its first value, 1 (pass 1 of 3)");
    EXPECT_EQ(teaching::explainStep(run, 2),
              "the `for` loop's next pass: i goes from 1 to 2 (pass 2 of 3)");
}

}  // namespace
