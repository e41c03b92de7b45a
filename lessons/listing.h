#pragma once

#include "fontstyles.h"

#include <span>
#include <string_view>
#include <vector>

class RichTextView;

inline constexpr int kAlgorithmCount = 9;

constexpr bool isAlgorithm(int number) { return number >= 1 && number <= kAlgorithmCount; }

// A run of characters of the listing view styled as one, its start counted
// with CR LF breaks.
struct StyleSpan {
    int start = 0;
    int length = 0;
    FontStyles style = FontStyles::None;

    friend bool operator==(const StyleSpan&, const StyleSpan&) = default;
};

// The pseudocode of one algorithm, line by line, leading spaces included.
struct Listing {
    // Title, spacer line and pseudocode: written first, then styled.
    std::span<const std::string_view> code;
    // Written after the code is styled; only Algorithm 9 has one.
    std::span<const std::string_view> note;
};

// Listing of algorithm 1..9.
const Listing& listing(int algorithm);

// Every style span of the listing, in the order writeListing applies them:
// italic variables, bold keywords, then the note's bold "div".
std::vector<StyleSpan> listingSpans(int algorithm);

// The styling rule of pseudocode, for one line or a whole text: keywords
// bold, variables italic, in order; offsets start at `offset`.
std::vector<StyleSpan> codeStyleSpans(std::string_view code, int offset = 0);

// The same rule for one line of an editor's text, in byte offsets from the
// line's start. `inComment` says whether the line starts inside a `{`
// comment and is set to whether it ends inside one.
std::vector<StyleSpan> codeLineStyleSpans(std::string_view line, bool& inComment);

// Replaces the view's text by the styled listing of algorithm 1..9 and leaves
// the last span selected. Any other number is the caller's fault.
void writeListing(int algorithm, RichTextView& view);
