/*
 * Tests MemoryView, the in-memory RichTextView that the listing and output tests rely on to read
 * back what was written. Lines are appended with CR LF, and a style applies to the current
 * selection, which is set by its start first and its length second.
 */
#include <lessons/memoryview.h>

#include "fontstyles_print.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryView, AddedLinesEndWithCrLfAndCarryNoStyle) {
    MemoryView view;
    view.linesAdd("ab");
    view.setSelStart(0);
    view.setSelLength(2);
    view.setSelAttributesStyle(FontStyles::Bold);
    // Added while "ab" is selected and bold, to show that new text does not take over that style.
    // The selection then collapses at the end, at 4 + 4 = 8.
    view.linesAdd("cd");

    EXPECT_EQ(view.text(), "ab\r\ncd\r\n");
    EXPECT_EQ(view.lines(), (std::vector<std::string>{"ab", "cd"}));
    const std::vector<FontStyles> expected = {FontStyles::Bold, FontStyles::Bold, FontStyles::None,
                                              FontStyles::None, FontStyles::None, FontStyles::None,
                                              FontStyles::None, FontStyles::None};
    EXPECT_EQ(view.styles(), expected);
    EXPECT_EQ(view.selStart(), 8);
    EXPECT_EQ(view.selLength(), 0);
}

TEST(MemoryView, StyleReplacesTheSetOfTheSelectionOnly) {
    MemoryView view;
    view.linesAdd("abcd");
    view.setSelStart(1);
    view.setSelLength(2);
    view.setSelAttributesStyle(FontStyles::Bold | FontStyles::Italic);
    view.setSelStart(2);
    view.setSelLength(1);
    // Offset 2 was bold and italic and is now italic only: a new set replaces the old one and is
    // not merged into it.
    view.setSelAttributesStyle(FontStyles::Italic);

    EXPECT_EQ(view.styleAt(0), FontStyles::None);
    EXPECT_EQ(view.styleAt(1), FontStyles::Bold | FontStyles::Italic);
    EXPECT_EQ(view.styleAt(2), FontStyles::Italic);
    EXPECT_EQ(view.styleAt(3), FontStyles::None);
}

TEST(MemoryView, SelectionIsClampedToTheText) {
    MemoryView view;
    view.linesAdd("abc");  // five characters with the break
    view.setSelStart(3);
    view.setSelLength(10);
    // Only two characters follow offset 3 in a text of five, so 10 is cut to 5 - 3 = 2.
    EXPECT_EQ(view.selLength(), 2);
    view.setSelLength(-4);
    EXPECT_EQ(view.selLength(), 0);
    view.setSelStart(99);
    // 5 is the position just after the last character, the furthest the start can go.
    EXPECT_EQ(view.selStart(), 5);
    view.setSelStart(-1);
    EXPECT_EQ(view.selStart(), 0);
    view.setSelLength(5);
    view.setSelStart(1);  // moving the start collapses the selection
    EXPECT_EQ(view.selLength(), 0);
}

TEST(MemoryView, ClearRemovesTextStylesAndSelection) {
    MemoryView view;
    view.linesAdd("abc");
    view.setSelStart(1);
    view.setSelLength(1);
    view.setSelAttributesStyle(FontStyles::Bold);
    view.linesClear();

    EXPECT_EQ(view.text(), "");
    EXPECT_TRUE(view.styles().empty());
    EXPECT_TRUE(view.lines().empty());
    EXPECT_EQ(view.selStart(), 0);
    EXPECT_EQ(view.selLength(), 0);
}

}  // namespace
