#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pseudocode {

enum class WordKind : std::uint8_t { Keyword, Name };

// A keyword or a name in program text, by byte offset.
struct Word {
    std::size_t offset = 0;
    std::size_t length = 0;
    WordKind kind = WordKind::Name;

    friend bool operator==(const Word&, const Word&) = default;
};

// The keywords (spelled right) and names of any text, in order, as the lexer
// sees them: words inside comments and quoted texts are neither.
std::vector<Word> classifyWords(std::string_view text);

// The same for one line of a longer text, as an editor styles it line by
// line: `inComment` says whether the line starts inside a `{` comment, and
// is set to whether it ends inside one.
std::vector<Word> classifyLine(std::string_view line, bool& inComment);

}  // namespace pseudocode
