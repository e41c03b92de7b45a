/*
 * Lays a coloured strip with a note under the last filled line of a text edit. The strip is a
 * child of the viewport, so cursorRect() gives its place without conversion. place() works out the
 * geometry from the current text and scroll position, and runs again on scrolling and resizing;
 * setShown() only sets the flag it obeys.
 */
#include "looks/missinglinemark.h"

#include "panels/markcolors.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

MissingLineMark::MissingLineMark(QPlainTextEdit* edit) : QWidget(edit->viewport()), edit_(edit) {
    // The strip covers text area, and clicks there have to reach the editor below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    edit->viewport()->installEventFilter(this);
    connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this, &MissingLineMark::place);
    // An edit makes the note out of date, so the mark goes until it is shown again.
    connect(edit, &QPlainTextEdit::textChanged, this, [this] { setShown(false); });
    hide();
}

void MissingLineMark::setShown(bool shown) {
    shown_ = shown;
    place();
}

void MissingLineMark::place() {
    if (!shown_) {
        hide();
        return;
    }
    // Below the last line with something on it: blank lines at the end are
    // no lines of the prediction.
    QTextBlock block = edit_->document()->lastBlock();
    while (block.previous().isValid() && block.text().trimmed().isEmpty()) block = block.previous();
    // With the lines "1", "2" and two blank ones, this is the end of "2". In an empty text the
    // search stops at the first block.
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect last = edit_->cursorRect(end);
    // Inset as the line marks are, by the text's margin.
    const int margin = int(edit_->document()->documentMargin());
    setGeometry(margin, last.bottom() + 1, edit_->viewport()->width() - 2 * margin,
                edit_->fontMetrics().lineSpacing());
    show();
    raise();
    update();
}

bool MissingLineMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_->viewport() && event->type() == QEvent::Resize) place();
    // The event is only watched; the viewport still has to handle it.
    return false;
}

void MissingLineMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), MarkColors::wrong(edit_->palette()));
    QFont font = edit_->font();
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(edit_->palette().color(QPalette::Text));
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     tr("(a line is missing here)"));
}
