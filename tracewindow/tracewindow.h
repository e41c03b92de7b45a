#pragma once

// The tracing window and its parts, by folder. The window only wires them
// together:
//
//   editor/    CodeEditor (styled by PseudocodeHighlighter, with line
//              numbers), ProblemsList (the program's errors and warnings)
//   run/       RunScheduler (runs the newest program off the GUI thread),
//              ProgramRun (one version of the program, checked, run, traced)
//   panels/    PredictionPanel (the prediction, its verdict, the output),
//              TracePanel (the trace table, stepping and the desk check)
//   actions/   RunActions (the Run menu's checking, showing and stepping),
//              EditActions, FocusKeeper, TabInsertion
//   work/      Workspace (each entry's program and prediction, the file, the
//              modified flag, the autosaved form), AutoSave and RestoreOffer
//              (that form on disk, and offered back after a crash),
//              AutoSaveNotice (said when it cannot be kept), ProgramFiles
//              (New, Open, Save, Save As)
//   practice/  PracticeSession (exercises and the progress kept on disk),
//              PracticeController (an exercise in the Practice entry, its run
//              hidden until its prediction is checked), the progress dialog
//   printing/  exports.h (the trace, the worksheet and a class set written to
//              files), ExportDialogs (the File menu's exports)
//   report/    ReportActions (the practice record handed in, the class
//              report) and ClassReportDialog
//   help/      HelpActions (the Help menu), HelpTexts and HelpPage
//   Announcer  (accessibility library) what a screen reader hears without
//              moving its focus
//
// Edits go from the editor and the prediction into the workspace and to the
// scheduler; each finished run goes to the problems list, the editor's marks
// and the trace panel; the trace panel's current line goes to the editor.

#include "printing/worksheet.h"
#include "work/workspace.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

class Announcer;
class AutoSave;
class DeskCheckModel;
class PseudocodeHighlighter;
class PracticeController;
class PracticeSession;
class ProgramFiles;
class QLabel;
class QProgressBar;
class RunActions;
class RunScheduler;
struct ProgramRun;

namespace Ui {
class TraceWindow;
}

class TraceWindow final : public QMainWindow {
    Q_OBJECT

public:
    // The chooser's entries: the nine listings, then the student's own.
    static constexpr int kListings = Workspace::kListings;
    static constexpr int kMyProgram = Workspace::kMyProgram;

    explicit TraceWindow(QWidget* parent = nullptr);
    ~TraceWindow() override;

    // Asks whether to restore work left by a run that did not end cleanly.
    void offerRestore();
    bool openFile(const QString& path);
    bool saveTo(const QString& path);
    // Practice on the exercise a code names; false (and a message) for none.
    bool openExerciseCode(const QString& code);
    const PracticeSession* practice() const { return practice_; }

    // The step shown, from 0; -1 before the first step.
    int currentStep() const;
    void setStep(int step);
    const ProgramRun* currentRun() const;
    // Runs the program now if a run is due, and waits for it.
    void waitForRun();
    int entry() const;
    bool isDirty() const;

    // Desk check: the student fills in the trace table row by row.
    void setDeskCheck(bool on);
    bool deskCheck() const;
    DeskCheckModel* deskModel() const;
    void checkDeskRow();
    void revealDeskRow();

    // Exports of the trace (CSV, or Markdown for a .md name) and the
    // worksheet as PDF; each returns why it failed, or an empty string.
    QString exportTrace(const QString& path) const;
    QString exportWorksheet(const QString& path, const WorksheetOptions& options) const;
    // The selected rows of the trace table, tab-separated, with a header.
    QString selectedRowsText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createFileActions();
    void createEditActions();
    void createRunActions();
    void wireParts();

    void showEntry();
    void programEdited();
    void predictionEdited();
    void runFinished();
    void showRunState();
    void restoreListing();

    void updateTitle();

    std::unique_ptr<Ui::TraceWindow> ui_;
    Workspace* workspace_;
    AutoSave* autoSave_;
    RunScheduler* runs_;
    PseudocodeHighlighter* highlighter_;
    QProgressBar* progress_;
    QLabel* stepsLabel_;
    Announcer* announcer_;
    ProgramFiles* files_;
    PracticeSession* practice_;
    PracticeController* practiceView_;
    RunActions* runActions_ = nullptr;
};
