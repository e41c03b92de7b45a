#pragma once

#include "token.h"

#include <pseudocode/diagnostic.h>
#include <pseudocode/program.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pseudocode {

inline constexpr int kMaxNesting = 200;

// Recursive descent over the tokens of Program::source. It stops at the first
// syntax error: what follows a syntax error is too often its echo.
class Parser {
public:
    // `program.source` holds the text; `tokens` are its tokens.
    Parser(Program& program, const std::vector<Token>& tokens);

    // Fills the program's tree; returns the syntax error, if any.
    std::optional<Diagnostic> run();

private:
    struct Failure {
        Diagnostic diagnostic;
    };
    class Nesting;

    const Token& peek(std::size_t ahead = 0) const;
    const Token& take();
    bool atKeyword(Keyword k) const;
    bool atKind(TokenKind k) const;
    [[noreturn]] void fail(const Token& at, std::string message) const;
    // The next token cannot follow: `what` was expected. When that token
    // starts a later line, what is missing belongs at the end of the line
    // before, and `lineNeeds` says what that line needs. A name there that is
    // one letter away from a keyword (from one of `due` first) is taken as
    // that keyword misspelt.
    [[noreturn]] void failExpected(const std::string& what, const std::string& lineNeeds = {},
                                   std::initializer_list<Keyword> due = {}) const;
    void expectKeyword(Keyword k, const std::string& context, const std::string& lineNeeds);
    // Fails at `t` when it is a name one letter away from a keyword.
    void rejectMisspeltKeyword(const Token& t, std::initializer_list<Keyword> due) const;
    std::string describe(const Token& t) const;

    // Statements: each returns its index in program_.stmts.
    std::pair<std::uint32_t, std::uint32_t> statementList(const std::function<bool()>& atEnd);
    // `owner` names the statement whose part this one is, for messages.
    std::uint32_t statement(const std::string& owner = {});
    std::uint32_t assignment(Stmt s);
    std::uint32_t forLoop(Stmt s);
    std::uint32_t whileLoop(Stmt s);
    std::uint32_t repeatLoop(Stmt s);
    std::uint32_t ifStatement(Stmt s);
    std::uint32_t printStatement(Stmt s);
    std::uint32_t block(Stmt s);
    std::uint32_t add(Stmt s);

    // Expressions: each returns its index in program_.exprs.
    std::uint32_t expression();
    std::uint32_t orChain();
    std::uint32_t andChain();
    std::uint32_t notExpr();
    std::uint32_t relation();
    std::uint32_t sum();
    std::uint32_t product();
    std::uint32_t unary();
    std::uint32_t primary();
    std::uint32_t chain(ExprKind kind, std::uint32_t first,
                        const std::function<std::optional<Operator>()>& op,
                        const std::function<std::uint32_t()>& operand);
    std::uint32_t addExpr(Expr e, std::size_t firstToken);

    std::uint32_t slotOf(std::string_view name);
    std::uint32_t conditionColumn(std::size_t firstToken);

    Program& program_;
    const std::vector<Token>& tokens_;
    std::size_t next_ = 0;
    int depth_ = 0;
    std::vector<std::uint32_t> loops_;  // loops around the statement being read
    std::map<std::string, std::uint32_t, std::less<>> slots_;
    std::map<std::string, std::uint32_t, std::less<>> conditionColumns_;
    std::vector<std::uint32_t> lineIndent_;  // by line: column of its first token
};

}  // namespace pseudocode
