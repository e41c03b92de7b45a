/*
 * Supplies the desk check's cell editors and paints its cells. createEditor tags each editor with
 * its column, and the event filter reads that tag back to tell whether Tab would leave the row. If
 * so, it ends the edit and signals, instead of letting the base class move on.
 */
#include "panels/deskcelldelegate.h"

#include "panels/deskcheckmodel.h"

#include <QKeyEvent>
#include <QPainter>

DeskCellDelegate::DeskCellDelegate(const DeskCheckModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* DeskCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) {
        editor->setAccessibleName(model_->cellName(index));
        editor->setProperty("deskColumn", index.column());
    }
    return editor;
}

void DeskCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool marked = index.data(Qt::BackgroundRole).isValid();
    if (!marked || !(option.state & QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem plain(option);
    // With the selected state off, the base class paints the mark's background rather than the
    // highlight.
    plain.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, plain, index);
    painter->save();
    painter->setPen(QPen(option.palette.color(QPalette::Highlight), 3));
    painter->setBrush(Qt::NoBrush);
    // Half of the 3-pixel pen falls on each side of its path, so moving in by 1.5 keeps the frame
    // inside the cell.
    painter->drawRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5));
    painter->restore();
}

bool DeskCellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int column = editor->property("deskColumn").toInt();
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        const bool back = key->key() == Qt::Key_Backtab ||
                          (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        // Column 0 is not editable, so column 1 is the first stop going back. With five columns,
        // Tab leaves from column 4.
        if ((forward && column == model_->columnCount() - 1) || (back && column <= 1)) {
            // The commit comes before the close, so that the typed text is read while the editor
            // is still open.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit leaveTable(forward);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
