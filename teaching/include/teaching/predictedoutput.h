#pragma once

#include <pseudocode/interpreter.h>
#include <pseudocode/outputlines.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace teaching {

// How a prediction fits an output.
enum class Fit : unsigned char {
    None,
    Lines,   // line by line
    Values,  // the same values in the same order, broken into lines otherwise
};

// An output as a prediction is held against it: its lines, and the exact
// values of the numbers a run on fractions printed rounded.
struct PrintedOutput {
    const pseudocode::OutputLines& lines;
    std::span<const pseudocode::PrintedFraction> fractions = {};
};

// A prediction read as a student writes it: each line's values, split at
// runs of spaces, tabs and commas; blank lines at the end dropped; "No
// Output" (in any case) as no line at all.
class PredictedOutput {
public:
    explicit PredictedOutput(std::string_view text);

    // Nothing typed but spaces and line breaks: not yet a prediction.
    bool blank() const { return blank_; }
    std::size_t lineCount() const { return lines_.size(); }
    // The line as typed, and its values.
    const std::string& text(std::size_t line) const { return texts_[line]; }
    const std::vector<std::string>& values(std::size_t line) const { return lines_[line]; }

    // Whether the prediction's line equals the output's line `printedLine`.
    bool lineEquals(std::size_t line, const PrintedOutput& output, std::size_t printedLine) const;
    Fit fit(const PrintedOutput& output) const;

    // Where the prediction, read as one run of values, first parts from the
    // output: the line of each that holds the first value that differs, or
    // the end of one of them.
    struct Parting {
        std::size_t predictedLine = 0;
        std::size_t printedLine = 0;
        std::string written;  // the value, or empty where the prediction ended
        std::string printed;  // the value, or empty where the output ended
        bool predictionEnded = false;
        bool outputEnded = false;
    };
    Parting partInValues(const PrintedOutput& output) const;

private:
    std::vector<std::string> texts_;
    std::vector<std::vector<std::string>> lines_;
    bool blank_ = true;
};

// Whether a value as written stands for a printed one. A value with a
// decimal point and k digits after it (trailing zeros aside, so "3.0" has
// none) stands for every number that rounds half away from zero, or cuts,
// to it at k decimals; `a/b` for that fraction; any other value only for its own
// text. `exact` is the number a rounded printed value was printed from.
bool sameValue(std::string_view written, std::string_view printed,
               const pseudocode::PrintedFraction* exact = nullptr);

// The values of one output line as compared: "1, 2" and "1   2" are equal.
std::vector<std::string> lineValues(std::string_view line);

// How a program lays out the values it prints, for a prediction that has
// them on other lines: "on 3 lines: each `print` starts a new line".
std::string layoutOf(const pseudocode::OutputLines& output);

}  // namespace teaching
