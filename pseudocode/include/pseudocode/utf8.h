#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pseudocode {

struct Diagnostic;

// Decodes the code point starting at text[pos]. Returns its length in bytes,
// or 0 when the bytes there are not UTF-8 (overlong forms, surrogates, code
// points past U+10FFFF and truncated sequences included).
std::size_t decodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint);

// The first byte sequence that is not UTF-8, as an error at its line and
// column; nothing when the whole text is UTF-8.
std::optional<Diagnostic> checkUtf8(std::string_view text);

}  // namespace pseudocode
