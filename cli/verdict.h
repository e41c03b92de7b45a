#pragma once

#include <teaching/misconceptions.h>

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// A prediction judged, as `--predict` prints it: the verdict line by line
// and the beliefs that explain it.
struct Verdict {
    bool correct = false;
    std::optional<std::size_t> firstWrongLine;  // from 1
    std::string message;
    // Right values on other lines: how the program lays them out.
    std::string layout;
    std::vector<teaching::Diagnosis> misconceptions;
};

// For a reader: the verdict, then each belief on a line of its own.
void writeVerdictText(const Verdict& verdict, std::ostream& out);

// For a script: one JSON object on one line.
void writeVerdictJson(const Verdict& verdict, std::ostream& out);
