// The background run without a window: edits that come in bursts make one
// run, a version edited during a run is run after it, waiting actions see
// the newest run, and a slow run is reported.
#include "run/runscheduler.h"

#include "run/programrun.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <string>
#include <vector>

using std::chrono::milliseconds;

namespace {

// Long enough for any build to be still running when the test goes on.
const std::string kMillionSteps = "i:=0\nwhile i < 500000 do\n   i:=i+1";

std::string sourceOf(const RunScheduler& runs) {
    return runs.current() ? runs.current()->source : std::string("(none)");
}

}  // namespace

class RunSchedulerTest : public QObject {
    Q_OBJECT

private slots:
    void aBurstOfEditsMakesOneRun();
    void aVersionEditedDuringARunIsRunAfterIt();
    void waitingActionsSeeTheNewestRun();
    void aSlowRunIsReported();
    void aProgramWithErrorsIsHandedOutUnrun();
};

void RunSchedulerTest::aBurstOfEditsMakesOneRun() {
    RunScheduler runs;
    QSignalSpy finished(&runs, &RunScheduler::finished);
    for (const char* source : {"print(1)", "print(12)", "print(123)"}) {
        runs.schedule(source, milliseconds(50));
        QTest::qWait(10);
    }
    QVERIFY(runs.isBusy());
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(sourceOf(runs), std::string("print(123)"));
    QVERIFY(!runs.isBusy());
    // Nothing more is due: no second run comes.
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(runs.current()->result.output.toVector(), std::vector<std::string>{"123"});
}

void RunSchedulerTest::aVersionEditedDuringARunIsRunAfterIt() {
    RunScheduler runs;
    QSignalSpy finished(&runs, &RunScheduler::finished);
    runs.schedule(kMillionSteps, milliseconds(0));
    // The first run is under way on the worker thread.
    QTRY_VERIFY(runs.isBusy());
    QTest::qWait(5);
    runs.schedule("print(2)", milliseconds(0));
    runs.wait();
    // The older version's run is never handed out.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(sourceOf(runs), std::string("print(2)"));
}

void RunSchedulerTest::waitingActionsSeeTheNewestRun() {
    RunScheduler runs;
    std::vector<std::string> seen;
    // Idle with nothing run yet: the action is called at once.
    runs.whenRun([&] { seen.push_back(sourceOf(runs)); });
    QCOMPARE(seen, std::vector<std::string>{"(none)"});
    // A run that waits for a pause in typing starts at once for an action
    // that needs it, and the action comes after the run is handed out.
    runs.schedule("print(5)", milliseconds(60000));
    runs.whenRun([&] { seen.push_back(sourceOf(runs)); });
    runs.whenRun([&] { seen.push_back("second " + sourceOf(runs)); });
    QCOMPARE(seen.size(), 1u);
    QTRY_COMPARE(seen.size(), 3u);
    QCOMPARE(seen[1], std::string("print(5)"));
    QCOMPARE(seen[2], std::string("second print(5)"));
}

void RunSchedulerTest::aSlowRunIsReported() {
    RunScheduler runs(nullptr, milliseconds(1));
    QSignalSpy slow(&runs, &RunScheduler::slowChanged);
    runs.schedule(kMillionSteps, milliseconds(0));
    // The event loop goes on while it runs, as the window's does.
    QTRY_VERIFY_WITH_TIMEOUT(!runs.isBusy(), 30000);
    QCOMPARE(slow.count(), 2);
    QCOMPARE(slow.at(0).at(0).toBool(), true);
    QCOMPARE(slow.at(1).at(0).toBool(), false);
    // A quick run after it says nothing.
    RunScheduler quick(nullptr, milliseconds(60000));
    QSignalSpy none(&quick, &RunScheduler::slowChanged);
    quick.schedule("print(1)", milliseconds(0));
    QTRY_VERIFY(!quick.isBusy());
    QCOMPARE(none.count(), 0);
}

void RunSchedulerTest::aProgramWithErrorsIsHandedOutUnrun() {
    RunScheduler runs;
    runs.schedule("While x do", milliseconds(0));
    runs.wait();
    QVERIFY(runs.current());
    QVERIFY(!runs.current()->ran());
    QVERIFY(!runs.current()->checked.diagnostics.empty());
}

QTEST_GUILESS_MAIN(RunSchedulerTest)
#include "runscheduler_test.moc"
