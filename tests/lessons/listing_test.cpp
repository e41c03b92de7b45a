/*
 * Checks the text, styling and order of operations of the nine listings that writeListing sends to
 * a RichTextView. One table, listingCases, drives the parameterized tests: crLfText and
 * expectedStyles turn a row into the full expected text and one style per character. MemoryView
 * shows the end result, while RecordingView logs the calls, since different orders could end in
 * the same text. The plain tests at the end pin down a few offsets by hand and cover numbers
 * outside the range.
 */
#include <lessons/listing.h>

#include "fontstyles_print.h"

#include <lessons/memoryview.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only bold spans carry a length; italic ones are single characters, so the table gives just their
// starts.
struct Bold {
    int start;
    int length;
};

// Expected listings: the lines as the student reads them, and the spans by
// absolute offset in the order they are applied. The offsets are written out,
// not derived, so a span the code places one off fails here.
struct ListingCase {
    const char* name;
    int algorithm;
    std::vector<std::string> lines;
    std::vector<int> italic;
    std::vector<Bold> bold;
    // Trailing lines (and bold spans) written only after the rest is styled.
    std::size_t noteLines = 0;
    // Counted from the end of bold, as noteLines is from the end of lines. Listing 9 has 2 and 1,
    // so its last two lines and the span {111, 3} form the note.
    std::size_t noteSpans = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the row.
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ListingCase>& listingCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ListingCase> cases = {
        {"Algorithm1",
         1,
         {"Algorithm 1", "  ", "n:=3", "for i:=1 to n+1 do", "   print(i )"},
         {17, 27, 35, 52},
         {{23, 3}, {32, 2}, {39, 2}, {46, 5}}},
        {"Algorithm2",
         2,
         {"Algorithm 2", "  ", "n:=4", "for i:=2 to n-1 do", "   print(i )"},
         {17, 27, 35, 52},
         {{23, 3}, {32, 2}, {39, 2}, {46, 5}}},
        {"Algorithm3",
         3,
         {"Algorithm 3", "  ", "n:=5", "for i:=3 to n-3 do", "   print(i )"},
         {17, 27, 35, 52},
         {{23, 3}, {32, 2}, {39, 2}, {46, 5}}},
        {"Algorithm4",
         4,
         {"Algorithm 4", "   ", "n:=3", "for i:=1 to n do", "   for j:=1 to n-1 do",
          "      print(i,j )"},
         {18, 28, 36, 49, 57, 77, 79},
         {{24, 3}, {33, 2}, {38, 2}, {45, 3}, {54, 2}, {61, 2}, {71, 5}}},
        {"Algorithm5",
         5,
         {"Algorithm 5", "   ", "n:=3", "for i:=1 to n do", "   for j:=1 to i do",
          "      print(i,j )"},
         {18, 28, 36, 49, 57, 75, 77},
         {{24, 3}, {33, 2}, {38, 2}, {45, 3}, {54, 2}, {59, 2}, {69, 5}}},
        {"Algorithm6",
         6,
         {"Algorithm 6", "   ", "n:=15", "i:=2", "while i<=n do", "   begin", "      print(i )",
          "      i:=i+2", "   end"},
         {18, 25, 37, 40, 68, 79, 82},
         {{31, 5}, {42, 2}, {49, 5}, {62, 5}, {90, 3}}},
        {"Algorithm7",
         7,
         {"Algorithm 7", "   ", "n:=12", "i:=2", "while i<=n do", "   begin", "      print(i )",
          "      i:=i+2", "   end"},
         {18, 25, 37, 40, 68, 79, 82},
         {{31, 5}, {42, 2}, {49, 5}, {62, 5}, {90, 3}}},
        {"Algorithm8",
         8,
         {"Algorithm 8", "   ", "n:=1", "i:=1", "while i<=n do", "   begin",
          "      for j:=1 to i do", "          print(i,j )", "      i:=i*2", "   end"},
         {18, 24, 36, 39, 65, 73, 95, 97, 108, 111},
         {{30, 5}, {41, 2}, {48, 5}, {61, 3}, {70, 2}, {75, 2}, {89, 5}, {119, 3}}},
        {"Algorithm9",
         9,
         {"Algorithm 9", "   ", "n:=13", "while n>=1 do", "   begin", "      print(n )",
          "      n:=n div 2", "   end", "  ",
          "Note that the div operator refers to integer division, ie any fractional part is "
          "discarded."},
         {18, 31, 62, 73, 76},
         {{25, 5}, {36, 2}, {43, 5}, {56, 5}, {78, 3}, {88, 3}, {111, 3}},
         2,
         1},
    };
    return cases;
}

// The last line gets a break too, so the text of n lines holds n breaks, not n - 1.
std::string crLfText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<FontStyles> expectedStyles(const ListingCase& c) {
    // at() throws on an offset past the text, so a wrong table entry fails the test instead of
    // writing out of bounds.
    std::vector<FontStyles> styles(crLfText(c.lines).size(), FontStyles::None);
    for (const int start : c.italic) styles.at(start) = FontStyles::Italic;
    for (const Bold& b : c.bold)
        for (int k = 0; k < b.length; ++k) styles.at(b.start + k) = FontStyles::Bold;
    return styles;
}

// Logs every operation, so the order of writing and styling can be checked.
class RecordingView final : public RichTextView {
public:
    void linesClear() override { ops.push_back("clear"); }
    void linesAdd(std::string_view text) override { ops.push_back("add " + std::string(text)); }
    void setSelStart(int offset) override { ops.push_back("start " + std::to_string(offset)); }
    void setSelLength(int length) override { ops.push_back("length " + std::to_string(length)); }
    void setSelAttributesStyle(FontStyles styles) override {
        // None and the combined set both become "other", which no expected log contains, so either
        // one fails the comparison.
        ops.push_back(styles == FontStyles::Bold     ? "bold"
                      : styles == FontStyles::Italic ? "italic"
                                                     : "other");
    }
    std::vector<std::string> ops;
};

class ListingTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ListingTest, TextIsExactWithCrLfAfterEveryLine) {
    MemoryView view;
    writeListing(GetParam().algorithm, view);
    EXPECT_EQ(view.lines(), GetParam().lines);
    EXPECT_EQ(view.text(), crLfText(GetParam().lines));
}

TEST_P(ListingTest, EveryCharacterHasItsStyle) {
    MemoryView view;
    writeListing(GetParam().algorithm, view);
    const std::vector<FontStyles> expected = expectedStyles(GetParam());
    // ASSERT, because the loop below indexes the view's styles by the expected size.
    ASSERT_EQ(view.styles().size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(view.styles()[k], expected[k]) << "offset " << k << " '" << view.text()[k] << "'";
}

TEST_P(ListingTest, SelectionIsLeftOnTheLastBoldSpan) {
    MemoryView view;
    writeListing(GetParam().algorithm, view);
    // Styling a span leaves it selected, and a bold span is the last thing styled. For listing 9
    // that is the "div" of the note, at 111 with length 3.
    EXPECT_EQ(view.selStart(), GetParam().bold.back().start);
    EXPECT_EQ(view.selLength(), GetParam().bold.back().length);
}

TEST_P(ListingTest, WritesLinesThenItalicsThenBoldsThenTheNote) {
    const ListingCase& c = GetParam();
    std::vector<std::string> expected = {"clear"};
    // Both helpers take half-open ranges, so a listing without a note adds nothing in the two
    // closing calls.
    const auto addLines = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) expected.push_back("add " + c.lines[k]);
    };
    const auto addBolds = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            expected.push_back("start " + std::to_string(c.bold[k].start));
            expected.push_back("length " + std::to_string(c.bold[k].length));
            expected.push_back("bold");
        }
    };
    addLines(0, c.lines.size() - c.noteLines);
    for (const int start : c.italic) {
        expected.push_back("start " + std::to_string(start));
        expected.push_back("length 1");
        expected.push_back("italic");
    }
    addBolds(0, c.bold.size() - c.noteSpans);
    addLines(c.lines.size() - c.noteLines, c.lines.size());
    addBolds(c.bold.size() - c.noteSpans, c.bold.size());

    RecordingView view;
    writeListing(c.algorithm, view);
    EXPECT_EQ(view.ops, expected);
}

TEST_P(ListingTest, SpansAreListedInTheOrderApplied) {
    const ListingCase& c = GetParam();
    // Here the note's bold span simply comes last, as the span list says nothing about when lines
    // are added.
    std::vector<StyleSpan> expected;
    for (const int start : c.italic) expected.push_back({start, 1, FontStyles::Italic});
    for (const Bold& b : c.bold) expected.push_back({b.start, b.length, FontStyles::Bold});
    EXPECT_EQ(listingSpans(c.algorithm), expected);
}

TEST_P(ListingTest, RewritingReplacesEverythingBefore) {
    MemoryView fresh;
    writeListing(GetParam().algorithm, fresh);

    // The same listing again, after the longest listing, and after text typed
    // by the student: each time the result is exactly a fresh write.
    for (const int before : {GetParam().algorithm, 9, 8}) {
        MemoryView view;
        writeListing(before, view);
        // Adding a line also moves the selection to the end of the text, so the selection checks
        // below show that it is set anew.
        view.linesAdd("typed by the student");
        writeListing(GetParam().algorithm, view);
        EXPECT_EQ(view.text(), fresh.text()) << "after listing " << before;
        EXPECT_EQ(view.styles(), fresh.styles()) << "after listing " << before;
        EXPECT_EQ(view.selStart(), fresh.selStart());
        EXPECT_EQ(view.selLength(), fresh.selLength());
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Listings, ListingTest, ::testing::ValuesIn(listingCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Listing, FirstListingIs57CharactersLong) {
    MemoryView view;
    writeListing(1, view);
    // With the breaks counted, the five lines take 13 + 4 + 6 + 20 + 14 = 57 characters.
    EXPECT_EQ(view.text().size(), 57u);
    EXPECT_EQ(view.text().substr(55), "\r\n");
}

TEST(Listing, NoteDivIsTheOnlyStyledWordOfTheNote) {
    MemoryView view;
    writeListing(9, view);
    EXPECT_EQ(view.text().substr(111, 3), "div");
    // 93 is where the blank line before the note begins. The note's sentence starts at 97, and
    // "div" is 14 characters into it, at 111 to 113.
    for (int k = 93; k < static_cast<int>(view.text().size()); ++k)
        EXPECT_EQ(view.styleAt(k), k >= 111 && k < 114 ? FontStyles::Bold : FontStyles::None)
            << "offset " << k;
}

TEST(Listing, NumbersOutsideOneToNineWriteNothing) {
    for (const int number : {0, 10, -1}) {
        MemoryView view;
        view.linesAdd("kept");
        // In a debug build the call runs in a child process that must die with this message; with
        // NDEBUG it runs right here and must return. The check below matters most in that second
        // case, where the call could have changed this view.
        EXPECT_DEBUG_DEATH(writeListing(number, view), "out of range");
        EXPECT_EQ(view.text(), "kept\r\n");
    }
}

}  // namespace
