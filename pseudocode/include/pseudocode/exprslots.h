#pragma once

#include <cstdint>
#include <vector>

namespace pseudocode {

struct Program;

// The variables an expression reads, by slot, in the order they first appear.
std::vector<std::uint32_t> slotsRead(const Program& program, std::uint32_t expr);

// The same, added to `slots` where not there yet.
void addSlotsRead(const Program& program, std::uint32_t expr, std::vector<std::uint32_t>& slots);

}  // namespace pseudocode
