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
                       std::to_string(s.pos.line) + " of the program, " +
                       quote(sourceLine(p, s.pos.line));
    const std::string passes = describePasses(p, state);
    if (!passes.empty()) text += ", in " + passes;
    const std::string values = describeValues(p, state);
    if (!values.empty()) text += ", when " + values;
    return text + ".";
}

// Why the loop around output line `line` still runs at its print. When the
// line before was printed in the same pass, the student has seen the pass
// begin: what goes on is the rest of its body.
std::string stillRuns(const Program& p, const Trace& trace,
                      const std::vector<std::size_t>& printSteps, std::size_t line) {
    const std::size_t printStep = printSteps[line];
    const TraceState state = trace.stateAfter(printStep);
    if (state.loops.empty()) return {};
    const LoopPass& loop = state.loops.back();
    const Stmt& s = p.stmts[loop.stmt];
    const std::string name = "the " + quote(loopName(p, loop.stmt)) + " loop";
    if (line > 0) {
        const TraceState before = trace.stateAfter(printSteps[line - 1]);
        const bool samePass =
            std::equal(before.loops.begin(), before.loops.end(), state.loops.begin(),
                       state.loops.end(), [](const LoopPass& a, const LoopPass& b) {
                           return a.stmt == b.stmt && a.pass == b.pass;
                       });
        if (samePass) {
            std::string pass = "pass " + std::to_string(loop.pass);
            if (s.kind == StmtKind::For) {
                pass += ", " + p.names[s.slot] + " = " + std::to_string(state.values[s.slot]);
            }
            return " Output line " + std::to_string(line) + " comes from the same pass of " + name +
                   " (" + pass +
                   "), and the pass goes on: it runs every statement of the loop's body.";
        }
    }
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

// Whether the prediction is laid out otherwise than the output: at its
// first wrong line it has more or fewer values than the output's line, and
// it has another number of lines. Then it is read as one run of values.
bool laidOutOtherwise(const PredictedOutput& predicted, const PrintedOutput& printed,
                      std::size_t k) {
    if (predicted.lineCount() == printed.lines.size()) return false;
    const std::size_t mine = predicted.values(k).size();
    const std::size_t theirs = lineValues(printed.lines[k]).size();
    return mine != theirs && mine > 0 && theirs > 0;
}

// The verdict on a prediction written in values: the first value that
// differs, where the program prints it, and how it lays its values out.
void inValues(PredictionResult& r, const PredictedOutput& predicted, const PrintedOutput& printed,
              const Program* p, const Trace& trace, const std::vector<std::size_t>& printSteps) {
    const PredictedOutput::Parting part = predicted.partInValues(printed);
    const OutputLines& output = printed.lines;
    const std::size_t m = part.printedLine;
    r.line = part.predictedLine + 1;
    r.lineRight.assign(predicted.lineCount(), false);
    for (std::size_t i = 0; i < part.predictedLine && i < r.lineRight.size(); ++i) {
        r.lineRight[i] = true;
    }
    r.written = part.predictedLine < predicted.lineCount() ? predicted.text(part.predictedLine)
                                                           : std::string();
    const std::string where = "output line " + std::to_string(m + 1);
    if (part.outputEnded) {
        r.mismatch = Mismatch::Extra;
        r.explanation =
            "Your values are right as far as the program prints them, but it prints "
            "no more: " +
            quote(part.written) + " and what follows are extra.";
        if (p) {
            auto [why, step] = ending(*p, trace, printSteps.back());
            r.explanation += why;
            r.step = step;
        }
    } else if (part.predictionEnded) {
        r.mismatch = Mismatch::Missing;
        r.printed = std::string(output[m]);
        r.explanation = "The values you wrote are right, but the program goes on: it prints " +
                        quote(part.printed) + " next, in " + where + ".";
        if (p) {
            r.step = printSteps[m];
            r.explanation +=
                " " + origin(*p, trace, printSteps[m]) + stillRuns(*p, trace, printSteps, m);
        }
    } else {
        r.mismatch = Mismatch::Different;
        r.printed = std::string(output[m]);
        r.explanation = "The value " + quote(part.written) + " is wrong: the program prints " +
                        quote(part.printed) + " there, in " + where +
                        (lineValues(r.printed).size() > 1 ? ", " + quote(r.printed) : "") + ".";
        if (p) {
            r.step = printSteps[m];
            r.explanation += " " + origin(*p, trace, printSteps[m]);
        }
    }
    r.explanation += " (The program prints its values " + layoutOf(output) + ".)";
}

}  // namespace

PredictionResult checkPrediction(std::string_view prediction, const RunResult& run) {
    PredictionResult r;
    const PredictedOutput predicted(prediction);
    const OutputLines& output = run.output;
    const Trace& trace = run.trace;
    const PrintedOutput printed{output, run.fractions};
    const std::size_t lines = predicted.lineCount();

    const Fit fit = predicted.fit(printed);
    if (fit != Fit::None) {
        r.correct = true;
        // "No Output" is a line of its own, and right.
        r.lineRight.assign(output.empty() && !predicted.blank() ? 1 : lines, true);
        if (output.empty()) {
            r.explanation = "Correct: the program prints nothing.";
        } else if (fit == Fit::Lines) {
            r.explanation =
                output.size() == 1   ? "Correct: the one line matches what the program prints."
                : output.size() == 2 ? "Correct: both lines match what the program prints."
                                     : "Correct: all " + std::to_string(output.size()) +
                                           " lines match what the program prints.";
        } else {
            r.valuesOnly = true;
            r.layout = layoutOf(output);
            r.explanation =
                "Correct: the values are right, in the right order. The program prints them " +
                r.layout + ".";
        }
        return r;
    }
    if (output.empty()) {
        r.lineRight.assign(lines, false);
        r.mismatch = Mismatch::Extra;
        r.line = 1;
        r.written = predicted.text(0);
        r.explanation = "Output line 1 is extra: the program prints nothing.";
        return r;
    }

    // The step of each output line; none when the run kept no trace.
    std::vector<std::size_t> printSteps;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace.step(i).kind == StepKind::Print) printSteps.push_back(i);
    }
    r.lineRight.resize(lines);
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < lines; ++i) {
        r.lineRight[i] = predicted.lineEquals(i, printed, i);
        if (!r.lineRight[i] && !first) first = i;
    }
    if (!first && lines < output.size()) first = lines;
    const std::size_t k = *first;
    const Program* p = trace.program();
    const bool traced = p && printSteps.size() == output.size();
    // Written in values rather than in the program's lines: judged so.
    if (k < lines && k < output.size() && laidOutOtherwise(predicted, printed, k)) {
        inValues(r, predicted, printed, traced ? p : nullptr, trace, printSteps);
        return r;
    }
    r.line = k + 1;
    const std::string lineName = "Output line " + std::to_string(k + 1);
    if (k < lines && k < output.size()) {
        r.mismatch = Mismatch::Different;
        r.written = predicted.text(k);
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
                " " + origin(*p, trace, printSteps[k]) + stillRuns(*p, trace, printSteps, k);
        }
    } else {
        r.mismatch = Mismatch::Extra;
        r.written = predicted.text(k);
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
