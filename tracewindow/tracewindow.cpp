#include "tracewindow.h"
#include "ui_tracewindow.h"

#include "codeeditor.h"
#include "deskcheckmodel.h"
#include "programfileio.h"
#include "programrun.h"
#include "pseudocodehighlighter.h"
#include "tracemodel.h"
#include "worksheet.h"
#include "worksheetdialog.h"

#include "listing.h"
#include "prediction.h"
#include "program.h"
#include "stepdescription.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QSaveFile>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A run of a listing-sized program takes microseconds; one that takes this
// long gets a progress indicator.
constexpr int kProgressDelayMs = 100;
// Edits come in bursts; the run waits for a pause.
constexpr int kRunDelayMs = 150;
// Past this many characters the checks wait for the run rather than follow
// every keystroke.
constexpr qsizetype kCheckWhileTypingLimit = 64 * 1024;
// More output than this is not worth a student's scrolling.
constexpr std::size_t kShownOutputLines = 100000;

QString listingCode(int algorithm) {
    QStringList lines;
    for (const std::string_view line : listing(algorithm).code.subspan(2)) {
        lines.append(QString::fromUtf8(line.data(), qsizetype(line.size())));
    }
    return lines.join(QLatin1Char('\n'));
}

QString listingNote(int algorithm) {
    QStringList lines;
    for (const std::string_view line : listing(algorithm).note) {
        const QString text = QString::fromUtf8(line.data(), qsizetype(line.size())).trimmed();
        if (!text.isEmpty()) lines.append(text);
    }
    return lines.join(QLatin1Char('\n'));
}

QString html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

}  // namespace

TraceWindow::TraceWindow(QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TraceWindow>()),
      model_(new TraceModel(this)),
      desk_(new DeskCheckModel(this)),
      highlighter_(nullptr),
      autoSave_(new AutoSave(this)),
      runTimer_(new QTimer(this)),
      progressTimer_(new QTimer(this)),
      progress_(new QProgressBar(this)) {
    ui_->setupUi(this);
    highlighter_ = new PseudocodeHighlighter(ui_->editor->document());
    ui_->problemsList->setIconSize(QSize(16, 16));
    ui_->traceView->verticalHeader()->hide();
    ui_->traceView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ui_->traceView->horizontalHeader()->setStretchLastSection(true);
    // Uniform rows: the view never measures a million of them.
    ui_->traceView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui_->traceView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ui_->verticalSplitter->setSizes({380, 340});
    ui_->horizontalSplitter->setSizes({600, 420});
    ui_->traceView->horizontalHeader()->setMinimumSectionSize(
        fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    QFont code(QStringLiteral("monospace"));
    code.setStyleHint(QFont::Monospace);
    ui_->editor->setFont(code);
    ui_->predictionEdit->setFont(code);
    ui_->outputView->setFont(code);

    progress_->setRange(0, 0);
    progress_->setMaximumWidth(160);
    progress_->setAccessibleName(tr("Running"));
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);

    runTimer_->setSingleShot(true);
    runTimer_->setInterval(kRunDelayMs);
    connect(runTimer_, &QTimer::timeout, this, &TraceWindow::startRun);
    progressTimer_->setSingleShot(true);
    progressTimer_->setInterval(kProgressDelayMs);
    connect(progressTimer_, &QTimer::timeout, progress_, &QWidget::show);
    connect(&watcher_, &QFutureWatcher<std::shared_ptr<const ProgramRun>>::finished, this,
            &TraceWindow::runDone);

    for (int k = 1; k <= kListings; ++k) {
        ui_->algorithmBox->addItem(tr("Algorithm %1").arg(k));
        programs_[std::size_t(k - 1)] = listingCode(k);
    }
    ui_->algorithmBox->addItem(tr("My program"));
    connect(ui_->algorithmBox, &QComboBox::currentIndexChanged, this, &TraceWindow::chooseEntry);
    connect(ui_->editor, &QPlainTextEdit::textChanged, this, &TraceWindow::programEdited);
    connect(ui_->predictionEdit, &QPlainTextEdit::textChanged, this,
            &TraceWindow::predictionEdited);
    connect(ui_->restoreButton, &QPushButton::clicked, this, &TraceWindow::restoreListing);
    connect(ui_->problemsList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QPoint at = item->data(Qt::UserRole).toPoint();
        if (at.x() > 0) ui_->editor->moveCursorTo(at.x(), at.y());
    });
    useTableModel(model_);
    // Enter in the last cell of the row being filled in checks it.
    connect(ui_->traceView->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (deskMode_ && hint == QAbstractItemDelegate::SubmitModelCache &&
                    ui_->traceView->currentIndex().column() == desk_->columnCount() - 1) {
                    QTimer::singleShot(0, this, &TraceWindow::checkDeskRow);
                }
            });
    connect(ui_->resultLabel, &QLabel::linkActivated, this, [this] { goToExplainedStep(); });
    setUpActions();
    showDeskControls(false);

    ui_->goToStepButton->setEnabled(false);
    ui_->resultLabel->setText(tr("Type what you expect the program to print, then check it."));
    chooseEntry(0);
    dirty_ = false;
    updateTitle();
}

TraceWindow::~TraceWindow() { watcher_.waitForFinished(); }

void TraceWindow::setUpActions() {
    Ui::TraceWindow& ui = *ui_;
    ui.actionNew->setShortcuts(QKeySequence::New);
    ui.actionOpen->setShortcuts(QKeySequence::Open);
    ui.actionSave->setShortcuts(QKeySequence::Save);
    ui.actionSaveAs->setShortcuts(QKeySequence::SaveAs);
    ui.actionQuit->setShortcuts(QKeySequence::Quit);
    ui.actionUndo->setShortcuts(QKeySequence::Undo);
    ui.actionRedo->setShortcuts(QKeySequence::Redo);
    ui.actionCut->setShortcuts(QKeySequence::Cut);
    ui.actionCopy->setShortcuts(QKeySequence::Copy);
    ui.actionPaste->setShortcuts(QKeySequence::Paste);
    ui.actionSelectAll->setShortcuts(QKeySequence::SelectAll);
    ui.actionRunToEnd->setShortcut(Qt::Key_F5);
    ui.actionStep->setShortcut(Qt::Key_F10);
    ui.actionStepBack->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    ui.actionReset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    ui.actionCheckPrediction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    ui.actionShowOutput->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    ui.actionLanguage->setShortcuts(QKeySequence::HelpContents);

    connect(ui.actionNew, &QAction::triggered, this, &TraceWindow::newProgram);
    connect(ui.actionOpen, &QAction::triggered, this, &TraceWindow::openProgram);
    connect(ui.actionSave, &QAction::triggered, this, &TraceWindow::save);
    connect(ui.actionSaveAs, &QAction::triggered, this, &TraceWindow::saveAs);
    connect(ui.actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui.actionUndo, &QAction::triggered, this, [this] { forwardToFocus("undo"); });
    connect(ui.actionRedo, &QAction::triggered, this, [this] { forwardToFocus("redo"); });
    connect(ui.actionCut, &QAction::triggered, this, [this] { forwardToFocus("cut"); });
    connect(ui.actionCopy, &QAction::triggered, this, &TraceWindow::copy);
    connect(ui.actionPaste, &QAction::triggered, this, [this] { forwardToFocus("paste"); });
    connect(ui.actionSelectAll, &QAction::triggered, this, [this] { forwardToFocus("selectAll"); });
    connect(ui.actionCheckPrediction, &QAction::triggered, this, &TraceWindow::checkPrediction);
    connect(ui.actionShowOutput, &QAction::triggered, this, &TraceWindow::showOutput);
    connect(ui.actionRunToEnd, &QAction::triggered, this,
            [this] { whenRun([this] { setStep(model_->rowCount() - 1); }); });
    connect(ui.actionStep, &QAction::triggered, this,
            [this] { whenRun([this] { setStep(step_ + 1); }); });
    connect(ui.actionStepBack, &QAction::triggered, this,
            [this] { whenRun([this] { setStep(step_ - 1); }); });
    connect(ui.actionReset, &QAction::triggered, this,
            [this] { whenRun([this] { setStep(-1); }); });
    connect(ui.actionLanguage, &QAction::triggered, this, &TraceWindow::showLanguageSummary);
    connect(ui.actionExportTrace, &QAction::triggered, this, &TraceWindow::chooseExportTrace);
    connect(ui.actionExportWorksheet, &QAction::triggered, this,
            &TraceWindow::chooseExportWorksheet);
    ui.actionPrint->setShortcuts(QKeySequence::Print);
    connect(ui.actionPrint, &QAction::triggered, this, &TraceWindow::printWorksheetDialog);
    ui.actionDeskCheck->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(ui.actionDeskCheck, &QAction::toggled, this, &TraceWindow::setDeskCheck);
    connect(ui.deskCheckButton, &QPushButton::toggled, ui.actionDeskCheck, &QAction::setChecked);
    connect(ui.actionDeskCheck, &QAction::toggled, ui.deskCheckButton, &QPushButton::setChecked);
    connect(ui.checkRowButton, &QPushButton::clicked, this, &TraceWindow::checkDeskRow);
    connect(ui.revealRowButton, &QPushButton::clicked, this, &TraceWindow::revealDeskRow);
    // The buttons keep their size whether the counters beside them show or not.
    for (QPushButton* b : {ui.stepButton, ui.stepBackButton, ui.runToEndButton, ui.resetButton,
                           ui.deskCheckButton, ui.checkRowButton, ui.revealRowButton}) {
        b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    ui.stepRow->addStretch(0);
    ui.checkRowButton->setToolTip(tr("Check the row you filled in (Enter in its last cell)"));
    ui.revealRowButton->setToolTip(tr("Fill the row in and go on"));
    connect(ui.actionAbout, &QAction::triggered, this, &TraceWindow::showAbout);

    connect(ui.checkButton, &QPushButton::clicked, ui.actionCheckPrediction, &QAction::trigger);
    connect(ui.showOutputButton, &QPushButton::clicked, ui.actionShowOutput, &QAction::trigger);
    connect(ui.stepButton, &QPushButton::clicked, ui.actionStep, &QAction::trigger);
    connect(ui.stepBackButton, &QPushButton::clicked, ui.actionStepBack, &QAction::trigger);
    connect(ui.runToEndButton, &QPushButton::clicked, ui.actionRunToEnd, &QAction::trigger);
    connect(ui.resetButton, &QPushButton::clicked, ui.actionReset, &QAction::trigger);
    connect(ui.goToStepButton, &QPushButton::clicked, this, &TraceWindow::goToExplainedStep);
    for (QPushButton* b : {ui.stepButton, ui.stepBackButton, ui.runToEndButton, ui.resetButton}) {
        b->setFocusPolicy(Qt::TabFocus);
    }
    ui.stepButton->setToolTip(tr("Next step (F10)"));
    ui.stepBackButton->setToolTip(tr("Previous step (Shift+F10)"));
    ui.runToEndButton->setToolTip(tr("The last step (F5)"));
    ui.resetButton->setToolTip(tr("Before the first step (Ctrl+F5)"));
}

void TraceWindow::forwardToFocus(const char* slot) {
    if (QWidget* w = QApplication::focusWidget()) QMetaObject::invokeMethod(w, slot);
}

int TraceWindow::entry() const { return entry_; }

QString TraceWindow::programText() const { return ui_->editor->toPlainText(); }

void TraceWindow::chooseEntry(int entry) {
    if (entry < 0 || entry > kMyProgram) return;
    if (entry_ >= 0) {
        programs_[std::size_t(entry_)] = programText();
        predictions_[std::size_t(entry_)] = ui_->predictionEdit->toPlainText();
    }
    entry_ = entry;
    if (ui_->algorithmBox->currentIndex() != entry) {
        const QSignalBlocker block(ui_->algorithmBox);
        ui_->algorithmBox->setCurrentIndex(entry);
    }
    loading_ = true;
    ui_->editor->setPlainText(programs_[std::size_t(entry)]);
    ui_->predictionEdit->setPlainText(predictions_[std::size_t(entry)]);
    loading_ = false;
    const bool isListing = entry < kListings;
    ui_->restoreButton->setEnabled(isListing);
    const QString note = isListing ? listingNote(entry + 1) : QString();
    ui_->noteLabel->setText(note);
    ui_->noteLabel->setVisible(!note.isEmpty());
    const QString remark =
        entry + 1 == 8 ? tr("The main window's Display button runs this algorithm with n = 13.")
                       : QString();
    ui_->remarkLabel->setText(remark);
    ui_->remarkLabel->setVisible(!remark.isEmpty());
    ui_->outputView->clear();
    ui_->resultLabel->setText(tr("Type what you expect the program to print, then check it."));
    ui_->goToStepButton->setEnabled(false);
    ui_->goToStepButton->setText(tr("&Go to that step"));
    explainedStep_ = -1;
    ui_->predictionEdit->setExtraSelections({});
    // The run that follows at once brings this program's problems.
    ui_->problemsList->clear();
    ui_->editor->setMarks({});
    updateTitle();
    // The run starts once the window has drawn itself: at start-up the
    // first frame does not wait for the worker thread.
    runTimer_->start(0);
}

void TraceWindow::restoreListing() {
    if (entry_ >= kListings) return;
    ui_->editor->selectAll();
    // Through the cursor, so that Undo can take the restore back.
    ui_->editor->textCursor().insertText(listingCode(entry_ + 1));
}

void TraceWindow::programEdited() {
    if (loading_) return;
    programs_[std::size_t(entry_)] = programText();
    dirty_ = true;
    updateTitle();
    showDiagnostics();
    ui_->outputView->clear();
    scheduleRun();
    scheduleAutoSave();
}

void TraceWindow::predictionEdited() {
    if (loading_) return;
    predictions_[std::size_t(entry_)] = ui_->predictionEdit->toPlainText();
    ui_->predictionEdit->setExtraSelections({});
    scheduleAutoSave();
}

// The checks are quick for any program a student writes, so they follow
// every keystroke; the run waits for a pause in typing.
void TraceWindow::showDiagnostics() {
    // A very long text is checked with its run, off this thread.
    if (programText().size() > kCheckWhileTypingLimit) return;
    const QByteArray utf8 = programText().toUtf8();
    showDiagnostics(
        pseudocode::check(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
}

void TraceWindow::showDiagnostics(const pseudocode::CheckResult& checked) {
    QList<CodeEditor::Mark> marks;
    ui_->problemsList->clear();
    for (const pseudocode::Diagnostic& d : checked.diagnostics) {
        const bool error = d.severity == pseudocode::Severity::Error;
        const QString message = QString::fromStdString(d.message);
        marks.append({int(d.pos.line), int(d.pos.column), error, message});
        auto* item = new QListWidgetItem(
            style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                        : QStyle::SP_MessageBoxWarning),
            tr("line %1, column %2: %3").arg(d.pos.line).arg(d.pos.column).arg(message),
            ui_->problemsList);
        item->setData(Qt::UserRole, QPoint(int(d.pos.line), int(d.pos.column)));
    }
    ui_->editor->setMarks(marks);
}

void TraceWindow::scheduleRun() { runTimer_->start(kRunDelayMs); }

void TraceWindow::startRun() {
    runTimer_->stop();
    if (running_) {
        rerun_ = true;
        return;
    }
    running_ = true;
    rerun_ = false;
    const QString source = programText();
    progressTimer_->start();
    watcher_.setFuture(QtConcurrent::run(
        [text = source.toStdString()]() mutable { return ProgramRun::make(std::move(text)); }));
}

void TraceWindow::runDone() {
    running_ = false;
    progressTimer_->stop();
    progress_->hide();
    if (rerun_ || runTimer_->isActive()) {
        // The text changed while it ran; this run is of an older version.
        startRun();
        return;
    }
    run_ = watcher_.result();
    showDiagnostics(run_->checked);
    // What the student typed in the desk check belongs to one program.
    if (run_->source != deskSource_) {
        deskSource_ = run_->source;
        desk_->setRun(run_);
        if (deskMode_) showDeskProgress();
    }
    selecting_ = true;
    model_->setRun(run_);
    selecting_ = false;
    fitColumns();
    const auto& result = run_->result;
    if (run_->ran() && result.error) {
        const pseudocode::Diagnostic& d = *result.error;
        const bool limit = result.end == pseudocode::RunEnd::StepLimit;
        auto* item = new QListWidgetItem(
            style()->standardIcon(QStyle::SP_MessageBoxCritical),
            tr("line %1, column %2: %3%4")
                .arg(d.pos.line)
                .arg(d.pos.column)
                .arg(QString::fromStdString(d.message),
                     limit ? tr(" (the trace up to the limit can be browsed)") : QString()),
            ui_->problemsList);
        item->setData(Qt::UserRole, QPoint(int(d.pos.line), int(d.pos.column)));
        QList<CodeEditor::Mark> marks = ui_->editor->marks();
        marks.append({int(d.pos.line), int(d.pos.column), true, QString::fromStdString(d.message)});
        ui_->editor->setMarks(marks);
    }
    statusBar()->showMessage(run_->ran()
                                 ? tr("%n step(s)", nullptr, int(result.steps))
                                 : tr("The program has errors, so it does not run: see Problems."));
    setStep(-1);
    const auto actions = std::move(afterRun_);
    afterRun_.clear();
    for (const auto& action : actions) action();
    emit runFinished();
}

void TraceWindow::whenRun(std::function<void()> action) {
    if (running_ || runTimer_->isActive()) {
        afterRun_.push_back(std::move(action));
        if (!running_) startRun();
        return;
    }
    action();
}

void TraceWindow::waitForRun() {
    if (runTimer_->isActive()) startRun();
    while (running_) {
        watcher_.waitForFinished();
        QCoreApplication::processEvents();
    }
}

// Stepping goes where there is a step to go to, and not in a desk check.
void TraceWindow::updateStepActions() {
    const int rows = model_->rowCount();
    ui_->actionStep->setEnabled(!deskMode_ && step_ + 1 < rows);
    ui_->actionRunToEnd->setEnabled(!deskMode_ && step_ + 1 < rows);
    ui_->actionStepBack->setEnabled(!deskMode_ && step_ >= 0);
    ui_->actionReset->setEnabled(!deskMode_ && step_ >= 0);
    ui_->stepButton->setEnabled(ui_->actionStep->isEnabled());
    ui_->runToEndButton->setEnabled(ui_->actionRunToEnd->isEnabled());
    ui_->stepBackButton->setEnabled(ui_->actionStepBack->isEnabled());
    ui_->resetButton->setEnabled(ui_->actionReset->isEnabled());
}

void TraceWindow::setStep(int step) {
    const int rows = model_->rowCount();
    step_ = std::clamp(step, -1, rows - 1);
    selecting_ = true;
    // In a desk check the table is the student's; the trace keeps its place.
    if (!deskMode_) {
        if (step_ < 0) {
            ui_->traceView->clearSelection();
            ui_->traceView->setCurrentIndex({});
            ui_->traceView->scrollToTop();
        } else {
            const QModelIndex index = model_->index(step_, 0);
            ui_->traceView->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            ui_->traceView->scrollTo(index);
        }
    }
    selecting_ = false;
    const ProgramRun* run = run_.get();
    updateStepActions();
    if (!run || !run->ran() || rows == 0) {
        ui_->editor->setCurrentLine(0);
        ui_->passesLabel->setText(run && run->ran() ? tr("The program makes no steps.")
                                                    : QString());
        return;
    }
    const pseudocode::Program& program = *run->checked.program;
    const pseudocode::Trace& trace = run->result.trace;
    if (step_ < 0) {
        ui_->editor->setCurrentLine(0);
        ui_->passesLabel->setText(tr("Before the first step: no variable has a value yet."));
        return;
    }
    const pseudocode::Step s = trace.step(std::size_t(step_));
    const int line = int(s.pos.line);
    ui_->editor->setCurrentLine(deskMode_ ? 0 : line);
    const pseudocode::TraceState state = trace.stateAfter(std::size_t(step_));
    const std::string passes = pseudocode::describePasses(program, state);
    const std::string values = pseudocode::describeValues(program, state);
    ui_->passesLabel->setText(
        tr("Step %1 of %2, line %3. %4%5")
            .arg(step_ + 1)
            .arg(rows)
            .arg(line)
            .arg(passes.empty() ? tr("No loop is running.") : QString::fromStdString(passes) + ".",
                 values.empty() ? QString()
                                : QStringLiteral("  ") + QString::fromStdString(values)));
}

void TraceWindow::checkPrediction() {
    whenRun([this] {
        const ProgramRun* run = run_.get();
        if (!run || !run->ran()) {
            ui_->resultLabel->setText(
                tr("The program has errors, so it does not run: mend them first (see Problems)."));
            ui_->goToStepButton->setEnabled(false);
            return;
        }
        const QByteArray prediction = ui_->predictionEdit->toPlainText().toUtf8();
        const pseudocode::PredictionResult r = pseudocode::checkPrediction(
            std::string_view(prediction.constData(), std::size_t(prediction.size())), run->result);
        QString text = html(r.explanation);
        if (run->result.error) {
            text += QStringLiteral(" ") +
                    tr("(The run stopped early: %1)").arg(html(run->result.error->message));
        }
        explainedStep_ = r.step ? int(*r.step) : -1;
        if (r.step) {
            text += QStringLiteral(" <a href=\"step:%1\">%2</a>")
                        .arg(*r.step + 1)
                        .arg(tr("Go to step %1").arg(*r.step + 1));
        }
        ui_->resultLabel->setText(text);
        ui_->goToStepButton->setEnabled(r.step.has_value());
        ui_->goToStepButton->setText(r.step ? tr("&Go to step %1").arg(*r.step + 1)
                                            : tr("&Go to that step"));
        // Each line of the prediction marked right or wrong.
        QList<QTextEdit::ExtraSelection> marks;
        QTextBlock block = ui_->predictionEdit->document()->firstBlock();
        for (std::size_t i = 0; i < r.lineRight.size() && block.isValid(); ++i) {
            QTextEdit::ExtraSelection mark;
            mark.format.setBackground(r.lineRight[i] ? QColor(200, 240, 200)
                                                     : QColor(250, 205, 205));
            mark.format.setProperty(QTextFormat::FullWidthSelection, true);
            mark.cursor = QTextCursor(block);
            marks.append(mark);
            block = block.next();
        }
        ui_->predictionEdit->setExtraSelections(marks);
        ui_->resultLabel->setAccessibleDescription(QString::fromStdString(r.explanation));
    });
}

void TraceWindow::goToExplainedStep() {
    if (explainedStep_ >= 0) {
        setStep(explainedStep_);
        ui_->traceView->setFocus(Qt::OtherFocusReason);
    }
}

void TraceWindow::showOutput() {
    whenRun([this] {
        const ProgramRun* run = run_.get();
        if (!run || !run->ran()) {
            ui_->outputView->setPlainText(tr("(The program has errors, so it does not run.)"));
            return;
        }
        QStringList lines;
        const auto& output = run->result.output;
        const std::size_t shown = std::min(output.size(), kShownOutputLines);
        lines.reserve(qsizetype(shown) + 1);
        for (std::size_t i = 0; i < shown; ++i) {
            lines.append(QString::fromUtf8(output[i].data(), qsizetype(output[i].size())));
        }
        if (shown < output.size()) {
            lines.append(tr("(... and %1 more lines)").arg(output.size() - shown));
        }
        ui_->outputView->setPlainText(lines.isEmpty() ? tr("(The program prints nothing.)")
                                                      : lines.join(QLatin1Char('\n')));
    });
}

void TraceWindow::newProgram() {
    if (!maybeSave()) return;
    programs_[kMyProgram].clear();
    predictions_[kMyProgram].clear();
    filePath_.clear();
    entry_ = -1;
    chooseEntry(kMyProgram);
    dirty_ = false;
    updateTitle();
}

void TraceWindow::openProgram() {
    if (!maybeSave()) return;
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Program"), QFileInfo(filePath_).absolutePath(),
                                     tr("Programs (*.txt *.pc);;All files (*)"));
    if (!path.isEmpty()) openFile(path);
}

bool TraceWindow::openFile(const QString& path) {
    const LoadedProgram loaded = loadProgramFile(path);
    if (!loaded.error.isEmpty()) {
        QMessageBox::warning(this, tr("Open Program"), loaded.error);
        return false;
    }
    programs_[kMyProgram] = loaded.text;
    predictions_[kMyProgram].clear();
    filePath_ = path;
    entry_ = -1;
    chooseEntry(kMyProgram);
    dirty_ = false;
    updateTitle();
    return true;
}

bool TraceWindow::save() { return filePath_.isEmpty() ? saveAs() : saveTo(filePath_); }

bool TraceWindow::saveAs() {
    const QString suggested =
        filePath_.isEmpty()
            ? (entry_ < kListings ? tr("algorithm%1.txt").arg(entry_ + 1) : tr("program.txt"))
            : filePath_;
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Program"), suggested,
                                                      tr("Programs (*.txt *.pc);;All files (*)"));
    return !path.isEmpty() && saveTo(path);
}

bool TraceWindow::saveTo(const QString& path) {
    const QString error = saveProgramFile(path, programText());
    if (!error.isEmpty()) {
        QMessageBox::critical(
            this, tr("Save Program"),
            tr("The program could not be saved to %1: %2.\n\nNothing is lost: it is still here. "
               "Try saving it somewhere else.")
                .arg(QFileInfo(path).fileName(), error));
        return false;
    }
    filePath_ = path;
    dirty_ = false;
    updateTitle();
    statusBar()->showMessage(tr("Saved %1").arg(QFileInfo(path).fileName()), 3000);
    return true;
}

bool TraceWindow::maybeSave() {
    if (!dirty_) return true;
    const auto answer = QMessageBox::question(
        this, tr("Cyclework Trace"), tr("The program has changes that are not saved. Save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return save();
    return answer == QMessageBox::Discard;
}

void TraceWindow::updateTitle() {
    const QString name =
        filePath_.isEmpty() ? ui_->algorithmBox->currentText() : QFileInfo(filePath_).fileName();
    setWindowTitle(tr("%1[*] \u2014 Cyclework Trace").arg(name));
    setWindowModified(dirty_);
}

void TraceWindow::scheduleAutoSave() {
    autoSave_->schedule({entry_, programText(), ui_->predictionEdit->toPlainText(), filePath_});
}

void TraceWindow::offerRestore() {
    if (!autoSave_->hasLeftOverWork()) return;
    const AutoSave::Work work = autoSave_->leftOverWork();
    const auto answer = QMessageBox::question(
        this, tr("Restore Work"),
        tr("Cyclework Trace did not close properly last time. Restore the program and the "
           "prediction you were working on?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        autoSave_->discard();
        return;
    }
    const int entry = std::clamp(work.entry, 0, int(kMyProgram));
    programs_[std::size_t(entry)] = work.program;
    predictions_[std::size_t(entry)] = work.prediction;
    filePath_ = work.filePath;
    entry_ = -1;
    chooseEntry(entry);
    dirty_ = true;
    updateTitle();
}

void TraceWindow::closeEvent(QCloseEvent* event) {
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    autoSave_->discard();
    event->accept();
}

void TraceWindow::showLanguageSummary() {
    QMessageBox box(QMessageBox::NoIcon, tr("The Pseudocode Language"),
                    tr("<p><b>Statements</b>: <code>x := expression</code>, "
                       "<code>print(a, b, \"text\")</code>, "
                       "<code>for i := a to b do S</code> (or <code>downto</code>), "
                       "<code>while c do S</code>, <code>repeat S ... until c</code>, "
                       "<code>if c then S else T</code>, <code>begin S ... end</code>.</p>"
                       "<p>A loop body is one statement: put several between "
                       "<code>begin</code> and <code>end</code>.</p>"
                       "<p><b>Numbers</b>: <code>+ - *</code>, <code>div</code> (whole-number "
                       "division, towards zero) and <code>mod</code> (the remainder). "
                       "<b>Conditions</b>: <code>= &lt;&gt; &lt; &lt;= &gt; &gt;=</code>, "
                       "<code>and</code>, <code>or</code>, <code>not</code>.</p>"
                       "<p>Keywords are lowercase; comments are <code>{ ... }</code> or "
                       "<code>// ...</code>. A run stops after 1,000,000 steps.</p>"),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

void TraceWindow::showAbout() {
    QMessageBox::about(this, tr("About Cyclework Trace"),
                       tr("<p><b>Cyclework Trace</b> %1</p><p>Step through loops written in "
                          "pseudocode, see every pass in a trace table, and check your "
                          "predictions line by line.</p>")
                           .arg(QCoreApplication::applicationVersion()));
}

// Columns as wide as their contents, the output taking the rest.
void TraceWindow::fitColumns() {
    QHeaderView* header = ui_->traceView->horizontalHeader();
    header->setStretchLastSection(false);
    ui_->traceView->resizeColumnsToContents();
    header->setStretchLastSection(true);
}

void TraceWindow::useTableModel(QAbstractItemModel* model) {
    QItemSelectionModel* old = ui_->traceView->selectionModel();
    ui_->traceView->setModel(model);
    delete old;
    connect(ui_->traceView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!selecting_ && !deskMode_ && current.isValid()) setStep(current.row());
            });
}

// The desk check's controls, or the stepping ones: never both.
void TraceWindow::showDeskControls(bool on) {
    const QList<QWidget*> desk = {ui_->checkRowButton, ui_->revealRowButton, ui_->deskProgressLabel,
                                  ui_->deskVerdictLabel};
    const QList<QWidget*> stepping = {ui_->stepButton, ui_->stepBackButton, ui_->runToEndButton,
                                      ui_->resetButton, ui_->passesLabel};
    for (QWidget* w : desk) w->setVisible(on);
    for (QWidget* w : stepping) w->setVisible(!on);
}

void TraceWindow::setDeskCheck(bool on) {
    if (on == deskMode_) return;
    deskMode_ = on;
    ui_->actionDeskCheck->setChecked(on);
    showDeskControls(on);
    updateStepActions();
    useTableModel(on ? static_cast<QAbstractItemModel*>(desk_) : model_);
    ui_->traceView->setEditTriggers(on ? QAbstractItemView::AllEditTriggers
                                       : QAbstractItemView::NoEditTriggers);
    // A cell at a time while filling in, so the marks of the row stay seen.
    ui_->traceView->setSelectionBehavior(on ? QAbstractItemView::SelectItems
                                            : QAbstractItemView::SelectRows);
    if (on) {
        // The table is filled in by hand: the trace's line is not shown.
        ui_->editor->setCurrentLine(0);
        showDeskProgress();
        const QModelIndex first = desk_->index(desk_->currentRow(), 1);
        if (first.isValid()) {
            ui_->traceView->setCurrentIndex(first);
            ui_->traceView->setFocus(Qt::OtherFocusReason);
        }
    } else {
        fitColumns();
        setStep(step_);
    }
}

void TraceWindow::showDeskProgress() {
    const ProgramRun* run = desk_->run();
    if (!run || !run->ran()) {
        ui_->deskProgressLabel->setText(
            tr("The program has errors, so there is no trace to fill in: see Problems."));
        return;
    }
    const int rows = int(run->table->rowCount());
    QString text;
    if (desk_->finished()) {
        text = tr("All %1 rows done, %2 mistake(s).").arg(rows).arg(desk_->mistakes());
    } else {
        const int row = desk_->currentRow();
        const std::string passes = pseudocode::describePasses(
            *run->checked.program, run->result.trace.stateAfter(std::size_t(row)));
        text = tr("Row %1 of %2 \u00B7 %3 done \u00B7 %4 mistake(s)%5")
                   .arg(row + 1)
                   .arg(rows)
                   .arg(desk_->rowsDone())
                   .arg(desk_->mistakes())
                   .arg(passes.empty() ? QString() : " \u00B7 " + QString::fromStdString(passes));
    }
    ui_->deskProgressLabel->setText(text);
}

void TraceWindow::checkDeskRow() {
    if (!deskMode_ || desk_->finished()) return;
    // An open editor hands its text to the model first.
    if (QWidget* focus = QApplication::focusWidget();
        focus && focus != ui_->traceView && ui_->traceView->isAncestorOf(focus)) {
        ui_->traceView->setFocus(Qt::OtherFocusReason);
    }
    const int row = desk_->currentRow();
    const bool right = desk_->checkRow();
    ui_->deskVerdictLabel->setText(desk_->lastVerdict());
    ui_->deskVerdictLabel->setAccessibleDescription(desk_->lastVerdict());
    // A screen reader hears each verdict as it comes.
    QAccessibleEvent alert(ui_->deskVerdictLabel, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    showDeskProgress();
    const QModelIndex next = desk_->index(right ? desk_->currentRow() : row, 1);
    if (next.isValid()) {
        ui_->traceView->setCurrentIndex(next);
        ui_->traceView->scrollTo(next);
    }
}

void TraceWindow::revealDeskRow() {
    if (!deskMode_ || desk_->finished()) return;
    desk_->revealRow();
    ui_->deskVerdictLabel->setText(desk_->lastVerdict());
    ui_->deskVerdictLabel->setAccessibleDescription(desk_->lastVerdict());
    QAccessibleEvent alert(ui_->deskVerdictLabel, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    showDeskProgress();
    const QModelIndex next = desk_->index(desk_->currentRow(), 1);
    if (next.isValid()) {
        ui_->traceView->setCurrentIndex(next);
        ui_->traceView->scrollTo(next);
    }
}

QString TraceWindow::selectedRowsText() const {
    const QAbstractItemModel* model = ui_->traceView->model();
    QModelIndexList rows = ui_->traceView->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList lines;
    QStringList header;
    for (int c = 0; c < model->columnCount(); ++c) {
        header.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    lines.append(header.join('\t'));
    for (const QModelIndex& row : rows) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) {
            // A tab or line break inside a cell would start a new one.
            cells.append(
                model->index(row.row(), c).data().toString().replace('\t', ' ').replace('\n', ' '));
        }
        lines.append(cells.join('\t'));
    }
    return lines.join('\n') + '\n';
}

void TraceWindow::copy() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == ui_->traceView && ui_->traceView->selectionModel()->hasSelection()) {
        QGuiApplication::clipboard()->setText(selectedRowsText());
        return;
    }
    forwardToFocus("copy");
}

QString TraceWindow::exportTrace(const QString& path) const {
    const ProgramRun* run = run_.get();
    if (!run || !run->ran()) return tr("the program has errors, so it has no trace");
    const bool markdown = path.endsWith(".md", Qt::CaseInsensitive) ||
                          path.endsWith(".markdown", Qt::CaseInsensitive);
    const std::string table = pseudocode::formatTable(
        *run->table, markdown ? pseudocode::TableFormat::Markdown : pseudocode::TableFormat::Csv);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(table.data(), qint64(table.size())) != qint64(table.size())) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    return file.commit() ? QString() : file.errorString();
}

QString TraceWindow::worksheetTitle() const {
    const QString name =
        filePath_.isEmpty() ? ui_->algorithmBox->currentText() : QFileInfo(filePath_).fileName();
    return tr("Worksheet: %1").arg(name);
}

QString TraceWindow::exportWorksheet(const QString& path, const WorksheetOptions& options) const {
    if (!run_) return tr("the program has not been read yet");
    // Written to a temporary file first, so a failure leaves no half PDF.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setTitle(options.title);
        writer.setCreator(QStringLiteral("Cyclework Trace"));
        printWorksheet(*run_, options, writer);
    }
    return file.commit() ? QString() : file.errorString();
}

std::optional<WorksheetOptions> TraceWindow::askWorksheetOptions() {
    if (!run_) return std::nullopt;
    const bool ran = run_->ran();
    WorksheetDialog dialog(ran ? int(run_->table->rowCount()) : 0, ran, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.options(worksheetTitle());
}

void TraceWindow::reportWriteFailure(const QString& caption, const QString& what,
                                     const QString& path, const QString& error) {
    if (error.isEmpty()) return;
    QMessageBox::critical(
        this, caption,
        tr("The %1 could not be written to %2: %3.").arg(what, QFileInfo(path).fileName(), error));
}

void TraceWindow::chooseExportTrace() {
    whenRun([this] {
        if (!run_ || !run_->ran()) {
            QMessageBox::information(this, tr("Export Trace"),
                                     tr("The program has errors, so it does not run and has no "
                                        "trace to export. Mend them first (see Problems)."));
            return;
        }
        QString filter;
        const QString path = QFileDialog::getSaveFileName(
            this, tr("Export Trace"), tr("trace.csv"),
            tr("CSV for a spreadsheet (*.csv);;Markdown table (*.md)"), &filter);
        if (path.isEmpty()) return;
        QString target = path;
        if (QFileInfo(target).suffix().isEmpty()) {
            target += filter.contains("*.md") ? ".md" : ".csv";
        }
        reportWriteFailure(tr("Export Trace"), tr("trace"), target, exportTrace(target));
    });
}

void TraceWindow::chooseExportWorksheet() {
    whenRun([this] {
        const auto options = askWorksheetOptions();
        if (!options) return;
        const QString path = QFileDialog::getSaveFileName(this, tr("Export Worksheet"),
                                                          tr("worksheet.pdf"), tr("PDF (*.pdf)"));
        if (path.isEmpty()) return;
        reportWriteFailure(tr("Export Worksheet"), tr("worksheet"), path,
                           exportWorksheet(path, *options));
    });
}

void TraceWindow::printWorksheetDialog() {
    whenRun([this] {
        const auto options = askWorksheetOptions();
        if (!options) return;
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
        printWorksheet(*run_, *options, printer);
    });
}
