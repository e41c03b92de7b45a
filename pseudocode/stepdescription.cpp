/*
 * Puts the state of a trace into words: the pass each running loop is in, and the variables that
 * have a value.
 */
#include "stepdescription.h"

#include "program.h"
#include "trace.h"

#include <limits>

namespace pseudocode {

// loop is an index into p.stmts; a statement that is no loop gives an empty text.
std::string loopName(const Program& p, std::uint32_t loop) {
    const Stmt& s = p.stmts[loop];
    switch (s.kind) {
        case StmtKind::For:
            return "for " + p.names[s.slot];
        case StmtKind::While:
            return "while " + p.conditions[s.condition];
        case StmtKind::Repeat:
            return "repeat ... until " + p.conditions[s.condition];
        default:
            return {};
    }
}

std::string describePasses(const Program& p, const TraceState& state) {
    std::string text;
    for (const LoopPass& loop : state.loops) {
        if (!text.empty()) text += " \u00B7 ";
        text += loopName(p, loop.stmt) + ": pass " + std::to_string(loop.pass);
        // lastPass counts from 0, so 9 is shown as "of 10". At the largest 64-bit value the + 1
        // would wrap to 0, so that total is written out as text.
        if (loop.lastPass) {
            text += " of " + (*loop.lastPass == std::numeric_limits<std::uint64_t>::max()
                                  ? std::string("18446744073709551616")
                                  : std::to_string(*loop.lastPass + 1));
        }
    }
    return text;
}

std::string describeValues(const Program& p, const TraceState& state) {
    std::string text;
    for (std::size_t slot = 0; slot < p.names.size(); ++slot) {
        // names, hasValue and values share the slot as index.
        if (!state.hasValue[slot]) continue;
        if (!text.empty()) text += ", ";
        text += p.names[slot] + " = " + std::to_string(state.values[slot]);
    }
    return text;
}

}  // namespace pseudocode
