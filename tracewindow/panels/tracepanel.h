#pragma once

#include "ui_tracepanel.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class DeskCellDelegate;
class DeskCheckModel;
class ReadingComparison;
class QAbstractItemDelegate;
class QAbstractItemModel;
class QTableView;
class TraceModel;
struct ProgramRun;

// The trace table with its step buttons and the line that says where the
// step is: owns the trace's model and the desk check's, and whether the
// student is stepping through the trace or filling it in (desk check).
class TracePanel final : public QWidget, public Ui::TracePanel {
    Q_OBJECT

public:
    explicit TracePanel(QWidget* parent = nullptr);
    ~TracePanel() override;

    // Shows the run from before its first step. What the student typed in
    // a desk check is kept while the program's text stays the same.
    void setRun(std::shared_ptr<const ProgramRun> run);

    // The step shown, from 0; -1 before the first step.
    int step() const { return step_; }
    void setStep(int step);
    // Shows the step and takes the keyboard there.
    void goToStep(int step);
    int stepCount() const;
    // What a screen reader hears of the step shown: "Step 4, line 5: j
    // becomes 1".
    QString stepSummary() const;

    // Until the student has checked a prediction or asked to see the run,
    // the table shows no row past the step shown. A new program is hidden
    // again.
    void revealTrace();

    bool canStepForward() const { return !deskMode_ && step_ + 1 < stepCount(); }
    bool canStepBack() const { return !deskMode_ && step_ >= 0; }

    void setDeskCheck(bool on);
    bool deskCheck() const { return deskMode_; }
    DeskCheckModel* deskModel() const { return desk_; }
    void checkDeskRow();
    void revealDeskRow();

    // Beside the trace, the run the student imagined: `title` says whose
    // reading it is. Both tables go to the step where the runs part, with
    // that row's differences marked. A new run hides it again.
    void showReading(std::shared_ptr<const ProgramRun> imagined, const QString& title);
    void hideReading();
    bool readingShown() const;
    // The step where the runs part, from 0; -1 for none.
    int partingStep() const;
    // Where they part, in words: "Your reading and the program part at step
    // 8: line 2, i is 3 in your reading and 2 in the program."
    QString partingSaid() const;

    // The selected rows, tab-separated, with the header first.
    QString selectedRowsText() const;
    bool hasSelectedRows() const;

signals:
    // The listing line of the step shown, from 1; 0 for none.
    void currentLineChanged(int line);
    // What can be stepped to changed: the step, the run or the mode.
    void stepChanged();
    // A verdict of the desk check, for a screen reader to hear.
    // For a screen reader; texts of one topic replace each other.
    void announce(const QString& text, const QString& topic = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPasses();
    void useModel(QAbstractItemModel* model);
    void showDeskControls(bool on);
    void showDeskProgress();
    void showDeskVerdict();
    void moveToDeskCell(int row, int column = 1);
    void commitOpenEditor();
    // Qt tells a screen reader of the table, not of the cell it is on.
    void tellCurrentCell(QTableView* view = nullptr);
    void showPrompt();
    void updateButtons();
    void fitColumns();
    void followInReading();

    TraceModel* model_;
    TraceModel* reading_;
    DeskCheckModel* desk_;
    DeskCellDelegate* deskDelegate_;
    QAbstractItemDelegate* traceDelegate_ = nullptr;
    ReadingComparison* comparison_;
    std::shared_ptr<const ProgramRun> run_;
    std::string deskSource_;
    std::string revealedSource_;
    bool revealed_ = false;
    bool deskMode_ = false;
    int step_ = -1;
};
