#pragma once

#include <questionbank/question.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

struct ClassSheet;
struct ProgramRun;
struct WorksheetOptions;

// What a run can be written out as. Each returns why it failed, or an empty
// string; a failure leaves no half-written file.

// The trace table as CSV, or as Markdown for a .md or .markdown name: the
// same table as `cyclework-run --trace` writes.
QString writeTraceFile(const ProgramRun& run, const QString& path);

// Why a worksheet of this run cannot be made (a program with errors has no
// trace table to give it columns); empty when it can.
QString worksheetRefusal(const ProgramRun& run);

// The worksheet as a PDF.
QString writeWorksheetPdf(const ProgramRun& run, const QString& path,
                          const WorksheetOptions& options);

// Which exercises a class set is made of: a kind a sheet, taken from
// `kinds` in turn or, by the seed, at random; `count` sheets (or, for a
// question bank, exercises of each kind).
struct ClassSetRequest {
    std::vector<std::string> kinds;
    bool atRandom = false;
    int count = 30;
    std::uint64_t seed = 0;
};

// The sheets, each titled with its code: of each kind, all with different
// numbers where the kind has that many.
std::vector<ClassSheet> classSetSheets(const ClassSetRequest& request);

// The class set as a PDF.
QString writeClassSetPdf(const std::vector<ClassSheet>& sheets, const QString& path);

// The same kinds as a question bank for a learning platform, in Moodle XML
// or in GIFT, in one or both styles; `leftOut` gets what could not be made.
enum class BankFormat : unsigned char { MoodleXml, Gift };
QString writeQuestionBank(const ClassSetRequest& request, BankFormat format,
                          const std::vector<questionbank::Style>& styles, const QString& path,
                          QStringList& leftOut);
