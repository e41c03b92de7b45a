/*
 * Keeps a tally for each exercise kind and each diagnosed belief, and picks the kind to practise
 * next. record() updates the tallies and keeps the first diagnosed belief in again_; nextKind()
 * narrows its choice by that belief and by the mastered flags. A wrong answer clears the streak
 * but not a mastery already reached.
 */
#include <teaching/practice.h>

#include <teaching/exercises.h>

#include <algorithm>
#include <bit>

namespace teaching {

int PracticeProgress::shapesToMaster(std::string_view kind) {
    const ExerciseKind* k = findExerciseKind(kind);
    // An unknown kind needs one shape. The minimum lets a kind with fewer than kMasteryShapes
    // shapes still be mastered.
    return std::min(kMasteryShapes, k ? k->shapes : 1);
}

PracticeProgress::Outcome PracticeProgress::record(std::string_view kind, int shape, bool right,
                                                   const std::vector<std::string>& diagnosed,
                                                   std::int64_t now, bool seen) {
    KindRecord& k = kinds_[std::string(kind)];
    if (seen) {
        // A seen exercise stops here: attempts, streak, beliefs and again_ stay as they were.
        ++k.seen;
        return {};
    }
    ++k.attempts;
    Outcome outcome;
    outcome.counted = true;
    if (right) {
        ++k.right;
        ++k.streak;
        // A shape outside 0 to 31 still lengthens the streak but sets no bit, since shifting by it
        // would be undefined.
        if (shape >= 0 && shape < 32) k.streakShapes |= 1u << shape;
        const bool was = k.mastered;
        k.mastered = k.mastered || (k.streak >= kMasteryStreak &&
                                    std::popcount(k.streakShapes) >= shapesToMaster(kind));
        outcome.mastered = k.mastered && !was;
    } else {
        k.streak = 0;
        k.streakShapes = 0;
    }
    for (const std::string& id : diagnosed) {
        BeliefRecord& b = beliefs_[id];
        ++b.diagnosed;
        b.last = now;
    }
    // The belief just named is met again next; a right answer moves on.
    again_ = diagnosed.empty() ? std::nullopt : std::optional<std::string>(diagnosed.front());
    return outcome;
}

std::string PracticeProgress::nextKind(std::uint64_t choice) const {
    const auto mastered = [this](std::string_view kind) {
        const auto it = kinds_.find(std::string(kind));
        return it != kinds_.end() && it->second.mastered;
    };
    std::vector<std::string_view> all, open, again, againOpen;
    for (const ExerciseKind& kind : exerciseKinds()) {
        all.push_back(kind.name);
        if (!mastered(kind.name)) open.push_back(kind.name);
        if (again_ &&
            std::find(kind.beliefs.begin(), kind.beliefs.end(), *again_) != kind.beliefs.end()) {
            again.push_back(kind.name);
            if (!mastered(kind.name)) againOpen.push_back(kind.name);
        }
    }
    // The first non-empty pool wins, so a mastered kind that meets the belief comes before an
    // unmastered one that doesn't. Choice 7 in a pool of 3 takes index 1.
    for (const auto* pool : {&againOpen, &again, &open, &all}) {
        if (!pool->empty()) return std::string((*pool)[choice % pool->size()]);
    }
    return {};
}

}  // namespace teaching
