/*
 * Joins the editor, the trace and prediction panes, the workspace and the run scheduler into one
 * window, mostly by connecting their signals. An edit goes to the workspace, is checked at once
 * unless it is very long, and is scheduled to run; the finished run comes back through runFinished
 * to the trace pane, the problems list and the step label. A chosen entry also goes through the
 * workspace, whose signal has showEntry refill the widgets. Since filling a widget sends the same
 * signals as a user's edit, the handlers first compare with what the workspace holds.
 */
#include "tracewindow.h"
#include "ui_tracewindow.h"

#include "actions/altkeyguard.h"
#include "actions/editactions.h"
#include "actions/runactions.h"
#include "actions/tabinsertion.h"
#include "editor/codeeditor.h"
#include "editor/problemslist.h"
#include "editor/pseudocodehighlighter.h"
#include "help/helpactions.h"
#include "panels/predictionpanel.h"
#include "panels/tracepanel.h"
#include "practice/practicecontroller.h"
#include "practice/practicesession.h"
#include "practice/progressdialog.h"
#include "printing/exportdialogs.h"
#include "printing/exports.h"
#include "report/reportactions.h"
#include "run/programrun.h"
#include "run/runscheduler.h"
#include "work/autosave.h"
#include "work/autosavenotice.h"
#include "work/programfiles.h"
#include "work/progressstore.h"
#include "work/recordstore.h"
#include "work/restoreoffer.h"
#include "work/workspace.h"

#include <accessibility/announcer.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

namespace {

using std::chrono::milliseconds;

// Edits come in bursts; the run waits for a pause.
constexpr milliseconds kRunDelay(150);
// Past this many characters the checks wait for the run rather than follow
// every keystroke.
constexpr qsizetype kCheckWhileTypingLimit = 64 * 1024;

}  // namespace

TraceWindow::TraceWindow(QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TraceWindow>()),
      workspace_(new Workspace(this)),
      autoSave_(new AutoSave(this)),
      runs_(new RunScheduler(this)),
      highlighter_(nullptr),
      progress_(new QProgressBar(this)),
      stepsLabel_(new QLabel(this)),
      announcer_(new Announcer(this)),
      files_(new ProgramFiles(this, workspace_)),
      practice_(
          new PracticeSession(ProgressStore::defaultPath(), RecordStore::defaultPath(), this)),
      practiceView_(nullptr) {
    ui_->setupUi(this);
    // The editor and its document exist only after setupUi, so the initializer list could give no
    // more than null.
    highlighter_ = new PseudocodeHighlighter(ui_->editor->document());
    ui_->verticalSplitter->setSizes({380, 340});
    ui_->horizontalSplitter->setSizes({600, 420});
    QFont code(QStringLiteral("monospace"));
    code.setStyleHint(QFont::Monospace);
    ui_->editor->setFont(code);
    new TabInsertion(ui_->editor);
    new AltKeyGuard(ui_->editor);
    // A listing's note is read as the rest of the window is: Tab reaches it.
    ui_->noteLabel->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
    ui_->noteLabel->setFocusPolicy(Qt::TabFocus);
    // Room for three lines and 12 pixels more: with a line spacing of 17 that is 63 pixels. It is
    // measured after the code font is set, as the font decides the spacing.
    ui_->editor->setMinimumHeight(3 * ui_->editor->fontMetrics().lineSpacing() + 12);
    // Within the screen it opens on, however small.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        // The minimum size wins over the screen, and the screen over the designed size. With 1024
        // by 768 free, `room` is 1008 by 720, so a window of 1100 by 700 opens at 1008 by 700.
        resize(size().boundedTo(room.expandedTo(minimumSizeHint())));
    }

    // A busy bar with no percentage, since nobody knows beforehand how long a program runs.
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(160);
    progress_->setAccessibleName(tr("Running"));
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);
    new AutoSaveNotice(autoSave_, statusBar(), this);
    // Kept apart from passing messages, which a menu's tips clear.
    stepsLabel_->setObjectName(QStringLiteral("stepsLabel"));
    statusBar()->addWidget(stepsLabel_, 1);

    // Filled before wireParts connects the box: the first item added becomes the current one, and
    // that change must not be announced or taken as a choice.
    for (int entry = 0; entry < Workspace::kEntries; ++entry) {
        ui_->algorithmBox->addItem(Workspace::entryName(entry));
    }
    // Made before the actions, because createRunActions hands this pointer to RunActions.
    practiceView_ =
        new PracticeController(this, {workspace_, practice_, ui_->tracePane, ui_->predictionPane,
                                      ui_->actionNextExercise, announcer_, files_, runs_});
    createFileActions();
    createEditActions();
    createRunActions();
    new HelpActions({ui_->actionGettingStarted, ui_->actionLanguage, ui_->actionAbout}, this);
    // These wait until here because createRunActions is what sets `runActions_`.
    connect(practiceView_, &PracticeController::runShownChanged, runActions_,
            &RunActions::updateStepActions);
    connect(practiceView_, &PracticeController::runShownChanged, this, &TraceWindow::showRunState);
    wireParts();
    // The first entry and title are shown by hand, since the workspace was made before its signals
    // were connected to anything here.
    showEntry();
    updateTitle();
    if (!practice_->loadProblem().isEmpty()) {
        // The zero timer puts the box off until the event loop runs, after the constructor has
        // ended. open() returns at once, so the box lives on the heap and deletes itself when
        // closed.
        QTimer::singleShot(0, this, [this] {
            auto* box = new QMessageBox(QMessageBox::Warning, tr("Practice Progress"),
                                        practice_->loadProblem(), QMessageBox::Ok, this);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
    }
}

// Defined here, where ui_tracewindow.h gives the full type that the smart pointer needs to delete
// the form.
TraceWindow::~TraceWindow() = default;

void TraceWindow::createFileActions() {
    Ui::TraceWindow& ui = *ui_;
    ui.actionNew->setShortcuts(QKeySequence::New);
    ui.actionOpen->setShortcuts(QKeySequence::Open);
    ui.actionSave->setShortcuts(QKeySequence::Save);
    ui.actionSaveAs->setShortcuts(QKeySequence::SaveAs);
    // Not every desktop's key bindings have one.
    if (ui.actionSaveAs->shortcut().isEmpty()) {
        ui.actionSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    }
    ui.actionExportTrace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ui.actionExportWorksheet->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    ui.actionPrint->setShortcuts(QKeySequence::Print);
    ui.actionQuit->setShortcuts(QKeySequence::Quit);
    connect(ui.actionNew, &QAction::triggered, files_, &ProgramFiles::newProgram);
    connect(ui.actionOpen, &QAction::triggered, files_, &ProgramFiles::openProgram);
    connect(ui.actionOpenExercise, &QAction::triggered, this,
            [this] { practiceView_->openExercise(); });
    connect(ui.actionSave, &QAction::triggered, files_, &ProgramFiles::save);
    connect(ui.actionSaveAs, &QAction::triggered, files_, &ProgramFiles::saveAs);
    auto* exports = new ExportDialogs(this, runs_, workspace_, announcer_);
    connect(ui.actionExportTrace, &QAction::triggered, exports, &ExportDialogs::chooseExportTrace);
    connect(ui.actionExportWorksheet, &QAction::triggered, exports,
            &ExportDialogs::chooseExportWorksheet);
    connect(ui.actionPrint, &QAction::triggered, exports, &ExportDialogs::printWorksheetDialog);
    connect(ui.actionExportClassSet, &QAction::triggered, exports,
            &ExportDialogs::chooseExportClassSet);
    auto* reports = new ReportActions(this, practice_);
    connect(ui.actionExportRecord, &QAction::triggered, reports, &ReportActions::exportRecord);
    connect(ui.actionClassReport, &QAction::triggered, reports, &ReportActions::openClassReport);
    // Quit goes through close, so closeEvent can still ask about unsaved work and call it off.
    connect(ui.actionQuit, &QAction::triggered, this, &QWidget::close);
}

void TraceWindow::createEditActions() {
    Ui::TraceWindow& ui = *ui_;
    ui.actionUndo->setShortcuts(QKeySequence::Undo);
    ui.actionRedo->setShortcuts(QKeySequence::Redo);
    ui.actionCut->setShortcuts(QKeySequence::Cut);
    ui.actionCopy->setShortcuts(QKeySequence::Copy);
    ui.actionPaste->setShortcuts(QKeySequence::Paste);
    ui.actionSelectAll->setShortcuts(QKeySequence::SelectAll);
    TracePanel* trace = ui.tracePane;
    // The callback outlives this function, so it captures the pane's pointer by value and not the
    // local reference `ui`.
    new EditActions(
        {ui.actionUndo, ui.actionRedo, ui.actionCut, ui.actionCopy, ui.actionPaste,
         ui.actionSelectAll},
        trace->traceView,
        [trace] { QGuiApplication::clipboard()->setText(trace->selectedRowsText()); }, this);
}

// The Run menu: checking and stepping are a part of their own; practice and
// the desk check are the window's.
void TraceWindow::createRunActions() {
    Ui::TraceWindow& ui = *ui_;
    runActions_ = new RunActions(ui, runs_, practiceView_, announcer_, this);
    ui.actionPractice->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(ui.actionPractice, &QAction::triggered, this, [this] { practiceView_->start(); });
    ui.actionNextExercise->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    // The Next button goes as the exercise comes: the prediction is typed
    // where the last one was, the program read with Shift+Tab.
    connect(ui.actionNextExercise, &QAction::triggered, this, [this] {
        // Focus moves last, after the new exercise has been set up, so that the setting up cannot
        // take it away again.
        practiceView_->start();
        ui_->predictionPane->predictionEdit->setFocus(Qt::OtherFocusReason);
    });
    // The button triggers the action and does not start practice itself, so menu, shortcut and
    // button all share the focus move above.
    connect(ui.predictionPane->nextButton, &QPushButton::clicked, ui.actionNextExercise,
            &QAction::trigger);
    ui.actionProgress->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    connect(ui.actionProgress, &QAction::triggered, this, [this] {
        ProgressDialog dialog(practice_->progress(), this);
        // Closing the dialog in any other way leaves the progress as it is.
        if (dialog.exec() != ProgressDialog::kStartAgain) return;
        // The answer is the path under which the old record was kept, or empty if there is none to
        // name.
        const QString kept = practice_->startAgain();
        const QString said = kept.isEmpty()
                                 ? tr("Practice starts again.")
                                 : tr("Practice starts again; the record so far is kept in %1")
                                       .arg(QDir::toNativeSeparators(kept));
        // Shown without a time limit: it stays until another message replaces it or something
        // clears the status bar.
        statusBar()->showMessage(said);
        announcer_->announce(said);
    });
    ui.actionDeskCheck->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(ui.actionDeskCheck, &QAction::toggled, this, &TraceWindow::setDeskCheck);
    // The button sets the action, and the action calls setDeskCheck, which sets the action again.
    // The circle ends there, as setChecked sends no signal when the state is already the same.
    connect(ui.tracePane->deskCheckButton, &QPushButton::toggled, ui.actionDeskCheck,
            &QAction::setChecked);
    connect(ui.tracePane, &TracePanel::announce, announcer_, &Announcer::announce);
    // This signal carries only the text. The lambda lets announce use the default for its second
    // argument, which a direct connection could not do.
    connect(ui.predictionPane, &PredictionPanel::announce, announcer_,
            [this](const QString& text) { announcer_->announce(text); });
}

void TraceWindow::wireParts() {
    Ui::TraceWindow& ui = *ui_;
    connect(ui.algorithmBox, &QComboBox::currentIndexChanged, this, [this](int entry) {
        // Qt 6.4 tells a screen reader nothing of the new choice; a note
        // beside the listing (Algorithm 9's on div) is said with it.
        QStringList said{Workspace::entryName(entry)};
        // Empty parts are left out, so that no stray full stop is spoken: a name with a note but
        // no remark becomes "name. note". Line breaks inside a note are folded into spaces.
        for (const QString& words : {Workspace::entryNote(entry), Workspace::entryRemark(entry)}) {
            if (!words.isEmpty()) said.append(words.simplified());
        }
        announcer_->announce(said.join(QStringLiteral(". ")), QStringLiteral("entry"));
        // The resulting entryChanged leads to showEntry, which finds the box already at this index
        // and leaves it alone.
        workspace_->choose(entry);
        // Called after choose, so that practice is already the workspace's entry when the
        // controller acts on it.
        if (entry == Workspace::kPractice) practiceView_->chosen();
    });
    connect(workspace_, &Workspace::entryChanged, this, &TraceWindow::showEntry);
    connect(workspace_, &Workspace::titleChanged, this, &TraceWindow::updateTitle);
    connect(workspace_, &Workspace::workChanged, this,
            [this] { autoSave_->schedule(workspace_->autosaved()); });
    connect(ui.editor, &QPlainTextEdit::textChanged, this, &TraceWindow::programEdited);
    connect(ui.predictionPane, &PredictionPanel::predictionEdited, this,
            &TraceWindow::predictionEdited);
    connect(ui.predictionPane, &PredictionPanel::goToStepRequested, this, [this](int step) {
        // A negative step names no row, and the trace then stays where it is.
        if (step >= 0) ui_->tracePane->goToStep(step);
    });
    connect(ui.restoreButton, &QPushButton::clicked, this, &TraceWindow::restoreListing);
    connect(ui.copyButton, &QPushButton::clicked, practiceView_,
            &PracticeController::copyToMyProgram);
    connect(ui.problemsList, &ProblemsList::placeChosen, ui.editor, &CodeEditor::moveCursorTo);
    // No problems take no room from the program.
    connect(ui.problemsList, &ProblemsList::shown, this, [this](int count) {
        ui_->problemsList->setVisible(count > 0);
        ui_->problemsLabel->setText(count > 0 ? tr("Pro&blems:") : tr("No problems."));
    });
    connect(ui.tracePane, &TracePanel::currentLineChanged, ui.editor, &CodeEditor::setCurrentLine);
    connect(runs_, &RunScheduler::finished, this, &TraceWindow::runFinished);
    // The scheduler sends true only after its default of 100 ms, so the bar does not flicker at
    // quick runs.
    connect(runs_, &RunScheduler::slowChanged, progress_, &QWidget::setVisible);
}

// The chosen entry's texts, with nothing shown of the last one's run.
void TraceWindow::showEntry() {
    const int entry = workspace_->entry();
    if (ui_->algorithmBox->currentIndex() != entry) {
        // The entry can also change without the box, for instance when a file is opened.
        // Unblocked, the box would then announce the entry and choose it a second time.
        const QSignalBlocker block(ui_->algorithmBox);
        ui_->algorithmBox->setCurrentIndex(entry);
    }
    // Nothing said of the last entry stays: its status line goes too.
    statusBar()->clearMessage();
    ui_->tracePane->hideReading();
    // The workspace must hold the text before this call, since the editor reports it as a change.
    // setPlainText also drops the undo history, so Undo cannot bring the last entry's program into
    // this one.
    ui_->editor->setPlainText(workspace_->program());
    ui_->predictionPane->showPrediction(workspace_->prediction());
    ui_->restoreButton->setEnabled(workspace_->isListing());
    // An exercise is read, not changed: a copy of it may be.
    const bool practice = entry == Workspace::kPractice;
    ui_->editor->setReadOnly(practice);
    // Read-only still takes a caret, for reading line by line.
    if (practice) {
        // Must come after setReadOnly, which sets these flags itself: it leaves only the mouse for
        // a read-only text, and brings full editing back for the next entry that may be changed.
        ui_->editor->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);
    }
    ui_->copyButton->setVisible(practice);
    ui_->restoreButton->setVisible(!practice);
    const QString note = Workspace::entryNote(entry);
    ui_->noteLabel->setText(note);
    // An empty label is hidden, so that it takes no room and Tab does not stop at it.
    ui_->noteLabel->setVisible(!note.isEmpty());
    const QString remark = Workspace::entryRemark(entry);
    ui_->remarkLabel->setText(remark);
    ui_->remarkLabel->setVisible(!remark.isEmpty());
    // The run that follows at once brings this program's problems.
    ui_->problemsList->showNone();
    ui_->editor->setMarks({});
    // It starts once the window has drawn itself: at start-up the first
    // frame does not wait for the worker thread.
    runs_->schedule(workspace_->program().toStdString(), milliseconds(0));
    // Practice has its say last, over widgets that already hold the new entry.
    practiceView_->showState();
}

void TraceWindow::restoreListing() {
    if (!workspace_->isListing()) return;
    // The insertion replaces the whole selection and reaches programEdited like typed text, so the
    // restored listing is stored, checked and run with no further call here.
    ui_->editor->selectAll();
    // Through the cursor, so that Undo can take the restore back.
    ui_->editor->textCursor().insertText(Workspace::originalListing(workspace_->entry()));
}

// The checks are quick for any program a student writes, so they follow
// every keystroke; the run waits for a pause in typing.
void TraceWindow::programEdited() {
    const QString text = ui_->editor->toPlainText();
    // The text the workspace gave the editor is no edit.
    if (text == workspace_->program()) return;
    if (!Workspace::fitsTheLimit(text)) {
        // undo sends textChanged, so this function runs again inside the call. If the text is back
        // to the workspace's it returns at the top; if Undo went further back, the older text is
        // taken as an edit. The message comes afterwards, because such an edit clears the status
        // bar.
        ui_->editor->undo();
        statusBar()->showMessage(tr("A program may be at most 1 MB: that change would make it "
                                    "larger, so it was undone."),
                                 8000);
        return;
    }
    workspace_->editProgram(text);
    // What was said of the last text is not true of this one.
    ui_->predictionPane->clearVerdict();
    ui_->tracePane->hideReading();
    statusBar()->clearMessage();
    // A very long text is checked with its run, off this thread.
    if (text.size() <= kCheckWhileTypingLimit) {
        // The limit itself is included: 65,536 characters are still checked here, 65,537 are not.
        // The bytes need a name of their own, as the string_view does not own them and they must
        // outlive the check.
        const QByteArray utf8 = text.toUtf8();
        const pseudocode::CheckResult checked =
            pseudocode::check(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        ui_->problemsList->showProblems(checked);
        ui_->editor->setMarks(problemMarks(checked));
    }
    ui_->predictionPane->clearOutput();
    // Each edit restarts the 150 ms: keys at 0, 100 and 200 ms give one run, at 350 ms.
    runs_->schedule(text.toStdString(), kRunDelay);
}

void TraceWindow::predictionEdited() {
    const QString text = ui_->predictionPane->prediction();
    if (text == workspace_->prediction()) return;
    if (!Workspace::fitsTheLimit(text)) {
        // As in programEdited, undo calls this function again before it returns, and the message
        // is set after that.
        ui_->predictionPane->predictionEdit->undo();
        statusBar()->showMessage(tr("A prediction may be at most 1 MB: that change would make it "
                                    "larger, so it was undone."),
                                 8000);
        return;
    }
    // No run is scheduled, since a prediction does not change the program.
    workspace_->editPrediction(text);
}

void TraceWindow::runFinished() {
    // The pane gets the run first, because showRunState then asks whether the pane is hidden.
    ui_->tracePane->setRun(runs_->current());
    showRunState();
}

// The run's problems and step count, as much of them as may be seen: an
// exercise not yet checked keeps back its warnings, which would tell its
// answer, and its step count, which hints at it.
void TraceWindow::showRunState() {
    // The practice controller can ask for this before the first run has finished, when there is
    // nothing to show.
    if (!runs_->current()) return;
    const ProgramRun& run = *runs_->current();
    // Null for a program with errors: only the problems of the check are then listed, as there was
    // no run to have any.
    const pseudocode::RunResult* result = run.ran() ? &run.result : nullptr;
    // The list and the marks both take this copy and not `run.checked`; otherwise the marks in the
    // editor would give away what the list keeps back.
    const pseudocode::CheckResult checked = practiceView_->shownChecks(run.checked);
    ui_->problemsList->showProblems(checked, result);
    ui_->editor->setMarks(problemMarks(checked, result));
    // isHidden asks whether the pane itself was hidden. isVisible would also be false while the
    // window has not been shown yet.
    if (ui_->tracePane->isHidden()) {
        stepsLabel_->clear();
        return;
    }
    // tr counts with an int, so the 64-bit count is capped first: 3,000,000,000 steps would read
    // as 2,147,483,647. %Ln groups the digits by the default locale, as in "12,500 steps".
    stepsLabel_->setText(
        run.ran()
            ? tr("%Ln step(s)", nullptr, int(std::min<std::uint64_t>(run.result.steps, INT_MAX)))
            : tr("The program has errors, so it does not run: see Problems."));
}

// Events are processed during the wait, so slots of this window may run before it returns.
void TraceWindow::waitForRun() { runs_->wait(); }

int TraceWindow::currentStep() const { return ui_->tracePane->step(); }

void TraceWindow::setStep(int step) { ui_->tracePane->setStep(step); }

// The scheduler owns the run. The pointer is null before the first run and good only until a newer
// one takes its place, so it should not be kept across a return to the event loop.
const ProgramRun* TraceWindow::currentRun() const { return runs_->current().get(); }

int TraceWindow::entry() const { return workspace_->entry(); }

bool TraceWindow::isDirty() const { return workspace_->hasUnsavedChanges(); }

void TraceWindow::setDeskCheck(bool on) {
    // Compared before the pane is set, as afterwards the two would be equal in either case.
    const bool changed = on != deskCheck();
    ui_->tracePane->setDeskCheck(on);
    // When the call comes from code and not from the action, this sends toggled and enters the
    // function again. The inner call finds the pane already set and returns without a word, so the
    // change is announced once.
    ui_->actionDeskCheck->setChecked(on);
    if (!changed) return;
    // The toggle moves no focus: what changed is said.
    announcer_->announce(on ? tr("Desk check on: fill in each row of the trace table, then check "
                                 "it.")
                            : tr("Desk check off: the trace table is shown as the program ran."));
}

bool TraceWindow::deskCheck() const { return ui_->tracePane->deskCheck(); }

DeskCheckModel* TraceWindow::deskModel() const { return ui_->tracePane->deskModel(); }

void TraceWindow::checkDeskRow() { ui_->tracePane->checkDeskRow(); }

void TraceWindow::revealDeskRow() { ui_->tracePane->revealDeskRow(); }

QString TraceWindow::selectedRowsText() const { return ui_->tracePane->selectedRowsText(); }

void TraceWindow::updateTitle() {
    // Qt shows its mark for unsaved changes where [*] stands, and only while setWindowModified is
    // true.
    setWindowTitle(tr("%1[*] \u2014 Cyclework Trace").arg(workspace_->displayName()));
    setWindowModified(workspace_->isModified());
}

void TraceWindow::offerRestore() {
    // The callback opens another window on demand and hands back its workspace and autosave. That
    // window deletes itself when closed, so the two pointers last no longer than it does.
    RestoreOffer::offer(this, *autoSave_, {workspace_, autoSave_}, [] {
        auto* window = new TraceWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return RestoreOffer::Target{window->workspace_, window->autoSave_};
    });
}

bool TraceWindow::openFile(const QString& path) { return files_->openFile(path); }

bool TraceWindow::openExerciseCode(const QString& code) {
    return practiceView_->openExerciseCode(code);
}

bool TraceWindow::saveTo(const QString& path) { return files_->saveTo(path); }

void TraceWindow::closeEvent(QCloseEvent* event) {
    // False means the window must stay open, so the close is refused and the autosaved copy is
    // left alone.
    if (!files_->maybeSave()) {
        event->ignore();
        return;
    }
    // Discarded only once the close is certain: done earlier, a cancelled close would leave
    // unsaved work without its autosaved copy.
    autoSave_->discard();
    event->accept();
}

QString TraceWindow::exportTrace(const QString& path) const {
    // Takes the newest finished run and waits for none, so an edit still due to run is not in the
    // file. Call waitForRun first if it has to be.
    const ProgramRun* run = currentRun();
    if (!run) return tr("the program has not been read yet");
    return writeTraceFile(*run, path);
}

QString TraceWindow::exportWorksheet(const QString& path, const WorksheetOptions& options) const {
    // The same rule as in exportTrace: the worksheet shows the last finished run, and before the
    // first one the answer is a reason and no file is written.
    const ProgramRun* run = currentRun();
    if (!run) return tr("the program has not been read yet");
    return writeWorksheetPdf(*run, path, options);
}
