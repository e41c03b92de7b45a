#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pseudocode {
struct Program;
class Trace;
}  // namespace pseudocode

namespace teaching {

// A `div` of the run that drops a remainder: "17 div 3", its whole result
// and the fraction a student who believes `div` divides exactly expects.
struct DroppedRemainder {
    std::size_t step = 0;
    std::int64_t dividend = 0;
    std::int64_t divisor = 1;
    std::int64_t quotient = 0;
    // The exact quotient as the belief's run prints it: "5.666667".
    std::string exactly() const;
};

// The first one among the run's assignments and prints, within `most` steps.
std::optional<DroppedRemainder> firstDroppedRemainder(const pseudocode::Program& p,
                                                      const pseudocode::Trace& trace,
                                                      std::size_t most);

}  // namespace teaching
