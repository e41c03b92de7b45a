#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pseudocode {

// The candidate most like `name` (a mistyped variable): the same letters in
// another case, or one or two edits away. Nothing when none is close.
std::optional<std::string> similarName(std::string_view name,
                                       std::span<const std::string> candidates);

}  // namespace pseudocode
