#include "interpreter.h"

#include "messagetext.h"
#include "program.h"
#include "suggest.h"

#include <limits>
#include <string>

namespace pseudocode {

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Each step may evaluate this many operations on average before the run is
// stopped: expressions are not steps, but a huge one in a loop must not hang.
constexpr std::uint64_t kWorkPerStep = 256;

std::string numberText(std::uint64_t n) {
    std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

struct Stop {
    RunEnd end;
    Diagnostic diagnostic;
};

// A loop being run, kept for the step limit's message: the values its
// condition's variables had at the starts of its last two passes.
struct Frame {
    std::uint32_t stmt = kNone;
    bool counted = false;  // a `for` whose bounds are known
    std::uint64_t forLast = 0;
    std::uint64_t passStarts = 0;
    std::vector<std::int64_t> previous, last;
    std::vector<bool> previousHas, lastHas;
};

class Interpreter {
public:
    Interpreter(const std::shared_ptr<const Program>& program, const RunOptions& options,
                RunResult& result)
        : p_(*program),
          options_(options),
          result_(result),
          values_(p_.names.size(), 0),
          has_(p_.names.size(), 0),
          frames_(p_.maxLoopDepth + 1),
          workLimit_(options.maxSteps > std::numeric_limits<std::uint64_t>::max() / kWorkPerStep
                         ? std::numeric_limits<std::uint64_t>::max()
                         : options.maxSteps * kWorkPerStep) {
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
        result_.steps = steps_;
        if (trace_) trace_->finish();
        result_.output.shrinkToFit();
    }

private:
    [[noreturn]] void fail(const SourcePos& pos, std::string message) const {
        throw Stop{RunEnd::Error, {pos, Severity::Error, std::move(message)}};
    }

    // Called before each step: the limit stops the run before it.
    void due(std::uint32_t stmt, bool ownStep) {
        if (steps_ == options_.maxSteps) stepLimit(stmt, ownStep);
    }

    void work(std::uint64_t amount, std::uint32_t stmt) {
        work_ += amount;
        if (work_ > workLimit_) workLimitReached(stmt);
    }

    [[noreturn]] void stepLimit(std::uint32_t stmtIndex, bool ownStep);
    [[noreturn]] void workLimitReached(std::uint32_t stmtIndex);
    std::uint32_t innermostRunningLoop(std::uint32_t stmtIndex, bool ownStep) const;
    void snapshot(Frame& frame);

    void list(std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) statement(p_.children[first + i]);
    }

    void statement(std::uint32_t index);
    void forLoop(std::uint32_t index, const Stmt& s);
    void whileLoop(std::uint32_t index, const Stmt& s);
    void repeatLoop(std::uint32_t index, const Stmt& s);
    void print(std::uint32_t index, const Stmt& s);
    std::int64_t number(std::uint32_t expr);
    bool condition(std::uint32_t expr);
    [[noreturn]] void noValue(const Expr& e) const;

    const Program& p_;
    const RunOptions& options_;
    RunResult& result_;
    Trace* trace_ = nullptr;
    std::vector<std::int64_t> values_;
    std::vector<std::uint8_t> has_;
    std::vector<Frame> frames_;  // by loop depth
    std::uint64_t steps_ = 0;
    std::uint64_t work_ = 0;
    const std::uint64_t workLimit_;
    std::uint32_t workStmt_ = 0;
    std::uint64_t printed_ = 0;
    std::string line_;
};

void Interpreter::statement(std::uint32_t index) {
    const Stmt& s = p_.stmts[index];
    switch (s.kind) {
        case StmtKind::Assign: {
            due(index, false);
            workStmt_ = index;
            const std::int64_t v = number(s.e1);
            values_[s.slot] = v;
            has_[s.slot] = 1;
            ++steps_;
            if (trace_) trace_->record(index, v);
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
        case StmtKind::If: {
            due(index, false);
            workStmt_ = index;
            const bool c = condition(s.e1);
            ++steps_;
            if (trace_) trace_->record(index, c ? 1 : 0);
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
        case StmtKind::Block:
            list(s.first, s.count);
            break;
    }
}

void Interpreter::forLoop(std::uint32_t index, const Stmt& s) {
    Frame& frame = frames_[s.loopDepth];
    frame.stmt = index;
    frame.counted = false;
    workStmt_ = index;
    // Both bounds are taken once, before the first pass. They belong to the
    // step of the first pass (or of the loop that makes none), and from that
    // step on the loop is running.
    due(index, true);
    const std::int64_t from = number(s.e1);
    const std::int64_t to = number(s.e2);
    if (s.downto ? from < to : from > to) {
        ++steps_;
        if (trace_) trace_->recordNoPass(index);
        return;
    }
    // Counting passes rather than values, the variable never steps past the
    // bound, which may be the largest or smallest number there is.
    const std::uint64_t last =
        s.downto ? static_cast<std::uint64_t>(from) - static_cast<std::uint64_t>(to)
                 : static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
    if (trace_) trace_->recordForEntry(last);
    frame.forLast = last;
    frame.counted = true;
    for (std::uint64_t k = 0;; ++k) {
        if (k > 0) due(index, true);
        const auto v = static_cast<std::int64_t>(s.downto ? static_cast<std::uint64_t>(from) - k
                                                          : static_cast<std::uint64_t>(from) + k);
        values_[s.slot] = v;
        has_[s.slot] = 1;
        ++steps_;
        if (trace_) trace_->record(index, v);
        statement(s.body);
        if (k == last) break;
    }
}

void Interpreter::snapshot(Frame& frame) {
    const std::vector<std::uint32_t>& slots = p_.conditionSlots[frame.stmt];
    if (slots.empty()) return;
    frame.previous.swap(frame.last);
    frame.previousHas.swap(frame.lastHas);
    frame.last.resize(slots.size());
    frame.lastHas.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        frame.last[i] = values_[slots[i]];
        frame.lastHas[i] = has_[slots[i]] != 0;
    }
    ++frame.passStarts;
}

void Interpreter::whileLoop(std::uint32_t index, const Stmt& s) {
    Frame& frame = frames_[s.loopDepth];
    frame.stmt = index;
    frame.passStarts = 0;
    for (;;) {
        due(index, true);
        workStmt_ = index;
        const bool c = condition(s.e1);
        ++steps_;
        if (trace_) trace_->record(index, c ? 1 : 0);
        if (!c) break;
        snapshot(frame);
        statement(s.body);
        // An inner loop of the same depth cannot exist; the body's loops use
        // deeper frames, so this one is intact.
    }
}

void Interpreter::repeatLoop(std::uint32_t index, const Stmt& s) {
    Frame& frame = frames_[s.loopDepth];
    frame.stmt = index;
    frame.passStarts = 0;
    for (;;) {
        snapshot(frame);
        list(s.first, s.count);
        due(index, true);
        workStmt_ = index;
        const bool c = condition(s.e1);
        ++steps_;
        if (trace_) trace_->record(index, c ? 1 : 0);
        if (c) break;
    }
}

void Interpreter::print(std::uint32_t index, const Stmt& s) {
    due(index, false);
    workStmt_ = index;
    line_.clear();
    for (std::uint32_t i = 0; i < s.count; ++i) {
        const PrintItem& item = p_.items[s.first + i];
        if (i > 0) line_ += "   ";
        if (item.expr == kNone) {
            work(item.textLength / 16 + 1, index);
            line_ += p_.textOf(item);
        } else {
            line_ += std::to_string(number(item.expr));
        }
        if (!options_.output && result_.output.bytes() + line_.size() > kMaxKeptOutputBytes) {
            fail(s.pos, "the program has printed more than " +
                            std::to_string(kMaxKeptOutputBytes >> 20) +
                            " MB: that is more output than can be kept");
        }
    }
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

void Interpreter::noValue(const Expr& e) const {
    const auto slot = static_cast<std::size_t>(e.value);
    const std::string name = brief(p_.names[slot]);
    // The names that have a value now come first; then those the program
    // gives one later.
    std::vector<std::string> now;
    std::vector<bool> assigned(p_.names.size(), false);
    for (const Stmt& s : p_.stmts) {
        if (s.kind == StmtKind::Assign || s.kind == StmtKind::For) assigned[s.slot] = true;
    }
    std::vector<std::string> later;
    for (std::size_t i = 0; i < p_.names.size(); ++i) {
        if (i == slot) continue;
        if (has_[i]) now.push_back(p_.names[i]);
        if (assigned[i] && !has_[i]) later.push_back(p_.names[i]);
    }
    auto similar = similarName(p_.names[slot], now);
    if (!similar) similar = similarName(p_.names[slot], later);
    if (similar) fail(e.opPos, name + " has no value yet; did you mean " + code(*similar) + "?");
    if (!assigned[slot]) {
        fail(e.opPos, name +
                          " has no value yet: nothing in the program gives it one; give it "
                          "one first, as in " +
                          code(name + " := 0"));
    }
    fail(e.opPos, name + " has no value yet: give it one, as in " + code(name + " := 0") +
                      ", before this line runs");
}

std::uint32_t Interpreter::innermostRunningLoop(std::uint32_t stmtIndex, bool ownStep) const {
    const Stmt& s = p_.stmts[stmtIndex];
    const bool loop =
        s.kind == StmtKind::For || s.kind == StmtKind::While || s.kind == StmtKind::Repeat;
    if (loop && ownStep && frames_[s.loopDepth].stmt == stmtIndex) {
        return stmtIndex;
    }
    return s.loopParent;
}

void Interpreter::stepLimit(std::uint32_t stmtIndex, bool ownStep) {
    const std::string limit =
        "the step limit of " + numberText(options_.maxSteps) + " steps is reached";
    const std::uint32_t loopIndex = innermostRunningLoop(stmtIndex, ownStep);
    if (loopIndex == kNone) {
        throw Stop{RunEnd::StepLimit,
                   {p_.stmts[stmtIndex].pos, Severity::Error,
                    limit + ": this statement would be the next step"}};
    }
    const Stmt& loop = p_.stmts[loopIndex];
    const Frame& frame = frames_[loop.loopDepth];
    std::string message;
    if (loop.kind == StmtKind::For && !frame.counted) {
        message = limit + " just as this `for` loop starts";
    } else if (loop.kind == StmtKind::For) {
        const std::string passes = frame.forLast == std::numeric_limits<std::uint64_t>::max()
                                       ? std::string("18,446,744,073,709,551,616")
                                       : numberText(frame.forLast + 1);
        message = limit + " while this `for` loop is running; it makes " + passes + " passes";
    } else {
        const char* keyword = loop.kind == StmtKind::While ? "while" : "repeat";
        const std::string condition = code(p_.textOf(p_.exprs[loop.e1]).substr(0, 60));
        const std::vector<std::uint32_t>& slots = p_.conditionSlots[loopIndex];
        message = limit + " while this `" + keyword + "` loop is still running";
        // Compare the condition's variables over the last whole pass.
        const bool atTest = stmtIndex == loopIndex && ownStep;
        std::vector<std::int64_t> now(slots.size());
        std::vector<bool> nowHas(slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            now[i] = values_[slots[i]];
            nowHas[i] = has_[slots[i]] != 0;
        }
        const bool comparable = atTest ? frame.passStarts >= 1 : frame.passStarts >= 2;
        const auto& before = atTest ? frame.last : frame.previous;
        const auto& beforeHas = atTest ? frame.lastHas : frame.previousHas;
        const auto& after = atTest ? now : frame.last;
        const auto& afterHas = atTest ? nowHas : frame.lastHas;
        std::vector<std::string> unchanged;
        if (comparable && !slots.empty()) {
            for (std::size_t i = 0; i < slots.size(); ++i) {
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
                if (i > 0) names += i + 1 == unchanged.size() ? " and " : ", ";
                names += unchanged[i];
            }
            message += ": " + names + (unchanged.size() == 1 ? " did" : " did") +
                       " not change during its last pass";
            if (unchanged.size() == slots.size()) {
                message += ", so its condition " + condition + " " + outcome;
            }
        } else {
            message += ": check that its condition " + condition + " can become " +
                       (loop.kind == StmtKind::While ? "false" : "true");
        }
    }
    throw Stop{RunEnd::StepLimit, {loop.pos, Severity::Error, message}};
}

void Interpreter::workLimitReached(std::uint32_t stmtIndex) {
    const std::uint32_t loopIndex = innermostRunningLoop(stmtIndex, true);
    const Stmt& at = p_.stmts[loopIndex == kNone ? stmtIndex : loopIndex];
    throw Stop{RunEnd::StepLimit,
               {at.pos, Severity::Error,
                "the run is stopped after " + numberText(steps_) +
                    " steps: its expressions are so long that evaluating them took more than " +
                    numberText(workLimit_) + " operations"}};
}

std::int64_t Interpreter::number(std::uint32_t index) {
    const Expr& e = p_.exprs[index];
    switch (e.kind) {
        case ExprKind::Number:
            return e.value;
        case ExprKind::Variable: {
            const auto slot = static_cast<std::size_t>(e.value);
            if (!has_[slot]) noValue(e);
            return values_[slot];
        }
        case ExprKind::Negate: {
            work(1, workStmt_);
            const std::int64_t v = number(e.a);
            if (v == kMin) {
                fail(e.opPos, "overflow: -(" + std::to_string(v) +
                                  ") is larger than the largest whole number, "
                                  "9223372036854775807");
            }
            return -v;
        }
        case ExprKind::Sum:
        case ExprKind::Product: {
            const Operand* operand = &p_.operands[e.a];
            work(e.b, workStmt_);
            std::int64_t v = number(operand[0].expr);
            for (std::uint32_t i = 1; i < e.b; ++i) {
                const std::int64_t w = number(operand[i].expr);
                std::int64_t r = 0;
                bool overflow = false;
                const char* symbol = "";
                switch (operand[i].op) {
                    case Operator::Add:
                        overflow = __builtin_add_overflow(v, w, &r), symbol = "+";
                        break;
                    case Operator::Sub:
                        overflow = __builtin_sub_overflow(v, w, &r), symbol = "-";
                        break;
                    case Operator::Mul:
                        overflow = __builtin_mul_overflow(v, w, &r), symbol = "*";
                        break;
                    case Operator::Div:
                    case Operator::Mod: {
                        const bool isDiv = operand[i].op == Operator::Div;
                        if (w == 0) {
                            fail(operand[i].opPos,
                                 std::string(isDiv ? "division" : "`mod`") + " by zero: " +
                                     code(std::string(p_.textOf(p_.exprs[operand[i].expr]))) +
                                     " is 0 here");
                        }
                        if (v == kMin && w == -1) {
                            if (!isDiv) {
                                r = 0;
                                break;
                            }
                            overflow = true;
                            symbol = "div";
                            break;
                        }
                        // C++ divides toward zero and its % takes the sign of
                        // the dividend, as div and mod do.
                        r = isDiv ? v / w : v % w;
                        break;
                    }
                    default:
                        break;
                }
                if (overflow) {
                    fail(operand[i].opPos,
                         "overflow: " + std::to_string(v) + " " + symbol + " " + std::to_string(w) +
                             " is outside the whole numbers from -9223372036854775808 to "
                             "9223372036854775807");
                }
                v = r;
            }
            return v;
        }
        default:
            return condition(index) ? 1 : 0;  // the checks make this unreachable
    }
}

bool Interpreter::condition(std::uint32_t index) {
    const Expr& e = p_.exprs[index];
    switch (e.kind) {
        case ExprKind::Not:
            work(1, workStmt_);
            return !condition(e.a);
        case ExprKind::And:
        case ExprKind::Or: {
            work(e.b, workStmt_);
            const bool isAnd = e.kind == ExprKind::And;
            const Operand* operand = &p_.operands[e.a];
            for (std::uint32_t i = 0; i < e.b; ++i) {
                if (condition(operand[i].expr) != isAnd) return !isAnd;
            }
            return isAnd;
        }
        case ExprKind::Compare: {
            work(1, workStmt_);
            const std::int64_t a = number(e.a);
            const std::int64_t b = number(e.b);
            switch (e.op) {
                case Operator::Eq:
                    return a == b;
                case Operator::Ne:
                    return a != b;
                case Operator::Lt:
                    return a < b;
                case Operator::Le:
                    return a <= b;
                case Operator::Gt:
                    return a > b;
                case Operator::Ge:
                    return a >= b;
                default:
                    return false;
            }
        }
        default:
            return number(index) != 0;  // the checks make this unreachable
    }
}

}  // namespace

RunResult run(const std::shared_ptr<const Program>& program, const RunOptions& options) {
    RunResult result;
    Interpreter(program, options, result).run();
    return result;
}

}  // namespace pseudocode
