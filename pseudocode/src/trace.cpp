/*
 * Plays a recorded run back: what each step did, and the variables and loop passes as they stood
 * after it. The steps are stored compactly, and states are rebuilt by applying steps in order to a
 * saved checkpoint. finish() lays down those checkpoints once the steps are recorded, and
 * stateAfter() depends on them. The state also counts the for loops entered so far, which ties
 * each entry to its recorded number of passes.
 */
#include <pseudocode/trace.h>

#include "fraction.h"
#include "parser.h"

#include <pseudocode/program.h>

#include <algorithm>
#include <array>
#include <bit>

namespace pseudocode {

namespace {
// Loops nest no deeper than statements do.
constexpr std::size_t kMaxLoopChain = kMaxNesting + 1;
}  // namespace

Trace::Trace(std::shared_ptr<const Program> program) : program_(std::move(program)) {}

Step Trace::step(std::size_t index) const {
    // The recorded number is a statement index with kNoPassBit mixed in, so the bit must be masked
    // off before indexing stmts.
    const std::uint32_t site = stmts_[index];
    Step s;
    s.stmt = site & ~kNoPassBit;
    s.value = values_[index];
    const Stmt& stmt = program_->stmts[s.stmt];
    // A repeat's step is the test at its end, so it points at the until rather than at the loop's
    // first line.
    s.pos = stmt.kind == StmtKind::Repeat ? stmt.untilPos : stmt.pos;
    switch (stmt.kind) {
        case StmtKind::Assign:
            s.kind = StepKind::Assign;
            break;
        case StmtKind::For:
            s.kind = (site & kNoPassBit) ? StepKind::ForNoPass : StepKind::ForPass;
            break;
        case StmtKind::Print:
            s.kind = StepKind::Print;
            break;
        default:
            s.kind = StepKind::Test;
            break;
    }
    return s;
}

TraceState Trace::initialState() const {
    TraceState state;
    const std::size_t slots = program_ ? program_->names.size() : 0;
    state.values.assign(slots, 0);
    state.hasValue.assign(slots, false);
    return state;
}

// Moves the state past one step: the variable it sets, and the pass counters
// of the loops running. Those are exactly the loops its statement sits in
// (and the statement itself, for a loop's own step), as the language has no
// procedures; and a loop entered afresh always follows a step outside it, so
// the loops left on the stack that match this chain are the same runs of them.
void Trace::apply(TraceState& state, std::size_t index) const {
    const Step s = step(index);
    const Program& p = *program_;
    const Stmt& stmt = p.stmts[s.stmt];
    std::vector<LoopPass>& loops = state.loops;

    // A for that makes no pass is not counted as running, and an if is no loop, so for both only
    // the loops around them belong on the stack.
    const bool own =
        s.kind == StepKind::ForPass || (s.kind == StepKind::Test && stmt.kind != StmtKind::If);
    const std::size_t want = stmt.loopDepth + (own ? 1 : 0);
    const std::uint32_t top = own ? s.stmt : stmt.loopParent;
    const auto parent = [&](std::uint32_t loop) { return p.stmts[loop].loopParent; };

    // First cut the stack to the wanted depth, then climb the chain to the stack's depth, so that
    // both sides compare the same level.
    if (loops.size() > want) loops.resize(want);
    std::uint32_t at = top;
    std::size_t depth = want;
    while (depth > loops.size()) {
        at = parent(at);
        --depth;
    }
    // One match is enough to stop: a loop's parents are fixed by the program, so everything
    // further out matches too. With loops A > B on the stack and a step in A > C, B is popped and
    // A stays.
    while (depth > 0 && loops[depth - 1].stmt != at) {
        loops.pop_back();
        at = parent(at);
        --depth;
    }
    // The step's own loop was already on the stack, so this is a further pass, not a new entry.
    const bool continuing = own && depth == want;
    // A repeat whose test failed starts its next pass only with the step after it, so the state
    // right after the test still shows the pass that the test ended. Loops left by this step are
    // already popped and do not advance.
    for (LoopPass& loop : loops) {
        if (loop.nextPassDue) {
            loop.nextPassDue = false;
            ++loop.pass;
        }
    }
    // Loops of the chain not on the stack yet, outermost first: the loop of
    // this step entered afresh, and repeats whose first pass starts here.
    if (loops.size() < want) {
        std::array<std::uint32_t, kMaxLoopChain> missing;
        std::size_t count = 0;
        // The parent links lead outwards, so the loops are gathered innermost first and pushed in
        // reverse.
        for (std::uint32_t loop = top; count < want - loops.size(); loop = parent(loop)) {
            missing[count++] = loop;
        }
        while (count > 0) {
            const std::uint32_t loop = missing[--count];
            LoopPass entry;
            entry.stmt = loop;
            entry.pass = 1;
            // The nth for loop entered takes the nth entry of forLastPass_. This holds only if
            // steps are applied in order, none skipped or repeated, from a state whose forEntries
            // is right.
            if (p.stmts[loop].kind == StmtKind::For && state.forEntries < forLastPass_.size()) {
                entry.lastPass = forLastPass_[state.forEntries++];
            }
            loops.push_back(entry);
        }
    }
    // For and while record their step at the start of a pass, so meeting it again moves the count
    // on. A repeat records its step at the end and advances through nextPassDue instead.
    if (continuing && stmt.kind != StmtKind::Repeat) ++loops.back().pass;
    if (own && stmt.kind == StmtKind::Repeat && s.value == 0) loops.back().nextPassDue = true;

    if (s.kind == StepKind::Assign || s.kind == StepKind::ForPass) {
        state.values[stmt.slot] = s.value;
        state.hasValue[stmt.slot] = true;
    }
}

// Values and flags take a fixed number of slots per checkpoint, so their place is a
// multiplication. The loop stacks vary in length and lie end to end: each starts where the one
// before it ends.
void Trace::restore(TraceState& state, std::size_t checkpoint) const {
    const std::size_t slots = program_->names.size();
    const auto from = static_cast<std::ptrdiff_t>(checkpoint * slots);
    state.values.assign(checkpointValues_.begin() + from,
                        checkpointValues_.begin() + from + static_cast<std::ptrdiff_t>(slots));
    state.hasValue.assign(checkpointHas_.begin() + from,
                          checkpointHas_.begin() + from + static_cast<std::ptrdiff_t>(slots));
    const std::uint32_t loopsFrom = checkpoint == 0 ? 0 : checkpointLoopEnds_[checkpoint - 1];
    state.loops.assign(checkpointLoops_.begin() + loopsFrom,
                       checkpointLoops_.begin() + checkpointLoopEnds_[checkpoint]);
    state.forEntries = checkpointForEntries_[checkpoint];
}

void Trace::finish() {
    if (!program_) return;
    // Space the checkpoints so that they cost a few bytes a step at most,
    // however many variables and nested loops the program has.
    const std::size_t perCheckpoint =
        program_->names.size() * 9 + program_->maxLoopDepth * sizeof(LoopPass) + 16;
    // With 100 variables and no loops a checkpoint is put at 916 bytes. 916 / 4 + 1 = 230 rounds
    // up to an interval of 256 steps, or about 3.6 bytes a step. Small programs get the minimum of
    // 64.
    interval_ = std::max<std::size_t>(64, std::bit_ceil(perCheckpoint / 4 + 1));
    const std::size_t count = stmts_.size() / interval_ + 1;
    checkpointValues_.reserve(count * program_->names.size());
    checkpointHas_.reserve(count * program_->names.size());
    checkpointLoopEnds_.reserve(count);
    checkpointForEntries_.reserve(count);
    TraceState state = initialState();
    for (std::size_t i = 0;; ++i) {
        // Checkpoint k holds the state before step k * interval_, so it must be saved before that
        // step is applied.
        if (i % interval_ == 0) {
            checkpointValues_.insert(checkpointValues_.end(), state.values.begin(),
                                     state.values.end());
            checkpointHas_.insert(checkpointHas_.end(), state.hasValue.begin(),
                                  state.hasValue.end());
            checkpointLoops_.insert(checkpointLoops_.end(), state.loops.begin(), state.loops.end());
            checkpointLoopEnds_.push_back(static_cast<std::uint32_t>(checkpointLoops_.size()));
            checkpointForEntries_.push_back(state.forEntries);
        }
        // Leaving only here also saves the state after the last step when the step count is a
        // multiple of the interval: 128 steps at interval 64 give checkpoints at 0, 64 and 128.
        if (i == stmts_.size()) break;
        apply(state, i);
    }
    checkpointLoops_.shrink_to_fit();
}

// For step 130 at interval 64 this restores checkpoint 2, the state before step 128, and applies
// steps 128 to 130. The work is thus at most interval_ steps, however long the run.
TraceState Trace::stateAfter(std::size_t index) const {
    TraceState state;
    const std::size_t checkpoint = index / interval_;
    restore(state, checkpoint);
    for (std::size_t i = checkpoint * interval_; i <= index; ++i) apply(state, i);
    return state;
}

std::optional<std::pair<std::int64_t, std::int64_t>> Trace::fractionAt(std::size_t index) const {
    // The binary search relies on fractions_ being in order of step.
    const auto at =
        std::lower_bound(fractions_.begin(), fractions_.end(), index,
                         [](const StepFraction& f, std::size_t i) { return f.step < i; });
    if (at == fractions_.end() || at->step != index) return std::nullopt;
    return std::pair{at->num, at->den};
}

// A step with a recorded fraction is written from that fraction; the others print their
// whole-number value.
std::string Trace::valueText(std::size_t index) const {
    if (const auto f = fractionAt(index)) {
        Fraction exact;
        exact.num = f->first;
        exact.den = f->second;
        return decimalText(exact);
    }
    return std::to_string(step(index).value);
}

std::size_t Trace::bytes() const {
    // Counts capacity rather than size, as reserved room takes memory too. The flags are counted
    // at eight to the byte.
    return stmts_.bytes() + values_.bytes() + forLastPass_.bytes() +
           fractions_.capacity() * sizeof(StepFraction) +
           checkpointValues_.capacity() * sizeof(std::int64_t) + checkpointHas_.capacity() / 8 +
           checkpointLoops_.capacity() * sizeof(LoopPass) +
           checkpointLoopEnds_.capacity() * sizeof(std::uint32_t) +
           checkpointForEntries_.capacity() * sizeof(std::uint64_t);
}

}  // namespace pseudocode
