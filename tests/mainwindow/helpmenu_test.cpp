/*
 * Checks the main window's Help menu from the keyboard and through its actions, the message boxes
 * those actions open, and the function that puts access key markers into captions. A fresh window
 * is opened before a test function or data row runs and destroyed after it, so no state carries
 * over. The box tests pass an opening action to runDismissingBox, some with a key and a callback
 * that acts while the box is up, and then judge the record it returns. The window's own state is
 * compared before and after a box, or tried with clicks while one is shown.
 */
#include "accesskeys.h"

#include "qttestsupport.h"
#include "radiogroup.h"
#include "tfrmmain.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWindow>

#include <memory>

namespace {

// Compared with the box text character by character, so a change of wording or spelling has to be
// made here and in the program together.
const QString kInstructions = QStringLiteral(
    "Select an algorithm from the radio group labelled Algorithm. The pseudocode for that "
    "algorithm will apear in the edit box. Try to predict the output for that pseudocode and "
    "then click on the button labelled Display Output For Currently Selected Algorithm. Compare "
    "your prediction with the output displayed.");
const QString kAbout = QStringLiteral(
    "This program is intended to help students of the subject Brelloquy at Dunmarrow. It should "
    "be used while studying sections 3.1 and 3.2 of the set text, Discrete Mathematics by "
    "Tamberlyn. It was written by Pellowby of Varnhold.");

}  // namespace

class HelpMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { form_.reset(); }

    void accessKeys_data();
    void accessKeys();
    void menuTree();
    void keyboardOpensEachBox_data();
    void keyboardOpensEachBox();
    void dismissingLeavesTheWindowAsItWas_data();
    void dismissingLeavesTheWindowAsItWas();
    void windowTakesNoInputWhileABoxIsUp();
    void stayOnTopWindowYieldsWhileABoxIsUp();

private:
    std::unique_ptr<TfrmMain> form_;
};

void HelpMenuTest::init() {
    // Set before the window opens, so that warnings given while it is being built count too.
    failOnAnyWarning();
    form_ = openMainWindow();
    QVERIFY(form_ != nullptr);
}

// A caption gets its marker before the first letter or digit that is still free, ignoring case;
// one with none left stays unmarked. Earlier captions choose first, so the order within a row
// matters.
void HelpMenuTest::accessKeys_data() {
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("menu bar") << QStringList{"Help"} << QStringList{"&Help"};
    QTest::newRow("help menu") << QStringList{"Instructions", "About"}
                               << QStringList{"&Instructions", "&About"};
    // Help takes h, so hints cannot use its own h and moves on to i.
    QTest::newRow("clash without case")
        << QStringList{"Help", "hints"} << QStringList{"&Help", "h&ints"};
    // File takes f and Fit falls back to i, which leaves Fi with nothing to mark.
    QTest::newRow("every character taken")
        << QStringList{"File", "Fit", "Fi"} << QStringList{"&File", "F&it", "Fi"};
    QTest::newRow("existing marker is kept and taken")
        << QStringList{"Open", "E&xit", "Ox"} << QStringList{"&Open", "E&xit", "Ox"};
    // The doubled ampersand stays as it is and the marker goes between it and the G. With g taken,
    // Gone gets its marker on the o.
    QTest::newRow("literal ampersand is no marker")
        << QStringList{"&&Go", "Gone"} << QStringList{"&&&Go", "G&one"};
    // The marker passes over the space and the dots to reach R. In the second caption R is taken
    // and the space cannot be marked, so u gets it.
    QTest::newRow("spaces and punctuation are skipped")
        << QStringList{" ...Run", "R u"} << QStringList{" ...&Run", "R &u"};
    QTest::newRow("digits count") << QStringList{"1st", "1nd"} << QStringList{"&1st", "1&nd"};
    QTest::newRow("empty caption") << QStringList{"", "A"} << QStringList{"", "&A"};
}

void HelpMenuTest::accessKeys() {
    QFETCH(QStringList, captions);
    QFETCH(QStringList, expected);
    QCOMPARE(withAccessKeys(captions), expected);
}

void HelpMenuTest::menuTree() {
    QMenuBar* bar = form_->menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("mmnHelpMenu"));
    // A failed QCOMPARE returns from the function, so front() is not reached with an empty list;
    // the size check on the items guards items[0] and items[1] the same way.
    QCOMPARE(bar->actions().size(), 1);
    QMenu* help = bar->actions().front()->menu();
    QVERIFY(help != nullptr);
    QCOMPARE(help->objectName(), QStringLiteral("Help1"));
    QCOMPARE(help->title(), QStringLiteral("&Help"));
    const QList<QAction*> items = help->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QStringLiteral("Instructions1"));
    QCOMPARE(items[0]->text(), QStringLiteral("&Instructions"));
    QCOMPARE(items[1]->objectName(), QStringLiteral("About1"));
    QCOMPARE(items[1]->text(), QStringLiteral("&About"));
    // The ampersands in the texts give access keys, which work only through the menu. A shortcut
    // would fire from anywhere in the window, so none may be set.
    for (const QAction* action : {bar->actions().front(), items[0], items[1]})
        QVERIFY(action->shortcut().isEmpty());
}

void HelpMenuTest::keyboardOpensEachBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("Alt+H, I") << int(Qt::Key_I) << "Instructions" << kInstructions;
    QTest::newRow("Alt+H, A") << int(Qt::Key_A) << "About this program" << kAbout;
}

void HelpMenuTest::keyboardOpensEachBox() {
    QFETCH(int, key);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QWidget* focus = QApplication::focusWidget();
    // The checks in the lambda return from the lambda alone on failure; the test function goes on
    // to the checks on the box below.
    const SeenBox box = runDismissingBox([&] {
        QTest::keyClick(focus, Qt::Key_H, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup != nullptr);
        QCOMPARE(popup->objectName(), QStringLiteral("Help1"));
        // The letter goes to the open menu without Alt, as the second key of Alt+H, I.
        QTest::keyClick(popup, Qt::Key(key));
    });
    QVERIFY(box.shown);
    QCOMPARE(box.caption, caption);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    // The menu has to be gone as well, not just the box it opened.
    QVERIFY(QApplication::activePopupWidget() == nullptr);
}

void HelpMenuTest::dismissingLeavesTheWindowAsItWas_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<int>("key");
    QTest::newRow("Instructions, Enter") << "Instructions1" << int(Qt::Key_Return);
    QTest::newRow("About, Escape") << "About1" << int(Qt::Key_Escape);
}

void HelpMenuTest::dismissingLeavesTheWindowAsItWas() {
    QFETCH(QString, handler);
    QFETCH(int, key);
    auto* group = form_->findChild<RadioGroup*>("rgpAlgorithm");
    auto* listing = form_->findChild<QTextEdit*>("rdtPseudoCode");
    auto* output = form_->findChild<QTextEdit*>("rdtOutPut");
    QRadioButton* item = group->button(4);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(10, item->height() / 2));
    QTest::mouseClick(form_->findChild<QPushButton*>("btnDisplayPseudoCode"), Qt::LeftButton);
    // The output view now holds Algorithm 5 and the listing view Algorithm 3, so a box that
    // rewrote either view from the other's item would show up in the comparison.
    group->button(2)->click();
    const QString listingHtml = listing->toHtml();
    const QString outputHtml = output->toHtml();

    auto* action = form_->findChild<QAction*>(handler);
    const SeenBox box = runDismissingBox([&] { action->trigger(); }, Qt::Key(key));
    QVERIFY(box.shown);
    QCOMPARE(group->itemIndex(), 2);
    QCOMPARE(listing->toHtml(), listingHtml);
    QCOMPARE(output->toHtml(), outputHtml);
}

void HelpMenuTest::windowTakesNoInputWhileABoxIsUp() {
    auto* group = form_->findChild<RadioGroup*>("rgpAlgorithm");
    auto* output = form_->findChild<QTextEdit*>("rdtOutPut");
    group->setItemIndex(0);
    auto* display = form_->findChild<QPushButton*>("btnDisplayPseudoCode");
    QRadioButton* item = group->button(6);
    const SeenBox box = runDismissingBox(
        [&] { form_->findChild<QAction*>("Instructions1")->trigger(); }, Qt::Key_Return,
        [&](QMessageBox&) {
            // Through the window, as the window system delivers clicks.
            QWindow* window = form_->windowHandle();
            // A click sent straight to the button widget would get past the blocking that a modal
            // box causes, and the test would prove nothing. The form is the top-level widget, so
            // its coordinates are those of the window.
            QTest::mouseClick(window, Qt::LeftButton, {},
                              display->mapTo(form_.get(), display->rect().center()));
            QTest::mouseClick(window, Qt::LeftButton, {},
                              item->mapTo(form_.get(), QPoint(10, item->height() / 2)));
        });
    QVERIFY(box.shown);
    // An empty output view shows that the Display click was dropped, and index 0 that the click on
    // item 6 was.
    QCOMPARE(output->toPlainText(), QString());
    QCOMPARE(group->itemIndex(), 0);
    // The same clicks reach the window once the box is gone.
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                      display->mapTo(form_.get(), display->rect().center()));
    QCOMPARE(output->toPlainText(), QStringLiteral("1\n2\n3\n4\n"));
}

void HelpMenuTest::stayOnTopWindowYieldsWhileABoxIsUp() {
    QWidget palette;
    palette.setWindowFlag(Qt::WindowStaysOnTopHint);
    palette.show();
    // Starts as true, so the test also fails if the callback does not run.
    bool onTopWhileShown = true;
    const SeenBox box = runDismissingBox(
        [&] { form_->findChild<QAction*>("About1")->trigger(); }, Qt::Key_Return,
        [&](QMessageBox&) {
            onTopWhileShown = palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        });
    QVERIFY(box.shown);
    QVERIFY(!onTopWhileShown);
    QVERIFY(palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing a window flag hides a widget in Qt, so putting the flag back is not enough: the
    // window must have been shown again too.
    QVERIFY(palette.isVisible());
}

CYCLEWORK_QT_TEST(HelpMenuTest)
#include "helpmenu_test.moc"
