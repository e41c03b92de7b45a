#include <teaching/practice.h>

#include <teaching/exercises.h>

#include <algorithm>

namespace teaching {

void PracticeProgress::record(std::string_view kind, bool right,
                              const std::vector<std::string>& diagnosed, std::int64_t now) {
    KindRecord& k = kinds_[std::string(kind)];
    ++k.attempts;
    if (right) {
        ++k.right;
        ++k.streak;
        k.mastered = k.mastered || k.streak >= kMasteryStreak;
    } else {
        k.streak = 0;
    }
    for (const std::string& id : diagnosed) {
        BeliefRecord& b = beliefs_[id];
        ++b.diagnosed;
        b.last = now;
    }
    // The belief just named is met again next; a right answer moves on.
    again_ = diagnosed.empty() ? std::nullopt : std::optional<std::string>(diagnosed.front());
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
    for (const auto* pool : {&againOpen, &again, &open, &all}) {
        if (!pool->empty()) return std::string((*pool)[choice % pool->size()]);
    }
    return {};
}

}  // namespace teaching
