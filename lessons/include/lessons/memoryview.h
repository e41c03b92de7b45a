#pragma once

#include <lessons/richtextview.h>

#include <string>
#include <vector>

// A rich-text view held in memory, counting offsets exactly as the lessons
// do: the text holds a CR LF after every line, and each character its own
// style set. Offsets past the end are clamped, as a rich-edit control does.
class MemoryView final : public RichTextView {
public:
    void linesClear() override;
    void linesAdd(std::string_view text) override;
    void setSelStart(int offset) override;
    void setSelLength(int length) override;
    void setSelAttributesStyle(FontStyles styles) override;

    const std::string& text() const { return text_; }
    // The lines of the text, each without its CR LF.
    std::vector<std::string> lines() const;
    FontStyles styleAt(int offset) const;
    const std::vector<FontStyles>& styles() const { return styles_; }
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }

private:
    int size() const { return static_cast<int>(text_.size()); }

    std::string text_;
    std::vector<FontStyles> styles_;
    int selStart_ = 0;
    int selLength_ = 0;
};
