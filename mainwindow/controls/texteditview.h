#pragma once

#include <lessons/richtextview.h>

#include <memory>

class QTextCursor;
class QTextDocument;
class QTextEdit;

// Lets the lessons write into a QTextEdit. Their offsets count each line
// break as CR LF, two characters, where the document counts one block
// separator; positions are converted through line and column.
class TextEditView final : public RichTextView {
public:
    explicit TextEditView(QTextEdit& edit);
    ~TextEditView() override;

    // While one lives, the view is not laid out again after every line and
    // span it is given, nor is its cursor moved for every selection: the
    // whole write is laid out once and its selection shown when it ends.
    class Batch {
    public:
        explicit Batch(TextEditView& view);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TextEditView& view_;
        bool outermost_;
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
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& cursor);

    QTextEdit& edit_;
    // The selection of an open batch, given to the view when it ends.
    std::unique_ptr<QTextCursor> batchCursor_;
};
