#include "options.h"

#include <charconv>

namespace {

std::optional<std::uint64_t> parseCount(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    bool haveFile = false;
    bool optionsEnded = false;
    std::optional<std::string> maxSteps;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const bool isOption = !optionsEnded && a.size() > 1 && a[0] == '-';
        if (!isOption) {
            if (haveFile) {
                parsed.error = "only one program file can be run at a time, not also '" + a + "'";
                return parsed;
            }
            o.file = a;
            haveFile = true;
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a.rfind("--trace=", 0) == 0) {
            o.trace = true;
            const std::string format = a.substr(8);
            if (format == "text") {
                o.format = pseudocode::TableFormat::Text;
            } else if (format == "csv") {
                o.format = pseudocode::TableFormat::Csv;
            } else if (format == "markdown") {
                o.format = pseudocode::TableFormat::Markdown;
            } else {
                parsed.error = "unknown trace format '" + format +
                               "': use --trace=text, --trace=csv or --trace=markdown";
                return parsed;
            }
        } else if (a == "--predict") {
            if (i + 1 == arguments.size()) {
                parsed.error = "--predict needs the file of the predicted output";
                return parsed;
            }
            o.prediction = arguments[++i];
        } else if (a.rfind("--predict=", 0) == 0) {
            o.prediction = a.substr(10);
        } else if (a == "--exercise") {
            if (i + 1 == arguments.size()) {
                parsed.error = "--exercise needs an exercise code, a kind, or list";
                return parsed;
            }
            o.exercise = arguments[++i];
        } else if (a.rfind("--exercise=", 0) == 0) {
            o.exercise = a.substr(11);
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--max-steps") {
            if (i + 1 == arguments.size()) {
                parsed.error = "--max-steps needs a number of steps";
                return parsed;
            }
            maxSteps = arguments[++i];
        } else if (a.rfind("--max-steps=", 0) == 0) {
            maxSteps = a.substr(12);
        } else {
            parsed.error = "unknown option '" + a + "'";
            return parsed;
        }
    }
    if (o.help || o.version) return parsed;
    if (o.exercise) {
        if (haveFile || o.trace || o.prediction || o.json || maxSteps) {
            parsed.error = "--exercise prints a program: it takes no file and no other option";
        }
        return parsed;
    }
    if (o.prediction && o.trace) {
        parsed.error = "--predict and --trace cannot be used together";
        return parsed;
    }
    if (o.json && !o.prediction) {
        parsed.error = "--json goes with --predict";
        return parsed;
    }
    if (o.prediction && o.prediction->empty()) {
        parsed.error = "--predict needs the file of the predicted output";
        return parsed;
    }
    // A verdict explains itself from the trace, so it is kept as with --trace.
    const bool traced = o.trace || o.prediction;
    if (maxSteps) {
        const auto n = parseCount(*maxSteps);
        const std::uint64_t limit = traced ? kMaxTracedSteps : kMaxStepsLimit;
        if (!n || *n < 1 || *n > limit) {
            parsed.error = "--max-steps takes a whole number from 1 to " +
                           std::string(o.trace        ? "10000000 with --trace"
                                       : o.prediction ? "10000000 with --predict"
                                                      : "1000000000") +
                           ", not '" + *maxSteps + "'";
            return parsed;
        }
        o.maxSteps = *n;
    }
    if (!haveFile) {
        parsed.error = "no program file given (use - to read standard input)";
    } else if (o.prediction == "-" && o.file == "-") {
        parsed.error = "the prediction and the program cannot both be read from standard input";
    }
    return parsed;
}
