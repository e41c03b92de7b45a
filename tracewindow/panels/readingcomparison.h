#pragma once

#include <QList>
#include <QObject>
#include <QString>

class TraceModel;

namespace pseudocode {
struct RunResult;
}  // namespace pseudocode

// The program's trace beside the one the student imagined: the step where
// the two runs part, the cells that differ there (marked in both tables,
// matched by their column's name), and that said in words.
class ReadingComparison final : public QObject {
    Q_OBJECT

public:
    ReadingComparison(TraceModel* program, TraceModel* reading, QObject* parent);

    // The models hold the two runs already.
    void compare(const pseudocode::RunResult& real, const pseudocode::RunResult& imagined);
    void clear();

    // From 0; -1 when the runs never part.
    int partingStep() const { return parting_; }
    // The reading's columns that differ where the runs part.
    QList<int> differingInReading() const;
    // "Your reading and the program part at step 8: line 2, i is 3 in your
    // reading and 2 in the program."
    QString partingSaid() const;

private:
    void markDifferences();
    QList<int> differingColumns(const TraceModel* mine, const TraceModel* other) const;
    QString cellAt(const TraceModel* model, int row, const QString& header) const;

    TraceModel* model_;
    TraceModel* reading_;
    int parting_ = -1;
};
