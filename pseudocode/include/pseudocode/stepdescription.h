#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pseudocode {

struct Program;
struct TraceState;

// "while i<=n: pass 3, for j: pass 2 of 4": the loops running, outermost
// first; empty when none is.
std::string describePasses(const Program& program, const TraceState& state);

// "i = 4, j = 2, n = 13": the variables that have a value, in the order they
// first appear in the program.
std::string describeValues(const Program& program, const TraceState& state);
// The same for these variables only, in this order.
std::string describeValues(const Program& program, const TraceState& state,
                           const std::vector<std::uint32_t>& slots);

// How a loop is named to a student: "while i<=n", "repeat ... until i=3",
// "for j".
std::string loopName(const Program& program, std::uint32_t loop);

}  // namespace pseudocode
