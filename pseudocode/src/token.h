#pragma once

#include <pseudocode/diagnostic.h>
#include <pseudocode/keywords.h>

#include <cstdint>
#include <string_view>

namespace pseudocode {

enum class TokenKind : std::uint8_t {
    End,  // end of text
    Keyword,
    Name,
    Number,
    Text,
    Assign,  // := or ←
    Plus,
    Minus,
    Star,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    LeftParen,
    RightParen,
    Comma,
    Semicolon,
    Unknown,  // a character the language does not have
};

struct Token {
    TokenKind kind = TokenKind::End;
    Keyword keyword = Keyword::Begin;  // for TokenKind::Keyword
    SourcePos pos;
    // Just after the token: where what is missing after it is reported.
    SourcePos after;
    // The token's bytes in the source; a text's excludes its quotes.
    std::string_view text;
    std::int64_t value = 0;  // for TokenKind::Number
    // A keyword written with capitals: an error, but parsed as the keyword.
    bool miscased = false;
    // The first token on its line.
    bool startsLine = false;
};

}  // namespace pseudocode
