/*
 * Holds the listings as constant string tables and writes them, styled, into a view. writeListing
 * adds title, spacer and pseudocode, applies their spans, then does the same for the note. The
 * spans are computed from the tables and not read back from the view, so the arithmetic here has
 * to match the view's layout: each line's length plus two for CR LF. Pseudocode takes its styles
 * from codeStyleSpans, while the note is matched against its own word list. listingSpans gives the
 * same spans without needing a view.
 */
#include <lessons/listing.h>

#include <lessons/richtextview.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>

namespace {

// One source line per listing line, so the indentation reads as shown.
// clang-format off
constexpr std::string_view kListing1[] = {
    "Algorithm 1",
    "  ",
    "n:=3",
    "for i:=1 to n+1 do",
    "   print(i )",
};
constexpr std::string_view kListing2[] = {
    "Algorithm 2",
    "  ",
    "n:=4",
    "for i:=2 to n-1 do",
    "   print(i )",
};
// The upper bound 5-3=2 lies below the start 3, so this loop makes no pass and prints nothing.
constexpr std::string_view kListing3[] = {
    "Algorithm 3",
    "  ",
    "n:=5",
    "for i:=3 to n-3 do",
    "   print(i )",
};
constexpr std::string_view kListing4[] = {
    "Algorithm 4",
    "   ",
    "n:=3",
    "for i:=1 to n do",
    "   for j:=1 to n-1 do",
    "      print(i,j )",
};
constexpr std::string_view kListing5[] = {
    "Algorithm 5",
    "   ",
    "n:=3",
    "for i:=1 to n do",
    "   for j:=1 to i do",
    "      print(i,j )",
};
constexpr std::string_view kListing6[] = {
    "Algorithm 6",
    "   ",
    "n:=15",
    "i:=2",
    "while i<=n do",
    "   begin",
    "      print(i )",
    "      i:=i+2",
    "   end",
};
constexpr std::string_view kListing7[] = {
    "Algorithm 7",
    "   ",
    "n:=12",
    "i:=2",
    "while i<=n do",
    "   begin",
    "      print(i )",
    "      i:=i+2",
    "   end",
};
// Line 7 is indented by ten spaces, one more than the step of three gives.
constexpr std::string_view kListing8[] = {
    "Algorithm 8",
    "   ",
    "n:=1",
    "i:=1",
    "while i<=n do",
    "   begin",
    "      for j:=1 to i do",
    "          print(i,j )",
    "      i:=i*2",
    "   end",
};
// Integer halving takes n through 13, 6, 3 and 1; the next value, 0, ends the loop.
constexpr std::string_view kListing9[] = {
    "Algorithm 9",
    "   ",
    "n:=13",
    "while n>=1 do",
    "   begin",
    "      print(n )",
    "      n:=n div 2",
    "   end",
};
// The two adjacent literals join into one element, so the sentence is a single line of the view; a
// comma between them would break it in two.
constexpr std::string_view kNote9[] = {
    "  ",
    "Note that the div operator refers to integer division, ie any fractional part is "
    "discarded.",
};
// clang-format on

constexpr std::array<Listing, kAlgorithmCount> kListings = {{
    {kListing1, {}},
    {kListing2, {}},
    {kListing3, {}},
    {kListing4, {}},
    {kListing5, {}},
    {kListing6, {}},
    {kListing7, {}},
    {kListing8, {}},
    {kListing9, kNote9},
}};

// The note is prose: only its "div" is styled, as the keyword it explains.
constexpr std::string_view kNoteKeywords[] = {"div"};

// The cast keeps a negative char value from reaching isalnum, where it would be undefined
// behaviour.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool isOneOf(std::string_view word, std::span<const std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Appends a span for every whole word of `lines` found in `words`; the first
// line starts at `offset`.
void collectSpans(std::span<const std::string_view> lines, int offset,
                  std::span<const std::string_view> words, FontStyles style,
                  std::vector<StyleSpan>& spans) {
    for (const std::string_view line : lines) {
        std::size_t column = 0;
        while (column < line.size()) {
            if (!isWordChar(line[column])) {
                ++column;
                continue;
            }
            std::size_t end = column;
            while (end < line.size() && isWordChar(line[end])) ++end;
            // The whole run of letters and digits is compared, so "division" in the note does not
            // match "div".
            if (isOneOf(line.substr(column, end - column), words)) {
                spans.push_back(
                    {offset + static_cast<int>(column), static_cast<int>(end - column), style});
            }
            column = end;
        }
        offset += static_cast<int>(line.size()) + 2;
    }
}

int textLength(std::span<const std::string_view> lines) {
    int length = 0;
    for (const std::string_view line : lines) length += static_cast<int>(line.size()) + 2;
    return length;
}

// Italic variables first, then bold keywords, each in order of offset.
std::vector<StyleSpan> codeSpans(const Listing& l) {
    std::vector<StyleSpan> italic;
    std::vector<StyleSpan> bold;
    // Title and spacer get no spans but still count: in Algorithm 1 they take 11+2 and 2+2
    // characters, so the pseudocode starts at offset 17.
    int offset = textLength(l.code.first(Listing::kFirstCodeLine));
    for (const std::string_view line : l.codeLines()) {
        for (const StyleSpan& span : codeStyleSpans(line, offset)) {
            (span.style == FontStyles::Bold ? bold : italic).push_back(span);
        }
        offset += static_cast<int>(line.size()) + 2;
    }
    italic.insert(italic.end(), bold.begin(), bold.end());
    return italic;
}

std::vector<StyleSpan> noteSpans(const Listing& l) {
    std::vector<StyleSpan> spans;
    // The note starts where the code ends. In Algorithm 9 that is offset 93; the blank line takes
    // 4 more and "div" stands at column 14, which gives a span at 111 of length 3.
    collectSpans(l.note, textLength(l.code), kNoteKeywords, FontStyles::Bold, spans);
    return spans;
}

void addLines(std::span<const std::string_view> lines, RichTextView& view) {
    for (const std::string_view line : lines) view.linesAdd(line);
}

void applySpans(const std::vector<StyleSpan>& spans, RichTextView& view) {
    for (const StyleSpan& span : spans) {
        // Setting the start collapses the selection, so the length has to follow it, and the style
        // comes last because it acts on what is selected.
        view.setSelStart(span.start);
        view.setSelLength(span.length);
        view.setSelAttributesStyle(span.style);
    }
}

}  // namespace

const Listing& listing(int algorithm) {
    assert(isAlgorithm(algorithm));
    // Where asserts are compiled out, at() still throws for a number out of range; 0 becomes a
    // huge index.
    return kListings.at(static_cast<std::size_t>(algorithm - 1));
}

std::vector<StyleSpan> listingSpans(int algorithm) {
    const Listing& l = listing(algorithm);
    std::vector<StyleSpan> spans = codeSpans(l);
    const std::vector<StyleSpan> note = noteSpans(l);
    spans.insert(spans.end(), note.begin(), note.end());
    return spans;
}

std::string programText(int algorithm) {
    std::string text;
    for (const std::string_view line : listing(algorithm).codeLines()) {
        // The line feed goes before every line but the first, so the text does not end in one.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

void writeListing(int algorithm, RichTextView& view) {
    assert(isAlgorithm(algorithm) && "algorithm number out of range");
    if (!isAlgorithm(algorithm)) return;
    const Listing& l = listing(algorithm);
    view.linesClear();
    addLines(l.code, view);
    applySpans(codeSpans(l), view);
    // The note's spans lie past the end of the code, so its lines must be in the view before they
    // are applied.
    addLines(l.note, view);
    applySpans(noteSpans(l), view);
}
