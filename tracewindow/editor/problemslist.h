#pragma once

#include "editor/codeeditor.h"

#include <QList>
#include <QListWidget>

namespace pseudocode {
struct CheckResult;
struct RunResult;
}  // namespace pseudocode

// The program's errors and warnings, each as "line L, column C: message":
// those the checks found and, after them, the run's own error. Activating
// one asks to go to its place in the program.
class ProblemsList final : public QListWidget {
    Q_OBJECT

public:
    explicit ProblemsList(QWidget* parent = nullptr);

    // `run` is null while the program has not run (or cannot).
    void showProblems(const pseudocode::CheckResult& checked,
                      const pseudocode::RunResult* run = nullptr);

    // Also clears the list (clear() of the base class does not say so).
    void showNone();

signals:
    void placeChosen(int line, int column);
    // The list was filled: with `count` problems, none or more.
    void shown(int count);
};

// The same problems as the editor underlines them.
QList<CodeEditor::Mark> problemMarks(const pseudocode::CheckResult& checked,
                                     const pseudocode::RunResult* run = nullptr);
