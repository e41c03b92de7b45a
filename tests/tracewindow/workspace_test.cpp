// The student's work without a window: each entry keeps its own program and
// prediction, what counts as a change not saved, files, and the autosaved
// form given back.
#include "work/workspace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

// Qt Test runs each private slot as a test of its own, and each builds a fresh Workspace, so no
// test depends on another. The slot ending in _data only supplies rows to the test of the same
// name.
class WorkspaceTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheListings();
    void editsAreKeptPerEntry();
    void onlyAProgramEditIsAChangeNotSaved();
    void filesNameTheWork();
    void autosavedWorkIsGivenBack();
    void onlyWellFormedWorkIsRestored_data();
    void onlyWellFormedWorkIsRestored();
    void everyChangedEntryIsKept();
    void theSizeLimitIsTheProgramFileLimit();
};

void WorkspaceTest::startsWithTheListings() {
    Workspace work;
    // A new workspace opens on index 0, which is a listing and not the student's own program.
    QCOMPARE(work.entry(), 0);
    QVERIFY(work.isListing());
    QCOMPARE(work.program(), Workspace::originalListing(0));
    QVERIFY(work.program().startsWith("n:=3\nfor i:=1 to n+1 do"));
    // Names count from 1 while indexes count from 0, so index 4 is "Algorithm 5".
    QCOMPARE(Workspace::entryName(4), QString("Algorithm 5"));
    QCOMPARE(Workspace::entryName(Workspace::kMyProgram), QString("My program"));
    // My program starts empty, and choosing an entry is not an edit, so nothing counts as
    // modified.
    work.choose(Workspace::kMyProgram);
    QVERIFY(!work.isListing());
    QVERIFY(work.program().isEmpty());
    QVERIFY(!work.isModified());
    // Out of range is no entry.
    work.choose(Workspace::kEntries);
    // kEntries and -1 lie just outside the range at either end. Both calls must be ignored,
    // leaving the entry chosen before them.
    work.choose(-1);
    QCOMPARE(work.entry(), Workspace::kMyProgram);
}

void WorkspaceTest::editsAreKeptPerEntry() {
    Workspace work;
    // The spy exists before the first choose(), so the calls with 5, 2 and 5 again give the three
    // signals counted below, the last one carrying 5.
    QSignalSpy chosen(&work, &Workspace::entryChanged);
    work.choose(5);
    work.editProgram("print(6)j");
    work.editPrediction("6");
    work.choose(2);
    // Entry 2 must still show its own listing and no prediction: the edits made at entry 5 belong
    // to that entry alone.
    QCOMPARE(work.program(), Workspace::originalListing(2));
    QVERIFY(work.prediction().isEmpty());
    work.choose(5);
    QCOMPARE(work.program(), QString("print(6)j"));
    QCOMPARE(work.prediction(), QString("6"));
    QCOMPARE(chosen.count(), 3);
    QCOMPARE(chosen.last().at(0).toInt(), 5);
}

void WorkspaceTest::onlyAProgramEditIsAChangeNotSaved() {
    Workspace work;
    // Two signals are told apart here: titleChanged follows the modified state, while workChanged
    // follows every edit, predictions included.
    QSignalSpy title(&work, &Workspace::titleChanged);
    QSignalSpy changed(&work, &Workspace::workChanged);
    work.editPrediction("1");
    QVERIFY(!work.isModified());
    QCOMPARE(title.count(), 0);
    QCOMPARE(changed.count(), 1);
    work.editProgram("print(1)j");
    QVERIFY(work.isModified());
    QCOMPARE(title.count(), 1);
    work.editProgram("print(2)j");
    // Still modified: the title does not change again.
    QCOMPARE(title.count(), 1);
    // One prediction edit and two program edits make three.
    QCOMPARE(changed.count(), 3);
}

void WorkspaceTest::filesNameTheWork() {
    Workspace work;
    work.choose(3);
    QCOMPARE(work.displayName(), QString("Algorithm 4"));
    // This edit to entry 3 is made before the file is opened, so that the end of the test can show
    // that neither openFile() nor startNew() touched it.
    work.editProgram("x:=1");
    work.openFile("/tmp/loops/count.txt", "print(1)j");
    // Opening a file leaves entry 3 for My program, and the name shown becomes the file's name
    // without its folder.
    QCOMPARE(work.entry(), Workspace::kMyProgram);
    QCOMPARE(work.program(), QString("print(1)j"));
    QCOMPARE(work.displayName(), QString("count.txt"));
    QVERIFY(!work.isModified());
    work.editProgram("print(2)j");
    // Saving elsewhere clears the modified state and makes the new path the current one, so
    // other.txt takes the place of count.txt.
    work.savedTo("/tmp/loops/other.txt");
    QVERIFY(!work.isModified());
    QCOMPARE(work.filePath(), QString("/tmp/loops/other.txt"));
    // With the path gone as well as the text, the name shown falls back to the entry's own.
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
    before.openFile("/tmp/mine.txt", "print(1)j");
    // Editing after opening makes the text differ from the file's, so the check on the restored
    // program shows that the edit was kept, not just the path.
    before.editProgram("print(42)j");
    before.editPrediction("42");
    const QJsonObject saved = before.autosaved();

    Workspace after;
    QSignalSpy chosen(&after, &Workspace::entryChanged);
    after.restore(saved);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(after.entry(), Workspace::kMyProgram);
    QCOMPARE(after.program(), QString("print(42)j"));
    QCOMPARE(after.prediction(), QString("42"));
    QCOMPARE(after.filePath(), QString("/tmp/mine.txt"));
    // Restored work has not been saved by the student.
    QVERIFY(after.isModified());
}

void WorkspaceTest::onlyWellFormedWorkIsRestored_data() {
    // The names and types of these columns must match the QFETCH lines of the test.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("restorable");
    QTest::newRow("one entry, as first kept")
        << QByteArray(R"j({"entry": 9, "program": "print(1)", "prediction": "1", "file": ""})j")
        << true;
    // The second form holds a list of entries, each with its own program and prediction; the outer
    // "entry" is kept beside the list.
    QTest::newRow("every entry") << QByteArray(
                                        R"j({"version": 2, "entry": 3, "file": "", "entries": [)j"
                                        R"j({"entry": 3, "program": "x:=1", "prediction": ""}]})j")
                                 << true;
    // A sound program of the first version with an entry there is not goes
    // to My program: what can be restored is.
    QTest::newRow("entry past the last")
        << QByteArray(R"j({"entry": 42, "program": "x"})j") << true;
    // Like 42 above, -3, 1.5 and 1e300 cannot serve as an index, but the program beside them is
    // sound, so the work still counts as restorable.
    QTest::newRow("negative entry") << QByteArray(R"j({"entry": -3, "program": "x"})j") << true;
    QTest::newRow("entry not whole") << QByteArray(R"j({"entry": 1.5, "program": "x"})j") << true;
    QTest::newRow("entry huge") << QByteArray(R"j({"entry": 1e300, "program": "x"})j") << true;
    // The limit is 1 << 20 = 1,048,576 bytes and this program has one more. An entry out of range
    // is forgiven in this form, a program too long is not.
    QTest::newRow("program over the limit")
        << QByteArray(R"j({"entry": 99, "program": ")j" + QByteArray((1 << 20) + 1, 'x') +
                      R"j("})j")
        << false;
    // In the second form the same bad index, 99, makes the whole work unfit, even though its
    // program is sound.
    QTest::newRow("every entry, one out of range")
        << QByteArray(R"j({"version": 2, "entry": 3, "file": "", "entries": [)j"
                      R"j({"entry": 99, "program": "x:=1", "prediction": ""}]})j")
        << false;
    QTest::newRow("program a number") << QByteArray(R"j({"entry": 1, "program": 7})j") << false;
    QTest::newRow("no program") << QByteArray(R"j({"entry": 1})j") << false;
    // The file may be left out, as the rows with only an entry and a program show, but if present
    // it may not be a number.
    QTest::newRow("file a number")
        << QByteArray(R"j({"entry": 1, "program": "", "file": 2})j") << false;
    QTest::newRow("entries not a list")
        << QByteArray(R"j({"version": 2, "entry": 1, "entries": {}})j") << false;
    QTest::newRow("an entry of the wrong type")
        << QByteArray(R"j({"version": 2, "entry": 1, "entries": [null]})j") << false;
    // The list is well formed, though empty; the version alone is reason to refuse.
    QTest::newRow("a later version")
        << QByteArray(R"j({"version": 3, "entry": 1, "entries": []})j") << false;
}

void WorkspaceTest::onlyWellFormedWorkIsRestored() {
    QFETCH(QByteArray, json);
    QFETCH(bool, restorable);
    const QJsonObject work = QJsonDocument::fromJson(json).object();
    // restore() is called below whatever canRestore() says, so the test also shows that restore()
    // itself turns bad work away.
    QCOMPARE(Workspace::canRestore(work), restorable);
    Workspace w;
    w.restore(work);
    // What cannot be restored changes nothing.
    QCOMPARE(w.isModified(), restorable);
    // A fresh workspace shows listing 0, so that is what a refused restore must leave in place.
    if (!restorable) QCOMPARE(w.program(), Workspace::originalListing(0));
    if (restorable && !work.contains("version") && !work.value("entry").isDouble()) return;
    // The row with entry 9 holds print(1) and not x, so it is passed over. The rows with 42, -3,
    // 1.5 and 1e300 reach these checks.
    if (restorable && !work.contains("version") && work.value("entry").toDouble() != 9) {
        QCOMPARE(w.entry(), Workspace::kMyProgram);
        QCOMPARE(w.program(), QString("x"));
    }
}

void WorkspaceTest::everyChangedEntryIsKept() {
    Workspace before;
    // Three kinds of change are made: a listing's program, a listing's prediction alone, and My
    // program. They account for the three entries counted at the end.
    before.choose(1);
    before.editProgram("print(2)j");
    before.choose(4);
    before.editPrediction("5 5");
    before.choose(Workspace::kMyProgram);
    before.editProgram("print(10)j");
    Workspace after;
    after.restore(before.autosaved());
    QCOMPARE(after.entry(), Workspace::kMyProgram);
    QCOMPARE(after.program(), QString("print(10)j"));
    after.choose(1);
    QCOMPARE(after.program(), QString("print(2)j"));
    after.choose(4);
    // A changed prediction is enough to keep entry 4, and its program comes back as the original
    // listing.
    QCOMPARE(after.program(), Workspace::originalListing(4));
    QCOMPARE(after.prediction(), QString("5 5"));
    // Unchanged listings are not kept at all.
    QCOMPARE(before.autosaved().value("entries").toArray().size(), 3);
}

void WorkspaceTest::theSizeLimitIsTheProgramFileLimit() {
    // Exactly 1,048,576 one-byte characters still fit and one more does not. The é case below has
    // only 524,289 characters, but they take 1,048,578 bytes, two over the limit.
    QVERIFY(Workspace::fitsTheLimit(QString(1 << 20, 'x')));
    QVERIFY(!Workspace::fitsTheLimit(QString((1 << 20) + 1, 'x')));
    // Counted in UTF-8: an é is two bytes.
    QVERIFY(!Workspace::fitsTheLimit(QString((1 << 19) + 1, QChar(0xE9))));
    // Work over the limit cannot come back either.
    QVERIFY(!Workspace::canRestore({{"entry", 9}, {"program", QString((1 << 20) + 1, 'x')}}));
}

// The guiless main starts no GUI application, so the tests need no display. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(WorkspaceTest)
#include "workspace_test.moc"
