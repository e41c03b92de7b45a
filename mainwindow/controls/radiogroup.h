#pragma once

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QRadioButton;
class RadioItemArea;

// A captioned group of radio items in one column, spread evenly below the
// caption. clicked() is raised when an item becomes the checked one, by mouse
// or keyboard; choosing the item already checked raises nothing. Until an
// item is checked, Tab passes the group by; afterwards it stops at the
// checked item only. The items sit on a bare area of their own inside the
// group, so that a screen reader names the group once, on entering it, rather
// than again as each item's label.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    // -1 while no item is checked.
    int itemIndex() const;
    // Checks an item (or none with -1) without raising clicked().
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void arrangeButtons();
    void updateFocusPolicies();
    void onToggled(QAbstractButton* button, bool checked);

    QStringList items_;
    QButtonGroup* group_;
    RadioItemArea* itemArea_;
    QList<QRadioButton*> buttons_;
    bool silent_ = false;
};
