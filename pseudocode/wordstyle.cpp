/*
 * Runs the lexer over a text and lists its names and keywords by offset, length and kind, leaving
 * out keywords marked as miscased.
 */
#include "wordstyle.h"

#include "lexer.h"

namespace pseudocode {

std::vector<Word> classifyWords(std::string_view text) {
    std::vector<Word> words;
    for (const Token& t : Lexer(text).run().tokens) {
        if (t.kind == TokenKind::Name || (t.kind == TokenKind::Keyword && !t.miscased)) {
            words.push_back({t.pos.offset, t.text.size(),
                             t.kind == TokenKind::Keyword ? WordKind::Keyword : WordKind::Name});
        }
    }
    return words;
}

}  // namespace pseudocode
