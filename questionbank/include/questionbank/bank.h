#pragma once

#include <questionbank/question.h>

#include <cstdint>
#include <string>
#include <vector>

namespace questionbank {

inline constexpr int kMostPerKind = 200;

// What a teacher asks for: kinds, how many exercises of each, a seed (the
// same request gives the same bank) and one or both styles.
struct BankRequest {
    std::vector<std::string> kinds;
    int count = 10;
    std::uint64_t seed = 1;
    std::vector<Style> styles{Style::MultipleChoice};
};

struct Bank {
    std::vector<Style> styles;
    // By kind, in the request's order; no two with the same program.
    std::vector<Question> questions;
    // One line per question that could not be made, or per kind that had
    // fewer different programs than asked for.
    std::vector<std::string> leftOut;
};

Bank makeBank(const BankRequest& request);

// The category a question goes into on the platform: under "Cyclework", by
// the kind's title, then by style, since an exercise asked both ways keeps
// its code as its id, and an id is unique within its category.
std::string categoryOf(const Question& question, Style style);

}  // namespace questionbank
