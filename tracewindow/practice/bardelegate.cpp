/*
 * Draws a cell in two layers through the widget's style: the ordinary item first, then a progress
 * bar on top, filled from the cell's two number roles.
 */
#include "practice/bardelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>

void BarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    // The cell's own background and focus first, then the bar inside it.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The bar writes the display text itself; left here, it would be drawn a second time
    // underneath.
    cell.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(3, 3, -3, -3);
    bar.palette = option.palette;
    bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    bar.minimum = 0;
    // A missing or zero maximum becomes 1, so the range is not empty and clamp's bounds stay in
    // order: a value of 7 with maximum 5 draws 5.
    bar.maximum = std::max(1, index.data(kMaximum).toInt());
    bar.progress = std::clamp(index.data(kValue).toInt(), 0, bar.maximum);
    bar.text = index.data(Qt::DisplayRole).toString();
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    style->drawControl(QStyle::CE_ProgressBar, &bar, painter, option.widget);
}

QSize BarDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Room for the bar around its text.
    size.rwidth() = std::max(size.width() + 40, 160);
    size.rheight() += 6;
    return size;
}
