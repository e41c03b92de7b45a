#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pseudocode {

// Whether `b` is `a` with one letter changed, added or dropped, or two
// neighbouring letters swapped: the typing mistakes worth a suggestion.
bool oneEditApart(std::string_view a, std::string_view b);

// The candidate `name` is most likely a mistyping of: the same letters in
// other capitals, else one edit apart. Nothing when none is.
std::optional<std::string> similarName(std::string_view name,
                                       std::span<const std::string> candidates);

}  // namespace pseudocode
