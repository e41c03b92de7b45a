/*
 * Serves a run's trace table to a view, reading each cell from the shared run when it is asked
 * for. Two things lie over the run: a limit on the rows shown, and one marked row with its
 * differing columns. stepCount() ignores the limit and rowCount() obeys it. setRun() drops the
 * marks but keeps the limit, so a caller who wants another limit for the new run sets it as well.
 */
#include "panels/tracemodel.h"

#include "looks/crispicon.h"
#include "run/programrun.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

using pseudocode::TraceTable;

TraceModel::TraceModel(QObject* parent) : QAbstractTableModel(parent) {
    changedFont_.setBold(true);
    changedColor_ = QGuiApplication::palette().color(QPalette::Highlight);
    // Mostly transparent, so the text stays readable; the colour for differences below is
    // stronger.
    changedColor_.setAlpha(40);
    differentColor_ = QGuiApplication::palette().color(QPalette::Link);
    differentColor_.setAlpha(90);
    // A badge of the view's own base and text colours: it stands out on a
    // plain row and on a selected one alike, in a light or a dark theme.
    const QPalette palette = QGuiApplication::palette();
    QFont font = changedFont_;
    font.setPixelSize(12);
    differentIcon_ = crispIcon(
        QSize(14, 14),
        [&](QPainter& painter, const QRectF& box) {
            painter.setPen(palette.color(QPalette::Text));
            painter.setBrush(palette.color(QPalette::Base));
            // Half a pixel inwards, the one-pixel outline falls on whole pixels and stays inside
            // the box.
            painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            painter.setFont(font);
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("\u2260"));
        },
        true);
}

void TraceModel::markDifferences(int row, const QList<int>& columns, const QString& why) {
    // Both the old and the new row must be repainted: when the mark moves from row 3 to row 7, row
    // 3 has to lose its colour. Rows at -1 or not shown are skipped.
    const int old = markedRow_;
    markedRow_ = columns.isEmpty() ? -1 : row;
    markedColumns_ = columns;
    markedWhy_ = why;
    for (const int r : {old, markedRow_}) {
        if (r >= 0 && r < rowCount()) emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    }
}

TraceModel::~TraceModel() = default;

void TraceModel::setRun(std::shared_ptr<const ProgramRun> run) {
    beginResetModel();
    run_ = std::move(run);
    // The marks belong to a row of the run before and would point at an unrelated cell in this
    // one.
    markedRow_ = -1;
    markedColumns_.clear();
    endResetModel();
}

int TraceModel::stepCount() const { return run_ ? int(run_->table->rowCount()) : 0; }

int TraceModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return shownRows_ < 0 ? stepCount() : std::min(shownRows_, stepCount());
}

void TraceModel::setShownRows(int rows) {
    const int before = rowCount();
    // The same rule as in rowCount(), worked out beforehand, because shownRows_ may change only
    // between the begin and end calls. With 10 steps, going from 4 rows to 6 inserts rows 4 to 5,
    // and going back removes them.
    const int after = rows < 0 ? stepCount() : std::min(rows, stepCount());
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        shownRows_ = rows;
        endRemoveRows();
    } else {
        // The count is the same but the limit may not be: with 10 steps, 10 and -1 show the same
        // rows now, yet differ once a longer run is set.
        shownRows_ = rows;
    }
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
    // An unmarked model has markedRow_ at -1, which no valid index matches.
    const bool different = index.row() == markedRow_ && markedColumns_.contains(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(table.cell(row, column));
        case Qt::TextAlignmentRole: {
            const auto kind = table.kind(column);
            const bool number = kind == TraceTable::ColumnKind::Step ||
                                kind == TraceTable::ColumnKind::Line ||
                                kind == TraceTable::ColumnKind::Variable;
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        case Qt::FontRole:
            return table.filledColumn(row) == column ? QVariant(changedFont_) : QVariant();
        case Qt::BackgroundRole:
            // A cell can be both changed and different; the difference wins the background, while
            // the bold font still shows the change.
            if (different) return differentColor_;
            // The cell this step changed stands out, as a pencil mark would.
            return table.filledColumn(row) == column ? QVariant(changedColor_) : QVariant();
        case Qt::ToolTipRole:
            return different ? QVariant(markedWhy_) : QVariant();
        case Qt::DecorationRole:
            return different ? QVariant(differentIcon_) : QVariant();
        case Qt::AccessibleTextRole:
            // Colour and icon say nothing to a screen reader, so the text carries the column and
            // the reason: "i: 3 (differs from your reading)".
            return QString::fromStdString(table.header(column) + ": " + table.cell(row, column)) +
                   (different ? QStringLiteral(" (") + markedWhy_ + QStringLiteral(")")
                              : QString());
        default:
            return {};
    }
}

QVariant TraceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !run_) return {};
    if (orientation == Qt::Vertical) return {};
    // The range is checked against the table itself, so an unknown section gives no header instead
    // of a read past the end.
    if (section < 0 || std::size_t(section) >= run_->table->columnCount()) return {};
    return QString::fromStdString(run_->table->header(std::size_t(section)));
}
