#pragma once

#include <QTextEdit>

class QEvent;
class QKeyEvent;
class QMimeData;

// A rich-text view as the window uses it: lines wrap at its width, the
// vertical scroll bar shows only when needed, Tab moves focus on rather than
// inserting a tab, and the selection is hidden while the view is unfocused.
// Read-only, it keeps its caret: the keys move it and select, and Ctrl+C
// copies, so that a screen reader can read the text line by line.
// What the user pastes, drops or types arrives as plain text, and no more
// than kMaxLength characters in all, as with the platform's rich edit;
// the program's own writes are not limited.
class RichEdit : public QTextEdit {
    Q_OBJECT

public:
    static constexpr int kMaxLength = 65536;

    explicit RichEdit(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void hideSelectionWhenUnfocused();
    // How many more characters the user may enter in place of the selection.
    int room() const;
};
