/*
 * Finds the name a mistyped one was probably meant to be. A cheap length check comes before the
 * edit distance, which is computed row by row and counts a swap of neighbours as one edit.
 * Candidates are tried in their given order, so the first match wins.
 */
#include "suggest.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace pseudocode {

namespace {

// Past this length a name is no typo worth comparing, and the cost of the
// comparison grows with the square of it.
constexpr std::size_t kLongestCompared = 64;

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Edit distance with adjacent swaps, as typing mistakes go.
std::size_t distance(std::string_view a, std::string_view b) {
    // Three rows are enough: a swap looks back two rows, the other edits one.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
            // Turns "pirnt" into "print" at a cost of 1, where two replacements would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
        // After both swaps `before` and `previous` hold the last two rows, and `row` is an old one
        // to overwrite.
        std::swap(before, previous);
        std::swap(previous, row);
    }
    return previous[b.size()];
}

}  // namespace

bool oneEditApart(std::string_view a, std::string_view b) {
    // The distance is at least the difference in length, so a gap above 1 rules the pair out.
    const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (gap > 1 || a.size() > kLongestCompared || b.size() > kLongestCompared) return false;
    return distance(a, b) == 1;
}

std::optional<std::string> similarName(std::string_view name,
                                       std::span<const std::string> candidates) {
    if (name.size() > kLongestCompared) return std::nullopt;
    // Capitals get a pass of their own because the edit distance is case-sensitive: "TOTAL" and
    // "total" are five edits apart.
    for (const std::string& c : candidates) {
        if (c != name && equalIgnoringCase(c, name)) return c;
    }
    for (const std::string& c : candidates) {
        if (oneEditApart(name, c)) return c;
    }
    return std::nullopt;
}

}  // namespace pseudocode
