#pragma once

#include "token.h"

#include <pseudocode/diagnostic.h>

#include <string_view>
#include <vector>

namespace pseudocode {

struct LexResult {
    // Ends with a TokenKind::End token.
    std::vector<Token> tokens;
    std::vector<Diagnostic> diagnostics;
    // An error that leaves the tokens unfit to parse (an unknown character, an
    // unclosed comment or text): parsing them would only report its echoes.
    bool fatal = false;
    // The text ends inside a `{` comment.
    bool endsInComment = false;
};

// Splits any bytes into tokens; it never stops early, so an editor can style
// text that does not yet make sense. Bytes that are not UTF-8 come out as
// Unknown tokens (checkUtf8 reports them first in a real check).
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    LexResult run();

private:
    char peek(std::size_t ahead = 0) const;
    void advanceLine();
    void skipSpaceAndComments();
    void lexToken();
    void lexWord();
    void lexNumber();
    void lexText(char quote);
    void lexSymbol();
    // Adds a token of `length` bytes at the current place, `columns` wide
    // (its length when 0).
    void add(TokenKind kind, std::size_t length, std::size_t columns = 0);
    void error(const SourcePos& pos, std::string message, bool fatal);
    SourcePos here() const;

    std::string_view text_;
    std::size_t pos_ = 0;
    std::uint32_t line_ = 1;
    std::uint32_t column_ = 1;
    std::uint32_t lastTokenLine_ = 0;
    SourcePos lastEnd_;
    LexResult result_;
};

}  // namespace pseudocode
