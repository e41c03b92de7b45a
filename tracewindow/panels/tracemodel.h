#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QString>

#include <memory>

struct ProgramRun;

// The trace table over a run's trace: one row per step, the columns of a
// classroom trace table. Rows are made when they are shown, so a
// million-step trace costs no more than a short one.
class TraceModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TraceModel(QObject* parent = nullptr);
    ~TraceModel() override;

    void setRun(std::shared_ptr<const ProgramRun> run);
    const ProgramRun* run() const { return run_.get(); }
    // Marks these cells of one row as differing from another run's; `why`
    // is said of each. An empty list marks none.
    void markDifferences(int row, const QList<int>& columns, const QString& why);
    // Shows only the first `rows` rows, as a hand trace is written row by
    // row; -1 shows them all.
    void setShownRows(int rows);
    // The run's rows, shown or not.
    int stepCount() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const ProgramRun> run_;
    int shownRows_ = -1;
    // Asked for with every cell painted: made once.
    QFont changedFont_;
    QColor changedColor_;
    QColor differentColor_;
    // A second sign of a differing cell, seen also on a selected row.
    QIcon differentIcon_;
    int markedRow_ = -1;
    QList<int> markedColumns_;
    QString markedWhy_;
};
