/*
 * Adds to a plain text editor a gutter, a band over the current line and wavy underlines. The
 * gutter is a separate child widget in the viewport's left margin that calls back into
 * paintLineNumbers, so its width, scrolling and geometry have to be kept in step with the text.
 * Changes to currentLine_ and marks_ go through updateSelections, which builds the whole list of
 * extra selections anew. event() later finds the tooltips in that same list.
 */
#include "editor/codeeditor.h"

#include "editor/linenumberarea.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

CodeEditor::CodeEditor(QWidget* parent)
    : QPlainTextEdit(parent), gutter_(new LineNumberArea(this)) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::updateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::updateGutter);
    // No change of the block count has been signalled yet, so the first margin is set by hand.
    updateGutterWidth();
}

int CodeEditor::lineNumberAreaWidth() const {
    int digits = 1;
    // One digit more for each division by ten: 100 lines run through 100, 10 and 1, which gives
    // three digits. The minimum of two keeps the text from shifting at the tenth line.
    for (int max = qMax(1, blockCount()); max >= 10; max /= 10) ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(2, digits);
}

void CodeEditor::updateGutterWidth() { setViewportMargins(lineNumberAreaWidth(), 0, 0, 0); }

void CodeEditor::updateGutter(const QRect& rect, int dy) {
    if (dy != 0) {
        gutter_->scroll(0, dy);
    } else {
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    }
    // An update of the whole viewport may come from a change of font, on which the width depends.
    if (rect.contains(viewport()->rect())) updateGutterWidth();
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // The viewport margin only leaves the space free; the gutter lies outside the viewport and has
    // to be placed there itself.
    gutter_->setGeometry(QRect(area.left(), area.top(), lineNumberAreaWidth(), area.height()));
}

void CodeEditor::paintLineNumbers(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    // contentOffset() turns the block's content coordinates into viewport ones. Only the first top
    // is looked up; the later ones are added up from the block heights.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top()) {
            // Block numbers count from 0 and currentLine_ from 1, so a currentLine_ of 0 matches
            // no block.
            const bool current = number + 1 == currentLine_;
            QFont font = painter.font();
            font.setBold(current);
            painter.setFont(font);
            painter.setPen(palette().color(current ? QPalette::Text : QPalette::PlaceholderText));
            painter.drawText(0, top, gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(number + 1));
        }
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
        ++number;
    }
}

int CodeEditor::positionOf(int line, int column) const {
    const QTextBlock block = document()->findBlockByNumber(qMax(0, line - 1));
    // A line past the last one gives the end of the document; characterCount() includes the final
    // block separator, hence the minus one.
    if (!block.isValid()) return document()->characterCount() - 1;
    const QString text = block.text();
    int index = 0;
    // Columns count code points, positions count UTF-16 units. In a line of a letter, an emoji and
    // a letter, column 3 is index 3: one unit, then two. A column past the end stops at the end of
    // the line.
    for (int c = 1; c < column && index < text.size(); ++c) {
        index += (text.at(index).isHighSurrogate() && index + 1 < text.size()) ? 2 : 1;
    }
    return block.position() + qMin(index, int(text.size()));
}

void CodeEditor::moveCursorTo(int line, int column) {
    QTextCursor cursor(document());
    cursor.setPosition(positionOf(line, column));
    setTextCursor(cursor);
    ensureCursorVisible();
    setFocus(Qt::OtherFocusReason);
}

void CodeEditor::setCurrentLine(int line) {
    if (line == currentLine_) return;
    currentLine_ = line;
    updateSelections();
    if (line > 0) {
        // Bring the line into view without moving the student's cursor.
        const QTextBlock block = document()->findBlockByNumber(line - 1);
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() < 0 || box.bottom() > viewport()->height()) {
            // The scroll bar counts lines, so half a viewport of lines is taken off to centre the
            // block: with 400 pixels and a font height of 20, line index 50 scrolls to 50 - 10 =
            // 40.
            verticalScrollBar()->setValue(block.firstLineNumber() -
                                          viewport()->height() / qMax(1, fontMetrics().height()) /
                                              2);
        }
    }
    gutter_->update();
}

void CodeEditor::setMarks(const QList<Mark>& marks) {
    marks_ = marks;
    updateSelections();
}

void CodeEditor::updateSelections() {
    QList<QTextEdit::ExtraSelection> selections;
    if (currentLine_ > 0) {
        QTextEdit::ExtraSelection line;
        QColor color = palette().color(QPalette::Highlight);
        color.setAlpha(60);
        line.format.setBackground(color);
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        // The cursor has no selection, which FullWidthSelection needs to colour the whole width.
        line.cursor = QTextCursor(document()->findBlockByNumber(currentLine_ - 1));
        selections.append(line);
    }
    for (const Mark& mark : marks_) {
        QTextEdit::ExtraSelection underline;
        underline.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        underline.format.setUnderlineColor(mark.error ? QColor(Qt::red) : QColor(200, 130, 0));
        underline.format.setToolTip(mark.message);
        QTextCursor cursor(document());
        // Marks keep line and column, so each rebuild places them in the text as it is then.
        const int start = positionOf(mark.line, mark.column);
        cursor.setPosition(start);
        // The word at the place, or the one character there.
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        // With no word to the right, or a selection that runs over a blank, one character is
        // marked. At the end of the document there is no next one, so the previous one is taken.
        if (cursor.position() == start || cursor.selectedText().contains(QChar(' '))) {
            cursor.setPosition(start);
            if (!cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor)) {
                cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            }
        }
        underline.cursor = cursor;
        selections.append(underline);
    }
    setExtraSelections(selections);
}

bool CodeEditor::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QTextCursor at = cursorForPosition(viewport()->mapFromGlobal(help->globalPos()));
        QStringList messages;
        for (const QTextEdit::ExtraSelection& s : extraSelections()) {
            const QString tip = s.format.toolTip();
            // The band of the current line has no tooltip and is passed over. Both ends of a mark
            // count, and overlapping marks each add their message.
            if (!tip.isEmpty() && at.position() >= s.cursor.selectionStart() &&
                at.position() <= s.cursor.selectionEnd()) {
                messages.append(tip);
            }
        }
        if (messages.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), messages.join(QLatin1Char('\n')), this);
        }
        return true;
    }
    return QPlainTextEdit::event(event);
}
