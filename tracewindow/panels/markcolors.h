#pragma once

#include <QColor>

class QPalette;

// The backgrounds of right and wrong marks, in the prediction and in the
// desk check: a tint of green or red over the palette's base, kept light
// enough (or dark enough) that the palette's text on it has a contrast of
// at least 4.5:1, so marks stay readable on a dark palette too.
class MarkColors final {
public:
    static QColor right(const QPalette& palette);
    static QColor wrong(const QPalette& palette);
    // The contrast ratio of two colours, from 1 to 21 (WCAG 2).
    static double contrast(const QColor& a, const QColor& b);
    static constexpr double kMinimumContrast = 4.5;
};
