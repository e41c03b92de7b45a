#pragma once

#include <pseudocode/chunkedvector.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pseudocode {

// The lines a run printed, held in one buffer: a million short lines cost
// their text and eight bytes each.
class OutputLines {
public:
    void append(std::string_view line);
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const;
    std::size_t bytes() const { return text_.size(); }
    std::vector<std::string> toVector() const;
    void shrinkToFit();

private:
    std::string text_;
    ChunkedVector<std::uint64_t> ends_;
};

}  // namespace pseudocode
