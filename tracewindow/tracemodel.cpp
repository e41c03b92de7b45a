/*
 * Presents a run's trace table to Qt's views as a read-only model. setRun swaps in a whole run and
 * resets the model, after which the views ask again for counts, cells and headers. The shared
 * pointer keeps the run and its table alive while they are shown, and without a run the model is
 * empty.
 */
#include "tracemodel.h"

#include "programrun.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

using pseudocode::TraceTable;

TraceModel::TraceModel(QObject* parent) : QAbstractTableModel(parent) {
    changedFont_.setBold(true);
    changedColor_ = QGuiApplication::palette().color(QPalette::Highlight);
    // 40 of 255 is about 16 percent, so the cell's text stays readable through the tint.
    changedColor_.setAlpha(40);
}

TraceModel::~TraceModel() = default;

void TraceModel::setRun(std::shared_ptr<const ProgramRun> run) {
    // The swap stands between the two reset calls, so no view uses an index of the old run on the
    // new table.
    beginResetModel();
    run_ = std::move(run);
    endResetModel();
}

int TraceModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    if (parent.isValid() || !run_) return 0;
    return int(run_->table->rowCount());
}

int TraceModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !run_ || !run_->ran()) return 0;
    return int(run_->table->columnCount());
}

QVariant TraceModel::data(const QModelIndex& index, int role) const {
    if (!run_ || !index.isValid()) return {};
    const TraceTable& table = *run_->table;
    const auto row = std::size_t(index.row());
    const auto column = std::size_t(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(table.cell(row, column));
        case Qt::TextAlignmentRole: {
            // Steps, line numbers and variables are set to the right so that their digits line up;
            // the other columns read from the left.
            const auto kind = table.kind(column);
            const bool number = kind == TraceTable::ColumnKind::Step ||
                                kind == TraceTable::ColumnKind::Line ||
                                kind == TraceTable::ColumnKind::Variable;
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        case Qt::FontRole:
            // Bold marks the same cell as the tint below, so the change can be seen without
            // colour.
            return table.filledColumn(row) == column ? QVariant(changedFont_) : QVariant();
        case Qt::BackgroundRole:
            // The cell this step changed stands out, as a pencil mark would.
            return table.filledColumn(row) == column ? QVariant(changedColor_) : QVariant();
        case Qt::AccessibleTextRole:
            // A screen reader hears the column with the value: a cell 3 under the header i becomes
            // "i: 3".
            return QString::fromStdString(table.header(column) + ": " + table.cell(row, column));
        default:
            return {};
    }
}

QVariant TraceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !run_) return {};
    if (orientation == Qt::Vertical) return {};
    if (section < 0 || std::size_t(section) >= run_->table->columnCount()) return {};
    return QString::fromStdString(run_->table->header(std::size_t(section)));
}
