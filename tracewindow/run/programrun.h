#pragma once

#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/tracetable.h>
#include <teaching/misconceptions.h>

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
    // The runs of the wrong beliefs about loops, to diagnose any prediction.
    teaching::Diagnoser diagnoser;

    bool ran() const { return checked.program != nullptr; }

    static std::shared_ptr<const ProgramRun> make(std::string source);
    // The run the student imagined for a diagnosis of this run: the same
    // source, read as the belief reads it.
    std::shared_ptr<const ProgramRun> imagined(const teaching::Diagnosis& diagnosis) const;
};
