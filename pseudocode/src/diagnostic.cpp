/*
 * Renders diagnostics as text, puts them in source order and tells whether errors are among them.
 */
#include <pseudocode/diagnostic.h>

#include <algorithm>

namespace pseudocode {

// The form is line, column, severity, message, as in `3:7: error: ...`.
std::string formatDiagnostic(const Diagnostic& d) {
    return std::to_string(d.pos.line) + ':' + std::to_string(d.pos.column) + ": " +
           (d.severity == Severity::Error ? "error: " : "warning: ") + d.message;
}

void sortDiagnostics(std::vector<Diagnostic>& diagnostics) {
    // Stable, so diagnostics with equal position and severity keep the order in which they were
    // found.
    std::stable_sort(diagnostics.begin(), diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) {
                         if (a.pos.line != b.pos.line) return a.pos.line < b.pos.line;
                         if (a.pos.column != b.pos.column) return a.pos.column < b.pos.column;
                         return a.severity < b.severity;
                     });
}

bool hasErrors(const std::vector<Diagnostic>& diagnostics) {
    return std::any_of(diagnostics.begin(), diagnostics.end(),
                       [](const Diagnostic& d) { return d.severity == Severity::Error; });
}

}  // namespace pseudocode
