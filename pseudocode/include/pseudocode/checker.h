#pragma once

#include <pseudocode/diagnostic.h>
#include <pseudocode/program.h>

#include <vector>

namespace pseudocode {

// The checks made before a program runs: numbers and conditions where each
// is due, `for` variables left alone in their loops, and the indentation that suggests a missing
// `begin ... end`. Fills in each expression's type and each loop condition's variables.
class Checker {
public:
    explicit Checker(Program& program) : program_(program) {}

    std::vector<Diagnostic> run();

private:
    ValueType typeOf(std::uint32_t expr);
    void need(std::uint32_t expr, ValueType type, const std::string& context);
    void checkStatement(std::uint32_t stmt);
    void checkList(std::uint32_t first, std::uint32_t count);
    void checkIndentation(std::uint32_t first, std::uint32_t count);
    void error(const SourcePos& pos, std::string message);

    Program& program_;
    std::vector<Diagnostic> diagnostics_;
    std::vector<std::uint32_t> activeFor_;  // by slot: the `for` using it, or kNone
};

}  // namespace pseudocode
