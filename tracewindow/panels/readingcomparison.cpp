/*
 * Finds the step where two runs of a program part and tells of it twice, as marked cells in both
 * trace tables and as a sentence. compare() stores the step in parting_, and the marks and the
 * words are both worked out from that one row. Cell texts are read through the two models, so
 * these must hold their runs, with the parting row shown, before compare() is called.
 */
#include "panels/readingcomparison.h"

#include "panels/tracemodel.h"

#include <teaching/misconceptions.h>

#include <QLocale>

ReadingComparison::ReadingComparison(TraceModel* program, TraceModel* reading, QObject* parent)
    : QObject(parent), model_(program), reading_(reading) {}

void ReadingComparison::compare(const pseudocode::RunResult& real,
                                const pseudocode::RunResult& imagined) {
    const auto parting = teaching::firstPartingStep(real, imagined);
    // Steps count from 0 here, and -1 stands for runs that never part.
    parting_ = parting ? int(*parting) : -1;
    markDifferences();
}

void ReadingComparison::clear() {
    // An empty column list makes each model drop its marked row and repaint it.
    model_->markDifferences(-1, {}, {});
    reading_->markDifferences(-1, {}, {});
    parting_ = -1;
}

QList<int> ReadingComparison::differingInReading() const {
    return differingColumns(reading_, model_);
}

// Looks the column up by its header, as the same variable may stand at another index in the other
// table. A row past the end gives a dash, so it differs even from a blank cell, while a header the
// table lacks gives an empty string, which equals a blank cell.
QString ReadingComparison::cellAt(const TraceModel* m, int row, const QString& header) const {
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == header) {
            return row < m->rowCount() ? m->index(row, c).data().toString()
                                       : QStringLiteral("\u2014");
        }
    }
    return QString();
}

QList<int> ReadingComparison::differingColumns(const TraceModel* mine,
                                               const TraceModel* other) const {
    QList<int> columns;
    if (parting_ < 0) return columns;
    // Column 0 holds the step number and is left out. The indexes returned are those of `mine`, so
    // each table needs its own call.
    for (int c = 1; c < mine->columnCount(); ++c) {
        const QString header = mine->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (cellAt(mine, parting_, header) != cellAt(other, parting_, header)) columns.append(c);
    }
    return columns;
}

// At the step where the runs part, the cells that differ between the two
// tables, matched by their column's name.
void ReadingComparison::markDifferences() {
    if (parting_ < 0) return;
    model_->markDifferences(parting_, differingColumns(model_, reading_),
                            tr("differs from your reading"));
    reading_->markDifferences(parting_, differingColumns(reading_, model_),
                              tr("differs from what the program does"));
}

QString ReadingComparison::partingSaid() const {
    if (parting_ < 0) return {};
    const QString step = QLocale().toString(parting_ + 1);
    // Column 1 is the line column; its header serves as the key for both tables.
    const QString lineHeader = model_->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
    // "line 2, i is 4": a row's line and the values written in it.
    const auto rowSaid = [&](const TraceModel* m) {
        QStringList said{tr("line %1").arg(cellAt(m, parting_, lineHeader))};
        for (int c = 2; c < m->columnCount(); ++c) {
            // Line breaks in a value become spaces, so the sentence stays on one line; blank cells
            // are not mentioned.
            const QString value = m->index(parting_, c).data().toString().simplified();
            if (!value.isEmpty()) {
                said.append(
                    tr("%1 is %2")
                        .arg(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), value));
            }
        }
        return said.join(QStringLiteral(", "));
    };
    // One run may end where the other goes on.
    if (parting_ >= reading_->rowCount()) {
        // With a reading of 3 rows and parting_ at 3, the reading has no row 3, so only the
        // program's row is described, as step 4.
        return tr("Your reading and the program part at step %1: your reading has ended, and the "
                  "program goes on at %2.")
            .arg(step, rowSaid(model_));
    }
    if (parting_ >= model_->rowCount()) {
        return tr("Your reading and the program part at step %1: the program has ended, and your "
                  "reading goes on at %2.")
            .arg(step, rowSaid(reading_));
    }
    const auto value = [](const QString& cell) {
        return cell.isEmpty() ? tr("blank") : cell.simplified();
    };
    const QString mine = cellAt(reading_, parting_, lineHeader);
    const QString real = cellAt(model_, parting_, lineHeader);
    const QString where =
        mine == real ? tr("line %1").arg(real)
                     : tr("your reading is at line %1, the program at line %2").arg(mine, real);
    QStringList values;
    for (const int c : differingColumns(reading_, model_)) {
        const QString header = reading_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The line numbers are already told in `where`.
        if (header == lineHeader) continue;
        // One arg() call fills all three places in a single pass, so a "%1" inside a printed value
        // is left as it is.
        values.append(tr("%1 is %2 in your reading and %3 in the program")
                          .arg(header, value(cellAt(reading_, parting_, header)),
                               value(cellAt(model_, parting_, header))));
    }
    return tr("Your reading and the program part at step %1: %2").arg(step, where) +
           (values.isEmpty() ? QString()
                             : QStringLiteral("; ") + values.join(QStringLiteral(", "))) +
           QLatin1Char('.');
}
