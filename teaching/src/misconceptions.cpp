/*
 * Runs a program again under each belief of a catalogue and finds which belief explains a wrong
 * prediction or desk-check row. The Diagnoser constructor picks the statements a belief applies
 * to, runs the changed rule or rearranged program, and keeps a Reading for each run that finishes
 * and prints something else than the real one. The query methods search that list through named,
 * and a Diagnosis carries its Reading's index back to imaginedRun and imaginedProgram. The wording
 * helpers draw on the real trace, so the explanation speaks of the program's own values.
 */
#include <teaching/misconceptions.h>

#include "droppedremainder.h"
#include "rewrite.h"

#include <pseudocode/checker.h>
#include <pseudocode/exprslots.h>
#include <pseudocode/messagetext.h>
#include <pseudocode/program.h>
#include <pseudocode/trace.h>
#include <pseudocode/tracetable.h>
#include <pseudocode/variation.h>
#include <teaching/deskcheck.h>
#include <teaching/predictedoutput.h>
#include <teaching/prediction.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

namespace teaching {

using namespace pseudocode;

namespace {

// Which statements a belief is tried on.
enum class Scope : std::uint8_t {
    For,           // every `for`
    InnerFor,      // a `for` inside another loop's body
    InnerLoop,     // any loop inside another loop's body
    While,         // every `while`
    WhileBlock,    // a `while` whose body is a block of two or more
    Repeat,        // every `repeat`
    LessOrEqual,   // a `while`, `repeat` or `if` condition with <= or >=
    Less,          // ... with < or >
    FollowedLoop,  // a loop of one statement with a statement after it
    ForBlock,      // a `for` whose body is a block of two or more
    WholeProgram,  // the program as one
};

// How the program itself is rebuilt for a belief that no changed run rule can express, because it
// concerns which statements belong to a loop.
enum class Shape : std::uint8_t { None, Indentation, NextStatement };

// One entry of the catalogue. Each entry below sets either a rule or a shape and leaves the other
// at None; the scope decides which statements are tried and also which wording helper wordsFor
// calls.
struct Belief {
    Misconception words;
    RunRule rule;
    Shape shape;
    Scope scope;
};

// The catalogue: the order in which matches are named.
constexpr std::array<Belief, 19> kBeliefs = {{
    {{"for-stops-early", "A `for` loop stops before its last value."},
     RunRule::ForStopsEarly,
     Shape::None,
     Scope::For},
    {{"for-one-extra", "A `for` loop makes one pass too many."},
     RunRule::ForOneExtra,
     Shape::None,
     Scope::For},
    {{"for-runs-once", "A `for` loop always makes at least one pass."},
     RunRule::ForRunsOnce,
     Shape::None,
     Scope::For},
    {{"for-bound-rechecked", "A `for` loop reads its bound again before every pass."},
     RunRule::ForBoundRechecked,
     Shape::None,
     Scope::For},
    {{"for-var-after", "After a `for` loop its variable is one past the last value."},
     RunRule::ForVarAfter,
     Shape::None,
     Scope::For},
    {{"while-tests-after", "A `while` loop runs its body before it tests."},
     RunRule::WhileTestsAfter,
     Shape::None,
     Scope::While},
    {{"while-exits-mid-pass", "A `while` loop stops the moment its condition turns false."},
     RunRule::WhileExitsMidPass,
     Shape::None,
     Scope::WhileBlock},
    {{"while-as-until", "A `while` loop runs until its condition is true."},
     RunRule::WhileAsUntil,
     Shape::None,
     Scope::While},
    {{"repeat-tests-first", "A `repeat` loop tests before its first pass."},
     RunRule::RepeatTestsFirst,
     Shape::None,
     Scope::Repeat},
    {{"until-as-while", "`repeat ... until` goes on while its condition is true."},
     RunRule::UntilAsWhile,
     Shape::None,
     Scope::Repeat},
    {{"le-as-lt", "“Up to n” leaves n out."}, RunRule::LeAsLt, Shape::None, Scope::LessOrEqual},
    {{"lt-as-le", "“Below n” takes n in."}, RunRule::LtAsLe, Shape::None, Scope::Less},
    {{"inner-not-restarted", "An inner loop runs only the first time."},
     RunRule::InnerNotRestarted,
     Shape::None,
     Scope::InnerLoop},
    {{"inner-bound-frozen", "An inner `for` keeps the bounds it had the first time."},
     RunRule::InnerBoundFrozen,
     Shape::None,
     Scope::InnerFor},
    {{"indentation-is-block", "Indentation decides what is in a loop's body."},
     RunRule::None,
     Shape::Indentation,
     Scope::WholeProgram},
    {{"next-statement-in-loop", "The statement after a loop is part of it."},
     RunRule::None,
     Shape::NextStatement,
     Scope::FollowedLoop},
    {{"statements-repeat-separately", "Each statement of a loop's body is repeated on its own."},
     RunRule::StatementsRepeatSeparately,
     Shape::None,
     Scope::ForBlock},
    {{"div-is-division", "`div` gives a fraction."},
     RunRule::DivIsDivision,
     Shape::None,
     Scope::WholeProgram},
    {{"while-one-extra", "A `while` loop makes one more pass after its test turns false."},
     RunRule::WhileOneExtra,
     Shape::None,
     Scope::While},
}};

// More statements of one kind than this are tried together only: a
// student's program has far fewer, and each costs a run.
constexpr std::size_t kMostStatementsAlone = 32;
// An imagined run that prints more than this cannot be anyone's prediction.
constexpr std::size_t kMostImaginedOutput = 8u << 20;
// How far into the real run its cases are looked for.
constexpr std::size_t kCaseSearchSteps = 4096;

bool isLoop(const Stmt& s) {
    return s.kind == StmtKind::For || s.kind == StmtKind::While || s.kind == StmtKind::Repeat;
}

// A `for` is left out, so a comparison inside its bounds does not make it a candidate for the
// beliefs about <= and <.
bool hasCondition(const Stmt& s) {
    return s.kind == StmtKind::While || s.kind == StmtKind::Repeat || s.kind == StmtKind::If;
}

// A body that is a single statement, or a block around one, does not count: repeating statements
// on their own, for example, needs two of them to show a difference.
bool blockOfTwo(const Program& p, std::uint32_t body) {
    return p.stmts[body].kind == StmtKind::Block && p.stmts[body].count >= 2;
}

// Whether an expression uses any of these operators.
bool uses(const Program& p, std::uint32_t index, std::initializer_list<Operator> ops) {
    const Expr& e = p.exprs[index];
    const auto among = [&](Operator op) {
        return std::find(ops.begin(), ops.end(), op) != ops.end();
    };
    // Walks the expression tree from the top and stops at the first operator found. In `not
    // (i<=n)` the search passes through the negation and finds <= in the comparison below it.
    switch (e.kind) {
        case ExprKind::Compare:
            return among(e.op) || uses(p, e.a, ops) || uses(p, e.b, ops);
        case ExprKind::Negate:
        case ExprKind::Not:
            return uses(p, e.a, ops);
        // These kinds hold a run of operands in a separate table, each with an operator of its
        // own, so both the operator and the operand's expression are looked at. A comparison holds
        // its two sides directly.
        case ExprKind::Sum:
        case ExprKind::Product:
        case ExprKind::And:
        case ExprKind::Or:
            for (std::uint32_t i = 0; i < e.b; ++i) {
                const Operand& o = p.operands[e.a + i];
                if (among(o.op) || uses(p, o.expr, ops)) return true;
            }
            return false;
        // Any other kind counts as using none of the operators, and nothing below it is searched.
        default:
            return false;
    }
}

// Tries every entry of the expression table as a starting point, so the operator is found wherever
// it stands, without walking the statements. The constructor uses this to spare a run that could
// not differ.
bool programUses(const Program& p, Operator op) {
    for (std::uint32_t i = 0; i < p.exprs.size(); ++i) {
        if (uses(p, i, {op})) return true;
    }
    return false;
}

// Lists the candidates for one scope. WholeProgram matches nothing here and gives an empty list,
// so the constructor handles that scope apart and must not take its empty list to mean that the
// belief does not apply.
std::vector<std::uint32_t> statementsFor(const Program& p, Scope scope) {
    std::vector<std::uint32_t> found;
    if (scope == Scope::FollowedLoop) return loopsFollowedByAStatement(p);
    for (std::uint32_t i = 0; i < p.stmts.size(); ++i) {
        const Stmt& s = p.stmts[i];
        bool in = false;
        switch (scope) {
            case Scope::For:
                in = s.kind == StmtKind::For;
                break;
            case Scope::InnerFor:
                in = s.kind == StmtKind::For && s.loopParent != kNone;
                break;
            case Scope::InnerLoop:
                in = isLoop(s) && s.loopParent != kNone;
                break;
            case Scope::While:
                in = s.kind == StmtKind::While;
                break;
            case Scope::WhileBlock:
                in = s.kind == StmtKind::While && blockOfTwo(p, s.body);
                break;
            case Scope::Repeat:
                in = s.kind == StmtKind::Repeat;
                break;
            case Scope::LessOrEqual:
                in = hasCondition(s) && uses(p, s.e1, {Operator::Le, Operator::Ge});
                break;
            case Scope::Less:
                in = hasCondition(s) && uses(p, s.e1, {Operator::Lt, Operator::Gt});
                break;
            case Scope::ForBlock:
                in = s.kind == StmtKind::For && blockOfTwo(p, s.body);
                break;
            default:
                break;
        }
        if (in) found.push_back(i);
    }
    // Source order, not table order: the constructor tries the first ones alone, wordsFor tells
    // the case of the first, and diagnoses come out in the order a reader meets the statements.
    std::sort(found.begin(), found.end(), [&](std::uint32_t a, std::uint32_t b) {
        return p.stmts[a].pos.offset < p.stmts[b].pos.offset;
    });
    return found;
}

// --- What the student is told -------------------------------------------

std::string source(const Program& p, std::uint32_t begin, std::uint32_t end) {
    // The range is in offsets of the source text and excludes its end. The text is put on one line
    // and shortened, because it goes into the middle of a sentence.
    return brief(oneLine(std::string_view(p.source).substr(begin, end - begin)));
}

// The statement as far as its condition or bounds: `for i:=1 to n+1`.
std::string head(const Program& p, std::uint32_t stmt) {
    const Stmt& s = p.stmts[stmt];
    switch (s.kind) {
        case StmtKind::For:
            return code(source(p, s.pos.offset, p.exprs[s.e2].end));
        case StmtKind::Repeat:
            // The condition of a `repeat` stands after its body, so no single stretch of source
            // gives a short head; the body is replaced by dots.
            return code("repeat ... until " + brief(oneLine(p.textOf(p.exprs[s.e1]))));
        case StmtKind::While:
        case StmtKind::If:
            return code(source(p, s.pos.offset, p.exprs[s.e1].end));
        default:
            return code(source(p, s.pos.offset, s.pos.offset + 1));
    }
}

// Meant for a statement that has a condition; see loopWords for the one belief that also brings a
// `for` here.
std::string conditionOf(const Program& p, std::uint32_t stmt) {
    return code(brief(oneLine(p.textOf(p.exprs[p.stmts[stmt].e1]))));
}

std::string lineOf(const Stmt& s) { return "line " + std::to_string(s.pos.line); }

// Followed by "statements" in the messages: 2 gives "both", 5 gives "all 5".
std::string allOf(std::uint32_t count) {
    return count == 2 ? std::string("both") : "all " + std::to_string(count);
}

// One time a `for` was reached in the real run.
struct ForEntry {
    std::size_t step = 0;
    // When false, from and to stay 0 and mean nothing; only state may be used.
    bool passes = false;
    std::int64_t from = 0;
    std::int64_t to = 0;
    TraceState state;  // after its first step
};

// Finds up to `most` times the loop was reached, in the order of the run. A time with no pass
// leaves a step of its own; a time with passes is recognised by its first pass, so the later
// passes do not add entries.
std::vector<ForEntry> forEntries(const Trace& trace, std::uint32_t stmt, std::size_t most) {
    std::vector<ForEntry> entries;
    const std::size_t end = std::min(trace.size(), kCaseSearchSteps);
    for (std::size_t i = 0; i < end && entries.size() < most; ++i) {
        const Step s = trace.step(i);
        if (s.stmt != stmt) continue;
        if (s.kind == StepKind::ForNoPass) {
            entries.push_back({i, false, 0, 0, trace.stateAfter(i)});
            continue;
        }
        if (s.kind != StepKind::ForPass) continue;
        TraceState state = trace.stateAfter(i);
        // The loop just entered is the innermost, at the back of the list. A pass number other
        // than 1 belongs to an entry already recorded.
        if (state.loops.empty() || state.loops.back().pass != 1) continue;
        // The distance from the first value to the last: 4 for both `2 to 6` and `6 downto 2`,
        // giving 2 + 4 = 6 and 6 - 4 = 2. The sum is done unsigned because the distance between
        // two signed values can be larger than a signed one holds. Without a distance the last
        // value is taken to be the first.
        const std::uint64_t last = state.loops.back().lastPass.value_or(0);
        const bool down = trace.program()->stmts[stmt].downto;
        const auto from = static_cast<std::uint64_t>(s.value);
        entries.push_back({i, true, s.value,
                           static_cast<std::int64_t>(down ? from - last : from + last),
                           std::move(state)});
    }
    return entries;
}

// The result of the first test the statement made, or nothing when the searched part of the trace
// has none. Callers must keep "no test seen" apart from "false".
std::optional<bool> firstTest(const Trace& trace, std::uint32_t stmt) {
    const std::size_t end = std::min(trace.size(), kCaseSearchSteps);
    for (std::size_t i = 0; i < end; ++i) {
        const Step s = trace.step(i);
        if (s.stmt == stmt && s.kind == StepKind::Test) return s.value != 0;
    }
    return std::nullopt;
}

// "i = 3": the outer loop's variable when an inner loop was entered; or
// "the outer loop's pass 2".
std::string outerCase(const Program& p, const TraceState& state, std::uint32_t inner) {
    const std::uint32_t outer = p.stmts[inner].loopParent;
    // Looks for the enclosing loop among those active in this state. A `for` is named by its
    // variable, say "i = 3"; a `while` or `repeat` has none and is named by its pass number. The
    // general words at the end serve when the loop is not among them.
    for (const LoopPass& loop : state.loops) {
        if (loop.stmt != outer) continue;
        const Stmt& o = p.stmts[outer];
        if (o.kind == StmtKind::For && state.hasValue[o.slot]) {
            return p.names[o.slot] + " = " + std::to_string(state.values[o.slot]);
        }
        return "the outer loop's pass " + std::to_string(loop.pass);
    }
    return "the outer loop's next pass";
}

// "here the loop ends when i = 7, n = 6 makes `i<=n` false": the values
// read by the test the first time it ended the loop after a pass.
std::string endingCase(const Program& p, const Trace& trace, std::uint32_t stmt,
                       const std::string& c) {
    const std::size_t end = std::min(trace.size(), kCaseSearchSteps);
    bool passed = false;
    for (std::size_t i = 0; i < end; ++i) {
        const Step s = trace.step(i);
        if (s.stmt != stmt || s.kind != StepKind::Test) continue;
        if (s.value != 0) {
            passed = true;
            continue;
        }
        // A false test before any pass is a loop that was skipped, not one that ended, so the
        // search goes on to a later time it was reached.
        if (!passed) continue;
        // A test changes no variable, so the state after it still holds the values it read.
        const TraceState state = trace.stateAfter(i);
        std::string values;
        for (const std::uint32_t slot : slotsRead(p, p.stmts[stmt].e1)) {
            // A variable without a value is left out; if none remains, the message falls back to
            // naming the condition alone.
            if (!state.hasValue[slot]) continue;
            values += (values.empty() ? "" : ", ") + p.names[slot] + " = " +
                      std::to_string(state.values[slot]);
        }
        // Told by its values, as a platform that shows no trace can.
        return values.empty() ? "here the loop ends the first time " + c + " is false"
                              : "here the loop ends when " + values + " makes " + c + " false";
    }
    return "here the loop ends the first time " + c + " is false";
}

// Three clauses without a capital or a full stop, because the message functions splice them into
// longer sentences and diagnosesMessage joins several. The first follows "if", which is why the
// helpers write "were".
struct Words {
    std::string imagined;  // "... if <this>."
    std::string rule;      // "It doesn't: <this>, ..."
    std::string example;   // "..., so <this>."
};

std::string range(const Program& p, std::uint32_t stmt, const ForEntry& e) {
    const std::string& v = p.names[p.stmts[stmt].slot];
    return v + " goes from " + std::to_string(e.from) + " to " + std::to_string(e.to);
}

// Words for the beliefs about `for`. The rule is fixed text; the example is taken from what the
// loop really did, and falls back to general words when the trace shows no fitting case.
Words forWords(const Belief& b, const Program& p, const Trace& trace, std::uint32_t stmt) {
    const Stmt& s = p.stmts[stmt];
    const std::string h = head(p, stmt);
    const std::string& v = p.names[s.slot];
    // Eight entries at most are looked at, so a change of bounds that comes later is not found and
    // the general example stands.
    const std::vector<ForEntry> entries = forEntries(trace, stmt, 8);
    const ForEntry* passing = nullptr;
    const ForEntry* none = nullptr;
    // Keeps the first entry with passes and the first without. A loop reached several times may
    // have both, and each belief below uses the one that shows it better.
    for (const ForEntry& e : entries) {
        if (e.passes && !passing) passing = &e;
        if (!e.passes && !none) none = &e;
    }
    // What a loop that makes no pass leaves as it was: the values its body
    // would have changed.
    std::string kept;
    if (none) {
        std::vector<std::uint32_t> slots;
        // Collects each variable assigned anywhere inside this loop, inner loops included, by
        // climbing from the assignment through its enclosing loops. One without a value at that
        // moment is left out, since there is nothing it keeps.
        for (std::uint32_t i = 0; i < p.stmts.size(); ++i) {
            const Stmt& t = p.stmts[i];
            if (t.kind != StmtKind::Assign || !none->state.hasValue[t.slot]) continue;
            bool in = false;
            for (std::uint32_t l = t.loopParent; l != kNone && !in; l = p.stmts[l].loopParent) {
                in = l == stmt;
            }
            if (in && std::find(slots.begin(), slots.end(), t.slot) == slots.end()) {
                slots.push_back(t.slot);
            }
        }
        // Three variables read "a keeps 1, b keeps 2 and c keeps 3". For a skipped `for i:=5 to 3
        // do s:=s+i` with s at 0, the text is "s keeps 0".
        for (std::size_t k = 0; k < slots.size(); ++k) {
            kept += std::string(k == 0                  ? ""
                                : k + 1 == slots.size() ? " and "
                                                        : ", ") +
                    p.names[slots[k]] + " keeps " + std::to_string(none->state.values[slots[k]]);
        }
    }
    const std::string noPass =
        "here the first value is already past the last, and the loop makes "
        "no pass" +
        (kept.empty() ? std::string() : ": " + kept);
    // Most cases prefer an entry with passes, as its first and last value can be quoted, and use
    // the text about no pass otherwise. ForRunsOnce is about the skipped loop, so it speaks from
    // the entry without passes.
    switch (b.rule) {
        case RunRule::ForStopsEarly:
            return {h + " stopped before its last value",
                    "a `for` loop makes a pass with its last value too",
                    passing ? "here " + range(p, stmt, *passing) + ", and " + v + " = " +
                                  std::to_string(passing->to) + " is a pass as well"
                            : noPass};
        case RunRule::ForOneExtra:
            return {h + " made one pass more than its bounds say",
                    "a `for` loop stops after the pass with its last value",
                    passing ? "here " + range(p, stmt, *passing) + " and no further" : noPass};
        case RunRule::ForRunsOnce:
            return {h + " made a pass even when its first value is already past its last",
                    "a `for` loop whose first value is past its last makes no pass at all",
                    "here the loop is skipped" +
                        (kept.empty()
                             ? std::string(none ? ", and what is inside it never runs then" : "")
                             : " and " + kept + ", as before it")};
        case RunRule::ForBoundRechecked:
            return {h + " worked its last value out again before every pass",
                    "a `for` loop works its bounds out once, when it starts",
                    passing ? "here " + range(p, stmt, *passing) +
                                  ", whatever the loop changes on the way"
                            : noPass};
        // Three cases: the last value after an entry with passes, the earlier value if the loop
        // was skipped and its variable had one, and general words if neither is known.
        case RunRule::ForVarAfter:
            return {v + " were one past the last value after " + h,
                    "after a `for` loop its variable keeps the last value it took",
                    passing ? "after this loop " + v + " = " + std::to_string(passing->to)
                    : none && none->state.hasValue[s.slot]
                        ? "here the loop makes no pass, so " + v + " keeps " +
                              std::to_string(none->state.values[s.slot]) +
                              ", the value it had before"
                        : "after a loop that makes no pass " + v + " keeps the value it had"};
        case RunRule::InnerBoundFrozen: {
            // Both bounds, the first time and the first time they differ:
            // either may be the one that moves.
            const auto bounds = [](const ForEntry& e) {
                return "from " + std::to_string(e.from) + " to " + std::to_string(e.to);
            };
            // The first entry that made a pass is the measure; entries without one have no bounds
            // to compare.
            const ForEntry* first = passing;
            std::string example = "here it starts again with new bounds each time";
            for (const ForEntry& e : entries) {
                // With `for j:=1 to i` inside `for i:=1 to 3`, the first entry runs from 1 to 1
                // and the next from 1 to 2, so the example says that when i = 2 it runs from 1 to
                // 2.
                if (first && e.passes && (e.from != first->from || e.to != first->to)) {
                    example = "here it runs " + bounds(*first) + " the first time, and when " +
                              outerCase(p, e.state, stmt) + " it runs " + bounds(e);
                    break;
                }
            }
            return {h + " kept the bounds it had the first time" +
                        (first ? " (" + bounds(*first) + ")" : std::string()),
                    "a `for` loop works its bounds out each time it starts", example};
        }
        default:
            return {};
    }
}

// Words for the beliefs about tests, and for an inner loop of any kind. Most examples follow from
// the rule alone; a few quote the trace.
Words loopWords(const Belief& b, const Program& p, const Trace& trace, std::uint32_t stmt) {
    const Stmt& s = p.stmts[stmt];
    const std::string h = head(p, stmt);
    // An inner `for` can come here too, and then this text and the first test below mean nothing.
    // Only InnerNotRestarted brings one, and that case uses neither; a new case open to `for` must
    // not use them either.
    const std::string c = conditionOf(p, stmt);
    const std::optional<bool> first = firstTest(trace, stmt);
    switch (b.rule) {
        // When the first test was false the real loop skipped its body, which contradicts the
        // belief outright. Otherwise, also when no test was seen, the order of test and body is
        // told.
        case RunRule::WhileTestsAfter:
            return {h + " ran its body before testing " + c,
                    "a `while` loop tests its condition before every pass, the first one too",
                    first && !*first
                        ? "here " + c + " is false at the start, so the body never runs"
                        : "here " + c + " is tested first, then the body runs"};
        // The scope admits only a body that is a block of at least two, so its statement count can
        // be quoted here.
        case RunRule::WhileExitsMidPass:
            return {h + " stopped the moment " + c + " turned false",
                    "a `while` loop tests its condition only before each pass",
                    "a pass that has started here runs " + allOf(p.stmts[s.body].count) +
                        " statements of its body, even once " + c + " is false"};
        // If the first test is known, its result is told together with what the loop did;
        // otherwise the general sentence stands.
        case RunRule::WhileAsUntil:
            return {h + " ran until " + c + " became true",
                    "a `while` loop runs while its condition is true and stops when it is false",
                    first ? "here " + c + " is " + (*first ? "true" : "false") +
                                " at the start, and the loop " +
                                (*first ? "runs" : "does not run at all")
                          : "here the loop goes on while " + c + " is true"};
        case RunRule::WhileOneExtra:
            return {h + " made one more pass after " + c + " turned false",
                    "a `while` loop ends as soon as its test is false, and no pass follows",
                    endingCase(p, trace, stmt, c)};
        case RunRule::RepeatTestsFirst:
            return {h + " tested " + c + " before its first pass",
                    "a `repeat` loop always makes its first pass and tests at `until` after each "
                    "pass",
                    "here the body runs once before " + c + " is tested at all"};
        case RunRule::UntilAsWhile:
            return {h + " went on while " + c + " was true",
                    "a `repeat` loop stops as soon as its `until` condition is true",
                    "here the loop ends the first time " + c + " is true"};
        // Both operators are explained because the scope picks a condition that has either of
        // them. The statement may also be an `if`, so the words speak of the condition and not of
        // a loop.
        case RunRule::LeAsLt:
            return {c + " left out the value it compares with",
                    "`<=` means “less than or equal” and `>=` “greater than or equal”: the "
                    "value itself is in",
                    c + " is still true when both sides are equal"};
        case RunRule::LtAsLe:
            return {c + " took in the value it compares with",
                    "`<` means “less than” and `>` “greater than”: the value itself is out",
                    c + " is false when both sides are equal"};
        case RunRule::InnerNotRestarted: {
            std::string example = "here it runs again on every pass of the outer loop";
            if (s.kind == StmtKind::For) {
                // Two entries are enough: the second is the first one that the belief would leave
                // out. For `while` and `repeat` the general example stays.
                const std::vector<ForEntry> entries = forEntries(trace, stmt, 2);
                if (entries.size() == 2) {
                    example = "here it runs again when " + outerCase(p, entries[1].state, stmt);
                }
            }
            return {"the inner loop " + h + " ran only the first time",
                    "an inner loop starts again from the beginning on every pass of the loop "
                    "around it",
                    example};
        }
        default:
            return {};
    }
}

// Words for beliefs about how statements are grouped, and for `div`. For a whole-program belief
// stmt is kNone, so the `div` case and the indentation text at the end must not use it as an
// index.
Words shapeWords(const Belief& b, const Program& p, const Trace& trace, std::uint32_t stmt) {
    switch (b.rule) {
        case RunRule::StatementsRepeatSeparately: {
            const std::uint32_t count = p.stmts[p.stmts[stmt].body].count;
            return {"each statement inside " + head(p, stmt) +
                        " were repeated on its own, one after the other",
                    "a loop runs its whole body on each pass",
                    "each pass here runs " + allOf(count) +
                        " statements between `begin` and `end` before the next pass starts"};
        }
        case RunRule::DivIsDivision: {
            // The first division that drops a remainder: there the runs part.
            std::string example = "`7 div 2` is 3, not 3.5";
            // The fixed example serves when no dropped remainder is found within the searched
            // steps. Otherwise the program's own numbers are used, such as 17 div 3 giving 5, not
            // 5.666667.
            if (const auto d = firstDroppedRemainder(p, trace, kCaseSearchSteps)) {
                example = code(std::to_string(d->dividend) + " div " + std::to_string(d->divisor)) +
                          " gives " + std::to_string(d->quotient) + ", not " + d->exactly();
            }
            return {"`div` gave a fraction", "`div` divides whole numbers and drops the remainder",
                    "here " + example};
        }
        default:
            break;
    }
    // Shape beliefs carry no rule, so the switch lets them through. What is left after this test
    // is taken to be the indentation belief: a new shape needs its own branch before that.
    if (b.shape == Shape::NextStatement) {
        const std::uint32_t next = statementAfter(p, stmt);
        const std::string which = next == kNone ? "the statement after it" : lineOf(p.stmts[next]);
        return {"the statement after " + head(p, stmt) + " were part of the loop",
                "without `begin ... end` a loop's body is only the one statement after `do`",
                "here " + which + " runs once, after the loop has ended"};
    }
    // Indentation: the first statement the warning is about.
    Program copy = p;
    std::string where = "the indented statement";
    // The checker gets a copy, so the program that the readings go on using is left as it was.
    // Diagnostics of other severities are passed over; with no warning at all, the general words
    // stay.
    for (const Diagnostic& d : Checker(copy).run()) {
        if (d.severity == Severity::Warning) {
            where = "line " + std::to_string(d.pos.line);
            break;
        }
    }
    return {"the indentation decided what is inside the loop",
            "only `begin ... end` puts several statements in a loop's body; without it the body "
            "is the one statement after `do` (or `then`, `else`)",
            "here " + where + " is not in the body, however it is indented: it runs after it"};
}

Words wordsFor(const Belief& b, const Program& p, const Trace& trace, std::uint32_t stmt,
               const std::vector<std::uint32_t>& all) {
    // Applied to every statement of its kind, the case is told of the first.
    const std::uint32_t at = stmt != kNone ? stmt : all.empty() ? kNone : all.front();
    Words w;
    // The helper is chosen by scope, but each helper knows only certain rules. forWords and
    // loopWords return empty Words for a rule they do not list, and shapeWords ends in the
    // indentation text, so a new belief needs its case in the helper its scope leads to.
    switch (b.scope) {
        case Scope::For:
        case Scope::InnerFor:
            w = forWords(b, p, trace, at);
            break;
        case Scope::ForBlock:
        case Scope::WholeProgram:
        case Scope::FollowedLoop:
            w = shapeWords(b, p, trace, at);
            break;
        default:
            w = loopWords(b, p, trace, at);
            break;
    }
    // Said only when the belief was tried on several statements at once. A whole-program belief
    // has no statement to speak of.
    if (stmt == kNone && all.size() > 1 && b.scope != Scope::WholeProgram) {
        w.imagined += " (and every other statement of its kind alike)";
    }
    return w;
}

// For a prediction that matches line by line, hence "exactly". `It` in the second sentence is the
// program.
std::string predictionMessage(const Words& w) {
    return "Your prediction is exactly what the program would print if " + w.imagined +
           ". It doesn't: " + w.rule + ", so " + w.example + ".";
}

// The second half of the message on its own, kept in each Diagnosis so that diagnosesMessage can
// join several.
std::string instead(const Words& w) { return w.rule + ", so " + w.example; }

// For a prediction whose values agree in order but not in layout; it adds how the imagined run
// would have set them out.
std::string valuesMessage(const Words& w, const std::string& layout) {
    return "Your prediction has, in order, the values the program would print if " + w.imagined +
           " (it would print them " + layout + "). It doesn't: " + w.rule + ", so " + w.example +
           ".";
}

std::string rowMessage(const Words& w, std::size_t row) {
    // Rows are counted from 0 in the code and from 1 for the student: row 4 is told as step 5.
    return "Your row is exactly what step " + std::to_string(row + 1) + " would be if " +
           w.imagined + ". It doesn't: " + w.rule + ", so " + w.example + ".";
}

// Rows past this are not worth the runs a belief's row costs.
constexpr std::size_t kMostRowForBeliefs = 10000;

// --- Matching --------------------------------------------------------------

bool sameOutput(const OutputLines& a, const OutputLines& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

// Null for an unknown id. A pointer that is found leads into the table below, which lasts as long
// as the program.
const Misconception* findMisconception(std::string_view id) {
    for (const Misconception& m : misconceptions()) {
        if (m.id == id) return &m;
    }
    return nullptr;
}

std::span<const Misconception> misconceptions() {
    // The public part of each belief, copied once out of the catalogue, so that callers get a
    // plain span without the rule and scope. The order is the catalogue's.
    static const std::array<Misconception, kBeliefs.size()> words = [] {
        std::array<Misconception, kBeliefs.size()> w{};
        for (std::size_t i = 0; i < kBeliefs.size(); ++i) w[i] = kBeliefs[i].words;
        return w;
    }();
    return words;
}

// One belief tried on the program: its own program (moved about, for a
// belief about the program's shape), the rule changed, and what it printed.
struct Diagnoser::Reading {
    // Index into kBeliefs, through which named and outputEverywhere reach the belief's id.
    std::size_t belief = 0;
    std::uint32_t stmt = kNone;  // kNone: every statement of its kind
    // Applied to every statement it can be: all together, or the only one.
    bool everywhere = false;
    // Where the statement stands in the student's program, even if this reading ran a rearranged
    // one. Empty when all statements were changed together.
    std::optional<SourcePos> at;
    // The student's own program for a changed rule, or the rebuilt one for a belief about shape.
    std::shared_ptr<const Program> program;
    Variation variation;
    OutputLines output;
    // Taken from the imagined run beside its output and handed to the prediction matcher with it,
    // since lines of text alone may not settle how a fraction is to be compared.
    std::vector<PrintedFraction> fractions;
    Words words;
    std::string message;
};

// Reading is complete only from here on, so the members that construct, move or destroy the list
// of readings are defaulted in this place.
Diagnoser::Diagnoser() = default;
Diagnoser::Diagnoser(Diagnoser&&) noexcept = default;
Diagnoser& Diagnoser::operator=(Diagnoser&&) noexcept = default;
Diagnoser::~Diagnoser() = default;

Diagnoser::Diagnoser(std::shared_ptr<const Program> program, const RunResult& real,
                     std::uint64_t maxSteps)
    : maxSteps_(maxSteps) {
    // A run that failed has no output to hold a prediction against.
    if (!program || real.end == RunEnd::Error || real.end == RunEnd::OutputFailed) return;
    // Separates a judged run from one that cannot be judged: while this is unset, diagnose and
    // diagnoseRow return nothing at once.
    judged_ = true;
    for (std::size_t i = 0; i < real.output.size(); ++i) real_.append(real.output[i]);
    const Program& p = *program;
    RunOptions options;
    options.maxSteps = maxSteps;
    // Only the output is needed to match a prediction, so these many runs keep no trace.
    // imaginedRun repeats the one that is wanted, with its trace.
    options.recordTrace = false;
    options.maxKeptOutputBytes = kMostImaginedOutput;

    for (std::size_t b = 0; b < kBeliefs.size(); ++b) {
        const Belief& belief = kBeliefs[b];
        std::vector<std::uint32_t> all;
        // A belief without a statement to apply to is skipped. For `div` the whole expression
        // table is asked instead, as a program without it would only print the same again.
        if (belief.scope != Scope::WholeProgram) {
            all = statementsFor(p, belief.scope);
            if (all.empty()) continue;
        } else if (belief.rule == RunRule::DivIsDivision && !programUses(p, Operator::Div)) {
            continue;
        }
        // Each statement alone, then (when there are several) all together.
        std::vector<std::uint32_t> tried;
        // Three loops give four runs: each alone, then together. Forty give 33, the first 32 alone
        // and all forty together. A single loop gives one run, as both ways would be the same.
        if (belief.scope != Scope::WholeProgram) {
            tried.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                        all.size(), kMostStatementsAlone)));
        }
        if (belief.scope == Scope::WholeProgram || all.size() > 1) tried.push_back(kNone);
        for (const std::uint32_t stmt : tried) {
            Reading r;
            r.belief = b;
            r.stmt = stmt;
            // With one candidate, the run on it alone is also the run on all of them, so
            // outputEverywhere finds a reading in either case.
            r.everywhere = stmt == kNone || all.size() == 1;
            if (stmt != kNone) r.at = p.stmts[stmt].pos;
            r.variation = {belief.rule, stmt};
            // For a shape belief the program is rebuilt and run with the rule None; for the others
            // the same program runs under a changed rule, limited to one statement or, with kNone,
            // to all of its kind.
            if (belief.shape == Shape::Indentation) {
                r.program = indentationAsBlocks(p);
            } else if (belief.shape == Shape::NextStatement) {
                r.program = nextStatementInLoop(p, stmt);
            } else {
                r.program = program;
            }
            // The rearranging helpers may give no program; the belief then has no reading for this
            // statement.
            if (!r.program) continue;
            RunResult run = runVaried(r.program, options, r.variation);
            // It counts only as a run that ends normally and prints otherwise.
            if (run.end != RunEnd::Finished || sameOutput(run.output, real.output)) continue;
            // Moved only after the comparison above has used it.
            r.output = std::move(run.output);
            r.fractions = std::move(run.fractions);
            // Worded from the student's program and the real trace, not from the rearranged
            // program: the statement indices belong to the former, and the message tells what
            // really happens.
            r.words = wordsFor(belief, p, real.trace, stmt, all);
            r.message = predictionMessage(r.words);
            // Readings of one belief end up side by side, single statements in source order and
            // the one for all of them last. named relies on this grouping.
            readings_.push_back(std::move(r));
        }
    }
}

// Each belief once, in the catalogue's order: a match of one statement alone
// names it; together it names no statement, and only when no one alone does.
template <class Matches, class Says>
std::vector<Diagnosis> Diagnoser::named(Matches matches, Says says) const {
    // For two loops, a prediction that fits each of them alone gives two diagnoses with positions.
    // One that fits only the run where both were changed gives a single diagnosis without a
    // position.
    std::vector<Diagnosis> found;
    std::size_t i = 0;
    while (i < readings_.size()) {
        const std::size_t belief = readings_[i].belief;
        std::optional<std::size_t> together;
        bool alone = false;
        // Takes up all readings of one belief and is the only place where i moves on; the outer
        // loop then starts at the next belief.
        for (; i < readings_.size() && readings_[i].belief == belief; ++i) {
            const Reading& r = readings_[i];
            if (!matches(r)) continue;
            if (r.stmt == kNone) {
                together = i;
                continue;
            }
            // The index i is the link back to the reading for imaginedRun and imaginedProgram. The
            // empty member after it is the layout, which diagnose fills in for a match by values.
            found.push_back({kBeliefs[belief].words.id,
                             r.at,
                             says(r),
                             i,
                             {},
                             r.words.imagined,
                             instead(r.words)});
            alone = true;
        }
        if (together && !alone) {
            const Reading& r = readings_[*together];
            found.push_back({kBeliefs[belief].words.id,
                             std::nullopt,
                             says(r),
                             *together,
                             {},
                             r.words.imagined,
                             instead(r.words)});
        }
    }
    return found;
}

// Explains a whole prediction. Matches by lines come first, and matches by values are looked for
// only if there are none, so one result never mixes the two kinds.
std::vector<Diagnosis> Diagnoser::diagnose(std::string_view prediction) const {
    if (!judged_) return {};
    const PredictedOutput predicted(prediction);
    // A prediction that fits the real output in any way, even only by its values, is not a
    // misconception and gets no diagnosis.
    if (predicted.fit({real_}) != Fit::None) return {};
    const auto fits = [&](const Reading& r, Fit how) {
        return predicted.fit({r.output, r.fractions}) == how;
    };
    std::vector<Diagnosis> found = named([&](const Reading& r) { return fits(r, Fit::Lines); },
                                         [](const Reading& r) { return r.message; });
    if (!found.empty()) return found;
    // Only when no belief prints it line by line: one with its values in order.
    found = named([&](const Reading& r) { return fits(r, Fit::Values); },
                  [](const Reading& r) { return valuesMessage(r.words, layoutOf(r.output)); });
    // A filled layout also marks the match as one by values; diagnosesMessage chooses its opening
    // by it.
    for (Diagnosis& d : found) d.layout = layoutOf(readings_[d.reading].output);
    return found;
}

// Explains one wrong row of a desk check. `real` must be a run of the program this object was
// built from, with its trace, since the imagined runs are held against it step by step.
std::vector<Diagnosis> Diagnoser::diagnoseRow(const RunResult& real, std::size_t row,
                                              const std::vector<std::string>& cells) const {
    if (!judged_ || row >= real.trace.size() || row > kMostRowForBeliefs) return {};
    const TraceTable table(real.trace, real.output);
    RunOptions options;
    // Just far enough to produce the row: row 4 is the fifth step, so five steps are run. The
    // trace is recorded here, unlike in the constructor.
    options.maxSteps = row + 1;
    // The belief's run as far as this row: it must keep with the real run
    // up to it and part from it exactly there, in the student's way.
    const auto rowMatches = [&](const Reading& r) {
        // Rows of fractions are not read from a desk check.
        if (r.variation.rule == RunRule::DivIsDivision) return false;
        const RunResult imagined = runVaried(r.program, options, r.variation);
        // The imagined run ended before this row, so it has nothing to compare with the cells.
        if (imagined.trace.size() <= row) return false;
        // An earlier parting would have shown in an earlier row. If all steps so far agree, the
        // result is row + 1 when the real run goes on and nothing when it ends here, so both are
        // turned down.
        const auto parting = firstPartingStep(real, imagined);
        if (!parting || *parting != row) return false;
        const TraceTable mine(imagined.trace, imagined.output);
        // The student filled in the columns of the real table. The cells can be held against the
        // imagined row only if its table has the same columns in the same order.
        if (mine.columnCount() != table.columnCount()) return false;
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            if (mine.header(c) != table.header(c)) return false;
        }
        return checkDeskRow(imagined, row, cells).right;
    };
    return named(rowMatches, [row](const Reading& r) { return rowMessage(r.words, row); });
}

// Runs the reading again to get its trace, which the constructor did not record. The diagnosis
// holds only an index, so it must come from this object; one out of range gives an empty result.
RunResult Diagnoser::imaginedRun(const Diagnosis& diagnosis) const {
    if (diagnosis.reading >= readings_.size()) return {};
    const Reading& r = readings_[diagnosis.reading];
    RunOptions options;
    options.maxSteps = maxSteps_;
    return runVaried(r.program, options, r.variation);
}

// The program the trace of imaginedRun belongs to. For a belief about shape this is the rearranged
// one, so statement indices from that trace must be looked up here and not in the student's
// program.
std::shared_ptr<const Program> Diagnoser::imaginedProgram(const Diagnosis& diagnosis) const {
    if (diagnosis.reading >= readings_.size()) return nullptr;
    return readings_[diagnosis.reading].program;
}

// The distinct outputs that readings print, in the order they first appear. Two beliefs, or one
// belief on two statements, can print the same and then count once.
std::vector<std::vector<std::string>> Diagnoser::countingOutputs() const {
    std::vector<std::vector<std::string>> outputs;
    for (const Reading& r : readings_) {
        std::vector<std::string> output = r.output.toVector();
        if (std::find(outputs.begin(), outputs.end(), output) == outputs.end()) {
            outputs.push_back(std::move(output));
        }
    }
    return outputs;
}

// A belief has at most one reading marked everywhere, so the first hit is the answer. Nothing
// comes back for an unknown id, a belief that does not apply, or a run that was not kept; the
// exercise maker turns down a draw for any of these.
std::optional<std::vector<std::string>> Diagnoser::outputEverywhere(std::string_view id) const {
    for (const Reading& r : readings_) {
        if (kBeliefs[r.belief].words.id == id && r.everywhere) return r.output.toVector();
    }
    return std::nullopt;
}

// Joins several explanations of the same prediction into one message. A single diagnosis keeps the
// message it already has.
std::string diagnosesMessage(const std::vector<Diagnosis>& diagnoses) {
    if (diagnoses.empty()) return {};
    if (diagnoses.size() == 1) return diagnoses[0].message;
    std::string ifs;
    std::string insteads;
    for (std::size_t i = 0; i < diagnoses.size(); ++i) {
        const bool last = i + 1 == diagnoses.size();
        // Three diagnoses read "A, if B, or if C" in the first half and "x; y; and z" in the
        // second; two read "A, or if B" and "x; and y".
        ifs += std::string(i == 0 ? "" : last ? ", or if " : ", if ") + diagnoses[i].imagined;
        insteads += std::string(i == 0 ? "" : last ? "; and " : "; ") + diagnoses[i].instead;
    }
    // The diagnoses of one prediction all match by lines or all by values, so the first one
    // decides the opening; its layout is the one quoted.
    const bool inValues = !diagnoses[0].layout.empty();
    return std::string(inValues ? "Your prediction has, in order, the values the program would "
                                  "print if "
                                : "Your prediction is exactly what the program would print if ") +
           ifs + (inValues ? " (it would print them " + diagnoses[0].layout + ")" : "") +
           ". It doesn't: " + insteads + ".";
}

// The index of the first step at which two runs differ, or nothing if they agree to the end. Both
// need a recorded trace.
std::optional<std::size_t> firstPartingStep(const RunResult& a, const RunResult& b) {
    const std::size_t common = std::min(a.trace.size(), b.trace.size());
    for (std::size_t i = 0; i < common; ++i) {
        const Step x = a.trace.step(i);
        const Step y = b.trace.step(i);
        // Source positions are compared instead of statement indices, which lets a rearranged
        // program with its own statement table be held against the student's.
        if (x.pos != y.pos || x.kind != y.kind) return i;
        // A print step holds the index of its output line, so equal values would not mean equal
        // text; the lines themselves are compared. An index beyond the lines a run kept cannot be
        // checked and counts as a difference.
        if (x.kind == StepKind::Print) {
            const auto lx = static_cast<std::size_t>(x.value);
            const auto ly = static_cast<std::size_t>(y.value);
            if (lx >= a.output.size() || ly >= b.output.size() || a.output[lx] != b.output[ly]) {
                return i;
            }
        } else if (x.value != y.value || a.trace.fractionAt(i) != b.trace.fractionAt(i)) {
            return i;
        }
    }
    // One trace is the beginning of the other: with 5 and 8 steps the result is 5, the first step
    // that only the longer run has.
    if (a.trace.size() != b.trace.size()) return common;
    return std::nullopt;
}

}  // namespace teaching
