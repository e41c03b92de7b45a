// No lost work: a window's own autosave beside another's, a state folder
// that cannot be written or is full, damaged autosave files, one size limit
// on every path, a file changed by another program, the Edit menu following
// the focus, and a desk-check verdict that belongs to one program.
#include "panels/deskcheckmodel.h"
#include "traceapplication.h"
#include "tracewindow.h"

#include "qttestsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Drives real tracing windows through edits, saves, closes and restarts, and checks that unsaved
// work survives on disk. Every test starts with an empty temporary state folder, named in
// XDG_STATE_HOME before a window opens. Destroying a window without closing it stands for a crash
// and leaves its autosave behind, while closing it and choosing Discard is the clean way out.
// Message boxes would block a test, so actions that may raise one go through a helper that clicks
// a button and returns the texts shown, which the tests then count and read.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed when the local QFile goes out of scope, so the bytes have left its buffer
    // by the time the caller goes on.
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, so a caller that compares with non-empty bytes also
// proves that the file exists.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `action`, answering each message box it opens with the button whose
// text starts with `button` (or the default one), and returns their texts.
QStringList answeringEach(const std::function<void()>& action, const QString& button = {}) {
    QStringList seen;
    QTimer timer;
    // A modal box runs an event loop of its own inside action(), and this timer keeps firing
    // there. That is how a box gets its answer while the call that opened it is still waiting. The
    // lambda captures locals by reference, which holds because the timer is destroyed when the
    // function returns.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Hidden boxes are passed over, so one that was answered but not yet deleted is not
            // recorded a second time.
            if (!box || !box->isVisible()) continue;
            seen.append(box->text());
            QAbstractButton* chosen = box->defaultButton();
            for (QAbstractButton* b : box->buttons()) {
                // The text is a copy, so removing the mnemonic mark leaves the button as it was:
                // "&Discard" matches "Discard". If no button matches, the default one found above
                // stays chosen.
                if (!button.isEmpty() && b->text().remove('&').startsWith(button)) chosen = b;
            }
            // A box without a default button would otherwise stay open and hold up the test.
            if (!chosen && !box->buttons().isEmpty()) chosen = box->buttons().first();
            if (chosen) chosen->click();
        }
    });
    timer.start(20);
    action();
    // Allows about three more ticks for a box that opens just after the action has returned.
    QTest::qWait(60);
    return seen;
}

}  // namespace

// QtTest runs the private slots as tests, apart from initTestCase, init and cleanup, which it
// calls around them, and the slot ending in _data, which supplies rows to the test of the same
// name. Helpers must stay outside that section, or they would be run as tests too.
class LostWorkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTraceApplication(); }
    void init();
    void cleanup();
    void eachWindowKeepsItsOwnWork();
    void aNewStartOffersOnlyTheWorkOfGoneWindows();
    void everyChangedEntryComesBack();
    void damagedWorkIsSetAsideNotOffered_data();
    void damagedWorkIsSetAsideNotOffered();
    void aStateFolderThatCannotBeWrittenIsSaidOnce();
    void aFullStateFolderIsSaid();
    void oneSizeLimit();
    void aFileChangedOnDiskIsAskedAbout();
    void editActionsFollowTheFocus();
    void aDeskVerdictBelongsToItsProgram();

private:
    std::unique_ptr<TraceWindow> open();
    QStringList autosaves() const;

    // Owns the folder on disk: resetting it deletes the folder with all that the test left there.
    std::unique_ptr<QTemporaryDir> state_;
};

// QtTest calls this before every test and every data row, so no autosave carries over from one to
// the next. It also replaces the variable where an earlier test had pointed it elsewhere.
void LostWorkTest::init() {
    state_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", state_->path().toUtf8());
}

void LostWorkTest::cleanup() { state_.reset(); }

std::unique_ptr<TraceWindow> LostWorkTest::open() {
    auto window = std::make_unique<TraceWindow>();
    window->show();
    // Gives null when the window never appears on screen.
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    // The window's first run is finished before a test touches it, so its results cannot arrive in
    // the middle of an edit.
    window->waitForRun();
    return window;
}

// Lists the autosaves of all windows, sorted by name. A folder that does not exist yet gives an
// empty list.
QStringList LostWorkTest::autosaves() const {
    return QDir(state_->filePath("cyclework-trace"))
        .entryList({"unsaved-work*.json"}, QDir::Files, QDir::Name);
}

void LostWorkTest::eachWindowKeepsItsOwnWork() {
    auto first = open();
    auto second = open();
    QVERIFY(first && second);
    named<QPlainTextEdit>(*first, "Pseudocode")->setPlainText("print(1)");
    named<QPlainTextEdit>(*second, "Pseudocode")->setPlainText("print(2)");
    // Autosaves are written some time after the edit, so the count is polled for up to five
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(autosaves().size(), 2, 5000);
    // A clean quit removes only its own.
    answeringEach([&] { first->close(); }, "Discard");
    first.reset();
    QCOMPARE(autosaves().size(), 1);
    // The count alone would also pass if the first window had removed the wrong file, so the text
    // of the one left is checked.
    QVERIFY(readFile(state_->filePath("cyclework-trace/" + autosaves()[0])).contains("print(2)"));
    answeringEach([&] { second->close(); }, "Discard");
}

void LostWorkTest::aNewStartOffersOnlyTheWorkOfGoneWindows() {
    auto living = open();
    auto crashing = open();
    named<QPlainTextEdit>(*living, "Pseudocode")->setPlainText("print(1)");
    named<QPlainTextEdit>(*crashing, "Pseudocode")->setPlainText("print(2)");
    QTRY_COMPARE_WITH_TIMEOUT(autosaves().size(), 2, 5000);
    // Destruction sends no close event, so the window neither asks about its work nor tidies up
    // its autosave.
    crashing.reset();  // gone without closing
    auto started = open();
    const QStringList asked = answeringEach([&] { started->offerRestore(); }, "Yes");
    // Two autosaves exist but one question is asked: the file of the window still open is not
    // offered.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(named<QPlainTextEdit>(*started, "Pseudocode")->toPlainText(), QString("print(2)"));
    // The living window's work is untouched, and still its own.
    QCOMPARE(named<QPlainTextEdit>(*living, "Pseudocode")->toPlainText(), QString("print(1)"));
    QCOMPARE(autosaves().size(), 2);
    // Both gone: the next start offers both, the second in a window of its own.
    living.reset();
    started.reset();
    auto again = open();
    // Top-level widgets include more than tracing windows, so a growing count is only a first
    // sign. The loop below looks for the window itself.
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    QCOMPARE(answeringEach([&] { again->offerRestore(); }, "Yes").size(), 2);
    QVERIFY(int(QApplication::topLevelWidgets().size()) > windowsBefore);
    // The test does not own these windows. A guarded pointer turns null if one is deleted on
    // closing.
    QList<QPointer<TraceWindow>> others;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* other = qobject_cast<TraceWindow*>(w); other && other != again.get()) {
            others.append(other);
        }
    }
    QCOMPARE(others.size(), 1);
    // Either program may land in the second window, so only the common start of the two is
    // checked.
    QCOMPARE(named<QPlainTextEdit>(*others[0], "Pseudocode")->toPlainText().startsWith("print("),
             true);
    for (const QPointer<TraceWindow>& other : others) {
        // Left open, this window would live on into the next test and be found among its top-level
        // widgets.
        if (other) answeringEach([&] { other->close(); }, "Discard");
    }
    answeringEach([&] { again->close(); }, "Discard");
}

void LostWorkTest::everyChangedEntryComesBack() {
    auto window = open();
    auto* box = named<QComboBox>(*window, "Algorithm");
    auto* editor = named<QPlainTextEdit>(*window, "Pseudocode");
    // Three entries are edited in turn, and one of them gets a prediction as well, so the autosave
    // has to hold more than the entry on screen at the end.
    box->setCurrentIndex(0);
    editor->setPlainText("print(11)");
    box->setCurrentIndex(1);
    editor->setPlainText("print(22)");
    named<QPlainTextEdit>(*window, "Prediction")->setPlainText("22");
    box->setCurrentIndex(TraceWindow::kMyProgram);
    editor->setPlainText("print(99)");
    // A fixed wait, because the number of files cannot show that the last edit is in: the first
    // save already brings it to one.
    QTest::qWait(1200);
    // The old window must be gone before the new one opens. With a plain assignment, open() would
    // run while the old one was still alive, and its work would not be offered.
    window.reset();
    window = open();
    answeringEach([&] { window->offerRestore(); }, "Yes");
    // The earlier pointers belonged to the destroyed window and have to be looked up again.
    box = named<QComboBox>(*window, "Algorithm");
    editor = named<QPlainTextEdit>(*window, "Pseudocode");
    // Read before the chooser is touched: the restored window shows the entry that was on screen
    // when the old one went.
    QCOMPARE(editor->toPlainText(), QString("print(99)"));
    box->setCurrentIndex(0);
    QCOMPARE(editor->toPlainText(), QString("print(11)"));
    box->setCurrentIndex(1);
    QCOMPARE(editor->toPlainText(), QString("print(22)"));
    // The prediction was typed while entry 1 was chosen, so it is looked for there.
    QCOMPARE(named<QPlainTextEdit>(*window, "Prediction")->toPlainText(), QString("22"));
    answeringEach([&] { window->close(); }, "Discard");
}

// The rows fail at different depths: text that is no JSON at all, valid JSON that is not an
// object, an object whose fields have the wrong types, and a string that is not valid UTF-8.
void LostWorkTest::damagedWorkIsSetAsideNotOffered_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("truncated") << QByteArray(R"j({"entry": 9, "program": "pri)j");
    // The length is given because the bytes include a zero, where the constructor would otherwise
    // stop after four of the nine.
    QTest::newRow("random bytes") << QByteArray("\x13\x8f\xe2 \x00\x01 zz", 9);
    QTest::newRow("an array") << QByteArray("[1, 2, 3]");
    QTest::newRow("null") << QByteArray("null");
    QTest::newRow("wrong types") << QByteArray(R"j({"entry": "nine", "program": 4})j");
    QTest::newRow("invalid UTF-8") << QByteArray("{\"entry\": 9, \"program\": \"\xff\xfe\"}");
}

void LostWorkTest::damagedWorkIsSetAsideNotOffered() {
    QFETCH(QByteArray, bytes);
    // No window has run yet in this test, so the folder has to be made before the file is planted
    // in it.
    QDir().mkpath(state_->filePath("cyclework-trace"));
    const QString file = state_->filePath("cyclework-trace/unsaved-work-lost.json");
    writeFile(file, bytes);
    auto window = open();
    // No button is named, so the box gets its default answer.
    const QStringList seen = answeringEach([&] { window->offerRestore(); });
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen[0].contains("could not be read back"), qPrintable(seen[0]));
    // Nothing changed here, and nothing is lost: the file is set aside.
    QVERIFY(!window->isDirty());
    QCOMPARE(window->entry(), 0);
    QVERIFY(!QFile::exists(file));
    const QStringList aside = QDir(state_->filePath("cyclework-trace"))
                                  .entryList({"unsaved-work-lost.damaged-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    // The damaged file keeps its exact bytes under the new name, so whatever is still readable in
    // it can be recovered by hand.
    QCOMPARE(readFile(state_->filePath("cyclework-trace/" + aside[0])), bytes);
    window->close();
}

void LostWorkTest::aStateFolderThatCannotBeWrittenIsSaidOnce() {
    // A file where the state folder should be: nothing can be written there,
    // whoever the user is.
    const QString blocked = state_->filePath("blocked");
    writeFile(blocked, "not a folder");
    // Set before the window opens, in place of the folder that init() gave.
    qputenv("XDG_STATE_HOME", blocked.toUtf8());
    auto window = open();
    auto* label = named<QLabel>(*window, "Unsaved work");
    auto* editor = named<QPlainTextEdit>(*window, "Pseudocode");
    QVERIFY(label && !label->isVisible());
    // The wait is part of the action, so the box raised by the delayed save appears while the
    // helper is still answering.
    QStringList seen = answeringEach([&] { editor->setPlainText("print(1)"), QTest::qWait(1500); });
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen[0].contains("cannot keep a copy"));
    QVERIFY(label->isVisible());
    QVERIFY(label->text().startsWith("Unsaved work is not being kept"));
    // Said once: a second failure adds no message.
    seen = answeringEach([&] { editor->setPlainText("print(2)"), QTest::qWait(1500); });
    QCOMPARE(seen.size(), 0);
    // Writable again: said so, and the work is kept.
    QFile::remove(blocked);
    // The path is the same as before, now a folder, so the window can recover without a new
    // setting or a restart.
    QDir().mkpath(blocked + "/cyclework-trace");
    // A further edit gives the window a reason to save again. The label goes once that save
    // succeeds.
    editor->setPlainText("print(3)");
    QTRY_VERIFY_WITH_TIMEOUT(!label->isVisible(), 5000);
    QVERIFY(window->statusBar()->currentMessage().contains("kept again"));
    answeringEach([&] { window->close(); }, "Discard");
}

void LostWorkTest::aFullStateFolderIsSaid() {
    const QString mount = state_->filePath("tiny");
    QDir().mkpath(mount);
    // Any result but 0 skips the test, whether mounting was refused or the command could not be
    // started.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", mount}) != 0) {
        QSKIP("no tmpfs can be mounted here (it needs root and a kernel that lets us)");
    }
    // Runs on early returns too. The window is declared later and so is destroyed first, and the
    // unmount comes before cleanup() deletes the folder that holds the mount point.
    const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mount}); });
    QDir().mkpath(mount + "/cyclework-trace");
    // Fill it up.
    {
        QFile filler(mount + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        // 64 KB into a 16 KB file system: the write is expected to fall short, so its result is
        // not checked.
        filler.write(QByteArray(64 * 1024, 'x'));
    }
    qputenv("XDG_STATE_HOME", mount.toUtf8());
    auto window = open();
    const QStringList seen = answeringEach([&] {
        named<QPlainTextEdit>(*window, "Pseudocode")->setPlainText(QString(8000, 'x'));
        QTest::qWait(1500);
    });
    // Nothing half-written is left for a later start to offer.
    for (const QFileInfo& f :
         QDir(mount + "/cyclework-trace").entryInfoList({"*.json"}, QDir::Files)) {
        // A folder with no such file passes. What must not be there is an empty one, left by a
        // save that created its file and then found no room.
        QVERIFY2(f.size() > 0, qPrintable(f.fileName()));
    }
    QCOMPARE(seen.size(), 1);
    QVERIFY(named<QLabel>(*window, "Unsaved work")->isVisible());
    // A program saved onto the full disk fails aloud and loses nothing.
    const QStringList failures = answeringEach([&] { QVERIFY(!window->saveTo(mount + "/p.txt")); });
    QCOMPARE(failures.size(), 1);
    QVERIFY(failures[0].contains("could not be saved"));
    // The failed save must not leave a partial file under the name the user chose.
    QVERIFY(!QFileInfo::exists(mount + "/p.txt"));
    answeringEach([&] { window->close(); }, "Discard");
}

void LostWorkTest::oneSizeLimit() {
    auto window = open();
    auto* editor = named<QPlainTextEdit>(*window, "Pseudocode");
    named<QComboBox>(*window, "Algorithm")->setCurrentIndex(TraceWindow::kMyProgram);
    // The editor takes no change past the limit.
    editor->setFocus();
    // One character past the limit: 1,048,577 against 1,048,576. The paste is refused as a whole
    // and not cut to fit, so the editor stays empty.
    QGuiApplication::clipboard()->setText(QString((1 << 20) + 1, 'x'));
    editor->paste();
    QVERIFY(editor->toPlainText().isEmpty());
    QVERIFY(window->statusBar()->currentMessage().contains("at most 1 MB"));
    // Up to it, typing, saving and opening again agree.
    QGuiApplication::clipboard()->setText(QString(1 << 20, 'y'));
    editor->paste();
    QCOMPARE(editor->toPlainText().size(), 1 << 20);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.txt");
    QVERIFY(window->saveTo(path));
    // The letter takes one byte in UTF-8, so characters and bytes agree here. An added line end
    // would show up as one byte too many.
    QCOMPARE(QFileInfo(path).size(), qint64(1 << 20));
    QVERIFY(window->openFile(path));
    // The program is saved, so no box is expected and no helper is used to answer one.
    window->close();
}

void LostWorkTest::aFileChangedOnDiskIsAskedAbout() {
    QTemporaryDir dir;
    const QString path = dir.filePath("loop.txt");
    writeFile(path, "print(1)");
    auto window = open();
    auto* editor = named<QPlainTextEdit>(*window, "Pseudocode");
    QVERIFY(window->openFile(path));
    editor->setPlainText("print(2)");
    // The window read "print(1)" when it opened the file, so the file now differs both from what
    // it read and from what it is about to write.
    writeFile(path, "print(3)");  // another editor
    // Take theirs: the file's version comes in, the file is as they left it.
    QStringList seen = answeringEach([&] { QVERIFY(window->saveTo(path)); }, "Take theirs");
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen[0].contains("changed by another program"));
    QCOMPARE(editor->toPlainText(), QString("print(3)"));
    QCOMPARE(readFile(path), QByteArray("print(3)"));
    // Keep mine: written over theirs, on purpose.
    editor->setPlainText("print(4)");
    writeFile(path, "print(5)");
    seen = answeringEach([&] { QVERIFY(window->saveTo(path)); }, "Keep mine");
    QCOMPARE(seen.size(), 1);
    QCOMPARE(readFile(path), QByteArray("print(4)"));
    // Unchanged on disk: no question.
    editor->setPlainText("print(6)");
    // This also shows that "Keep mine" made the written text the known version. If the window
    // still compared with an older one, it would ask again here.
    QCOMPARE(answeringEach([&] { QVERIFY(window->saveTo(path)); }).size(), 0);
    QCOMPARE(readFile(path), QByteArray("print(6)"));
    window->close();
}

void LostWorkTest::editActionsFollowTheFocus() {
    // Comes first because the Paste triggered below has no check of its own: a warning is the sign
    // that it went to the wrong widget.
    failOnAnyWarning();
    auto window = open();
    QAction* paste = window->findChild<QAction*>("actionPaste");
    QAction* copy = window->findChild<QAction*>("actionCopy");
    QAction* undo = window->findChild<QAction*>("actionUndo");
    auto* box = named<QComboBox>(*window, "Algorithm");
    box->setFocus();
    // Focus may arrive only after events are handled, so it is polled. The cast gives both sides
    // the same pointer type, as QCOMPARE needs.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    QVERIFY(!paste->isEnabled() && !copy->isEnabled() && !undo->isEnabled());
    // Sent anyway, it reaches no widget that cannot take it: no warning.
    paste->trigger();
    auto* editor = named<QPlainTextEdit>(*window, "Pseudocode");
    editor->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
    // What is on the clipboard depends on what ran before, so a disabled Paste is accepted when
    // the editor itself has nothing it could take.
    QVERIFY(paste->isEnabled() || !editor->canPaste());
    // Nothing is selected yet. Selecting the listing is what turns Copy on.
    QVERIFY(!copy->isEnabled());
    editor->selectAll();
    QVERIFY(copy->isEnabled());
    // The key replaces the selected text, which gives Undo a change to take back.
    QTest::keyClicks(editor, "x");
    QVERIFY(undo->isEnabled());
    // The output view is read-only: copy yes, paste no.
    QTest::mouseClick(named<QPushButton>(*window, "Show output"), Qt::LeftButton);
    auto* output = named<QPlainTextEdit>(*window, "Output");
    QTRY_VERIFY(output->isVisible());
    output->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(output));
    QVERIFY(!paste->isEnabled());
    answeringEach([&] { window->close(); }, "Discard");
}

void LostWorkTest::aDeskVerdictBelongsToItsProgram() {
    auto window = open();
    auto* verdict = window->findChild<QLabel*>("deskVerdictLabel");
    window->setDeskCheck(true);
    window->checkDeskRow();  // an empty row: wrong
    QVERIFY(!verdict->text().isEmpty());
    named<QComboBox>(*window, "Algorithm")->setCurrentIndex(TraceWindow::kMyProgram);
    // An unfinished loop, so the new program gives no run that could overwrite the old verdict.
    // The label must be emptied by the change of program itself.
    named<QPlainTextEdit>(*window, "Pseudocode")->setPlainText("While x do");
    window->waitForRun();
    QVERIFY2(verdict->text().isEmpty(), qPrintable(verdict->text()));
    answeringEach([&] { window->close(); }, "Discard");
}

// The moc include after this line is needed because a class with Q_OBJECT is declared in a source
// file and not in a header. It must come after the class.
CYCLEWORK_QT_TEST(LostWorkTest)
#include "lostwork_test.moc"
