#pragma once

#include <cstdint>

// The set of font styles a rich-text view keeps for each character. Setting a
// selection's style replaces the whole set.
enum class FontStyles : std::uint8_t {
    None = 0,
    Bold = 1 << 0,
    Italic = 1 << 1,
};

constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr FontStyles operator&(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}

constexpr bool contains(FontStyles set, FontStyles style) {
    return style != FontStyles::None && (set & style) == style;
}
