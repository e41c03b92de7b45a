/*
 * Builds a run from text: the source is checked, run if a program came of it, and its trace laid
 * out as a table. A run imagined from a diagnosis is put together the same way, from this run's
 * source and diagnoser.
 */
#include "run/programrun.h"

std::shared_ptr<const ProgramRun> ProgramRun::make(std::string source) {
    auto run = std::make_shared<ProgramRun>();
    run->source = std::move(source);
    run->checked = pseudocode::check(run->source);
    // With errors there is no program and the result stays empty, but the table is still built, so
    // it is not null.
    if (run->checked.program) {
        run->result = pseudocode::run(run->checked.program);
        run->diagnoser =
            teaching::Diagnoser(run->checked.program, run->result, pseudocode::kDefaultMaxSteps);
    }
    // The table refers to the trace and output where they now live.
    run->table = std::make_unique<pseudocode::TraceTable>(run->result.trace, run->result.output);
    return run;
}

std::shared_ptr<const ProgramRun> ProgramRun::imagined(const teaching::Diagnosis& diagnosis) const {
    auto run = std::make_shared<ProgramRun>();
    run->source = source;
    run->checked.program = diagnoser.imaginedProgram(diagnosis);
    // Callers must be ready for null here.
    if (!run->checked.program) return nullptr;
    run->result = diagnoser.imaginedRun(diagnosis);
    run->table = std::make_unique<pseudocode::TraceTable>(run->result.trace, run->result.output);
    return run;
}
