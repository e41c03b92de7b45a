#pragma once

#include <lessons/fontstyles.h>

#include <ostream>

// Lets GoogleTest name a style set in its failure messages.
inline void PrintTo(FontStyles styles, std::ostream* os) {
    if (styles == FontStyles::None) {
        *os << "{}";
        return;
    }
    *os << '{' << (contains(styles, FontStyles::Bold) ? "bold" : "")
        << (styles == (FontStyles::Bold | FontStyles::Italic) ? "," : "")
        << (contains(styles, FontStyles::Italic) ? "italic" : "") << '}';
}
