/*
 * Turns the command line into Options, or into one error text. A single pass over the arguments
 * stores what they say; checks that depend on several options wait until it has ended, since
 * options may come in any order. Then one mode is settled, tried in this order: help or version,
 * class report, export, exercise, and last running a program, with or without a trace or
 * prediction. The modes after help refuse options that belong to another. Options can be half
 * filled when an error is set, so the error must be looked at first.
 */
#include "options.h"

#include <teaching/exercises.h>

#include <algorithm>
#include <charconv>

namespace {

// The whole text must be a number: "12x" stops short of the end, "-1" and " 5" do not start as an
// unsigned number, and one beyond 64 bits fails as out of range. All of these give nullopt, as
// does an empty text.
std::optional<std::uint64_t> parseCount(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Empty items are kept: "a,,b" gives a, an empty text and b, and an empty text gives one empty
// item, so a stray comma reaches the callers' checks.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // With no comma left, npos - start is still more than the rest is long, so substr takes
        // all of it.
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

// The options that only --export takes, checked once it is known.
struct ExportArguments {
    std::optional<std::string> kinds, count, seed, output;
    std::vector<std::string> styles;
    // An option given with an empty value, as in --count=, still counts as given.
    bool any() const { return kinds || count || seed || output || !styles.empty(); }
};

// Returns the error text, empty when all is well. The request is filled step by step, so after an
// error e holds only part of it.
std::string parseExport(const std::string& format, const ExportArguments& a, Export& e) {
    if (format == "moodle") {
        e.format = Export::Format::Moodle;
    } else if (format == "gift") {
        e.format = Export::Format::Gift;
    } else {
        return "unknown export format '" + format + "': use --export moodle or --export gift";
    }
    if (!a.kinds) return "--export needs --kinds K1,K2,... or --kinds all";
    e.request.kinds.clear();
    if (*a.kinds == "all") {
        for (const auto& kind : teaching::exerciseKinds()) e.request.kinds.emplace_back(kind.name);
    } else {
        // Kinds keep the order they are first named in, and a repeat is dropped: K1,K2,K1 asks for
        // K1 and K2.
        for (const std::string& kind : splitList(*a.kinds)) {
            if (!teaching::findExerciseKind(kind)) {
                return "unknown kind '" + kind + "' (see cyclework-run --exercise list)";
            }
            if (std::find(e.request.kinds.begin(), e.request.kinds.end(), kind) ==
                e.request.kinds.end()) {
                e.request.kinds.push_back(kind);
            }
        }
    }
    if (a.count) {
        const auto n = parseCount(*a.count);
        // The bound is tested on the 64-bit value, before it is narrowed to int.
        if (!n || *n < 1 || *n > std::uint64_t(questionbank::kMostPerKind)) {
            return "--count takes a whole number from 1 to " +
                   std::to_string(questionbank::kMostPerKind) + ", not '" + *a.count + "'";
        }
        e.request.count = int(*n);
    }
    if (a.seed) {
        const auto s = parseCount(*a.seed);
        if (!s) return "--seed takes a whole number from 0 up, not '" + *a.seed + "'";
        e.request.seed = *s;
    }
    // Without --style the request keeps the styles it starts with. With it, each use adds its
    // list: multichoice, then shortanswer,multichoice, gives two styles.
    if (!a.styles.empty()) {
        e.request.styles.clear();
        for (const std::string& list : a.styles) {
            for (const std::string& style : splitList(list)) {
                questionbank::Style s;
                if (style == "multichoice") {
                    s = questionbank::Style::MultipleChoice;
                } else if (style == "shortanswer") {
                    s = questionbank::Style::ShortAnswer;
                } else {
                    return "unknown question style '" + style +
                           "': use --style multichoice, shortanswer or both";
                }
                if (std::find(e.request.styles.begin(), e.request.styles.end(), s) ==
                    e.request.styles.end()) {
                    e.request.styles.push_back(s);
                }
            }
        }
    }
    if (a.output) {
        if (a.output->empty()) return "-o needs the file to write";
        e.outputFile = *a.output == "-" ? std::string() : *a.output;
    }
    return {};
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    bool haveFile = false;
    // A class report takes any number of paths, before or after the option.
    const bool classReport =
        std::find(arguments.begin(), arguments.end(), "--class-report") != arguments.end();
    // Filled in every mode, but only a class report uses it; a program run goes by o.file.
    std::vector<std::string> paths;
    bool optionsEnded = false;
    // Kept as text: the highest number allowed depends on --trace and --predict, which may come
    // later.
    std::optional<std::string> maxSteps;
    std::optional<std::string> exportFormat;
    ExportArguments exportArguments;
    // An option's value: the next argument, or the text after "=".
    const auto value = [&](std::size_t& i, const std::string& name,
                           std::optional<std::string>& into) {
        const std::string& a = arguments[i];
        if (a == name) {
            // Only a name with nothing after it fails. Otherwise the next argument is taken
            // whatever it looks like, so "-o -" works, and moving i on keeps the loop from reading
            // it again.
            if (i + 1 == arguments.size()) return false;
            into = arguments[++i];
        } else {
            // For --count=5 the name has 7 characters, so the value starts at position 8 and is 5.
            into = a.substr(name.size() + 1);
        }
        return true;
    };
    const auto is = [](const std::string& a, const std::string& name) {
        return a == name || a.rfind(name + "=", 0) == 0;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A lone - is a path (standard input), so an option needs more than one character; after
        // -- nothing is an option.
        const bool isOption = !optionsEnded && a.size() > 1 && a[0] == '-';
        if (!isOption) {
            paths.push_back(a);
            if (haveFile && !classReport) {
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
            // The format is left alone, so --trace=csv followed by --trace still gives CSV.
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
        } else if (is(a, "--export") || is(a, "--kinds") || is(a, "--count") || is(a, "--seed") ||
                   is(a, "--style") || a == "-o") {
            const std::string name = a.substr(0, a.find('='));
            std::optional<std::string> v;
            if (!value(i, name, v)) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            // A repeated option replaces the earlier value, except --style, whose lists add up.
            if (name == "--export") exportFormat = v;
            if (name == "--kinds") exportArguments.kinds = v;
            if (name == "--count") exportArguments.count = v;
            if (name == "--seed") exportArguments.seed = v;
            if (name == "--style") exportArguments.styles.push_back(*v);
            if (name == "-o") exportArguments.output = v;
        } else if (a == "--class-report") {
        } else if (a == "--csv") {
            o.csv = true;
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
    // Help and version win over the checks below, but not over an error found in the loop, which
    // has returned already.
    if (o.help || o.version) return parsed;
    if (classReport) {
        if (o.trace || o.prediction || maxSteps || o.exercise || exportFormat ||
            exportArguments.any()) {
            parsed.error = "--class-report takes records, folders or ZIPs, and --json or --csv";
        } else if (paths.empty()) {
            parsed.error = "--class-report needs the practice records: files, folders or ZIPs";
        } else if (o.json && o.csv) {
            parsed.error = "--json and --csv cannot be used together";
        }
        o.classReport = paths;
        return parsed;
    }
    // From here on there is no class report, so --csv has nothing to apply to.
    if (o.csv) {
        parsed.error = "--csv goes with --class-report";
        return parsed;
    }
    if (exportFormat) {
        if (haveFile || o.trace || o.prediction || o.json || maxSteps || o.exercise) {
            parsed.error =
                "--export writes a question bank: it takes no file and no option "
                "but --kinds, --count, --seed, --style and -o";
            return parsed;
        }
        Export e;
        parsed.error = parseExport(*exportFormat, exportArguments, e);
        o.exportBank = std::move(e);
        return parsed;
    }
    // Refused and not ignored, so that leaving out --export does not silently run a program
    // instead.
    if (exportArguments.any()) {
        parsed.error = "--kinds, --count, --seed, --style and -o go with --export";
        return parsed;
    }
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
    // --predict= gets this far with an empty name; the loop only catches a missing argument.
    if (o.prediction && o.prediction->empty()) {
        parsed.error = "--predict needs the file of the predicted output";
        return parsed;
    }
    // A verdict explains itself from the trace, so it is kept as with --trace.
    const bool traced = o.trace || o.prediction;
    if (maxSteps) {
        const auto n = parseCount(*maxSteps);
        // --max-steps 20000000 passes for a plain run, whose limit is 1000000000, but not with
        // --trace or --predict, whose limit is 10000000.
        const std::uint64_t limit = traced ? kMaxTracedSteps : kMaxStepsLimit;
        if (!n || *n < 1 || *n > limit) {
            // The limits are spelled out here: a change to kMaxTracedSteps or kMaxStepsLimit must
            // be made in this text too.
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
        // Both would read the one stream, and the first to read it to the end would leave nothing
        // for the other.
        parsed.error = "the prediction and the program cannot both be read from standard input";
    }
    return parsed;
}
