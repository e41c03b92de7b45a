// The tracing window's desk check, its trace exports and copy, and the
// worksheet PDF, read back with pdftotext.
#include "printing/worksheet.h"
#include "panels/deskcheckmodel.h"
#include "panels/markcolors.h"
#include "practice/classsetdialog.h"
#include "printing/exports.h"
#include "qttestsupport.h"
#include "run/programrun.h"
#include "tracetestmain.h"
#include "tracewindow.h"

#include <accessibility/announcer.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// RFC 4180, enough to read back what the export writes.
QList<QStringList> parseCsv(const QByteArray& bytes) {
    // A record is stored only when a CRLF is met outside quotes, so text after the last line end
    // is not returned. The record count checked in csvReadsBackAsTheTrace therefore also asks that
    // the last row be terminated.
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    const QString text = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one character and must be tested before the
            // closing quote. The field "a""b" reads as a"b; the extra step of i skips the second
            // quote of the pair.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.append(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The last field of a record has no comma after it, so it is stored here, and the line
            // feed is skipped with the carriage return.
            record.append(field);
            records.append(record);
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

// A file that cannot be opened gives an empty array, which the callers see as a failed comparison
// and not as an error of its own.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test calls init before a test function and cleanup after it, for a data row too, so tests do
// not see one another's window. What they do share is the temporary directory and the process
// environment.
class WorksheetTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deskCheckRowByRow();
    void leavingTheModeKeepsWhatWasTyped();
    void exportsMatchTheCommandLine_data();
    void exportsMatchTheCommandLine();
    void csvReadsBackAsTheTrace();
    void copyGivesTabSeparatedRows();
    void worksheetHoldsProgramTableAndAnswers();
    void pagesKeepRowsTogether_data();
    void pagesKeepRowsTogether();
    void paperFollowsTheLocale();
    void worksheetOfAProgramWithErrors();
    void aClassSetHasASheetAndAKeyPerCode();
    void aClassSetMixesKinds();
    void aClassSetAsAQuestionBank();
    void theClassSetDialogSaysWhatItWants();

private:
    void choose(int entry);
    // Takes one string per column, the Step column included, so that the lists in the tests line
    // up with the table header.
    void fill(const QStringList& cells);

    // The window is owned here and replaced for each test. table_ points to a child of it, so it
    // is valid only from init until the window is reset in cleanup.
    std::unique_ptr<TraceWindow> window_;
    // Lives as long as the test object, so files written by one test are still there for the next.
    // The two tests that write trace.csv depend on the export replacing what is there.
    QTemporaryDir dir_;
    QTableView* table_ = nullptr;
};

void WorksheetTest::init() {
    // Set before the window is built, so that state looked up through this variable lies in the
    // temporary directory and not in the user's own.
    qputenv("XDG_STATE_HOME", dir_.filePath("state").toUtf8());
    window_ = std::make_unique<TraceWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The window may still be running its first program; waiting here lets the tests start from a
    // finished run.
    window_->waitForRun();
    table_ = window_->findChild<QTableView*>("traceView");
}

void WorksheetTest::cleanup() {
    window_->waitForRun();
    // Closing can bring up a message box, which would block the test run. The handler clicks
    // Discard if the box has such a button and otherwise leaves the box alone.
    runDismissingBox([&] { window_->close(); }, Qt::Key_Shift,
                     [](QMessageBox& box) {
                         if (QAbstractButton* b = box.button(QMessageBox::Discard)) b->click();
                     });
    window_.reset();
}

// The index counts from zero, so entry 5 is Algorithm 6. Waiting for the run means that the caller
// reads the chosen program's trace and not the one before it.
void WorksheetTest::choose(int entry) {
    window_->findChild<QComboBox*>("algorithmBox")->setCurrentIndex(entry);
    window_->waitForRun();
}

void WorksheetTest::fill(const QStringList& cells) {
    DeskCheckModel* desk = window_->deskModel();
    // The row is read once, before the first write, so all the cells go into the same row.
    const int row = desk->currentRow();
    // Column 0 holds the step number and is not typed by the student, so the first string of the
    // list is a placeholder. Empty strings are written as well and clear what an earlier attempt
    // left. A failed QVERIFY leaves this helper but not the test that called it.
    for (int c = 1; c < cells.size(); ++c)
        QVERIFY(desk->setData(desk->index(row, c), cells[c], Qt::EditRole));
}

void WorksheetTest::deskCheckRowByRow() {
    choose(5);  // Algorithm 6: columns Step, Line, n, i, i<=n, Output
    auto* toggle = window_->findChild<QPushButton*>("deskCheckButton");
    QCOMPARE(toggle->accessibleName(), QString("Desk check"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(window_->deskCheck());
    DeskCheckModel* desk = window_->deskModel();
    // The desk check has no table of its own: the one view is given another model, so table_ stays
    // valid across the change of mode.
    QCOMPARE(table_->model(), desk);
    QCOMPARE(desk->rowCount(), 1);  // the table starts empty but for the row to fill
    QCOMPARE(desk->columnCount(), 6);
    auto* verdict = window_->findChild<QLabel*>("deskVerdictLabel");
    auto* progress = window_->findChild<QLabel*>("deskProgressLabel");
    auto* check = window_->findChild<QPushButton*>("checkRowButton");
    QCOMPARE(check->accessibleName(), QString("Check row"));
    QVERIFY(progress->text().startsWith(QString("Row 1 of 24")));

    fill({"", "1", "15", "", "", ""});
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(verdict->text().startsWith("Step 1 is right"));
    // A row that is right opens the next one.
    QCOMPARE(desk->rowCount(), 2);

    // Two cells wrong: both are marked; a hint first, without the value.
    fill({"", "3", "", "3", "", ""});  // line 2, i := 2
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY2(verdict->text().startsWith("Step 2: 2 cells are not right yet, the Line cell first. "
                                        "Hint: step 1 was on line 1: which line runs after it?"),
             qPrintable(verdict->text()));
    // The expected colours are derived from the application's palette, so the comparison holds
    // under a light or a dark theme.
    const QPalette marks = QGuiApplication::palette();
    QCOMPARE(desk->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), MarkColors::wrong(marks));
    QCOMPARE(desk->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), MarkColors::wrong(marks));
    // The Line cell is now right and only i is wrong. This second failed check of the same row
    // gives the value away, where the first gave a hint.
    fill({"", "2", "", "3", "", ""});  // i := 2, not 3
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY2(verdict->text().contains("you wrote \u201C3\u201D for i, but it is \u201C2\u201D"),
             qPrintable(verdict->text()));
    QCOMPARE(desk->rowCount(), 2);  // no moving on
    // Mistakes count failed checks, not wrong cells: the first check had two wrong cells and the
    // second had one, yet the total is 2.
    QCOMPARE(desk->mistakes(), 2);
    // Heard where the focus is (after what was said a moment before, if
    // anything), and each mark has a sign besides its colour.
    QVERIFY(window_->findChild<Announcer*>()->text().endsWith(verdict->text()));
    const QPalette palette = QGuiApplication::palette();
    QCOMPARE(desk->index(1, 3).data(Qt::BackgroundRole).value<QColor>(),
             MarkColors::wrong(palette));
    // The corrected Line cell must lose its earlier mark, as the row is marked afresh by the
    // second check.
    QCOMPARE(desk->index(1, 1).data(Qt::BackgroundRole).value<QColor>(),
             MarkColors::right(palette));
    QVERIFY(!desk->index(1, 3).data(Qt::DecorationRole).value<QIcon>().isNull());
    // Model rows count from zero and steps from one, so row 1 is spoken as step 2.
    QCOMPARE(desk->index(1, 3).data(Qt::AccessibleTextRole).toString(),
             QString("i at step 2: 3, wrong"));
    QCOMPARE(desk->index(1, 4).data(Qt::AccessibleTextRole).toString(),
             QString("i<=n at step 2: blank, right"));
    // The editor opens on the wrong cell, named for a screen reader.
    QCOMPARE(table_->currentIndex().column(), 3);

    auto* reveal = window_->findChild<QPushButton*>("revealRowButton");
    QCOMPARE(reveal->accessibleName(), QString("Reveal row"));
    // Revealing writes the right values into the current row and moves on. It adds a revealed row
    // but no mistake, which is why the progress line still says 2 mistakes.
    QTest::mouseClick(reveal, Qt::LeftButton);
    QCOMPARE(desk->index(1, 3).data().toString(), QString("2"));
    QCOMPARE(desk->rowCount(), 3);
    QVERIFY2(progress->text().startsWith("Row 3 of 24, 2 done, 2 mistakes; while i<=n: pass 1"),
             qPrintable(progress->text()));
    // The arrows move without opening an editor; F2 opens one.
    table_->setFocus();
    table_->setCurrentIndex(desk->index(2, 1));
    // Right and then Left come back to column 1. Had either key opened an editor, the focus would
    // have left the table.
    QTest::keyClick(table_, Qt::Key_Right);
    QTest::keyClick(table_, Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), table_);
    QCOMPARE(desk->index(2, 1).data().toString(), QString());

    // Enter in the last cell checks the row: a blank where a value is due.
    fill({"", "3", "", "", "", ""});
    table_->setCurrentIndex(desk->index(2, 5));
    // The editor is opened in the last column because Enter checks the row from there. It takes
    // the focus, which is how the test gets hold of it.
    table_->edit(desk->index(2, 5));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && table_->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    // Retried rather than checked once, as the verdict may arrive only after the event loop has
    // run. This failed check is the third mistake.
    QTRY_VERIFY2(verdict->text().contains("Hint: line 3 tests \u201Ci<=n\u201D: is it true or "
                                          "false, when i is 2 and n is 15?"),
                 qPrintable(verdict->text()));
    // The end says how many rows were revealed rather than filled in.
    while (!desk->finished()) window_->revealDeskRow();
    // Step 1 was filled in by hand, step 2 was revealed with the button and steps 3 to 24 by the
    // loop, so 1 + 22 = 23 rows count as revealed.
    QVERIFY2(progress->text() == "All 24 rows done, 3 mistakes, 23 revealed.",
             qPrintable(progress->text()));
}

void WorksheetTest::leavingTheModeKeepsWhatWasTyped() {
    choose(0);
    window_->setDeskCheck(true);
    fill({"", "1", "3", "", ""});
    window_->checkDeskRow();
    window_->setDeskCheck(false);
    QVERIFY(table_->model() != window_->deskModel());  // the trace again
    window_->setDeskCheck(true);
    // The checked row is still counted, so switching the mode off and on must not rebuild the
    // model for the same program.
    QCOMPARE(window_->deskModel()->rowsDone(), 1);
    choose(1);  // another program: a fresh table
    QCOMPARE(window_->deskModel()->rowsDone(), 0);
}

void WorksheetTest::exportsMatchTheCommandLine_data() {
    // The name is the file the window exports to, and the format is the value given to the command
    // line's trace option.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::newRow("csv") << "trace.csv"
                         << "csv";
    QTest::newRow("markdown") << "trace.md"
                              << "markdown";
}

void WorksheetTest::exportsMatchTheCommandLine() {
    QFETCH(QString, name);
    QFETCH(QString, format);
    choose(7);  // Algorithm 8
    const QString path = dir_.filePath(name);
    // An empty string means success; anything else is the reason for the failure, which QCOMPARE
    // then prints.
    QCOMPARE(window_->exportTrace(path), QString());
    const QString program = dir_.filePath("algorithm8.txt");
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The command line gets the very source that the window ran, so a difference in output can
    // only come from how the trace is written.
    file.write(window_->currentRun()->source.c_str());
    // Closing flushes the text to disk before the other process reads it.
    file.close();
    QProcess run;
    run.start(CYCLEWORK_RUN, {"--trace=" + format, program});
    QVERIFY(run.waitForFinished(10000));
    QCOMPARE(run.exitCode(), 0);
    // Compared as raw bytes, so line endings and the end of the file must agree too.
    QCOMPARE(readAll(path), run.readAllStandardOutput());
}

void WorksheetTest::csvReadsBackAsTheTrace() {
    choose(3);  // Algorithm 4
    // The trace is shown before table_->model() is read, because the cells are compared with
    // whatever model the view holds.
    window_->findChild<QAction*>("actionShowTrace")->trigger();
    const QString path = dir_.filePath("trace.csv");
    QCOMPARE(window_->exportTrace(path), QString());
    const QList<QStringList> records = parseCsv(readAll(path));
    const auto* model = table_->model();
    // One record more than the model has rows, for the header. Checking the size first also keeps
    // the indexing below within the list.
    QCOMPARE(records.size(), model->rowCount() + 1);
    for (int c = 0; c < model->columnCount(); ++c) {
        QCOMPARE(records[0][c], model->headerData(c, Qt::Horizontal).toString());
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            QCOMPARE(records[r + 1][c], model->index(r, c).data().toString());
        }
    }
}

void WorksheetTest::copyGivesTabSeparatedRows() {
    choose(0);
    window_->findChild<QAction*>("actionShowTrace")->trigger();
    table_->setFocus();
    table_->selectionModel()->select(
        table_->model()->index(1, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Select adds to the selection, where ClearAndSelect above replaced it. Together they pick
    // model rows 1 and 2, which are steps 2 and 3.
    table_->selectionModel()->select(table_->model()->index(2, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keySequence(window_.get(), QKeySequence::Copy);
    // The header goes along although only rows were selected. Blank cells keep their tabs, four to
    // a line for five columns, so a pasted row stays aligned.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("Step\tLine\tn\ti\tOutput\n2\t2\t\t1\t\n3\t3\t\t\t1\n"));
}

void WorksheetTest::worksheetHoldsProgramTableAndAnswers() {
    // A missing tool fails the test instead of skipping it, so the PDF checks cannot drop out
    // unnoticed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QFAIL("pdftotext is not installed");
    choose(5);  // Algorithm 6: 24 steps
    const QString pdf = dir_.filePath("worksheet.pdf");
    // The 24 rows match the run: two assignments, seven passes of three steps each for i from 2 to
    // 14, and the last test that is false, 2 + 21 + 1.
    QCOMPARE(window_->exportWorksheet(pdf, {"Worksheet: Algorithm 6", 24, true}), QString());
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished(20000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    // The answer key starts on a page of its own.
    const qsizetype answers = pages.indexOf("Answer key");
    // pdftotext ends a page with a form feed, so one directly before the heading means that the
    // heading is the first text of its page. The test for more than zero also catches a heading
    // that was not found and guards the index.
    QVERIFY2(answers > 0 && pages[answers - 1] == '\f', qPrintable(pages));
    const QString sheet = pages.left(answers);
    for (const char* line : {"n:=15", "while i<=n do", "print(i )", "i:=i+2", "Step", "Line",
                             "i<=n", "Output", "Predicted output"}) {
        QVERIFY2(sheet.contains(QString::fromUtf8(line)), line);
    }
    // The table is empty on the sheet: "true" is only in its instructions.
    QCOMPARE(sheet.count("true"), 1);
    // The key must show what the blank sheet withholds: both results of the test, and 14, the last
    // even number not above 15.
    const QString key = pages.mid(answers);
    // Kept for a look at the rendered page where the caller asks for it.
    if (const QString keep = qEnvironmentVariable("CYCLEWORK_KEEP_WORKSHEET"); !keep.isEmpty()) {
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
    QVERIFY2(key.contains("true") && key.contains("false") && key.contains("14"), qPrintable(key));
}

void WorksheetTest::pagesKeepRowsTogether_data() {
    QTest::addColumn<QByteArray>("paper");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("size");
    // Three lengths on two papers give six data rows, so the page breaks fall in different places.
    for (const int rows : {24, 45, 70}) {
        // en_CA is not installed here: its paper comes from its country.
        QTest::addRow("Letter, %d rows", rows) << QByteArray("en_CA.UTF-8") << rows << "letter";
        QTest::addRow("A4, %d rows", rows) << QByteArray("C.UTF-8") << rows << "A4";
    }
}

// Read back page by page: the listing under the name line on the first page,
// no heading left at the foot of a page, no page with fewer than three rows
// of the table.
void WorksheetTest::pagesKeepRowsTogether() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QFAIL("pdftotext is not installed");
    QFETCH(QByteArray, paper);
    QFETCH(int, rows);
    QFETCH(QString, size);
    const QByteArray before = qgetenv("LC_PAPER");
    // Set before the export, which picks the paper from the environment, and put back once the
    // file is written.
    qputenv("LC_PAPER", paper);
    choose(5);  // Algorithm 6
    const QString pdf = dir_.filePath("pages.pdf");
    QCOMPARE(window_->exportWorksheet(pdf, {"Worksheet: Algorithm 6", rows, true}), QString());
    qputenv("LC_PAPER", before);
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(20000));
    // pdfinfo gives the name of a standard paper in brackets after the measurements, as in (A4).
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains("(" + size + ")"));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished(20000));
    // The form feed after the last page leaves an empty piece at the end of the split, which the
    // loop below removes.
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f');
    while (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    const QStringList first = pages.front().split('\n');
    // A QStringList search by regular expression must match the whole line, hence the trailing .*
    // for what follows the label.
    const qsizetype name = first.indexOf(QRegularExpression("^\\s*Name:.*"));
    QVERIFY(name >= 0);
    // value() gives an empty string past the end of the list, so a page that stops at the name
    // line fails the check instead of reading out of range.
    QVERIFY2(first.value(name + 1).contains("n:=15"), qPrintable(pages.front()));
    // An unfilled table row reads back as its step number alone.
    const QRegularExpression emptyRow("^\\s*\\d+\\s*$");
    // Table rows counted so far. Once this reaches the number asked for, the table is over and
    // later lines of bare numbers are no longer taken for rows.
    int seen = 0;
    for (const QString& page : pages) {
        QStringList lines = page.split('\n');
        while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
        // (The ruled lines under "Predicted output" have no text to read.)
        for (const char* heading : {"Trace table", "Output"}) {
            QVERIFY2(lines.back().trimmed() != heading, qPrintable(page));
        }
        // The student's pages: the key's output is numbers alone too.
        const auto onPage =
            page.contains("Answer key") || seen == rows ? 0 : int(lines.filter(emptyRow).size());
        // A page may have no table rows at all, but one or two would be stranded.
        QVERIFY2(onPage == 0 || onPage >= 3, qPrintable(page));
        seen += onPage;
    }
    // The total shows that no row was lost or printed twice at a page break.
    QCOMPARE(seen, rows);
}

void WorksheetTest::paperFollowsTheLocale() {
    // The locale names come with and without an encoding suffix, and the country decides, not the
    // language: fr_CA and en_US both use Letter.
    for (const char* letter : {"en_US.UTF-8", "en_CA.UTF-8", "fr_CA", "es_MX.UTF-8"})
        QCOMPARE(paperOfLocale(letter), QPageSize::Letter);
    for (const char* a4 : {"C.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "en_AU", ""})
        QCOMPARE(paperOfLocale(a4), QPageSize::A4);
}

void WorksheetTest::worksheetOfAProgramWithErrors() {
    choose(TraceWindow::kMyProgram);
    // Setting the text leads to a new run, so the export below must wait for it; otherwise it
    // could still see the program from before.
    window_->findChild<QPlainTextEdit*>("editor")->setPlainText("While x do\n  print(x)");
    window_->waitForRun();
    // A table of Step and Line alone would be no worksheet: it is refused,
    // with the reason, and no file is written.
    const QString pdf = dir_.filePath("errors.pdf");
    const QString why = window_->exportWorksheet(pdf, {"Worksheet: My program", 10, true});
    QVERIFY2(why.startsWith("The program has errors, so it has no trace table for a worksheet"),
             qPrintable(why));
    QVERIFY(!QFile::exists(pdf));
}

void WorksheetTest::aClassSetHasASheetAndAKeyPerCode() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QFAIL("pdftotext is not installed");
    ClassSetRequest request;
    request.kinds = {"nested-dependent"};
    request.count = 30;
    // The seed makes the set repeatable: the same request gives the same exercises.
    request.seed = 100;
    const std::vector<ClassSheet> sheets = classSetSheets(request);
    QCOMPARE(int(sheets.size()), 30);
    const QString pdf = dir_.filePath("classset.pdf");
    // Like the window's exports, this returns an empty string on success.
    QCOMPARE(writeClassSetPdf(sheets, pdf), QString());
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished(60000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    // Each sheet names its code; the one key after the sheets has a row for
    // each, in the same order, with the beliefs' outputs.
    const QRegularExpression sheet("^\\f?Exercise (nested-dependent-v2-\\d+): An inner loop",
                                   QRegularExpression::MultilineOption);
    // Collected in page order, since the key is checked against that order below.
    QStringList sheetCodes;
    for (auto m = sheet.globalMatch(pages); m.hasNext();) sheetCodes.append(m.next().captured(1));
    QCOMPARE(sheetCodes.size(), 30);
    // A set drops duplicates, so a size of 30 means that no two sheets share a code.
    QCOMPARE(QSet<QString>(sheetCodes.begin(), sheetCodes.end()).size(), 30);
    const qsizetype key = pages.indexOf("Answer key");
    // The key comes after the answer space of the last sheet, so no student page follows it.
    QVERIFY(key > pages.lastIndexOf("Predicted output"));
    QCOMPARE(pages.count("Answer key"), 1);
    qsizetype at = key;
    for (const QString& code : sheetCodes) {
        // Each search starts just past the code found before it. A code missing from the key or
        // out of order is not found, gives -1 and fails the check.
        at = pages.indexOf(code, at + 1);
        QVERIFY2(at > key, qPrintable(code));
    }
    QVERIFY(pages.indexOf("inner-bound-frozen:", key) > key);
    // The key's row of a sheet holds what its program prints.
    QVERIFY(!sheets.front().output.isEmpty());
    // Every belief that counts for the program, the kind's four among them.
    QVERIFY(sheets.front().beliefOutputs.size() >= 4);
    // The empty table has rows to spare, a round number: it does not tell
    // the run's step count.
    for (const ClassSheet& s : sheets) {
        // The row count of the run's trace table is its number of steps.
        const int steps = int(s.run->table->rowCount());
        QVERIFY2(s.options.rows >= steps + 3 && s.options.rows % 5 == 0,
                 qPrintable(QString("%1 rows for %2 steps").arg(s.options.rows).arg(steps)));
    }
    // With at least three spare rows, 12 steps give 15 and 13 give 16, which goes up to 20. For 28
    // steps three spare rows would come to 35, so the expected 40 shows that longer runs get more
    // to spare. A run of no steps still gets five rows.
    QCOMPARE(sheetRows(12), 15);
    QCOMPARE(sheetRows(13), 20);
    QCOMPARE(sheetRows(28), 40);
    QCOMPARE(sheetRows(0), 5);
}

// A set of several kinds takes them in turn, or at random by its seed.
void WorksheetTest::aClassSetMixesKinds() {
    ClassSetRequest request;
    request.kinds = {"count-up", "while-div", "repeat-once"};
    request.count = 7;
    request.seed = 5;
    QStringList inTurn;
    // The last two parts of a code are its version and number. Cutting them off leaves the kind,
    // so while-div-v2-9 becomes while-div although the kind itself has a dash.
    for (const ClassSheet& s : classSetSheets(request)) inTurn.append(s.code.section('-', 0, -3));
    // Seven sheets of three kinds make two full turns and start a third.
    QCOMPARE(inTurn, (QStringList{"count-up", "while-div", "repeat-once", "count-up", "while-div",
                                  "repeat-once", "count-up"}));
    request.atRandom = true;
    QStringList once, again;
    for (const ClassSheet& s : classSetSheets(request)) once.append(s.code);
    // The same request is made twice to show that the random choice depends on the seed and on
    // nothing left over from the first call.
    for (const ClassSheet& s : classSetSheets(request)) again.append(s.code);
    QCOMPARE(once.size(), 7);
    QCOMPARE(once, again);
    request.seed = 6;
    QStringList other;
    for (const ClassSheet& s : classSetSheets(request)) other.append(s.code);
    QVERIFY(other != once);
}

// The same kinds as a question bank, written whole.
void WorksheetTest::aClassSetAsAQuestionBank() {
    ClassSetRequest request;
    request.kinds = {"count-up", "while-div"};
    request.count = 2;
    request.seed = 9;
    QStringList leftOut;
    const QString path = dir_.filePath("bank.xml");
    QCOMPARE(writeQuestionBank(request, BankFormat::MoodleXml,
                               {questionbank::Style::MultipleChoice}, path, leftOut),
             QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Here the count applies to each kind, so 2 kinds with 2 questions give 4. For the class
    // sheets above, the count is the size of the whole set.
    QCOMPARE(xml.count("<question type=\"multichoice\">"), 4);
    // The number at the end of the code comes from the seed, 9.
    QVERIFY(xml.contains("<idnumber>while-div-v2-9</idnumber>"));
    // The directory does not exist, so the writer must return a reason, and it must not create the
    // path to make the write succeed.
    QVERIFY(writeQuestionBank(request, BankFormat::Gift, {questionbank::Style::ShortAnswer},
                              dir_.filePath("no/such/dir/bank.gift"), leftOut) != QString());
    QVERIFY(!QFile::exists(dir_.filePath("no/such/dir/bank.gift")));
}

// The dialog's choices are said as the arrows move them; an OK not offered
// says why, on the screen and to a screen reader.
void WorksheetTest::theClassSetDialogSaysWhatItWants() {
    // The dialog is a local with the window as its parent. It is destroyed at the end of the test,
    // before cleanup destroys the window.
    ClassSetDialog dialog(window_.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* said = dialog.findChild<Announcer*>();
    QVERIFY(said);
    auto* write = dialog.findChild<QComboBox*>();
    write->setFocus();
    // A real key press is used, because the announcement has to follow from moving through the
    // choices with the keyboard.
    QTest::keyClick(write, Qt::Key_Down);
    QCOMPARE(said->text(), write->currentText());
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(ok->isEnabled());
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        // The boxes for question styles are left as they are, so clearing the rest leaves no kind
        // chosen and nothing else amiss.
        if (box->text().contains("Multiple") || box->text().contains("answer")) continue;
        box->setChecked(false);
    }
    QVERIFY(!ok->isEnabled());
    QCOMPARE(ok->accessibleDescription(), QString("Choose at least one kind of exercise."));
    // Only the end is compared, as the announcer may still hold something said just before.
    QVERIFY(said->text().endsWith("Choose at least one kind of exercise."));
    bool shown = false;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // The label must be visible as well as hold the text, so a message set on a hidden label
        // does not count.
        shown = shown || (label->isVisible() && label->text() == ok->accessibleDescription());
    }
    QVERIFY(shown);
}

// The moc file is included after the class because Q_OBJECT is used in a source file and not in a
// header; without it the class's meta-object code would be missing at link time.
CYCLEWORK_TRACE_TEST(WorksheetTest)
#include "worksheet_test.moc"
