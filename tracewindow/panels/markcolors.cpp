/*
 * Mixes green or red into the palette's base, weakening the tint until the palette's text stands
 * out enough. right and wrong differ only in the tint they pass to tinted, which tries each mix
 * with contrast.
 */
#include "panels/markcolors.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// Each channel is made linear before weighting; the weights add up to 1, so black gives 0 and
// white 1.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mix(const QColor& base, const QColor& tint, double amount) {
    // A base of 255 and a tint of 0 at 0.35 give 165.75, rounded to 166.
    const auto part = [amount](int a, int b) { return int(std::lround(a + (b - a) * amount)); };
    return QColor(part(base.red(), tint.red()), part(base.green(), tint.green()),
                  part(base.blue(), tint.blue()));
}

// As much of the tint as keeps the text readable, at most `strength`.
QColor tinted(const QPalette& palette, const QColor& tint, double strength) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    for (double amount = strength; amount > 0.0; amount -= 0.05) {
        const QColor c = mix(base, tint, amount);
        if (MarkColors::contrast(c, text) >= MarkColors::kMinimumContrast) return c;
    }
    return base;
}

}  // namespace

double MarkColors::contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 also avoids division by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor MarkColors::right(const QPalette& palette) {
    return tinted(palette, QColor(0, 160, 60), 0.35);
}

QColor MarkColors::wrong(const QPalette& palette) {
    return tinted(palette, QColor(220, 30, 30), 0.35);
}
