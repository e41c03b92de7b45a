// What a student can throw at the two views: huge and rich pastes, drops,
// typing past the limit, undo, and input into the read-only output view.
#include "qttestsupport.h"
#include "radiogroup.h"
#include "richedit.h"
#include "tfrmmain.h"

#include <lessons/listing.h>
#include <lessons/memoryview.h>
#include <lessons/outputrun.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <memory>

namespace {

// Counted in QChar units of two bytes, so the text takes about twice this many bytes in memory.
constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;
// Far above what the limited paste takes, far below what laying out ten
// megabytes takes, also under the sanitizers.
constexpr qint64 kResponsiveMs = 2000;

// Has a sample of what richContentIn looks for: a heading, a table, images, a link, bold and
// italic text.
const QString kRichHtml = QStringLiteral(
    "<html><body><h1>Loops</h1><table border=1><tr><td>cell</td><td><img "
    "src=\"file:///etc/hostname\" width=400 height=400></td></tr></table>"
    "<p><a href=\"https://example.org/\">link</a> <b>bold</b> <i>italic</i></p>"
    "<img src=\"https://example.org/image.png\"></body></html>");
const QString kRichPlain = QStringLiteral("Loops\ncell\nlink bold italic");

// The text may run past the target by less than one piece, and the reservation leaves room for
// that, so the loop does not reallocate. With oneLine set, the piece has no line break and the
// whole text is a single block.
QString tenMegabytes(bool oneLine) {
    const QString piece = oneLine ? QStringLiteral("for i:=1 to n do print(i ) ")
                                  : QStringLiteral("while n>0 do n:=n div 2\n");
    QString text;
    text.reserve(kTenMegabytes + piece.size());
    while (text.size() < kTenMegabytes) text += piece;
    return text;
}

// The text the view holds: lines joined by LF.
QString plainText(const QTextEdit& edit) { return edit.document()->toPlainText(); }

std::unique_ptr<QMimeData> richMimeData(bool withText) {
    auto data = std::make_unique<QMimeData>();
    data->setHtml(kRichHtml);
    if (withText) data->setText(kRichPlain);
    return data;
}

// A drop of `data` at the end of the view's text, as a drag from another
// program ends.
void drop(QTextEdit& edit, const QMimeData& data) {
    // A text edit receives its drag events on the viewport, and cursorRect is given in viewport
    // coordinates as well. The cursor made here is separate from the view's own, which stays where
    // it is until the drop.
    QWidget* viewport = edit.viewport();
    QTextCursor end(edit.document());
    end.movePosition(QTextCursor::End);
    const QPointF point = edit.cursorRect(end).center();
    // Enter, move and drop follow in the order a real drag has. sendEvent returns after delivery,
    // so the data has to live only until this function ends.
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent dropped(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
}

// Nothing in the document but plain runs of text: no table, image, link,
// heading or styled character.
QString richContentIn(const QTextDocument& document) {
    // The first finding is returned as a phrase for the failure message, and an empty string means
    // plain text. Tables are frames in a text document, so this one test covers both.
    if (!document.rootFrame()->childFrames().isEmpty()) return QStringLiteral("a frame or table");
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 0) return QStringLiteral("a heading");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) return QStringLiteral("an image");
            if (format.isAnchor()) return QStringLiteral("a link");
            if (format.fontWeight() > QFont::Normal || format.fontItalic())
                return "styled text: " + it.fragment().text();
        }
    }
    return {};
}

}  // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hugePasteIsCutToTheLimit_data();
    void hugePasteIsCutToTheLimit();
    void typingStopsAtTheLimit();
    void richTextArrivesAsPlainText_data();
    void richTextArrivesAsPlainText();
    void richTextWithoutAPlainFormAddsNothing();
    void undoStopsAtTheListing();
    void outputViewRefusesTypingPastingAndDropping();

private:
    // Takes an index from zero, while expectListing takes an algorithm number from one:
    // checkItem(6) goes with expectListing(7).
    void checkItem(int index) const;
    // Focuses the listing view with the cursor after its last line.
    void focusListingAtEnd() const;
    void expectListing(int number) const;

    std::unique_ptr<TfrmMain> form_;
    // These three point to children of the window. They dangle once cleanup has reset form_, until
    // init looks them up again in the next window.
    RadioGroup* group_ = nullptr;
    RichEdit* listing_ = nullptr;
    RichEdit* output_ = nullptr;
};

void HostileInputTest::init() {
    failOnAnyWarning();
    form_ = openMainWindow();
    QVERIFY(form_ != nullptr);
    group_ = form_->findChild<RadioGroup*>("rgpAlgorithm");
    listing_ = form_->findChild<RichEdit*>("rdtPseudoCode");
    output_ = form_->findChild<RichEdit*>("rdtOutPut");
    QVERIFY(group_ != nullptr && listing_ != nullptr && output_ != nullptr);
}

void HostileInputTest::cleanup() {
    form_.reset();
    // Keeps one test's clipboard, which may hold ten megabytes, from reaching the next.
    QApplication::clipboard()->clear();
}

void HostileInputTest::checkItem(int index) const {
    QRadioButton* item = group_->button(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(10, item->height() / 2));
}

void HostileInputTest::focusListingAtEnd() const {
    listing_->setFocus();
    // The paste or the typing that follows goes after the listing, so the listing stays intact as
    // the start of the text.
    listing_->moveCursor(QTextCursor::End);
}

void HostileInputTest::expectListing(int number) const {
    MemoryView expected;
    writeListing(number, expected);
    const QString difference = differenceFromMemoryView(*listing_, expected, true);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void HostileInputTest::hugePasteIsCutToTheLimit_data() {
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("10 MB of short lines") << false;
    QTest::newRow("10 MB in one line") << true;
}

void HostileInputTest::hugePasteIsCutToTheLimit() {
    QFETCH(bool, oneLine);
    checkItem(2);
    const QString before = plainText(*listing_);
    const QString huge = tenMegabytes(oneLine);
    QApplication::clipboard()->setText(huge);
    focusListingAtEnd();

    QElapsedTimer clock;
    // The clock also covers the event processing after the key, so work the paste only queued is
    // counted.
    clock.start();
    QTest::keyClick(listing_, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const qint64 pasteMs = clock.elapsed();
    qInfo("paste of %lld characters took %lld ms", qlonglong(huge.size()), pasteMs);
    QVERIFY2(pasteMs < kResponsiveMs, qPrintable(QString::number(pasteMs)));

    // The view takes the start of the paste, up to its limit.
    QCOMPARE(listing_->document()->characterCount() - 1, RichEdit::kMaxLength);
    const QString after = plainText(*listing_);
    QVERIFY(after.startsWith(before));
    // With b characters there before, exactly kMaxLength - b from the start of the paste must
    // follow them, with none skipped or changed.
    QCOMPARE(after.mid(before.size()), huge.left(RichEdit::kMaxLength - before.size()));

    // The window still answers at once, and the next listing replaces it all.
    clock.restart();
    checkItem(6);
    QCoreApplication::processEvents();
    QVERIFY2(clock.elapsed() < kResponsiveMs, qPrintable(QString::number(clock.elapsed())));
    expectListing(7);
}

void HostileInputTest::typingStopsAtTheLimit() {
    checkItem(0);
    focusListingAtEnd();
    // As long as the limit by itself, so together with the listing it is more than fits and the
    // view ends up exactly full.
    QApplication::clipboard()->setText(QString(RichEdit::kMaxLength, QLatin1Char('x')));
    QTest::keyClick(listing_, Qt::Key_V, Qt::ControlModifier);
    const QString full = plainText(*listing_);
    QCOMPARE(full.size(), RichEdit::kMaxLength);

    QTest::keyClicks(listing_, QStringLiteral("abc"));
    QTest::keyClick(listing_, Qt::Key_Return);
    QCOMPARE(plainText(*listing_), full);

    // A selection makes room for what replaces it, and deleting frees some.
    listing_->moveCursor(QTextCursor::Start);
    // One selected character is replaced by one typed character, so the length stays at the limit
    // and the key must be accepted although the view is full.
    listing_->moveCursor(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    QTest::keyClick(listing_, Qt::Key_Q);
    QCOMPARE(plainText(*listing_), QLatin1Char('q') + full.mid(1));
    // Removes the q just typed, which leaves room for exactly one character; the z fills it again.
    QTest::keyClick(listing_, Qt::Key_Backspace);
    QTest::keyClick(listing_, Qt::Key_Z);
    QCOMPARE(plainText(*listing_), QLatin1Char('z') + full.mid(1));

    checkItem(3);
    expectListing(4);
}

void HostileInputTest::richTextArrivesAsPlainText_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("pasted") << false;
    QTest::newRow("dropped") << true;
}

void HostileInputTest::richTextArrivesAsPlainText() {
    QFETCH(bool, dropped);
    checkItem(4);
    focusListingAtEnd();
    const std::unique_ptr<QMimeData> data = richMimeData(true);
    if (dropped) {
        drop(*listing_, *data);
    } else {
        // The clipboard takes ownership of the data, hence release() on a second copy. The dropped
        // data stays owned by this function.
        QApplication::clipboard()->setMimeData(richMimeData(true).release());
        QTest::keyClick(listing_, Qt::Key_V, Qt::ControlModifier);
    }
    QVERIFY2(plainText(*listing_).contains(kRichPlain), qPrintable(plainText(*listing_)));

    // The added text brings no table, image, link or style of its own.
    const int listingLength = listing_->document()->characterCount() - 1 - int(kRichPlain.size());
    QTextDocument added;
    QTextCursor cursor(listing_->document());
    cursor.setPosition(listingLength);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // A fragment carries its formats along, so copying the added part into an empty document lets
    // it be examined without the listing's own bold text.
    QTextCursor(&added).insertFragment(cursor.selection());
    QCOMPARE(added.toPlainText(), kRichPlain);
    const QString rich = richContentIn(added);
    QVERIFY2(rich.isEmpty(), qPrintable(rich));

    checkItem(1);
    expectListing(2);
}

void HostileInputTest::richTextWithoutAPlainFormAddsNothing() {
    checkItem(8);
    listing_->setFocus();
    QApplication::clipboard()->setMimeData(richMimeData(false).release());
    QTest::keyClick(listing_, Qt::Key_V, Qt::ControlModifier);
    // The temporary data lives to the end of the full expression, which is after drop has
    // delivered its events.
    drop(*listing_, *richMimeData(false));
    expectListing(9);
}

void HostileInputTest::undoStopsAtTheListing() {
    checkItem(5);
    focusListingAtEnd();
    QTest::keyClicks(listing_, QStringLiteral("abc"));
    QTest::keyClick(listing_, Qt::Key_Return);
    QTest::keyClicks(listing_, QStringLiteral("def"));
    const QString typed = plainText(*listing_);
    // Seven keys were typed, so 20 undos are more than enough to take them back; the surplus ones
    // try to go on into the listing itself.
    for (int k = 0; k < 20; ++k) QTest::keyClick(listing_, Qt::Key_Z, Qt::ControlModifier);

    MemoryView written;
    writeListing(6, written);
    const QString difference = differenceFromMemoryView(*listing_, written, false);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Redo must bring back the whole typed text, and the surplus presses must add nothing to it.
    for (int k = 0; k < 20; ++k)
        QTest::keyClick(listing_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(plainText(*listing_), typed);
}

void HostileInputTest::outputViewRefusesTypingPastingAndDropping() {
    checkItem(6);
    QTest::mouseClick(form_->findChild<QPushButton*>("btnDisplayPseudoCode"), Qt::LeftButton);
    // HTML is compared instead of plain text, so a change of formatting counts as a change too.
    const QString shown = output_->toHtml();
    QVERIFY(!output_->toPlainText().isEmpty());

    output_->setFocus();
    output_->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(output_, QStringLiteral("typed"));
    QTest::keyClick(output_, Qt::Key_Return);
    // At the end of the text, Backspace would remove the last character if the view could be
    // edited.
    QTest::keyClick(output_, Qt::Key_Backspace);
    QTest::keyClick(output_, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(output_, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(output_, Qt::Key_Z, Qt::ControlModifier);
    drop(*output_, *richMimeData(true));
    QCOMPARE(output_->toHtml(), shown);
}

CYCLEWORK_QT_TEST(HostileInputTest)
#include "hostileinput_test.moc"
