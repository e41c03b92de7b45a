#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pseudocode {

// An exact fraction of 64-bit whole numbers, always in lowest terms with a
// positive denominator: the numbers of a run in which `div` divides exactly.
struct Fraction {
    std::int64_t num = 0;
    std::int64_t den = 1;

    Fraction() = default;
    explicit Fraction(std::int64_t whole) : num(whole) {}

    bool isWhole() const { return den == 1; }
    friend bool operator==(const Fraction&, const Fraction&) = default;
};

// The arithmetic: none when a numerator or denominator leaves the 64-bit
// range (or, for divide, when b is 0).
std::optional<Fraction> add(Fraction a, Fraction b);
std::optional<Fraction> subtract(Fraction a, Fraction b);
std::optional<Fraction> multiply(Fraction a, Fraction b);
std::optional<Fraction> divide(Fraction a, Fraction b);
std::optional<Fraction> negate(Fraction a);
// Negative, zero or positive as a is less than, equal to or greater than b.
int compare(Fraction a, Fraction b);

// As a decimal: at most 6 digits after the point, rounded half away from
// zero, trailing zeros dropped; a whole number (never -0) without a point.
std::string decimalText(Fraction f);

}  // namespace pseudocode
