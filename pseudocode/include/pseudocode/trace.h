#pragma once

#include <pseudocode/chunkedvector.h>
#include <pseudocode/diagnostic.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pseudocode {

struct Program;

enum class StepKind : std::uint8_t {
    Assign,     // value: the new value
    ForPass,    // value: the loop variable's value for this pass
    ForNoPass,  // a `for` whose bounds allow no pass; value unused
    Test,       // a while, until or if condition; value: 1 true, 0 false
    Print,      // value: the index of the output line
};

struct Step {
    std::uint32_t stmt = 0;
    StepKind kind = StepKind::Assign;
    std::int64_t value = 0;
    // Where the step is: its statement's keyword or first token, and a
    // `repeat` test at its `until`.
    SourcePos pos;
};

// The pass a running loop is in. For a `while` the test before pass k counts
// as part of pass k, the last (false) test included.
struct LoopPass {
    std::uint32_t stmt = 0;
    std::uint64_t pass = 0;
    // For a `for`: the passes it makes, minus one (up to 2^64 - 1, so the
    // count itself, up to 2^64, is lastPass + 1).
    std::optional<std::uint64_t> lastPass;
    // A `repeat` whose test just came out false: its next step starts a pass.
    bool nextPassDue = false;

    friend bool operator==(const LoopPass&, const LoopPass&) = default;
};

// What a trace row leaves behind: every variable's value (none before its
// first assignment) and the loops running, outermost first.
struct TraceState {
    std::vector<std::int64_t> values;
    std::vector<bool> hasValue;
    std::vector<LoopPass> loops;
    std::size_t forEntries = 0;  // how many `for` entries the steps so far used

    std::optional<std::int64_t> value(std::size_t slot) const {
        if (!hasValue[slot]) return std::nullopt;
        return values[slot];
    }
};

// Every step of a run, twelve bytes each, with a checkpoint of the whole state
// every few dozen steps: the state after any step is the nearest checkpoint
// replayed forward, so a million-step trace is browsed from any step at once.
class Trace {
public:
    Trace() = default;
    explicit Trace(std::shared_ptr<const Program> program);

    std::size_t size() const { return stmts_.size(); }
    bool empty() const { return stmts_.empty(); }
    Step step(std::size_t index) const;
    // The state before the first step.
    TraceState initialState() const;
    // The state once step `index` (0-based) is done.
    TraceState stateAfter(std::size_t index) const;
    // Memory held, in bytes.
    std::size_t bytes() const;
    // The value a step assigned or passed with, as the trace table shows it:
    // a run on fractions keeps its fractions' exact values beside the whole
    // part that the state holds ("5.666667" for 17/3).
    std::string valueText(std::size_t index) const;
    // Whether step `index` holds a fraction, and which (num, den).
    std::optional<std::pair<std::int64_t, std::int64_t>> fractionAt(std::size_t index) const;
    const Program* program() const { return program_.get(); }
    std::size_t checkpointInterval() const { return interval_; }

    // Recording, for the interpreter: one call per step, in order.
    void record(std::uint32_t stmt, std::int64_t value) {
        stmts_.push_back(stmt);
        values_.push_back(value);
    }
    void recordNoPass(std::uint32_t stmt) { record(stmt | kNoPassBit, 0); }
    // The step just recorded assigned num/den, not a whole number; its
    // value is the whole part.
    void recordFraction(std::int64_t num, std::int64_t den) {
        fractions_.push_back({stmts_.size() - 1, num, den});
    }
    // A `for` entered with passes to make, before its first pass is recorded.
    void recordForEntry(std::uint64_t lastPass) { forLastPass_.push_back(lastPass); }
    // Builds the checkpoints once the run is over.
    void finish();

private:
    static constexpr std::uint32_t kNoPassBit = 0x80000000u;

    void apply(TraceState& state, std::size_t index) const;
    void restore(TraceState& state, std::size_t checkpoint) const;

    std::shared_ptr<const Program> program_;
    ChunkedVector<std::uint32_t> stmts_;
    ChunkedVector<std::int64_t> values_;
    ChunkedVector<std::uint64_t> forLastPass_;
    struct StepFraction {
        std::size_t step;
        std::int64_t num;
        std::int64_t den;
    };
    std::vector<StepFraction> fractions_;  // in the order of their steps
    // Checkpoint c holds the state before step c * interval_.
    std::size_t interval_ = 64;
    std::vector<std::int64_t> checkpointValues_;
    std::vector<bool> checkpointHas_;
    std::vector<LoopPass> checkpointLoops_;
    std::vector<std::uint32_t> checkpointLoopEnds_;
    std::vector<std::uint64_t> checkpointForEntries_;
};

}  // namespace pseudocode
