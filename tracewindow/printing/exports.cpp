/*
 * Turns a run or a class set request into the bytes of a file, and hands them to
 * writeFileAtomically. The file writers return an error text, where empty means written. A class
 * set on paper takes two calls: classSetSheets chooses a kind for each sheet, has exercisesOf find
 * the exercises and sheetOf run them, and writeClassSetPdf prints the result. A question bank goes
 * from the request to its file in one call. The random choices made here rest on the seed in the
 * request.
 */
#include "printing/exports.h"

#include "printing/worksheet.h"
#include "run/programrun.h"
#include "work/atomicwrite.h"

#include <questionbank/bank.h>
#include <questionbank/gift.h>
#include <questionbank/moodlexml.h>
#include <teaching/exercises.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QPdfWriter>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

QString writeTraceFile(const ProgramRun& run, const QString& path) {
    // The table may be read only after this check.
    if (!run.ran()) {
        return QCoreApplication::translate("Exports", "the program has errors, so it has no trace");
    }
    // The ending alone decides, in any case of letters: "Trace.MD" is Markdown, and a name with
    // any other ending gets CSV.
    const bool markdown = path.endsWith(".md", Qt::CaseInsensitive) ||
                          path.endsWith(".markdown", Qt::CaseInsensitive);
    const std::string table = pseudocode::formatTable(
        *run.table, markdown ? pseudocode::TableFormat::Markdown : pseudocode::TableFormat::Csv);
    return writeFileAtomically(path, QByteArray(table.data(), qsizetype(table.size())));
}

QString worksheetRefusal(const ProgramRun& run) {
    if (run.ran()) return {};
    return QCoreApplication::translate(
        "Exports",
        "The program has errors, so it has no trace table for a worksheet: its columns come "
        "from a run. Mend the errors first (see Problems).");
}

QString writeWorksheetPdf(const ProgramRun& run, const QString& path,
                          const WorksheetOptions& options) {
    // The same text that refuses a worksheet before the dialogs is the error here, so a caller
    // that skipped the question still gets a reason.
    if (const QString why = worksheetRefusal(run); !why.isEmpty()) return why;
    return writeFileAtomically(path, [&](QIODevice& file) {
        // The PDF writer lives inside the callback, so it is gone before writeFileAtomically has
        // control of the device again.
        QPdfWriter writer(&file);
        writer.setTitle(options.title);
        writer.setCreator(QStringLiteral("Cyclework Trace"));
        printWorksheet(run, options, writer);
        return true;
    });
}

namespace {

QString lines(const std::vector<std::string>& output) {
    // Two lines "1" and "2" become "1 / 2". No output gets words of its own, to tell it from a
    // single blank line.
    if (output.empty()) return QCoreApplication::translate("Exports", "No Output");
    QStringList shown;
    for (const std::string& line : output) shown.append(QString::fromStdString(line));
    return shown.join(QStringLiteral(" / "));
}

// Of one kind, from `seed` on: different programs first; a kind with fewer
// variants than asked for then repeats some under codes of their own.
std::vector<teaching::Exercise> exercisesOf(const std::string& kind, int count,
                                            std::uint64_t seed) {
    std::vector<teaching::Exercise> found;
    std::set<std::string> programs;
    std::set<std::uint64_t> used;
    // Bounds the search when a kind has few variants: a count of 3 from seed 10 tries seeds 10 to
    // 159. The max keeps a negative count from wrapping to a huge unsigned number.
    const std::uint64_t tries = 50u * std::uint64_t(std::max(count, 0));
    // The first pass takes only programs not seen yet; the second goes over the same seeds and
    // allows repeats. With 2 different programs and a count of 3, the first pass finds 2 and the
    // second adds one from the first unused seed that yields an exercise. The result can still be
    // shorter than the count if too few seeds yield one.
    for (const bool onlyNew : {true, false}) {
        for (std::uint64_t s = seed; int(found.size()) < count && s < seed + tries; ++s) {
            // A seed serves once, so the second pass cannot return an exercise the first already
            // took.
            if (used.count(s)) continue;
            auto exercise = teaching::makeExercise(kind, s);
            if (!exercise || (onlyNew && programs.count(exercise->program))) continue;
            programs.insert(exercise->program);
            used.insert(s);
            found.push_back(std::move(*exercise));
        }
    }
    return found;
}

ClassSheet sheetOf(const teaching::Exercise& exercise) {
    ClassSheet sheet;
    sheet.run = ProgramRun::make(exercise.program);
    const teaching::ExerciseKind* kind = teaching::findExerciseKind(exercise.kind);
    sheet.options.title =
        QCoreApplication::translate("Exports", "Exercise %1")
            .arg(QString::fromStdString(exercise.code)) +
        (kind ? QStringLiteral(": ") +
                    QString::fromUtf8(kind->title.data(), qsizetype(kind->title.size()))
              : QString());
    // Reads the table directly, so the program of an exercise has to be one that runs.
    sheet.options.rows = sheetRows(int(sheet.run->table->rowCount()));
    sheet.options.answerKey = true;
    sheet.code = QString::fromStdString(exercise.code);
    const questionbank::MadeQuestion made = questionbank::makeQuestion(exercise);
    // Stays empty when no question could be made, which differs from the "No Output" of a program
    // that prints nothing.
    sheet.output = made.question ? lines(made.question->output) : QString();
    if (made.question) {
        for (const questionbank::WrongAnswer& answer : made.question->wrong) {
            // Several beliefs can lead to the same wrong output, so their ids share one entry.
            QStringList names;
            for (const std::string& id : answer.beliefs) names.append(QString::fromStdString(id));
            // This entry is HTML, so the ids and the output are escaped before the tags go round
            // them; sheet.output above is left as plain text.
            sheet.beliefOutputs.append(names.join(QStringLiteral(", ")).toHtmlEscaped() + ": <tt>" +
                                       lines(answer.output).toHtmlEscaped() + "</tt>");
        }
    }
    return sheet;
}

}  // namespace

std::vector<ClassSheet> classSetSheets(const ClassSetRequest& request) {
    std::vector<ClassSheet> sheets;
    // Without kinds the remainder below would divide by zero, and a negative count would become a
    // huge vector size.
    if (request.kinds.empty() || request.count <= 0) return sheets;
    // The kind of each sheet, then as many exercises of each kind as it has
    // sheets.
    std::vector<std::size_t> kindOf(std::size_t(request.count));
    // The standard fixes this generator's sequence, and a plain remainder is used, not a library
    // distribution whose results may vary, so a seed gives the same kinds everywhere.
    std::mt19937_64 draw(request.seed);
    for (std::size_t i = 0; i < kindOf.size(); ++i) {
        // In turn, 5 sheets of 3 kinds get the kinds 0, 1, 2, 0, 1.
        kindOf[i] = request.atRandom ? std::size_t(draw() % request.kinds.size())
                                     : i % request.kinds.size();
    }
    std::vector<std::vector<teaching::Exercise>> exercises(request.kinds.size());
    for (std::size_t k = 0; k < request.kinds.size(); ++k) {
        // Each kind is asked once for all its sheets, because exercisesOf avoids repeated programs
        // only within one call. In the example above kinds 0 and 1 want 2 each and kind 2 wants 1.
        const int wanted = int(std::count(kindOf.begin(), kindOf.end(), k));
        exercises[k] = exercisesOf(request.kinds[k], wanted, request.seed);
    }
    // One position per kind, so the sheets keep the order of kindOf while each takes the next
    // exercise of its kind. A kind that came up short drops its later sheets, and the set is then
    // smaller than the count.
    std::vector<std::size_t> next(request.kinds.size(), 0);
    for (const std::size_t k : kindOf) {
        if (next[k] < exercises[k].size()) sheets.push_back(sheetOf(exercises[k][next[k]++]));
    }
    return sheets;
}

QString writeClassSetPdf(const std::vector<ClassSheet>& sheets, const QString& path) {
    return writeFileAtomically(path, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setTitle(QCoreApplication::translate("Exports", "Class set"));
        writer.setCreator(QStringLiteral("Cyclework Trace"));
        printClassSet(sheets, writer);
        return true;
    });
}

QString writeQuestionBank(const ClassSetRequest& request, BankFormat format,
                          const std::vector<questionbank::Style>& styles, const QString& path,
                          QStringList& leftOut) {
    questionbank::BankRequest bank;
    bank.kinds = request.kinds;
    // A count of 0 becomes 1 here, whereas classSetSheets answers it with no sheets. The request's
    // atRandom is not used for a bank.
    bank.count = std::clamp(request.count, 1, questionbank::kMostPerKind);
    bank.seed = request.seed;
    bank.styles = styles;
    const questionbank::Bank made = questionbank::makeBank(bank);
    // Added to what the caller's list already holds, and before the write, so the lines are there
    // even if writing fails.
    for (const std::string& line : made.leftOut) leftOut.append(QString::fromStdString(line));
    // The whole bank is put together in memory before the path is touched.
    std::ostringstream text;
    if (format == BankFormat::MoodleXml) {
        questionbank::writeMoodleXml(made, text);
    } else {
        questionbank::writeGift(made, text);
    }
    const std::string written = std::move(text).str();
    return writeFileAtomically(path, QByteArray(written.data(), qsizetype(written.size())));
}
