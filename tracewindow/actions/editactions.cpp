/*
 * Keeps the edit actions in step with the focused widget. A focus change reaches follow(), which
 * drops the connections to the previous widget, connects to the new one and calls update(); the
 * watched signals then call update() again. A triggered action goes through send(), which calls
 * the focused widget's method by name, except that Copy on the table runs the callback given to
 * the constructor.
 */
#include "actions/editactions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

EditActions::EditActions(const Actions& actions, QAbstractItemView* table,
                         std::function<void()> copyTableRows, QObject* parent)
    : QObject(parent), actions_(actions), table_(table), copyTableRows_(std::move(copyTableRows)) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
    connect(actions_.undo, &QAction::triggered, this, [this] { send("undo"); });
    connect(actions_.redo, &QAction::triggered, this, [this] { send("redo"); });
    connect(actions_.cut, &QAction::triggered, this, [this] { send("cut"); });
    connect(actions_.copy, &QAction::triggered, this, [this] {
        // The first test keeps an empty focus from matching a null table.
        if (focus_ && focus_ == table_) {
            copyTableRows_();
        } else {
            send("copy");
        }
    });
    connect(actions_.paste, &QAction::triggered, this, [this] { send("paste"); });
    connect(actions_.selectAll, &QAction::triggered, this, [this] { send("selectAll"); });
    // A widget may have had the focus before the connection above was made, and no signal will
    // tell of it.
    follow(QApplication::focusWidget());
}

// Watches what the focused widget can do while it has the focus.
void EditActions::follow(QWidget* now) {
    // Without this, widgets that lost the focus would go on calling update(), and coming back to
    // one would connect it twice.
    for (const QMetaObject::Connection& c : watching_) disconnect(c);
    watching_.clear();
    focus_ = now;
    const auto watch = [this](auto* sender, auto signal) {
        watching_.append(connect(sender, signal, this, &EditActions::update));
    };
    if (auto* edit = qobject_cast<QPlainTextEdit*>(now)) {
        watch(edit, &QPlainTextEdit::undoAvailable);
        watch(edit, &QPlainTextEdit::redoAvailable);
        watch(edit, &QPlainTextEdit::selectionChanged);
        watch(edit, &QPlainTextEdit::textChanged);
    } else if (auto* line = qobject_cast<QLineEdit*>(now)) {
        watch(line, &QLineEdit::selectionChanged);
        // A line edit has no signal for undo becoming available, so a change of text stands in for
        // it.
        watch(line, &QLineEdit::textChanged);
    } else if (now && now == table_ && table_->selectionModel()) {
        watch(table_->selectionModel(), &QItemSelectionModel::selectionChanged);
    }
    update();
}

void EditActions::update() {
    for (const QAction* action :
         {actions_.undo.data(), actions_.redo.data(), actions_.cut.data(), actions_.copy.data(),
          actions_.paste.data(), actions_.selectAll.data()}) {
        if (!action) return;
    }
    // All start false, so focus on any other kind of widget, or on none, disables all six actions.
    bool undo = false, redo = false, cut = false, copy = false, paste = false, all = false;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(focus_.data())) {
        const bool writable = !edit->isReadOnly();
        const bool selected = edit->textCursor().hasSelection();
        undo = writable && edit->document()->isUndoAvailable();
        redo = writable && edit->document()->isRedoAvailable();
        cut = writable && selected;
        copy = selected;
        paste = writable && edit->canPaste();
        all = !edit->document()->isEmpty();
    } else if (auto* line = qobject_cast<QLineEdit*>(focus_.data())) {
        const bool writable = !line->isReadOnly();
        // Text hidden by the echo mode, such as a password, is not offered for Cut or Copy.
        const bool selected = line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
        undo = writable && line->isUndoAvailable();
        redo = writable && line->isRedoAvailable();
        cut = writable && selected;
        copy = selected;
        paste = writable;
        all = !line->text().isEmpty();
    } else if (focus_ && focus_ == table_) {
        copy = table_->selectionModel() && table_->selectionModel()->hasSelection();
        all = table_->model() && table_->model()->rowCount() > 0;
    }
    actions_.undo->setEnabled(undo);
    actions_.redo->setEnabled(redo);
    actions_.cut->setEnabled(cut);
    actions_.copy->setEnabled(copy);
    actions_.paste->setEnabled(paste);
    actions_.selectAll->setEnabled(all);
}

// Only to a widget that has the method: anything else cannot do it.
void EditActions::send(const char* method) {
    QWidget* w = focus_.data();
    if (!w) return;
    // The lookup needs the full signature, such as "copy()", while invokeMethod() takes the bare
    // name "copy".
    const QByteArray signature = QByteArray(method) + "()";
    if (w->metaObject()->indexOfMethod(signature.constData()) < 0) return;
    QMetaObject::invokeMethod(w, method);
    // Called directly as well, for changes that no watched signal reports.
    update();
}
