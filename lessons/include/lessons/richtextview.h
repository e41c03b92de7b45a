#pragma once

#include <lessons/fontstyles.h>

#include <string_view>

// The rich-text operations the lessons write through. Character offsets count
// every line break as two characters (CR LF), and every added line is
// followed by such a break.
class RichTextView {
public:
    virtual ~RichTextView() = default;

    // Lines.Clear: removes all text.
    virtual void linesClear() = 0;
    // Lines.Add: appends text as the new last line, then CR LF. The added
    // characters carry no style, whatever was selected or styled before.
    virtual void linesAdd(std::string_view text) = 0;
    // SelStart: moves the start of the selection and collapses it.
    virtual void setSelStart(int offset) = 0;
    // SelLength: selects this many characters from the selection start.
    virtual void setSelLength(int length) = 0;
    // SelAttributes.Style: gives the selected characters exactly this set.
    virtual void setSelAttributesStyle(FontStyles styles) = 0;

protected:
    RichTextView() = default;
    RichTextView(const RichTextView&) = default;
    RichTextView& operator=(const RichTextView&) = default;
};
