/*
 * Tests displayOutput, which replaces the content of a view with the lines an algorithm prints.
 * The table outputCases pairs an optional algorithm number with the expected lines, and each
 * parameterized test runs over every row, using MemoryView to read the result back.
 */
#include <lessons/outputrun.h>

#include <lessons/memoryview.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct OutputCase {
    const char* name;
    // Without a number the view must end up empty: it is still cleared, but no line is added.
    std::optional<int> algorithm;
    std::vector<std::string> lines;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

const std::vector<OutputCase>& outputCases() {
    // Listing 3 counts from 3 to n-3 with n = 5, that is from 3 to 2, so its loop never runs and a
    // single "No Output" line is expected.
    static const std::vector<OutputCase> cases = {
        {"None", std::nullopt, {}},
        {"Algorithm1", 1, {"1", "2", "3", "4"}},
        {"Algorithm2", 2, {"2", "3"}},
        {"Algorithm3", 3, {"No Output"}},
        {"Algorithm4", 4, {"1   1", "1   2", "2   1", "2   2", "3   1", "3   2"}},
        {"Algorithm5", 5, {"1   1", "2   1", "2   2", "3   1", "3   2", "3   3"}},
        {"Algorithm6", 6, {"2", "4", "6", "8", "10", "12", "14"}},
        {"Algorithm7", 7, {"2", "4", "6", "8", "10", "12"}},
        {"Algorithm8",
         8,
         {"1   1", "2   1", "2   2", "4   1", "4   2", "4   3", "4   4", "8   1", "8   2", "8   3",
          "8   4", "8   5", "8   6", "8   7", "8   8"}},
        {"Algorithm9", 9, {"13", "6", "3", "1"}},
    };
    return cases;
}

class OutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputTest, ShowsTheLinesOfTheRun) {
    MemoryView view;
    displayOutput(GetParam().algorithm, view);
    EXPECT_EQ(view.lines(), GetParam().lines);
}

TEST_P(OutputTest, ClearsFirstSoRepeatedDisplaysShowTheLinesOnce) {
    MemoryView view;
    // The 15 lines of algorithm 8 are the longest run in the table, so leftovers would show after
    // any other row.
    displayOutput(8, view);
    view.linesAdd("left over");
    displayOutput(GetParam().algorithm, view);
    displayOutput(GetParam().algorithm, view);
    EXPECT_EQ(view.lines(), GetParam().lines);
}

TEST_P(OutputTest, LinesAreUnstyled) {
    MemoryView view;
    view.linesAdd("styled before");
    view.setSelStart(0);
    view.setSelLength(6);
    // Bold text is put in first so that a style surviving the clear would be noticed.
    view.setSelAttributesStyle(FontStyles::Bold);
    displayOutput(GetParam().algorithm, view);
    for (const FontStyles style : view.styles()) EXPECT_EQ(style, FontStyles::None);
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputTest, ::testing::ValuesIn(outputCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Output, NumbersOutsideOneToNineWriteNothing) {
    for (const int number : {0, 10, -5}) {
        MemoryView view;
        view.linesAdd("kept");
        // Debug builds must die here, in a child process; with NDEBUG the call runs in this
        // process and must leave "kept" alone.
        EXPECT_DEBUG_DEATH(displayOutput(number, view), "out of range");
        EXPECT_EQ(view.lines(), std::vector<std::string>{"kept"});
    }
}

}  // namespace
