#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace teaching {

// A shape of small program, built to tell some wrong beliefs about loops
// apart: for each of its exercises, the real output and the output under
// each of these beliefs are all different.
struct ExerciseKind {
    std::string_view name;                  // stable: exercise codes use it
    std::string_view title;                 // for people: "Counting up"
    std::vector<std::string_view> beliefs;  // ids from misconceptions()
    // Its programs carry the indentation warning they are about; every other
    // kind's check without any diagnostic.
    bool warns = false;
};

std::span<const ExerciseKind> exerciseKinds();

// The kind of that name; null for a name no kind has.
const ExerciseKind* findExerciseKind(std::string_view name);

// One exercise: a kind and a seed. Its code, KIND-SEED, gives the same
// program, byte for byte, on every machine and build.
struct Exercise {
    std::string kind;
    std::uint64_t seed = 0;
    std::string code;
    std::string program;
};

// The exercise of a kind and seed; none for an unknown kind.
std::optional<Exercise> makeExercise(std::string_view kind, std::uint64_t seed);

// The exercise a code names ("nested-dependent-4711"); none for a code that
// names no kind or has no seed.
std::optional<Exercise> exerciseFromCode(std::string_view code);

}  // namespace teaching
