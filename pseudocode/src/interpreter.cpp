/*
 * Walks a program's statements recursively and fills a RunResult with its output, step count, way
 * of ending and, if wanted, a trace. runVaried() picks the kind of number, then Interpreter::run()
 * starts at the top-level list; statement() hands each statement to its handler, and number() and
 * condition() evaluate the expressions. A step is checked against the limit by due(), then carried
 * out, counted in steps_ and recorded, in that order. Evaluation is charged separately through
 * work(). Errors and limits throw a Stop, which run() turns into the result's end and error. A
 * Variation changes single rules on the way, each tested where it applies.
 */
#include <pseudocode/interpreter.h>

#include "fraction.h"
#include "suggest.h"

#include <pseudocode/messagetext.h>
#include <pseudocode/program.h>
#include <pseudocode/variation.h>

#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace pseudocode {

namespace {

// The one value whose negation does not fit in 64 bits, so negation, division and remainder each
// treat it apart.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Each step may evaluate this many operations on average before the run is
// stopped: expressions are not steps, but a huge one in a loop must not hang.
constexpr std::uint64_t kWorkPerStep = 256;

// Groups digits in threes for messages: in 1234567 a comma goes in where 6 and where 3 digits are
// left, giving 1,234,567.
std::string numberText(std::uint64_t n) {
    std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Without the test for i > 0, a number of 3, 6 or 9 digits would begin with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// Thrown from any depth of the recursion to end the run; run() catches it, so the output, steps
// and trace gathered up to then are kept.
struct Stop {
    RunEnd end;
    Diagnostic diagnostic;
};

// The two kinds of number a run computes with: whole numbers, as the
// language has them, and fractions, for the belief that `div` divides
// exactly. Each operation is empty on overflow.
std::string text(std::int64_t v) { return std::to_string(v); }
// Rounded to 6 digits after the point, so 1/3 reads 0.333333; keepExact() notes the exact value
// for printed numbers.
std::string text(Fraction v) { return decimalText(v); }

// The overloads from here on let the Interpreter template use one spelling for both kinds of
// number; this one always has a value.
std::optional<std::int64_t> wholeOf(std::int64_t v) { return v; }
// Looking at the denominator is enough because fractions are in lowest terms: 4/2 is held as 2/1.
std::optional<std::int64_t> wholeOf(Fraction v) {
    return v.isWhole() ? std::optional<std::int64_t>(v.num) : std::nullopt;
}

// Negating the smallest number would overflow, which C++ leaves undefined, so it is caught before
// the minus is applied.
std::optional<std::int64_t> negated(std::int64_t v) {
    return v == kMin ? std::nullopt : std::optional<std::int64_t>(-v);
}
std::optional<Fraction> negated(Fraction v) { return negate(v); }

// Compares instead of subtracting, since a - b could overflow.
int compared(std::int64_t a, std::int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }
int compared(Fraction a, Fraction b) { return compare(a, b); }

// Needs w to be nonzero for Div and Mod; number() reports a zero divisor before it calls this. The
// overflow builtins return true when the exact result does not fit.
std::optional<std::int64_t> arithmetic(Operator op, std::int64_t v, std::int64_t w) {
    std::int64_t r = 0;
    switch (op) {
        case Operator::Add:
            if (__builtin_add_overflow(v, w, &r)) return std::nullopt;
            return r;
        case Operator::Sub:
            if (__builtin_sub_overflow(v, w, &r)) return std::nullopt;
            return r;
        case Operator::Mul:
            if (__builtin_mul_overflow(v, w, &r)) return std::nullopt;
            return r;
        case Operator::Div:
            // The quotient would be 9223372036854775808, one more than the largest number, and C++
            // leaves that division undefined.
            if (v == kMin && w == -1) return std::nullopt;
            // C++ divides toward zero, as div does.
            return v / w;
        // The smallest number mod -1 is 0, but C++ leaves that % undefined because the quotient
        // overflows, so the 0 is given directly. Elsewhere -7 mod 2 is -1.
        default:
            // C++'s % takes the sign of the dividend, as mod does.
            return v == kMin && w == -1 ? 0 : v % w;
    }
}

// Div keeps the exact quotient here, so 7 div 2 is 7/2 where the whole-number version gives 3.
std::optional<Fraction> arithmetic(Operator op, Fraction v, Fraction w) {
    switch (op) {
        case Operator::Add:
            return add(v, w);
        case Operator::Sub:
            return subtract(v, w);
        case Operator::Mul:
            return multiply(v, w);
        case Operator::Div:
            return divide(v, w);
        default: {
            // Uses the numerators alone, which is right only while both denominators are 1;
            // number() refuses `mod` on other fractions before it gets here.
            const auto r = arithmetic(Operator::Mod, v.num, w.num);
            return r ? std::optional<Fraction>(Fraction(*r)) : std::nullopt;
        }
    }
}

// The passes of a `for` from `from` to `to`, less one: counted in unsigned
// arithmetic, so that the full range of numbers fits.
std::uint64_t lastPass(std::int64_t from, std::int64_t to, bool downto) {
    // Needs a range with at least one pass. From 3 to 7 gives 4, for five passes. The full range
    // gives 2^64 - 1, which fits, while the number of passes itself would not.
    return downto ? static_cast<std::uint64_t>(from) - static_cast<std::uint64_t>(to)
                  : static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
}

// Any operator but the four named reads as mod, matching the default case of arithmetic().
const char* symbolOf(Operator op) {
    switch (op) {
        case Operator::Add:
            return "+";
        case Operator::Sub:
            return "-";
        case Operator::Mul:
            return "*";
        case Operator::Div:
            return "div";
        default:
            return "mod";
    }
}

// A loop being run, kept for the step limit's message: the values its
// condition's variables had at the starts of its last two passes.
template <class Number>
struct Frame {
    // One frame serves all loops at the same depth in turn, so this tells which of them filled it
    // last.
    std::uint32_t stmt = kNone;
    bool counted = false;  // a `for` whose bounds are known
    // The number of passes less one, meaningful once counted is true.
    std::uint64_t forLast = 0;
    // Snapshots taken since the loop was entered: last is valid from 1 on, previous from 2 on. It
    // stays 0 for a condition without variables.
    std::uint64_t passStarts = 0;
    std::vector<Number> previous, last;
    // Whether each variable had a value at that moment, since one without a value is stored as 0.
    std::vector<bool> previousHas, lastHas;
};

// Runs one program once, with Number either std::int64_t or Fraction. Statements, expressions and
// operands are named by their index in the Program's arrays.
template <class Number>
class Interpreter {
public:
    // Keeps references to the program, options, variation and result, so all four must outlive the
    // run. The tables by statement are sized only for the rules that use them. The work limit is
    // maxSteps times kWorkPerStep, so 1000 steps allow 256000 operations; a product too large for
    // 64 bits becomes the largest number instead of wrapping to a small limit.
    Interpreter(const std::shared_ptr<const Program>& program, const RunOptions& options,
                const Variation& variation, RunResult& result)
        : p_(*program),
          options_(options),
          variation_(variation),
          result_(result),
          values_(p_.names.size(), Number(0)),
          has_(p_.names.size(), 0),
          frames_(p_.maxLoopDepth + 1),
          reached_(variation.rule == RunRule::InnerNotRestarted ||
                           variation.rule == RunRule::InnerBoundFrozen
                       ? p_.stmts.size()
                       : 0,
                   0),
          frozen_(variation.rule == RunRule::InnerBoundFrozen ? p_.stmts.size() : 0),
          workLimit_(options.maxSteps > std::numeric_limits<std::uint64_t>::max() / kWorkPerStep
                         ? std::numeric_limits<std::uint64_t>::max()
                         : options.maxSteps * kWorkPerStep) {
        // trace_ points into the caller's result, which must therefore stay in place during the
        // run. Without a trace it stays null, and the recording code tests for that.
        if (options.recordTrace) {
            result_.trace = Trace(program);
            trace_ = &result_.trace;
        }
    }

    void run() {
        try {
            list(p_.topFirst, p_.topCount);
            result_.end = RunEnd::Finished;
        } catch (const Stop& stop) {
            result_.end = stop.end;
            result_.error = stop.diagnostic;
        }
        // Reached after a stop as well as after a normal end, so a failed run also reports its
        // steps and finishes its trace.
        result_.steps = steps_;
        if (trace_) trace_->finish();
        result_.output.shrinkToFit();
    }

private:
    // For errors in the running program; limits and failed output throw a Stop of their own with
    // another RunEnd.
    [[noreturn]] void fail(const SourcePos& pos, std::string message) const {
        throw Stop{RunEnd::Error, {pos, Severity::Error, std::move(message)}};
    }

    // Called before each step: the limit stops the run before it.
    void due(std::uint32_t stmt, bool ownStep) {
        // Equality is enough because each increase of steps_ is by one and has its own check
        // before it. With a limit of 3, three steps run and the check before the fourth throws.
        // ownStep says that the step is a loop's own pass or test, which decides the loop the
        // message names.
        if (steps_ == options_.maxSteps) stepLimit(stmt, ownStep);
    }

    // Charged before the operands are evaluated, so a huge expression is stopped on entry and not
    // after its work is done.
    void work(std::uint64_t amount, std::uint32_t stmt) {
        work_ += amount;
        if (work_ > workLimit_) workLimitReached(stmt);
    }

    [[noreturn]] void stepLimit(std::uint32_t stmtIndex, bool ownStep);
    [[noreturn]] void workLimitReached(std::uint32_t stmtIndex);
    std::uint32_t innermostRunningLoop(std::uint32_t stmtIndex, bool ownStep) const;
    void snapshot(Frame<Number>& frame);

    // Children holds statement indices, so a list is a run of neighbouring entries there and the
    // statements themselves may lie anywhere.
    void list(std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) statement(p_.children[first + i]);
    }

    // Whether the changed rule applies to this statement.
    bool varied(RunRule rule, std::uint32_t stmt) const {
        // A variation whose stmt is kNone applies its rule to every statement.
        return variation_.rule == rule && (variation_.stmt == kNone || variation_.stmt == stmt);
    }
    // For a loop inside another loop that a belief lets run only once: true
    // when it has been reached before.
    bool reachedBefore(RunRule rule, std::uint32_t index, const Stmt& s) {
        // A loop outside any other loop is not marked or skipped.
        if (!varied(rule, index) || s.loopParent == kNone) return false;
        if (reached_[index]) return true;
        // The first arrival marks the loop and lets it run; on later ones the caller returns at
        // once, with no step and no trace entry.
        reached_[index] = 1;
        return false;
    }
    void record(std::uint32_t stmt, const Number& v) {
        if (!trace_) return;
        // The trace takes whole numbers, so a fraction is split: 7/2 is recorded as 3, followed by
        // the exact 7 and 2.
        if constexpr (std::is_same_v<Number, std::int64_t>) {
            trace_->record(stmt, v);
        } else {
            // The whole part for the state; the fraction for the table.
            trace_->record(stmt, v.num / v.den);
            if (!v.isWhole()) trace_->recordFraction(v.num, v.den);
        }
    }
    // For the loop variable of a `for`, which is whole in both kinds of run.
    void setVariable(std::uint32_t slot, std::int64_t v) {
        values_[slot] = Number(v);
        has_[slot] = 1;
    }
    std::int64_t whole(const Number& v, const Expr& at) const;
    std::int64_t shifted(std::int64_t v, std::int64_t by, const Stmt& s) const;
    bool test(std::uint32_t index, const Stmt& s);

    void statement(std::uint32_t index);
    void forLoop(std::uint32_t index, const Stmt& s);
    void forRechecked(std::uint32_t index, const Stmt& s);
    void forPasses(std::uint32_t index, const Stmt& s, std::int64_t from, std::uint64_t last,
                   std::uint32_t body);
    void whileLoop(std::uint32_t index, const Stmt& s);
    void repeatLoop(std::uint32_t index, const Stmt& s);
    void print(std::uint32_t index, const Stmt& s);
    // Notes the exact value of a number just printed rounded, at `at` in the line.
    void keepExact(const Number& v, std::size_t at) {
        // Compiles to nothing in a whole-number run, where the printed text is already exact.
        if constexpr (std::is_same_v<Number, Fraction>) {
            // Nothing is noted for a whole number, for output that goes to options_.output and is
            // not kept, or once the list is full.
            if (v.isWhole() || options_.output ||
                result_.fractions.size() >= kMostPrintedFractions) {
                return;
            }
            // Must run after the text is added, as its length is measured from `at` to the end of
            // the line. After "x=" and three spaces, 1/2 is noted at 5 with length 3. printed_ is
            // still the index of this line, because print() raises it after the last item.
            result_.fractions.push_back(
                {static_cast<std::size_t>(printed_), static_cast<std::uint32_t>(at),
                 static_cast<std::uint32_t>(line_.size() - at), v.num, v.den});
        }
    }
    Number number(std::uint32_t expr);
    bool condition(std::uint32_t expr);
    [[noreturn]] void noValue(const Expr& e) const;

    const Program& p_;
    const RunOptions& options_;
    const Variation& variation_;
    RunResult& result_;
    Trace* trace_ = nullptr;
    // Starts at 0 for each name, so a value means something only when has_ is set for the same
    // slot.
    std::vector<Number> values_;
    std::vector<std::uint8_t> has_;
    std::vector<Frame<Number>> frames_;  // by loop depth
    std::vector<std::uint8_t> reached_;  // by statement, for the inner-loop beliefs
    // The bounds each inner `for` had when first reached, empty until then.
    std::vector<std::optional<std::pair<std::int64_t, std::int64_t>>> frozen_;
    // While a condition of a statement whose comparisons a belief reads
    // otherwise is evaluated: -1 for <= as <, +1 for < as <=.
    int comparisonShift_ = 0;
    // Steps completed; a step that fails halfway is not counted.
    std::uint64_t steps_ = 0;
    std::uint64_t work_ = 0;
    const std::uint64_t workLimit_;
    // The statement to name if the work limit is reached, kept here so that number() and
    // condition() need not pass it down.
    std::uint32_t workStmt_ = 0;
    // Lines printed so far, whether kept or sent on, and so also the index of the line being
    // built.
    std::uint64_t printed_ = 0;
    // The line being built, a member so that its storage is reused from one print to the next.
    std::string line_;
};

template <class Number>
void Interpreter<Number>::statement(std::uint32_t index) {
    const Stmt& s = p_.stmts[index];
    switch (s.kind) {
        case StmtKind::Assign: {
            due(index, false);
            workStmt_ = index;
            // Evaluated fully before the slot is written, so x := x + 1 reads the old x, and a
            // failing expression leaves the variable, the step count and the trace as they were.
            const Number v = number(s.e1);
            values_[s.slot] = v;
            has_[s.slot] = 1;
            ++steps_;
            record(index, v);
            break;
        }
        case StmtKind::For:
            forLoop(index, s);
            break;
        case StmtKind::While:
            whileLoop(index, s);
            break;
        case StmtKind::Repeat:
            repeatLoop(index, s);
            break;
        // The test is the statement's one step; the branch taken adds the steps of its own
        // statements.
        case StmtKind::If: {
            due(index, false);
            const bool c = test(index, s);
            if (c) {
                statement(s.body);
            } else if (s.elseBody != kNone) {
                statement(s.elseBody);
            }
            break;
        }
        case StmtKind::Print:
            print(index, s);
            break;
        // A block costs no step itself.
        case StmtKind::Block:
            list(s.first, s.count);
            break;
    }
}

// Takes a bound as a whole number. In a whole-number run this cannot fail; in a fraction run a
// bound of 7 div 2 fails with 3.5 in the message.
template <class Number>
std::int64_t Interpreter<Number>::whole(const Number& v, const Expr& at) const {
    const auto w = wholeOf(v);
    if (!w) fail(at.pos, "a `for` loop counts in whole numbers, but this is " + text(v));
    return *w;
}

// A bound moved by one, as a belief about where a `for` stops moves it.
template <class Number>
std::int64_t Interpreter<Number>::shifted(std::int64_t v, std::int64_t by, const Stmt& s) const {
    // Fails instead of wrapping: a bound of 9223372036854775807 moved up by one would otherwise
    // become the smallest number and turn the range round.
    std::int64_t r = 0;
    if (__builtin_add_overflow(v, by, &r)) fail(s.pos, "overflow: the bound moves past the limit");
    return r;
}

// One test of a statement's condition: a step.
template <class Number>
bool Interpreter<Number>::test(std::uint32_t index, const Stmt& s) {
    // Callers must call due() first, as the step is counted here without a check.
    workStmt_ = index;
    comparisonShift_ = varied(RunRule::LeAsLt, index) ? -1 : varied(RunRule::LtAsLe, index) ? 1 : 0;
    const bool c = condition(s.e1);
    // Reset at once so that the shifted reading covers this condition alone. If condition()
    // throws, the run is over and the value left behind does not matter.
    comparisonShift_ = 0;
    ++steps_;
    if (trace_) trace_->record(index, c ? 1 : 0);
    return c;
}

// Works out the bounds, lets the changed rules adjust them, and hands the passes to forPasses().
// An empty range ends here.
template <class Number>
void Interpreter<Number>::forLoop(std::uint32_t index, const Stmt& s) {
    if (reachedBefore(RunRule::InnerNotRestarted, index, s)) return;
    Frame<Number>& frame = frames_[s.loopDepth];
    frame.stmt = index;
    // Clears what an earlier loop at this depth, or an earlier entry of this one, left behind. If
    // due() then throws, stepLimit() says the loop is just starting and gives no pass count.
    frame.counted = false;
    workStmt_ = index;
    // Both bounds are taken once, before the first pass. They belong to the
    // step of the first pass (or of the loop that makes none), and from that
    // step on the loop is running.
    due(index, true);
    if (varied(RunRule::ForBoundRechecked, index)) {
        forRechecked(index, s);
        return;
    }
    std::int64_t from = 0;
    std::int64_t to = 0;
    // The first arrival evaluates both bounds and stores them; later ones reuse the pair without
    // evaluating anything, even if the variables in them have changed.
    const bool frozen = varied(RunRule::InnerBoundFrozen, index) && s.loopParent != kNone;
    if (frozen && frozen_[index]) {
        std::tie(from, to) = *frozen_[index];
    } else {
        from = whole(number(s.e1), p_.exprs[s.e1]);
        to = whole(number(s.e2), p_.exprs[s.e2]);
        if (frozen) frozen_[index] = std::make_pair(from, to);
    }
    const std::int64_t step = s.downto ? -1 : 1;
    // Moves against the direction of counting: 1 to 5 stops at 4, and 5 downto 1 stops at 2.
    if (varied(RunRule::ForStopsEarly, index)) to = shifted(to, -step, s);
    // Moves with the direction of counting: 1 to 5 runs on to 6, and 5 downto 1 to 0.
    if (varied(RunRule::ForOneExtra, index)) to = shifted(to, step, s);
    if (s.downto ? from < to : from > to) {
        // An empty range still makes one pass under this rule, with the variable at the starting
        // value.
        if (varied(RunRule::ForRunsOnce, index)) {
            forPasses(index, s, from, 0, s.body);
            return;
        }
        // Finding that there is no pass takes one step, the one already checked by due() above.
        ++steps_;
        if (trace_) trace_->recordNoPass(index);
        if (varied(RunRule::ForVarAfter, index)) setVariable(s.slot, from);
        return;
    }
    // Counting passes rather than values, the variable never steps past the
    // bound, which may be the largest or smallest number there is.
    const std::uint64_t last = lastPass(from, to, s.downto);
    const Stmt& body = p_.stmts[s.body];
    // With a body of A and B and a range of 1 to 3, this runs A three times and then B three
    // times, and the variable starts again from the first value for B.
    if (varied(RunRule::StatementsRepeatSeparately, index) && body.kind == StmtKind::Block &&
        body.count >= 2) {
        // Each statement of the body as a loop of its own, one after another.
        for (std::uint32_t i = 0; i < body.count; ++i) {
            // The first of these loops uses the step checked before the bounds were taken; each
            // later one needs a check of its own.
            if (i > 0) due(index, true);
            forPasses(index, s, from, last, p_.children[body.first + i]);
        }
    } else {
        forPasses(index, s, from, last, s.body);
    }
    // Leaves the variable one past the bound, so 1 to 3 ends with 4. At the edge of the range
    // shifted() reports an overflow.
    if (varied(RunRule::ForVarAfter, index)) setVariable(s.slot, shifted(to, step, s));
}

// The passes of a `for` from `from`, the last one `last` passes on; the
// first pass's step is due already.
template <class Number>
void Interpreter<Number>::forPasses(std::uint32_t index, const Stmt& s, std::int64_t from,
                                    std::uint64_t last, std::uint32_t body) {
    Frame<Number>& frame = frames_[s.loopDepth];
    // The entry must come before the first pass's record, which belongs to it.
    if (trace_) trace_->recordForEntry(last);
    frame.stmt = index;
    frame.forLast = last;
    // From here on a step limit message can give the number of passes.
    frame.counted = true;
    // The end is tested after the body and by equality, so even a last of 2^64 - 1 ends correctly;
    // a test such as k <= last would hold for every k.
    for (std::uint64_t k = 0;; ++k) {
        if (k > 0) due(index, true);
        // The value comes from the start and the pass number, so an assignment to the variable in
        // the body does not change later passes. Unsigned arithmetic makes the sum wrap harmlessly
        // across zero: from -2, pass 3 gives 1.
        const auto v = static_cast<std::int64_t>(s.downto ? static_cast<std::uint64_t>(from) - k
                                                          : static_cast<std::uint64_t>(from) + k);
        setVariable(s.slot, v);
        ++steps_;
        record(index, Number(v));
        statement(body);
        if (k == last) break;
    }
}

// A `for` that works its last value out again before every pass.
template <class Number>
void Interpreter<Number>::forRechecked(std::uint32_t index, const Stmt& s) {
    Frame<Number>& frame = frames_[s.loopDepth];
    // The start is evaluated once and the count is kept in v, apart from the variable's slot, so
    // assignments in the body do not move it.
    std::int64_t v = whole(number(s.e1), p_.exprs[s.e1]);
    for (std::uint64_t k = 0;; ++k) {
        if (k > 0) due(index, true);
        // Evaluated after the previous pass's body, so changes made there to its variables move
        // the end of the loop.
        const std::int64_t to = whole(number(s.e2), p_.exprs[s.e2]);
        if (s.downto ? v < to : v > to) {
            // An empty range counts one step, as in forLoop(); ending after one or more passes
            // counts none.
            if (k == 0) {
                ++steps_;
                if (trace_) trace_->recordNoPass(index);
            }
            return;
        }
        // The pass count noted for the trace and the message follows from the bound as it stands
        // before the first pass.
        if (k == 0) {
            const std::uint64_t last = lastPass(v, to, s.downto);
            if (trace_) trace_->recordForEntry(last);
            frame.forLast = last;
            frame.counted = true;
        }
        setVariable(s.slot, v);
        ++steps_;
        record(index, Number(v));
        statement(s.body);
        // Stepping past the bound is needed to end this loop, so a bound at the very edge of the
        // range gives an overflow error after its pass.
        v = shifted(v, s.downto ? -1 : 1, s);
    }
}

// Called at the start of each pass of a `while` or `repeat`, before the body, so that stepLimit()
// can tell which condition variables a whole pass left unchanged.
template <class Number>
void Interpreter<Number>::snapshot(Frame<Number>& frame) {
    const std::vector<std::uint32_t>& slots = p_.conditionSlots[frame.stmt];
    // With no variables there is nothing to compare, and stepLimit() has its own message for that
    // case.
    if (slots.empty()) return;
    // The swap turns the last snapshot into the previous one without copying; the older one's
    // storage is then overwritten below.
    frame.previous.swap(frame.last);
    frame.previousHas.swap(frame.lastHas);
    // The frame may come from another loop at this depth whose condition has a different number of
    // variables.
    frame.last.resize(slots.size());
    frame.lastHas.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        frame.last[i] = values_[slots[i]];
        frame.lastHas[i] = has_[slots[i]] != 0;
    }
    ++frame.passStarts;
}

template <class Number>
void Interpreter<Number>::whileLoop(std::uint32_t index, const Stmt& s) {
    if (reachedBefore(RunRule::InnerNotRestarted, index, s)) return;
    Frame<Number>& frame = frames_[s.loopDepth];
    frame.stmt = index;
    // Makes snapshots left by an earlier loop at this depth count as absent.
    frame.passStarts = 0;
    // Read as `until`, the loop goes on while its condition is false; the comparison in holds
    // flips the result.
    const bool until = varied(RunRule::WhileAsUntil, index);
    const auto holds = [&] {
        due(index, true);
        return test(index, s) != until;
    };
    // The body runs once before the first test, so this loop makes at least one pass.
    if (varied(RunRule::WhileTestsAfter, index)) {
        do {
            snapshot(frame);
            statement(s.body);
        } while (holds());
        return;
    }
    const Stmt& body = p_.stmts[s.body];
    const bool midPass = varied(RunRule::WhileExitsMidPass, index) && body.kind == StmtKind::Block;
    bool passed = false;
    while (holds()) {
        passed = true;
        snapshot(frame);
        if (!midPass) {
            statement(s.body);
            continue;
        }
        // Tested again after each statement of the body: false ends it.
        for (std::uint32_t i = 0; i < body.count; ++i) {
            statement(p_.children[body.first + i]);
            // No test after the last statement, because the outer `while` makes that one. A body
            // of three statements is tested after the first, after the second and then at the top.
            if (i + 1 < body.count && !holds()) return;
        }
    }
    // One pass more once the test has turned false, and no test after it.
    if (passed && varied(RunRule::WhileOneExtra, index)) {
        snapshot(frame);
        statement(s.body);
    }
}

template <class Number>
void Interpreter<Number>::repeatLoop(std::uint32_t index, const Stmt& s) {
    if (reachedBefore(RunRule::InnerNotRestarted, index, s)) return;
    Frame<Number>& frame = frames_[s.loopDepth];
    frame.stmt = index;
    frame.passStarts = 0;
    // Read as `while`, the loop ends when its condition turns false instead of true.
    const bool asWhile = varied(RunRule::UntilAsWhile, index);
    const auto done = [&] {
        due(index, true);
        return test(index, s) != asWhile;
    };
    // With the test first, the loop can end without making a pass.
    if (varied(RunRule::RepeatTestsFirst, index)) {
        while (!done()) {
            snapshot(frame);
            list(s.first, s.count);
        }
        return;
    }
    do {
        snapshot(frame);
        list(s.first, s.count);
    } while (!done());
}

// Builds the whole line before it is written, so an error in a later item leaves nothing of this
// line in the output.
template <class Number>
void Interpreter<Number>::print(std::uint32_t index, const Stmt& s) {
    due(index, false);
    workStmt_ = index;
    line_.clear();
    for (std::uint32_t i = 0; i < s.count; ++i) {
        const PrintItem& item = p_.items[s.first + i];
        if (i > 0) line_ += "   ";
        if (item.expr == kNone) {
            // Text is charged by length, 40 characters costing 3, so long texts printed in a loop
            // also count towards the work limit. The 1 makes an empty text cost something too.
            work(item.textLength / 16 + 1, index);
            line_ += p_.textOf(item);
        } else {
            const Number v = number(item.expr);
            const std::size_t at = line_.size();
            line_ += text(v);
            keepExact(v, at);
        }
        // Checked after each item and with the unfinished line included, so one very long line
        // cannot grow far past the limit. Output that is sent on is not limited here.
        if (!options_.output &&
            result_.output.bytes() + line_.size() > options_.maxKeptOutputBytes) {
            fail(s.pos, "the program has printed more than " +
                            std::to_string(options_.maxKeptOutputBytes >> 20) +
                            " MB: that is more output than can be kept");
        }
    }
    // Takes this line's index, then moves on to the next; the trace stores the index and not the
    // text.
    const auto lineIndex = static_cast<std::int64_t>(printed_++);
    if (options_.output) {
        if (!options_.output->line(line_)) {
            throw Stop{RunEnd::OutputFailed,
                       {s.pos, Severity::Error, "the output could not be written"}};
        }
    } else {
        result_.output.append(line_);
    }
    ++steps_;
    if (trace_) trace_->record(index, lineIndex);
}

// Chooses among three messages: a similar name that has a value, a name nothing assigns, or a name
// whose assignment has not run yet.
template <class Number>
void Interpreter<Number>::noValue(const Expr& e) const {
    const auto slot = static_cast<std::size_t>(e.value);
    const std::string name = brief(p_.names[slot]);
    // Only a name with a value now can be what was meant: one with none
    // would fail in the same way.
    std::vector<std::string> now;
    std::vector<bool> assigned(p_.names.size(), false);
    for (const Stmt& s : p_.stmts) {
        // These are the two kinds of statement that give a variable its value.
        if (s.kind == StmtKind::Assign || s.kind == StmtKind::For) assigned[s.slot] = true;
    }
    for (std::size_t i = 0; i < p_.names.size(); ++i) {
        if (i != slot && has_[i]) now.push_back(p_.names[i]);
    }
    // Tried first because a misspelt name is often one that nothing assigns, and the next message
    // would then hide the likely cause.
    if (const auto similar = similarName(p_.names[slot], now)) {
        fail(e.opPos, name + " has no value yet; did you mean " + code(*similar) + "?");
    }
    if (!assigned[slot]) {
        fail(e.opPos, name +
                          " has no value yet: nothing in the program gives it one; give it "
                          "one first, as in " +
                          code(name + " := 0"));
    }
    fail(e.opPos, name + " has no value yet: give it one, as in " + code(name + " := 0") +
                      ", before this line runs");
}

// The loop a message should name. A loop statement stands for itself if the step is its own and
// its frame is in use; otherwise it is the loop around the statement, or kNone at the top level.
template <class Number>
std::uint32_t Interpreter<Number>::innermostRunningLoop(std::uint32_t stmtIndex,
                                                        bool ownStep) const {
    const Stmt& s = p_.stmts[stmtIndex];
    const bool loop =
        s.kind == StmtKind::For || s.kind == StmtKind::While || s.kind == StmtKind::Repeat;
    if (loop && ownStep && frames_[s.loopDepth].stmt == stmtIndex) {
        return stmtIndex;
    }
    return s.loopParent;
}

// Builds the message from the frame of the loop being run, so that it can say why the loop may not
// be ending.
template <class Number>
void Interpreter<Number>::stepLimit(std::uint32_t stmtIndex, bool ownStep) {
    const std::string limit =
        "the step limit of " + numberText(options_.maxSteps) + " steps is reached";
    const std::uint32_t loopIndex = innermostRunningLoop(stmtIndex, ownStep);
    if (loopIndex == kNone) {
        throw Stop{RunEnd::StepLimit,
                   {p_.stmts[stmtIndex].pos, Severity::Error,
                    limit + ": this statement would be the next step"}};
    }
    const Stmt& loop = p_.stmts[loopIndex];
    const Frame<Number>& frame = frames_[loop.loopDepth];
    std::string message;
    if (loop.kind == StmtKind::For && !frame.counted) {
        message = limit + " just as this `for` loop starts";
    } else if (loop.kind == StmtKind::For) {
        // Adding 1 to the largest count would wrap to 0, so the text for 2^64 is written out.
        const std::string passes = frame.forLast == std::numeric_limits<std::uint64_t>::max()
                                       ? std::string("18,446,744,073,709,551,616")
                                       : numberText(frame.forLast + 1);
        message = limit + " while this `for` loop is running; it makes " + passes + " passes";
    } else {
        const char* keyword = loop.kind == StmtKind::While ? "while" : "repeat";
        // Cut to 60 characters to keep the message short.
        const std::string condition = code(p_.textOf(p_.exprs[loop.e1]).substr(0, 60));
        const std::vector<std::uint32_t>& slots = p_.conditionSlots[loopIndex];
        message = limit + " while this `" + keyword + "` loop is still running";
        // Compare the condition's variables over the last whole pass.
        const bool atTest = stmtIndex == loopIndex && ownStep;
        std::vector<Number> now(slots.size());
        std::vector<bool> nowHas(slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            now[i] = values_[slots[i]];
            nowHas[i] = has_[slots[i]] != 0;
        }
        // At the loop's own test a pass has just ended, so its start (last) is compared with the
        // values now. Inside a pass, the last whole one runs from previous to last, which takes
        // two snapshots. In pass 3 that compares the starts of passes 2 and 3.
        const bool comparable = atTest ? frame.passStarts >= 1 : frame.passStarts >= 2;
        const auto& before = atTest ? frame.last : frame.previous;
        const auto& beforeHas = atTest ? frame.lastHas : frame.previousHas;
        const auto& after = atTest ? now : frame.last;
        const auto& afterHas = atTest ? nowHas : frame.lastHas;
        std::vector<std::string> unchanged;
        if (comparable && !slots.empty()) {
            for (std::size_t i = 0; i < slots.size(); ++i) {
                // Both must match: a variable that went from no value to 0 has changed, though the
                // stored numbers are equal.
                if (before[i] == after[i] && beforeHas[i] == afterHas[i]) {
                    unchanged.push_back(brief(p_.names[slots[i]]));
                }
            }
        }
        const char* outcome =
            loop.kind == StmtKind::While ? "never becomes false" : "never becomes true";
        if (slots.empty()) {
            message += ": its condition " + condition + " has no variables, so it " + outcome;
        } else if (!unchanged.empty()) {
            std::string names;
            for (std::size_t i = 0; i < unchanged.size(); ++i) {
                // Three names are joined as "a, b and c".
                if (i > 0) names += i + 1 == unchanged.size() ? " and " : ", ";
                names += unchanged[i];
            }
            message += ": " + names + (unchanged.size() == 1 ? " did" : " did") +
                       " not change during its last pass";
            // If even one variable changed, the condition may still turn, so the stronger
            // statement needs all of them unchanged.
            if (unchanged.size() == slots.size()) {
                message += ", so its condition " + condition + " " + outcome;
            }
        } else {
            // Also reached when too few passes have started for a comparison.
            message += ": check that its condition " + condition + " can become " +
                       (loop.kind == StmtKind::While ? "false" : "true");
        }
    }
    throw Stop{RunEnd::StepLimit, {loop.pos, Severity::Error, message}};
}

// Ends the run as StepLimit too, placed at the innermost running loop or, outside loops, at the
// statement itself.
template <class Number>
void Interpreter<Number>::workLimitReached(std::uint32_t stmtIndex) {
    const std::uint32_t loopIndex = innermostRunningLoop(stmtIndex, true);
    const Stmt& at = p_.stmts[loopIndex == kNone ? stmtIndex : loopIndex];
    throw Stop{RunEnd::StepLimit,
               {at.pos, Severity::Error,
                "the run is stopped after " + numberText(steps_) +
                    " steps: its expressions are so long that evaluating them took more than " +
                    numberText(workLimit_) + " operations"}};
}

// Evaluates an expression to a number, throwing a Stop if it has no value, overflows or breaks a
// rule of its operator.
template <class Number>
Number Interpreter<Number>::number(std::uint32_t index) {
    const Expr& e = p_.exprs[index];
    switch (e.kind) {
        case ExprKind::Number:
            return Number(e.value);
        case ExprKind::Variable: {
            const auto slot = static_cast<std::size_t>(e.value);
            if (!has_[slot]) noValue(e);
            return values_[slot];
        }
        case ExprKind::Negate: {
            work(1, workStmt_);
            const Number v = number(e.a);
            const auto r = negated(v);
            if (!r) {
                fail(e.opPos, "overflow: -(" + text(v) +
                                  ") is larger than the largest whole number, "
                                  "9223372036854775807");
            }
            return *r;
        }
        case ExprKind::Sum:
        case ExprKind::Product: {
            // A chain is stored flat, e.b operands starting at e.a, each with the operator before
            // it; the first one's operator is not read. It is worked out from the left: 10 - 3 - 2
            // goes 10, 7, 5.
            const Operand* operand = &p_.operands[e.a];
            work(e.b, workStmt_);
            Number v = number(operand[0].expr);
            for (std::uint32_t i = 1; i < e.b; ++i) {
                const Number w = number(operand[i].expr);
                const Operator op = operand[i].op;
                // Must come before arithmetic(): a whole-number division by zero is undefined in
                // C++, and a fraction one would come back empty and be reported as an overflow.
                if ((op == Operator::Div || op == Operator::Mod) && w == Number(0)) {
                    fail(operand[i].opPos,
                         std::string(op == Operator::Div ? "division" : "`mod`") + " by zero: " +
                             code(std::string(p_.textOf(p_.exprs[operand[i].expr]))) +
                             " is 0 here");
                }
                // Can fail only in a fraction run, where an earlier `div` may have left a value
                // such as 7/2.
                if (op == Operator::Mod && (!wholeOf(v) || !wholeOf(w))) {
                    fail(operand[i].opPos, "`mod` needs whole numbers");
                }
                const auto r = arithmetic(op, v, w);
                if (!r) {
                    // The left side shown is the result so far, not the first operand.
                    fail(operand[i].opPos,
                         "overflow: " + text(v) + " " + symbolOf(op) + " " + text(w) +
                             " is outside the whole numbers from -9223372036854775808 to "
                             "9223372036854775807");
                }
                v = *r;
            }
            return v;
        }
        default:
            return Number(condition(index) ? 1 : 0);  // the checks make this unreachable
    }
}

// Evaluates an expression to true or false. Comparisons get their two sides from number().
template <class Number>
bool Interpreter<Number>::condition(std::uint32_t index) {
    const Expr& e = p_.exprs[index];
    switch (e.kind) {
        case ExprKind::Not:
            work(1, workStmt_);
            return !condition(e.a);
        case ExprKind::And:
        case ExprKind::Or: {
            // Charged for all operands, even if the loop below stops early.
            work(e.b, workStmt_);
            const bool isAnd = e.kind == ExprKind::And;
            const Operand* operand = &p_.operands[e.a];
            for (std::uint32_t i = 0; i < e.b; ++i) {
                // The first operand that settles the result ends the evaluation: a false one for
                // `and`, a true one for `or`. Later operands are not evaluated, so a division by
                // zero in one of them raises no error.
                if (condition(operand[i].expr) != isAnd) return !isAnd;
            }
            return isAnd;
        }
        case ExprKind::Compare: {
            work(1, workStmt_);
            // Left to right: which side fails first decides the error.
            const Number left = number(e.a);
            const Number right = number(e.b);
            const int c = compared(left, right);
            // A belief may read "up to" as "below", or the other way round.
            Operator op = e.op;
            // Only the ordering operators shift. With 5 on both sides c is 0, so <= read as <
            // gives false, and below, < read as <= gives true; = and its opposite stay as they
            // are.
            if (comparisonShift_ < 0) {
                op = op == Operator::Le ? Operator::Lt : op == Operator::Ge ? Operator::Gt : op;
            } else if (comparisonShift_ > 0) {
                op = op == Operator::Lt ? Operator::Le : op == Operator::Gt ? Operator::Ge : op;
            }
            switch (op) {
                case Operator::Eq:
                    return c == 0;
                case Operator::Ne:
                    return c != 0;
                case Operator::Lt:
                    return c < 0;
                case Operator::Le:
                    return c <= 0;
                case Operator::Gt:
                    return c > 0;
                case Operator::Ge:
                    return c >= 0;
                default:
                    return false;
            }
        }
        default:
            return !(number(index) == Number(0));  // the checks make this unreachable
    }
}

}  // namespace

// The default Variation is a temporary that lives until runVaried() returns, as long as the
// Interpreter refers to it.
RunResult run(const std::shared_ptr<const Program>& program, const RunOptions& options) {
    return runVaried(program, options, Variation{});
}

// The number type is chosen once for the whole run. The result is declared here and outlives the
// Interpreter, which writes into it and may keep a pointer to its trace.
RunResult runVaried(const std::shared_ptr<const Program>& program, const RunOptions& options,
                    const Variation& variation) {
    RunResult result;
    if (variation.rule == RunRule::DivIsDivision) {
        Interpreter<Fraction>(program, options, variation, result).run();
    } else {
        Interpreter<std::int64_t>(program, options, variation, result).run();
    }
    return result;
}

}  // namespace pseudocode
