#pragma once

#include <QCoreApplication>
#include <QString>

struct ProgramRun;

// What the window says of a step of a run (`step` from 0; -1 before the
// first): the line under the step buttons, and the short form a screen
// reader hears as the student steps.
class StepWords final {
    Q_DECLARE_TR_FUNCTIONS(StepWords)

public:
    // "Step 5 of 7, line 6. while i<=n: pass 1, for j: pass 1 of 1.  n = 1"
    static QString passes(const ProgramRun* run, int step);
    // "Step 4, line 5: j becomes 1"
    static QString spoken(const ProgramRun* run, int step);
};
