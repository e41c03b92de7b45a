#pragma once

#include <pseudocode/program.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace teaching {

// The program as a student reads it who believes its shape is other than it
// is: the statements moved where the belief puts them, checked again. Null
// when the belief changes nothing, or when the moved program breaks a rule
// checked before the run.

// Indentation decides what is in a loop's body: each statement the
// indentation warning is about moves into the body it is indented under.
std::shared_ptr<const pseudocode::Program> indentationAsBlocks(const pseudocode::Program& program);

// The statement after a loop with a one-statement body is part of that
// loop: for `loop`, or for every such loop (kNone).
std::shared_ptr<const pseudocode::Program> nextStatementInLoop(const pseudocode::Program& program,
                                                               std::uint32_t loop);

// The loops whose next statement the belief above moves into them, in the
// order of their places.
std::vector<std::uint32_t> loopsFollowedByAStatement(const pseudocode::Program& program);

// The statement after `stmt` in its list of statements; kNone for none.
std::uint32_t statementAfter(const pseudocode::Program& program, std::uint32_t stmt);

}  // namespace teaching
