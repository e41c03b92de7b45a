/*
 * Takes source text through UTF-8 checking, lexing, parsing and semantic checking, and gathers the
 * diagnostics of the stages that ran. Bytes that are not UTF-8, a fatal lexing result or a syntax
 * error end the sequence early; other lexer diagnostics do not.
 */
#include <pseudocode/check.h>

#include "lexer.h"
#include "parser.h"

#include <pseudocode/checker.h>
#include <pseudocode/program.h>
#include <pseudocode/utf8.h>

namespace pseudocode {

CheckResult check(std::string_view source) {
    CheckResult result;
    // A byte order mark, as some editors write, is no part of the program.
    if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);
    if (auto bad = checkUtf8(source)) {
        result.diagnostics.push_back(std::move(*bad));
        return result;
    }
    auto program = std::make_shared<Program>();
    // Expr and PrintItem offsets index into Program::source, so the lexer reads this copy, without
    // the byte order mark.
    program->source = std::string(source);
    LexResult lexed = Lexer(program->source).run();
    result.diagnostics = std::move(lexed.diagnostics);
    if (!lexed.fatal) {
        if (auto syntax = Parser(*program, lexed.tokens).run()) {
            result.diagnostics.push_back(std::move(*syntax));
        } else {
            auto checks = Checker(*program).run();
            result.diagnostics.insert(result.diagnostics.end(),
                                      std::make_move_iterator(checks.begin()),
                                      std::make_move_iterator(checks.end()));
        }
    }
    sortDiagnostics(result.diagnostics);
    // Warnings alone still yield a program; one error leaves it null.
    if (!hasErrors(result.diagnostics)) result.program = std::move(program);
    return result;
}

}  // namespace pseudocode
