/*
 * Lets Tab leave the text box and filters its key presses so that Ctrl+Tab inserts a tab
 * character.
 */
#include "actions/tabinsertion.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

TabInsertion::TabInsertion(QPlainTextEdit* edit) : QObject(edit), edit_(edit) {
    edit->setTabChangesFocus(true);
    edit->installEventFilter(this);
}

bool TabInsertion::eventFilter(QObject* object, QEvent* event) {
    if (object == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            // A read-only box gets no tab, but the key is still swallowed.
            if (!edit_->isReadOnly()) edit_->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    return QObject::eventFilter(object, event);
}
