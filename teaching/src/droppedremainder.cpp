/*
 * Finds the first assignment or print of a run in which `div` dropped a remainder, and writes that
 * quotient out as a decimal. The steps are scanned in order; for each, the state before it is
 * rebuilt and its expressions are worked out again from there, with the division noted on the way.
 * Loop and test steps are passed over.
 */
#include "droppedremainder.h"

#include <pseudocode/program.h>
#include <pseudocode/trace.h>

#include <algorithm>
#include <limits>

namespace teaching {

using namespace pseudocode;

namespace {

// Its negation and its quotient by -1 do not fit in 64 bits, so both are ruled out before they are
// computed.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Works an expression out again from the state before its step, as the
// interpreter did, noting the first `div` with a remainder.
class Rework {
public:
    // Keeps references only: the program and the state must outlive it.
    Rework(const Program& p, const TraceState& state) : p_(p), state_(state) {}

    std::optional<std::int64_t> value(std::uint32_t index) {
        const Expr& e = p_.exprs[index];
        switch (e.kind) {
            case ExprKind::Number:
                return e.value;
            case ExprKind::Variable:
                return state_.value(static_cast<std::size_t>(e.value));
            case ExprKind::Negate: {
                const auto v = value(e.a);
                if (!v || *v == kMin) return std::nullopt;
                return -*v;
            }
            case ExprKind::Sum:
            case ExprKind::Product:
                return chain(e);
            default:
                return std::nullopt;
        }
    }

    // Stays set even if the evaluation later gives up, on an overflow for instance.
    std::optional<DroppedRemainder> found;

private:
    // Folds operands from the left: e.a is the index of the first, e.b their number. For 7 div 2 *
    // 3, v goes 7, 3, 9, and the division 7 by 2 is noted with quotient 3.
    std::optional<std::int64_t> chain(const Expr& e) {
        const Operand* operand = &p_.operands[e.a];
        auto v = value(operand[0].expr);
        for (std::uint32_t i = 1; i < e.b && v; ++i) {
            const auto w = value(operand[i].expr);
            if (!w) return std::nullopt;
            std::int64_t r = 0;
            switch (operand[i].op) {
                case Operator::Add:
                    if (__builtin_add_overflow(*v, *w, &r)) return std::nullopt;
                    break;
                case Operator::Sub:
                    if (__builtin_sub_overflow(*v, *w, &r)) return std::nullopt;
                    break;
                case Operator::Mul:
                    if (__builtin_mul_overflow(*v, *w, &r)) return std::nullopt;
                    break;
                case Operator::Div:
                    if (*w == 0 || (*v == kMin && *w == -1)) return std::nullopt;
                    r = *v / *w;
                    // The step is not known here; the 0 is replaced by firstDroppedRemainder.
                    if (*v % *w != 0 && !found) found = DroppedRemainder{0, *v, *w, r};
                    break;
                default:
                    if (*w == 0) return std::nullopt;
                    // The remainder by -1 is 0 for any number, but computing it for kMin would
                    // overflow.
                    r = *w == -1 ? 0 : *v % *w;
                    break;
            }
            v = r;
        }
        return v;
    }

    const Program& p_;
    const TraceState& state_;
};

}  // namespace

std::string DroppedRemainder::exactly() const {
    // As a run on fractions prints it: six decimals, rounded half away from zero.
    __extension__ typedef __int128 Wide;
    const bool negative = (dividend < 0) != (divisor < 0);
    // Widened before the sign is changed, as the magnitude of kMin needs more than 64 bits.
    const Wide n = dividend < 0 ? -Wide(dividend) : Wide(dividend);
    const Wide d = divisor < 0 ? -Wide(divisor) : Wide(divisor);
    // Adding half the divisor rounds to the nearest millionth: 2 by 3 gives (4000000 + 3) / 6 =
    // 666667, printed as 0.666667.
    const Wide scaled = (n * 2000000 + d) / (d * 2);
    std::string part = std::to_string(static_cast<std::int64_t>(scaled % 1000000));
    // Puts back leading zeros: 1 by 16 leaves 62500, padded to 062500 and printed as 0.0625;
    // unpadded it would read 0.625.
    part.insert(0, 6 - part.size(), '0');
    while (!part.empty() && part.back() == '0') part.pop_back();
    return (negative ? "-" : "") + std::to_string(static_cast<std::int64_t>(scaled / 1000000)) +
           (part.empty() ? "" : "." + part);
}

std::optional<DroppedRemainder> firstDroppedRemainder(const Program& p, const Trace& trace,
                                                      std::size_t most) {
    const std::size_t end = std::min(trace.size(), most);
    for (std::size_t i = 0; i < end; ++i) {
        const Step s = trace.step(i);
        if (s.kind != StepKind::Assign && s.kind != StepKind::Print) continue;
        const Stmt& st = p.stmts[s.stmt];
        const TraceState before = i == 0 ? trace.initialState() : trace.stateAfter(i - 1);
        Rework rework(p, before);
        if (s.kind == StepKind::Assign) {
            // The result is not needed, only what `found` holds afterwards.
            rework.value(st.e1);
        } else {
            // Stops at the first item with a dropped remainder, in printing order.
            for (std::uint32_t k = 0; k < st.count && !rework.found; ++k) {
                const PrintItem& item = p.items[st.first + k];
                if (item.expr != kNone) rework.value(item.expr);
            }
        }
        if (rework.found) {
            rework.found->step = i;
            return rework.found;
        }
    }
    return std::nullopt;
}

}  // namespace teaching
