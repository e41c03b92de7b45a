#pragma once

#include <QStyledItemDelegate>

class DeskCheckModel;

// The editor of a desk-check cell: named for a screen reader by its column
// and step, and Tab moves along the row and then out of the table, so the
// table never keeps the keyboard. A marked cell, selected, keeps its mark's
// colour with the selection drawn as a frame round it.
class DeskCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    DeskCellDelegate(const DeskCheckModel* model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // A right or wrong mark stays seen while its cell is selected.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

signals:
    // Tab past the row's last cell, or Shift+Tab before its first.
    void leaveTable(bool forward);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    const DeskCheckModel* model_;
};
