// The whole pipeline on any bytes: check, run, browse the trace, write the
// tables, style the text, and diagnose a prediction (the bytes after the
// first NUL, or else part of the real output). Any crash, sanitizer report
// or slow input fails.
#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/tracetable.h>
#include <pseudocode/wordstyle.h>
#include <teaching/misconceptions.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const std::string_view text = bytes.substr(0, split);
    pseudocode::classifyWords(text);
    const pseudocode::CheckResult checked = pseudocode::check(text);
    if (!checked.program) return 0;
    pseudocode::RunOptions options;
    // Enough for every loop shape, few enough for thousands of runs a second.
    options.maxSteps = 20000;
    const pseudocode::RunResult result = pseudocode::run(checked.program, options);
    const pseudocode::Trace& trace = result.trace;
    if (!trace.empty()) {
        trace.stateAfter(0);
        trace.stateAfter(trace.size() / 2);
        trace.stateAfter(trace.size() - 1);
        if (trace.size() <= 2000) {
            pseudocode::formatTable(pseudocode::TraceTable(trace, result.output),
                                    pseudocode::TableFormat::Markdown);
        }
    }
    if (trace.size() <= 2000) {
        // Every belief's run, with a limit that keeps thousands of inputs a second.
        const teaching::Diagnoser diagnoser(checked.program, result, 2000);
        std::string prediction;
        if (split != std::string_view::npos) {
            prediction = std::string(bytes.substr(split + 1));
        } else {
            for (std::size_t i = 0; i < result.output.size() / 2; ++i) {
                prediction += std::string(result.output[i]) + "\n";
            }
        }
        for (const teaching::Diagnosis& d : diagnoser.diagnose(prediction)) {
            const pseudocode::RunResult imagined = diagnoser.imaginedRun(d);
            teaching::firstPartingStep(result, imagined);
        }
    }
    return 0;
}
