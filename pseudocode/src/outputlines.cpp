/*
 * Stores all lines joined in one string, with the offset where each ends: after "ab" and "c",
 * ends_ holds 2 and 3.
 */
#include <pseudocode/outputlines.h>

namespace pseudocode {

void OutputLines::append(std::string_view line) {
    text_.append(line);
    ends_.push_back(text_.size());
}

std::string_view OutputLines::operator[](std::size_t i) const {
    const std::uint64_t begin = i == 0 ? 0 : ends_[i - 1];
    // The view points into text_, so a later append() or shrinkToFit() may leave it dangling.
    return std::string_view(text_).substr(begin, ends_[i] - begin);
}

std::vector<std::string> OutputLines::toVector() const {
    std::vector<std::string> lines;
    lines.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) lines.emplace_back((*this)[i]);
    return lines;
}

void OutputLines::shrinkToFit() { text_.shrink_to_fit(); }

}  // namespace pseudocode
