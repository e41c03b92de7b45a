/*
 * Gives a combo box that is not editable a read-only text made of its current entry, alongside the
 * value, actions and list child of a combo box. The factory returns the class below for such a box
 * and null for others, which leaves them to Qt's own interface. Each query reads the box afresh,
 * so there is no copy to keep in step.
 */
#include <accessibility/comboboxaccessible.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

class ComboBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast picks out the text base's own address; with two bases, a plain this turned into
        // void* would point at the other one.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    // Its entries, as Qt's own interface gives them: the popup's list is
    // its one child, whether shown or not.
    int childCount() const override { return box()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view())
                                           : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Compares the objects behind the interfaces, so it does not matter which interface
        // pointer the caller holds.
        return child && box()->view() && child->object() == box()->view() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view() && box()->view()->isVisible();
        s.readOnly = true;
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) {
            box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    // The chosen entry as a read-only text with the caret at its start.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The end is one past the last character: for "Bubble", start 1 and end 4 give mid(1, 3),
    // which is "ubb". mid cuts off a range that runs past the text.
    QString text(int start, int end) const override {
        return box()->currentText().mid(start, end - start);
    }
    int characterCount() const override { return int(box()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// Qt asks the factory installed last first and goes on to the next one on null, so an editable box
// still gets an interface. Qt takes ownership of the returned object.
QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    return box && !box->isEditable() ? new ComboBoxAccessible(box) : nullptr;
}

}  // namespace

void installComboBoxAccessible() { QAccessible::installFactory(&comboBoxFactory); }
