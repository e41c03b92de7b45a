#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teaching {

// A student's practice: per kind of exercise, how the predictions went; per
// belief, how often it was behind a wrong one. It decides which kind comes
// next: right after a belief was named, a kind that tells it apart, so that
// the student meets it again at once; otherwise a kind not yet mastered.
class PracticeProgress {
public:
    // Right predictions in a row, on fresh exercises, that master a kind,
    // over at least this many of its shapes (fewer if it has fewer).
    static constexpr int kMasteryStreak = 3;
    static constexpr int kMasteryShapes = 2;

    struct KindRecord {
        int attempts = 0;
        int right = 0;
        int streak = 0;  // right in a row, up to now
        bool mastered = false;
        std::uint32_t streakShapes = 0;  // the shapes of that streak, a bit each
        int seen = 0;                    // checks that did not count: the answer was shown first
    };
    // What a first check changed.
    struct Outcome {
        bool mastered = false;  // this check mastered the kind
        bool counted = false;
    };
    struct BeliefRecord {
        int diagnosed = 0;
        std::int64_t last = 0;  // when, in seconds since 1970
    };

    // The first check of a fresh exercise of `kind` and `shape`: right or
    // not, and the beliefs named for it. An exercise whose output or trace
    // was `seen` before the check counts for nothing but its seen mark.
    Outcome record(std::string_view kind, int shape, bool right,
                   const std::vector<std::string>& diagnosed, std::int64_t now, bool seen = false);

    // The shapes a streak must cover to master `kind`.
    static int shapesToMaster(std::string_view kind);

    // The kind to practise next; `choice` picks among equals.
    std::string nextKind(std::uint64_t choice) const;

    const std::map<std::string, KindRecord>& kinds() const { return kinds_; }
    const std::map<std::string, BeliefRecord>& beliefs() const { return beliefs_; }
    const std::optional<std::string>& toMeetAgain() const { return again_; }

    // As kept between runs.
    void setKind(const std::string& kind, const KindRecord& record) { kinds_[kind] = record; }
    void setBelief(const std::string& id, const BeliefRecord& record) { beliefs_[id] = record; }
    void setToMeetAgain(std::optional<std::string> id) { again_ = std::move(id); }

private:
    std::map<std::string, KindRecord> kinds_;
    std::map<std::string, BeliefRecord> beliefs_;
    std::optional<std::string> again_;
};

}  // namespace teaching
