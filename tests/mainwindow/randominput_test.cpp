// A long run of random student input against the real window. After every
// event the window must still show what the lessons define. The seed comes
// from CYCLEWORK_RANDOM_SEED (a fresh one when unset) and the number of
// events from CYCLEWORK_RANDOM_EVENTS; a failure names both the seed and the
// step, and the same seed replays the same events; CYCLEWORK_RANDOM_TRACE=1
// prints each event as it is sent.
#include "qttestsupport.h"
#include "radiogroup.h"
#include "tapplication.h"
#include "tfrmmain.h"

#include <lessons/listing.h>
#include <lessons/memoryview.h>
#include <lessons/outputrun.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <utility>

namespace {

constexpr int kDefaultEvents = 3000;
// How many events a failure message lists, the newest last.
constexpr std::size_t kRecentEvents = 12;
const QString kTitle = QStringLiteral("Understanding Cyclework In Pseudocode");
const char* const kPrintable =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:!?()[]{}<>+-*/=_'\"&%$#@~";

// The name is what the event log and failure messages show for the key.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// What a student may press besides printable characters.
const Key kKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Return, Qt::NoModifier, "Enter"},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    {Qt::Key_H, Qt::AltModifier, "Alt+H"},
    {Qt::Key_I, Qt::NoModifier, "I"},
    {Qt::Key_A, Qt::NoModifier, "A"},
    {Qt::Key_I, Qt::AltModifier, "Alt+I"},
    {Qt::Key_A, Qt::AltModifier, "Alt+A"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
};

// A missing or unreadable value gives a random seed, built from two 32-bit draws. Zero is a valid
// seed, since the choice rests on ok and not on the value.
quint64 seedFromEnvironment() {
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("CYCLEWORK_RANDOM_SEED").toULongLong(&ok);
    if (ok) return seed;
    std::random_device device;
    return (quint64(device()) << 32) | device();
}

int eventsFromEnvironment() {
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("CYCLEWORK_RANDOM_EVENTS", &ok);
    // A value that is unset, not a number, zero or negative gives the default.
    return ok && events > 0 ? events : kDefaultEvents;
}

// The text a key types by itself.
QString keyText(Qt::Key key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QStringLiteral("\r");
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return QStringLiteral("\t");
        case Qt::Key_Backspace:
            return QStringLiteral("\b");
        case Qt::Key_Escape:
            return QStringLiteral("\x1b");
        case Qt::Key_Delete:
            return QStringLiteral("\x7f");
        case Qt::Key_Space:
            return QStringLiteral(" ");
        default:
            // Letters give their lower-case character: for Key_I, 'I' - 'A' + 'a' is 'i'. Keys
            // without text, such as the arrows and Home, give an empty string.
            return key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key - Qt::Key_A + 'a'))
                                                        : QString();
    }
}

QString nameOf(const QWidget* widget) {
    if (widget == nullptr) return QStringLiteral("nothing");
    // A button without an object name is known by its caption, which says more in a log than its
    // class name. Other nameless widgets fall back to the class.
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->objectName().isEmpty()) return button->text();
    }
    if (!widget->objectName().isEmpty()) return widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className());
}

// How `view` differs from what the lessons write for algorithm `index`, or
// from an empty view while `index` is -1; empty if it does not.
QString viewFault(const QTextEdit& view, const char* name, int index,
                  const std::array<MemoryView, 9>& expected) {
    if (index < 0)
        return view.toPlainText().isEmpty()
                   ? QString()
                   : QStringLiteral("the %1 view shows text before any was written: %2")
                         .arg(QLatin1String(name), view.toPlainText().left(40));
    // The index counts from zero and picks from the expected views; the message adds one to give
    // the algorithm's number.
    const QString difference = differenceFromMemoryView(view, expected[index], false);
    return difference.isEmpty() ? QString()
                                : QStringLiteral("%1 of Algorithm %2: %3")
                                      .arg(QLatin1String(name))
                                      .arg(index + 1)
                                      .arg(difference);
}

// Everything a student could see change.
struct Snapshot {
    // Two snapshots are compared member by member. The views are held as HTML, so formatting
    // counts, and the focus widget is compared by address and not accessed through the comparison.
    int itemIndex;
    QString listing;
    QString output;
    const QWidget* focus;
    bool operator==(const Snapshot&) const = default;
};

// One window at a time, driven through the window system, and what it must
// show according to the events sent so far.
class Session {
public:
    // Writes the nine expected listings and outputs once, number 1 into slot 0, so that check can
    // compare views without running the lessons again. Then it opens the first window.
    explicit Session(quint64 seed) : random_(seed) {
        for (int number = 1; number <= 9; ++number) {
            writeListing(number, listings_[number - 1]);
            displayOutput(number, outputs_[number - 1]);
        }
        open();
    }

    int windowsOpened() const { return windowsOpened_; }
    int boxesDismissed() const { return boxesDismissed_; }
    QString recentEvents() const {
        QStringList lines(recent_.begin(), recent_.end());
        return lines.join(QStringLiteral("\n    "));
    }

    void sendRandomEvent();
    // Called from inside the loop of a message box or a context menu.
    void handleModal();
    // The first way the window differs from what it must show; empty if none.
    QString check();

private:
    // Both ends are included. The events are drawn from this one generator, so adding, removing or
    // reordering a draw changes what a given seed replays.
    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool chance(int percent) { return uniform(1, 100) <= percent; }

    void open();
    void note(const QString& event);
    QPoint randomPoint();
    void click(Qt::MouseButton button, bool twice);
    void press(const Key& key);
    void type();
    QWindow* keyboardWindow() const;
    static void activateAsAWindowManagerWould(QWidget* window);
    void keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  QChar character = QChar());
    bool keysReachListing() const;
    Snapshot snapshot() const;
    void handleBox(QMessageBox& box);
    void handleMenu(QMenu& menu);

    template <class T>
    T* child(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }

    std::mt19937_64 random_;
    std::array<MemoryView, 9> listings_;
    std::array<MemoryView, 9> outputs_;
    std::unique_ptr<TfrmMain> form_;
    RadioGroup* group_ = nullptr;
    QTextEdit* listing_ = nullptr;
    QTextEdit* output_ = nullptr;
    std::deque<QString> recent_;
    int windowsOpened_ = 0;
    int boxesDismissed_ = 0;
    // Marks the box being handled, so the timer does not start on it a second time. The pointer
    // clears itself when the box is destroyed, so a later box at the same address is still seen as
    // new.
    QPointer<QMessageBox> handledBox_;
    // A fault found inside a box's own loop cannot be returned from there, so it waits here until
    // the next check. The first one found is kept.
    QString boxFault_;

    // What the events so far entitle the window to show.
    int checked_ = -1;
    // Once set, the listing view is no longer compared, until another item is checked or a new
    // window opens. What editing makes of the text is not modelled.
    bool listingEdited_ = false;
    bool displayed_ = false;
    int displayedIndex_ = -1;
    bool closePressed_ = false;
};

void Session::open() {
    // The old window goes before the new one is made, and the connections below, which have the
    // window as their context, go with it.
    form_.reset();
    form_ = openMainWindow();
    // Without an active window the session has nothing to send events to, so the whole run ends
    // here.
    if (form_ == nullptr) qFatal("the main window did not become active");
    ++windowsOpened_;
    group_ = child<RadioGroup>("rgpAlgorithm");
    listing_ = child<QTextEdit>("rdtPseudoCode");
    output_ = child<QTextEdit>("rdtOutPut");
    // Keeps the item that is checked at the moment of the click. The output view must go on
    // showing that algorithm even after another item is chosen.
    QObject::connect(child<QPushButton>("btnDisplayPseudoCode"), &QPushButton::clicked, form_.get(),
                     [this] {
                         displayed_ = true;
                         displayedIndex_ = group_->itemIndex();
                     });
    QObject::connect(child<QPushButton>("btnClose"), &QPushButton::clicked, form_.get(),
                     [this] { closePressed_ = true; });
    // A new window starts with no item checked and both views empty, so the expectations of the
    // last one are dropped.
    checked_ = -1;
    listingEdited_ = false;
    displayed_ = false;
    displayedIndex_ = -1;
    closePressed_ = false;
}

void Session::note(const QString& event) {
    // CYCLEWORK_RANDOM_TRACE=1 prints every event as it is sent.
    static const bool trace = qEnvironmentVariableIntValue("CYCLEWORK_RANDOM_TRACE") != 0;
    // Printed before the event is sent, so the last line names the event that was under way if the
    // program stops.
    if (trace) std::fprintf(stderr, "%s\n", qPrintable(event));
    recent_.push_back(event);
    if (recent_.size() > kRecentEvents) recent_.pop_front();
}

QPoint Session::randomPoint() {
    const QRect window = form_->rect();
    // Half the clicks aim at a control, half land anywhere in the window.
    if (chance(50)) return {uniform(0, window.width() - 1), uniform(0, window.height() - 1)};
    QList<QWidget*> targets;
    for (QWidget* widget : form_->findChildren<QWidget*>()) {
        // Hidden widgets cannot be clicked, and menus are windows of their own, so a point in one
        // does not map to a place in the form.
        if (!widget->isVisible() || qobject_cast<QMenu*>(widget) != nullptr) continue;
        // Close ends the run of this window; aim at it less often.
        if (widget->objectName() == QLatin1String("btnClose") && !chance(10)) continue;
        targets.append(widget);
    }
    QWidget* target = targets.at(uniform(0, int(targets.size()) - 1));
    // A widget of zero width or height would give a range from 0 to -1, which the distribution
    // does not allow; the lower bound of 0 prevents that.
    const QPoint local(uniform(0, std::max(target->width() - 1, 0)),
                       uniform(0, std::max(target->height() - 1, 0)));
    const QPoint point = target->mapTo(form_.get(), local);
    // Part of a control can lie outside the window. In a window 400 wide, an x of 430 becomes 399.
    return {std::clamp(point.x(), 0, window.width() - 1),
            std::clamp(point.y(), 0, window.height() - 1)};
}

void Session::click(Qt::MouseButton button, bool twice) {
    const QPoint point = randomPoint();
    // A click that lands on the listing view's open context menu picks one
    // of its commands (Delete, Paste, ...).
    if (QApplication::activePopupWidget() != nullptr && keysReachListing()) listingEdited_ = true;
    // Noted before the click is sent, because the click can open a box whose handling adds notes
    // before the click returns. The log so keeps the true order.
    note(QStringLiteral("%1%2 click at %3,%4 on %5")
             .arg(twice ? QStringLiteral("double ") : QString(),
                  button == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right"))
             .arg(point.x())
             .arg(point.y())
             .arg(nameOf(form_->childAt(point))));
    if (twice)
        QTest::mouseDClick(form_->windowHandle(), button, {}, point);
    else
        QTest::mouseClick(form_->windowHandle(), button, {}, point);
}

QWindow* Session::keyboardWindow() const {
    // A closed popup can stay the focus window until it is deleted; the
    // window system would not send it keys.
    QWindow* window = QGuiApplication::focusWindow();
    // With no visible focus window, the keys go to the main window.
    return window != nullptr && window->isVisible() ? window : form_->windowHandle();
}

void Session::keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers, QChar character) {
    // Each press and release goes to the window that has the keyboard at
    // that moment, as the window system would send it: one key may close the
    // window that took the one before.
    const auto send = [this](QEvent::Type type, int code, Qt::KeyboardModifiers held,
                             const QString& text) {
        // QtTest's own way into the window system's key path.
        qt_handleKeyEvent(keyboardWindow(), type, code, held, text);
        // Lets the key take full effect, such as closing a popup, before the next call asks which
        // window has the keyboard.
        QCoreApplication::processEvents();
    };
    struct Modifier {
        Qt::KeyboardModifier flag;
        Qt::Key key;
    };
    const Modifier kModifiers[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                   {Qt::ControlModifier, Qt::Key_Control},
                                   {Qt::AltModifier, Qt::Key_Alt}};
    // A typed character is used as it is. Ctrl with a letter gives its control character: for
    // Ctrl+C, 'C' - 'A' + 1 is 3. Alt combinations carry no text, and the remaining keys use
    // keyText.
    QString text;
    if (!character.isNull())
        text = character;
    else if (modifiers.testFlag(Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        text = QChar(key - Qt::Key_A + 1);
    else if (!modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier))
        text = keyText(key);

    Qt::KeyboardModifiers held;
    // The modifiers go down one at a time, each event carrying those already held. For
    // Ctrl+Shift+Z, Shift is sent with none held, Control with Shift held, and Z with both.
    for (const Modifier& modifier : kModifiers) {
        if (!modifiers.testFlag(modifier.flag)) continue;
        send(QEvent::KeyPress, modifier.key, held, {});
        held |= modifier.flag;
    }
    // The keypad flag tells where a key sits and has no key of its own to press, so it is only
    // added to the state.
    held |= modifiers & Qt::KeypadModifier;
    send(QEvent::KeyPress, key, held, text);
    send(QEvent::KeyRelease, key, held, text);
    for (const Modifier& modifier : kModifiers) {
        if (!modifiers.testFlag(modifier.flag)) continue;
        // Taken off before sending, so the release event carries the modifiers that are still
        // down.
        held &= ~modifier.flag;
        send(QEvent::KeyRelease, modifier.key, held, {});
    }
}

bool Session::keysReachListing() const {
    // Keys go to an open popup first, and otherwise to the focus control of
    // the window, even before it is active again after a box.
    const QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr) target = QApplication::focusWidget();
    if (target == nullptr) target = form_->focusWidget();
    // Walks up the parents, so the view's viewport and a context menu that belongs to the view
    // count as the view itself.
    for (; target != nullptr; target = target->parentWidget())
        if (target == listing_) return true;
    return false;
}

void Session::press(const Key& key) {
    note(QStringLiteral("%1 with focus on %2")
             .arg(QLatin1String(key.name), nameOf(QApplication::focusWidget())));
    // Asked before the key is sent, since the key can move the focus or close the popup. Keys that
    // only move the cursor set the flag too, which costs some comparisons but cannot raise a false
    // fault.
    if (keysReachListing()) listingEdited_ = true;
    keyClick(key.key, key.modifiers);
}

void Session::type() {
    QString text;
    const int length = uniform(1, 12);
    for (int k = 0; k < length; ++k)
        text.append(QLatin1Char(kPrintable[uniform(0, int(qstrlen(kPrintable)) - 1)]));
    note(QStringLiteral("typed \"%1\" with focus on %2")
             .arg(text, nameOf(QApplication::focusWidget())));
    if (keysReachListing()) listingEdited_ = true;
    // Qt's key codes for these characters equal their upper-case Latin-1 codes, so 'a' is sent as
    // Key_A and '%' as Key_Percent. The case comes from the character passed along, with no Shift
    // held.
    for (const QChar c : text) keyClick(Qt::Key(c.toUpper().unicode()), Qt::NoModifier, c);
}

void Session::sendRandomEvent() {
    // Out of 100 events about 35 are left clicks, 5 double clicks, 4 right clicks, 36 single keys
    // and 20 runs of typing.
    const int kind = uniform(1, 100);
    if (kind <= 35) {
        click(Qt::LeftButton, false);
    } else if (kind <= 40) {
        click(Qt::LeftButton, true);
    } else if (kind <= 44) {
        click(Qt::RightButton, false);
    } else if (kind <= 80) {
        press(kKeys[uniform(0, int(std::size(kKeys)) - 1)]);
    } else {
        // Typing into the listing view, usually after clicking into it.
        if (chance(70)) {
            const QPoint point = listing_->mapTo(
                form_.get(),
                QPoint(uniform(0, listing_->width() - 1), uniform(0, listing_->height() - 1)));
            note(QStringLiteral("left click into the listing view at %1,%2")
                     .arg(point.x())
                     .arg(point.y()));
            QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, point);
        }
        type();
    }
    QCoreApplication::processEvents();
    // Objects released with deleteLater are not destroyed by processEvents outside a running event
    // loop, so closed boxes and menus would pile up without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Gives the main window the keyboard back after a box has closed, so that the next event's
    // keys do not go astray. With a popup open it does nothing.
    activateAsAWindowManagerWould(form_.get());
}

void Session::activateAsAWindowManagerWould(QWidget* window) {
    // The test platform has no window manager: nothing activates a window
    // when it is clicked or when the box above it closes.
    if (window == nullptr || !window->isVisible() || QApplication::activePopupWidget() != nullptr)
        return;
    const auto focused = [window] {
        return QGuiApplication::focusWindow() == window->windowHandle();
    };
    if (focused()) return;
    window->activateWindow();
    // Waits up to a second. Later keys would go to the wrong window and make the results
    // meaningless, so a failure ends the run.
    if (!QTest::qWaitFor(focused, 1000))
        qFatal("%s did not take the keyboard", qPrintable(nameOf(window)));
}

Snapshot Session::snapshot() const {
    // The control the window gives focus to when it is active again.
    return {group_->itemIndex(), listing_->toHtml(), output_->toHtml(), form_->focusWidget()};
}

void Session::handleModal() {
    // Some context menus (the scroll bars') run a loop of their own.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A level above zero means that the menu holds up the event being sent and must be closed from
    // here. Other popups stay open, and later random events can reach them.
    if (menu != nullptr && QThread::currentThread()->loopLevel() > 0) {
        handleMenu(*menu);
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Handling a box processes events, which lets the timer call this again while the same box is
    // up; the comparison with handledBox_ stops that second round.
    if (box != nullptr && box->isVisible() && box != handledBox_) handleBox(*box);
}

void Session::handleMenu(QMenu& menu) {
    // The Enter below may choose a command that changes the text, so the listing view counts as
    // edited before the keys go out.
    if (keysReachListing()) listingEdited_ = true;
    if (chance(50)) {
        note(QStringLiteral("Escape on a context menu of %1").arg(nameOf(menu.parentWidget())));
        keyClick(Qt::Key_Escape);
    } else {
        const int downs = uniform(1, 4);
        note(QStringLiteral("Down %1 times and Enter on a context menu of %2")
                 .arg(downs)
                 .arg(nameOf(menu.parentWidget())));
        for (int k = 0; k < downs; ++k) keyClick(Qt::Key_Down);
        keyClick(Qt::Key_Return);
    }
    // If the keys left the menu open, closing it here ends its loop, and the event that opened it
    // can return.
    if (menu.isVisible()) menu.close();
}

void Session::handleBox(QMessageBox& messageBox) {
    QMessageBox* box = &messageBox;
    // Set before anything that processes events, the activation below included, because the timer
    // could otherwise enter this function again for the same box.
    handledBox_ = box;
    ++boxesDismissed_;
    activateAsAWindowManagerWould(box);

    const QString caption = box->windowTitle();
    const QString text = box->text();
    // Three boxes are known: the start message under the application's title and the two Help
    // boxes, recognised by how their text begins.
    const bool known = (caption == TApplication::instance()->title() && text == "Now Starting.") ||
                       (caption == "Instructions" && text.startsWith("Select an algorithm")) ||
                       (caption == "About this program" && text.startsWith("This program"));
    if (!known && boxFault_.isEmpty())
        boxFault_ = QStringLiteral("unexpected box \"%1\": \"%2\"").arg(caption, text);

    // The window must ignore clicks while the box is up.
    const Snapshot before = snapshot();
    // Zero to two clicks at random points of the main window, sent through its window so that the
    // modal blocking applies.
    for (int k = uniform(0, 2); k > 0; --k) click(Qt::LeftButton, false);
    // Names the first difference in the order item, listing, output, focus.
    if (const Snapshot after = snapshot(); !(after == before) && boxFault_.isEmpty())
        boxFault_ = QStringLiteral("the window took a click while \"%1\" was up: %2")
                        .arg(caption, after.itemIndex != before.itemIndex ? "the item changed"
                                      : after.listing != before.listing   ? "the listing changed"
                                      : after.output != before.output
                                          ? "the output changed"
                                          : "focus moved from " + nameOf(before.focus) + " to " +
                                                nameOf(after.focus));

    QAbstractButton* ok = box->buttons().isEmpty() ? nullptr : box->buttons().front();
    // One of four ways to dismiss the box, each equally likely: Enter, Escape, Space or a click on
    // its first button.
    switch (uniform(0, 3)) {
        case 0:
            note(QStringLiteral("Enter on \"%1\"").arg(caption));
            keyClick(Qt::Key_Return);
            break;
        case 1:
            note(QStringLiteral("Escape on \"%1\"").arg(caption));
            keyClick(Qt::Key_Escape);
            break;
        case 2:
            note(QStringLiteral("Space on \"%1\"").arg(caption));
            keyClick(Qt::Key_Space);
            break;
        default:
            note(QStringLiteral("click on OK of \"%1\"").arg(caption));
            if (ok != nullptr)
                QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                                  ok->mapTo(box, ok->rect().center()));
            break;
    }
    // Each of the four ways must have closed the box by now. If there was no button to click, the
    // box is still up and is reported here as well.
    if (box->isVisible()) {
        if (boxFault_.isEmpty())
            boxFault_ =
                QStringLiteral("\"%1\" did not close: %2 (keys to %3, box window %4, active %5)")
                    .arg(caption, recent_.back())
                    .arg(quintptr(keyboardWindow()))
                    .arg(quintptr(box->windowHandle()))
                    .arg(nameOf(QApplication::activeWindow()));
        // Ends the box's loop by force, so the event that opened it returns and check can report
        // the fault.
        box->done(QMessageBox::Ok);
    }
}

QString Session::check() {
    // Comes first, as a fault seen during a box explains more than the state left behind. Taking
    // it out also clears it.
    if (!boxFault_.isEmpty()) return std::exchange(boxFault_, QString());
    if (QApplication::activeModalWidget() != nullptr) return QStringLiteral("a box is still up");

    // A closed window is right only after a click on Close was recorded. The run then goes on in a
    // new window, which has nothing to compare until the next event.
    if (!form_->isVisible()) {
        if (!closePressed_) return QStringLiteral("the window closed without Close");
        open();
        return {};
    }
    if (form_->windowTitle() != kTitle) return "title is now " + form_->windowTitle();
    const QList<QAction*> bar = form_->menuBar()->actions();
    if (bar.size() != 1 || bar.front()->text() != QLatin1String("&Help") ||
        bar.front()->menu() == nullptr)
        return QStringLiteral("the menu bar changed");
    const QList<QAction*> items = bar.front()->menu()->actions();
    if (items.size() != 2 || items[0]->text() != QLatin1String("&Instructions") ||
        items[1]->text() != QLatin1String("&About"))
        return QStringLiteral("the Help menu changed");

    int checkedCount = 0;
    // Counts the checked buttons directly, so that two checked at once are noticed even though
    // itemIndex gives a single number.
    for (int index = 0; index < 9; ++index) checkedCount += group_->button(index)->isChecked();
    if (checkedCount > 1) return QStringLiteral("%1 algorithms are checked").arg(checkedCount);
    const int index = group_->itemIndex();
    // Going from no item to one is normal, but an item once checked can only be replaced by
    // another.
    if (checked_ >= 0 && index < 0) return QStringLiteral("the checked algorithm was lost");
    // The window's own choice is taken as the new expectation, because random points do not tell
    // beforehand which item a click hits. A new item means a newly written listing, so earlier
    // edits no longer matter and comparison starts again.
    if (index != checked_) {
        checked_ = index;
        listingEdited_ = false;
    }

    if (!listingEdited_) {
        if (const QString fault = viewFault(*listing_, "listing", checked_, listings_);
            !fault.isEmpty())
            return fault;
    }
    // Compared after each event, whether the listing was edited or not. Until Display is clicked
    // the index is -1 and the view must be empty; the same holds if it was clicked with no item
    // checked.
    if (const QString fault =
            viewFault(*output_, "output", displayed_ ? displayedIndex_ : -1, outputs_);
        !fault.isEmpty())
        return fault;
    return {};
}

}  // namespace

class RandomInputTest : public QObject {
    Q_OBJECT

private slots:
    void randomEventsKeepTheWindowSound();
};

void RandomInputTest::randomEventsKeepTheWindowSound() {
    failOnAnyWarning();
    const quint64 seed = seedFromEnvironment();
    const int events = eventsFromEnvironment();
    // Logged before the session starts, so the seed is known even if opening the first window ends
    // the run.
    qInfo("random input: seed %llu, %d events", seed, events);

    Session session(seed);
    // A box runs its own loop; this timer fires inside it.
    QTimer boxWatch;
    // An interval of zero fires whenever an event loop has nothing else to do, so a box is handled
    // as soon as its loop runs. Without the timer the first box would block the test for good.
    boxWatch.setInterval(0);
    // The timer is declared after the session and so destroyed before it, which keeps the captured
    // reference valid for as long as the timer can fire.
    QObject::connect(&boxWatch, &QTimer::timeout, [&session] { session.handleModal(); });
    boxWatch.start();

    QElapsedTimer clock;
    clock.start();
    for (int step = 1; step <= events; ++step) {
        session.sendRandomEvent();
        const QString fault = session.check();
        // Stops at the first fault, since later steps would build on a state that is already
        // wrong. The message gives the seed and the step needed for a replay, with the latest
        // events.
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\n  last events:\n    %4")
                                 .arg(seed)
                                 .arg(step)
                                 .arg(fault, session.recentEvents())));
    }
    qInfo("random input: seed %llu, %d events passed in %.1f s; %d windows, %d boxes", seed, events,
          double(clock.elapsed()) / 1000.0, session.windowsOpened(), session.boxesDismissed());
}

CYCLEWORK_QT_TEST(RandomInputTest)
#include "randominput_test.moc"
