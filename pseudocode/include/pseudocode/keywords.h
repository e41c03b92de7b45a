#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pseudocode {

// The keywords of the language, lowercase only. This table is the one list of
// them: the lexer, the styling of listings and the editor all read it.
enum class Keyword : std::uint8_t {
    Begin,
    End,
    For,
    To,
    Downto,
    Do,
    While,
    Repeat,
    Until,
    If,
    Then,
    Else,
    Print,
    Div,
    Mod,
    And,
    Or,
    Not,
};

std::string_view spelling(Keyword keyword);

// The keyword spelled exactly so, or nothing.
std::optional<Keyword> keywordFromSpelling(std::string_view word);

// The keyword whose lowercase form this word is ("While", "DO"), or nothing.
std::optional<Keyword> keywordIgnoringCase(std::string_view word);

std::span<const std::string_view> keywordSpellings();

}  // namespace pseudocode
