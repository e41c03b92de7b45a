/*
 * The gutter keeps no line data of its own: its size hint and its painting are both handed to the
 * editor.
 */
#include "editor/linenumberarea.h"

#include "editor/codeeditor.h"

LineNumberArea::LineNumberArea(CodeEditor* editor) : QWidget(editor), editor_(editor) {}

QSize LineNumberArea::sizeHint() const { return {editor_->lineNumberAreaWidth(), 0}; }

void LineNumberArea::paintEvent(QPaintEvent* event) { editor_->paintLineNumbers(event); }
