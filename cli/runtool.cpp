/*
 * Turns a command line into one job and an exit status. runTool parses the arguments, answers help
 * and version itself, and hands exercises, exports and class reports to their own functions;
 * otherwise it reads a program, checks it and runs it, either to judge a prediction or to print
 * the output or a trace table. Results go to `out` and complaints to `err`, so a script can keep
 * them apart. Where a result is flushed, the stream is tested before a status is chosen, because a
 * buffered write may fail only at the flush.
 */
#include "runtool.h"

#include "options.h"
#include "verdict.h"

#include <classreport/report.h>
#include <classreport/sources.h>
#include <filewriting/wholefile.h>
#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/programfile.h>
#include <pseudocode/tracetable.h>
#include <pseudocode/utf8.h>
#include <questionbank/bank.h>
#include <questionbank/gift.h>
#include <questionbank/moodlexml.h>
#include <teaching/exercises.h>
#include <teaching/misconceptions.h>
#include <teaching/prediction.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

namespace {

// Printed both after a bad command line and at the head of --help, with other text straight behind
// it, so it has to end in a line break.
constexpr const char* kUsage =
    "Usage: cyclework-run [--trace[=text|csv|markdown]] [--max-steps N] FILE\n"
    "       cyclework-run --predict PREDICTION [--json] [--max-steps N] FILE\n"
    "       cyclework-run --exercise CODE|KIND|list\n"
    "       cyclework-run --export moodle|gift --kinds K1,K2,...|all [--count N] [--seed S]\n"
    "                     [--style multichoice|shortanswer[,...]] [-o FILE]\n"
    "       cyclework-run --class-report [--json|--csv] RECORD|FOLDER|ZIP...\n";

// The defaults, limits and exit statuses here are plain text: changing one in the code does not
// change it here, so both have to be edited together.
constexpr const char* kHelp =
    "Runs a Cyclework pseudocode program and prints what it prints.\n"
    "\n"
    "  FILE                 the program, UTF-8 text of at most 1 MB; - reads standard input\n"
    "  --trace[=FORMAT]     print the trace table instead: one row per step, with the\n"
    "                       columns Step, Line, each variable, each condition and Output;\n"
    "                       FORMAT is text (the default), csv or markdown\n"
    "  --predict PREDICTION judge the predicted output in the file PREDICTION (- reads\n"
    "                       standard input): the first wrong line and why, and the\n"
    "                       beliefs about loops that give exactly that output\n"
    "  --json               with --predict: the verdict as one JSON object\n"
    "  --exercise CODE      print the exercise of that code (KIND-v2-SEED; an older\n"
    "                       KIND-SEED gives its program as before); with a KIND,\n"
    "                       a new one of that kind, its code on standard error; with\n"
    "                       list, each kind, its title and the beliefs it tells apart\n"
    "  --export FORMAT      write a question bank of exercises for a learning platform:\n"
    "                       FORMAT is moodle (Moodle XML) or gift; each wrong answer\n"
    "                       that a belief about loops gives is an answer, with feedback\n"
    "                       naming the belief\n"
    "  --kinds LIST         with --export: the kinds, by name, or all\n"
    "  --count N            with --export: exercises of each kind (default 10, at most 200)\n"
    "  --seed S             with --export: the same seed gives the same bank (default 1)\n"
    "  --style LIST         with --export: multichoice (the default), shortanswer, or both\n"
    "  -o FILE              with --export: the file to write (default standard output)\n"
    "  --class-report       report on a class's practice records (files, folders of\n"
    "                       them, or ZIPs): the beliefs named, most common first, the\n"
    "                       kinds mastered, and each student; --json or --csv as data\n"
    "  --max-steps N        stop after N steps (default 1000000; at most 1000000000,\n"
    "                       or 10000000 with --trace or --predict)\n"
    "  -h, --help           show this help\n"
    "  --version            show the version\n"
    "\n"
    "Errors and warnings go to standard error as FILE:LINE:COLUMN: error: message.\n"
    "Exit status: 0 the program ran to its end (with --predict: the prediction is\n"
    "right), 1 it has an error, 2 wrong use, an unreadable file or output that could\n"
    "not be written, 3 the step limit was reached, 4 the prediction is wrong.\n";

// Passes on each printed line as the run produces it, so a long program shows its output while it
// runs and what it printed before an error is kept.
class StreamSink final : public pseudocode::OutputSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    bool line(std::string_view text) override {
        // Written by length, since a string_view need not end in a NUL.
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
        out_.put('\n');
        // A failed stream stays failed, so one bad write makes this and every later call return
        // false until someone clears the stream.
        return bool(out_);
    }

private:
    // Borrowed, not owned: the stream must outlive the sink.
    std::ostream& out_;
};

// Output that did not reach its file is a failure, never a silent success.
int outputFailed(std::ostream& err) {
    // Copied before anything is written to `err`, because that write may itself change errno. With
    // a zero code the message ends without a reason.
    const int code = errno;
    err << "cyclework-run: the output could not be written"
        << (code != 0 ? std::string(": ") + std::strerror(code) : std::string()) << '\n';
    return kExitUsage;
}

// Why the file cannot be run, in the words of a command-line tool.
std::string problemText(const pseudocode::ProgramFile& file) {
    using Problem = pseudocode::ProgramFile::Problem;
    // The phrases follow "NAME: " in the caller's message, so they have no subject of their own.
    // There is no default case, which lets a compiler point out a problem added later without
    // words here.
    switch (file.problem) {
        case Problem::Missing:
            return "no such file";
        case Problem::Directory:
            return "is a directory, not a program file";
        case Problem::TooLarge:
            return "is larger than 1 MB: a program may be at most " +
                   std::to_string(pseudocode::kMaxProgramBytes) + " bytes";
        case Problem::Unreadable:
        case Problem::None:
            break;
    }
    // Reached for Unreadable, where the reader's own reason is the best there is. The callers ask
    // only once they know the problem is not None.
    return file.reason;
}

// Joins the name to the formatted diagnostic with a bare colon, which gives the FILE:LINE:COLUMN
// form that the help describes.
void report(std::ostream& err, const std::string& name, const pseudocode::Diagnostic& d) {
    err << name << ':' << pseudocode::formatDiagnostic(d) << '\n';
}

// --exercise: the program of a code, a new one of a kind, or the kinds.
int printExercise(const std::string& what, std::ostream& out, std::ostream& err) {
    // Tested before any lookup, so "list" is never taken for a code or a kind.
    if (what == "list") {
        for (const teaching::ExerciseKind& kind : teaching::exerciseKinds()) {
            out << kind.name << '\t' << kind.title << '\t';
            // The comma goes before every belief but the first: beliefs a and b print as "a,b",
            // and a kind without beliefs leaves its third column empty.
            for (std::size_t i = 0; i < kind.beliefs.size(); ++i) {
                out << (i > 0 ? "," : "") << kind.beliefs[i];
            }
            out << '\n';
        }
        return kExitFinished;
    }
    // A full code is tried first; only text that is not one is taken as the name of a kind below.
    std::optional<teaching::Exercise> exercise = teaching::exerciseFromCode(what);
    if (!exercise) {
        // A kind alone: a seed of the system's choosing, said with its code.
        std::random_device device;
        // Two 32-bit draws fill 64 bits, and the remainder keeps the seed from 0 to 999999, at
        // most six digits to type. The first draw is widened before the shift, since shifting a
        // 32-bit value by 32 is undefined.
        const std::uint64_t seed = (std::uint64_t(device()) << 32 | device()) % 1'000'000;
        exercise = teaching::makeExercise(what, seed);
        // The code goes to standard error so that standard output holds the program alone and can
        // be redirected to a file, while the reader still learns how to get this exercise again.
        if (exercise) err << "exercise: " << exercise->code << '\n';
    }
    if (!exercise) {
        err << "cyclework-run: '" << what
            << "' is no exercise code or kind (see cyclework-run --exercise list)\n";
        return kExitUsage;
    }
    out << exercise->program << '\n';
    out.flush();
    return out ? kExitFinished : outputFailed(err);
}

// --export: the bank, written whole or not at all. Questions that cannot be
// made are said on standard error, one line each.
int exportBank(const Export& e, std::ostream& out, std::ostream& err) {
    const questionbank::Bank bank = questionbank::makeBank(e.request);
    // Questions left out do not change the exit status: the rest of the bank is still written, and
    // the result is success if that writing succeeds.
    for (const std::string& line : bank.leftOut) err << "cyclework-run: " << line << '\n';
    // The bank is built in memory first, because writeWholeFile takes all the bytes in one call.
    std::ostringstream text;
    if (e.format == Export::Format::Moodle) {
        questionbank::writeMoodleXml(bank, text);
    } else {
        questionbank::writeGift(bank, text);
    }
    // Moving the stream lets str() hand over its buffer instead of copying it; `text` is not used
    // after this.
    const std::string written = std::move(text).str();
    if (e.outputFile.empty()) {
        out << written;
        out.flush();
        return out ? kExitFinished : outputFailed(err);
    }
    // Whole or not at all, and only over a file: a device, a FIFO or a
    // folder named by -o is refused.
    const std::string why = filewriting::writeWholeFile(e.outputFile, written);
    // An empty string means the file was written; anything else is the reason it was not.
    if (!why.empty()) {
        err << "cyclework-run: " << e.outputFile << ": cannot be written: " << why << '\n';
        return kExitUsage;
    }
    return kExitFinished;
}

// --class-report: what could not be read is said a line each; some record
// must have been read, and the status says whether everything was.
int classReport(const Options& o, std::ostream& out, std::ostream& err) {
    const classreport::Gathered gathered = classreport::gatherRecords(*o.classReport);
    for (const std::string& line : gathered.skipped) err << "cyclework-run: " << line << '\n';
    // Without a single record there is nothing to report on, so this is a failure of use and
    // nothing is printed on `out`.
    if (gathered.records.empty()) {
        err << "cyclework-run: no practice record could be read\n";
        return kExitUsage;
    }
    const classreport::ClassReport report = classreport::makeReport(gathered);
    for (const std::string& line : report.sameNames) {
        err << "cyclework-run: records with the same name, kept apart: "
            << classreport::printable(line) << '\n';
    }
    // JSON is asked about first and would win if both flags were set; text is the form when
    // neither is.
    if (o.json) {
        classreport::writeReportJson(report, out);
    } else if (o.csv) {
        classreport::writeReportCsv(report, out);
    } else {
        classreport::writeReportText(report, out);
    }
    out.flush();
    if (!out) return outputFailed(err);
    // With three files of which one is skipped, the report covers the other two and the status is
    // kExitSomeSkipped, so a script can tell it from a complete one. Failed output has already
    // returned above and outranks this.
    return gathered.skipped.empty() ? kExitFinished : kExitSomeSkipped;
}

// The predicted output: text like a program's, or why it cannot be judged.
std::string readPrediction(const std::string& path, std::string& text) {
    const pseudocode::ProgramFile file = pseudocode::readProgramFile(path);
    // Size and folder get words of their own here because problemText speaks of a program; the
    // remaining problems share its wording.
    if (file.problem == pseudocode::ProgramFile::Problem::TooLarge) {
        return "is larger than 1 MB: a prediction may be at most " +
               std::to_string(pseudocode::kMaxProgramBytes) + " bytes";
    }
    if (file.problem != pseudocode::ProgramFile::Problem::None) {
        return file.problem == pseudocode::ProgramFile::Problem::Directory
                   ? "is a directory, not a prediction file"
                   : problemText(file);
    }
    if (const auto bad = pseudocode::checkUtf8(file.text)) {
        return "is not UTF-8 text (line " + std::to_string(bad->pos.line) + ", column " +
               std::to_string(bad->pos.column) + ")";
    }
    // A separate test, since a NUL byte is valid UTF-8 and passes the check above.
    if (file.text.find('\0') != std::string::npos) return "is not text: it holds a NUL byte";
    // Set only once every test has passed, so after a failure the caller's string is unchanged.
    text = file.text;
    return {};
}

// The prediction held against the run, and the beliefs that explain it.
Verdict judge(const std::shared_ptr<const pseudocode::Program>& program,
              const pseudocode::RunResult& result, std::string_view prediction,
              std::uint64_t maxSteps) {
    const teaching::PredictionResult r = teaching::checkPrediction(prediction, result);
    Verdict v;
    v.correct = r.correct;
    // Left empty for a right prediction, which the JSON form prints as null.
    if (!r.correct) v.firstWrongLine = r.line;
    v.message = r.explanation;
    v.layout = r.layout;
    if (result.end == pseudocode::RunEnd::StepLimit) {
        v.message +=
            " (The run reached the step limit: the prediction is judged against what it "
            "printed until then.)";
    }
    // Beliefs are looked for only when the prediction is wrong: a right one needs no explaining,
    // and the search is skipped.
    if (!r.correct) {
        v.misconceptions = teaching::Diagnoser(program, result, maxSteps).diagnose(prediction);
    }
    return v;
}

}  // namespace

int runTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.error.empty()) {
        err << "cyclework-run: " << parsed.error << '\n'
            << kUsage << "Try 'cyclework-run --help' for more.\n";
        return kExitUsage;
    }
    const Options& o = parsed.options;
    if (o.help) {
        out << kUsage << '\n' << kHelp;
        return kExitFinished;
    }
    if (o.version) {
        out << "cyclework-run " << CYCLEWORK_VERSION << '\n';
        return kExitFinished;
    }

    // These three return before any program file is read, so `o.file` plays no part in them.
    if (o.exercise) return printExercise(*o.exercise, out, err);
    if (o.exportBank) return exportBank(*o.exportBank, out, err);
    if (o.classReport) return classReport(o, out, err);

    // For messages only; the reader below still gets the "-" itself.
    const std::string name = o.file == "-" ? "<stdin>" : o.file;
    const pseudocode::ProgramFile file = pseudocode::readProgramFile(o.file);
    if (file.problem != pseudocode::ProgramFile::Problem::None) {
        err << "cyclework-run: " << name << ": " << problemText(file) << '\n';
        return kExitUsage;
    }
    std::string prediction;
    if (o.prediction) {
        // Read before the program is checked, so an unusable prediction gives status 2 even when
        // the program has errors too.
        const std::string why = readPrediction(*o.prediction, prediction);
        if (!why.empty()) {
            err << "cyclework-run: " << (*o.prediction == "-" ? "<stdin>" : *o.prediction) << ": "
                << why << '\n';
            return kExitUsage;
        }
    }
    const pseudocode::CheckResult checked = pseudocode::check(file.text);
    // A copy, because an error met during the run is added to it later. It may hold warnings even
    // when the program can run.
    std::vector<pseudocode::Diagnostic> diagnostics = checked.diagnostics;
    if (!checked.program) {
        for (const auto& d : diagnostics) report(err, name, d);
        return kExitProgramError;
    }
    if (o.prediction) {
        pseudocode::RunOptions options;
        options.maxSteps = o.maxSteps;
        const pseudocode::RunResult result = pseudocode::run(checked.program, options);
        if (result.error) diagnostics.push_back(*result.error);
        // The run's error was appended last, so sorting is what puts it in its place among the
        // checker's findings.
        pseudocode::sortDiagnostics(diagnostics);
        for (const auto& d : diagnostics) report(err, name, d);
        // A program that fails has no output to judge.
        if (result.end == pseudocode::RunEnd::Error) return kExitProgramError;
        const Verdict verdict = judge(checked.program, result, prediction, o.maxSteps);
        if (o.json) {
            writeVerdictJson(verdict, out);
        } else {
            writeVerdictText(verdict, out);
        }
        out.flush();
        if (!out) return outputFailed(err);
        // The step limit outranks the verdict: even a prediction that matches what was printed so
        // far ends with kExitStepLimit, not success.
        if (result.end == pseudocode::RunEnd::StepLimit) return kExitStepLimit;
        return verdict.correct ? kExitFinished : kExitWrongPrediction;
    }

    pseudocode::RunOptions options;
    options.maxSteps = o.maxSteps;
    options.recordTrace = o.trace;
    StreamSink sink(out);
    // With a trace, the program's lines must not reach `out` by themselves; they appear in the
    // table, which is built from the result after the run.
    if (!o.trace) options.output = &sink;
    const pseudocode::RunResult result = pseudocode::run(checked.program, options);
    if (o.trace) {
        pseudocode::writeTable(pseudocode::TraceTable(result.trace, result.output), o.format, out);
    }
    // Flushed before the diagnostics are written, so the program's output comes ahead of its
    // errors when both go to one terminal.
    out.flush();
    // Lost output is reported ahead of the run's own ending, so a program that finished still
    // gives status 2 if its text did not arrive.
    if (!out || result.end == pseudocode::RunEnd::OutputFailed) return outputFailed(err);
    if (result.error) diagnostics.push_back(*result.error);
    pseudocode::sortDiagnostics(diagnostics);
    for (const auto& d : diagnostics) report(err, name, d);
    switch (result.end) {
        case pseudocode::RunEnd::Finished:
            return kExitFinished;
        case pseudocode::RunEnd::Error:
        // Already returned above; named here so that the switch covers each ending.
        case pseudocode::RunEnd::OutputFailed:
            return kExitProgramError;
        case pseudocode::RunEnd::StepLimit:
            return kExitStepLimit;
    }
    return kExitProgramError;
}
