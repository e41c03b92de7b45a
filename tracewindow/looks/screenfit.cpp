/*
 * Caps a dialog's size at the free area of its parent window's screen, less an allowance for the
 * frame.
 */
#include "looks/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// A window manager's frame and title bar, and a panel's strip.
const QSize kFrame(32, 72);

}  // namespace

QSize roomOnScreen(const QWidget* dialog) {
    const QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
    const QScreen* screen = over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen) return QSize(1024, 600) - kFrame;
    return screen->availableGeometry().size() - kFrame;
}

void fitToScreen(QWidget* dialog, QSize wanted) {
    const QSize room = roomOnScreen(dialog);
    // Lifts any earlier maximum first, as resize() would otherwise be held to it.
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->resize(wanted.boundedTo(room));
}
