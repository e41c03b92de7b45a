#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Announcer;
class PracticeController;
struct ProgramRun;
class RunScheduler;

namespace Ui {
class TraceWindow;
}

// The Run menu's checking, showing and stepping, with the panels' buttons as
// their buttons. Each waits for the newest run, then tells the panels; a
// step is said to a screen reader once, where the focus is. Stepping is
// offered where there is a step to go to.
class RunActions final : public QObject {
    Q_OBJECT

public:
    RunActions(Ui::TraceWindow& ui, RunScheduler* runs, PracticeController* practice,
               Announcer* announcer, QObject* parent);

    void updateStepActions();

private:
    void onRun(std::function<void()> action);
    // Goes to `step` (from 0; -1 before the first) and says where it is.
    void stepTo(const std::function<int()>& step);
    void compareRuns();
    QString outputSaid(const ProgramRun* run) const;

    Ui::TraceWindow& ui_;
    RunScheduler* runs_;
    PracticeController* practice_;
    Announcer* announcer_;
};
