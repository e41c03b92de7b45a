#include "richedit.h"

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
