/*
 * Holds the rows a student fills in and checks them against the run's trace table. setRun clears
 * everything and opens the first row; typed text arrives through setData in the last row, the one
 * that can be edited. checkRow marks that row and opens the next when it is right, while revealRow
 * copies in the answers and goes on regardless. done_ counts the closed rows, so until the run is
 * finished rows_ holds one more than done_, and currentRow and flags rely on that.
 */
#include "panels/deskcheckmodel.h"

#include "looks/crispicon.h"
#include "panels/markcolors.h"
#include "panels/shownmessage.h"
#include "run/programrun.h"

#include <teaching/deskcheck.h>

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>

namespace {

// A mark's second sign beside its colour: a tick or a cross.
QIcon markIcon(const QString& glyph, const QColor& color) {
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    return crispIcon(QSize(14, 14), [&](QPainter& painter, const QRectF& box) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(box, Qt::AlignCenter, glyph);
    });
}

}  // namespace

DeskCheckModel::DeskCheckModel(QObject* parent)
    : QAbstractTableModel(parent),
      rightIcon_(
          markIcon(QStringLiteral("\u2713"), QGuiApplication::palette().color(QPalette::Text))),
      wrongIcon_(
          markIcon(QStringLiteral("\u2717"), QGuiApplication::palette().color(QPalette::Text))) {}

void DeskCheckModel::setRun(std::shared_ptr<const ProgramRun> run) {
    beginResetModel();
    run_ = std::move(run);
    rows_.clear();
    done_ = 0;
    mistakes_ = 0;
    revealed_ = 0;
    verdict_.clear();
    wrongColumn_ = -1;
    // Without a usable run or any table rows no row opens. finished() is then true, which makes
    // checkRow and revealRow return before they touch rows_.
    if (run_ && run_->ran() && run_->table->rowCount() > 0) openRow();
    endResetModel();
}

bool DeskCheckModel::finished() const {
    // The order of these tests matters: the table is read only once the run is known to exist and
    // to have run.
    return !run_ || !run_->ran() || std::size_t(done_) >= run_->table->rowCount();
}

// Appends a blank row without telling the views, so callers wrap it in a model reset or a row
// insertion. It needs at least one column, because it writes the step number into cell 0.
void DeskCheckModel::openRow() {
    Row row;
    const int columns = columnCount();
    for (int c = 0; c < columns; ++c) row.cells.append(QString());
    // Taken before the row is added: with three rows present, the new one is step 4.
    row.cells[0] = QString::number(rows_.size() + 1);
    row.marks.assign(std::size_t(columns), Mark::None);
    rows_.push_back(std::move(row));
}

bool DeskCheckModel::checkRow() {
    if (finished()) return false;
    // This reference holds only until openRow appends to rows_, which may move the rows in memory;
    // use nothing of it after that.
    Row& row = rows_.back();
    std::vector<std::string> cells;
    for (const QString& cell : row.cells) cells.push_back(cell.toStdString());
    const auto r = std::size_t(currentRow());
    // wrongTries is still the count from before this check, so it is raised only after the call.
    const teaching::RowVerdict v = teaching::checkDeskRow(
        run_->result, r, cells,
        row.wrongTries == 0 ? teaching::Telling::Hint : teaching::Telling::Value);
    verdict_ = shownMessage(v.message);
    if (!v.right) {
        ++row.wrongTries;
        for (const teaching::Diagnosis& d : run_->diagnoser.diagnoseRow(run_->result, r, cells)) {
            verdict_ += QLatin1Char(' ') + shownMessage(d.message);
        }
    }
    wrongColumn_ = v.wrong ? int(*v.wrong) : -1;
    // Starts at 1, as the step number in column 0 is filled in by the model and gets no mark.
    for (std::size_t c = 1; c < v.cellRight.size(); ++c) {
        row.marks[c] = v.cellRight[c] ? Mark::Right : Mark::Wrong;
        // A right cell reads as the trace table has it: "true", not "T".
        if (v.cellRight[c] && !row.cells[int(c)].trimmed().isEmpty()) {
            // A cell accepted while blank stays blank rather than being filled from the table.
            row.cells[int(c)] = QString::fromStdString(run_->table->cell(r, c));
        }
    }
    const int last = int(rows_.size()) - 1;
    // The whole row is announced, since marks, icons and cell texts may all have changed.
    emit dataChanged(index(last, 0), index(last, columnCount() - 1));
    if (!v.right) {
        ++mistakes_;
        return false;
    }
    // Raised before finished() is asked again: in a table of four rows, closing the fourth makes
    // done_ 4, so no fifth row opens.
    ++done_;
    if (!finished()) {
        beginInsertRows({}, int(rows_.size()), int(rows_.size()));
        openRow();
        endInsertRows();
    }
    return true;
}

// Closes the current row with the table's own values. Wrong tries made on it before stay in
// mistakes_, and the row counts in both done_ and revealed_.
void DeskCheckModel::revealRow() {
    if (finished()) return;
    Row& row = rows_.back();
    const auto r = std::size_t(currentRow());
    for (int c = 1; c < columnCount(); ++c) {
        row.cells[c] = QString::fromStdString(run_->table->cell(r, std::size_t(c)));
        // A revealed cell is neither right nor wrong, so marks from an earlier check go.
        row.marks[std::size_t(c)] = Mark::None;
    }
    row.revealed = true;
    ++revealed_;
    wrongColumn_ = -1;
    verdict_ = tr("Step %1 revealed: %2.")
                   .arg(r + 1)
                   .arg(shownMessage(teaching::explainStep(run_->result, r)));
    const int last = int(rows_.size()) - 1;
    emit dataChanged(index(last, 0), index(last, columnCount() - 1));
    ++done_;
    if (!finished()) {
        beginInsertRows({}, int(rows_.size()), int(rows_.size()));
        openRow();
        endInsertRows();
    }
}

int DeskCheckModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int DeskCheckModel::columnCount(const QModelIndex& parent) const {
    // Views see no columns until there is a run that ran; setRun makes the same test before it
    // opens a row.
    if (parent.isValid() || !run_ || !run_->ran()) return 0;
    return int(run_->table->columnCount());
}

QVariant DeskCheckModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= rows_.size()) return {};
    const Row& row = rows_[std::size_t(index.row())];
    const auto c = std::size_t(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row.cells.value(index.column());
        case Qt::BackgroundRole: {
            // The palette is read at each request, so the mark colours follow a change of theme at
            // the next paint.
            const QPalette palette = QGuiApplication::palette();
            if (row.marks[c] == Mark::Right) return MarkColors::right(palette);
            if (row.marks[c] == Mark::Wrong) return MarkColors::wrong(palette);
            return {};
        }
        case Qt::DecorationRole:
            if (row.marks[c] == Mark::Right) return rightIcon_;
            if (row.marks[c] == Mark::Wrong) return wrongIcon_;
            return {};
        // Puts into words what colour, icon and italics show, for example "x at step 3: blank,
        // wrong".
        case Qt::AccessibleTextRole: {
            const QString value = row.cells.value(index.column());
            QString text =
                cellName(index) + QStringLiteral(": ") + (value.isEmpty() ? tr("blank") : value);
            if (row.marks[c] == Mark::Right) text += tr(", right");
            if (row.marks[c] == Mark::Wrong) text += tr(", wrong");
            if (row.revealed) text += tr(", revealed");
            return text;
        }
        case Qt::FontRole:
            if (row.revealed) {
                // Only italic is set here; the delegate takes the font's other properties from the
                // view.
                QFont font;
                font.setItalic(true);
                return font;
            }
            return {};
        case Qt::ToolTipRole:
            if (row.revealed) return tr("Revealed");
            return {};
        case Qt::TextAlignmentRole: {
            // Numbers line up on the right, as in the trace table.
            if (!run_ || !run_->ran()) return {};
            const auto kind = run_->table->kind(c);
            const bool number = kind == pseudocode::TraceTable::ColumnKind::Step ||
                                kind == pseudocode::TraceTable::ColumnKind::Line ||
                                kind == pseudocode::TraceTable::ColumnKind::Variable;
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        default:
            return {};
    }
}

bool DeskCheckModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // flags() does the guarding: it refuses column 0, closed rows and indexes that are not valid,
    // so the row lookup below stays in range.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    Row& row = rows_[std::size_t(index.row())];
    row.cells[index.column()] = value.toString();
    // The mark judged the old text. The row's other cells keep theirs until the next check.
    row.marks[std::size_t(index.column())] = Mark::None;
    emit dataChanged(index, index);
    return true;
}

QString DeskCheckModel::cellName(const QModelIndex& index) const {
    const QString header = headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    // Column 0 needs no step added, as its value is the step.
    return index.column() == 0 ? header : tr("%1 at step %2").arg(header).arg(index.row() + 1);
}

Qt::ItemFlags DeskCheckModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Closed rows are locked, so that an answer already counted cannot change afterwards.
    if (!finished() && index.row() == currentRow() && index.column() > 0) f |= Qt::ItemIsEditable;
    return f;
}

QVariant DeskCheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !run_ || !run_->ran())
        return {};
    if (section < 0 || std::size_t(section) >= run_->table->columnCount()) return {};
    return QString::fromStdString(run_->table->header(std::size_t(section)));
}
