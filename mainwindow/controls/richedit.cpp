#include "richedit.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

#include <algorithm>

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {
    setTabChangesFocus(true);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    hideSelectionWhenUnfocused();
}

void RichEdit::hideSelectionWhenUnfocused() {
    // The text control paints the selection with the inactive colour group
    // whenever the view has no focus; there it looks like plain text.
    QPalette p = palette();
    p.setBrush(QPalette::Inactive, QPalette::Highlight, p.brush(QPalette::Active, QPalette::Base));
    p.setBrush(QPalette::Inactive, QPalette::HighlightedText,
               p.brush(QPalette::Active, QPalette::Text));
    setPalette(p);
}

void RichEdit::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    // QTextEdit gives a read-only view mouse selection only; keep the
    // keyboard caret as well.
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
}

int RichEdit::room() const {
    const int length = document()->characterCount() - 1;
    const QTextCursor cursor = textCursor();
    return kMaxLength - length + (cursor.selectionEnd() - cursor.selectionStart());
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || source == nullptr || !source->hasText()) return;
    // Laying out megabytes of pasted text would stall the window for
    // seconds; like the platform's control, take what fits and beep.
    QString text = source->text();
    const int fits = std::max(room(), 0);
    if (text.size() > fits) {
        text.truncate(fits);
        if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
        QApplication::beep();
    }
    if (text.isEmpty()) return;
    QMimeData plain;
    plain.setText(text);
    QTextEdit::insertFromMimeData(&plain);
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool types =
        !isReadOnly() && !text.isEmpty() &&
        (text.front().isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (types && room() < text.size() &&
        !event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
