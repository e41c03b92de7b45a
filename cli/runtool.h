#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Exit statuses of cyclework-run.
enum ExitStatus : int {
    kExitFinished = 0,
    kExitProgramError = 1,
    kExitUsage = 2,
    kExitStepLimit = 3,
    kExitWrongPrediction = 4,
    // --class-report: a report was made, but some source or record in it
    // was skipped or refused (each said on standard error).
    kExitSomeSkipped = 5,
};

// Runs cyclework-run with these arguments (without the program name).
int runTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
