#pragma once

#include <pseudocode/tracetable.h>
#include <questionbank/bank.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// --export FORMAT: which exercises, asked how, written where.
struct Export {
    enum class Format : unsigned char { Moodle, Gift };
    Format format = Format::Moodle;
    questionbank::BankRequest request;
    std::string outputFile;  // empty for standard output
};

// What the command line asks for.
struct Options {
    std::string file;  // "-" for standard input
    bool trace = false;
    pseudocode::TableFormat format = pseudocode::TableFormat::Text;
    std::uint64_t maxSteps = 1'000'000;
    // --predict: the file of the predicted output ("-" for standard input).
    std::optional<std::string> prediction;
    bool json = false;
    // --exercise: a code, a kind or "list".
    std::optional<std::string> exercise;
    // --export: a question bank of exercises.
    std::optional<Export> exportBank;
    // --class-report: the records, folders and ZIPs to report on.
    std::optional<std::vector<std::string>> classReport;
    bool csv = false;
    bool help = false;
    bool version = false;
};

inline constexpr std::uint64_t kMaxStepsLimit = 1'000'000'000;
inline constexpr std::uint64_t kMaxTracedSteps = 10'000'000;

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the arguments are right
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);
