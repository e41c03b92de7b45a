#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

struct ProgramRun;

// The trace table as a student fills it in by hand: the rows done so far and
// the one being filled in, with the same columns as the trace. Each row is
// checked or revealed before the next one opens.
class DeskCheckModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DeskCheckModel(QObject* parent = nullptr);

    // Starts afresh on this run (nothing typed).
    void setRun(std::shared_ptr<const ProgramRun> run);
    const ProgramRun* run() const { return run_.get(); }

    // The row being filled in, from 0; equal to the step count when done.
    int currentRow() const { return int(rows_.size()) - (finished() ? 0 : 1); }
    bool finished() const;
    int mistakes() const { return mistakes_; }
    int rowsDone() const { return done_; }
    // Of the rows done, those filled in by Reveal row.
    int rowsRevealed() const { return revealed_; }

    // Checks the current row: true when every cell is right, and the next
    // row opens. The verdict is in lastVerdict(): for a first wrong try a
    // hint, then the value; a belief whose run has this row is named. Every
    // wrong cell is marked.
    bool checkRow();
    void revealRow();
    const QString& lastVerdict() const { return verdict_; }
    // The column of the first wrong cell of the last check; -1 for none.
    int wrongColumn() const { return wrongColumn_; }
    // "i at step 4": what a cell is, for a screen reader.
    QString cellName(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    enum class Mark : unsigned char { None, Right, Wrong };
    struct Row {
        QStringList cells;
        std::vector<Mark> marks;
        bool revealed = false;
        int wrongTries = 0;  // a hint first, then the value
    };
    void openRow();

    std::shared_ptr<const ProgramRun> run_;
    std::vector<Row> rows_;
    int done_ = 0;
    int mistakes_ = 0;
    int revealed_ = 0;
    QString verdict_;
    int wrongColumn_ = -1;
    // A mark's second sign beside its colour, asked for with every paint.
    QIcon rightIcon_;
    QIcon wrongIcon_;
};
