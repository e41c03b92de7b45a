#include "radiogroup.h"

#include "radioitemarea.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), itemArea_(new RadioItemArea(this)) {
    group_->setExclusive(true);
    itemArea_->setObjectName(QStringLiteral("itemArea"));
    connect(group_, &QButtonGroup::buttonToggled, this, &RadioGroup::onToggled);
}

void RadioGroup::setItems(const QStringList& items) {
    if (items == items_) return;
    qDeleteAll(buttons_);
    buttons_.clear();
    items_ = items;

    // The items are created after the controls that follow the group, so they
    // are moved back into the tab order at the group's own place.
    const Qt::FocusPolicy ownPolicy = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget* previous = this;
    for (int k = 0; k < items_.size(); ++k) {
        auto* button = new QRadioButton(items_[k], itemArea_);
        button->setAccessibleName(items_[k]);
        group_->addButton(button, k);
        buttons_.append(button);
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    setFocusPolicy(ownPolicy);
    updateFocusPolicies();
    // Placed before they are shown: an unplaced child is first sized to its
    // hint, which measures its text.
    arrangeButtons();
    for (QRadioButton* button : std::as_const(buttons_)) button->show();
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    if (index == itemIndex()) return;
    silent_ = true;
    if (index >= 0 && index < buttons_.size()) {
        buttons_[index]->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group will not uncheck its last checked item.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
    silent_ = false;
    updateFocusPolicies();
}

QRadioButton* RadioGroup::button(int index) const { return buttons_.value(index); }

void RadioGroup::onToggled(QAbstractButton*, bool checked) {
    if (!checked) return;
    updateFocusPolicies();
    if (!silent_) emit clicked();
}

void RadioGroup::updateFocusPolicies() {
    // A click focuses any item; Tab reaches the checked one alone.
    for (QRadioButton* button : std::as_const(buttons_))
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    arrangeButtons();
}

void RadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        arrangeButtons();
}

void RadioGroup::arrangeButtons() {
    // The area covers the whole group: the items keep the group's coordinates.
    itemArea_->setGeometry(rect());
    if (buttons_.isEmpty()) return;
    // contentsRect() lies below the caption; each item gets an equal slot.
    const QRect area = contentsRect().adjusted(8, 0, -8, -4);
    const int count = static_cast<int>(buttons_.size());
    const int slot = area.height() / count;
    const int top = area.top() + (area.height() % count) / 2;
    for (int k = 0; k < count; ++k)
        buttons_[k]->setGeometry(area.left(), top + k * slot, area.width(), slot);
}
