#pragma once

#include "richtextview.h"

class QTextDocument;
class QTextEdit;

// Lets the lessons write into a QTextEdit. Their offsets count each line
// break as CR LF, two characters, where the document counts one block
// separator; positions are converted through line and column.
class TextEditView final : public RichTextView {
public:
    explicit TextEditView(QTextEdit& edit) : edit_(edit) {}

    // While one lives, the view is not laid out again after every line and
    // span it is given: the whole write is laid out once, when it ends.
    class Batch {
    public:
        explicit Batch(TextEditView& view);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        QTextEdit& edit_;
    };

    void linesClear() override;
    void linesAdd(std::string_view text) override;
    void setSelStart(int offset) override;
    void setSelLength(int length) override;
    void setSelAttributesStyle(FontStyles styles) override;

    int selStart() const;
    int selLength() const;

    // CR LF offset to document position; an offset on a break's LF maps to
    // the start of the next line, one past the end to the end.
    static int toPosition(const QTextDocument& document, int offset);
    static int toOffset(const QTextDocument& document, int position);

private:
    QTextEdit& edit_;
};
