#pragma once

#include <QWidget>

class CodeEditor;

// The gutter of a CodeEditor: it paints the line numbers the editor asks for.
class LineNumberArea final : public QWidget {
    Q_OBJECT

public:
    explicit LineNumberArea(CodeEditor* editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CodeEditor* editor_;
};
