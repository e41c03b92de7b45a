/*
 * Writes text, selections and styles into a QTextEdit, translating between offsets that count a
 * line break as two and document positions that count it as one. The selection is read and set
 * through cursor() and setCursor(), which use batchCursor_ while a Batch is open and the widget's
 * own cursor otherwise. To style a span, call setSelStart, then setSelLength, then
 * setSelAttributesStyle.
 */
#include "texteditview.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr int kBreak = 2;

// The program's writes are not the user's edits: Undo must not take a
// listing apart again. Switching undo off also forgets the history.
class WithoutUndo {
public:
    explicit WithoutUndo(QTextDocument& document)
        : document_(document), enabled_(document.isUndoRedoEnabled()) {
        document_.setUndoRedoEnabled(false);
    }
    // Puts back the earlier setting rather than plain true, so undo that was already off stays
    // off.
    ~WithoutUndo() { document_.setUndoRedoEnabled(enabled_); }
    WithoutUndo(const WithoutUndo&) = delete;
    WithoutUndo& operator=(const WithoutUndo&) = delete;

private:
    QTextDocument& document_;
    bool enabled_;
};

}  // namespace

TextEditView::TextEditView(QTextEdit& edit) : edit_(edit) {}

TextEditView::~TextEditView() = default;

// A batch opened inside another finds batchCursor_ set and does nothing, so the outermost alone
// ends the edit block and updates the widget.
TextEditView::Batch::Batch(TextEditView& view) : view_(view), outermost_(!view.batchCursor_) {
    if (!outermost_) return;
    // An edit block holds back the document's change signals, and with them
    // its layout, until the block ends.
    QTextCursor(view_.edit_.document()).beginEditBlock();
    view_.batchCursor_ = std::make_unique<QTextCursor>(view_.edit_.textCursor());
}

TextEditView::Batch::~Batch() {
    if (!outermost_) return;
    QTextCursor(view_.edit_.document()).endEditBlock();
    // Moving the cursor out leaves batchCursor_ null, so from here on cursor() reads the widget
    // again.
    const std::unique_ptr<QTextCursor> cursor = std::move(view_.batchCursor_);
    // Also scrolls the selection into view, now that the text is laid out.
    view_.edit_.setTextCursor(*cursor);
}

QTextCursor TextEditView::cursor() const {
    return batchCursor_ ? *batchCursor_ : edit_.textCursor();
}

void TextEditView::setCursor(const QTextCursor& cursor) {
    if (batchCursor_)
        *batchCursor_ = cursor;
    else
        edit_.setTextCursor(cursor);
}

// With lines "ab" and "cd", offsets 0 to 2 map to themselves, 3 falls inside the break and gives
// 3, and 4 leaves 0 for the second block, which is also 3. Negative offsets count as 0.
int TextEditView::toPosition(const QTextDocument& document, int offset) {
    offset = std::max(offset, 0);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int length = block.length() - 1;  // without the separator
        if (offset <= length) return block.position() + offset;
        if (offset < length + kBreak && block.next().isValid()) return block.next().position();
        offset -= length + kBreak;
    }
    return document.characterCount() - 1;
}

// For the same two lines, position 4 adds 2 + 2 for the first and 1 within the second, giving 5.
// The position must lie in the document.
int TextEditView::toOffset(const QTextDocument& document, int position) {
    const QTextBlock target = document.findBlock(position);
    int offset = 0;
    for (QTextBlock block = document.begin(); block.isValid() && block != target;
         block = block.next())
        offset += block.length() - 1 + kBreak;
    return offset + (position - target.position());
}

void TextEditView::linesClear() {
    const WithoutUndo write(*edit_.document());
    edit_.clear();
    edit_.setCurrentCharFormat(QTextCharFormat());
}

void TextEditView::linesAdd(std::string_view text) {
    const WithoutUndo write(*edit_.document());
    QTextCursor cursor(edit_.document());
    cursor.movePosition(QTextCursor::End);
    // An empty format: the line takes none of the styling around it.
    cursor.insertText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
                      QTextCharFormat());
    // The closing break leaves an empty last block, where the next call's text begins.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    setCursor(cursor);
}

void TextEditView::setSelStart(int offset) {
    QTextCursor cursor = this->cursor();
    cursor.setPosition(toPosition(*edit_.document(), offset));
    setCursor(cursor);
}

void TextEditView::setSelLength(int length) {
    const QTextDocument& document = *edit_.document();
    QTextCursor cursor = this->cursor();
    const int start = cursor.selectionStart();
    // The length is added in offsets, not positions: from 0 in "ab" and "cd", length 4 spans the
    // break and ends at position 3.
    const int end = toPosition(document, toOffset(document, start) + std::max(length, 0));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setCursor(cursor);
}

void TextEditView::setSelAttributesStyle(FontStyles styles) {
    QTextCharFormat format;
    format.setFontWeight(contains(styles, FontStyles::Bold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(contains(styles, FontStyles::Italic));
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    const WithoutUndo write(*edit_.document());
    QTextCursor cursor = this->cursor();
    // Merging changes just the four properties set above; others, such as colour, stay.
    cursor.mergeCharFormat(format);
}

int TextEditView::selStart() const {
    return toOffset(*edit_.document(), cursor().selectionStart());
}

int TextEditView::selLength() const {
    const QTextCursor cursor = this->cursor();
    return toOffset(*edit_.document(), cursor.selectionEnd()) - selStart();
}
