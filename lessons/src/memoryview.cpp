/*
 * Keeps the text beside an array with one style per char; linesClear and linesAdd change the
 * length of both together, so an offset is valid in both or in neither. The setters clamp the
 * selection to the text, and setSelAttributesStyle relies on that instead of checking its range.
 */
#include <lessons/memoryview.h>

#include <algorithm>
#include <cassert>

namespace {
constexpr std::string_view kLineBreak = "\r\n";
}

void MemoryView::linesClear() {
    text_.clear();
    styles_.clear();
    selStart_ = 0;
    selLength_ = 0;
}

void MemoryView::linesAdd(std::string_view text) {
    text_.append(text);
    text_.append(kLineBreak);
    // Growing the array leaves earlier styles alone and gives the new characters, CR LF included,
    // no style.
    styles_.resize(text_.size(), FontStyles::None);
    // The caret ends up after the inserted line, as in the real control.
    selStart_ = size();
    selLength_ = 0;
}

void MemoryView::setSelStart(int offset) {
    selStart_ = std::clamp(offset, 0, size());
    selLength_ = 0;
}

void MemoryView::setSelLength(int length) {
    // The limit depends on the current start, so the start has to be set first.
    selLength_ = std::clamp(length, 0, size() - selStart_);
}

void MemoryView::setSelAttributesStyle(FontStyles styles) {
    std::fill_n(styles_.begin() + selStart_, selLength_, styles);
}

std::vector<std::string> MemoryView::lines() const {
    std::vector<std::string> result;
    std::string_view rest = text_;
    while (!rest.empty()) {
        const auto end = rest.find(kLineBreak);
        assert(end != std::string_view::npos && "every line ends with CR LF");
        result.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(rest.size(), end + kLineBreak.size()));
    }
    return result;
}

FontStyles MemoryView::styleAt(int offset) const {
    assert(offset >= 0 && offset < size());
    return styles_.at(static_cast<std::size_t>(offset));
}
