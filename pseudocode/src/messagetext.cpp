/*
 * Prepares program text and counts for messages: quoting, flattening to one line and shortening.
 */
#include <pseudocode/messagetext.h>

#include <limits>

namespace pseudocode {

std::string code(std::string_view text) { return "`" + std::string(text) + "`"; }

std::string quote(std::string_view text) { return "\u201C" + std::string(text) + "\u201D"; }

std::string oneLine(std::string_view text, std::size_t limit) {
    std::string flat;
    for (const char c : text.substr(0, limit)) {
        if (c == '\n' || c == '\r' || c == '\t') {
            // A run of breaks and tabs becomes one space, or none after a space already there.
            // Ordinary spaces are all kept.
            if (flat.empty() || flat.back() != ' ') flat += ' ';
        } else {
            flat += c;
        }
    }
    if (text.size() > limit) flat += "...";
    return flat;
}

std::string brief(std::string_view text) {
    constexpr std::size_t kLimit = 40;
    std::size_t end = 0;
    std::size_t characters = 0;
    while (end < text.size() && characters < kLimit) {
        ++end;
        // A character is its lead byte and the continuation bytes after it.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    if (end == text.size()) return std::string(text);
    return std::string(text.substr(0, end)) + "\u2026";
}

std::string passCount(std::uint64_t lastPass) {
    // The count is one more than the last pass, which counts from zero. For the largest 64-bit
    // value the sum would wrap to 0, so the result is spelled out.
    if (lastPass == std::numeric_limits<std::uint64_t>::max()) return "18446744073709551616";
    return std::to_string(lastPass + 1);
}

}  // namespace pseudocode
