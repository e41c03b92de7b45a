#pragma once

#include <lessons/codestyle.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

class RichTextView;

inline constexpr int kAlgorithmCount = 9;

constexpr bool isAlgorithm(int number) { return number >= 1 && number <= kAlgorithmCount; }

// The pseudocode of one algorithm, line by line, leading spaces included.
struct Listing {
    // Title, spacer line and pseudocode: written first, then styled.
    std::span<const std::string_view> code;
    // Written after the code is styled; only Algorithm 9 has one.
    std::span<const std::string_view> note;

    // The title and the spacer line come before the pseudocode.
    static constexpr std::size_t kFirstCodeLine = 2;

    // The pseudocode alone.
    std::span<const std::string_view> codeLines() const { return code.subspan(kFirstCodeLine); }
};

// Listing of algorithm 1..9.
const Listing& listing(int algorithm);

// The pseudocode of algorithm 1..9 as a program's text, its lines joined by
// line feeds.
std::string programText(int algorithm);

// Every style span of the listing, in the order writeListing applies them:
// italic variables, bold keywords, then the note's bold "div".
std::vector<StyleSpan> listingSpans(int algorithm);

// Replaces the view's text by the styled listing of algorithm 1..9 and leaves
// the last span selected. Any other number is the caller's fault.
void writeListing(int algorithm, RichTextView& view);
