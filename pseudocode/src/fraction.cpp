/*
 * Exact arithmetic on fractions with 64-bit parts, worked out in 128 bits. Arithmetic results pass
 * through reduced, which yields lowest terms with a positive denominator, or nothing when the
 * result does not fit; the other functions rely on that positive denominator.
 */
#include "fraction.h"

#include <limits>

namespace pseudocode {

namespace {

// GCC and clang both have it; __extension__ says so to -Wpedantic.
__extension__ typedef __int128 Wide;

constexpr Wide kMin = std::numeric_limits<std::int64_t>::min();
constexpr Wide kMax = std::numeric_limits<std::int64_t>::max();

// Euclid's algorithm on magnitudes. gcd(0, d) is d, which is how reduced turns every zero into
// 0/1.
Wide gcd(Wide a, Wide b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t;
    }
    return a;
}

std::optional<Fraction> reduced(Wide num, Wide den) {
    if (den == 0) return std::nullopt;
    // The sign moves to the numerator: 6/-4 becomes -6/4, then -3/2.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    // Tested only after reduction, so a large intermediate that cancels down is still accepted.
    if (num < kMin || num > kMax || den > kMax) return std::nullopt;
    Fraction f;
    f.num = static_cast<std::int64_t>(num);
    f.den = static_cast<std::int64_t>(den);
    return f;
}

}  // namespace

std::optional<Fraction> add(Fraction a, Fraction b) {
    // Each product stays below 2^126 in magnitude, so their sum fits in 128 bits.
    return reduced(Wide(a.num) * b.den + Wide(b.num) * a.den, Wide(a.den) * b.den);
}

std::optional<Fraction> subtract(Fraction a, Fraction b) {
    return reduced(Wide(a.num) * b.den - Wide(b.num) * a.den, Wide(a.den) * b.den);
}

std::optional<Fraction> multiply(Fraction a, Fraction b) {
    // Cross-reduced first, so that the products stay within 128 bits.
    const Wide g1 = gcd(a.num, b.den);
    const Wide g2 = gcd(b.num, a.den);
    // For 3/4 times 2/9, g1 is 3 and g2 is 2, leaving 1/2 times 1/3, which is 1/6.
    const Wide n1 = g1 > 1 ? a.num / g1 : a.num;
    const Wide d2 = g1 > 1 ? b.den / g1 : b.den;
    const Wide n2 = g2 > 1 ? b.num / g2 : b.num;
    const Wide d1 = g2 > 1 ? a.den / g2 : a.den;
    return reduced(n1 * n2, d1 * d2);
}

std::optional<Fraction> divide(Fraction a, Fraction b) {
    if (b.num == 0) return std::nullopt;
    Fraction inverse;
    inverse.num = b.den;
    inverse.den = b.num;
    if (inverse.den < 0) {
        // The lowest 64-bit value has no 64-bit negation, so this case is multiplied out in 128
        // bits and reduced fixes the sign.
        if (inverse.den == std::numeric_limits<std::int64_t>::min()) {
            return reduced(Wide(a.num) * b.den, Wide(a.den) * b.num);
        }
        inverse.num = -inverse.num;
        inverse.den = -inverse.den;
    }
    return multiply(a, inverse);
}

// Gives nothing for the lowest 64-bit numerator, whose negation is one past the maximum.
std::optional<Fraction> negate(Fraction a) { return reduced(-Wide(a.num), a.den); }

// Cross-multiplying keeps the order only because both denominators are positive.
int compare(Fraction a, Fraction b) {
    const Wide left = Wide(a.num) * b.den;
    const Wide right = Wide(b.num) * a.den;
    return left < right ? -1 : left > right ? 1 : 0;
}

std::string decimalText(Fraction f) {
    constexpr Wide kScale = 1000000;
    const bool negative = f.num < 0;
    // For 17/3, scaled becomes 34000003 / 6 = 5666667, shown as 5.666667.
    const Wide magnitude = negative ? -Wide(f.num) : Wide(f.num);
    // Rounded half away from zero at the sixth digit.
    const Wide scaled = (magnitude * kScale * 2 + f.den) / (Wide(f.den) * 2);
    // A tiny negative value that rounds to zero thus prints without a minus sign.
    if (scaled == 0) return "0";
    Wide whole = scaled / kScale;
    Wide part = scaled % kScale;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole != 0);
    std::string text = (negative ? "-" : "") + digits;
    if (part != 0) {
        // Leading zeros must stay: 21/20 leaves part = 50000, written as 050000 and trimmed to 05,
        // giving 1.05.
        std::string fraction(6, '0');
        for (int i = 5; i >= 0; --i) {
            fraction[static_cast<std::size_t>(i)] =
                static_cast<char>('0' + static_cast<int>(part % 10));
            part /= 10;
        }
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text;
}

}  // namespace pseudocode
