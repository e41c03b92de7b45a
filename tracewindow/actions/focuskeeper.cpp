/*
 * Remembers the focused widget and refocuses it on destruction if it still exists and is visible.
 */
#include "actions/focuskeeper.h"

#include <QApplication>

FocusKeeper::FocusKeeper() : widget_(QApplication::focusWidget()) {}

FocusKeeper::~FocusKeeper() {
    if (widget_ && widget_->isVisible()) {
        widget_->activateWindow();
        widget_->setFocus(Qt::OtherFocusReason);
    }
}
