/*
 * Collects the variable slots an expression reads by recursing through its operands from left to
 * right. Each slot is listed once, at its first appearance: `i < n and i > 0` gives the slots of i
 * and n.
 */
#include <pseudocode/exprslots.h>

#include <pseudocode/program.h>

#include <algorithm>

namespace pseudocode {

void addSlotsRead(const Program& p, std::uint32_t index, std::vector<std::uint32_t>& slots) {
    const Expr& e = p.exprs[index];
    switch (e.kind) {
        case ExprKind::Number:
            return;
        case ExprKind::Variable: {
            const auto slot = static_cast<std::uint32_t>(e.value);
            // The search covers what the caller already put in the list, so several expressions
            // can be gathered into one without duplicates.
            if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
            return;
        }
        case ExprKind::Negate:
        case ExprKind::Not:
            return addSlotsRead(p, e.a, slots);
        case ExprKind::Compare:
            addSlotsRead(p, e.a, slots);
            return addSlotsRead(p, e.b, slots);
        default:
            for (std::uint32_t i = 0; i < e.b; ++i)
                addSlotsRead(p, p.operands[e.a + i].expr, slots);
    }
}

std::vector<std::uint32_t> slotsRead(const Program& p, std::uint32_t expr) {
    std::vector<std::uint32_t> slots;
    addSlotsRead(p, expr, slots);
    return slots;
}

}  // namespace pseudocode
