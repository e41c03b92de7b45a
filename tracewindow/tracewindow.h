#pragma once

#include "autosave.h"
#include "worksheet.h"

#include <QFutureWatcher>
#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>

class DeskCheckModel;
class PseudocodeHighlighter;
class QAbstractItemModel;
class QLabel;
class QProgressBar;
class QTimer;
class TraceModel;
struct ProgramRun;
namespace pseudocode {
struct CheckResult;
}

namespace Ui {
class TraceWindow;
}

// The tracing window: the student picks a listing or writes a program, steps
// through its trace table, and checks a predicted output line by line.
class TraceWindow final : public QMainWindow {
    Q_OBJECT

public:
    // The chooser's entries: the nine listings, then the student's own.
    static constexpr int kListings = 9;
    static constexpr int kMyProgram = 9;

    explicit TraceWindow(QWidget* parent = nullptr);
    ~TraceWindow() override;

    // Asks whether to restore work left by a run that did not end cleanly.
    void offerRestore();
    bool openFile(const QString& path);
    bool saveTo(const QString& path);

    // The step shown, from 0; -1 before the first step.
    int currentStep() const { return step_; }
    void setStep(int step);
    const ProgramRun* currentRun() const { return run_.get(); }
    // Runs the program now if a run is due, and waits for it.
    void waitForRun();
    int entry() const;
    bool isDirty() const { return dirty_; }

    // Desk check: the student fills in the trace table row by row.
    void setDeskCheck(bool on);
    bool deskCheck() const { return deskMode_; }
    DeskCheckModel* deskModel() const { return desk_; }
    void checkDeskRow();
    void revealDeskRow();

    // Exports of the trace (CSV, or Markdown for a .md name) and the
    // worksheet as PDF; each returns why it failed, or an empty string.
    QString exportTrace(const QString& path) const;
    QString exportWorksheet(const QString& path, const WorksheetOptions& options) const;
    // The selected rows of the trace table, tab-separated, with a header.
    QString selectedRowsText() const;

signals:
    void runFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpActions();
    void chooseEntry(int entry);
    void programEdited();
    void predictionEdited();
    void showDiagnostics();
    void showDiagnostics(const pseudocode::CheckResult& checked);
    void scheduleRun();
    void startRun();
    void runDone();
    void whenRun(std::function<void()> action);
    void checkPrediction();
    void showOutput();
    void goToExplainedStep();
    void restoreListing();
    void newProgram();
    void openProgram();
    bool save();
    bool saveAs();
    bool maybeSave();
    void updateTitle();
    void scheduleAutoSave();
    void showLanguageSummary();
    void showAbout();
    void forwardToFocus(const char* slot);
    void copy();
    void useTableModel(QAbstractItemModel* model);
    void showDeskControls(bool on);
    void updateStepActions();
    void fitColumns();
    void showDeskProgress();
    void chooseExportTrace();
    void chooseExportWorksheet();
    void printWorksheetDialog();
    QString worksheetTitle() const;
    std::optional<WorksheetOptions> askWorksheetOptions();
    void reportWriteFailure(const QString& caption, const QString& what, const QString& path,
                            const QString& error);
    QString programText() const;

    std::unique_ptr<Ui::TraceWindow> ui_;
    TraceModel* model_;
    DeskCheckModel* desk_;
    bool deskMode_ = false;
    std::string deskSource_;
    PseudocodeHighlighter* highlighter_;
    AutoSave* autoSave_;
    QTimer* runTimer_;
    QTimer* progressTimer_;
    QProgressBar* progress_;
    QFutureWatcher<std::shared_ptr<const ProgramRun>> watcher_;

    std::array<QString, kMyProgram + 1> programs_;
    std::array<QString, kMyProgram + 1> predictions_;
    int entry_ = -1;
    std::shared_ptr<const ProgramRun> run_;
    bool running_ = false;
    bool rerun_ = false;
    std::vector<std::function<void()>> afterRun_;
    int step_ = -1;
    int explainedStep_ = -1;
    bool loading_ = false;
    bool selecting_ = false;
    bool dirty_ = false;
    QString filePath_;
};
