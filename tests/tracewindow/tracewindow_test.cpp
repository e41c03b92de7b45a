// The tracing window offscreen: choosing listings, styling as the student
// types, predictions, stepping, the step limit, problems, files and restoring
// work after a kill.
#include "tracewindow.h"
#include "tracetestmain.h"

#include "editor/codeeditor.h"
#include "qttestsupport.h"
#include "run/programrun.h"

#include <accessibility/announcer.h>
#include <lessons/listing.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {

// Types text as keys, a Return for each line break.
void typeText(QWidget* widget, const QString& text) {
    // Splitting at breaks gives one part more than there are breaks: "a\nb" sends a, Return, b. A
    // trailing break leaves an empty last part, so its Return is still sent, and an empty line
    // sends a Return alone.
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClicks(widget, lines[i]);
    }
}

// The bytes go to disk as given, with no text mode to translate line ends, and replace an earlier
// file at the path. The file closes when the helper returns, so the window can read the whole of
// it straight afterwards.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs `action` and answers the message box it opens with `button`.
SeenBox answering(const std::function<void()>& action, QMessageBox::StandardButton button) {
    // The key that follows the click must not answer the box again.
    return runDismissingBox(action, Qt::Key_Shift, [button](QMessageBox& box) {
        // A box without this button gives null here and gets no click.
        if (QAbstractButton* b = box.button(button)) b->click();
    });
}

// Algorithms count from 1 here while the window's entries count from 0, so entry 2 is compared
// with listingText(3).
QString listingText(int algorithm) {
    QStringList lines;
    // A string_view need not end in a null byte, so its size has to go along with its pointer.
    for (const std::string_view line : listing(algorithm).codeLines()) {
        lines.append(QString::fromUtf8(line.data(), qsizetype(line.size())));
    }
    // Breaks stand between lines and none follows the last, so the result can be compared directly
    // with the editor's plain text.
    return lines.join('\n');
}

}  // namespace

// Qt Test calls init() and cleanup() around each test, and around each data row of a test, so each
// one starts with a new window and an empty state folder. The helpers choose(), typeProgram() and
// press() all wait for the run they may start, so a test can read results on the next line.
class TraceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choosingEachAlgorithm();
    void theSameBeliefAgainSaysWhatToTry();
    void editsAreKeptPerEntry();
    void stylingWhileTyping();
    void prediction_data();
    void prediction();
    void explanationGoesToItsStep();
    void beliefNamedAndRunsCompared();
    void feedbackGoesWithItsText_data();
    void feedbackGoesWithItsText();
    void stepping();
    void stepLimit();
    void errorsListedAndUnderlined();
    void syntaxErrorsWhereTheMistakeIs_data();
    void syntaxErrorsWhereTheMistakeIs();
    void openAndSave();
    void openRefusesWhatIsNotAProgram();
    void failedSaveLosesNothing();
    void unsavedChangesAreAskedAbout();
    void restoreAfterAKill();

private:
    // The entry counts from 0: 0 to 8 are Algorithms 1 to 9, then come My program and Practice.
    void choose(int entry);
    void typeProgram(const QString& text);
    void press(QKeySequence keys);

    // Owns the window and, through it, the widgets the raw pointers below refer to. Once it is
    // reset those pointers dangle until they are looked up again, as restoreAfterAKill does for
    // the editor.
    std::unique_ptr<TraceWindow> window_;
    // Holds the window's saved work for one test. Its folder is removed when init() puts the next
    // one in its place.
    std::unique_ptr<QTemporaryDir> state_;
    CodeEditor* editor_ = nullptr;
    QPlainTextEdit* prediction_ = nullptr;
    QLabel* result_ = nullptr;
    QTableView* trace_ = nullptr;
    QLabel* passes_ = nullptr;
    QListWidget* problems_ = nullptr;
    QComboBox* algorithm_ = nullptr;
};

// Builds the window for one test and fills the widget pointers. The order matters: the state
// folder first, then the window, then the lookups, and last the wait for the window's first run.
void TraceWindowTest::init() {
    state_ = std::make_unique<QTemporaryDir>();
    // This must come before the window is built, so that its saved work goes into the test's own
    // folder and work left from another test or from the user is not picked up.
    qputenv("XDG_STATE_HOME", state_->path().toUtf8());
    window_ = std::make_unique<TraceWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QWidget& w = *window_;
    editor_ = named<CodeEditor>(w, "Pseudocode");
    prediction_ = named<QPlainTextEdit>(w, "Prediction");
    result_ = w.findChild<QLabel*>("resultLabel");
    trace_ = named<QTableView>(w, "Trace table");
    passes_ = w.findChild<QLabel*>("passesLabel");
    problems_ = named<QListWidget>(w, "Problems");
    algorithm_ = named<QComboBox>(w, "Algorithm");
    // A lookup that finds nothing stops the test here, before a null pointer is used.
    QVERIFY(editor_ && prediction_ && result_ && trace_ && passes_ && problems_ && algorithm_);
    // These two are not kept in members, but later tests look them up again and use them without a
    // check of their own.
    QVERIFY(named<QPushButton>(w, "Check prediction"));
    QVERIFY(named<QPlainTextEdit>(w, "Output"));
    window_->waitForRun();
}

void TraceWindowTest::cleanup() {
    // A test may have let the window go already: restoreAfterAKill ends with window_ empty.
    if (window_) {
        window_->waitForRun();
        // Nothing is left to ask about when the test closes the window.
        answering([&] { window_->close(); }, QMessageBox::Discard);
    }
    window_.reset();
}

// Choosing the entry that is already current makes no index change, so the editor's text stays as
// it is and only the wait takes effect.
void TraceWindowTest::choose(int entry) {
    algorithm_->setCurrentIndex(entry);
    window_->waitForRun();
}

// Goes through real key presses, so styling, marks and runs meet each half-typed state on the way
// to the full text. Everything is selected first, so the first key replaces what My program held.
void TraceWindowTest::typeProgram(const QString& text) {
    choose(TraceWindow::kMyProgram);
    editor_->setFocus();
    editor_->selectAll();
    typeText(editor_, text);
    window_->waitForRun();
}

// The keys go to the window and not to a particular field, as its shortcuts do. The wait covers
// shortcuts that need a finished run, such as checking a prediction or stepping.
void TraceWindowTest::press(QKeySequence keys) {
    QTest::keySequence(window_.get(), keys);
    window_->waitForRun();
}

void TraceWindowTest::choosingEachAlgorithm() {
    // Nine listings, then My program at index 9 and Practice at index 10.
    QCOMPARE(algorithm_->count(), 11);
    QCOMPARE(algorithm_->itemText(9), QString("My program"));
    QCOMPARE(algorithm_->itemText(10), QString("Practice"));
    auto* note = window_->findChild<QLabel*>("noteLabel");
    auto* remark = window_->findChild<QLabel*>("remarkLabel");
    for (int k = 1; k <= 9; ++k) {
        choose(k - 1);
        QCOMPARE(algorithm_->itemText(k - 1), QString("Algorithm %1").arg(k));
        QCOMPARE(editor_->toPlainText(), listingText(k));
        // The note belongs to Algorithm 9 alone and the remark to Algorithm 8 alone. Checking both
        // on each pass also shows that they are hidden again when another entry is chosen.
        QCOMPARE(note->isVisible(), k == 9);
        QCOMPARE(remark->isVisible(), k == 8);
        // currentRun() can be null, so it is tested before ran() is asked.
        QVERIFY(window_->currentRun() && window_->currentRun()->ran());
        // Nothing of the run shows before the student predicts or steps.
        QCOMPARE(trace_->model()->rowCount(), 0);
    }
    // The loop ends on Algorithm 9, so the label and the editor still show that entry: the note
    // stands beside the program and is no part of its text.
    QVERIFY(note->text().contains("div operator"));
    QVERIFY(!editor_->toPlainText().contains("Note"));
    choose(TraceWindow::kMyProgram);
    QVERIFY(editor_->toPlainText().isEmpty());
}

// Entry 5 is Algorithm 6 and entry 2 is Algorithm 3. The added line must survive the visit to
// entry 2 and must not show there, and only the restore button takes it away.
void TraceWindowTest::editsAreKeptPerEntry() {
    choose(5);
    editor_->moveCursor(QTextCursor::End);
    typeText(editor_, "\nprint(99)");
    choose(2);
    QCOMPARE(editor_->toPlainText(), listingText(3));
    choose(5);
    QVERIFY(editor_->toPlainText().endsWith("print(99)"));
    QTest::mouseClick(named<QPushButton>(*window_, "Restore listing"), Qt::LeftButton);
    QCOMPARE(editor_->toPlainText(), listingText(6));
}

void TraceWindowTest::stylingWhileTyping() {
    typeProgram("total:=0 { a while comment }\nwhile total < 3 do total := total + 1");
    // Lines and columns count from 0 here, unlike the editor's marks, which count from 1. The
    // styles are read from the block's layout, where a syntax highlighter puts them, and not from
    // the document's own character formats.
    const auto formatAt = [&](int line, int column) {
        const QTextBlock block = editor_->document()->findBlockByNumber(line);
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            // A range covers its start but not its end: one with start 0 and length 5 covers
            // columns 0 to 4, the word "total".
            if (column >= range.start && column < range.start + range.length) return range.format;
        }
        // A character that no range covers gets a plain format, neither italic nor bold, so
        // unstyled text passes the checks for plain text.
        return QTextCharFormat();
    };
    QVERIFY(formatAt(0, 0).fontItalic());    // total
    // Column 13 is the "w" of "while" inside the braces: a keyword within a comment must not be
    // styled as one.
    QVERIFY(!formatAt(0, 13).fontItalic());  // in the comment
    QCOMPARE(formatAt(0, 13).fontWeight(), int(QFont::Normal));
    QCOMPARE(formatAt(1, 0).fontWeight(), int(QFont::Bold));   // while
    QVERIFY(formatAt(1, 6).fontItalic());                      // total
    QCOMPARE(formatAt(1, 16).fontWeight(), int(QFont::Bold));  // do
}

void TraceWindowTest::prediction_data() {
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QString>("prediction");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<int>("step");  // the step offered, from 1; 0 for none
    // Each row holds the algorithm counted from 1, the text typed, how the verdict begins, and the
    // step offered.
    QTest::newRow("right") << 4 << "1 1\n1 2\n2 1\n2 2\n3 1\n3 2"
                           << "Correct" << 0;
    // The program prints "2 1" where "2 2" was typed. That is its third output line, printed at
    // step 9: one step sets n, the first pass of i takes five, then come the steps for i = 2, for
    // j = 1 and the print.
    QTest::newRow("wrong in the middle") << 4 << "1 1\n1 2\n2 2\n2 2\n3 1\n3 2"
                                         << "Output line 3 is wrong" << 9;
    // After the step that sets n, each value takes a loop step and a print, so the fourth value is
    // printed at step 1 + 4 * 2 = 9.
    QTest::newRow("too short") << 1 << "1\n2\n3"
                               << "Output line 4 is missing" << 9;
    QTest::newRow("too long") << 7 << "2\n4\n6\n8\n10\n12\n14"
                              << "Output line 7 is extra" << 21;
    QTest::newRow("No Output for an empty output") << 3 << "no output"
                                                   << "Correct" << 0;
    // The values decide the verdict. Putting them on one line instead of four still counts as
    // correct, though the words differ from a full match.
    QTest::newRow("right values on one line") << 1 << "1, 2, 3, 4"
                                              << "Correct: the values are right" << 0;
    // Nothing typed is not checked: a prediction is asked for.
    QTest::newRow("nothing typed") << 3 << " \n"
                                   << "Type what you expect the program to print first. If you "
                                      "expect it to print nothing, type No Output."
                                   << 0;
}

void TraceWindowTest::prediction() {
    QFETCH(int, algorithm);
    QFETCH(QString, prediction);
    QFETCH(QString, begins);
    QFETCH(int, step);
    choose(algorithm - 1);
    prediction_->setPlainText(prediction);
    QTest::mouseClick(named<QPushButton>(*window_, "Check prediction"), Qt::LeftButton);
    // Only the beginning is compared, since the verdict may go on with an explanation.
    QVERIFY2(result_->text().startsWith(begins), qPrintable(result_->text()));
    auto* go = window_->findChild<QPushButton*>("goToStepButton");
    QCOMPARE(go->isVisible(), step > 0);
    if (step > 0) {
        // The ampersand marks the button's keyboard mnemonic and is not part of the words shown.
        QCOMPARE(go->text().remove('&'), QString("Go to step %1").arg(step));
        QTest::mouseClick(go, Qt::LeftButton);
        // The button counts steps from 1, while currentStep() and the table rows count from 0: "Go
        // to step 9" leads to step and row 8.
        QCOMPARE(window_->currentStep(), step - 1);
        QCOMPARE(trace_->currentIndex().row(), step - 1);
    }
    // Each line of the prediction is marked.
    const int lines = prediction.trimmed().isEmpty() ? 0 : int(prediction.count('\n')) + 1;
    // Six typed lines have five breaks and get six marks. Text of blanks alone, such as " \n",
    // gets none.
    QCOMPARE(int(prediction_->extraSelections().size()), lines);
}

void TraceWindowTest::explanationGoesToItsStep() {
    choose(7);  // Algorithm 8, with n as the main window runs it
    // The listing's n = 1 allows only one pass of the while loop, as i doubles from 1 to 2. With
    // 13 there is a second pass to explain. The break in the search text keeps the match to a line
    // that ends after the 1.
    editor_->setPlainText(editor_->toPlainText().replace("n:=1\n", "n:=13\n"));
    window_->waitForRun();
    prediction_->setPlainText("1 1\n2 2");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    // The program prints "2 1" where the prediction has "2 2", so the explanation must point to
    // the second pass of the while loop and the first of the inner loop's two passes.
    QVERIFY2(result_->text().contains("while i<=n: pass 2"), qPrintable(result_->text()));
    QVERIFY(result_->text().contains("for j: pass 1 of 2"));
    QVERIFY(result_->text().contains("i = 2, j = 1"));
    // Output stays hidden until asked for.
    auto* output = named<QPlainTextEdit>(*window_, "Output");
    QVERIFY(output->toPlainText().isEmpty());
    QTest::mouseClick(named<QPushButton>(*window_, "Show output"), Qt::LeftButton);
    // The output pads its columns with three spaces while predictions are typed with one: spacing
    // plays no part in the comparison.
    QVERIFY(output->toPlainText().startsWith("1   1\n2   1\n2   2\n4   1"));
}

void TraceWindowTest::beliefNamedAndRunsCompared() {
    choose(4);  // Algorithm 5
    auto* compare = named<QPushButton>(*window_, "Compare runs");
    auto* reading = named<QTableView>(*window_, "Your reading");
    QVERIFY(compare && reading);
    // A slip that no belief explains: the verdict as before, nothing to compare.
    prediction_->setPlainText("1 1\n2 1\n2 2\n3 1\n3 2\n3 4");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QVERIFY(result_->text().startsWith("Output line 6 is wrong"));
    QVERIFY(!result_->text().contains("Your prediction is exactly"));
    // Comparing needs a second run to set beside the program's, and only a recognised belief
    // supplies one.
    QVERIFY(!compare->isEnabled());
    // The inner loop read as keeping its first bound.
    prediction_->setPlainText("1 1\n2 1\n3 1");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QVERIFY2(result_->text().contains("kept the bounds it had the first time (from 1 to 1)"),
             qPrintable(result_->text()));
    QVERIFY(result_->text().contains("when i = 2 it runs from 1 to 2"));
    QVERIFY(compare->isEnabled());
    QVERIFY(!reading->isVisible());
    QTest::mouseClick(compare, Qt::LeftButton);
    QVERIFY(reading->isVisible());
    // With the inner loop fixed at 1 to 1, each of three passes of i takes three steps, and the
    // step that sets n makes ten.
    QCOMPARE(reading->model()->rowCount(), 10);
    // Both tables at the step where the runs part, its differences marked.
    QCOMPARE(window_->currentStep(), 7);
    QCOMPARE(trace_->currentIndex().row(), 7);
    QCOMPARE(reading->currentIndex().row(), 7);
    // Counts the cells of a row whose tooltip says they differ. The mark is read from the model's
    // data, so no colours have to be compared.
    const auto marked = [](const QAbstractItemModel* m, int row) {
        int count = 0;
        for (int c = 0; c < m->columnCount(); ++c) {
            count +=
                m->index(row, c).data(Qt::ToolTipRole).toString().startsWith("differs") ? 1 : 0;
        }
        return count;
    };
    QVERIFY(marked(trace_->model(), 7) > 0);
    QVERIFY(marked(reading->model(), 7) > 0);
    // Row 6 is the last step the two runs share, so it must carry no mark.
    QCOMPARE(marked(trace_->model(), 6), 0);
    // The keyboard on the cell that differs; the words say where and how.
    QCOMPARE(QApplication::focusWidget(), reading);
    QVERIFY(reading->currentIndex().data(Qt::ToolTipRole).toString().startsWith("differs"));
    const QString said = window_->findChild<Announcer*>()->text();
    // The belief in the program's own words: its inner loop and its bounds.
    QVERIFY2(said.startsWith("Your reading: the run if \u201C"
                             "for j:=1 to i\u201D kept the bounds it had the first time (from 1 "
                             "to 1). It is not what the program does."),
             qPrintable(said));
    QVERIFY2(said.endsWith("Your reading and the program part at step 8: your reading is at "
                           "line 2, the program at line 3; i is 3 in your reading and blank in "
                           "the program, j is blank in your reading and 2 in the program."),
             qPrintable(said));
    // No marked value is cut short.
    for (int c = 0; c + 1 < reading->model()->columnCount(); ++c) {
        // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, hence the
        // cast. The last column is left out of the loop.
        QVERIFY(reading->columnWidth(c) >=
                static_cast<QAbstractItemView*>(reading)->sizeHintForColumn(c));
    }
    // The reading keeps step with the program's run.
    press(QKeySequence(Qt::Key_F10));
    // One step forward goes from row 7 to 8, and the two steps back that follow end on row 6, so
    // the reading follows in both directions and across the point where the runs part.
    QCOMPARE(reading->currentIndex().row(), 8);
    press(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    press(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    QCOMPARE(reading->currentIndex().row(), 6);
    // A change to the program is a new run: the reading goes.
    editor_->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor_, " ");
    window_->waitForRun();
    QVERIFY(!reading->isVisible());
    // A reading that ends where the program goes on says so.
    choose(0);
    // This reading stops after three values, at step 1 + 3 * 2 = 7. The program still has step 8,
    // where i becomes 4, so the message has no line of the reading to name.
    prediction_->setPlainText("1\n2\n3");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QTest::mouseClick(compare, Qt::LeftButton);
    const QString ended = window_->findChild<Announcer*>()->text();
    QVERIFY2(ended.endsWith("Your reading and the program part at step 8: your reading has "
                            "ended, and the program goes on at line 2, i is 4."),
             qPrintable(ended));
}

void TraceWindowTest::feedbackGoesWithItsText_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("the program edited") << "edit";
    QTest::newRow("another algorithm chosen") << "choose";
    QTest::newRow("My program started afresh") << "new";
    QTest::newRow("an exercise opened") << "exercise";
}

// A verdict, its beliefs, its Go to step, a Compare runs view and a status
// line belong to one text of one entry: after any change, none is left.
void TraceWindowTest::feedbackGoesWithItsText() {
    // First builds up all the feedback for Algorithm 8, then makes the one change named by the
    // data row, and checks that nothing of it is left.
    QFETCH(QString, change);
    choose(7);  // Algorithm 8
    auto* reading = named<QTableView>(*window_, "Your reading");
    auto* goTo = window_->findChild<QPushButton*>("goToStepButton");
    auto* compare = named<QPushButton>(*window_, "Compare runs");
    // Read as if the test "i<=n" left n out: a belief, a step, two runs.
    prediction_->setPlainText("No Output");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QVERIFY2(result_->text().contains("Your prediction is exactly"), qPrintable(result_->text()));
    QVERIFY(goTo->isVisible());
    QTest::mouseClick(compare, Qt::LeftButton);
    QVERIFY(reading->isVisible());
    // A message planted here makes it certain that the status bar has something to clear.
    window_->statusBar()->showMessage("said of Algorithm 8");
    // Apart from choose(), the branches do not wait for a run, so the checks that follow them see
    // the window as the change itself left it.
    if (change == "edit") {
        editor_->setFocus();
        editor_->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor_, " ");
    } else if (change == "choose") {
        choose(1);
    } else if (change == "new") {
        window_->findChild<QAction*>("actionNew")->trigger();
    } else {
        QVERIFY(window_->openExerciseCode("count-up-v2-1"));
    }
    // At once, before any run of the new text.
    QCOMPARE(result_->text(), QString("Type what you expect the program to print, then check it."));
    QVERIFY(!goTo->isVisible());
    QVERIFY(!compare->isEnabled());
    QVERIFY(!reading->isVisible());
    QVERIFY(!window_->statusBar()->currentMessage().contains("Algorithm 8"));
    window_->waitForRun();
    // Checked a second time because the run of the new text has now ended, and its arrival must
    // not bring the old feedback back.
    QVERIFY(!reading->isVisible());
    QVERIFY(!goTo->isVisible());
}

void TraceWindowTest::stepping() {
    choose(3);  // Algorithm 4
    // A step of -1 means that no step has been taken yet, so four presses of F10 end at 3, the
    // fourth step.
    QCOMPARE(window_->currentStep(), -1);
    QVERIFY(passes_->text().startsWith("Before the first step"));
    for (int i = 0; i < 4; ++i) press(Qt::Key_F10);
    QCOMPARE(window_->currentStep(), 3);
    // Editor lines count from 1, and 0 stands for no current line, as checked further down.
    QCOMPARE(editor_->currentLine(), 4);  // print(i,j )
    // Sixteen steps: one sets n, and each of three passes of i takes one step for i and two each
    // for j = 1 and j = 2, so 1 + 3 * 5. Step 4 is the first print.
    QCOMPARE(passes_->text(),
             QString("Step 4 of 16, line 4. for i: pass 1 of 3, for j: pass 1 of 2.  "
                     "n = 3, i = 1, j = 1"));
    press(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    QCOMPARE(window_->currentStep(), 2);
    QCOMPARE(trace_->currentIndex().row(), 2);
    press(Qt::Key_F5);
    // F5 runs on to the last of the 16 steps, index 15.
    QCOMPARE(window_->currentStep(), 15);
    press(Qt::Key_F10);  // no step past the last
    QCOMPARE(window_->currentStep(), 15);
    press(QKeySequence(Qt::CTRL | Qt::Key_F5));
    QCOMPARE(window_->currentStep(), -1);
    QCOMPARE(editor_->currentLine(), 0);
    // A click on a row goes to that step.
    const QRect row = trace_->visualRect(trace_->model()->index(5, 1));
    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the table. The rows must still be there after the return to the start, or the rectangle
    // would be empty.
    QTest::mouseClick(trace_->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(window_->currentStep(), 5);
}

void TraceWindowTest::stepLimit() {
    // i stays at 1, so the loop has no end of its own and only the step limit stops it.
    typeProgram("i:=1\nwhile i > 0 do\n  print(i)");
    // Reaching the limit still counts as having run: the trace is kept and can be stepped through.
    QVERIFY(window_->currentRun()->ran());
    QCOMPARE(window_->currentRun()->result.trace.size(), std::size_t(1000000));
    // This flag hides the named() lookup for the rest of the test. The loop accepts the message at
    // any place in the list.
    bool named = false;
    for (int i = 0; i < problems_->count(); ++i) {
        named =
            named || (problems_->item(i)->text().startsWith("line 2, column 1: the step limit") &&
                      problems_->item(i)->text().contains("i did not change"));
    }
    QVERIFY(named);
    press(Qt::Key_F5);
    QCOMPARE(window_->currentStep(), 999999);
    QCOMPARE(trace_->model()->rowCount(), 1000000);
    // After the first assignment, each pass takes a test and a print, so pass k is tested at step
    // 2k. The last step, 1000000, is therefore the test of pass 500000.
    QVERIFY(passes_->text().contains("pass 500000"));
}

void TraceWindowTest::errorsListedAndUnderlined() {
    typeProgram("x := 1\nWhile x do\n  y = 2");
    QCOMPARE(problems_->count(), 2);
    QCOMPARE(problems_->item(0)->text(), QString("line 2, column 1: keywords are lowercase: write "
                                                 "\u201Cwhile\u201D, not \u201CWhile\u201D"));
    QCOMPARE(editor_->marks().size(), 2);
    QCOMPARE(editor_->marks()[1].line, 3);
    // Columns count from 1: two spaces, "y" and a space come before the "=", which puts it at
    // column 5.
    QCOMPARE(editor_->marks()[1].column, 5);
    // The underline is an extra selection at the mark, with its message.
    bool underlined = false;
    for (const auto& s : editor_->extraSelections()) {
        // The editor may hold other extra selections, so the one sought must have the wavy
        // underline, the right start and the message about ":=" all at once.
        underlined = underlined || (s.format.underlineStyle() == QTextCharFormat::WaveUnderline &&
                                    s.cursor.selectionStart() == editor_->positionOf(3, 5) &&
                                    s.format.toolTip().contains(":="));
    }
    QVERIFY(underlined);
    QCOMPARE(trace_->model()->rowCount(), 0);
    // Sending the signal directly stands for activating the item, whichever key or mouse action
    // does so on the platform.
    emit problems_->itemActivated(problems_->item(1));
    QCOMPARE(editor_->textCursor().position(), editor_->positionOf(3, 5));
}

// A misspelt keyword at its name, what a line lacks at the end of that line.
void TraceWindowTest::syntaxErrorsWhereTheMistakeIs_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("misspelt keyword")
        << "n:=3\nfro i:=1 to n do print(i)" << 2 << 1
        << "line 2, column 1: \u201Cfro\u201D is not a keyword: did you mean \u201Cfor\u201D?";
    // "for i:=1 to n" has 13 characters, so column 14 is just past its end, where "do" belongs,
    // and not on the next line where the parser meets print.
    QTest::newRow("missing do") << "n:=3\nfor i:=1 to n\n   print(i)" << 2 << 14
                                << "line 2, column 14: the \u201Cfor\u201D on this line needs "
                                   "\u201Cdo\u201D at the end of its bounds";
}

void TraceWindowTest::syntaxErrorsWhereTheMistakeIs() {
    QFETCH(QString, program);
    typeProgram(program);
    // One mistake gives one problem: what follows the misspelt or missing word must not be
    // reported as well.
    QCOMPARE(problems_->count(), 1);
    QTEST(problems_->item(0)->text(), "shown");
    QCOMPARE(editor_->marks().size(), 1);
    QTEST(editor_->marks()[0].line, "line");
    QTEST(editor_->marks()[0].column, "column");
}

void TraceWindowTest::openAndSave() {
    QTemporaryDir dir;
    const QString path = dir.filePath("loop.txt");
    writeFile(path, "for k := 1 to 2 do\n   print(k)\n");
    QFile file(path);
    QVERIFY(window_->openFile(path));
    window_->waitForRun();
    QCOMPARE(window_->entry(), TraceWindow::kMyProgram);
    // The final break is kept, so the text typed at the end below starts a third line.
    QCOMPARE(editor_->toPlainText(), QString("for k := 1 to 2 do\n   print(k)\n"));
    QVERIFY(window_->windowTitle().startsWith("loop.txt"));
    editor_->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor_, "print(3)");
    QVERIFY(window_->isDirty());
    QVERIFY(window_->saveTo(path));
    QVERIFY(!window_->isDirty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are read back from disk: the file holds exactly what the editor showed, with no
    // break added after the last line.
    QCOMPARE(file.readAll(), QByteArray("for k := 1 to 2 do\n   print(k)\nprint(3)"));
}

void TraceWindowTest::openRefusesWhatIsNotAProgram() {
    QTemporaryDir dir;
    const QString binary = dir.filePath("picture.png");
    writeFile(binary, "\x89PNG\r\n\x1a\n\xff\xfe");
    const QString large = dir.filePath("large.txt");
    // One byte over 1 MiB, 1048577 in all. It holds nothing but spaces, so its size is the only
    // ground for refusing it.
    writeFile(large, QByteArray((1 << 20) + 1, ' '));
    choose(1);
    for (const QString& path : {binary, large, dir.path(), dir.filePath("missing.txt")}) {
        // Starts as true, so the check below passes only if openFile() was really called and
        // returned false.
        bool opened = true;
        const SeenBox box = runDismissingBox([&] { opened = window_->openFile(path); });
        QVERIFY(!opened);
        QVERIFY2(box.shown, qPrintable(path));
        QVERIFY(!box.text.isEmpty());
        // A refused file must change neither the entry nor its text. Entry 1 is chosen beforehand
        // because an accepted file would have moved the window to My program.
        QCOMPARE(window_->entry(), 1);
        QCOMPARE(editor_->toPlainText(), listingText(2));
    }
}

void TraceWindowTest::failedSaveLosesNothing() {
    typeProgram("print(1)");
    const SeenBox box =
        runDismissingBox([&] { QVERIFY(!window_->saveTo("/nonexistent-folder/x.txt")); });
    QVERIFY(box.shown);
    QVERIFY(box.text.contains("could not be saved"));
    // The program still counts as unsaved, so the window will go on asking before it is thrown
    // away.
    QVERIFY(window_->isDirty());
    QCOMPARE(editor_->toPlainText(), QString("print(1)"));
}

void TraceWindowTest::unsavedChangesAreAskedAbout() {
    typeProgram("print(1)");
    QAction* newAction = window_->findChild<QAction*>("actionNew");
    // Cancel keeps the program.
    SeenBox box = runDismissingBox([&] { newAction->trigger(); }, Qt::Key_Escape);
    QVERIFY(box.shown);
    QCOMPARE(editor_->toPlainText(), QString("print(1)"));
    // Discard starts afresh.
    box = answering([&] { newAction->trigger(); }, QMessageBox::Discard);
    QVERIFY(box.shown);
    QVERIFY(editor_->toPlainText().isEmpty());
    QVERIFY(!window_->isDirty());
}

void TraceWindowTest::restoreAfterAKill() {
    typeProgram("print(42)");
    prediction_->setPlainText("42");
    // The work reaches the state folder a moment after the last change, in
    // a file of this window's own.
    const QDir folder(state_->filePath("cyclework-trace"));
    const auto saved = [&] { return folder.entryList({"unsaved-work*.json"}, QDir::Files); };
    QTRY_VERIFY_WITH_TIMEOUT(saved().size() == 1, 5000);
    // A kill: the window goes without closing.
    window_.reset();
    // The file must outlive the window that wrote it, since it is all the next window has to
    // restore from.
    QCOMPARE(saved().size(), 1);
    window_ = std::make_unique<TraceWindow>();
    window_->show();
    const SeenBox box = answering([&] { window_->offerRestore(); }, QMessageBox::Yes);
    QVERIFY(box.shown);
    window_->waitForRun();
    QCOMPARE(window_->entry(), TraceWindow::kMyProgram);
    // The old pointer belonged to the window that is gone. The prediction is looked up anew below
    // for the same reason.
    editor_ = named<CodeEditor>(*window_, "Pseudocode");
    QCOMPARE(editor_->toPlainText(), QString("print(42)"));
    QCOMPARE(named<QPlainTextEdit>(*window_, "Prediction")->toPlainText(), QString("42"));
    // A clean exit leaves nothing to restore.
    answering([&] { window_->close(); }, QMessageBox::Discard);
    window_.reset();
    // Closing removes the saved file, while destroying the window without closing it left the file
    // in place.
    QVERIFY(saved().isEmpty());
}

// A belief named twice in a row: the second verdict says what to try next.
void TraceWindowTest::theSameBeliefAgainSaysWhatToTry() {
    choose(0);
    const QString tryNext = "This belief came up in your last check too.";
    prediction_->setPlainText("1\n2\n3");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QVERIFY(result_->text().contains("stopped before its last value"));
    QVERIFY(!result_->text().contains(tryNext));
    // The same three values on one line: the belief is recognised by the values, so a new layout
    // does not make it a different one.
    prediction_->setPlainText("1, 2, 3");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QVERIFY2(result_->text().contains(tryNext) && result_->text().contains("desk check"),
             qPrintable(result_->text()));
    // A right check between: no longer in a row.
    prediction_->setPlainText("1\n2\n3\n4");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    prediction_->setPlainText("1\n2\n3");
    press(QKeySequence(Qt::CTRL | Qt::Key_Return));
    // The correct check in between broke the row, so the belief is treated as if it came up for
    // the first time.
    QVERIFY(!result_->text().contains(tryNext));
}

CYCLEWORK_TRACE_TEST(TraceWindowTest)
#include "tracewindow_test.moc"
