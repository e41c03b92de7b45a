#pragma once

#include <lessons/fontstyles.h>

#include <string_view>
#include <vector>

// The styling rule of pseudocode, the listings' and any program's: keywords
// bold, variables italic. The listing view, the tracing window's editor and
// the worksheet all style by it.

// A run of characters styled as one. In a listing view its start is counted
// with CR LF breaks.
struct StyleSpan {
    int start = 0;
    int length = 0;
    FontStyles style = FontStyles::None;

    friend bool operator==(const StyleSpan&, const StyleSpan&) = default;
};

// The rule for one line or a whole text, in order; offsets start at `offset`.
std::vector<StyleSpan> codeStyleSpans(std::string_view code, int offset = 0);

// The same rule for one line of an editor's text, in byte offsets from the
// line's start. `inComment` says whether the line starts inside a `{`
// comment and is set to whether it ends inside one.
std::vector<StyleSpan> codeLineStyleSpans(std::string_view line, bool& inComment);
