/*
 * Turns program text into tokens and diagnostics in one forward pass. run() alternates between
 * skipping blanks and comments and reading one token, chosen by its first character. The token
 * methods measure ahead of pos_ and hand the length to add(), which records the token and moves
 * past it. Errors are collected, not thrown, and the text after them is still read. Offsets count
 * bytes, while columns count decoded characters.
 */
#include "lexer.h"

#include <pseudocode/messagetext.h>
#include <pseudocode/utf8.h>

#include <limits>
#include <string>

namespace pseudocode {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isAsciiLetter(c) || isDigit(c) || c == '_'; }

// What to write instead of a character the language does not have.
std::string unknownCharacterMessage(std::string_view character, char32_t codePoint, char next) {
    // The cases go from the particular to the general: characters with a known replacement, then
    // anything beyond ASCII, then control characters, then the rest. A `!` without a `=` after it
    // breaks out and gets the last message.
    switch (codePoint) {
        case '!':
            if (next == '=') return "`!=` is not part of the language: write `<>` for 'not equal'";
            break;
        case '&':
            return "`&` is not part of the language: write `and`";
        case '|':
            return "`|` is not part of the language: write `or`";
        case '%':
            return "`%` is not part of the language: write `mod` for the remainder";
        case '/':
            return "`/` is not part of the language: write `div` for whole-number division";
        case ':':
            return "a `:` alone means nothing: write `:=` to give a variable a value";
        case '}':
            return "this `}` closes no comment: a comment starts with `{`";
        case '[':
        case ']':
            return code(character) + " is not part of the language: group with ( and )";
        case 0x2212:
            return "this is a typographic minus sign: write the plain `-`";
        case 0xD7:
            return "`×` is not part of the language: write `*` to multiply";
        case 0xF7:
            return "`÷` is not part of the language: write `div` to divide";
        case 0x201C:
        case 0x201D:
        case 0x2018:
        case 0x2019:
            return "this is a typographic quote: write a plain \" or '";
        default:
            break;
    }
    if (codePoint >= 0x80) {
        return code(character) +
               " cannot be used here: names are made of the letters a to z and A to Z, "
               "digits and `_`, and texts in quotes are only printed";
    }
    if (codePoint < 0x20 || codePoint == 0x7F) {
        return "a control character (code " + std::to_string(codePoint) +
               ") is not part of the language: delete it";
    }
    return code(character) + " is not part of the language";
}

}  // namespace

LexResult Lexer::run() {
    // Roughly one token per four bytes of a typical program.
    result_.tokens.reserve(text_.size() / 4 + 1);
    for (;;) {
        skipSpaceAndComments();
        if (pos_ >= text_.size()) break;
        lexToken();
    }
    // A text that ends too early is reported just after its last token.
    Token end;
    end.pos = lastEnd_;
    end.after = lastEnd_;
    end.startsLine = true;
    result_.tokens.push_back(end);
    // The result is moved out and pos_ stays at the end, so a Lexer serves for one run() only.
    return std::move(result_);
}

char Lexer::peek(std::size_t ahead) const {
    // Looking past the end gives a zero byte, which spares callers a bounds check. A zero byte
    // within the text looks the same, so loops test pos_ against the size instead.
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

SourcePos Lexer::here() const { return {line_, column_, static_cast<std::uint32_t>(pos_)}; }

void Lexer::advanceLine() {
    // A carriage return with a line feed after it is one line end; either of them alone is one
    // too.
    pos_ += (peek() == '\r' && peek(1) == '\n') ? 2u : 1u;
    ++line_;
    column_ = 1;
}

void Lexer::error(const SourcePos& pos, std::string message, bool fatal) {
    result_.diagnostics.push_back({pos, Severity::Error, std::move(message)});
    // Once set, the flag stays set, whatever later errors pass.
    result_.fatal = result_.fatal || fatal;
}

void Lexer::skipSpaceAndComments() {
    while (pos_ < text_.size()) {
        const char c = peek();
        if (c == ' ' || c == '\t') {
            ++pos_;
            ++column_;
        } else if (c == '\n' || c == '\r') {
            advanceLine();
        } else if (c == '/' && peek(1) == '/') {
            while (pos_ < text_.size() && peek() != '\n' && peek() != '\r') {
                char32_t cp;
                const std::size_t n = decodeUtf8(text_, pos_, cp);
                // A length of 0 means the bytes form no character. Stepping over one byte then
                // keeps the loop moving.
                pos_ += n == 0 ? 1 : n;
                ++column_;
            }
        } else if (c == '{') {
            // Comments do not nest: the first `}` closes this one, even after another `{`. The
            // opening place is kept because an unclosed comment is reported there, not at the end
            // of the text.
            const SourcePos open = here();
            ++pos_;
            ++column_;
            for (;;) {
                if (pos_ >= text_.size()) {
                    error(open, "this comment is never closed: end it with `}`", true);
                    result_.endsInComment = true;
                    return;
                }
                const char d = peek();
                if (d == '}') {
                    ++pos_;
                    ++column_;
                    break;
                }
                if (d == '\n' || d == '\r') {
                    advanceLine();
                    continue;
                }
                char32_t cp;
                const std::size_t n = decodeUtf8(text_, pos_, cp);
                pos_ += n == 0 ? 1 : n;
                ++column_;
            }
        } else {
            return;
        }
    }
}

// Must be called while pos_ is still at the token's first byte. A token starts a line when none
// was recorded on that line before it, so a comment in front makes no difference. Tokens do not
// span lines, which is why adding to the column is enough.
void Lexer::add(TokenKind kind, std::size_t length, std::size_t columns) {
    Token token;
    token.kind = kind;
    token.pos = here();
    token.text = text_.substr(pos_, length);
    token.startsLine = line_ != lastTokenLine_;
    lastTokenLine_ = line_;
    result_.tokens.push_back(token);
    pos_ += length;
    // For `≤`, three bytes in UTF-8, length is 3 and columns is 1: the offset grows by 3 but the
    // column by 1.
    column_ += static_cast<std::uint32_t>(columns == 0 ? length : columns);
    lastEnd_ = here();
    result_.tokens.back().after = lastEnd_;
}

void Lexer::lexToken() {
    const char c = peek();
    // Digits and `_` can continue a name but not start one. A leading `_` therefore ends up in
    // lexSymbol() and is reported as unknown.
    if (isAsciiLetter(c)) return lexWord();
    if (isDigit(c)) return lexNumber();
    if (c == '"' || c == '\'') return lexText(c);
    lexSymbol();
}

void Lexer::lexWord() {
    std::size_t end = pos_;
    while (end < text_.size() && isNameChar(text_[end])) ++end;
    const std::string_view word = text_.substr(pos_, end - pos_);
    // The exact spelling is tried first. A word that matches only when lowered, such as `While`,
    // still becomes a keyword token and its error is not fatal, so the tokens remain fit to parse.
    // It also means that `End` cannot name a variable.
    if (const auto keyword = keywordFromSpelling(word)) {
        add(TokenKind::Keyword, word.size());
        result_.tokens.back().keyword = *keyword;
    } else if (const auto lowered = keywordIgnoringCase(word)) {
        error(here(),
              "keywords are lowercase: write " + code(spelling(*lowered)) + ", not " + code(word),
              false);
        add(TokenKind::Keyword, word.size());
        result_.tokens.back().keyword = *lowered;
        result_.tokens.back().miscased = true;
    } else {
        add(TokenKind::Name, word.size());
    }
}

void Lexer::lexNumber() {
    std::size_t end = pos_;
    std::int64_t value = 0;
    bool tooLarge = false;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // The number ends at the first non-digit, so `12ab` gives the number 12 and then the name
    // `ab`. Digits are consumed even after an overflow, which keeps an oversized number in one
    // token.
    while (end < text_.size() && isDigit(text_[end])) {
        const int digit = text_[end] - '0';
        // Tested before multiplying, since signed overflow is undefined. With value at
        // 922337203685477580, a 7 passes because (kMax - 7) / 10 is that same number, while an 8
        // gives 922337203685477579 and is refused.
        if (value > (kMax - digit) / 10) tooLarge = true;
        if (!tooLarge) value = value * 10 + digit;
        ++end;
    }
    if (tooLarge) {
        error(here(),
              "the number " +
                  std::string(text_.substr(pos_, std::min<std::size_t>(end - pos_, 40))) +
                  (end - pos_ > 40 ? "..." : "") +
                  " is too large: whole numbers go up to 9223372036854775807",
              false);
        value = 0;
    }
    add(TokenKind::Number, end - pos_);
    result_.tokens.back().value = value;
}

void Lexer::lexText(char quote) {
    std::size_t end = pos_ + 1;
    std::size_t columns = 1;
    while (end < text_.size() && text_[end] != quote && text_[end] != '\n' && text_[end] != '\r') {
        char32_t cp;
        const std::size_t n = decodeUtf8(text_, end, cp);
        end += n == 0 ? 1 : n;
        ++columns;
    }
    // A text has to close on its own line. Otherwise the token takes the rest of the line and
    // loses only its opening quote, as there is no closing one to strip.
    if (end >= text_.size() || text_[end] != quote) {
        error(
            here(),
            std::string("this text has no closing ") + quote + " on its line: end it with " + quote,
            true);
        add(TokenKind::Text, end - pos_, columns);
        result_.tokens.back().text.remove_prefix(1);
        return;
    }
    add(TokenKind::Text, end + 1 - pos_, columns + 1);
    Token& token = result_.tokens.back();
    // Only the text is narrowed to what stands between the quotes; pos and after still enclose
    // them. An empty text has two bytes here and is left with none.
    token.text = token.text.substr(1, token.text.size() - 2);
}

void Lexer::lexSymbol() {
    const char c = peek();
    const char next = peek(1);
    switch (c) {
        case '+':
            return add(TokenKind::Plus, 1);
        case '-':
            return add(TokenKind::Minus, 1);
        case '*':
            return add(TokenKind::Star, 1);
        case '=':
            return add(TokenKind::Equal, 1);
        case '(':
            return add(TokenKind::LeftParen, 1);
        case ')':
            return add(TokenKind::RightParen, 1);
        case ',':
            return add(TokenKind::Comma, 1);
        case ';':
            return add(TokenKind::Semicolon, 1);
        case ':':
            if (next == '=') return add(TokenKind::Assign, 2);
            break;
        case '<':
            if (next == '=') return add(TokenKind::LessEqual, 2);
            if (next == '>') return add(TokenKind::NotEqual, 2);
            return add(TokenKind::Less, 1);
        case '>':
            if (next == '=') return add(TokenKind::GreaterEqual, 2);
            return add(TokenKind::Greater, 1);
        default:
            break;
    }
    char32_t cp = 0;
    const std::size_t length = decodeUtf8(text_, pos_, cp);
    if (length == 0) {
        error(here(), "these bytes are not a character: save the program as UTF-8 text", true);
        add(TokenKind::Unknown, 1);
        return;
    }
    switch (cp) {
        // These single characters give the same tokens as `:=`, `<>`, `<=` and `>=`. The explicit
        // width of 1 is needed because each takes several bytes.
        case 0x2190:
            return add(TokenKind::Assign, length, 1);  // ←
        case 0x2260:
            return add(TokenKind::NotEqual, length, 1);  // ≠
        case 0x2264:
            return add(TokenKind::LessEqual, length, 1);  // ≤
        case 0x2265:
            return add(TokenKind::GreaterEqual, length, 1);  // ≥
        default:
            break;
    }
    // Just the one character is consumed. After the message about `!=`, the `=` is read as a token
    // of its own.
    error(here(), unknownCharacterMessage(text_.substr(pos_, length), cp, next), true);
    add(TokenKind::Unknown, length, 1);
}

}  // namespace pseudocode
