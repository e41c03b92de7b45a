#include "panels/tracepanel.h"

#include "panels/deskcelldelegate.h"
#include "panels/deskcheckmodel.h"
#include "panels/readingcomparison.h"
#include "panels/stepwords.h"
#include "panels/tracemodel.h"
#include "run/programrun.h"

#include <pseudocode/stepdescription.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTimer>

#include <algorithm>

TracePanel::TracePanel(QWidget* parent)
    : QWidget(parent),
      model_(new TraceModel(this)),
      reading_(new TraceModel(this)),
      desk_(new DeskCheckModel(this)),
      deskDelegate_(new DeskCellDelegate(desk_, this)),
      comparison_(new ReadingComparison(model_, reading_, this)) {
    setupUi(this);
    for (QTableView* view : {traceView, readingView}) {
        view->verticalHeader()->hide();
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        view->horizontalHeader()->setStretchLastSection(true);
        // Uniform rows: the view never measures a million of them.
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        view->horizontalHeader()->setMinimumSectionSize(
            fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    }
    // The explanation above the reading is reached with Tab and read.
    readingLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    readingLabel->setFocusPolicy(Qt::TabFocus);
    // Entering the table, a screen reader hears the cell it is on.
    traceView->installEventFilter(this);
    readingView->installEventFilter(this);
    // Tab leaves the table rather than walking its cells.
    traceView->setTabKeyNavigation(false);
    readingView->setTabKeyNavigation(false);
    readingView->setModel(reading_);
    readingPane->hide();
    useModel(model_);
    // Enter in the last cell of the row being filled in checks it.
    traceDelegate_ = traceView->itemDelegate();
    connect(deskDelegate_, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (deskMode_ && hint == QAbstractItemDelegate::SubmitModelCache &&
                    traceView->currentIndex().column() == desk_->columnCount() - 1) {
                    QTimer::singleShot(0, this, &TracePanel::checkDeskRow);
                } else if (hint != QAbstractItemDelegate::EditNextItem &&
                           hint != QAbstractItemDelegate::EditPreviousItem) {
                    QTimer::singleShot(0, this, [this] { tellCurrentCell(); });
                }
            });
    connect(deskDelegate_, &DeskCellDelegate::leaveTable, this, [this](bool forward) {
        traceView->setFocus(Qt::OtherFocusReason);
        focusNextPrevChild(forward);
    });
    // Enter on a desk-check cell edits it, as F2 does.
    connect(traceView, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (deskMode_ && (index.flags() & Qt::ItemIsEditable)) traceView->edit(index);
    });
    connect(showTraceButton, &QPushButton::clicked, this, &TracePanel::revealTrace);
    connect(checkRowButton, &QPushButton::clicked, this, &TracePanel::checkDeskRow);
    connect(revealRowButton, &QPushButton::clicked, this, &TracePanel::revealDeskRow);
    // The buttons keep their size whether the counters beside them show or not.
    for (QPushButton* b : {stepButton, stepBackButton, runToEndButton, resetButton, showTraceButton,
                           deskCheckButton, checkRowButton, revealRowButton}) {
        b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    stepRow->addStretch(0);
    // Pressed is a state that means something: in the palette's highlight,
    // it shows in a dark palette as plainly as in a light one.
    // Its width is the plain button's, which holds the pressed one's too.
    deskCheckButton->setMinimumWidth(deskCheckButton->sizeHint().width());
    deskCheckButton->setStyleSheet(
        QStringLiteral("QPushButton:checked { background-color: palette(highlight); "
                       "color: palette(highlighted-text); border: 1px solid palette(shadow); "
                       "border-radius: 3px; padding: 2px 4px; }"));
    for (QPushButton* b : {stepButton, stepBackButton, runToEndButton, resetButton}) {
        b->setFocusPolicy(Qt::TabFocus);
    }
    checkRowButton->setToolTip(tr("Check the row you filled in (Enter in its last cell)"));
    revealRowButton->setToolTip(tr("Fill the row in and go on"));
    stepButton->setToolTip(tr("Next step (F10)"));
    stepBackButton->setToolTip(tr("Previous step (Shift+F10)"));
    runToEndButton->setToolTip(tr("The last step (F5)"));
    resetButton->setToolTip(tr("Before the first step (Ctrl+F5)"));
    showTraceButton->setToolTip(tr("Show every row of the trace (Ctrl+T)"));
    showDeskControls(false);
}

TracePanel::~TracePanel() = default;

int TracePanel::stepCount() const { return model_->stepCount(); }

void TracePanel::revealTrace() {
    if (revealed_) return;
    revealed_ = true;
    model_->setShownRows(-1);
    fitColumns();
    showPrompt();
    updateButtons();
    showPasses();
}

// The passes and values at the step shown; before the first step of a table
// shown whole, what there is to do with it.
void TracePanel::showPasses() {
    const ProgramRun* run = run_.get();
    const int rows = model_->rowCount();
    if (step_ < 0 && revealed_ && !deskMode_ && run && run->ran() && rows > 0) {
        passesLabel->setText(
            tr("The whole trace is shown: %Ln step(s). Choose a row, or go "
               "through them with F10.",
               nullptr, rows));
        return;
    }
    passesLabel->setText(StepWords::passes(run, step_));
}

// Until the run is revealed, what the student is asked to do first.
void TracePanel::showPrompt() {
    const bool ran = run_ && run_->ran() && stepCount() > 0;
    promptLabel->setText(
        tr("Predict first: write what the program prints and check it "
           "(Ctrl+Return). Step (F10) to write the trace table a row at a "
           "time, or show all of it (Ctrl+T)."));
    promptLabel->setVisible(ran && !revealed_ && !deskMode_);
}

void TracePanel::setRun(std::shared_ptr<const ProgramRun> run) {
    run_ = std::move(run);
    // What the student typed in the desk check belongs to one program.
    if (run_->source != deskSource_) {
        deskSource_ = run_->source;
        desk_->setRun(run_);
        // A verdict on another program's row says nothing of this one.
        deskVerdictLabel->clear();
        deskVerdictLabel->hide();
        if (deskMode_) showDeskProgress();
    }
    // A new program is a new question: its run is hidden again.
    if (run_->source != revealedSource_) {
        revealedSource_ = run_->source;
        revealed_ = false;
    }
    model_->setRun(run_);
    model_->setShownRows(revealed_ ? -1 : 0);
    hideReading();
    fitColumns();
    setStep(-1);
    showPrompt();
}

bool TracePanel::readingShown() const { return !readingPane->isHidden(); }

void TracePanel::hideReading() {
    readingPane->hide();
    reading_->setRun(nullptr);
    comparison_->clear();
}

void TracePanel::showReading(std::shared_ptr<const ProgramRun> imagined, const QString& title) {
    if (!imagined || !run_ || !run_->ran()) return;
    revealTrace();
    if (deskMode_) setDeskCheck(false);
    reading_->setRun(imagined);
    readingLabel->setText(title);
    readingPane->show();
    comparison_->compare(run_->result, imagined->result);
    const int parting = comparison_->partingStep();
    // Measured with the marks in: a marked value is never cut short.
    readingView->resizeColumnsToContents();
    fitColumns();
    if (parting < 0) return;
    setStep(std::min(parting, stepCount() - 1));
    // The keyboard goes to the cell that matters: the first one that
    // differs in the student's reading, where the runs part.
    const QList<int> columns = comparison_->differingInReading();
    const int row = std::min(parting, reading_->rowCount() - 1);
    const QModelIndex there = reading_->index(row, columns.isEmpty() ? 0 : columns.front());
    readingView->selectionModel()->setCurrentIndex(
        there, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    readingView->scrollTo(there);
    readingView->setFocus(Qt::OtherFocusReason);
}

// The reading keeps step with the program's run: the same row, as far as
// it goes.
void TracePanel::followInReading() {
    if (!readingShown() || reading_->rowCount() == 0) return;
    if (step_ < 0) {
        readingView->clearSelection();
        return;
    }
    const QModelIndex current = readingView->currentIndex();
    const QModelIndex there = reading_->index(std::min(step_, reading_->rowCount() - 1),
                                              current.isValid() ? current.column() : 0);
    readingView->selectionModel()->setCurrentIndex(
        there, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    readingView->scrollTo(there);
}

// Columns as wide as their contents, the output taking the rest; the Step
// column as wide as the largest step number, which the rows measured may
// not reach.
void TracePanel::fitColumns() {
    QHeaderView* header = traceView->horizontalHeader();
    header->setStretchLastSection(false);
    traceView->resizeColumnsToContents();
    if (header->count() > 1) {
        const int widest = traceView->fontMetrics().horizontalAdvance(
                               QLocale().toString(std::max(stepCount(), 1))) +
                           3 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
        header->resizeSection(0, std::max(header->sectionSize(0), widest));
    }
    header->setStretchLastSection(true);
}

void TracePanel::useModel(QAbstractItemModel* model) {
    QItemSelectionModel* old = traceView->selectionModel();
    traceView->setModel(model);
    delete old;
    // A row chosen by the student is a step to go to; the rows this panel
    // selects itself are the step already shown.
    connect(traceView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!deskMode_ && current.isValid() && current.row() != step_) {
                    setStep(current.row());
                }
            });
}

void TracePanel::updateButtons() {
    stepButton->setEnabled(canStepForward());
    runToEndButton->setEnabled(canStepForward());
    stepBackButton->setEnabled(canStepBack());
    resetButton->setEnabled(canStepBack());
    showTraceButton->setEnabled(!deskMode_ && !revealed_ && stepCount() > 0);
    const bool rowToFill = deskMode_ && !desk_->finished();
    checkRowButton->setEnabled(rowToFill);
    revealRowButton->setEnabled(rowToFill);
    emit stepChanged();
}

void TracePanel::setStep(int step) {
    const int rows = stepCount();
    step_ = std::clamp(step, -1, rows - 1);
    // Stepping writes the hidden table a row at a time.
    if (!revealed_) model_->setShownRows(step_ + 1);
    // In a desk check the table is the student's; the trace keeps its place.
    if (!deskMode_) {
        if (step_ < 0) {
            traceView->clearSelection();
            traceView->setCurrentIndex({});
            traceView->scrollToTop();
        } else {
            const QModelIndex index = model_->index(step_, 0);
            traceView->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            traceView->scrollTo(index);
        }
    }
    followInReading();
    updateButtons();
    showPasses();
    const ProgramRun* run = run_.get();
    const bool onAStep = run && run->ran() && rows > 0 && step_ >= 0;
    emit currentLineChanged(
        onAStep && !deskMode_ ? int(run->result.trace.step(std::size_t(step_)).pos.line) : 0);
}

int TracePanel::partingStep() const { return comparison_->partingStep(); }

QString TracePanel::partingSaid() const {
    return readingShown() ? comparison_->partingSaid() : QString();
}

QString TracePanel::stepSummary() const { return StepWords::spoken(run_.get(), step_); }

void TracePanel::goToStep(int step) {
    setStep(step);
    traceView->setFocus(Qt::OtherFocusReason);
}

// The desk check's controls, or the stepping ones: never both.
void TracePanel::showDeskControls(bool on) {
    for (QWidget* w :
         {static_cast<QWidget*>(checkRowButton), static_cast<QWidget*>(revealRowButton),
          static_cast<QWidget*>(deskProgressLabel)}) {
        w->setVisible(on);
    }
    // An empty verdict takes no room.
    deskVerdictLabel->setVisible(on && !deskVerdictLabel->text().isEmpty());
    for (QWidget* w : {static_cast<QWidget*>(stepButton), static_cast<QWidget*>(stepBackButton),
                       static_cast<QWidget*>(runToEndButton), static_cast<QWidget*>(resetButton),
                       static_cast<QWidget*>(passesLabel)}) {
        w->setVisible(!on);
    }
}

// A value still in a cell's editor is the student's as much as a committed
// one: it goes to the model before anything else happens.
void TracePanel::commitOpenEditor() {
    if (QWidget* focus = QApplication::focusWidget();
        focus && focus != traceView && traceView->isAncestorOf(focus)) {
        traceView->setFocus(Qt::OtherFocusReason);
    }
}

void TracePanel::setDeskCheck(bool on) {
    if (on == deskMode_) return;
    if (!on) commitOpenEditor();
    deskMode_ = on;
    deskCheckButton->setChecked(on);
    showDeskControls(on);
    updateButtons();
    useModel(on ? static_cast<QAbstractItemModel*>(desk_) : model_);
    traceView->setItemDelegate(on ? static_cast<QAbstractItemDelegate*>(deskDelegate_)
                                  : traceDelegate_);
    // The arrows move from cell to cell; typing, F2, Enter or a double
    // click edit one. An editor opened by moving would type where the
    // student only meant to look.
    traceView->setEditTriggers(on ? QAbstractItemView::DoubleClicked |
                                        QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    // A cell at a time while filling in, so the marks of the row stay seen.
    traceView->setSelectionBehavior(on ? QAbstractItemView::SelectItems
                                       : QAbstractItemView::SelectRows);
    if (on) {
        // The table is filled in by hand: the trace's line is not shown.
        emit currentLineChanged(0);
        showDeskProgress();
        const QModelIndex first = desk_->index(desk_->currentRow(), 1);
        if (first.isValid()) {
            traceView->setCurrentIndex(first);
            traceView->setFocus(Qt::OtherFocusReason);
        }
    } else {
        fitColumns();
        setStep(step_);
    }
    showPrompt();
}

void TracePanel::showDeskProgress() {
    const ProgramRun* run = desk_->run();
    if (!run || !run->ran()) {
        deskProgressLabel->setText(
            tr("The program has errors, so there is no trace to fill in: see Problems."));
        return;
    }
    const int rows = int(run->table->rowCount());
    QString text;
    if (desk_->finished()) {
        // Rows revealed were not filled in: the summary says how many.
        text = tr("All %n row(s) done", nullptr, rows) + QStringLiteral(", ") +
               tr("%n mistake(s)", nullptr, desk_->mistakes()) +
               (desk_->rowsRevealed() > 0
                    ? QStringLiteral(", ") + tr("%n revealed", nullptr, desk_->rowsRevealed())
                    : QString()) +
               QLatin1Char('.');
    } else {
        const int row = desk_->currentRow();
        const std::string passes = pseudocode::describePasses(
            *run->checked.program, run->result.trace.stateAfter(std::size_t(row)));
        // Commas, not dots: the line is read out as it stands.
        text = tr("Row %1 of %2").arg(QLocale().toString(row + 1), QLocale().toString(rows)) +
               QStringLiteral(", ") + tr("%n done", nullptr, desk_->rowsDone()) +
               QStringLiteral(", ") + tr("%n mistake(s)", nullptr, desk_->mistakes()) +
               (passes.empty() ? QString() : "; " + QString::fromStdString(passes));
    }
    deskProgressLabel->setText(text);
}

void TracePanel::showDeskVerdict() {
    deskVerdictLabel->setText(desk_->lastVerdict());
    deskVerdictLabel->setVisible(deskMode_ && !deskVerdictLabel->text().isEmpty());
    showDeskProgress();
    updateButtons();
    // A screen reader hears each verdict as it comes.
    emit announce(desk_->lastVerdict(), QStringLiteral("desk"));
}

void TracePanel::moveToDeskCell(int row, int column) {
    const QModelIndex next = desk_->index(row, column);
    if (next.isValid()) {
        traceView->setCurrentIndex(next);
        traceView->scrollTo(next);
    }
}

void TracePanel::checkDeskRow() {
    if (!deskMode_ || desk_->finished()) return;
    commitOpenEditor();
    const int row = desk_->currentRow();
    const bool right = desk_->checkRow();
    // A marked cell has its sign beside its value: neither is cut short.
    fitColumns();
    showDeskVerdict();
    if (right) {
        moveToDeskCell(desk_->currentRow());
        return;
    }
    // Straight to the cell to mend.
    moveToDeskCell(row, std::max(desk_->wrongColumn(), 1));
    if (traceView->hasFocus()) traceView->edit(traceView->currentIndex());
}

void TracePanel::revealDeskRow() {
    if (!deskMode_ || desk_->finished()) return;
    commitOpenEditor();
    desk_->revealRow();
    fitColumns();
    showDeskVerdict();
    moveToDeskCell(desk_->currentRow());
}

// Back from a cell's editor, the table has the focus on the same cell, which
// Qt tells a screen reader nothing of: it would hear only "table".
void TracePanel::tellCurrentCell(QTableView* view) {
    if (!view) view = traceView;
    if (!QAccessible::isActive() || !view->hasFocus()) return;
    const QModelIndex current = view->currentIndex();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    if (!current.isValid() || !cells) return;
    QAccessibleInterface* cell = cells->cellAt(current.row(), current.column());
    if (!cell) return;
    QAccessibleEvent focus(view, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

bool TracePanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, this, [this, view = qobject_cast<QTableView*>(watched)] {
            if (view) tellCurrentCell(view);
        });
    }
    return QWidget::eventFilter(watched, event);
}

bool TracePanel::hasSelectedRows() const { return traceView->selectionModel()->hasSelection(); }

QString TracePanel::selectedRowsText() const {
    const QAbstractItemModel* model = traceView->model();
    QModelIndexList rows = traceView->selectionModel()->selectedRows();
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
