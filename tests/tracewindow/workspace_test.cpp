// The student's work without a window: each entry keeps its own program and
// prediction, what counts as a change not saved, files, and the autosaved
// form given back.
#include "workspace.h"

#include <QSignalSpy>
#include <QtTest>

class WorkspaceTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheListings();
    void editsAreKeptPerEntry();
    void onlyAProgramEditIsAChangeNotSaved();
    void filesNameTheWork();
    void autosavedWorkIsGivenBack();
    void restoreKeepsTheEntryInRange_data();
    void restoreKeepsTheEntryInRange();
};

void WorkspaceTest::startsWithTheListings() {
    Workspace work;
    QCOMPARE(work.entry(), 0);
    QVERIFY(work.isListing());
    QCOMPARE(work.program(), Workspace::originalListing(0));
    QVERIFY(work.program().startsWith("n:=3\nfor i:=1 to n+1 do"));
    QCOMPARE(Workspace::entryName(4), QString("Algorithm 5"));
    QCOMPARE(Workspace::entryName(Workspace::kMyProgram), QString("My program"));
    work.choose(Workspace::kMyProgram);
    QVERIFY(!work.isListing());
    QVERIFY(work.program().isEmpty());
    QVERIFY(!work.isModified());
    // Out of range is no entry.
    work.choose(Workspace::kEntries);
    work.choose(-1);
    QCOMPARE(work.entry(), Workspace::kMyProgram);
}

void WorkspaceTest::editsAreKeptPerEntry() {
    Workspace work;
    QSignalSpy chosen(&work, &Workspace::entryChanged);
    work.choose(5);
    work.editProgram("print(6)");
    work.editPrediction("6");
    work.choose(2);
    QCOMPARE(work.program(), Workspace::originalListing(2));
    QVERIFY(work.prediction().isEmpty());
    work.choose(5);
    QCOMPARE(work.program(), QString("print(6)"));
    QCOMPARE(work.prediction(), QString("6"));
    QCOMPARE(chosen.count(), 3);
    QCOMPARE(chosen.last().at(0).toInt(), 5);
}

void WorkspaceTest::onlyAProgramEditIsAChangeNotSaved() {
    Workspace work;
    QSignalSpy title(&work, &Workspace::titleChanged);
    QSignalSpy changed(&work, &Workspace::workChanged);
    work.editPrediction("1");
    QVERIFY(!work.isModified());
    QCOMPARE(title.count(), 0);
    QCOMPARE(changed.count(), 1);
    work.editProgram("print(1)");
    QVERIFY(work.isModified());
    QCOMPARE(title.count(), 1);
    work.editProgram("print(2)");
    // Still modified: the title does not change again.
    QCOMPARE(title.count(), 1);
    QCOMPARE(changed.count(), 3);
}

void WorkspaceTest::filesNameTheWork() {
    Workspace work;
    work.choose(3);
    QCOMPARE(work.displayName(), QString("Algorithm 4"));
    work.editProgram("x:=1");
    work.openFile("/tmp/loops/count.txt", "print(1)");
    QCOMPARE(work.entry(), Workspace::kMyProgram);
    QCOMPARE(work.program(), QString("print(1)"));
    QCOMPARE(work.displayName(), QString("count.txt"));
    QVERIFY(!work.isModified());
    work.editProgram("print(2)");
    work.savedTo("/tmp/loops/other.txt");
    QVERIFY(!work.isModified());
    QCOMPARE(work.filePath(), QString("/tmp/loops/other.txt"));
    work.startNew();
    QVERIFY(work.program().isEmpty());
    QVERIFY(work.filePath().isEmpty());
    QCOMPARE(work.displayName(), QString("My program"));
    // The listing edited before stays edited.
    work.choose(3);
    QCOMPARE(work.program(), QString("x:=1"));
}

void WorkspaceTest::autosavedWorkIsGivenBack() {
    Workspace before;
    before.openFile("/tmp/mine.txt", "print(1)");
    before.editProgram("print(42)");
    before.editPrediction("42");
    const QJsonObject saved = before.autosaved();

    Workspace after;
    QSignalSpy chosen(&after, &Workspace::entryChanged);
    after.restore(saved);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(after.entry(), Workspace::kMyProgram);
    QCOMPARE(after.program(), QString("print(42)"));
    QCOMPARE(after.prediction(), QString("42"));
    QCOMPARE(after.filePath(), QString("/tmp/mine.txt"));
    // Restored work has not been saved by the student.
    QVERIFY(after.isModified());
}

void WorkspaceTest::restoreKeepsTheEntryInRange_data() {
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("restored");
    QTest::newRow("a listing") << 4 << 4;
    QTest::newRow("past the last") << 42 << Workspace::kMyProgram;
    QTest::newRow("negative") << -3 << 0;
}

void WorkspaceTest::restoreKeepsTheEntryInRange() {
    QFETCH(int, saved);
    QFETCH(int, restored);
    Workspace work;
    work.restore({{"entry", saved}, {"program", "print(7)"}});
    QCOMPARE(work.entry(), restored);
    QCOMPARE(work.program(), QString("print(7)"));
}

QTEST_GUILESS_MAIN(WorkspaceTest)
#include "workspace_test.moc"
