/*
 * Builds a small pseudocode program from a kind name, a seed and a version, and accepts only one
 * whose output tells the kind's beliefs apart. makeExercise takes the version's table, lets the
 * seed choose a shape and has drawProgram draw until the checker, the real run, traceable and
 * diagnostic all agree. exerciseFromCode goes the other way: it lowers a printed code, splits it
 * with readExerciseCode and calls makeExercise, so the program is drawn again and not looked up.
 * The limits here are therefore part of what a code means.
 */
#include <teaching/exercises.h>

#include "draw.h"
#include "shapes.h"

#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/trace.h>
#include <teaching/misconceptions.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <set>

namespace teaching {

using namespace pseudocode;

namespace {

// Hand-traceable numbers: few lines, few steps, small values.
constexpr std::size_t kMostLines = 12;
// Also the step limit of the real run in drawProgram. Changing a limit changes which draw is
// accepted first, and so the program behind a code already given out.
constexpr std::size_t kMostSteps = 200;
constexpr std::int64_t kLargestValue = 999;

bool traceable(const RunResult& run) {
    if (run.end != RunEnd::Finished || run.output.size() > kMostLines || run.steps > kMostSteps) {
        return false;
    }
    // Only assigned values and loop variables are bounded. A print step's value is the index of
    // its output line, so it says nothing about the size of the number printed.
    for (std::size_t i = 0; i < run.trace.size(); ++i) {
        const Step s = run.trace.step(i);
        if ((s.kind == StepKind::Assign || s.kind == StepKind::ForPass) &&
            std::llabs(s.value) > kLargestValue) {
            return false;
        }
    }
    return true;
}

// The real output and each separated belief's, all different, each counting.
bool diagnostic(const KindShapes& kind, const std::shared_ptr<const Program>& program,
                const RunResult& real) {
    // A belief can make a program run longer than it really does, so its runs get four times the
    // steps, 800.
    const Diagnoser diagnoser(program, real, kMostSteps * 4);
    std::set<std::vector<std::string>> outputs = {real.output.toVector()};
    for (const std::string_view id : kind.words.beliefs) {
        // No output means that the belief, applied everywhere, did not finish or printed what the
        // real run prints. A failed insert means two beliefs print the same, and an answer could
        // not tell which one the student holds.
        const auto output = diagnoser.outputEverywhere(id);
        if (!output || output->size() > kMostLines * 2 || !outputs.insert(*output).second) {
            return false;
        }
    }
    return true;
}

// Draws until the numbers make a good exercise; the draws follow from the
// seed, so the same seed always ends on the same program.
constexpr int kMostDraws = 256;

// Null for a version without a table; makeExercise then returns nothing.
const std::vector<KindShapes>* version(int v) {
    if (v == kFirstExerciseVersion) return &firstShapes();
    if (v == kExerciseVersion) return &currentShapes();
    return nullptr;
}

// Draws until the numbers make a good exercise of the shape.
std::string drawProgram(const KindShapes& kind, Maker make, Draw& draw) {
    for (int attempt = 0; attempt < kMostDraws; ++attempt) {
        std::string candidate = make(draw);
        const CheckResult checked = check(candidate);
        // The checker must complain exactly when the kind is meant to warn: an empty list is
        // turned down where warns is true, a filled one where it is false.
        if (!checked.program || checked.diagnostics.empty() == kind.words.warns) continue;
        RunOptions options;
        options.maxSteps = kMostSteps;
        const RunResult real = run(checked.program, options);
        if (traceable(real) && diagnostic(kind, checked.program, real)) return candidate;
    }
    // An empty string stands for failure; makeExercise then tries the next shape.
    return {};
}

}  // namespace

std::span<const ExerciseKind> exerciseKinds() {
    // Built once and kept, so the span and the pointers from findExerciseKind stay valid.
    static const std::vector<ExerciseKind> names = [] {
        std::vector<ExerciseKind> list;
        for (const KindShapes& k : currentShapes()) {
            list.push_back(k.words);
            list.back().shapes = static_cast<int>(k.shapes.size());
        }
        return list;
    }();
    return names;
}

const ExerciseKind* findExerciseKind(std::string_view name) {
    for (const ExerciseKind& kind : exerciseKinds()) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

std::optional<Exercise> makeExercise(std::string_view kindName, std::uint64_t seed, int v) {
    const std::vector<KindShapes>* table = version(v);
    if (!table) return std::nullopt;
    const auto kind = std::find_if(table->begin(), table->end(),
                                   [&](const KindShapes& k) { return k.words.name == kindName; });
    if (kind == table->end()) return std::nullopt;
    // Consecutive seeds take turns among the shapes; a shape whose draws all
    // fail gives way to the next one.
    const std::size_t count = kind->shapes.size();
    for (std::size_t tried = 0; tried < count; ++tried) {
        // With three shapes, seed 7 starts at 7 % 3 = 1 and goes on to 2 and then 0, so each shape
        // is tried once.
        const std::size_t shape = (seed % count + tried) % count;
        // A fresh Draw for each shape keeps its numbers independent of how many draws an earlier
        // shape used up.
        Draw draw(seed);
        std::string program = drawProgram(*kind, kind->shapes[shape], draw);
        if (program.empty()) continue;
        Exercise e;
        e.kind = std::string(kindName);
        e.seed = seed;
        e.version = v;
        e.shape = static_cast<int>(shape);
        // Seed 12 of count-up gives count-up-12 in the first version; a later version 3 would give
        // count-up-v3-12.
        e.code = e.kind + (v == kFirstExerciseVersion ? "" : "-v" + std::to_string(v)) + "-" +
                 std::to_string(seed);
        e.program = std::move(program);
        return e;
    }
    return std::nullopt;
}

namespace {

std::optional<std::uint64_t> number(std::string_view digits) {
    std::uint64_t value = 0;
    if (digits.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be digits: a sign, a trailing letter or a value too large for 64 bits
    // gives nothing.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ExerciseCode> readExerciseCode(std::string_view code) {
    // Kind names contain dashes themselves, so the seed is what follows the last one:
    // count-up-v3-12 splits into count-up-v3 and 12, and the mark below then yields version 3 and
    // count-up.
    const std::size_t dash = code.rfind('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto seed = number(code.substr(dash + 1));
    if (!seed) return std::nullopt;
    ExerciseCode read;
    read.seed = *seed;
    read.kind = code.substr(0, dash);
    // No kind's name ends in "-v" and digits.
    const std::size_t mark = read.kind.rfind("-v");
    if (mark != std::string_view::npos) {
        const auto n = number(read.kind.substr(mark + 2));
        // The bound is tested before the cast, so the number fits an int.
        if (n && *n <= 1000) {
            read.version = static_cast<int>(*n);
            read.kind = read.kind.substr(0, mark);
        }
    }
    return read;
}

std::optional<Exercise> exerciseFromCode(std::string_view code) {
    // Copied from a board or a page, a code may come in capitals.
    std::string lower(code);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto read = readExerciseCode(lower);
    if (!read) return std::nullopt;
    return makeExercise(read->kind, read->seed, read->version);
}

}  // namespace teaching
