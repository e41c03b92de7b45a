#include <accessibility/unfocusedviewfilter.h>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleEvent>
#include <QWidget>

namespace {

// Where passed events go. The update handler is a bare function pointer
// with no context of its own, so the one it replaced is kept here.
QAccessible::UpdateHandler nextHandler = nullptr;

bool passes(const QAccessibleEvent& event) {
    const auto* widget = qobject_cast<const QWidget*>(event.object());
    if (widget == nullptr) return true;
    switch (event.type()) {
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
            return widget->hasFocus();
        case QAccessible::Focus:
            // The view's own focus is news; a cell of it "focused" while
            // the keyboard is elsewhere is not.
            if (event.child() < 0) return true;
            [[fallthrough]];
        case QAccessible::Selection:
        case QAccessible::SelectionAdd:
        case QAccessible::SelectionRemove:
        case QAccessible::SelectionWithin:
        case QAccessible::ActiveDescendantChanged:
            return qobject_cast<const QAbstractItemView*>(widget) == nullptr || widget->hasFocus();
        default:
            return true;
    }
}

void handle(QAccessibleEvent* event) {
    if (!passes(*event)) return;
    if (nextHandler != nullptr) {
        nextHandler(event);
        return;
    }
    // What QAccessible::updateAccessibility does when no handler is set.
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* accessibility = integration->accessibility())
            accessibility->notifyAccessibilityUpdate(event);
}

}  // namespace

void installUnfocusedViewFilter() {
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&handle);
    if (previous != &handle) nextHandler = previous;
}
