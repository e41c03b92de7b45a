/*
 * Converts between keyword values and their spellings through one table, indexed by the enum's
 * value. A lookup scans the table and casts the position it finds back to a keyword, so a change
 * of order on one side alone would break both directions.
 */
#include <pseudocode/keywords.h>

#include <algorithm>
#include <array>

namespace pseudocode {

namespace {

// In the order of the enum.
constexpr std::array<std::string_view, 18> kSpellings = {
    "begin", "end",  "for",  "to",    "downto", "do",  "while", "repeat", "until",
    "if",    "then", "else", "print", "div",    "mod", "and",   "or",     "not",
};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view spelling(Keyword keyword) { return kSpellings[static_cast<std::size_t>(keyword)]; }

std::optional<Keyword> keywordFromSpelling(std::string_view word) {
    const auto it = std::find(kSpellings.begin(), kSpellings.end(), word);
    if (it == kSpellings.end()) return std::nullopt;
    return static_cast<Keyword>(it - kSpellings.begin());
}

std::optional<Keyword> keywordIgnoringCase(std::string_view word) {
    // Only the word is folded, as the table is already lowercase. The sizes are compared first
    // because std::equal reads as many characters from the word as the spelling has.
    const auto it = std::find_if(kSpellings.begin(), kSpellings.end(), [&](std::string_view k) {
        return k.size() == word.size() && std::equal(k.begin(), k.end(), word.begin(),
                                                     [](char a, char b) { return a == lower(b); });
    });
    if (it == kSpellings.end()) return std::nullopt;
    return static_cast<Keyword>(it - kSpellings.begin());
}

std::span<const std::string_view> keywordSpellings() { return kSpellings; }

}  // namespace pseudocode
