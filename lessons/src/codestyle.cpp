/*
 * Turns the words that the pseudocode classifier reports into style spans, one span per word and
 * in the classifier's order. codeStyleSpans shifts the offsets by the caller's start;
 * codeLineStyleSpans keeps them relative to the line and hands the comment state through
 * inComment.
 */
#include <lessons/codestyle.h>

#include <pseudocode/wordstyle.h>

namespace {

// Keywords bold, variables italic: the rule of every listing.
std::vector<StyleSpan> styleWords(const std::vector<pseudocode::Word>& words, int offset) {
    std::vector<StyleSpan> spans;
    spans.reserve(words.size());
    for (const pseudocode::Word& word : words) {
        spans.push_back(
            {offset + static_cast<int>(word.offset), static_cast<int>(word.length),
             word.kind == pseudocode::WordKind::Keyword ? FontStyles::Bold : FontStyles::Italic});
    }
    return spans;
}

}  // namespace

std::vector<StyleSpan> codeStyleSpans(std::string_view code, int offset) {
    return styleWords(pseudocode::classifyWords(code), offset);
}

std::vector<StyleSpan> codeLineStyleSpans(std::string_view line, bool& inComment) {
    return styleWords(pseudocode::classifyLine(line, inComment), 0);
}
