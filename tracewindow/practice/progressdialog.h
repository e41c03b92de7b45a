#pragma once

#include <QDialog>

namespace teaching {
class PracticeProgress;
}

// The practice progress to look at: a bar per kind of exercise (right
// answers in a row, up to mastery) and per belief (how often it was named),
// each also readable as text by a screen reader.
class ProgressDialog final : public QDialog {
    Q_OBJECT

public:
    explicit ProgressDialog(const teaching::PracticeProgress& progress, QWidget* parent = nullptr);
};
