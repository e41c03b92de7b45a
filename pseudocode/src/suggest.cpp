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
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
        std::swap(before, previous);
        std::swap(previous, row);
    }
    return previous[b.size()];
}

}  // namespace

std::optional<std::string> similarName(std::string_view name,
                                       std::span<const std::string> candidates) {
    if (name.size() > kLongestCompared) return std::nullopt;
    for (const std::string& c : candidates) {
        if (c != name && equalIgnoringCase(c, name)) return c;
    }
    // One edit for short names, two for longer ones: "n" is not like "m" by
    // accident only if the program has few names, which it usually has.
    const std::size_t allowed = name.size() <= 3 ? 1 : 2;
    std::optional<std::string> best;
    std::size_t bestDistance = allowed + 1;
    for (const std::string& c : candidates) {
        if (c == name || c.size() > kLongestCompared) continue;
        const std::size_t sizeGap =
            c.size() > name.size() ? c.size() - name.size() : name.size() - c.size();
        if (sizeGap > allowed) continue;
        const std::size_t d = distance(name, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

}  // namespace pseudocode
