#include <lessons/outputrun.h>

#include <lessons/listing.h>
#include <lessons/richtextview.h>

#include <array>
#include <cassert>
#include <string>

namespace {

std::string intToStr(int value) { return std::to_string(value); }

// Writes what the algorithms print, one line per print.
class Printer {
public:
    explicit Printer(RichTextView& view) : view_(view) {}

    void print(int value) { view_.linesAdd(intToStr(value)); }
    void print(int i, int j) { view_.linesAdd(intToStr(i) + "   " + intToStr(j)); }
    void line(std::string_view text) { view_.linesAdd(text); }

private:
    RichTextView& view_;
};

// for v := a to b do body: the bounds are taken once, there is no pass at all
// when b < a, and v never steps past b (so b = INT_MAX cannot overflow).
template <class Body>
void forTo(int a, int b, Body body) {
    if (b < a) return;
    for (int v = a;; ++v) {
        body(v);
        if (v == b) break;
    }
}

using Run = void (*)(Printer&);

// Each run mirrors its listing; C++'s while tests before every pass and its
// integer division truncates toward zero, as the pseudocode's does.
constexpr std::array<Run, kAlgorithmCount> kRuns = {
    [](Printer& out) {
        const int n = 3;
        forTo(1, n + 1, [&](int i) { out.print(i); });
    },
    [](Printer& out) {
        const int n = 4;
        forTo(2, n - 1, [&](int i) { out.print(i); });
    },
    [](Printer& out) {
        const int n = 5;
        forTo(3, n - 3, [&](int i) { out.print(i); });
        out.line("No Output");
    },
    [](Printer& out) {
        const int n = 3;
        forTo(1, n, [&](int i) { forTo(1, n - 1, [&](int j) { out.print(i, j); }); });
    },
    [](Printer& out) {
        const int n = 3;
        forTo(1, n, [&](int i) { forTo(1, i, [&](int j) { out.print(i, j); }); });
    },
    [](Printer& out) {
        const int n = 15;
        for (int i = 2; i <= n; i = i + 2) out.print(i);
    },
    [](Printer& out) {
        const int n = 12;
        for (int i = 2; i <= n; i = i + 2) out.print(i);
    },
    // The listing shows n:=1; the run deliberately uses 13.
    [](Printer& out) {
        const int n = 13;
        for (int i = 1; i <= n; i = i * 2) forTo(1, i, [&](int j) { out.print(i, j); });
    },
    [](Printer& out) {
        for (int n = 13; n >= 1; n = n / 2) out.print(n);
    },
};

}  // namespace

void displayOutput(std::optional<int> algorithm, RichTextView& view) {
    assert((!algorithm || isAlgorithm(*algorithm)) && "algorithm number out of range");
    if (algorithm && !isAlgorithm(*algorithm)) return;
    view.linesClear();
    if (!algorithm) return;
    Printer out(view);
    kRuns[static_cast<std::size_t>(*algorithm - 1)](out);
}
