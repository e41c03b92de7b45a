#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pseudocode {

// A place in the program text. Lines and columns start at 1; a column counts
// code points. The byte offset lets editors map back into their own text.
struct SourcePos {
    std::uint32_t line = 1;
    std::uint32_t column = 1;
    std::uint32_t offset = 0;

    friend bool operator==(const SourcePos&, const SourcePos&) = default;
};

enum class Severity : std::uint8_t { Error, Warning };

struct Diagnostic {
    SourcePos pos;
    Severity severity = Severity::Error;
    std::string message;

    friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

// "LINE:COLUMN: error: message", the form compilers use after the file name.
std::string formatDiagnostic(const Diagnostic& d);

// Orders by position, errors before warnings at the same place; stable.
void sortDiagnostics(std::vector<Diagnostic>& diagnostics);

bool hasErrors(const std::vector<Diagnostic>& diagnostics);

}  // namespace pseudocode
