/*
 * Puts a trace state into words: which pass each running loop is on, and what the variables hold.
 * Loop names are rebuilt from the program's tree, and entries are joined with commas. Nothing
 * running, or nothing assigned yet, gives an empty string.
 */
#include <pseudocode/stepdescription.h>

#include <pseudocode/messagetext.h>
#include <pseudocode/program.h>
#include <pseudocode/trace.h>

namespace pseudocode {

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

// Reads like "for i: pass 2 of 5, while x < 3: pass 1", outermost loop first as in state.loops.
// The "of" part appears only where the last pass is known.
std::string describePasses(const Program& p, const TraceState& state) {
    std::string text;
    for (const LoopPass& loop : state.loops) {
        if (!text.empty()) text += ", ";
        text += loopName(p, loop.stmt) + ": pass " + std::to_string(loop.pass);
        if (loop.lastPass) text += " of " + passCount(*loop.lastPass);
    }
    return text;
}

std::string describeValues(const Program& p, const TraceState& state,
                           const std::vector<std::uint32_t>& slots) {
    std::string text;
    for (const std::uint32_t slot : slots) {
        // A variable without a value is left out, as its stored 0 is only a filler.
        if (!state.hasValue[slot]) continue;
        if (!text.empty()) text += ", ";
        text += p.names[slot] + " = " + std::to_string(state.values[slot]);
    }
    return text;
}

std::string describeValues(const Program& p, const TraceState& state) {
    std::vector<std::uint32_t> all(p.names.size());
    for (std::size_t slot = 0; slot < all.size(); ++slot) all[slot] = std::uint32_t(slot);
    return describeValues(p, state, all);
}

}  // namespace pseudocode
