#include "texteventfilter.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleEvent>
#include <QWidget>

namespace {

// Where passed events go. The update handler is a bare function pointer
// with no context of its own, so the one it replaced is kept here.
QAccessible::UpdateHandler nextHandler = nullptr;

bool passes(const QAccessibleEvent& event) {
    if (event.type() != QAccessible::TextCaretMoved &&
        event.type() != QAccessible::TextSelectionChanged)
        return true;
    const auto* widget = qobject_cast<const QWidget*>(event.object());
    return widget == nullptr || widget->hasFocus();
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

void installTextEventFilter() {
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&handle);
    if (previous != &handle) nextHandler = previous;
}
