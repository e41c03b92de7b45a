#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pseudocode {

// Pieces of the messages a student reads.

// Program text inside a message, as `while`.
std::string code(std::string_view text);

// What the student wrote or the program printed, in typographic quotes.
std::string quote(std::string_view text);

// Program text on one line: line breaks and tabs become single spaces, and
// text past `limit` characters is cut with "...".
std::string oneLine(std::string_view text, std::size_t limit = std::string_view::npos);

// A name or other token inside a message: past 40 characters it is cut
// with "…", so that a huge token does not make a huge message.
std::string brief(std::string_view text);

// The passes of a `for` whose last pass is `lastPass` (counting from 0):
// up to 2^64, more than an unsigned 64-bit number holds.
std::string passCount(std::uint64_t lastPass);

}  // namespace pseudocode
