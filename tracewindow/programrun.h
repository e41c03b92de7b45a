#pragma once

#include "check.h"
#include "interpreter.h"
#include "tracetable.h"

#include <memory>
#include <string>

// A program's text checked and, when it has no errors, run with its trace:
// everything the window shows of one version of the program. Made whole on
// a worker thread, then only read.
struct ProgramRun {
    std::string source;
    pseudocode::CheckResult checked;
    pseudocode::RunResult result;
    std::unique_ptr<pseudocode::TraceTable> table;

    bool ran() const { return checked.program != nullptr; }

    static std::shared_ptr<const ProgramRun> make(std::string source);
};
