#pragma once

#include <QStyledItemDelegate>

// Draws a table cell as a progress bar: its value and maximum are the cell's
// kValue and kMaximum roles, the text on it the display text. The cell's
// accessible text says the same in words for a screen reader.
class BarDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kValue = Qt::UserRole;
    static constexpr int kMaximum = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
