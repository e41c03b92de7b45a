#pragma once

#include <QDialog>

// A page of help in a window of its own that scrolls: the page may be longer
// than a small screen is tall.
class HelpPage final : public QDialog {
    Q_OBJECT

public:
    HelpPage(const QString& title, const QString& html, QWidget* parent);
};
