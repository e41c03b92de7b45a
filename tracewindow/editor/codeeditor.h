#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QString>

class LineNumberArea;

// A plain-text editor for programs: line numbers in a gutter, the line of the
// current step highlighted, and errors and warnings underlined where they
// are, their messages shown as tooltips.
class CodeEditor final : public QPlainTextEdit {
    Q_OBJECT

public:
    struct Mark {
        int line = 1;    // from 1
        int column = 1;  // from 1, in characters (code points)
        bool error = true;
        QString message;
    };

    explicit CodeEditor(QWidget* parent = nullptr);

    int lineNumberAreaWidth() const;
    void paintLineNumbers(QPaintEvent* event);

    // The line of the current step (from 1), or 0 for none.
    void setCurrentLine(int line);
    int currentLine() const { return currentLine_; }
    void setMarks(const QList<Mark>& marks);
    const QList<Mark>& marks() const { return marks_; }
    // Puts the cursor at a line and column (from 1; columns in code points).
    void moveCursorTo(int line, int column);
    // The document position of a line and column, as above.
    int positionOf(int line, int column) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateGutterWidth();
    void updateGutter(const QRect& rect, int dy);
    void updateSelections();

    LineNumberArea* gutter_;
    int currentLine_ = 0;
    QList<Mark> marks_;
};
