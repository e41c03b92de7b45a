// The tracing window for a student who predicts first, works with the keyboard
// alone or hears it through a screen reader: the run hidden until asked for,
// Tab never kept by a text or the table, unique access keys, what is said
// without moving the focus, the title's mark, plurals.
#include "help/helppage.h"
#include "help/helptexts.h"
#include "panels/deskcheckmodel.h"
#include "panels/markcolors.h"
#include "qttestsupport.h"
#include "run/programrun.h"
#include "tracetestmain.h"
#include "tracewindow.h"

#include <accessibility/announcer.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <map>

namespace {

// The letter after a single '&', lowercased; none for "&&" or no '&'.
QChar accessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

}  // namespace

class TraceWindowAccessTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void runHiddenUntilPredicted();
    void accessKeysAreUnique();
    void tabLeavesTextsAndTheTable();
    void saidWithoutMovingTheFocus();
    void chooserReadsItsChoice();
    void silentActionsAreSaid();
    void titleMarkFollowsTheText();
    void pluralsAndGrouping();
    void deskCheckKeepsAnOpenEditor();
    void emptyAreasTakeNoRoom();
    void marksReadableOnAnyPalette_data();
    void marksReadableOnAnyPalette();
    void stepColumnFitsTheLastStep();
    void deskVerdictGoesWithItsProgram();
    void nothingSaidIsLost();
    void helpPageIsReadByCaret();

private:
    void choose(int entry);
    void press(QKeySequence keys);
    QString said() const { return window_->findChild<Announcer*>()->text(); }

    std::unique_ptr<QTemporaryDir> state_;
    std::unique_ptr<TraceWindow> window_;
    QComboBox* chooser_ = nullptr;
    QPlainTextEdit* editor_ = nullptr;
    QPlainTextEdit* prediction_ = nullptr;
    QTableView* trace_ = nullptr;
};

void TraceWindowAccessTest::init() {
    state_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", state_->path().toUtf8());
    window_ = std::make_unique<TraceWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    chooser_ = named<QComboBox>(*window_, "Algorithm");
    editor_ = named<QPlainTextEdit>(*window_, "Pseudocode");
    prediction_ = named<QPlainTextEdit>(*window_, "Prediction");
    trace_ = named<QTableView>(*window_, "Trace table");
    QVERIFY(chooser_ && editor_ && prediction_ && trace_);
    window_->waitForRun();
}

void TraceWindowAccessTest::cleanup() {
    if (window_) {
        window_->waitForRun();
        runDismissingBox([&] { window_->close(); }, Qt::Key_Shift,
                         [](QMessageBox& box) {
                             if (QAbstractButton* b = box.button(QMessageBox::Discard)) b->click();
                         });
    }
    window_.reset();
}

void TraceWindowAccessTest::choose(int entry) {
    chooser_->setCurrentIndex(entry);
    window_->waitForRun();
}

void TraceWindowAccessTest::press(QKeySequence keys) {
    QTest::keySequence(window_.get(), keys);
    window_->waitForRun();
}

void TraceWindowAccessTest::runHiddenUntilPredicted() {
    auto* prompt = window_->findChild<QLabel*>("promptLabel");
    QVERIFY(prompt->isVisible());
    QCOMPARE(trace_->model()->rowCount(), 0);
    // Stepping writes the table a row at a time, as a hand trace does.
    press(Qt::Key_F10);
    QCOMPARE(trace_->model()->rowCount(), 1);
    press(Qt::Key_F10);
    QCOMPARE(trace_->model()->rowCount(), 2);
    press(QKeySequence(Qt::CTRL | Qt::Key_F5));
    QCOMPARE(trace_->model()->rowCount(), 0);
    // A checked prediction shows the run whole.
    prediction_->setPlainText("1\n2\n3");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QCOMPARE(trace_->model()->rowCount(), 9);
    QVERIFY(!prompt->isVisible());
    // A changed program is a new question; Show trace answers it.
    editor_->setPlainText(editor_->toPlainText().replace("n:=3", "n:=2"));
    window_->waitForRun();
    QCOMPARE(trace_->model()->rowCount(), 0);
    press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(trace_->model()->rowCount(), 7);
    // Run to end asks to see it all too.
    choose(1);
    QCOMPARE(trace_->model()->rowCount(), 0);
    press(Qt::Key_F5);
    QCOMPARE(trace_->model()->rowCount(), window_->currentStep() + 1);
    QCOMPARE(trace_->model()->rowCount(), int(window_->currentRun()->result.trace.size()));
}

// Every access key in the window's own controls and menu bar leads to one
// place; within each menu too.
void TraceWindowAccessTest::accessKeysAreUnique() {
    std::map<QChar, QString> window;
    const auto claim = [](std::map<QChar, QString>& keys, const QString& text) {
        const QChar key = accessKey(text);
        if (key.isNull()) return;
        const auto [at, fresh] = keys.emplace(key, text);
        QVERIFY2(fresh, qPrintable(QString("%1 and %2 share Alt+%3").arg(at->second, text, key)));
    };
    for (QAction* menu : window_->menuBar()->actions()) {
        claim(window, menu->text());
        std::map<QChar, QString> items;
        for (QAction* item : menu->menu()->actions()) claim(items, item->text());
    }
    for (const QLabel* label : window_->findChildren<QLabel*>()) {
        if (label->buddy()) claim(window, label->text());
    }
    for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
        claim(window, button->text());
    }
    // Every action has its own keys, and the ones a keyboard user needs
    // most have keys at all.
    std::map<QString, QString> shortcuts;
    for (const QAction* action : window_->findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            const auto [at, fresh] = shortcuts.emplace(keys.toString(), action->text());
            QVERIFY2(fresh, qPrintable(QString("%1 and %2 share %3")
                                           .arg(at->second, action->text(), keys.toString())));
        }
    }
    for (const char* name : {"actionSaveAs", "actionExportTrace", "actionExportWorksheet",
                             "actionShowTrace", "actionGettingStarted"}) {
        QVERIFY2(!window_->findChild<QAction*>(name)->shortcut().isEmpty(), name);
    }
    // The trace table is reached by its label.
    auto* traceLabel = window_->findChild<QLabel*>("traceLabel");
    QCOMPARE(traceLabel->buddy(), static_cast<QWidget*>(trace_));
    QVERIFY(!accessKey(traceLabel->text()).isNull());
}

void TraceWindowAccessTest::tabLeavesTextsAndTheTable() {
    for (QPlainTextEdit* text : {editor_, prediction_}) {
        text->setFocus();
        QTRY_VERIFY(text->hasFocus());
        const QString before = text->toPlainText();
        QTest::keyClick(text, Qt::Key_Tab);
        QVERIFY2(!text->hasFocus(), qPrintable(text->accessibleName()));
        QCOMPARE(text->toPlainText(), before);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!text->hasFocus());
        // Ctrl+Tab types the tab that is wanted.
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(text->toPlainText().contains('\t'));
        QVERIFY(text->hasFocus());
    }
    press(Qt::Key_F5);
    trace_->setFocus();
    QTRY_VERIFY(trace_->hasFocus());
    const int step = window_->currentStep();
    QTest::keyClick(trace_, Qt::Key_Tab);
    QVERIFY(!trace_->hasFocus());
    QCOMPARE(window_->currentStep(), step);
    // In a desk check, Tab goes along the row and then out of the table.
    window_->setDeskCheck(true);
    QTRY_VERIFY(trace_->isAncestorOf(QApplication::focusWidget()) || trace_->hasFocus());
    if (trace_->hasFocus()) QTest::keyClick(trace_, Qt::Key_F2);
    for (int c = 1; c < window_->deskModel()->columnCount(); ++c) {
        QWidget* editor = QApplication::focusWidget();
        QVERIFY2(editor && trace_->isAncestorOf(editor), "no cell editor");
        QCOMPARE(editor->accessibleName(),
                 QString("%1 at step 1")
                     .arg(window_->deskModel()
                              ->headerData(c, Qt::Horizontal, Qt::DisplayRole)
                              .toString()));
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    QVERIFY(!trace_->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(!trace_->hasFocus());
}

void TraceWindowAccessTest::saidWithoutMovingTheFocus() {
    prediction_->setFocus();
    QTRY_VERIFY(prediction_->hasFocus());
    press(Qt::Key_F10);
    QCOMPARE(said(), QString("Step 1, line 1: n becomes 3"));
    press(Qt::Key_F10);
    press(Qt::Key_F10);
    QCOMPARE(said(), QString("Step 3, line 3: prints 1"));
    press(QKeySequence(Qt::CTRL | Qt::Key_F5));
    QCOMPARE(said(), QString("Before the first step."));
    QVERIFY(prediction_->hasFocus());
    // Past the moment in which a new text is said with the last one.
    QTest::qWait(Announcer::kMomentMs + 100);
    prediction_->setPlainText("1\n2\n4");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QVERIFY(prediction_->hasFocus());
    auto* result = window_->findChild<QLabel*>("resultLabel");
    QCOMPARE(said(), result->text());
    QVERIFY(said().startsWith("Output line 3 is wrong"));
    // The verdict is read as the label's own text, with quotation marks
    // rather than backticks, and the one way to its step names the step.
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(result);
    QCOMPARE(label->text(QAccessible::Name), result->text());
    QVERIFY(!said().contains('`'));
    auto* go = window_->findChild<QPushButton*>("goToStepButton");
    QVERIFY(go->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(go)->text(QAccessible::Name),
             QString("Go to step 7"));
    QCOMPARE(result->text().count("Go to step"), 0);
    // Another program takes the verdict with it, from the screen and the
    // reader alike.
    QTest::qWait(Announcer::kMomentMs + 100);
    choose(4);
    QVERIFY(!result->text().startsWith("Output line 3"));
    QVERIFY(label->text(QAccessible::Description).isEmpty());
    QVERIFY(!go->isVisible());
    QCOMPARE(said(), QString("Algorithm 5"));
    // The visible texts are readable as text, not a fixed name.
    for (const char* name : {"passesLabel", "promptLabel", "remarkLabel", "noteLabel"}) {
        auto* shown = window_->findChild<QLabel*>(name);
        QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name),
                 shown->text());
    }
}

void TraceWindowAccessTest::chooserReadsItsChoice() {
    choose(6);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(chooser_);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QAccessibleTextInterface* text = box->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QString("Algorithm 7"));
    QCOMPARE(box->text(QAccessible::Value), QString("Algorithm 7"));
    QCOMPARE(box->text(QAccessible::Name), QString("Algorithm"));
    // Its entries are its child list, as Qt's own interface has them.
    QCOMPARE(box->childCount(), 1);
    QAccessibleInterface* list = box->child(0);
    QVERIFY(list);
    QCOMPARE(box->indexOfChild(list), 0);
    QCOMPARE(list->childCount(), chooser_->count());
    QCOMPARE(list->child(6)->text(QAccessible::Name), QString("Algorithm 7"));
}

// What a screen reader hears of actions that move no focus, and of a note
// beside a listing; an Alt key that nothing takes types nothing.
void TraceWindowAccessTest::silentActionsAreSaid() {
    choose(0);
    window_->findChild<QAction*>("actionShowOutput")->trigger();
    window_->waitForRun();
    QCOMPARE(said(), QString("Output shown, 4 lines."));
    auto* output = named<QPlainTextEdit>(*window_, "Output");
    QVERIFY(output->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    choose(1);
    window_->findChild<QAction*>("actionShowTrace")->trigger();
    window_->waitForRun();
    // Said a moment after the choice, it is said with it.
    QVERIFY2(said().contains("Algorithm 2") && said().endsWith("Trace shown: 5 rows."),
             qPrintable(said()));
    choose(8);
    QVERIFY2(said().startsWith("Algorithm 9. ") && said().contains("div"), qPrintable(said()));
    prediction_->setFocus();
    prediction_->setPlainText("1");
    prediction_->moveCursor(QTextCursor::End);
    QVERIFY(!window_->findChild<QPushButton*>("goToStepButton")->isVisible());
    QTest::keyClick(prediction_, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(prediction_->toPlainText(), QString("1"));
}

void TraceWindowAccessTest::titleMarkFollowsTheText() {
    QVERIFY(!window_->isWindowModified());
    editor_->setFocus();
    QTest::keyClicks(editor_, "x");
    QVERIFY(window_->isWindowModified());
    // Undone, the listing is as it was.
    editor_->undo();
    QVERIFY(!window_->isWindowModified());
    QTest::keyClicks(editor_, "y");
    QVERIFY(window_->isWindowModified());
    // A listing never edited carries no mark, while the edited one keeps its.
    choose(2);
    QVERIFY(!window_->isWindowModified());
    QVERIFY(window_->isDirty());
    choose(0);
    QVERIFY(window_->isWindowModified());
}

void TraceWindowAccessTest::pluralsAndGrouping() {
    auto* steps = window_->statusBar()->findChild<QLabel*>("stepsLabel");
    QVERIFY(steps);
    QCOMPARE(steps->text(), QString("9 steps"));
    choose(TraceWindow::kMyProgram);
    editor_->setPlainText("print(1)");
    window_->waitForRun();
    QCOMPARE(steps->text(), QString("1 step"));
    // A passing message (a menu's tip clears those) leaves the count alone.
    window_->statusBar()->showMessage("tip");
    window_->statusBar()->clearMessage();
    QCOMPARE(steps->text(), QString("1 step"));
    editor_->setPlainText("i:=1\nwhile i > 0 do\n  i := i + 1");
    window_->waitForRun();
    QCOMPARE(steps->text(), QString("1,000,000 steps"));
    window_->setDeskCheck(true);
    auto* progress = window_->findChild<QLabel*>("deskProgressLabel");
    QVERIFY2(progress->text().startsWith("Row 1 of 1,000,000, 0 done, 0 mistakes"),
             qPrintable(progress->text()));
}

void TraceWindowAccessTest::deskCheckKeepsAnOpenEditor() {
    window_->setDeskCheck(true);
    QTRY_VERIFY(trace_->isAncestorOf(QApplication::focusWidget()) || trace_->hasFocus());
    if (trace_->hasFocus()) QTest::keyClick(trace_, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && trace_->isAncestorOf(editor));
    QTest::keyClicks(editor, "1");
    // Ctrl+D with the value still in the editor.
    press(QKeySequence(Qt::CTRL | Qt::Key_D));
    QVERIFY(!window_->deskCheck());
    window_->setDeskCheck(true);
    QCOMPARE(window_->deskModel()->index(0, 1).data().toString(), QString("1"));
    // Done, the row buttons have nothing to do.
    auto* check = window_->findChild<QPushButton*>("checkRowButton");
    auto* reveal = window_->findChild<QPushButton*>("revealRowButton");
    QVERIFY(check->isEnabled() && reveal->isEnabled());
    while (!window_->deskModel()->finished()) window_->revealDeskRow();
    QVERIFY(!check->isEnabled() && !reveal->isEnabled());
    // And a program with errors has no row to fill in.
    choose(TraceWindow::kMyProgram);
    editor_->setPlainText("While x do");
    window_->waitForRun();
    QVERIFY(!check->isEnabled() && !reveal->isEnabled());
}

void TraceWindowAccessTest::emptyAreasTakeNoRoom() {
    auto* problems = window_->findChild<QWidget*>("problemsList");
    auto* output = named<QPlainTextEdit>(*window_, "Output");
    QVERIFY(!problems->isVisible());
    QVERIFY(!output->isVisible());
    choose(TraceWindow::kMyProgram);
    editor_->setPlainText("While x do");
    window_->waitForRun();
    QVERIFY(problems->isVisible());
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    QVERIFY(output->isVisible());
    QVERIFY(output->toPlainText().contains("errors"));
}

void TraceWindowAccessTest::marksReadableOnAnyPalette_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark") << QColor(0x30, 0x2f, 0x2e) << QColor(Qt::white);
    QTest::newRow("grey with black text") << QColor(0x80, 0x80, 0x80) << QColor(Qt::black);
    QTest::newRow("high contrast") << QColor(Qt::black) << QColor(Qt::yellow);
}

void TraceWindowAccessTest::marksReadableOnAnyPalette() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    for (const QColor& mark : {MarkColors::right(palette), MarkColors::wrong(palette)}) {
        QVERIFY2(MarkColors::contrast(mark, text) >= MarkColors::kMinimumContrast,
                 qPrintable(mark.name()));
    }
    // Right and wrong are told apart by more than the glyph wherever the
    // palette leaves room for a tint.
    if (MarkColors::contrast(base, text) > 7) {
        QVERIFY(MarkColors::right(palette) != MarkColors::wrong(palette));
    }
}

void TraceWindowAccessTest::stepColumnFitsTheLastStep() {
    choose(TraceWindow::kMyProgram);
    editor_->setPlainText("i:=1\nwhile i > 0 do\n  i := i + 1");
    window_->waitForRun();
    press(QKeySequence(Qt::CTRL | Qt::Key_T));
    const int widest = trace_->fontMetrics().horizontalAdvance("1,000,000");
    QVERIFY2(trace_->columnWidth(0) > widest, qPrintable(QString::number(trace_->columnWidth(0))));
}

void TraceWindowAccessTest::deskVerdictGoesWithItsProgram() {
    window_->setDeskCheck(true);
    window_->checkDeskRow();  // nothing filled in: wrong
    auto* verdict = window_->findChild<QLabel*>("deskVerdictLabel");
    QVERIFY(verdict->isVisible());
    QVERIFY(!verdict->text().isEmpty());
    choose(1);
    QVERIFY(window_->deskCheck());
    QVERIFY(verdict->text().isEmpty());
    QVERIFY(!verdict->isVisible());
}

// Two texts within a moment are both said; the steps of a run replace
// each other; the desk check's toggle is said both ways.
void TraceWindowAccessTest::nothingSaidIsLost() {
    Announcer* announcer = window_->findChild<Announcer*>();
    QTest::qWait(Announcer::kMomentMs + 100);
    announcer->announce("This check will not count.");
    QTest::qWait(50);
    announcer->announce("Output shown, 4 lines.");
    QCOMPARE(said(), QString("This check will not count. Output shown, 4 lines."));
    announcer->announce("Step 1", "step");
    announcer->announce("Step 2", "step");
    QCOMPARE(said(), QString("This check will not count. Output shown, 4 lines. Step 2"));
    QTest::qWait(Announcer::kMomentMs + 100);
    announcer->announce("Step 3", "step");
    QCOMPARE(said(), QString("Step 3"));
    // The desk check, on and off.
    QTest::qWait(Announcer::kMomentMs + 100);
    window_->findChild<QAction*>("actionDeskCheck")->trigger();
    QVERIFY2(said().startsWith("Desk check on"), qPrintable(said()));
    QTest::qWait(Announcer::kMomentMs + 100);
    window_->findChild<QAction*>("actionDeskCheck")->trigger();
    QVERIFY2(said().startsWith("Desk check off"), qPrintable(said()));
}

// F1's page is a read-only text with a caret that the arrows move, which is
// what a screen reader reads line by line.
void TraceWindowAccessTest::helpPageIsReadByCaret() {
    HelpPage page("Getting Started", HelpTexts::gettingStarted(), window_.get());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* text = page.findChild<QTextBrowser*>();
    QVERIFY(text);
    QTRY_COMPARE(QApplication::focusWidget(), text);
    QVERIFY(text->isReadOnly());
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    const int before = text->textCursor().blockNumber();
    QTest::keyClick(text, Qt::Key_Down);
    QTest::keyClick(text, Qt::Key_Down);
    QVERIFY(text->textCursor().blockNumber() > before);
    QTest::keyClick(text, Qt::Key_A);
    QVERIFY(!text->toPlainText().startsWith("a"));
    QVERIFY(text->toPlainText().contains("Getting started"));
}

CYCLEWORK_TRACE_TEST(TraceWindowAccessTest)
#include "tracewindow_access_test.moc"
