#pragma once

#include <pseudocode/diagnostic.h>

#include <memory>
#include <string_view>
#include <vector>

namespace pseudocode {

struct Program;

struct CheckResult {
    // Every error the checks find, and the warnings, in order of position.
    std::vector<Diagnostic> diagnostics;
    // The program, ready to run; null when there is any error.
    std::shared_ptr<const Program> program;
};

// Reads and checks a program: UTF-8 first, then tokens, syntax (up to the
// first syntax error), numbers and conditions, `for` variables and
// indentation. A name read before it has a value is the run's error.
CheckResult check(std::string_view source);

}  // namespace pseudocode
