#pragma once

#include <QTextEdit>

// A rich-text view as the window uses it: lines wrap at its width, the
// vertical scroll bar shows only when needed, Tab moves focus on rather than
// inserting a tab, and the selection is hidden while the view is unfocused.
class RichEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit RichEdit(QWidget* parent = nullptr);

private:
    void hideSelectionWhenUnfocused();
};
