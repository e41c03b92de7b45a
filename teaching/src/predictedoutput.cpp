/*
 * Compares predicted output with printed output value by value, so spacing and commas don't
 * matter. The PredictedOutput constructor splits the prediction into lines of values; fit() tries
 * them line against line, then falls back to partInValues(), which reads both sides as one run and
 * reports where they part. Both routes judge a pair with sameValue(), which also accepts a decimal
 * that is the exact value cut or rounded. Exact fractions are looked up by output line and offset,
 * so offsets must count from the start of the whole line.
 */
#include <teaching/predictedoutput.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

namespace teaching {

using namespace pseudocode;

namespace {

// The product of two 18-digit numbers comes near 10^36, which fits here but not in 64 bits.
__extension__ typedef __int128 Wide;

bool separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

bool lowerEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // may hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A value of an output line and where it starts in the line.
struct Placed {
    std::string_view text;
    std::size_t offset;
};

// The returned views point into the text behind line, which must outlive them.
std::vector<Placed> placedValues(std::string_view line) {
    std::vector<Placed> values;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && separator(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !separator(line[i])) ++i;
        if (i > start) values.push_back({line.substr(start, i - start), start});
    }
    return values;
}

// Digits only, at most 18 of them: a whole number that fits with room.
std::optional<Wide> digits(std::string_view s) {
    if (s.empty() || s.size() > 18) return std::nullopt;
    Wide v = 0;
    for (const char c : s) {
        // A sign is refused too, so "3/-4" is no number; callers take one leading minus off first.
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A number as a student may write it: n / 10^scale, or num/den.
struct Written {
    Wide num = 0;
    Wide den = 1;   // a fraction's denominator; 1 for a decimal
    int scale = 0;  // digits after the point, trailing zeros aside
    bool fraction = false;
};

// Reads "-7/2" as num -7, den 2, and "-2.50" as num -25, scale 1. A plain whole number gives
// nullopt, which leaves it to the text comparison in sameValue().
std::optional<Written> written(std::string_view s) {
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    Written w;
    if (const auto slash = s.find('/'); slash != std::string_view::npos) {
        const auto a = digits(s.substr(0, slash));
        const auto b = digits(s.substr(slash + 1));
        if (!a || !b || *b == 0) return std::nullopt;
        w = {negative ? -*a : *a, *b, 0, true};
        return w;
    }
    const auto point = s.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    std::string_view whole = s.substr(0, point);
    std::string_view part = s.substr(point + 1);
    // Checked before the trailing zeros go: "3." is refused, while "3.0" becomes 3 with scale 0.
    // ".5" passes, with 0 as its whole part.
    if (part.empty() || (whole.empty() && part.empty())) return std::nullopt;
    while (!part.empty() && part.back() == '0') part.remove_suffix(1);
    const auto w1 = whole.empty() ? std::optional<Wide>(0) : digits(whole);
    const auto w2 = part.empty() ? std::optional<Wide>(0) : digits(part);
    if (!w1 || !w2) return std::nullopt;
    Wide scaleFactor = 1;
    for (std::size_t i = 0; i < part.size(); ++i) scaleFactor *= 10;
    w.num = *w1 * scaleFactor + *w2;
    // The sign is applied to the combined number, because the whole part of "-0.5" is 0 and could
    // not carry it.
    if (negative) w.num = -w.num;
    w.scale = static_cast<int>(part.size());
    return w;
}

// The exact value a printed value stands for: its fraction, or a whole
// number printed as one.
std::optional<Written> printedNumber(std::string_view printed, const PrintedFraction* exact) {
    if (exact) return Written{exact->num, exact->den, 0, true};
    const bool negative = !printed.empty() && printed[0] == '-';
    const auto v = digits(negative ? printed.substr(1) : printed);
    if (!v) return std::nullopt;
    return Written{negative ? -*v : *v, 1, 0, true};
}

// n/d at `scale` decimals, cut toward zero or rounded half away from zero.
Wide cut(Wide n, Wide d, Wide factor) { return n * factor / d; }
// Adding half the divisor before dividing does the rounding: 297/100 with factor 10 gives (5940 +
// 100) / 200 = 30, read as 3.0, where cut() gives 29. The sign comes off first so that -1/2 goes
// to -1 just as 1/2 goes to 1; d must be positive.
Wide rounded(Wide n, Wide d, Wide factor) {
    const Wide magnitude = (n < 0 ? -n : n) * factor;
    const Wide r = (magnitude * 2 + d) / (d * 2);
    return n < 0 ? -r : r;
}

}  // namespace

std::vector<std::string> lineValues(std::string_view line) {
    std::vector<std::string> values;
    for (const Placed& v : placedValues(line)) values.emplace_back(v.text);
    return values;
}

std::string layoutOf(const OutputLines& output) {
    if (output.size() == 1) return "on one line: one `print` writes them side by side";
    std::string how =
        "on " + std::to_string(output.size()) + " lines: each `print` starts a new line";
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (placedValues(output[i]).size() > 1) return how + " and writes its values side by side";
    }
    return how;
}

bool sameValue(std::string_view w, std::string_view printed, const PrintedFraction* exact) {
    if (!exact && w == printed) return true;
    const std::optional<Written> mine = written(w);
    const std::optional<Written> theirs = printedNumber(printed, exact);
    // If either side can't be read as a number, a value with an exact fraction can still match by
    // its text; without one, the text has already differed above.
    if (!mine || !theirs) return exact ? w == printed : false;
    // A fraction is exactly that number; a decimal, even one whose digits
    // after the point are all zeros ("3.0" for 2.97), one rounded or cut.
    if (mine->fraction) return mine->num * theirs->den == theirs->num * mine->den;
    // The student's own number of decimals sets the precision. For 2/3, "0.66" matches as cut (200
    // / 3 = 66) and "0.67" as rounded (403 / 6 = 67).
    Wide factor = 1;
    for (int i = 0; i < mine->scale; ++i) factor *= 10;
    return cut(theirs->num, theirs->den, factor) == mine->num ||
           rounded(theirs->num, theirs->den, factor) == mine->num;
}

PredictedOutput::PredictedOutput(std::string_view text) {
    std::size_t start = 0;
    // Running one step past the end stores the last line even when no line break follows it.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            const std::string_view line = text.substr(start, i - start);
            texts_.emplace_back(line);
            lines_.push_back(lineValues(line));
            // This stays false when "No Output" clears the lines below, which keeps that answer
            // distinct from an empty one.
            if (!lines_.back().empty()) blank_ = false;
            // Skips the second half of a "\r\n" pair, which would otherwise add an empty line.
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Empty lines go only from the end; those in between stay and count in line-by-line matching.
    // texts_ shrinks along with lines_ so that one index serves both.
    while (!lines_.empty() && lines_.back().empty()) {
        lines_.pop_back();
        texts_.pop_back();
    }
    if (lines_.size() == 1 && lines_[0].size() == 2 && lowerEquals(lines_[0][0], "no") &&
        lowerEquals(lines_[0][1], "output")) {
        lines_.clear();
        texts_.clear();
    }
}

namespace {

// The fractions printed on one output line, found by a search: they are in
// the order printed.
std::span<const PrintedFraction> fractionsOf(const PrintedOutput& output, std::size_t line) {
    // The search needs the fractions sorted by line; a line without any gives an empty span.
    const auto lo =
        std::lower_bound(output.fractions.begin(), output.fractions.end(), line,
                         [](const PrintedFraction& f, std::size_t l) { return f.line < l; });
    auto hi = lo;
    while (hi != output.fractions.end() && hi->line == line) ++hi;
    return {lo, hi};
}

const PrintedFraction* exactAt(std::span<const PrintedFraction> fractions, std::size_t offset) {
    for (const PrintedFraction& f : fractions) {
        if (f.offset == offset) return &f;
    }
    return nullptr;
}

}  // namespace

bool PredictedOutput::lineEquals(std::size_t line, const PrintedOutput& output,
                                 std::size_t printedLine) const {
    // An index past either end is simply no match, so a caller may compare predictions longer than
    // the output.
    if (line >= lines_.size() || printedLine >= output.lines.size()) return false;
    const std::vector<Placed> printed = placedValues(output.lines[printedLine]);
    const std::vector<std::string>& mine = lines_[line];
    if (printed.size() != mine.size()) return false;
    const auto fractions = fractionsOf(output, printedLine);
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (!sameValue(mine[i], printed[i].text, exactAt(fractions, printed[i].offset))) {
            return false;
        }
    }
    return true;
}

Fit PredictedOutput::fit(const PrintedOutput& output) const {
    if (lines_.size() == output.lines.size()) {
        // With no lines on either side this stays true, so "No Output" fits a program that prints
        // nothing as Fit::Lines.
        bool all = true;
        for (std::size_t i = 0; i < lines_.size() && all; ++i) all = lineEquals(i, output, i);
        if (all) return Fit::Lines;
    }
    // In values: both read as one run of values, and neither goes on past
    // the other.
    const Parting part = partInValues(output);
    return part.outputEnded && part.written.empty() ? Fit::Values : Fit::None;
}

PredictedOutput::Parting PredictedOutput::partInValues(const PrintedOutput& output) const {
    Parting part;
    std::size_t line = 0;
    std::size_t value = 0;
    // Hands out the predicted values in order, passing over empty lines, and null once they run
    // out. The line index moves on only at the following call, so until then it names the line of
    // the value just returned.
    const auto next = [&]() -> const std::string* {
        while (line < lines_.size() && value >= lines_[line].size()) {
            ++line;
            value = 0;
        }
        return line < lines_.size() ? &lines_[line][value++] : nullptr;
    };
    for (std::size_t l = 0; l < output.lines.size(); ++l) {
        const auto fractions = fractionsOf(output, l);
        for (const Placed& v : placedValues(output.lines[l])) {
            const std::string* mine = next();
            // Predicted lines "1 2" and "3" against printed lines "1", "2", "4" part here at "3",
            // with printedLine 2 and predictedLine 1, both counted from 0.
            if (!mine || !sameValue(*mine, v.text, exactAt(fractions, v.offset))) {
                part.printedLine = l;
                part.printed = std::string(v.text);
                part.predictionEnded = !mine;
                // When the prediction has run out, line is already past the end, so its last line
                // is named instead, or 0 if it has none.
                part.predictedLine = mine ? line : lines_.empty() ? 0 : lines_.size() - 1;
                if (mine) part.written = *mine;
                return part;
            }
        }
    }
    // One more call shows whether the prediction goes on after the output. Stored values are never
    // empty, so fit() can take an empty written to mean nothing is left over.
    const std::string* mine = next();
    part.outputEnded = true;
    part.printedLine = output.lines.empty() ? 0 : output.lines.size() - 1;
    part.predictedLine = line;
    if (mine) part.written = *mine;
    return part;
}

}  // namespace teaching
