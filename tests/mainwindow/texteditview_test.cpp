/*
 * Checks that TextEditView, writing into a RichEdit, ends up with what MemoryView holds after the
 * same lesson calls. The main tests run writeListing() or displayOutput() once on each kind of
 * view and hand both to compareWithMemoryView(). Offsets in the view interface count a line break
 * as two characters, CR and LF, while a QTextDocument counts one, so the conversion between them
 * has its own test. Writing through a TextEditView::Batch must give the same result as writing
 * directly, once the batch has ended.
 */
#include "texteditview.h"

#include "qttestsupport.h"
#include "richedit.h"

#include <lessons/listing.h>
#include <lessons/memoryview.h>
#include <lessons/outputrun.h>

#include <QTextDocument>

#include <optional>

// The Qt adapter against the in-memory view: both must end up with the same
// text, styles and selection for whatever the lessons write.
class TextEditViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnAnyWarning(); }

    void convertsCrLfOffsets_data();
    void convertsCrLfOffsets();
    void listingMatchesMemoryView_data();
    void listingMatchesMemoryView();
    void outputMatchesMemoryView_data();
    void outputMatchesMemoryView();
    void addedTextIsPlainAfterABoldSelection();
    void rewritingLeavesNoTraceOfTheLastListing();
    void selectionIsOnTheLastSpansWord_data();
    void selectionIsOnTheLastSpansWord();
};

void TextEditViewTest::convertsCrLfOffsets_data() {
    // Lines "ab", "" and "cde": CR LF offsets 0..10, document positions 0..7.
    QTest::addColumn<int>("offset");
    // A position is the offset less the LFs before it. Offset 6, the "c", has two LFs before it,
    // at 3 and 5, and becomes 4. Offset 11 has three and becomes 8, the end of the document;
    // larger offsets stop there, and negative ones give 0.
    QTest::addColumn<int>("position");
    QTest::newRow("first character") << 0 << 0;
    QTest::newRow("end of line 0, its CR") << 2 << 2;
    QTest::newRow("LF of line 0") << 3 << 3;
    QTest::newRow("empty line 1") << 4 << 3;
    QTest::newRow("LF of empty line 1") << 5 << 4;
    QTest::newRow("start of line 2") << 6 << 4;
    QTest::newRow("last character") << 8 << 6;
    QTest::newRow("CR of line 2") << 9 << 7;
    QTest::newRow("after the last break") << 11 << 8;
    QTest::newRow("past the end") << 99 << 8;
    QTest::newRow("negative") << -3 << 0;
}

// An LF shares its position with the start of the next line: offsets 3 and 4 both give 3. The way
// back can yield only one of them, 4, so the LF offsets 3 and 5 are left out of the round trip.
void TextEditViewTest::convertsCrLfOffsets() {
    QFETCH(int, offset);
    QFETCH(int, position);
    RichEdit edit;
    TextEditView view(edit);
    for (const char* line : {"ab", "", "cde"}) view.linesAdd(line);
    QCOMPARE(TextEditView::toPosition(*edit.document(), offset), position);
    // Offsets that name a character (not a LF) come back unchanged.
    if (offset >= 0 && offset != 3 && offset != 5 && offset <= 11)
        QCOMPARE(TextEditView::toOffset(*edit.document(), position), offset);
}

// Rows for algorithms `first` to the last (0 names none), each written
// directly and through a batch.
static void addAlgorithmRows(int first) {
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<bool>("batched");
    for (int k = first; k <= kAlgorithmCount; ++k) {
        const QString name =
            k == 0 ? QStringLiteral("none") : QStringLiteral("Algorithm %1").arg(k);
        QTest::newRow(qPrintable(name)) << k << false;
        QTest::newRow(qPrintable(name + QStringLiteral(", batched"))) << k << true;
    }
}

void TextEditViewTest::listingMatchesMemoryView_data() { addAlgorithmRows(1); }

void TextEditViewTest::listingMatchesMemoryView() {
    QFETCH(int, algorithm);
    QFETCH(bool, batched);
    MemoryView expected;
    writeListing(algorithm, expected);
    RichEdit edit;
    TextEditView view(edit);
    {
        // The optional makes the batch conditional, and the closing brace ends it. The comparison
        // with the widget has to wait until then, because the selection reaches the widget only at
        // that point.
        std::optional<TextEditView::Batch> batch;
        if (batched) batch.emplace(view);
        writeListing(algorithm, view);
        // A batch keeps the selection to itself until it ends, but reports it.
        QCOMPARE(view.selStart(), expected.selStart());
        QCOMPARE(view.selLength(), expected.selLength());
    }
    compareWithMemoryView(edit, expected);
    QCOMPARE(view.selStart(), expected.selStart());
    QCOMPARE(view.selLength(), expected.selLength());
}

void TextEditViewTest::outputMatchesMemoryView_data() { addAlgorithmRows(0); }

void TextEditViewTest::outputMatchesMemoryView() {
    QFETCH(int, algorithm);
    QFETCH(bool, batched);
    // Row 0 stands for no algorithm chosen, which displayOutput() takes as an empty optional.
    const std::optional<int> number = algorithm == 0 ? std::nullopt : std::optional(algorithm);
    MemoryView expected;
    displayOutput(number, expected);
    RichEdit edit;
    TextEditView view(edit);
    writeListing(9, view);  // styled text that the output must replace
    // The second run must replace the first one's lines. If it appended them, the text would be
    // twice as long as the expected one, which is written once. Each pass ends its own batch.
    for (int run = 0; run < 2; ++run) {
        std::optional<TextEditView::Batch> batch;
        if (batched) batch.emplace(view);
        displayOutput(number, view);
    }
    compareWithMemoryView(edit, expected);
    if (!number) QCOMPARE(edit.toPlainText(), QString());
}

void TextEditViewTest::addedTextIsPlainAfterABoldSelection() {
    RichEdit edit;
    TextEditView view(edit);
    writeListing(1, view);  // leaves the bold "print" selected
    view.linesAdd("after");
    MemoryView expected;
    writeListing(1, expected);
    expected.linesAdd("after");
    compareWithMemoryView(edit, expected);
    // Typing at the caret after a clear is plain too.
    view.linesClear();
    QTest::keyClicks(&edit, "typed");
    QTextCursor cursor(edit.document());
    // A cursor's charFormat() describes the character before it, so position 1 reads the format of
    // the typed "t".
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
}

void TextEditViewTest::rewritingLeavesNoTraceOfTheLastListing() {
    RichEdit edit;
    TextEditView view(edit);
    writeListing(9, view);
    // Algorithm 9 leaves "div" selected, so the typing replaces that word and changes the listing
    // itself. The next listing has to clear both the note and the old styles.
    QTest::keyClicks(&edit, "student's note");
    writeListing(3, view);
    MemoryView expected;
    writeListing(3, expected);
    compareWithMemoryView(edit, expected);
}

void TextEditViewTest::selectionIsOnTheLastSpansWord_data() {
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QString>("word");
    QTest::newRow("Algorithm 1") << 1 << "print";
    QTest::newRow("Algorithm 5") << 5 << "print";
    QTest::newRow("Algorithm 6") << 6 << "end";
    QTest::newRow("Algorithm 8") << 8 << "end";
    QTest::newRow("Algorithm 9") << 9 << "div";
}

void TextEditViewTest::selectionIsOnTheLastSpansWord() {
    QFETCH(int, algorithm);
    QFETCH(QString, word);
    RichEdit edit;
    TextEditView view(edit);
    writeListing(algorithm, view);
    QCOMPARE(edit.textCursor().selectedText(), word);
    // The word alone would not tell which line is selected. Blocks count from 0, so this is the
    // tenth line.
    if (algorithm == 9) QCOMPARE(edit.textCursor().blockNumber(), 9);
}

CYCLEWORK_QT_TEST(TextEditViewTest)
#include "texteditview_test.moc"
