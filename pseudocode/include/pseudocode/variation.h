#pragma once

#include <pseudocode/interpreter.h>
#include <pseudocode/program.h>

#include <cstdint>
#include <memory>

namespace pseudocode {

// The rules of the run that a wrong belief about loops changes: each is one
// switch of the interpreter. The beliefs that change the program's shape
// instead are rewrites of it (rewrite.h); the one about `div` runs the whole
// program on fractions.
enum class RunRule : std::uint8_t {
    None,
    ForStopsEarly,
    ForOneExtra,
    ForRunsOnce,
    ForBoundRechecked,
    ForVarAfter,
    WhileTestsAfter,
    WhileExitsMidPass,
    WhileAsUntil,
    RepeatTestsFirst,
    UntilAsWhile,
    LeAsLt,
    LtAsLe,
    InnerNotRestarted,
    InnerBoundFrozen,
    StatementsRepeatSeparately,
    DivIsDivision,
    WhileOneExtra,
};

// One rule changed, for one statement or (stmt = kNone) for every statement
// it can apply to.
struct Variation {
    RunRule rule = RunRule::None;
    std::uint32_t stmt = kNone;
};

// Runs the program with the rule changed. A run on fractions keeps its
// fractions in its trace (Trace::valueText), the whole part in its state.
RunResult runVaried(const std::shared_ptr<const Program>& program, const RunOptions& options,
                    const Variation& variation);

}  // namespace pseudocode
