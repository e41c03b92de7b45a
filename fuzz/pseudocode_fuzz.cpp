// The whole pipeline on any bytes: check, run, browse the trace, write the
// tables, style the text. Any crash, sanitizer report or slow input fails.
#include "check.h"
#include "interpreter.h"
#include "tracetable.h"
#include "wordstyle.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
    return 0;
}
