// What a screen reader gets from the main window: the interfaces it reads and
// the events it is sent. Runs on a real X server, where Qt's accessibility
// is active; events are recorded behind the window's own filter.
#include "radiogroup.h"
#include "richedit.h"
#include "tfrmmain.h"

#include "qttestsupport.h"

#include <accessibility/unfocusedviewfilter.h>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <vector>

namespace {

struct Seen {
    QAccessible::Event type;
    QObject* object;
};

std::vector<Seen>& seenEvents() {
    static std::vector<Seen> seen;
    return seen;
}

void record(QAccessibleEvent* event) { seenEvents().push_back({event->type(), event->object()}); }

bool caretOrSelection(const Seen& seen) {
    return seen.type == QAccessible::TextCaretMoved ||
           seen.type == QAccessible::TextSelectionChanged;
}

// The caret and selection events recorded for `object`.
int caretEventsFor(const QObject* object) {
    int count = 0;
    for (const Seen& seen : seenEvents())
        if (seen.object == object && caretOrSelection(seen)) ++count;
    return count;
}

QAccessibleTextInterface* textOf(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface != nullptr ? iface->textInterface() : nullptr;
}

// The line of `widget`'s text the caret is on, without its line break.
QString caretLine(QWidget* widget) {
    QAccessibleTextInterface* text = textOf(widget);
    int start = 0;
    int end = 0;
    return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
        .trimmed();
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void outputViewCaretMovesWithTheKeys();
    void outputViewStaysReadOnly();
    void unfocusedViewsAreNotAnnounced();
    void focusedViewIsAnnounced();
    void groupIsNamedOnce();

private:
    template <class T>
    T* child(const char* name) const {
        return form_->findChild<T*>(QLatin1String(name));
    }
    RadioGroup* group() const { return child<RadioGroup>("rgpAlgorithm"); }
    RichEdit* listingView() const { return child<RichEdit>("rdtPseudoCode"); }
    RichEdit* outputView() const { return child<RichEdit>("rdtOutPut"); }
    void clickItem(int index) const;
    void display() const;

    std::unique_ptr<TfrmMain> form_;
};

void AccessibilityTest::initTestCase() {
    // What the platform does when a screen reader starts.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY2(platform != nullptr, "accessibility needs a platform that supports it");
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    // The window's filter stays in front; what it passes on is recorded.
    QAccessible::installUpdateHandler(&record);
    installUnfocusedViewFilter();
}

void AccessibilityTest::init() {
    form_ = openMainWindow();
    QVERIFY(form_ != nullptr);
    seenEvents().clear();
}

void AccessibilityTest::cleanup() { form_.reset(); }

void AccessibilityTest::clickItem(int index) const {
    QRadioButton* button = group()->button(index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
}

void AccessibilityTest::display() const {
    QTest::mouseClick(child<QPushButton>("btnDisplayPseudoCode"), Qt::LeftButton);
}

void AccessibilityTest::outputViewCaretMovesWithTheKeys() {
    clickItem(5);  // Algorithm 6 prints 2, 4, ... 14
    display();
    outputView()->setFocus();
    QTRY_VERIFY(outputView()->hasFocus());
    QAccessibleTextInterface* text = textOf(outputView());
    QVERIFY(text != nullptr);

    QTest::keyClick(outputView(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), 0);
    QCOMPARE(caretLine(outputView()), QStringLiteral("2"));
    QTest::keyClick(outputView(), Qt::Key_Down);
    QCOMPARE(caretLine(outputView()), QStringLiteral("4"));
    QTest::keyClick(outputView(), Qt::Key_Down);
    QTest::keyClick(outputView(), Qt::Key_End);
    QCOMPARE(caretLine(outputView()), QStringLiteral("6"));
    QCOMPARE(text->cursorPosition(), 5);  // "2\n4\n6|"
    QTest::keyClick(outputView(), Qt::Key_Up);
    QCOMPARE(caretLine(outputView()), QStringLiteral("4"));
    QTest::keyClick(outputView(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), text->characterCount());

    // Shift with the arrows selects; Ctrl+C copies the selection.
    QTest::keyClick(outputView(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(outputView(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(outputView(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->text(start, end), QStringLiteral("2\n4"));
    QTest::keyClick(outputView(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2\n4"));
}

void AccessibilityTest::outputViewStaysReadOnly() {
    clickItem(0);
    display();
    const QString output = outputView()->toPlainText();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    outputView()->setFocus();
    QTRY_VERIFY(outputView()->hasFocus());
    QTest::keyClick(outputView(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(outputView(), "abc");
    QTest::keyClick(outputView(), Qt::Key_Backspace);
    QTest::keyClick(outputView(), Qt::Key_Delete);
    QTest::keyClick(outputView(), Qt::Key_Return);
    QTest::keyClick(outputView(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(outputView(), Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(outputView(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(outputView()->toPlainText(), output);
}

void AccessibilityTest::unfocusedViewsAreNotAnnounced() {
    // The radio item keeps the focus while its listing is written and the
    // listing's last bold span selected; Display keeps it while the output
    // is written.
    clickItem(2);
    clickItem(4);
    QVERIFY(group()->button(4)->hasFocus());
    QVERIFY(listingView()->textCursor().hasSelection());
    display();
    QVERIFY(!outputView()->toPlainText().isEmpty());
    QCOMPARE(caretEventsFor(listingView()), 0);
    QCOMPARE(caretEventsFor(outputView()), 0);
    // The focused controls' own events still go out.
    const auto focusOn = [](const QObject* object) {
        for (const Seen& seen : seenEvents())
            if (seen.object == object && seen.type == QAccessible::Focus) return true;
        return false;
    };
    QVERIFY(focusOn(group()->button(4)));
    QVERIFY(focusOn(child<QPushButton>("btnDisplayPseudoCode")));
}

void AccessibilityTest::focusedViewIsAnnounced() {
    clickItem(0);
    listingView()->setFocus();
    QTRY_VERIFY(listingView()->hasFocus());
    seenEvents().clear();
    QTest::keyClick(listingView(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(listingView(), Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(caretEventsFor(listingView()) >= 2);
    // Typing in it is announced too.
    seenEvents().clear();
    QTest::keyClicks(listingView(), "x");
    QVERIFY(caretEventsFor(listingView()) >= 1);
}

void AccessibilityTest::groupIsNamedOnce() {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(group());
    QCOMPARE(box->role(), QAccessible::Grouping);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Algorithm"));
    for (int k = 0; k < 9; ++k) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(group()->button(k));
        QCOMPARE(item->role(), QAccessible::RadioButton);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Algorithm %1").arg(k + 1));
        // The group labels no item: its name is spoken on entering it only.
        QVERIFY(item->relations(QAccessible::Label).isEmpty());
        // The item lies inside the group, and nothing in between repeats its
        // name or labels the item.
        QAccessibleInterface* ancestor = item->parent();
        for (; ancestor != nullptr && ancestor != box; ancestor = ancestor->parent()) {
            QCOMPARE(ancestor->text(QAccessible::Name), QString());
            QVERIFY(ancestor->relations(QAccessible::Label).isEmpty());
        }
        QVERIFY(ancestor == box);
    }
}

CYCLEWORK_QT_TEST(AccessibilityTest)
#include "accessibility_test.moc"
