#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace teaching {

// SplitMix64: its sequence is fixed by its definition, so a seed draws the
// same numbers everywhere. Ranges are reduced here, not by a std::
// distribution, whose results differ between standard libraries.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From lo to hi, both in.
    int between(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    std::string_view among(std::span<const std::string_view> choices) {
        return choices[next() % choices.size()];
    }

private:
    std::uint64_t state_;
};

}  // namespace teaching
