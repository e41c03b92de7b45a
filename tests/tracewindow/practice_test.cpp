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

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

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
    void everyCheckGoesIntoTheRecordTheReportReads();
    void startingAgainKeepsTheOldRecord();
    void theReportsBarsAreWords();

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
    // Predict first: nothing of the run is on screen yet.
    QVERIFY(trace->isHidden());
    QVERIFY(!show->isEnabled());
    QVERIFY(!window.findChild<QAction*>("actionStep")->isEnabled());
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
// class report reads that record as the window wrote it.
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
    const classreport::Record& record = gathered.records[0].record;
    QCOMPARE(record.student, std::string("unnamed"));
    QCOMPARE(record.checks.size(), std::size_t(2));
    QCOMPARE(record.checks[0].code, std::string("nested-dependent-4711"));
    QCOMPARE(record.checks[0].prediction, std::string("1 1\n2 1\n3 1\n4 1"));
    QVERIFY(!record.checks[0].right);
    QCOMPARE(record.checks[0].beliefs, std::vector<std::string>{"inner-bound-frozen"});
    QCOMPARE(record.checks[1].prediction, std::string("7"));
    const classreport::ClassReport report = classreport::makeReport(gathered);
    QCOMPARE(report.beliefs.front().id, std::string("inner-bound-frozen"));
    QCOMPARE(report.students.front().checks, 2);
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

void PracticeTest::theReportsBarsAreWords() {
    classreport::ClassReport report;
    report.students.resize(24);
    report.beliefs.push_back({"inner-bound-frozen", "An inner `for` keeps ...", 7, 9});
    report.beliefs.push_back({"for-one-extra", "A `for` loop makes one pass too many.", 1, 1});
    ClassReportDialog dialog(report);
    QCOMPARE(dialog.barWords(), (QStringList{"inner-bound-frozen: 7 of 24 students",
                                             "for-one-extra: 1 of 24 students"}));
    auto* chart = dialog.findChild<QWidget*>();
    QVERIFY(chart);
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

void PracticeTest::progressIsShownAsBarsAndWords() {
    teaching::PracticeProgress progress;
    for (int i = 0; i < 3; ++i) progress.record("count-up", i, true, {}, 0);
    progress.record("while-div", 0, false, {"div-is-division"}, 1700000000);
    ProgressDialog dialog(progress);
    QStringList names;
    for (QProgressBar* bar : dialog.findChildren<QProgressBar*>())
        names.append(bar->accessibleName());
    QVERIFY2(names.contains("count-up: 3 right of 3, 3 in a row, mastered"),
             qPrintable(names.join('\n')));
    QVERIFY(names.contains("while-div: 0 right of 1, 0 in a row"));
    QVERIFY(names.contains("nested-fixed: not tried yet"));
    bool belief = false;
    for (const QString& name : names)
        belief = belief || name.startsWith("div gives a fraction.: 1 time");
    QVERIFY2(belief, qPrintable(names.join('\n')));
    // Every kind has its bar, and the belief named has one.
    QCOMPARE(names.size(), int(teaching::exerciseKinds().size()) + 1);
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
    QVERIFY(session.judge(true, {}).isEmpty());
    QVERIFY(QFile::exists(progressPath()));
}

CYCLEWORK_QT_TEST(PracticeTest)
#include "practice_test.moc"
