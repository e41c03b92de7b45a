/*
 * Builds the syntax tree from the tokens by recursive descent and stops at the first error. run()
 * reads statements up to the End token; each statement method takes its own tokens, calls
 * expression() or statement() for its parts, and returns an index into the flat arrays of Program,
 * through which nodes refer to each other. Those arrays grow during parsing, so nodes are held as
 * indices or copies across calls. The methods share next_, the place in the token list, and fail()
 * throws a Failure that run() turns into the returned diagnostic.
 */
#include "parser.h"

#include "suggest.h"

#include <pseudocode/messagetext.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace pseudocode {

namespace {

std::string onLine(const SourcePos& pos) { return "on line " + std::to_string(pos.line); }

bool isWordToken(const Token& t) {
    return t.kind == TokenKind::Name || t.kind == TokenKind::Number || t.kind == TokenKind::Keyword;
}

std::optional<Operator> relationalOperator(TokenKind kind) {
    switch (kind) {
        case TokenKind::Equal:
            return Operator::Eq;
        case TokenKind::NotEqual:
            return Operator::Ne;
        case TokenKind::Less:
            return Operator::Lt;
        case TokenKind::LessEqual:
            return Operator::Le;
        case TokenKind::Greater:
            return Operator::Gt;
        case TokenKind::GreaterEqual:
            return Operator::Ge;
        default:
            return std::nullopt;
    }
}

// The keywords a statement can start with.
constexpr std::initializer_list<Keyword> kStatementKeywords = {
    Keyword::For, Keyword::While, Keyword::Repeat, Keyword::If, Keyword::Print, Keyword::Begin};

std::string lowercase(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

// Counts one level of nesting for as long as it lives.
class Parser::Nesting {
public:
    // The limit bounds the recursion, and so the call stack, on input such as a long run of `(`.
    // When the constructor throws, the destructor does not run and depth_ keeps its extra count;
    // that is harmless because the parse ends with this failure.
    explicit Nesting(Parser& parser) : parser_(parser) {
        if (++parser_.depth_ > kMaxNesting) {
            parser_.fail(parser_.peek(),
                         "this goes too deep: statements, parentheses, `-` and `not` may be "
                         "nested inside each other up to " +
                             std::to_string(kMaxNesting) + " levels");
        }
    }
    ~Nesting() { --parser_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    Parser& parser_;
};

Parser::Parser(Program& program, const std::vector<Token>& tokens)
    : program_(program), tokens_(tokens) {
    // Indexed directly by line number, which starts at 1. The token list must not be empty: back()
    // is its End token, which stands on the last line that has a token. Lines that no token starts
    // keep an indent of 1.
    lineIndent_.assign(tokens_.back().pos.line + 2, 1);
    for (const Token& t : tokens_) {
        if (t.startsLine && t.kind != TokenKind::End) lineIndent_[t.pos.line] = t.pos.column;
    }
}

std::optional<Diagnostic> Parser::run() {
    try {
        const auto [first, count] = statementList([this] { return atKind(TokenKind::End); });
        program_.topFirst = first;
        program_.topCount = count;
    } catch (const Failure& failure) {
        // The program is left half built here: reserved statements may still be blank, and
        // topFirst and topCount have not been set by this run. It must not be used as a tree.
        return failure.diagnostic;
    }
    return std::nullopt;
}

const Token& Parser::peek(std::size_t ahead) const {
    // Clamped to the last token, so any look past the end sees End again.
    return tokens_[std::min(next_ + ahead, tokens_.size() - 1)];
}

const Token& Parser::take() {
    const Token& t = peek();
    // End is never passed, so taking it repeatedly returns it each time. The returned reference
    // stays good while parsing goes on, because the token list is not changed.
    if (next_ + 1 < tokens_.size()) ++next_;
    return t;
}

bool Parser::atKeyword(Keyword k) const {
    return peek().kind == TokenKind::Keyword && peek().keyword == k;
}

bool Parser::atKind(TokenKind k) const { return peek().kind == k; }

void Parser::fail(const Token& at, std::string message) const {
    // This always throws, so callers put no return after it; statement() ends in such a call.
    throw Failure{{at.pos, Severity::Error, std::move(message)}};
}

std::string Parser::describe(const Token& t) const {
    switch (t.kind) {
        case TokenKind::End:
            return "the end of the program";
        case TokenKind::Keyword:
            return "the keyword " + code(spelling(t.keyword));
        case TokenKind::Text:
            return "a text in quotes";
        default:
            return code(brief(t.text));
    }
}

// Returns quietly when the name resembles no keyword, and the caller then reports its own error.
// Keywords due at this place are tried first and at any length. Others need three letters, as does
// the word, so `do` or `to` is suggested only where it is due. One-letter names are left alone.
void Parser::rejectMisspeltKeyword(const Token& t, std::initializer_list<Keyword> due) const {
    if (t.kind != TokenKind::Name || t.text.size() < 2) return;
    const std::string word = lowercase(t.text);
    std::optional<Keyword> meant;
    for (const Keyword k : due) {
        if (oneEditApart(word, spelling(k))) {
            meant = k;
            break;
        }
    }
    // Any other keyword only when both are long enough that one letter is
    // unlikely to make a variable's name from it by chance.
    for (std::size_t i = 0; !meant && word.size() >= 3 && i < keywordSpellings().size(); ++i) {
        const std::string_view other = keywordSpellings()[i];
        if (other.size() >= 3 && oneEditApart(word, other)) meant = keywordFromSpelling(other);
    }
    if (meant) {
        fail(t, code(brief(t.text)) + " is not a keyword: did you mean " + code(spelling(*meant)) +
                    "?");
    }
}

void Parser::failExpected(const std::string& what, const std::string& lineNeeds,
                          std::initializer_list<Keyword> due) const {
    const Token& found = peek();
    rejectMisspeltKeyword(found, due);
    if (!lineNeeds.empty() && next_ > 0 && found.kind != TokenKind::End) {
        const Token& before = tokens_[next_ - 1];
        if (found.pos.line > before.pos.line) {
            throw Failure{{before.after, Severity::Error, lineNeeds}};
        }
    }
    fail(found, what + ", but found " + describe(found));
}

void Parser::expectKeyword(Keyword k, const std::string& context, const std::string& lineNeeds) {
    if (atKeyword(k)) {
        take();
        return;
    }
    failExpected(context, lineNeeds, {k});
}

// Returns where the list starts in program_.children and how many entries it has. The entries wait
// in a local vector because nested lists add theirs meanwhile, and each list must lie in one
// piece. For `begin a := 1; b := 2 end` the block is statement 0 and its children 1 and 2 are
// stored first, as {0, 2}; the outer list follows as {2, 1}.
std::pair<std::uint32_t, std::uint32_t> Parser::statementList(const std::function<bool()>& atEnd) {
    std::vector<std::uint32_t> list;
    for (;;) {
        while (atKind(TokenKind::Semicolon)) take();
        // The end of the program stops the list whatever atEnd asks for, so callers waiting for
        // `end` or `until` must check which one they reached. Semicolons may be repeated or left
        // out between statements.
        if (atEnd() || atKind(TokenKind::End)) break;
        list.push_back(statement());
    }
    const auto first = static_cast<std::uint32_t>(program_.children.size());
    program_.children.insert(program_.children.end(), list.begin(), list.end());
    return {first, static_cast<std::uint32_t>(list.size())};
}

std::uint32_t Parser::statement(const std::string& owner) {
    const Token& first = peek();
    if (first.kind == TokenKind::End) {
        fail(first,
             "the program ends here, but " + (owner.empty() ? std::string("a statement is missing")
                                                            : owner + " needs a statement here"));
    }
    Nesting nesting(*this);
    Stmt s;
    s.pos = first.pos;
    s.startsLine = first.startsLine;
    s.indent = lineIndent_[first.pos.line];
    // The back of loops_ is the innermost open loop. A loop adds itself only later, just before
    // its body, so it records its parent here and not itself.
    s.loopParent = loops_.empty() ? kNone : loops_.back();
    s.loopDepth = static_cast<std::uint32_t>(loops_.size());
    if (first.kind == TokenKind::Name) return assignment(s);
    if (first.kind == TokenKind::Keyword) {
        switch (first.keyword) {
            case Keyword::For:
                return forLoop(s);
            case Keyword::While:
                return whileLoop(s);
            case Keyword::Repeat:
                return repeatLoop(s);
            case Keyword::If:
                return ifStatement(s);
            case Keyword::Print:
                return printStatement(s);
            case Keyword::Begin:
                return block(s);
            case Keyword::Else:
                // In `if a > 0 then x := 1; else x := 2` the `;` has already ended the `if`, so
                // its `else` turns up here as the start of a new statement.
                if (next_ > 0 && tokens_[next_ - 1].kind == TokenKind::Semicolon) {
                    fail(first, "`else` cannot follow `;`: remove the `;` before this `else`");
                }
                fail(first, "this `else` belongs to no `if`");
            case Keyword::End:
                fail(first, "this `end` has no matching `begin`");
            case Keyword::Until:
                fail(first, "this `until` has no matching `repeat`");
            default:
                break;
        }
    }
    if (first.kind == TokenKind::Number) {
        fail(first,
             "a statement cannot start with a number: to give a variable a value, "
             "write for example `n := " +
                 std::string(first.text) + "`");
    }
    fail(first, (owner.empty() ? std::string("a statement cannot start with ")
                               : owner + " needs a statement here, but found ") +
                    describe(first));
}

// For statements that contain no others, which can be stored once complete. Those with a body
// reserve their place first instead. Call it right after the last token is taken, since that token
// gives lastLine.
std::uint32_t Parser::add(Stmt s) {
    s.lastLine = tokens_[next_ > 0 ? next_ - 1 : 0].pos.line;
    program_.stmts.push_back(s);
    return static_cast<std::uint32_t>(program_.stmts.size() - 1);
}

// Numbers the names in order of first appearance: `i`, `n`, `i` give 0, 1, 0. The new slot is the
// size of program_.names before the name is added, so names[slot] is the name itself.
std::uint32_t Parser::slotOf(std::string_view name) {
    const auto it = slots_.find(name);
    if (it != slots_.end()) return it->second;
    const auto slot = static_cast<std::uint32_t>(program_.names.size());
    program_.names.emplace_back(name);
    slots_.emplace(std::string(name), slot);
    return slot;
}

std::uint32_t Parser::assignment(Stmt s) {
    const Token& name = take();
    s.kind = StmtKind::Assign;
    s.namePos = name.pos;
    s.slot = slotOf(name.text);
    // The likeliest mistakes are caught before the general message: a single `=`, then a
    // parenthesis as in a call, where `print` is the first keyword compared with the name.
    if (atKind(TokenKind::Equal)) {
        fail(peek(), "to give " + brief(name.text) + " a value, write " +
                         code(brief(name.text) + " := ...") +
                         ": a single `=` compares two numbers");
    }
    if (atKind(TokenKind::LeftParen)) {
        rejectMisspeltKeyword(name, {Keyword::Print});
        fail(name, code(brief(name.text)) + " is not a command: the only command is `print(...)`");
    }
    if (!atKind(TokenKind::Assign)) {
        // Where a name cannot stand it may be a keyword misspelt, as `fro`
        // for `for`, or `ned` for the `end` of a block.
        rejectMisspeltKeyword(name, kStatementKeywords);
        failExpected("expected `:=` after " + code(brief(name.text)) + " to give it a value",
                     code(brief(name.text)) + " on this line needs `:=` and a value after it");
    }
    take();
    s.e1 = expression();
    return add(s);
}

// The header is parsed before a place is reserved for the loop. The loop then has a lower index
// than the statements in its body, and its own entry is filled in last.
std::uint32_t Parser::forLoop(Stmt s) {
    take();
    s.kind = StmtKind::For;
    if (!atKind(TokenKind::Name)) {
        failExpected("`for` needs a variable here, as in `for i := 1 to n do`",
                     "the `for` on this line needs a variable, as in `for i := 1 to n do`");
    }
    const Token& name = take();
    s.namePos = name.pos;
    s.slot = slotOf(name.text);
    if (!atKind(TokenKind::Assign)) {
        failExpected(
            "expected `:=` and the first value after `for " + brief(name.text) + "`, as in `for " +
                brief(name.text) + " := 1 to n do`",
            "the `for` on this line needs `:=` and the first value of " + code(brief(name.text)));
    }
    take();
    s.e1 = expression();
    if (atKeyword(Keyword::To) || atKeyword(Keyword::Downto)) {
        s.downto = take().keyword == Keyword::Downto;
    } else {
        failExpected("expected `to` or `downto` and the last value of " + code(brief(name.text)),
                     "the `for` on this line needs `to` or `downto` and the last value of " +
                         code(brief(name.text)),
                     {Keyword::To, Keyword::Downto});
    }
    s.e2 = expression();
    // The wrong keyword is checked before expectKeyword(), which would only say that `do` was
    // expected.
    if (atKeyword(Keyword::Then)) fail(peek(), "write `do` after the `for` bounds, not `then`");
    expectKeyword(Keyword::Do, "expected `do` after the `for` bounds",
                  "the `for` on this line needs `do` at the end of its bounds");
    const auto index = static_cast<std::uint32_t>(program_.stmts.size());
    // The loop's own index is only known once its body is in place, so the
    // body's statements refer to it through a reserved slot.
    program_.stmts.emplace_back();
    // The loop is open for its body alone, so just the statements in there get it as loopParent
    // and count it in loopDepth.
    loops_.push_back(index);
    s.body = statement("the `for` " + onLine(s.pos));
    loops_.pop_back();
    s.lastLine = tokens_[next_ - 1].pos.line;
    // Stored by index, as the statements of the body may have made the array move since the place
    // was reserved.
    program_.stmts[index] = s;
    return index;
}

std::uint32_t Parser::whileLoop(Stmt s) {
    take();
    s.kind = StmtKind::While;
    const std::size_t firstToken = next_;
    s.e1 = expression();
    // Must come before `do` is taken: the column's text is made of the tokens from firstToken up
    // to next_.
    s.condition = conditionColumn(firstToken);
    if (atKeyword(Keyword::Then))
        fail(peek(), "write `do` after the `while` condition, not `then`");
    expectKeyword(Keyword::Do, "expected `do` after the `while` condition",
                  "the `while` on this line needs `do` at the end of its condition");
    const auto index = static_cast<std::uint32_t>(program_.stmts.size());
    program_.stmts.emplace_back();
    loops_.push_back(index);
    s.body = statement("the `while` " + onLine(s.pos));
    loops_.pop_back();
    s.lastLine = tokens_[next_ - 1].pos.line;
    program_.stmts[index] = s;
    return index;
}

// Like the other loops this reserves its place before the body, but its condition comes after it.
// Conditions inside the body therefore get their columns before this one, whereas a `while`
// registers its own first.
std::uint32_t Parser::repeatLoop(Stmt s) {
    const Token& keyword = take();
    s.kind = StmtKind::Repeat;
    const auto index = static_cast<std::uint32_t>(program_.stmts.size());
    program_.stmts.emplace_back();
    loops_.push_back(index);
    const auto [first, count] = statementList([this] { return atKeyword(Keyword::Until); });
    loops_.pop_back();
    s.first = first;
    s.count = count;
    // statementList() also returns at the end of the program, so a missing `until` shows up here.
    if (!atKeyword(Keyword::Until)) {
        fail(peek(), "the `repeat` " + onLine(keyword.pos) +
                         " has no `until`: end the loop with `until` and a condition");
    }
    s.untilPos = take().pos;
    const std::size_t firstToken = next_;
    s.e1 = expression();
    s.condition = conditionColumn(firstToken);
    s.lastLine = tokens_[next_ - 1].pos.line;
    program_.stmts[index] = s;
    return index;
}

// An `if` is not added to loops_, so statements inside it keep the loop around it as their parent.
std::uint32_t Parser::ifStatement(Stmt s) {
    take();
    s.kind = StmtKind::If;
    const std::size_t firstToken = next_;
    s.e1 = expression();
    s.condition = conditionColumn(firstToken);
    if (atKeyword(Keyword::Do)) fail(peek(), "write `then` after the `if` condition, not `do`");
    expectKeyword(Keyword::Then, "expected `then` after the `if` condition",
                  "the `if` on this line needs `then` at the end of its condition");
    const auto index = static_cast<std::uint32_t>(program_.stmts.size());
    program_.stmts.emplace_back();
    s.body = statement("the `if` " + onLine(s.pos));
    // The innermost `if` sees the `else` first and takes it. In `if a > 0 then if b > 0 then x :=
    // 1 else x := 2` it belongs to the test of b.
    if (atKeyword(Keyword::Else)) {
        take();
        s.elseBody = statement("the `else` of the `if` " + onLine(s.pos));
    }
    s.lastLine = tokens_[next_ - 1].pos.line;
    program_.stmts[index] = s;
    return index;
}

std::uint32_t Parser::printStatement(Stmt s) {
    take();
    s.kind = StmtKind::Print;
    if (!atKind(TokenKind::LeftParen)) {
        failExpected("write what to print in parentheses, as in `print(i)`",
                     "the `print` on this line needs what to print in parentheses, as in "
                     "`print(i)`");
    }
    const Token& open = take();
    std::vector<PrintItem> items;
    // `print()` is accepted and stores a count of 0. After a comma, though, another item is
    // required: `print(i,)` fails in expression().
    if (!atKind(TokenKind::RightParen)) {
        for (;;) {
            PrintItem item;
            if (atKind(TokenKind::Text)) {
                const Token& text = take();
                // A text is kept as an offset into program_.source. This works only if the tokens
                // were made from that very buffer, because the subtraction needs both pointers in
                // the same array.
                item.textBegin =
                    static_cast<std::uint32_t>(text.text.data() - program_.source.data());
                item.textLength = static_cast<std::uint32_t>(text.text.size());
            } else {
                item.expr = expression();
            }
            items.push_back(item);
            if (atKind(TokenKind::Comma)) {
                take();
                continue;
            }
            if (atKind(TokenKind::RightParen)) break;
            // An item on a later line is no item of this `print`: what is
            // missing is its `)`, at the end of the line before.
            const bool sameLine = peek().pos.line == tokens_[next_ - 1].pos.line;
            // Two items side by side, as in `print(i j)`, lack a comma. Anything else is taken as
            // a missing `)`.
            if (sameLine &&
                (atKind(TokenKind::Name) || atKind(TokenKind::Number) || atKind(TokenKind::Text))) {
                fail(peek(), "separate the items of `print` with commas");
            }
            const std::string needs = "the `(` of `print` at line " +
                                      std::to_string(open.pos.line) + ", column " +
                                      std::to_string(open.pos.column) + " needs a matching `)`";
            failExpected(needs, needs + " at the end of this line");
        }
    }
    take();
    s.first = static_cast<std::uint32_t>(program_.items.size());
    s.count = static_cast<std::uint32_t>(items.size());
    program_.items.insert(program_.items.end(), items.begin(), items.end());
    return add(s);
}

std::uint32_t Parser::block(Stmt s) {
    const Token& keyword = take();
    s.kind = StmtKind::Block;
    const auto index = static_cast<std::uint32_t>(program_.stmts.size());
    program_.stmts.emplace_back();
    const auto [first, count] = statementList([this] { return atKeyword(Keyword::End); });
    // The list may have stopped at TokenKind::End, the end of the program, which is not the same
    // as Keyword::End, the word `end`.
    if (!atKeyword(Keyword::End)) {
        fail(peek(), "the `begin` " + onLine(keyword.pos) +
                         " has no matching `end`: add `end` after its last statement");
    }
    take();
    s.first = first;
    s.count = count;
    s.lastLine = tokens_[next_ - 1].pos.line;
    program_.stmts[index] = s;
    return index;
}

// Finds or adds the column for the condition just parsed. Spaces and comments are not tokens, so
// `i<n` and `i < n` share a column, and `i mod 2 = 0` is headed `i mod 2=0`. Keywords use their
// proper spelling, even when miscased in the program. Symbols keep the text as written, so `≤` and
// `<=` make different columns.
std::uint32_t Parser::conditionColumn(std::size_t firstToken) {
    // The condition as a student would head a column: spaces only where two
    // words would otherwise run together.
    std::string text;
    for (std::size_t i = firstToken; i < next_; ++i) {
        if (i > firstToken && isWordToken(tokens_[i]) && isWordToken(tokens_[i - 1])) {
            text += ' ';
        }
        text +=
            tokens_[i].kind == TokenKind::Keyword ? spelling(tokens_[i].keyword) : tokens_[i].text;
    }
    const auto it = conditionColumns_.find(text);
    if (it != conditionColumns_.end()) return it->second;
    const auto column = static_cast<std::uint32_t>(program_.conditions.size());
    // The list gets a copy before the map takes over the string by move; the other way round it
    // would store an emptied one.
    program_.conditions.push_back(text);
    conditionColumns_.emplace(std::move(text), column);
    return column;
}

// Call this as soon as the expression's last token is taken, since the token before next_ sets its
// end. For `-x` at offset 4 the last token is `x` at 5 with length 1, so begin is 4 and end is 6,
// one past the text.
std::uint32_t Parser::addExpr(Expr e, std::size_t firstToken) {
    const Token& first = tokens_[firstToken];
    const Token& last = tokens_[next_ - 1];
    e.pos = first.pos;
    e.begin = first.pos.offset;
    e.end = last.pos.offset + static_cast<std::uint32_t>(last.text.size());
    program_.exprs.push_back(e);
    return static_cast<std::uint32_t>(program_.exprs.size() - 1);
}

// The methods call each other from the loosest binding to the tightest: `or`, `and`, `not`,
// comparison, sum, product, minus sign, and then single values and parentheses.
std::uint32_t Parser::expression() { return orChain(); }

// Parses operands joined by operators of one level; the first has already been parsed by the
// caller. A lone operand is returned as it is, without a node around it. Otherwise one flat node
// is made, with a as the start in program_.operands and b as the count: `a - b + c` has three
// operands, a with None, b with Sub and c with Add. They are gathered locally because nested
// chains store theirs in the same array meanwhile.
std::uint32_t Parser::chain(ExprKind kind, std::uint32_t first,
                            const std::function<std::optional<Operator>()>& op,
                            const std::function<std::uint32_t()>& operand) {
    std::optional<Operator> next = op();
    if (!next) return first;
    std::vector<Operand> list{{first, Operator::None, {}}};
    while (next) {
        const SourcePos opPos = take().pos;
        list.push_back({operand(), *next, opPos});
        next = op();
    }
    Expr e;
    e.kind = kind;
    e.a = static_cast<std::uint32_t>(program_.operands.size());
    e.b = static_cast<std::uint32_t>(list.size());
    program_.operands.insert(program_.operands.end(), list.begin(), list.end());
    // The chain starts where its first operand does.
    const Expr& head = program_.exprs[first];
    // head points into program_.exprs, so it has to be read before the push_back below, which may
    // move the elements.
    e.pos = head.pos;
    e.begin = head.begin;
    const Token& last = tokens_[next_ - 1];
    e.end = last.pos.offset + static_cast<std::uint32_t>(last.text.size());
    program_.exprs.push_back(e);
    return static_cast<std::uint32_t>(program_.exprs.size() - 1);
}

std::uint32_t Parser::orChain() {
    return chain(
        ExprKind::Or, andChain(),
        [this]() -> std::optional<Operator> {
            // None says that the chain goes on but has no operator worth recording, as
            // ExprKind::Or tells it already. An empty optional is what ends the chain.
            if (atKeyword(Keyword::Or)) return Operator::None;
            return std::nullopt;
        },
        [this] { return andChain(); });
}

std::uint32_t Parser::andChain() {
    return chain(
        ExprKind::And, notExpr(),
        [this]() -> std::optional<Operator> {
            if (atKeyword(Keyword::And)) return Operator::None;
            return std::nullopt;
        },
        [this] { return notExpr(); });
}

// What follows `not` is a whole comparison, so `not a = b` negates `a = b`. The call to itself
// allows `not not a`, with each `not` counted as a level of nesting.
std::uint32_t Parser::notExpr() {
    if (!atKeyword(Keyword::Not)) return relation();
    const std::size_t firstToken = next_;
    Nesting nesting(*this);
    Expr e;
    e.kind = ExprKind::Not;
    e.opPos = take().pos;
    e.a = notExpr();
    return addExpr(e, firstToken);
}

// Allows one comparison at most; without one, the sum is returned unchanged.
std::uint32_t Parser::relation() {
    const std::size_t firstToken = next_;
    const std::uint32_t left = sum();
    const auto op = relationalOperator(peek().kind);
    if (!op) return left;
    Expr e;
    e.kind = ExprKind::Compare;
    e.op = *op;
    const Token& opToken = take();
    e.opPos = opToken.pos;
    e.a = left;
    e.b = sum();
    if (relationalOperator(peek().kind)) {
        // 1 <= i <= n: say how to write what was meant.
        const Token& second = take();
        std::string right = "...";
        // The right-hand side is parsed only to quote it. If that fails, "..." stands in its
        // place, so the chained comparison is reported and not the second error. For `1 <= i <= n`
        // the advice reads `1 <= i and i <= n`.
        try {
            right = brief(oneLine(program_.textOf(program_.exprs[sum()])));
        } catch (const Failure&) {
        }
        const std::string middle = brief(oneLine(program_.textOf(program_.exprs[e.b])));
        fail(second, "comparisons cannot be chained: write " +
                         code(brief(oneLine(program_.textOf(program_.exprs[left]))) + " " +
                              std::string(opToken.text) + " " + middle + " and " + middle + " " +
                              std::string(second.text) + " " + right));
    }
    return addExpr(e, firstToken);
}

std::uint32_t Parser::sum() {
    return chain(
        ExprKind::Sum, product(),
        [this]() -> std::optional<Operator> {
            if (atKind(TokenKind::Plus)) return Operator::Add;
            if (atKind(TokenKind::Minus)) return Operator::Sub;
            return std::nullopt;
        },
        [this] { return product(); });
}

std::uint32_t Parser::product() {
    return chain(
        ExprKind::Product, unary(),
        [this]() -> std::optional<Operator> {
            // `*`, `div` and `mod` share one level, so `a div b * c` is a single chain of a, b and
            // c in written order.
            if (atKind(TokenKind::Star)) return Operator::Mul;
            if (atKeyword(Keyword::Div)) return Operator::Div;
            if (atKeyword(Keyword::Mod)) return Operator::Mod;
            return std::nullopt;
        },
        [this] { return unary(); });
}

// The minus sign binds tighter than `*`, so `-a * b` negates only a. A negative number is a Negate
// node over a positive one, which means that the lexer's upper limit holds for the digits after a
// `-` too.
std::uint32_t Parser::unary() {
    if (!atKind(TokenKind::Minus)) return primary();
    const std::size_t firstToken = next_;
    Nesting nesting(*this);
    Expr e;
    e.kind = ExprKind::Negate;
    e.opPos = take().pos;
    e.a = unary();
    return addExpr(e, firstToken);
}

std::uint32_t Parser::primary() {
    const std::size_t firstToken = next_;
    const Token& t = peek();
    switch (t.kind) {
        case TokenKind::Number: {
            take();
            Expr e;
            e.kind = ExprKind::Number;
            e.value = t.value;
            return addExpr(e, firstToken);
        }
        case TokenKind::Name: {
            take();
            Expr e;
            e.kind = ExprKind::Variable;
            // For a variable, value holds the slot of its name, not a number from the program.
            e.value = slotOf(t.text);
            // Kept through any parentheses around it: an error is at the name.
            e.opPos = t.pos;
            return addExpr(e, firstToken);
        }
        case TokenKind::LeftParen: {
            Nesting nesting(*this);
            take();
            const std::uint32_t inner = expression();
            if (!atKind(TokenKind::RightParen)) {
                const std::string needs = "the `(` at line " + std::to_string(t.pos.line) +
                                          ", column " + std::to_string(t.pos.column) +
                                          " needs a matching `)`";
                failExpected(needs, needs + " at the end of this line");
            }
            take();
            // The parentheses belong to the expression's text and place.
            Expr e = program_.exprs[inner];
            // The node is a copy of the inner one with a wider span. For `(a+b)` at offset 10 the
            // inner node spans 11 to 14 and the copy 10 to 15. Its opPos is untouched.
            e.pos = t.pos;
            e.begin = t.pos.offset;
            e.end = tokens_[next_ - 1].pos.offset + 1;
            program_.exprs.push_back(e);
            return static_cast<std::uint32_t>(program_.exprs.size() - 1);
        }
        case TokenKind::Text:
            fail(t, "a text in quotes can only be printed, as in `print(\"" +
                        std::string(t.text.substr(0, 20)) + "\")`");
        case TokenKind::End:
            fail(t, "the program ends in the middle of an expression");
        case TokenKind::Plus:
            fail(t,
                 "expected a number, a variable or `(` here, but found `+`: a number "
                 "needs no `+` before it");
        default:
            break;
    }
    // Other tokens, such as a keyword or a stray `)`, end up here. If the line broke off in
    // mid-expression, the second message is used and names the token before the gap.
    failExpected("expected a number, a variable or `(` here",
                 "a number, a variable or `(` is missing at the end of this line, after " +
                     describe(tokens_[firstToken > 0 ? firstToken - 1 : 0]));
}

}  // namespace pseudocode
