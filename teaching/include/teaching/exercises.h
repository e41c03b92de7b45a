#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace teaching {

// A kind of small program, built to tell some wrong beliefs about loops
// apart: for each of its exercises, the real output and the output under
// each of these beliefs are all different. It draws its programs from
// several shapes (other bounds, steps, what is printed), so that a student
// who masters it has traced, not learnt one pattern.
struct ExerciseKind {
    std::string_view name;                  // stable: exercise codes use it
    std::string_view title;                 // for people: "Counting up"
    std::vector<std::string_view> beliefs;  // ids from misconceptions()
    // Its programs carry the indentation warning they are about; every other
    // kind's check without any diagnostic.
    bool warns = false;
    int shapes = 1;
};

std::span<const ExerciseKind> exerciseKinds();

// The kind of that name; null for a name no kind has.
const ExerciseKind* findExerciseKind(std::string_view name);

// The generator's versions. A code carries the version that made it, so a
// code once printed on a worksheet gives the same program for good: version
// 1 (one shape a kind) writes KIND-SEED, later ones KIND-vN-SEED.
inline constexpr int kFirstExerciseVersion = 1;
inline constexpr int kExerciseVersion = 2;

// One exercise: a kind, a seed and a version. Its code gives the same
// program, byte for byte, on every machine and build.
struct Exercise {
    std::string kind;
    std::uint64_t seed = 0;
    int version = kExerciseVersion;
    int shape = 0;  // which of its kind's shapes, from 0
    std::string code;
    std::string program;
};

// The exercise of a kind and seed; none for an unknown kind or version.
std::optional<Exercise> makeExercise(std::string_view kind, std::uint64_t seed,
                                     int version = kExerciseVersion);

// What a code says, read without making its exercise: its kind's name (not
// checked against the kinds), version and seed; none for a code of no such
// form.
struct ExerciseCode {
    std::string_view kind;
    int version = kFirstExerciseVersion;
    std::uint64_t seed = 0;
};
std::optional<ExerciseCode> readExerciseCode(std::string_view code);

// The exercise a code names ("nested-dependent-v2-4711", or of the first
// version "nested-dependent-4711"), in any case; none for a code that names no kind, no
// version there is, or has no seed.
std::optional<Exercise> exerciseFromCode(std::string_view code);

}  // namespace teaching
