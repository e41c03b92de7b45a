#pragma once

#include <pseudocode/diagnostic.h>
#include <pseudocode/outputlines.h>
#include <pseudocode/trace.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace pseudocode {

struct Program;

inline constexpr std::uint64_t kDefaultMaxSteps = 1'000'000;

// Kept output beyond this is a run-time error rather than exhausted memory.
inline constexpr std::size_t kMaxKeptOutputBytes = 128u << 20;

// Where a run's output goes when it is not kept.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // False when the line could not be written: the run stops there.
    virtual bool line(std::string_view text) = 0;

protected:
    OutputSink() = default;
    OutputSink(const OutputSink&) = default;
    OutputSink& operator=(const OutputSink&) = default;
};

struct RunOptions {
    std::uint64_t maxSteps = kDefaultMaxSteps;
    bool recordTrace = true;
    // Output goes here as it is printed; without a sink it is kept in the
    // result, up to maxKeptOutputBytes.
    OutputSink* output = nullptr;
    std::size_t maxKeptOutputBytes = kMaxKeptOutputBytes;
};

enum class RunEnd : std::uint8_t {
    Finished,      // ran to its end
    Error,         // a run-time error: overflow, division by zero, no value yet
    StepLimit,     // one more step was due than the limit allows
    OutputFailed,  // the output sink could not take a line
};

// A number a run on fractions printed rounded: where its text stands in the
// output and the exact value it was printed from.
struct PrintedFraction {
    std::size_t line = 0;
    std::uint32_t offset = 0;  // in the line, in bytes
    std::uint32_t length = 0;
    std::int64_t num = 0;
    std::int64_t den = 1;
};

// Rounded numbers past this many are held against a prediction as text.
inline constexpr std::size_t kMostPrintedFractions = 10000;

struct RunResult {
    RunEnd end = RunEnd::Finished;
    std::optional<Diagnostic> error;  // for Error and StepLimit
    std::uint64_t steps = 0;
    OutputLines output;  // empty when RunOptions::output was given
    Trace trace;         // empty unless RunOptions::recordTrace
    // The kept output's numbers that are not whole, in the order printed.
    std::vector<PrintedFraction> fractions;
};

// Runs a checked program (one with no errors) from its first statement.
RunResult run(const std::shared_ptr<const Program>& program, const RunOptions& options = {});

}  // namespace pseudocode
