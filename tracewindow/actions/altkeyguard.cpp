/*
 * Filters the text box's key presses and swallows those that would type a printable character with
 * Alt held.
 */
#include "actions/altkeyguard.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

AltKeyGuard::AltKeyGuard(QPlainTextEdit* edit) : QObject(edit) { edit->installEventFilter(this); }

bool AltKeyGuard::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // AltGr, which types characters on many keyboards, is not Alt here.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::ShiftModifier;
        // With Shift masked out, Alt+Shift+G is swallowed too; with Ctrl also held the comparison
        // fails and the key passes.
        if (mods == Qt::AltModifier && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            return true;
        }
    }
    return QObject::eventFilter(object, event);
}
