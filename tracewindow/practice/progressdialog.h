#pragma once

#include <QDialog>

namespace teaching {
class PracticeProgress;
}

// The practice progress to look at: a bar per kind of exercise (right
// answers in a row, up to mastery) and per belief (how often it was named),
// each also readable as text by a screen reader; and a way to start again.
class ProgressDialog final : public QDialog {
    Q_OBJECT

public:
    // What exec() returns when the student asked to start practice again,
    // and said yes when asked.
    static constexpr int kStartAgain = 2;

    explicit ProgressDialog(const teaching::PracticeProgress& progress, QWidget* parent = nullptr);
};
