#pragma once

#include <QAction>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractItemView;
class QWidget;

// The Edit menu as a desktop program has it: each action goes to the widget
// with the keyboard focus and is enabled only when that widget can do it
// (Undo when there is something to undo, Paste where text can be typed,
// Copy when something is selected). The trace table copies its selected
// rows as text.
class EditActions final : public QObject {
    Q_OBJECT

public:
    // Guarded: while the window is taken down, its actions may go before
    // the focus leaves its last widget.
    struct Actions {
        QPointer<QAction> undo;
        QPointer<QAction> redo;
        QPointer<QAction> cut;
        QPointer<QAction> copy;
        QPointer<QAction> paste;
        QPointer<QAction> selectAll;
    };

    EditActions(const Actions& actions, QAbstractItemView* table,
                std::function<void()> copyTableRows, QObject* parent = nullptr);

    // Enables the actions for what has the focus now.
    void update();

private:
    void follow(QWidget* now);
    void send(const char* method);

    Actions actions_;
    QAbstractItemView* table_;
    std::function<void()> copyTableRows_;
    QPointer<QWidget> focus_;
    QList<QMetaObject::Connection> watching_;
};
