#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pseudocode {
struct RunResult;
}  // namespace pseudocode

namespace teaching {

// One row of a trace table filled in by hand, held against the run: the
// Line, the value assigned in that row, the condition's true or false and the
// output; a cell where nothing happens must stay blank.
struct RowVerdict {
    bool right = false;
    std::vector<bool> cellRight;       // by column; the Step column is always right
    std::optional<std::size_t> wrong;  // the first wrong column
    std::string message;               // for the student
};

// How much a wrong row's verdict tells: a first try gets a hint, what the
// line does to the first wrong cell's column with this row's values ("line
// 3 starts the inner loop `for j:=1 to i`: what is j's first value?"); a
// second try, the value itself and why.
enum class Telling { Hint, Value };

// `cells` has one entry per column of the run's trace table.
RowVerdict checkDeskRow(const pseudocode::RunResult& run, std::size_t row,
                        const std::vector<std::string>& cells, Telling telling = Telling::Value);

// What step `row` does and why its value is what it is:
// "i:=i+2 gives 6, because i was 4".
std::string explainStep(const pseudocode::RunResult& run, std::size_t row);

}  // namespace teaching
