/*
 * Drives the real main window with mouse and key events and checks its layout, fonts, focus order,
 * texts and scrolling. init() opens a new form before a test function or data row and cleanup()
 * destroys it, so selections, typed text and window sizes do not carry over. Choosing a radio item
 * writes a listing into one view; the display button writes the checked item's output into the
 * other. Expected content comes from running writeListing() or displayOutput() on a MemoryView.
 * Item indexes start at 0 but algorithm numbers at 1, so index 5 is Algorithm 6.
 */
#include "tfrmmain.h"

#include "qttestsupport.h"
#include "radiogroup.h"
#include "richedit.h"
#include "tapplication.h"

#include <lessons/listing.h>
#include <lessons/memoryview.h>
#include <lessons/outputrun.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

namespace {

// Pixel height of a font stored in points at 96 pixels per inch.
int pixelHeight(const QFont& font) { return qRound(font.pointSizeF() * 96.0 / 72.0); }

// The stored families the font database does not answer to, with the face
// each one gets.
QString unknownStoredFamilies() {
    // Stays empty when all the families are known. Otherwise it lists each missing name with its
    // substitute in brackets, so that callers can use it directly as the failure message.
    QString unknown;
    for (const char* family : {"MS Sans Serif", "@Arial Unicode MS", "Papyrus"}) {
        const QString name = QLatin1String(family);
        if (!QFontDatabase::hasFamily(name))
            unknown += name + QStringLiteral(" (") + QFontInfo(QFont(name, 12)).family() +
                       QStringLiteral(") ");
    }
    return unknown;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formProperties();
    void layout_data();
    void layout();
    void fontsFallBackToInstalledFaces();
    void storedFamiliesAreKnownToTheFontDatabase();
    void radioItemsSpreadEvenlyBelowTheCaption();
    void everyControlHasAnAccessibleName();
    void viewsScrollAndWrapAsTheyShould();

    void startsWithNothingSelectedAndFocusOnClose();
    void checkingAnItemWritesItsListing_data();
    void checkingAnItemWritesItsListing();
    void choosingTheCheckedItemAgainRaisesNothing();
    void displayBeforeAnySelectionLeavesOutputEmpty();
    void displayShowsTheOutputOfTheCheckedItem();
    void selectingLeavesTheOutputAlone();
    void typedTextStaysUntilTheNextListing();
    void outputViewRefusesTyping();
    void selectionIsHiddenWhileTheViewIsUnfocused();

    void tabCycleBeforeAnyItemIsChecked();
    void tabReachesTheCheckedItemAfterClose();
    void arrowKeysMoveTheCheck();
    void enterOrSpaceOnCloseEndsTheProgram_data();
    void enterOrSpaceOnCloseEndsTheProgram();
    void enterAndSpaceClickTheDisplayButton();

    void backgroundClickShowsNowStarting_data();
    void backgroundClickShowsNowStarting();
    void clicksOnControlsShowNoMessage_data();
    void clicksOnControlsShowNoMessage();

    void restoringGivesTheStoredFrame();
    void smallClientAreaScrollsAndKeepsFocusInView();

private:
    template <class T>
    T* child(const char* name) const {
        // A missing control stops the whole program through qFatal(), so callers may use the
        // result without a null check. Tests that look up a name from a data row call findChild()
        // themselves, and there a missing control fails just that row.
        T* found = form_->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) qFatal("no control %s", name);
        return found;
    }
    RadioGroup* group() const { return child<RadioGroup>("rgpAlgorithm"); }
    RichEdit* listingView() const { return child<RichEdit>("rdtPseudoCode"); }
    RichEdit* outputView() const { return child<RichEdit>("rdtOutPut"); }
    // Despite its object name, this button fills the output view and leaves the listing view as it
    // is.
    QPushButton* displayButton() const { return child<QPushButton>("btnDisplayPseudoCode"); }
    void clickItem(int index) const;
    QString focusName() const;
    QStringList tabSequence(int presses, bool backwards = false) const;

    // Owned here and valid only between init() and cleanup(); pointers returned by child() die
    // with it.
    std::unique_ptr<TfrmMain> form_;
};

void WindowTest::init() {
    // Comes before the window is opened, so that warnings raised while it is being built count as
    // well.
    failOnAnyWarning();
    form_ = openMainWindow();
    QVERIFY(form_ != nullptr);
}

// Qt Test calls this after a failed test too, so a failure cannot leave its window open for the
// next one.
void WindowTest::cleanup() { form_.reset(); }

void WindowTest::clickItem(int index) const {
    QRadioButton* button = group()->button(index);
    // QRadioButton reacts only to clicks on its indicator or label. The button may be larger than
    // both, so the click goes near the left edge at half height instead of to the centre.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
}

QString WindowTest::focusName() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return QStringLiteral("(none)");
    // Radio items are reported by their text, such as "Algorithm 7", and other widgets by object
    // name. A missing focus gives "(none)", so that a comparison fails with a readable value
    // instead of a crash.
    if (auto* radio = qobject_cast<QRadioButton*>(focus)) return radio->text();
    return focus->objectName();
}

// Returns the focus after each press, not the starting point: one Tab from btnClose with no item
// checked gives just "rdtPseudoCode". Keys go to whichever widget has the focus at that moment, so
// some widget must have it throughout. Focus stays where the last press put it, and the next call
// goes on from there.
QStringList WindowTest::tabSequence(int presses, bool backwards) const {
    QStringList names;
    for (int k = 0; k < presses; ++k) {
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        names.append(focusName());
    }
    return names;
}

void WindowTest::formProperties() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Understanding Cyclework In Pseudocode"));
    QVERIFY(form_->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(form_->font().family(), QStringLiteral("MS Sans Serif"));
    // For example, 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11. A font sized in pixels
    // reports -1 points and would fail here.
    QCOMPARE(pixelHeight(form_->font()), 11);
    QCOMPARE(form_->menuBar()->objectName(), QStringLiteral("mmnHelpMenu"));
    // The menu bar keeps the desktop's font, not the form's.
    QVERIFY(form_->menuBar()->font().family() != QStringLiteral("MS Sans Serif"));
    auto* canvas = child<QWidget>("cnvClientArea");
    // Just large enough for the controls in layout_data(): the banner ends at x = 16 + 989 = 1005
    // and the output group box at y = 273 + 377 = 650.
    QCOMPARE(canvas->minimumSize(), QSize(1005, 650));
    QCOMPARE(canvas->palette().color(canvas->backgroundRole()),
             QApplication::palette().color(QPalette::Window));
    QVERIFY(canvas->autoFillBackground());
    // Keeps the scroll area itself from becoming a stop in the tab cycle.
    QCOMPARE(child<QScrollArea>("scrClientArea")->focusPolicy(), Qt::NoFocus);
}

// Geometry is relative to the parent named in the row. rdtOutPut at (16, 104) inside
// gbxDisplayOutput at (672, 273) therefore lies at (688, 377) on the canvas. The last column is
// the font height in pixels, as computed by pixelHeight().
void WindowTest::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("height");

    const QString arial = QStringLiteral("@Arial Unicode MS");
    QTest::newRow("lblLoops")
        << "lblLoops"
        << "QLabel"
        << "cnvClientArea" << QRect(16, 0, 989, 25)
        << "for...while...repeat...for...while...repeat..for...while...repeat...for...while..."
           "repeat...for...while...repeat...for...while...repeat...for...while...repeat...for..."
           "while...repeat..."
        << "Papyrus" << 16;
    QTest::newRow("btnClose") << "btnClose"
                              << "QPushButton"
                              << "cnvClientArea" << QRect(744, 184, 105, 57) << "Close" << arial
                              << 16;
    QTest::newRow("rgpAlgorithm") << "rgpAlgorithm"
                                  << "RadioGroup"
                                  << "cnvClientArea" << QRect(40, 24, 185, 625) << "Algorithm"
                                  << arial << 16;
    QTest::newRow("gbxPsuedoCode") << "gbxPsuedoCode"
                                   << "QGroupBox"
                                   << "cnvClientArea" << QRect(248, 120, 273, 306)
                                   << "Pseudo Code For Current Algorithm" << arial << 16;
    QTest::newRow("rdtPseudoCode")
        << "rdtPseudoCode"
        << "RichEdit"
        << "gbxPsuedoCode" << QRect(8, 32, 241, 265) << "" << arial << 16;
    QTest::newRow("gbxDisplayOutput")
        << "gbxDisplayOutput"
        << "QGroupBox"
        << "cnvClientArea" << QRect(672, 273, 313, 377) << "Display Output" << arial << 16;
    QTest::newRow("btnDisplayPseudoCode")
        << "btnDisplayPseudoCode"
        << "QPushButton"
        << "gbxDisplayOutput" << QRect(8, 32, 297, 65)
        << "Display Output For Currently Selected Algorithm" << arial << 13;
    QTest::newRow("rdtOutPut") << "rdtOutPut"
                               << "RichEdit"
                               << "gbxDisplayOutput" << QRect(16, 104, 289, 265) << "" << arial
                               << 16;
}

void WindowTest::layout() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, height);

    auto* widget = form_->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QVERIFY2(widget->inherits(qPrintable(className)), widget->metaObject()->className());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    // font().family() gives the name that was asked for, even when that face is not installed. The
    // face really used is the subject of fontsFallBackToInstalledFaces().
    QCOMPARE(widget->font().family(), family);
    QCOMPARE(pixelHeight(widget->font()), height);

    // Which property holds the visible text depends on the type. A widget that matches none of the
    // casts leaves this empty and fails any row that expects text.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget)) shown = button->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) shown = box->title();
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) shown = edit->toPlainText();
    QCOMPARE(shown, text);
}

void WindowTest::fontsFallBackToInstalledFaces() {
    // The Windows faces are not on Debian; their stand-ins are installed by
    // the set-up scripts.
    // fontconfig may add the foundry: "Z003 [urw]".
    QVERIFY(QFontInfo(child<QLabel>("lblLoops")->font()).family().startsWith(u"Z003"));
    QCOMPARE(QFontInfo(child<QPushButton>("btnClose")->font()).family(),
             QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(listingView()->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(form_->font()).family(), QStringLiteral("Liberation Sans"));
    // The banner is drawn within its stored width.
    auto* banner = child<QLabel>("lblLoops");
    // The label is 989 pixels wide, so a substitute face with wider letters would cut the text off
    // and fail here.
    QVERIFY(banner->fontMetrics().horizontalAdvance(banner->text()) <= banner->width());
}

void WindowTest::storedFamiliesAreKnownToTheFontDatabase() {
    // A family the database knows is matched at once; an unknown one first
    // costs a search of every installed font.
    QString unknown = unknownStoredFamilies();
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown));

    // Adding and removing an application font rebuilds the database.
    QFile file(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    // Returns -1 if the data is not a usable font. The font serves only to force the rebuild; its
    // family is not looked at.
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    QVERIFY(id >= 0);
    // The result is taken while the extra font is loaded but checked only after its removal. A
    // failing check leaves the function at once and would otherwise leave the font registered for
    // the tests that follow.
    unknown = unknownStoredFamilies();
    QVERIFY(QFontDatabase::removeApplicationFont(id));
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown));
    // Removal rebuilds the database once more, so the names are checked a third time.
    unknown = unknownStoredFamilies();
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("MS Sans Serif"), 8)).family(),
             QStringLiteral("Liberation Sans"));
}

void WindowTest::radioItemsSpreadEvenlyBelowTheCaption() {
    RadioGroup* rgp = group();
    QCOMPARE(rgp->items().size(), 9);
    QCOMPARE(rgp->itemIndex(), -1);
    // The contents rectangle of a group box starts below its caption, so its top is the upper
    // limit for the items.
    const int captionBottom = rgp->contentsRect().top();
    int previousTop = -1;
    int slot = -1;
    for (int k = 0; k < 9; ++k) {
        QRadioButton* button = rgp->button(k);
        QCOMPARE(button->text(), QStringLiteral("Algorithm %1").arg(k + 1));
        QVERIFY(!button->isChecked());
        QVERIFY(button->isVisible());
        QVERIFY(button->y() >= captionBottom);
        QVERIFY(rgp->rect().contains(button->geometry()));
        QCOMPARE(button->x(), rgp->button(0)->x());
        if (previousTop >= 0) {
            // The first gap sets the distance and the later ones must equal it exactly; -1 means
            // not measured yet.
            if (slot < 0) slot = button->y() - previousTop;
            QCOMPARE(button->y() - previousTop, slot);
        }
        previousTop = button->y();
    }
    // Together the items fill the group below its caption.
    QVERIFY(rgp->button(8)->geometry().bottom() >= rgp->height() - 16);
    // Nine equal shares of the group's 625 pixels would be 69 each. The bound of 60 leaves room
    // for the caption and the margins but rejects items packed together at the top.
    QVERIFY(slot >= 60);
}

void WindowTest::everyControlHasAnAccessibleName() {
    // The two views have no caption of their own, so they carry the title of the group box around
    // them.
    const QList<QPair<const char*, QString>> expected = {
        {"btnClose", "Close"},
        {"rgpAlgorithm", "Algorithm"},
        {"rdtPseudoCode", "Pseudo Code For Current Algorithm"},
        {"btnDisplayPseudoCode", "Display Output For Currently Selected Algorithm"},
        {"rdtOutPut", "Display Output"},
    };
    for (const auto& [name, accessible] : expected)
        QCOMPARE(child<QWidget>(name)->accessibleName(), accessible);
    for (int k = 0; k < 9; ++k)
        QCOMPARE(group()->button(k)->accessibleName(), QStringLiteral("Algorithm %1").arg(k + 1));
}

void WindowTest::viewsScrollAndWrapAsTheyShould() {
    for (RichEdit* view : {listingView(), outputView()}) {
        QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(view->lineWrapMode(), QTextEdit::WidgetWidth);
        // Without this, Tab would insert a tab character into the editable listing view, and the
        // tab cycle would end there.
        QVERIFY(view->tabChangesFocus());
    }
    QVERIFY(!listingView()->isReadOnly());
    QVERIFY(outputView()->isReadOnly());

    // A short listing needs no scroll bar; Algorithm 8's fifteen lines do.
    clickItem(0);
    QVERIFY(!listingView()->verticalScrollBar()->isVisible());
    clickItem(7);
    QTest::mouseClick(displayButton(), Qt::LeftButton);
    // The scroll bar appears only after the new text has been laid out, so the check retries.
    QTRY_VERIFY(outputView()->verticalScrollBar()->isVisible());
    // Algorithm 9's note is wider than the view, so it wraps.
    clickItem(8);
    // Block 9 is the tenth paragraph. lineCount() counts the lines it takes up on screen, so more
    // than one means that it wraps.
    const QTextBlock note = listingView()->document()->findBlockByNumber(9);
    QVERIFY(note.layout()->lineCount() > 1);
}

void WindowTest::startsWithNothingSelectedAndFocusOnClose() {
    QCOMPARE(group()->itemIndex(), -1);
    QCOMPARE(listingView()->toPlainText(), QString());
    QCOMPARE(outputView()->toPlainText(), QString());
    QCOMPARE(focusName(), QStringLiteral("btnClose"));
}

void WindowTest::checkingAnItemWritesItsListing_data() {
    QTest::addColumn<int>("index");
    for (int k = 0; k < 9; ++k) QTest::addRow("Algorithm %d", k + 1) << k;
}

void WindowTest::checkingAnItemWritesItsListing() {
    QFETCH(int, index);
    // Row 0 starts from item 8 and the other rows from item 0. The item under test is thus never
    // checked beforehand, which matters because choosing a checked item raises nothing.
    clickItem(index == 0 ? 8 : 0);  // a different listing first
    clickItem(index);
    QCOMPARE(group()->itemIndex(), index);
    MemoryView expected;
    writeListing(index + 1, expected);
    compareWithMemoryView(*listingView(), expected);
    QCOMPARE(focusName(), QStringLiteral("Algorithm %1").arg(index + 1));
}

void WindowTest::choosingTheCheckedItemAgainRaisesNothing() {
    QSignalSpy clicks(group(), &RadioGroup::clicked);
    clickItem(5);
    QCOMPARE(clicks.count(), 1);
    // The listing view is editable: an edit stays when the same item is chosen.
    QTest::keyClicks(listingView(), "x");
    const QString edited = listingView()->toPlainText();
    clickItem(5);
    // Space on a checked radio button is a second way to choose it again, and it must not raise a
    // click either.
    QTest::keyClick(group()->button(5), Qt::Key_Space);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(listingView()->toPlainText(), edited);
}

void WindowTest::displayBeforeAnySelectionLeavesOutputEmpty() {
    // No box is expected. The helper is used all the same, so that an unexpected modal box is
    // reported instead of holding up the test.
    const SeenBox box =
        runDismissingBox([&] { QTest::mouseClick(displayButton(), Qt::LeftButton); });
    QVERIFY(!box.shown);
    QCOMPARE(outputView()->toPlainText(), QString());
    QCOMPARE(outputView()->document()->blockCount(), 1);
}

void WindowTest::displayShowsTheOutputOfTheCheckedItem() {
    // Two choices in a row: the output has to follow the later one, index 1, which is Algorithm 2.
    clickItem(5);
    clickItem(1);
    QTest::mouseClick(displayButton(), Qt::LeftButton);
    MemoryView listing;
    writeListing(2, listing);
    compareWithMemoryView(*listingView(), listing);
    MemoryView output;
    displayOutput(2, output);
    compareWithMemoryView(*outputView(), output);
    // Pressing again shows the lines once, not twice.
    QTest::mouseClick(displayButton(), Qt::LeftButton);
    compareWithMemoryView(*outputView(), output);
}

void WindowTest::selectingLeavesTheOutputAlone() {
    clickItem(0);
    QTest::mouseClick(displayButton(), Qt::LeftButton);
    clickItem(3);
    // Still the output of Algorithm 1, although Algorithm 4 is now checked. The trailing line
    // break is there because each added line ends with one.
    QCOMPARE(outputView()->toPlainText(), QStringLiteral("1\n2\n3\n4\n"));
    MemoryView listing;
    writeListing(4, listing);
    compareWithMemoryView(*listingView(), listing);
}

void WindowTest::typedTextStaysUntilTheNextListing() {
    clickItem(2);
    listingView()->setFocus();
    // Choosing an item leaves a word selected. Moving the caret to the end drops that selection,
    // so the typed text is added instead of replacing the word.
    listingView()->moveCursor(QTextCursor::End);
    QTest::keyClicks(listingView(), "my guess");
    QVERIFY(listingView()->toPlainText().endsWith(QStringLiteral("my guess")));
    QTest::mouseClick(displayButton(), Qt::LeftButton);
    QVERIFY(listingView()->toPlainText().endsWith(QStringLiteral("my guess")));
    clickItem(3);
    MemoryView expected;
    writeListing(4, expected);
    compareWithMemoryView(*listingView(), expected);
}

void WindowTest::outputViewRefusesTyping() {
    clickItem(0);
    QTest::mouseClick(displayButton(), Qt::LeftButton);
    outputView()->setFocus();
    QTest::keyClicks(outputView(), "abc");
    // Backspace is sent separately because a read-only view has to refuse deleting as well as
    // inserting.
    QTest::keyClick(outputView(), Qt::Key_Backspace);
    QCOMPARE(outputView()->toPlainText(), QStringLiteral("1\n2\n3\n4\n"));
}

void WindowTest::selectionIsHiddenWhileTheViewIsUnfocused() {
    clickItem(0);  // focus stays on the radio item, the listing view is unfocused
    QVERIFY(!listingView()->hasFocus());
    QCOMPARE(listingView()->textCursor().selectedText(), QStringLiteral("print"));
    const QColor highlight = listingView()->palette().color(QPalette::Active, QPalette::Highlight);
    // Counts the pixels that have exactly the highlight colour of the active window. Each call
    // grabs the viewport anew, so the same lambda serves before and after the focus change.
    const auto highlightPixels = [&] {
        const QImage image = listingView()->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == highlight) ++count;
        return count;
    };
    QCOMPARE(highlightPixels(), 0);
    listingView()->setFocus();
    QTRY_VERIFY(listingView()->hasFocus());
    QVERIFY(highlightPixels() > 0);
}

void WindowTest::tabCycleBeforeAnyItemIsChecked() {
    QCOMPARE(focusName(), QStringLiteral("btnClose"));
    // With no item checked the radio group is not a stop at all: Tab goes from btnClose straight
    // to the listing view.
    QCOMPARE(tabSequence(5), (QStringList{"rdtPseudoCode", "btnDisplayPseudoCode", "rdtOutPut",
                                          "btnClose", "rdtPseudoCode"}));
    // Goes on from rdtPseudoCode, where the five presses above ended, and walks back past
    // btnClose.
    QCOMPARE(tabSequence(3, true), (QStringList{"btnClose", "rdtOutPut", "btnDisplayPseudoCode"}));
}

void WindowTest::tabReachesTheCheckedItemAfterClose() {
    clickItem(6);
    child<QPushButton>("btnClose")->setFocus();
    QCOMPARE(tabSequence(6), (QStringList{"Algorithm 7", "rdtPseudoCode", "btnDisplayPseudoCode",
                                          "rdtOutPut", "btnClose", "Algorithm 7"}));
    // The focus is on Algorithm 7 again after the six presses, so the first step back is btnClose.
    QCOMPARE(tabSequence(2, true), (QStringList{"btnClose", "rdtOutPut"}));
    listingView()->setFocus();
    QCOMPARE(tabSequence(1, true), QStringList{"Algorithm 7"});
}

void WindowTest::arrowKeysMoveTheCheck() {
    clickItem(2);
    // Created after the first click, so that it counts only the three arrow keys. They move the
    // check from index 2 to 3, back to 2 and on to 1, with one click signal for each step.
    QSignalSpy clicks(group(), &RadioGroup::clicked);
    QTest::keyClick(group()->button(2), Qt::Key_Down);
    QCOMPARE(group()->itemIndex(), 3);
    QCOMPARE(focusName(), QStringLiteral("Algorithm 4"));
    MemoryView expected;
    writeListing(4, expected);
    compareWithMemoryView(*listingView(), expected);
    QTest::keyClick(group()->button(3), Qt::Key_Up);
    QTest::keyClick(group()->button(2), Qt::Key_Up);
    QCOMPARE(group()->itemIndex(), 1);
    QCOMPARE(clicks.count(), 3);
    // The new item is now the group's stop in the tab cycle.
    child<QPushButton>("btnClose")->setFocus();
    QCOMPARE(tabSequence(1), QStringList{"Algorithm 2"});
}

void WindowTest::enterOrSpaceOnCloseEndsTheProgram_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void WindowTest::enterOrSpaceOnCloseEndsTheProgram() {
    QFETCH(int, key);
    QVERIFY(form_->isVisible());
    // The key goes to whatever has the focus in a newly opened window, which is btnClose. The end
    // of the program shows here as the main form closing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(!form_->isVisible());
}

void WindowTest::enterAndSpaceClickTheDisplayButton() {
    clickItem(8);
    displayButton()->setFocus();
    QTest::keyClick(displayButton(), Qt::Key_Return);
    QCOMPARE(outputView()->toPlainText(), QStringLiteral("13\n6\n3\n1\n"));
    clickItem(1);
    // Needed again because clickItem() moved the focus to the radio item.
    displayButton()->setFocus();
    QTest::keyClick(displayButton(), Qt::Key_Space);
    QCOMPARE(outputView()->toPlainText(), QStringLiteral("2\n3\n"));
}

// Canvas positions that no control covers. (600, 100) is right of the listing box, which ends at x
// = 521, and above the output box, which starts at y = 273. (400, 600) is below the listing box,
// which ends at y = 426. (2, 2) is left of the banner, which starts at x = 16.
void WindowTest::backgroundClickShowsNowStarting_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("key");
    QTest::newRow("between the groups, Enter") << QPoint(600, 100) << int(Qt::Key_Return);
    QTest::newRow("below the listing, Escape") << QPoint(400, 600) << int(Qt::Key_Escape);
    QTest::newRow("top left corner") << QPoint(2, 2) << int(Qt::Key_Return);
}

void WindowTest::backgroundClickShowsNowStarting() {
    QFETCH(QPoint, point);
    QFETCH(int, key);
    auto* canvas = child<QWidget>("cnvClientArea");
    // Guards the data: if a control were moved over the point, the click would no longer be one on
    // the background.
    QVERIFY(canvas->childAt(point) == nullptr);
    const SeenBox box = runDismissingBox(
        [&] { QTest::mouseClick(canvas, Qt::LeftButton, {}, point); }, Qt::Key(key));
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("Now Starting."));
    QCOMPARE(box.caption, TApplication::instance()->title());
    QCOMPARE(box.caption, QStringLiteral("window_test"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    const QRect screen = form_->screen()->availableGeometry();
    // Horizontal and vertical distance are added, so being 2 pixels off both ways just passes.
    // This leaves room for rounding and for the window frame.
    QVERIFY2((box.frame.center() - screen.center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("box centred at %1,%2")
                            .arg(box.frame.center().x())
                            .arg(box.frame.center().y())));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Points are relative to the named control and chosen to miss its children. In gbxDisplayOutput
// the view ends at y = 104 + 265 = 369 and the box at 377, so y = 373 hits the strip between them.
// In gbxPsuedoCode x = 3 lies left of the view, which starts at 8.
void WindowTest::clicksOnControlsShowNoMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("banner label") << "lblLoops" << QPoint(300, 12);
    QTest::newRow("listing group box frame") << "gbxPsuedoCode" << QPoint(3, 150);
    QTest::newRow("listing group box caption") << "gbxPsuedoCode" << QPoint(20, 8);
    QTest::newRow("output group box below the view") << "gbxDisplayOutput" << QPoint(150, 373);
    QTest::newRow("radio group frame") << "rgpAlgorithm" << QPoint(3, 300);
    QTest::newRow("radio group caption") << "rgpAlgorithm" << QPoint(20, 8);
    QTest::newRow("listing view") << "rdtPseudoCode" << QPoint(50, 50);
    QTest::newRow("output view") << "rdtOutPut" << QPoint(50, 50);
}

void WindowTest::clicksOnControlsShowNoMessage() {
    QFETCH(QString, name);
    QFETCH(QPoint, point);
    auto* widget = form_->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    // On the control itself, not on a child it holds; a view's text area is
    // its own viewport, and the radio group's items lie on a bare area of its
    // own that covers it.
    QWidget* target = widget->childAt(point);
    if (target != nullptr)
        QVERIFY2(target->objectName() == QStringLiteral("qt_scrollarea_viewport") ||
                     target->objectName() == QStringLiteral("itemArea"),
                 qPrintable(target->objectName()));
    if (target == nullptr) target = widget;
    // The point is given in the control's coordinates but the event needs the target's. They
    // differ when the target is a viewport or item area that does not start at the control's
    // corner.
    const QPoint at = target->mapFrom(widget, point);
    const SeenBox box =
        runDismissingBox([&] { QTest::mouseClick(target, Qt::LeftButton, {}, at); });
    QVERIFY(!box.shown);
}

void WindowTest::restoringGivesTheStoredFrame() {
    // The maximized state may arrive late; restoring before it is reached would test a different
    // change of state.
    QTRY_VERIFY(form_->windowState().testFlag(Qt::WindowMaximized));
    form_->setWindowState(Qt::WindowNoState);
    // frameGeometry() includes the title bar and borders, so the client area is smaller than this
    // rectangle.
    QTRY_COMPARE(form_->frameGeometry(), TfrmMain::kRestoredFrame);
    // The client area is smaller than the controls cover: both scroll bars.
    auto* area = child<QScrollArea>("scrClientArea");
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    // A later resize by the user stands.
    form_->resize(700, 500);
    // Waits for the number of fit attempts times their interval, so that a late attempt to restore
    // the stored frame would show up as a changed size.
    QTest::qWait(TfrmMain::kFitAttempts * TfrmMain::kFitInterval);
    QCOMPARE(form_->size(), QSize(700, 500));
}

void WindowTest::smallClientAreaScrollsAndKeepsFocusInView() {
    form_->setWindowState(Qt::WindowNoState);
    // The window has to settle at its stored frame before the sizes below are applied.
    QTRY_COMPARE(form_->frameGeometry(), TfrmMain::kRestoredFrame);
    auto* area = child<QScrollArea>("scrClientArea");
    // Room for every control: no scroll bars, and the canvas fills the area.
    form_->resize(1100, 760);
    // Equal widths also show that the scroll area has no border and that no vertical scroll bar
    // takes up space.
    QTRY_COMPARE(area->viewport()->width(), 1100);
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
    // Here the canvas grows past its minimum of 1005 by 650 to fill the viewport, so background
    // clicks work out to the edges.
    QTRY_COMPARE(area->widget()->size(), area->viewport()->size());

    // 807 by 568, less than the canvas minimum in both directions, so both scroll bars are needed.
    form_->resize(817 - 10, 598 - 30);
    QTRY_VERIFY(form_->centralWidget()->height() < 650);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    // Controls keep their places; the output box is reached by scrolling.
    QCOMPARE(child<QWidget>("gbxDisplayOutput")->geometry(), QRect(672, 273, 313, 377));
    // The canvas does not shrink below its minimum; the viewport shows a part of it instead.
    QCOMPARE(area->widget()->size(), QSize(1005, 650));
    form_->resize(500, 300);
    QTRY_VERIFY(area->viewport()->height() < 300);
    // The output view starts at (688, 377) on the canvas, outside a viewport at most 500 wide and
    // less than 300 high. Both scroll bars therefore have to move away from 0 to bring it into
    // sight.
    outputView()->setFocus();
    QTRY_VERIFY(area->verticalScrollBar()->value() > 0);
    QTRY_VERIFY(area->horizontalScrollBar()->value() > 0);
    const QRect shown = area->viewport()->rect();
    const QRect viewInViewport(outputView()->mapTo(area->viewport(), QPoint(0, 0)),
                               outputView()->size());
    // An overlap is enough: the view is 289 by 265 pixels and need not fit completely into a
    // viewport this small.
    QVERIFY(shown.intersects(viewInViewport));
}

CYCLEWORK_QT_TEST(WindowTest)
#include "window_test.moc"
