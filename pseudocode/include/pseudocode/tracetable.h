#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace pseudocode {

class OutputLines;
class Trace;

// A run's trace as a classroom trace table: one row per step; the columns
// Step, Line, one per variable (the value assigned in that row), one per
// condition (true or false) and Output. Each row fills at most one column
// besides Step and Line.
class TraceTable {
public:
    enum class ColumnKind : std::uint8_t { Step, Line, Variable, Condition, Output };

    TraceTable(const Trace& trace, const OutputLines& output);

    std::size_t rowCount() const;
    std::size_t columnCount() const { return 3 + variables_ + conditions_; }
    ColumnKind kind(std::size_t column) const;
    std::string header(std::size_t column) const;
    std::string cell(std::size_t row, std::size_t column) const;
    // The one column besides Step and Line this row fills, or columnCount().
    std::size_t filledColumn(std::size_t row) const;
    std::size_t variableColumn(std::size_t slot) const { return 2 + slot; }
    std::size_t conditionColumn(std::size_t condition) const { return 2 + variables_ + condition; }
    std::size_t outputColumn() const { return 2 + variables_ + conditions_; }

private:
    const Trace& trace_;
    const OutputLines& output_;
    std::size_t variables_ = 0;
    std::size_t conditions_ = 0;
};

enum class TableFormat : std::uint8_t { Text, Csv, Markdown };

// The table as a terminal shows it (aligned), as RFC 4180 CSV, or as a
// Markdown pipe table. The tracing window and cyclework-run share these, so
// their exports agree byte for byte.
void writeTable(const TraceTable& table, TableFormat format, std::ostream& os);
std::string formatTable(const TraceTable& table, TableFormat format);

}  // namespace pseudocode
