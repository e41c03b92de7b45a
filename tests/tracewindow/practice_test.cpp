// Practice in the tracing window: an exercise's run hidden until the
// prediction is checked, the belief named, the next exercise of a kind that
// tells that belief apart, the progress kept and shown, and a damaged
// progress file set aside.
#include "practice/practicesession.h"
#include "practice/progressdialog.h"
#include "report/classreportdialog.h"
#include "traceapplication.h"
#include "tracewindow.h"
#include "work/progressstore.h"
#include "work/recordstore.h"

#include "qttestsupport.h"

#include <classreport/report.h>
#include <classreport/sources.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <accessibility/announcer.h>
#include "editor/problemslist.h"
#include "run/programrun.h"

#include <memory>

class PracticeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTraceApplication(); }
    void init();
    void cleanup();
    void aWrongAnswerLeadsToItsBeliefAgain();
    void progressIsShownAsBarsAndWords();
    void aDamagedProgressFileIsSetAside();
    void progressFilesOldAndNew();
    void everyCheckGoesIntoTheRecordTheReportReads();
    void startingAgainKeepsTheOldRecord();
    void anExerciseOpenedAgainCountsOnce();
    void aHostileRecordAtStartIsSetAside();
    void theReportsBarsAreWords();
    void theStudentsTableReadsFromItsFirstRow();
    void nextIsOfferedAndSaid();
    void masteryIsSaidInTheVerdict();
    void seeingTheRunFirstMakesTheCheckNotCount_data();
    void seeingTheRunFirstMakesTheCheckNotCount();
    void theExerciseIsReadOnlyAndCopiedToMyProgram();
    void aWarningThatTellsTheAnswerWaitsForTheCheck();
    void choosingPracticeSaysTheExercise();

private:
    // Where the program keeps it: in the test's own data folder.
    QString progressPath() const { return ProgressStore::defaultPath(); }

    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<QTemporaryDir> state_;
};

void PracticeTest::init() {
    data_ = std::make_unique<QTemporaryDir>();
    state_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", data_->path().toUtf8());
    qputenv("XDG_STATE_HOME", state_->path().toUtf8());
}

void PracticeTest::cleanup() {
    data_.reset();
    state_.reset();
}

void PracticeTest::aWrongAnswerLeadsToItsBeliefAgain() {
    QVERIFY(progressPath().startsWith(data_->path()));
    TraceWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openExerciseCode("nested-dependent-4711"));
    window.waitForRun();
    QCOMPARE(window.entry(), 10);
    auto* trace = window.findChild<QWidget*>("tracePane");
    auto* show = named<QPushButton>(window, "Show output");
    // Predict first: nothing of the run is on screen yet; it may be asked
    // for, at the price of the check (see below).
    QVERIFY(trace->isHidden());
    QVERIFY(show->isEnabled());
    QVERIFY(window.findChild<QAction*>("actionStep")->isEnabled());
    // The inner loop read as keeping its first bound.
    named<QPlainTextEdit>(window, "Prediction")->setPlainText("1 1\n2 1\n3 1\n4 1");
    window.findChild<QAction*>("actionCheckPrediction")->trigger();
    window.waitForRun();
    QVERIFY(window.findChild<QLabel*>("resultLabel")->text().contains("kept the bound"));
    QVERIFY(!trace->isHidden());
    QVERIFY(show->isEnabled());
    // Kept on disk: the kind tried once, the belief named once.
    QFile file(progressPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(saved["kinds"]["nested-dependent"]["attempts"].toInt(), 1);
    QCOMPARE(saved["kinds"]["nested-dependent"]["right"].toInt(), 0);
    QCOMPARE(saved["beliefs"]["inner-bound-frozen"]["diagnosed"].toInt(), 1);
    // A second check of the same exercise does not count again.
    window.findChild<QAction*>("actionCheckPrediction")->trigger();
    QCOMPARE(window.practice()->progress().kinds().at("nested-dependent").attempts, 1);
    // The next exercise meets the belief again: only this kind tells it apart.
    window.findChild<QAction*>("actionPractice")->trigger();
    window.waitForRun();
    QCOMPARE(window.practice()->current()->kind, std::string("nested-dependent"));
    // Another program of the kind: an inner loop in an outer one.
    QVERIFY(named<QPlainTextEdit>(window, "Pseudocode")->toPlainText().contains("\n   for "));
    QVERIFY(trace->isHidden());
    runDismissingBox([&] { window.close(); }, Qt::Key_Shift,
                     [](QMessageBox& box) {
                         if (QAbstractButton* b = box.button(QMessageBox::Discard)) b->click();
                     });
}

// Each check in Practice, the first and any after it, is in the record; the
// class report reads that record as the window wrote it, and counts the
// first check alone.
void PracticeTest::everyCheckGoesIntoTheRecordTheReportReads() {
    TraceWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openExerciseCode("nested-dependent-4711"));
    window.waitForRun();
    auto* prediction = named<QPlainTextEdit>(window, "Prediction");
    prediction->setPlainText("1 1\n2 1\n3 1\n4 1");
    window.findChild<QAction*>("actionCheckPrediction")->trigger();
    window.waitForRun();
    prediction->setPlainText("7");
    window.findChild<QAction*>("actionCheckPrediction")->trigger();
    window.waitForRun();
    const auto gathered = classreport::gatherRecords({RecordStore::defaultPath().toStdString()});
    QVERIFY2(gathered.skipped.empty(), gathered.skipped.empty() ? "" : gathered.skipped[0].c_str());
    QCOMPARE(gathered.records.size(), std::size_t(1));
    const RecordStore::Loaded loaded = RecordStore::load(RecordStore::defaultPath());
    QVERIFY(loaded.setAsideAs.isEmpty());
    const classreport::Record& record = loaded.record;
    QCOMPARE(record.student, std::string("unnamed"));
    QCOMPARE(record.checks.size(), std::size_t(2));
    QCOMPARE(record.checks[0].code, std::string("nested-dependent-4711"));
    QCOMPARE(record.checks[0].prediction, std::string("1 1\n2 1\n3 1\n4 1"));
    QVERIFY(!record.checks[0].right);
    QCOMPARE(record.checks[0].beliefs, std::vector<std::string>{"inner-bound-frozen"});
    QCOMPARE(record.checks[1].prediction, std::string("7"));
    // The first check showed the answer: the second is seen, and counts for
    // nothing in the report, as in the progress.
    QVERIFY(!record.checks[0].seen);
    QVERIFY(record.checks[1].seen);
    const classreport::ClassReport report = classreport::makeReport(gathered);
    QCOMPARE(report.beliefs.front().id, std::string("inner-bound-frozen"));
    QCOMPARE(report.students.front().checks, 1);
    // The progress still counts the first check alone.
    QCOMPARE(window.practice()->progress().kinds().at("nested-dependent").attempts, 1);
    runDismissingBox([&] { window.close(); }, Qt::Key_Shift,
                     [](QMessageBox& box) {
                         if (QAbstractButton* b = box.button(QMessageBox::Discard)) b->click();
                     });
}

void PracticeTest::startingAgainKeepsTheOldRecord() {
    PracticeSession session(progressPath(), RecordStore::defaultPath());
    QVERIFY(session.open("count-up-3"));
    QCOMPARE(session.noteCheck("1", false, {"for-stops-early"}), QString());
    session.judge(false, {"for-stops-early"});
    QVERIFY(QFile::exists(RecordStore::defaultPath()));
    const QString kept = session.startAgain();
    QVERIFY(!kept.isEmpty());
    QVERIFY(!QFile::exists(RecordStore::defaultPath()));
    QFile old(kept);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray text = old.readAll();
    const auto read =
        classreport::parseRecord(std::string_view(text.constData(), std::size_t(text.size())));
    QVERIFY(read.record);
    QCOMPARE(read.record->checks.size(), std::size_t(1));
    QVERIFY(session.record().checks.empty());
    QVERIFY(session.progress().kinds().empty());
    // A new session starts from the emptied progress.
    PracticeSession again(progressPath(), RecordStore::defaultPath());
    QVERIFY(again.progress().kinds().empty());
    QVERIFY(again.record().checks.empty());
}

// A, B, then A again: A's second check is marked seen and counts for
// nothing, in the progress as in the record.
void PracticeTest::anExerciseOpenedAgainCountsOnce() {
    PracticeSession session(progressPath(), RecordStore::defaultPath());
    for (const char* code : {"count-up-v2-2", "count-up-v2-3", "count-up-v2-2"}) {
        QVERIFY(session.open(code));
        QCOMPARE(session.noteCheck("1", true, {}), QString());
        session.judge(true, {});
    }
    QVERIFY(session.recheck());
    const auto& checks = session.record().checks;
    QCOMPARE(checks.size(), std::size_t(3));
    QVERIFY(!checks[0].seen && !checks[1].seen && checks[2].seen);
    QCOMPARE(session.progress().kinds().at("count-up").attempts, 2);
    QCOMPARE(session.progress().kinds().at("count-up").streak, 2);
    QVERIFY(session.open("count-up-v2-4"));
    QVERIFY(!session.recheck());
}

// The student's own record is read as any handed-in one: nested past any
// record, it is set aside and said, and the window starts.
void PracticeTest::aHostileRecordAtStartIsSetAside() {
    const QString path = RecordStore::defaultPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "cyclework-practice-record", "version": 1, "student": )" +
               QByteArray(60000, '[') + QByteArray(60000, ']') + R"(, "checks": []})");
    file.close();
    TraceWindow window;
    QVERIFY(window.practice()->loadProblem().contains("set aside"));
    QVERIFY(window.practice()->record().checks.empty());
    QVERIFY(!QFile::exists(path));
}

void PracticeTest::theReportsBarsAreWords() {
    classreport::ClassReport report;
    report.students.resize(24);
    report.beliefs.push_back({"inner-bound-frozen", "An inner `for` keeps ...", 7, 9});
    report.beliefs.push_back({"for-one-extra", "A `for` loop makes one pass too many.", 1, 1});
    ClassReportDialog dialog(report);
    QCOMPARE(dialog.barWords(), (QStringList{"inner-bound-frozen: 7 of 24 students",
                                             "for-one-extra: 1 of 24 students"}));
    // The chart comes from its plugin, loaded only now, and is a view
    // that draws the bars, not the words that stand in when it is missing.
    QVERIFY(dialog.findChild<QGraphicsView*>());
    bool described = false;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        described = described || w->accessibleDescription() ==
                                     "inner-bound-frozen: 7 of 24 students; for-one-extra: 1 of "
                                     "24 students";
    }
    QVERIFY(described);
    QTemporaryDir dir;
    QCOMPARE(dialog.exportPdf(dir.filePath("report.pdf")), QString());
    QVERIFY(QFileInfo(dir.filePath("report.pdf")).size() > 1000);
}

// The Students table starts at its first row, and two records of one name
// are told apart by their files.
void PracticeTest::theStudentsTableReadsFromItsFirstRow() {
    classreport::ClassReport report;
    report.students = {{"Ana", "class/ana.json", 1, 1, {}, {}},
                       {"Ana", "class/ana-2.json", 2, 0, {}, {}},
                       {"Ben", "class/ben.json", 1, 0, {}, {}}};
    ClassReportDialog dialog(report);
    auto* students = dialog.findChild<QTableWidget*>();
    QVERIFY(students);
    QCOMPARE(students->currentRow(), 0);
    QCOMPARE(students->item(0, 0)->text(), QString("Ana (ana.json)"));
    QCOMPARE(students->item(1, 0)->text(), QString("Ana (ana-2.json)"));
    QCOMPARE(students->item(2, 0)->text(), QString("Ben"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    students->setFocus();
    QTest::keyClick(students, Qt::Key_Down);
    QCOMPARE(students->currentRow(), 1);
}

void PracticeTest::progressIsShownAsBarsAndWords() {
    teaching::PracticeProgress progress;
    for (int i = 0; i < 3; ++i) progress.record("count-up", i, true, {}, 0);
    progress.record("while-div", 0, false, {"div-is-division"}, 1700000000);
    progress.record("while-div", 1, true, {}, 1700000000, true);
    ProgressDialog dialog(progress);
    // Each row read as a screen reader reads its cells: the name, then the
    // same as the bar in words.
    QStringList names;
    QList<QTableWidget*> tables = dialog.findChildren<QTableWidget*>();
    QCOMPARE(tables.size(), 2);
    for (QTableWidget* table : tables) {
        QVERIFY(!table->accessibleName().isEmpty());
        QCOMPARE(table->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        for (int r = 0; r < table->rowCount(); ++r) {
            names.append(table->item(r, 0)->text() + ": " + table->item(r, 2)->text());
            QVERIFY(!table->item(r, 1)->data(Qt::AccessibleTextRole).toString().isEmpty());
        }
    }
    QCOMPARE(tables[0]->item(0, 1)->data(Qt::AccessibleTextRole).toString(), QString("mastered"));
    QVERIFY2(names.contains("Counting up: 3 right of 3, 3 in a row, mastered"),
             qPrintable(names.join('\n')));
    QVERIFY(
        names.contains("A while loop that divides with div: 0 right of 1, 0 in a row; 1 "
                       "check after the run was shown, not counted"));
    QVERIFY(names.contains("An inner loop with a fixed bound: not tried yet"));
    bool belief = false;
    for (const QString& name : names)
        belief = belief || name.startsWith("div gives a fraction.: 1 time");
    QVERIFY2(belief, qPrintable(names.join('\n')));
    // Every kind has its bar, and the belief named has one.
    QCOMPARE(names.size(), int(teaching::exerciseKinds().size()) + 1);
    // Tab goes through both tables to the buttons, and every stop is named.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    tables[0]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), tables[0]);
    QStringList stops;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(at);
        QVERIFY(a && !a->text(QAccessible::Name).isEmpty());
        stops.append(a->text(QAccessible::Name).remove('&'));
    }
    QCOMPARE(stops, QStringList({"Beliefs named behind a wrong prediction", "Start again", "Close",
                                 "Kinds of exercise"}));
}

void PracticeTest::aDamagedProgressFileIsSetAside() {
    QDir().mkpath(QFileInfo(progressPath()).absolutePath());
    {
        QFile file(progressPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            R"j({"version": 1, "kinds": {"count-up": {"attempts": "many"}}, "beliefs": {}})j");
    }
    PracticeSession session(progressPath(), RecordStore::defaultPath());
    QVERIFY2(session.loadProblem().contains("set aside"), qPrintable(session.loadProblem()));
    QVERIFY(session.progress().kinds().empty());
    QVERIFY(!QFile::exists(progressPath()));
    const QStringList aside = QDir(QFileInfo(progressPath()).absolutePath())
                                  .entryList({"progress.damaged-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    // Practice goes on afresh, and the next judged exercise is kept.
    session.next();
    QVERIFY(session.judge(true, {}).error.isEmpty());
    QVERIFY(QFile::exists(progressPath()));
}

// A file from before shapes and seen checks were kept reads as it was; the
// new fields go round, and out-of-range ones make no progress file.
void PracticeTest::progressFilesOldAndNew() {
    QDir().mkpath(QFileInfo(progressPath()).absolutePath());
    const auto write = [this](const QByteArray& text) {
        QFile file(progressPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(R"j({"version": 1, "beliefs": {}, "kinds": {"count-up": )j"
          R"j({"attempts": 4, "right": 3, "streak": 2, "mastered": false}}})j");
    {
        PracticeSession session(progressPath(), RecordStore::defaultPath());
        QVERIFY(session.loadProblem().isEmpty());
        const auto& k = session.progress().kinds().at("count-up");
        QCOMPARE(k.streak, 2);
        QCOMPARE(k.streakShapes, 0u);
        QCOMPARE(k.seen, 0);
        // Kept back with what it now holds.
        QVERIFY(session.open("count-up-v2-1"));
        session.judge(true, {});
    }
    {
        PracticeSession session(progressPath(), RecordStore::defaultPath());
        const auto& k = session.progress().kinds().at("count-up");
        QCOMPARE(k.streak, 3);
        QCOMPARE(k.streakShapes, 2u);  // shape 1
        QVERIFY(!k.mastered);          // three right, but one shape
    }
    write(R"j({"version": 1, "beliefs": {}, "kinds": {"count-up": {"attempts": 1, "right": 1, )j"
          R"j("streak": 1, "mastered": false, "shapes": 1e300, "seen": 0}}})j");
    PracticeSession damaged(progressPath(), RecordStore::defaultPath());
    QVERIFY(damaged.loadProblem().contains("set aside"));
}

namespace {

// What the current exercise prints, as a student would type it.
QString rightPrediction(TraceWindow& window) {
    window.waitForRun();
    QStringList lines;
    for (const std::string& line : window.currentRun()->result.output.toVector()) {
        lines.append(QString::fromStdString(line));
    }
    return lines.join('\n');
}

void checkPrediction(TraceWindow& window, const QString& prediction) {
    named<QPlainTextEdit>(window, "Prediction")->setPlainText(prediction);
    window.findChild<QAction*>("actionCheckPrediction")->trigger();
    window.waitForRun();
}

QString said(TraceWindow& window) { return window.findChild<Announcer*>()->text(); }

void closeDiscarding(TraceWindow& window) {
    runDismissingBox([&] { window.close(); }, Qt::Key_Shift,
                     [](QMessageBox& box) {
                         if (QAbstractButton* b = box.button(QMessageBox::Discard)) b->click();
                     });
}

}  // namespace

// After a check: a Next button with the focus, so that Enter goes on; what
// comes next and why in the status bar and to a screen reader.
void PracticeTest::nextIsOfferedAndSaid() {
    TraceWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openExerciseCode("nested-dependent-v2-4711"));
    window.waitForRun();
    auto* next = named<QPushButton>(window, "Next exercise");
    auto* action = window.findChild<QAction*>("actionNextExercise");
    QVERIFY(next->isHidden());
    QVERIFY(!action->isEnabled());
    // The inner loop read as keeping its first bound.
    checkPrediction(window, "1\n2\n3\n2\n4\n6\n3\n6\n9");
    QVERIFY2(window.findChild<QLabel*>("resultLabel")->text().contains("kept the bound"),
             qPrintable(window.findChild<QLabel*>("resultLabel")->text()));
    QVERIFY(!next->isHidden());
    QVERIFY(action->isEnabled());
    QCOMPARE(QApplication::focusWidget(), next);
    const QString status = window.statusBar()->currentMessage();
    QVERIFY2(status.startsWith("Next: an inner loop that depends on the outer one, because your "
                               "last answer came from the belief \u201CAn inner for keeps the "
                               "bounds it had the first time\u201D."),
             qPrintable(status));
    QVERIFY(said(window).contains(status));
    QVERIFY(said(window).endsWith("Press Enter for the next exercise."));
    // Enter on the button goes on, to the kind the status bar named.
    const std::string code = window.practice()->current()->code;
    QTest::keyClick(next, Qt::Key_Return);
    window.waitForRun();
    QVERIFY(window.practice()->current()->code != code);
    QCOMPARE(window.practice()->current()->kind, std::string("nested-dependent"));
    QVERIFY(next->isHidden());
    QVERIFY(!action->isEnabled());
    QCOMPARE(QApplication::focusWidget(), named<QPlainTextEdit>(window, "Prediction"));
    QVERIFY(said(window).contains("Practice: exercise nested-dependent-v2-"));
    QVERIFY(said(window).endsWith("Shift+Tab goes to the program to read it."));
    closeDiscarding(window);
}

// Three right in a row over shapes: the verdict says the kind is mastered,
// and so does what a screen reader hears; no box interrupts.
void PracticeTest::masteryIsSaidInTheVerdict() {
    TraceWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* result = window.findChild<QLabel*>("resultLabel");
    // Seeds 0, 1 and 2 take the kind's three shapes.
    for (const char* code : {"count-up-v2-0", "count-up-v2-1", "count-up-v2-2"}) {
        QVERIFY(window.openExerciseCode(code));
        checkPrediction(window, rightPrediction(window));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
    QVERIFY(window.practice()->progress().kinds().at("count-up").mastered);
    const QString mastered =
        "You have mastered \u201C"
        "Counting up\u201D: 3 right in a row, on programs of "
        "different shapes.";
    QVERIFY2(result->text().contains(mastered), qPrintable(result->text()));
    QVERIFY(said(window).contains(mastered));
    QVERIFY2(
        window.statusBar()->currentMessage().contains("now that you have mastered counting up"),
        qPrintable(window.statusBar()->currentMessage()));
    // Only the check that masters says so.
    QVERIFY(window.openExerciseCode("count-up-v2-3"));
    checkPrediction(window, rightPrediction(window));
    QVERIFY(!result->text().contains("You have mastered"));
    closeDiscarding(window);
}

void PracticeTest::seeingTheRunFirstMakesTheCheckNotCount_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Show output") << "actionShowOutput";
    QTest::newRow("Show trace") << "actionShowTrace";
    QTest::newRow("Run to end") << "actionRunToEnd";
    QTest::newRow("Step") << "actionStep";
}

// Whatever shows the run before the check marks the exercise seen: the
// check gets its verdict, says it does not count, and the progress and the
// record show it.
void PracticeTest::seeingTheRunFirstMakesTheCheckNotCount() {
    QFETCH(QString, action);
    TraceWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openExerciseCode("while-step-v2-7"));
    const QString right = rightPrediction(window);
    auto* trace = window.findChild<QWidget*>("tracePane");
    QVERIFY(trace->isHidden());
    window.findChild<QAction*>(action)->trigger();
    window.waitForRun();
    QVERIFY(!trace->isHidden());
    QVERIFY(window.practice()->seen());
    QVERIFY2(said(window).contains("will not count") ||
                 window.statusBar()->currentMessage().contains("will not count"),
             qPrintable(said(window)));
    checkPrediction(window, right);
    auto* result = window.findChild<QLabel*>("resultLabel");
    QVERIFY(result->text().startsWith("Correct"));
    QVERIFY2(result->text().contains("This check does not count towards your progress: the run "
                                     "was shown before it."),
             qPrintable(result->text()));
    const auto& kind = window.practice()->progress().kinds().at("while-step");
    QCOMPARE(kind.attempts, 0);
    QCOMPARE(kind.right, 0);
    QCOMPARE(kind.seen, 1);
    QVERIFY(window.practice()->record().checks.back().seen);
    QVERIFY(window.statusBar()->currentMessage().contains("This check did not count"));
    // A fresh exercise is unseen again.
    window.findChild<QAction*>("actionNextExercise")->trigger();
    window.waitForRun();
    QVERIFY(!window.practice()->seen());
    QVERIFY(trace->isHidden());
    closeDiscarding(window);
}

// An exercise is read, not edited: its edit would count as its answer. A
// copy in My program may be changed; made before the check, it shows the
// run, so the check will not count.
void PracticeTest::theExerciseIsReadOnlyAndCopiedToMyProgram() {
    TraceWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openExerciseCode("while-div-v2-5"));
    window.waitForRun();
    auto* editor = named<QPlainTextEdit>(window, "Pseudocode");
    const QString program = editor->toPlainText();
    QVERIFY(editor->isReadOnly());
    editor->setFocus();
    QTest::keyClicks(editor, "n:=1");
    QCOMPARE(editor->toPlainText(), program);
    auto* copy = named<QPushButton>(window, "Copy to My program");
    QVERIFY(copy->isVisible());
    QVERIFY(!named<QPushButton>(window, "Restore listing")->isVisible());
    copy->click();
    window.waitForRun();
    QCOMPARE(window.entry(), 9);
    QCOMPARE(editor->toPlainText(), program);
    QVERIFY(!editor->isReadOnly());
    QVERIFY(!copy->isVisible());
    QVERIFY(window.isDirty());
    QVERIFY(window.practice()->seen());
    closeDiscarding(window);
}

// The indentation warning of a missing begin tells what the loop runs:
// before the check the Problems list keeps it back, after it it is there.
void PracticeTest::aWarningThatTellsTheAnswerWaitsForTheCheck() {
    TraceWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openExerciseCode("missing-begin-v2-4"));
    window.waitForRun();
    auto* problems = window.findChild<ProblemsList*>();
    QCOMPARE(problems->count(), 0);
    QVERIFY(window.findChild<QLabel*>("problemsLabel")->text().contains("No problems"));
    checkPrediction(window, "1");
    QVERIFY(problems->count() > 0);
    QVERIFY2(problems->item(0)->text().contains("indented"), qPrintable(problems->item(0)->text()));
    closeDiscarding(window);
}

// The chooser's Practice entry starts an exercise and says which.
void PracticeTest::choosingPracticeSaysTheExercise() {
    TraceWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* chooser = named<QComboBox>(window, "Algorithm");
    QVERIFY(chooser);
    chooser->setCurrentIndex(10);
    window.waitForRun();
    QVERIFY(window.practice()->current());
    QVERIFY2(
        said(window).startsWith("Practice: exercise " +
                                QString::fromStdString(window.practice()->current()->code) + " ("),
        qPrintable(said(window)));
    QVERIFY(
        said(window).endsWith(": predict what it prints, then check your prediction. You are "
                              "in the prediction box: Shift+Tab goes to the program to read "
                              "it."));
    QVERIFY(said(window).startsWith(window.statusBar()->currentMessage()));
    // Checked, left for a listing and chosen again: the exercise, its code
    // and its verdict come back, and no second check is made.
    const std::string code = window.practice()->current()->code;
    checkPrediction(window, "No Output");
    auto* verdict = window.findChild<QLabel*>("resultLabel");
    const QString given = verdict->text();
    QVERIFY(!given.isEmpty());
    chooser->setCurrentIndex(0);
    window.waitForRun();
    QVERIFY(verdict->text() != given);
    chooser->setCurrentIndex(10);
    window.waitForRun();
    QCOMPARE(window.practice()->current()->code, code);
    QVERIFY2(window.statusBar()->currentMessage().contains(QString::fromStdString(code) + " ("),
             qPrintable(window.statusBar()->currentMessage()));
    QVERIFY(verdict->text().startsWith(given.left(40)));
    QCOMPARE(named<QPlainTextEdit>(window, "Prediction")->toPlainText(), QString("No Output"));
    closeDiscarding(window);
}

CYCLEWORK_QT_TEST(PracticeTest)
#include "practice_test.moc"
