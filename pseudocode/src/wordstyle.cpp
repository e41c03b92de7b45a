/*
 * Picks the names and the correctly cased keywords out of what the lexer finds. classifyLine works
 * a line at a time: the caller keeps inComment between calls and passes lines in order.
 */
#include <pseudocode/wordstyle.h>

#include "lexer.h"

namespace pseudocode {

namespace {

std::vector<Word> classify(std::string_view text, std::size_t offset, bool* endsInComment) {
    std::vector<Word> words;
    const LexResult lexed = Lexer(text.substr(offset)).run();
    if (endsInComment) *endsInComment = lexed.endsInComment;
    for (const Token& t : lexed.tokens) {
        if (t.kind == TokenKind::Name || (t.kind == TokenKind::Keyword && !t.miscased)) {
            // The lexer saw only the text from offset on, so offset is added back.
            words.push_back({offset + t.pos.offset, t.text.size(),
                             t.kind == TokenKind::Keyword ? WordKind::Keyword : WordKind::Name});
        }
    }
    return words;
}

}  // namespace

std::vector<Word> classifyWords(std::string_view text) { return classify(text, 0, nullptr); }

std::vector<Word> classifyLine(std::string_view line, bool& inComment) {
    std::size_t start = 0;
    if (inComment) {
        const std::size_t close = line.find('}');
        // The comment runs past this line, so inComment stays true.
        if (close == std::string_view::npos) return {};
        start = close + 1;
    }
    return classify(line, start, &inComment);
}

}  // namespace pseudocode
