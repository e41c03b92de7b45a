/*
 * Walks a parsed program once, reporting expressions of the wrong type, misuse of a running `for`
 * variable, and indentation that disagrees with the structure. The walk also fills in what the
 * parsed program still needs: expression types, the slots each loop condition reads and the
 * greatest loop depth. Statements recurse through checkStatement and checkList, expressions
 * through need and typeOf, which call each other. activeFor_ is the state that ties nested
 * statements together: it tells, for the point the walk has reached, which `for` holds each
 * variable.
 */
#include <pseudocode/checker.h>

#include <pseudocode/exprslots.h>
#include <pseudocode/messagetext.h>

#include <algorithm>
#include <string>

namespace pseudocode {

namespace {

// Enough for anyone to start mending; more would only repeat the same cause.
constexpr std::size_t kMaxErrors = 100;

}  // namespace

std::vector<Diagnostic> Checker::run() {
    Program& p = program_;
    // One entry per variable slot: the index of the enclosing `for` that counts with it, or kNone
    // when there is none.
    activeFor_.assign(p.names.size(), kNone);
    p.conditionSlots.assign(p.stmts.size(), {});
    p.maxLoopDepth = 0;
    for (const Stmt& s : p.stmts) {
        const bool loop =
            s.kind == StmtKind::For || s.kind == StmtKind::While || s.kind == StmtKind::Repeat;
        // loopDepth counts only the loops around a statement, so a loop adds itself: a `while`
        // directly inside one `for` has loopDepth 1 and gives 2. Without loops the maximum stays
        // 0.
        p.maxLoopDepth = std::max(p.maxLoopDepth, s.loopDepth + (loop ? 1 : 0));
    }
    checkList(p.topFirst, p.topCount);
    // Nested lists get this check from checkStatement; the top list belongs to no statement, so it
    // is done here.
    checkIndentation(p.topFirst, p.topCount);
    return std::move(diagnostics_);
}

void Checker::error(const SourcePos& pos, std::string message) {
    if (diagnostics_.size() < kMaxErrors) {
        diagnostics_.push_back({pos, Severity::Error, std::move(message)});
    }
}

// Returns the type the expression has, or the one it was meant to have where
// it is wrong, so that one mistake is reported once.
ValueType Checker::typeOf(std::uint32_t index) {
    Expr& e = program_.exprs[index];
    switch (e.kind) {
        case ExprKind::Number:
            e.type = ValueType::Number;
            break;
        case ExprKind::Variable:
            // Whether it has a value yet is the run's to say, at the moment
            // it is read.
            e.type = ValueType::Number;
            break;
        case ExprKind::Negate:
            // The result type is set whatever need finds. In `if not (x + 1) then`, only `x + 1`
            // is reported: the `not` still counts as a condition, so the `if` does not complain
            // again.
            need(e.a, ValueType::Number, "`-` needs a number after it");
            e.type = ValueType::Number;
            break;
        case ExprKind::Not:
            need(e.a, ValueType::Condition, "`not` needs a condition after it");
            e.type = ValueType::Condition;
            break;
        case ExprKind::Sum:
        case ExprKind::Product:
            // For a chain, e.a is the index of its first operand and e.b the number of operands,
            // not a second expression.
            for (std::uint32_t i = 0; i < e.b; ++i) {
                need(program_.operands[e.a + i].expr, ValueType::Number,
                     "arithmetic needs numbers");
            }
            e.type = ValueType::Number;
            break;
        case ExprKind::And:
        case ExprKind::Or: {
            const char* word = e.kind == ExprKind::And ? "`and`" : "`or`";
            for (std::uint32_t i = 0; i < e.b; ++i) {
                need(program_.operands[e.a + i].expr, ValueType::Condition,
                     std::string(word) + " joins conditions");
            }
            e.type = ValueType::Condition;
            break;
        }
        case ExprKind::Compare:
            need(e.a, ValueType::Number, "a comparison needs numbers on both sides");
            need(e.b, ValueType::Number, "a comparison needs numbers on both sides");
            e.type = ValueType::Condition;
            break;
    }
    return program_.exprs[index].type;
}

// Types the expression first, so errors inside it are recorded before the one about the expression
// itself. The error stands at the expression's first token, while `context` names the construct
// that wanted the other type.
void Checker::need(std::uint32_t index, ValueType type, const std::string& context) {
    if (typeOf(index) == type) return;
    const Expr& e = program_.exprs[index];
    // Long expressions are cut in messages.
    const std::string text = code(oneLine(program_.textOf(e), 60));
    if (type == ValueType::Condition) {
        // The hint reuses the student's own text: `while n do` suggests `n > 0`.
        error(e.pos, context + ", but " + text + " is a number: compare it with something, as in " +
                         code(std::string(program_.textOf(e).substr(0, 20)) + " > 0"));
    } else {
        error(e.pos, context + ", but " + text + " is a condition (true or false), not a number");
    }
}

void Checker::checkList(std::uint32_t first, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) checkStatement(program_.children[first + i]);
}

void Checker::checkStatement(std::uint32_t index) {
    const Stmt s = program_.stmts[index];
    // Call this only for a slot whose activeFor_ entry is set; kNone is no index into stmts.
    const auto forLine = [&](std::uint32_t slot) {
        return std::to_string(program_.stmts[activeFor_[slot]].pos.line);
    };
    switch (s.kind) {
        case StmtKind::Assign:
            need(s.e1, ValueType::Number, "a variable holds a number");
            if (activeFor_[s.slot] != kNone) {
                error(s.namePos, brief(program_.names[s.slot]) +
                                     " is the variable of the `for` on line " + forLine(s.slot) +
                                     ": it cannot be given a value inside that loop");
            }
            break;
        case StmtKind::For: {
            need(s.e1, ValueType::Number, "a `for` loop counts with numbers");
            need(s.e2, ValueType::Number, "a `for` loop counts with numbers");
            // The outer loop's entry is left alone while the inner body is checked. Overwriting it
            // and then resetting it to kNone would let an assignment after the inner loop, but
            // still inside the outer one, go unreported.
            if (activeFor_[s.slot] != kNone) {
                error(s.namePos, brief(program_.names[s.slot]) +
                                     " is already the variable of the `for` on line " +
                                     forLine(s.slot) +
                                     ": give this inner loop a variable of its own");
                checkStatement(s.body);
            } else {
                // The entry lasts just as long as the walk through the body, so two `for` loops
                // one after the other may share a variable, and an assignment after the loop is
                // allowed.
                activeFor_[s.slot] = index;
                checkStatement(s.body);
                activeFor_[s.slot] = kNone;
            }
            break;
        }
        case StmtKind::While:
            need(s.e1, ValueType::Condition, "`while` needs a condition");
            program_.conditionSlots[index] = slotsRead(program_, s.e1);
            checkStatement(s.body);
            break;
        case StmtKind::Repeat:
            // A `repeat` holds its statement list itself, without a Block, so both the list and
            // its indentation are checked here. Its condition comes after the body, as in the
            // source.
            checkList(s.first, s.count);
            need(s.e1, ValueType::Condition, "`until` needs a condition");
            program_.conditionSlots[index] = slotsRead(program_, s.e1);
            checkIndentation(s.first, s.count);
            break;
        case StmtKind::If:
            need(s.e1, ValueType::Condition, "`if` needs a condition");
            checkStatement(s.body);
            if (s.elseBody != kNone) checkStatement(s.elseBody);
            break;
        case StmtKind::Print:
            for (std::uint32_t i = 0; i < s.count; ++i) {
                const PrintItem& item = program_.items[s.first + i];
                if (item.expr != kNone) {
                    need(item.expr, ValueType::Number, "`print` shows numbers and texts in quotes");
                }
            }
            break;
        case StmtKind::Block:
            checkList(s.first, s.count);
            checkIndentation(s.first, s.count);
            break;
    }
}

// A statement indented under a loop or `if` whose body is a single statement
// above it: the student most likely forgot `begin ... end`.
void Checker::checkIndentation(std::uint32_t first, std::uint32_t count) {
    // Each statement is compared with the one before it in the same list, so a list of one or none
    // has nothing to check.
    for (std::uint32_t i = 1; i < count; ++i) {
        const Stmt& previous = program_.stmts[program_.children[first + i - 1]];
        const Stmt& next = program_.stmts[program_.children[first + i]];
        // A statement that shares a line with earlier text has no indentation of its own to judge.
        if (!next.startsLine) continue;
        const Stmt* owner = nullptr;
        const Stmt* x = &previous;
        // Follows the single-statement bodies down from the previous statement, ending at a Block
        // or at a statement that is no `for`, `while` or `if`. For an `if` with an `else`, the
        // `else` branch is followed, as it is the part directly above `next`.
        for (;;) {
            std::uint32_t body = kNone;
            if (x->kind == StmtKind::For || x->kind == StmtKind::While) body = x->body;
            if (x->kind == StmtKind::If) body = x->elseBody != kNone ? x->elseBody : x->body;
            if (body == kNone || program_.stmts[body].kind == StmtKind::Block) break;
            // The deepest match wins. With a `while` at column 1, an `if` at column 3 as its body
            // and `next` at column 5, the owner is the `if`; with `next` at column 3 it is the
            // `while`. Since indent belongs to the line, a loop written after `then` on the same
            // line is judged by where that line starts.
            if (next.pos.column > x->indent) owner = x;
            x = &program_.stmts[body];
        }
        if (!owner) continue;
        // Picks the same branch as the walk above did, so the lines named in the message are those
        // of the body the student sees just before `next`.
        const Stmt& body =
            program_.stmts[owner->kind == StmtKind::If && owner->elseBody != kNone ? owner->elseBody
                                                                                   : owner->body];
        const char* part = owner->kind == StmtKind::For     ? "the `for`"
                           : owner->kind == StmtKind::While ? "the `while`"
                           : owner->elseBody != kNone       ? "the `else` of the `if`"
                                                            : "the `if`";
        const std::string lines = body.pos.line == body.lastLine
                                      ? "the statement on line " + std::to_string(body.pos.line)
                                      : "the statement on lines " + std::to_string(body.pos.line) +
                                            " to " + std::to_string(body.lastLine);
        // Only a warning: the program is well formed and can still run, though perhaps not as its
        // layout suggests.
        diagnostics_.push_back(
            {next.pos, Severity::Warning,
             "this line is indented as if it were part of " + std::string(part) + " on line " +
                 std::to_string(owner->pos.line) + ", but its body is only " + lines +
                 "; to make both part of it, put them between `begin` and `end`"});
    }
}

}  // namespace pseudocode
