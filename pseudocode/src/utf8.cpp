/*
 * Decodes UTF-8 and finds the first place where a text stops being valid. checkUtf8 walks the text
 * a character at a time, moving on by the length decodeUtf8 returns, and reports line, column and
 * byte offset of the first bytes that do not decode.
 */
#include <pseudocode/utf8.h>

#include <pseudocode/diagnostic.h>

namespace pseudocode {

// Returns the number of bytes read, or 0 for a bad sequence, which leaves codePoint unset. pos
// must lie inside text.
std::size_t decodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length;
    char32_t value;
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - pos < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: E2 82 AC starts at 2, becomes 0x82, then 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms fail on smallest: C0 80 would give 0, below 0x80.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

std::optional<Diagnostic> checkUtf8(std::string_view text) {
    std::uint32_t line = 1;
    std::uint32_t column = 1;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\n' || c == '\r') {
            // A \r\n pair counts as one line break.
            pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2u : 1u;
            ++line;
            column = 1;
            continue;
        }
        char32_t codePoint;
        const std::size_t length = decodeUtf8(text, pos, codePoint);
        if (length == 0) {
            return Diagnostic{{line, column, static_cast<std::uint32_t>(pos)},
                              Severity::Error,
                              "this is not UTF-8 text: save the program as UTF-8 (the bytes "
                              "here are not a character)"};
        }
        pos += length;
        ++column;
    }
    return std::nullopt;
}

}  // namespace pseudocode
