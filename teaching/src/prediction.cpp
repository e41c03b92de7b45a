#include <teaching/prediction.h>

#include <pseudocode/interpreter.h>
#include <pseudocode/messagetext.h>
#include <pseudocode/program.h>
#include <pseudocode/stepdescription.h>
#include <pseudocode/trace.h>

#include <algorithm>
#include <cctype>

namespace teaching {

using namespace pseudocode;

namespace {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) lines.pop_back();
    if (text.empty()) lines.clear();
    return lines;
}

bool blank(const std::string& line) { return lineValues(line).empty(); }

std::string sourceLine(const Program& p, std::uint32_t line) {
    std::uint32_t current = 1;
    std::size_t start = 0;
    const std::string& s = p.source;
    for (std::size_t i = 0; i < s.size() && current < line; ++i) {
        if (s[i] == '\n' || s[i] == '\r') {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++current;
            start = i + 1;
        }
    }
    std::size_t end = start;
    while (end < s.size() && s[end] != '\n' && s[end] != '\r') ++end;
    std::string text = s.substr(start, end - start);
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool inside(const Program& p, std::uint32_t stmt, std::uint32_t loop) {
    for (std::uint32_t s = stmt; s != kNone; s = p.stmts[s].loopParent) {
        if (s == loop) return true;
    }
    return false;
}

// " (i = 16, n = 15)": the values a loop's condition was tested with.
std::string conditionValues(const Program& p, std::uint32_t loop, const TraceState& state) {
    const std::string text = describeValues(p, state, p.conditionSlots[loop]);
    return text.empty() ? text : " (" + text + ")";
}

// Where output line `index` comes from: its print, the loops and the values.
std::string origin(const Program& p, const Trace& trace, std::size_t printStep) {
    const Step s = trace.step(printStep);
    const TraceState state = trace.stateAfter(printStep);
    std::string text = "It is printed at step " + std::to_string(printStep + 1) + " by line " +
                       std::to_string(s.pos.line) + ", " + quote(sourceLine(p, s.pos.line));
    const std::string passes = describePasses(p, state);
    if (!passes.empty()) text += ", in " + passes;
    const std::string values = describeValues(p, state);
    if (!values.empty()) text += ", when " + values;
    return text + ".";
}

// Why the loop around a print still runs at that print.
std::string stillRuns(const Program& p, const Trace& trace, std::size_t printStep) {
    const TraceState state = trace.stateAfter(printStep);
    if (state.loops.empty()) return {};
    const LoopPass& loop = state.loops.back();
    const Stmt& s = p.stmts[loop.stmt];
    const std::string name = "the " + quote(loopName(p, loop.stmt)) + " loop";
    if (s.kind == StmtKind::For) {
        const std::int64_t v = state.values[s.slot];
        // The bound, from the first value and the number of passes.
        const auto value = static_cast<std::uint64_t>(v);
        const std::uint64_t first = s.downto ? value + (loop.pass - 1) : value - (loop.pass - 1);
        const auto bound =
            static_cast<std::int64_t>(s.downto ? first - *loop.lastPass : first + *loop.lastPass);
        const std::string boundText(p.textOf(p.exprs[s.e2]));
        // The bound was worked out once, when the loop started: its
        // expression may have another value by now.
        std::string since =
            std::to_string(v) + (s.downto ? " >= " : " <= ") + std::to_string(bound);
        if (boundText != std::to_string(bound)) {
            since +=
                ", the end value it worked out from " + oneLine(boundText) + " when it started";
        }
        return " " + std::string(1, static_cast<char>(std::toupper(name[0]))) + name.substr(1) +
               " still runs when " + p.names[s.slot] + " = " + std::to_string(v) + ", since " +
               since + ".";
    }
    // The test that began this pass.
    for (std::size_t i = printStep; i-- > 0;) {
        const Step t = trace.step(i);
        if (t.stmt != loop.stmt || t.kind != StepKind::Test) continue;
        const bool wanted = s.kind == StmtKind::While ? t.value == 1 : t.value == 0;
        if (!wanted) break;
        return " The loop still runs: at step " + std::to_string(i + 1) + " its test " +
               quote(p.conditions[s.condition]) + " is " + (t.value ? "true" : "false") +
               conditionValues(p, loop.stmt, trace.stateAfter(i)) + ".";
    }
    return " It is in the first pass of " + name + ".";
}

// Whether `loop` starts another pass after step `from`.
bool passesAgain(const Program& p, const Trace& trace, std::uint32_t loop, std::size_t from) {
    const StmtKind kind = p.stmts[loop].kind;
    for (std::size_t i = from + 1; i < trace.size(); ++i) {
        const Step t = trace.step(i);
        if (t.stmt != loop) continue;
        if (t.kind == StepKind::ForPass) return true;
        if (t.kind == StepKind::Test && (kind == StmtKind::While ? t.value == 1 : t.value == 0)) {
            return true;
        }
    }
    return false;
}

// How the output ends after its last line: the step where the loop whose
// end ends the output ends. That is the outermost of the loops around the
// last print that makes no further pass: an inner loop that ends while its
// outer one also stops ends nothing by itself.
std::pair<std::string, std::optional<std::size_t>> ending(const Program& p, const Trace& trace,
                                                          std::size_t lastPrint) {
    const TraceState state = trace.stateAfter(lastPrint);
    if (state.loops.empty()) return {{}, std::nullopt};
    std::uint32_t loop = state.loops.back().stmt;
    for (std::size_t k = state.loops.size() - 1; k-- > 0;) {
        if (passesAgain(p, trace, state.loops[k].stmt, lastPrint)) break;
        loop = state.loops[k].stmt;
    }
    const Stmt& s = p.stmts[loop];
    const std::string name = quote(loopName(p, loop));
    std::optional<std::size_t> lastPass;
    for (std::size_t i = lastPrint + 1; i-- > 0;) {
        const Step t = trace.step(i);
        if (t.stmt == loop && t.kind == StepKind::ForPass) {
            lastPass = i;
            break;
        }
    }
    for (std::size_t i = lastPrint + 1; i < trace.size(); ++i) {
        const Step t = trace.step(i);
        if (!inside(p, t.stmt, loop)) break;
        if (t.stmt == loop && t.kind == StepKind::Test &&
            (s.kind == StmtKind::While ? t.value == 0 : t.value == 1)) {
            return {" The " + name + " loop ends at step " + std::to_string(i + 1) + ": its test " +
                        quote(p.conditions[s.condition]) + " is " + (t.value ? "true" : "false") +
                        " there" + conditionValues(p, loop, trace.stateAfter(i)) + ".",
                    i};
        }
        if (t.stmt == loop && t.kind == StepKind::ForPass) lastPass = i;
    }
    if (s.kind == StmtKind::For) {
        const std::size_t at = lastPass.value_or(lastPrint);
        const TraceState end = trace.stateAfter(at);
        const std::string value = std::to_string(end.values[s.slot]);
        const std::string bound = oneLine(p.textOf(p.exprs[s.e2]));
        // The end value was worked out from its expression when the loop
        // started; the expression's variables may hold other values by now.
        return {" The " + name + " loop ends after its last pass, with " + p.names[s.slot] + " = " +
                    value +
                    (bound == value ? ", its end value."
                                    : ", the end value it worked out from " + quote(bound) +
                                          " when it started."),
                at};
    }
    return {{}, std::nullopt};
}

}  // namespace

std::vector<std::string> lineValues(std::string_view line) {
    std::vector<std::string> values;
    std::string current;
    for (const char c : line) {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!current.empty()) values.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) values.push_back(std::move(current));
    return values;
}

PredictionResult checkPrediction(std::string_view prediction, const RunResult& run) {
    PredictionResult r;
    std::vector<std::string> predicted = splitLines(prediction);
    while (!predicted.empty() && blank(predicted.back())) predicted.pop_back();
    const OutputLines& output = run.output;
    const Trace& trace = run.trace;

    if (output.empty()) {
        std::vector<std::string> only =
            predicted.size() == 1 ? lineValues(predicted[0]) : std::vector<std::string>();
        for (std::string& word : only) {
            for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // "No Output", in any case, is what the main window shows for none.
        const bool noOutput = only == std::vector<std::string>{"no", "output"};
        r.correct = predicted.empty() || noOutput;
        r.lineRight.assign(predicted.size(), r.correct);
        if (r.correct) {
            r.explanation = "Correct: the program prints nothing.";
            return r;
        }
        r.mismatch = Mismatch::Extra;
        r.line = 1;
        r.written = predicted[0];
        r.explanation = "Line 1 is extra: the program prints nothing.";
        return r;
    }

    // The step of each output line; none when the run kept no trace.
    std::vector<std::size_t> printSteps;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace.step(i).kind == StepKind::Print) printSteps.push_back(i);
    }
    r.lineRight.resize(predicted.size());
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < predicted.size(); ++i) {
        r.lineRight[i] = i < output.size() && lineValues(predicted[i]) == lineValues(output[i]);
        if (!r.lineRight[i] && !first) first = i;
    }
    if (!first && predicted.size() < output.size()) first = predicted.size();
    if (!first) {
        r.correct = true;
        r.explanation = (output.size() == 1
                             ? std::string("Correct: the one line matches")
                             : "Correct: all " + std::to_string(output.size()) + " lines match") +
                        " what the program prints.";
        return r;
    }
    const std::size_t k = *first;
    r.line = k + 1;
    const std::string lineName = "Line " + std::to_string(k + 1);
    const Program* p = trace.program();
    const bool traced = p && printSteps.size() == output.size();
    if (k < predicted.size() && k < output.size()) {
        r.mismatch = Mismatch::Different;
        r.written = predicted[k];
        r.printed = std::string(output[k]);
        r.explanation = lineName + " is wrong: you wrote " + quote(r.written) +
                        ", but the program prints " + quote(r.printed) + ".";
        if (traced) {
            r.step = printSteps[k];
            r.explanation += " " + origin(*p, trace, printSteps[k]);
        }
    } else if (k < output.size()) {
        r.mismatch = Mismatch::Missing;
        r.printed = std::string(output[k]);
        r.explanation =
            lineName + " is missing: the program prints " + quote(r.printed) + " there.";
        if (traced) {
            r.step = printSteps[k];
            r.explanation +=
                " " + origin(*p, trace, printSteps[k]) + stillRuns(*p, trace, printSteps[k]);
        }
    } else {
        r.mismatch = Mismatch::Extra;
        r.written = predicted[k];
        r.explanation = lineName + " is extra: the program prints only " +
                        std::to_string(output.size()) + (output.size() == 1 ? " line." : " lines.");
        if (traced) {
            auto [why, step] = ending(*p, trace, printSteps.back());
            r.explanation += why;
            r.step = step;
        }
    }
    return r;
}

}  // namespace teaching
