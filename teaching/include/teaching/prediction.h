#pragma once

#include <teaching/predictedoutput.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pseudocode {
struct Program;
struct RunResult;
}  // namespace pseudocode

namespace teaching {

enum class Mismatch : unsigned char { None, Different, Missing, Extra };

// A student's predicted output held against what the program printed.
struct PredictionResult {
    bool correct = false;
    // Right values in the right order, on other lines than the program's.
    bool valuesOnly = false;
    // Then how the program lays them out: "on 3 lines: each `print` ...".
    std::string layout;
    // Per line of the prediction: whether it is right (lines past the first
    // wrong one are still judged against the same line of the output).
    std::vector<bool> lineRight;
    Mismatch mismatch = Mismatch::None;
    std::size_t line = 0;  // the first wrong line, from 1
    std::string written;   // what the student wrote there
    std::string printed;   // what the program printed there
    // The step that explains the first wrong line: the print of a different
    // or missing line, or the end of the loop for an extra one.
    std::optional<std::size_t> step;
    // Everything above, in sentences for the student.
    std::string explanation;
};

// The prediction read as PredictedOutput reads it, line by line, and right
// too when its values are the output's in order on other lines; for a
// program that prints nothing, an empty prediction or "No Output" is right.
PredictionResult checkPrediction(std::string_view prediction, const pseudocode::RunResult& run);

}  // namespace teaching
