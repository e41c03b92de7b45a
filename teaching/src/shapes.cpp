/*
 * Writes short practice programs as text, with names and numbers drawn at random inside a fixed
 * shape. Each shape function takes a Draw, picks its names, chooses numbers whose relations make
 * the shape work, and joins the lines with the layout helpers. The table at the end groups the
 * shapes by kind, three to each, beside the beliefs that kind is meant to tell apart. The shapes
 * are local to this namespace, so the table is the way to them from outside. The number ranges
 * matter: they decide whether a loop runs, and whether it lands exactly on its limit.
 */
#include "shapes.h"

#include "draw.h"

#include <array>

namespace teaching {

namespace {

std::string n(int v) { return std::to_string(v); }

// Names a student meets in textbooks; none of them one letter away from a
// keyword ("t" would be taken for "to").
constexpr std::array<std::string_view, 3> kLoop = {"i", "k", "p"};
// The loop, bound and sum names share no entry, so one draw from each gives three different
// variables.
constexpr std::array<std::string_view, 3> kBound = {"n", "m", "last"};
constexpr std::array<std::string_view, 2> kSum = {"s", "sum"};
// An outer and an inner loop's variables, drawn as a pair.
constexpr std::array<std::string_view, 4> kOuter = {"i", "a", "r", "x"};
// Entry k here belongs to entry k of kOuter, so both arrays must keep the same length and order.
constexpr std::array<std::string_view, 4> kInner = {"j", "b", "c", "y"};

struct Names {
    std::string v;      // the loop's variable
    std::string bound;  // a variable holding a bound
    std::string sum;    // an accumulator
};

// All three names are drawn even when a shape uses one. Braced initialisers run from left to
// right, which fixes the order of the draws.
Names names(Draw& d) {
    return {std::string(d.among(kLoop)), std::string(d.among(kBound)), std::string(d.among(kSum))};
}

struct Pair {
    std::string outer, inner;
};

Pair pair(Draw& d) {
    // One index picks both names, so an outer `a` always comes with an inner `b`. The upper end is
    // a valid index because the range includes both its ends.
    const auto k = static_cast<std::size_t>(d.between(0, kOuter.size() - 1));
    return {std::string(kOuter[k]), std::string(kInner[k])};
}

// Layout: `:=` without spaces, three spaces a level, `begin` and `end` on
// lines of their own, `print(... )` as the listings write it.
std::string body1(const std::string& s) { return "\n   " + s; }
// The text starts with a line break and ends without one, so it can follow `do` directly, and a
// caller with a further statement adds the break itself.
std::string block(std::initializer_list<std::string> lines, const std::string& indent = "   ") {
    std::string text = "\n" + indent + "begin";
    for (const std::string& line : lines) text += "\n" + indent + "   " + line;
    return text + "\n" + indent + "end";
}
std::string print(const std::string& items) { return "print(" + items + " )"; }

// --- Counting up and down -------------------------------------------------

std::string countUpToBound(Draw& d) {
    const Names x = names(d);
    // The start is at most 3 and the bound at least 3, so there is at least one pass.
    return x.bound + ":=" + n(d.between(3, 8)) + "\nfor " + x.v + ":=" + n(d.between(1, 3)) +
           " to " + x.bound + " do" + body1(print(x.v));
}

std::string countUpTimes(Draw& d) {
    const Names x = names(d);
    // The end is drawn as a distance from the start, so the range cannot be empty: from 3 with a
    // distance of 4 gives 3 to 7, five values.
    const int from = d.between(1, 4);
    return "for " + x.v + ":=" + n(from) + " to " + n(from + d.between(2, 6)) + " do" +
           body1(print(x.v + "*" + n(d.between(2, 9))));
}

std::string countUpSum(Draw& d) {
    const Names x = names(d);
    // Printing the variable beside the running sum shows each pass: an end of 4 gives 1,1 then 2,3
    // then 3,6 then 4,10.
    return x.sum + ":=0\nfor " + x.v + ":=1 to " + n(d.between(3, 7)) + " do" +
           block({x.sum + ":=" + x.sum + "+" + x.v, print(x.v + "," + x.sum)});
}

std::string countDownTo(Draw& d) {
    const Names x = names(d);
    // The two ranges do not meet, so even the closest pair, 6 down to 4, makes three passes.
    return "for " + x.v + ":=" + n(d.between(6, 12)) + " downto " + n(d.between(1, 4)) + " do" +
           body1(print(x.v));
}

std::string countDownFromBound(Draw& d) {
    const Names x = names(d);
    // The bound is here the starting value, at least 3, and the end is at most 2, so two passes
    // are the fewest.
    return x.bound + ":=" + n(d.between(3, 8)) + "\nfor " + x.v + ":=" + x.bound + " downto " +
           n(d.between(0, 2)) + " do" + body1(print(x.v + "*" + n(d.between(2, 9))));
}

std::string countDownSum(Draw& d) {
    const Names x = names(d);
    // Only the sum is printed, so the reader has to follow the variable: 4 down to 2 gives 4, 7,
    // 9.
    return x.sum + ":=0\nfor " + x.v + ":=" + n(d.between(4, 8)) + " downto " + n(d.between(1, 2)) +
           " do" + block({x.sum + ":=" + x.sum + "+" + x.v, print(x.sum)});
}

// --- After a loop ---------------------------------------------------------

std::string afterUp(Draw& d) {
    const Names x = names(d);
    const int from = d.between(1, 4);
    // The last print stands at the margin and outside the one-statement body, so it runs once,
    // after the loop.
    return "for " + x.v + ":=" + n(from) + " to " + n(from + d.between(2, 5)) + " do" +
           body1(print(x.v)) + "\n" + print(x.v);
}

std::string afterDown(Draw& d) {
    const Names x = names(d);
    // The start is at least 6 and the distance at most 5, which keeps the end at 1 or more.
    const int from = d.between(6, 10);
    return "for " + x.v + ":=" + n(from) + " downto " + n(from - d.between(2, 5)) + " do" +
           body1(print(x.v)) + "\n" + print(x.v);
}

std::string afterSum(Draw& d) {
    const Names x = names(d);
    // The body only adds, so the single line printed at the end carries both the final sum and
    // what became of the variable.
    return x.sum + ":=0\n" + x.bound + ":=" + n(d.between(3, 6)) + "\nfor " + x.v + ":=1 to " +
           x.bound + " do" + body1(x.sum + ":=" + x.sum + "+" + x.v) + "\n" +
           print(x.v + "," + x.sum);
}

// --- A loop that starts past its end ------------------------------------

std::string noPassUp(Draw& d) {
    const Names x = names(d);
    const int last = d.between(2, 6);
    // The start lies at least 2 above the end, as in 7 to 4, so counting up has no value to take.
    // The assignment before the loop gives the final print a value that does not depend on a pass.
    return x.v + ":=" + n(d.between(10, 20)) + "\n" + x.bound + ":=" + n(last) + "\nfor " + x.v +
           ":=" + n(last + d.between(2, 4)) + " to " + x.bound + " do" + body1(print(x.v)) + "\n" +
           print(x.v);
}

std::string noPassDown(Draw& d) {
    const Names x = names(d);
    const int from = d.between(2, 6);
    // The value set beforehand is 0 or 1 and the start at least 2, so the final print tells an
    // untouched variable from one set to the start.
    return x.v + ":=" + n(d.between(0, 1)) + "\nfor " + x.v + ":=" + n(from) + " downto " +
           n(from + d.between(2, 4)) + " do" + body1(print(x.v + "*" + n(d.between(2, 5)))) + "\n" +
           print(x.v);
}

std::string noPassAfterSum(Draw& d) {
    const Names x = names(d);
    const int last = d.between(1, 4);
    // The start is at most 7 and the earlier value at least 20, so the two cannot be confused in
    // the output; a pass wrongly imagined would also change the sum.
    return x.sum + ":=" + n(d.between(1, 9)) + "\n" + x.v + ":=" + n(d.between(20, 30)) + "\nfor " +
           x.v + ":=" + n(last + d.between(1, 3)) + " to " + n(last) + " do" +
           body1(x.sum + ":=" + x.sum + "+" + x.v) + "\n" + print(x.v + "," + x.sum);
}

// --- A bound that changes -------------------------------------------------

std::string shrinkingPrint(Draw& d) {
    const Names x = names(d);
    // The bound drops after each print, which separates an end fixed on entry from one read again.
    // With 6, the first gives 1 to 6; the second gives 1, 2, 3, as the bound is then 3 and 4 is
    // past it.
    return x.bound + ":=" + n(d.between(4, 8)) + "\nfor " + x.v + ":=1 to " + x.bound + " do" +
           block({print(x.v), x.bound + ":=" + x.bound + "-1"});
}

std::string shrinkingBoth(Draw& d) {
    const Names x = names(d);
    // The bound shrinks before the print, so its new value is in the same line: a bound of 7
    // lowered by 1 shows 1,6 on a first pass that starts at 1.
    return x.bound + ":=" + n(d.between(5, 9)) + "\nfor " + x.v + ":=" + n(d.between(1, 2)) +
           " to " + x.bound + " do" +
           block({x.bound + ":=" + x.bound + "-" + n(d.between(1, 2)), print(x.v + "," + x.bound)});
}

std::string growingLowerBound(Draw& d) {
    const Names x = names(d);
    // This is the same question counting down, with the end rising. From 7 with a bound of 1, a
    // fixed end gives 7 down to 1; one read again gives 7, 6, 5, 4, as the bound is then 5.
    return x.bound + ":=" + n(d.between(1, 2)) + "\nfor " + x.v + ":=" + n(d.between(6, 9)) +
           " downto " + x.bound + " do" + block({print(x.v), x.bound + ":=" + x.bound + "+1"});
}

// --- Loops in loops -------------------------------------------------------

std::string nestedFixed(Draw& d) {
    const Names x = names(d);
    const Pair v = pair(d);
    // The inner loop is itself the outer loop's single statement, so neither needs `begin`. Two or
    // three values each give four to nine lines.
    return x.bound + ":=" + n(d.between(2, 3)) + "\nfor " + v.outer + ":=1 to " + x.bound +
           " do\n   for " + v.inner + ":=1 to " + n(d.between(2, 3)) + " do\n      " +
           print(v.outer + "," + v.inner);
}

std::string nestedFixedTimes(Draw& d) {
    const Pair v = pair(d);
    const int from = d.between(1, 3);
    // Only the product is printed, so different pairs can look alike: outer 2 to 3 with inner 2 to
    // 3 gives 4, 6, 6, 9.
    return "for " + v.outer + ":=" + n(from) + " to " + n(from + d.between(1, 2)) + " do\n   for " +
           v.inner + ":=" + n(d.between(1, 2)) + " to 3 do\n      " +
           print(v.outer + "*" + v.inner);
}

std::string nestedFixedDown(Draw& d) {
    const Pair v = pair(d);
    // The inner variable is printed first, so the column that changes fastest is on the left.
    return "for " + v.outer + ":=" + n(d.between(2, 4)) + " downto 1 do\n   for " + v.inner +
           ":=1 to " + n(d.between(2, 3)) + " do\n      " + print(v.inner + "," + v.outer);
}

std::string dependentPrint(Draw& d, const std::string& outer, const std::string& inner) {
    // Four forms keep the dependent shapes from always printing a readable pair; with the inner
    // variable alone, the outer one must be worked out from where the inner restarts.
    switch (d.between(0, 3)) {
        case 0:
            return print(outer + "," + inner);
        case 1:
            return print(inner);
        case 2:
            return print(outer + "*" + inner);
        default:
            return print(outer + "+" + inner);
    }
}

std::string nestedUpToOuter(Draw& d) {
    const Names x = names(d);
    const Pair v = pair(d);
    // The rows grow by one: a bound of 3 gives 1, 2 and 3 inner passes, six lines in all.
    return x.bound + ":=" + n(d.between(3, 4)) + "\nfor " + v.outer + ":=1 to " + x.bound +
           " do\n   for " + v.inner + ":=1 to " + v.outer + " do\n      " +
           dependentPrint(d, v.outer, v.inner);
}

std::string nestedFromOuter(Draw& d) {
    const Names x = names(d);
    const Pair v = pair(d);
    // The rows shrink instead, since the inner start moves up to the fixed bound: 3, 2 and 1
    // passes for a bound of 3.
    return x.bound + ":=" + n(d.between(3, 4)) + "\nfor " + v.outer + ":=1 to " + x.bound +
           " do\n   for " + v.inner + ":=" + v.outer + " to " + x.bound + " do\n      " +
           dependentPrint(d, v.outer, v.inner);
}

std::string nestedOuterDown(Draw& d) {
    const Pair v = pair(d);
    // Counting the outer variable down puts the longest row first, so an inner end kept from the
    // first row would show from the second row on.
    return "for " + v.outer + ":=" + n(d.between(3, 4)) + " downto 1 do\n   for " + v.inner +
           ":=1 to " + v.outer + " do\n      " + dependentPrint(d, v.outer, v.inner);
}

// --- While loops ----------------------------------------------------------

std::string whileStepUp(Draw& d) {
    const Names x = names(d);
    const int from = d.between(1, 4);
    const int step = d.between(2, 4);
    // The bound is a whole number of steps from the start, so the variable meets it exactly. From
    // 2 by 3 with four steps it is 14, and 2, 5, 8, 11, 14 are printed; with `<` in place of `<=`
    // the 14 would be lost.
    return x.bound + ":=" + n(from + step * d.between(3, 6)) + "\n" + x.v + ":=" + n(from) +
           "\nwhile " + x.v + "<=" + x.bound + " do" +
           block({print(x.v), x.v + ":=" + x.v + "+" + n(step)});
}

std::string whileStepDown(Draw& d) {
    const Names x = names(d);
    const int low = d.between(0, 5);
    const int step = d.between(2, 4);
    // The start is built up from the limit, so the way down ends on it: low 1, step 3 and four
    // steps give 13, 10, 7, 4, 1.
    return x.v + ":=" + n(low + step * d.between(3, 6)) + "\nwhile " + x.v + ">=" + n(low) + " do" +
           block({print(x.v), x.v + ":=" + x.v + "-" + n(step)});
}

std::string whileStepSum(Draw& d) {
    const Names x = names(d);
    // The step comes last in the body, so the printed variable is the one just added to the sum.
    return x.sum + ":=0\n" + x.v + ":=1\nwhile " + x.v + "<=" + n(d.between(3, 6)) + " do" +
           block({x.sum + ":=" + x.sum + "+" + x.v, print(x.v + "," + x.sum),
                  x.v + ":=" + x.v + "+1"});
}

std::string midPassUp(Draw& d) {
    const Names x = names(d);
    const int step = d.between(2, 5);
    // The step comes before the print and the limit is a multiple of it. With step 3 and limit 12,
    // the last pass turns the test false at 12 and still prints 12, because the test is made only
    // between passes.
    return x.v + ":=0\nwhile " + x.v + "<" + n(step * d.between(3, 6)) + " do" +
           block({x.v + ":=" + x.v + "+" + n(step), print(x.v)});
}

std::string midPassDown(Draw& d) {
    const Names x = names(d);
    const int low = d.between(0, 4);
    const int step = d.between(2, 4);
    // The start is a whole number of steps above the limit, so low 2, step 3 and four steps go
    // from 14 and print 11, 8, 5, 2; the 2 is printed after the test has become false.
    return x.v + ":=" + n(low + step * d.between(3, 6)) + "\nwhile " + x.v + ">" + n(low) + " do" +
           block({x.v + ":=" + x.v + "-" + n(step), print(x.v)});
}

std::string midPassTwoPrints(Draw& d) {
    const Names x = names(d);
    const int step = d.between(2, 4);
    // Two prints follow the step, so leaving the loop in mid-pass would lose two lines at the end,
    // not one.
    return x.v + ":=0\nwhile " + x.v + "<" + n(step * d.between(2, 4)) + " do" +
           block({x.v + ":=" + x.v + "+" + n(step), print(x.v),
                  print(x.v + "*" + n(d.between(2, 5)))});
}

std::string doublingFromOne(Draw& d) {
    const Names x = names(d);
    // The limit is a power of two, which doubling from 1 reaches exactly: with 16 the prints are
    // 1, 2, 4, 8, and `<=` would add 16.
    return x.bound + ":=" + n(1 << d.between(3, 8)) + "\n" + x.v + ":=1\nwhile " + x.v + "<" +
           x.bound + " do" + block({print(x.v), x.v + ":=" + x.v + "*2"});
}

std::string doublingFrom(Draw& d) {
    const Names x = names(d);
    const int from = d.between(3, 7);
    // Shifting the start itself keeps the limit on the doubling path for any start: 5 shifted by 3
    // is 40, and 5, 10, 20 are printed.
    return x.v + ":=" + n(from) + "\nwhile " + x.v + "<" + n(from << d.between(2, 5)) + " do" +
           block({print(x.v), x.v + ":=" + x.v + "*2"});
}

std::string doublingCounted(Draw& d) {
    const Names x = names(d);
    // The count and the doubled value are printed after both change, so a limit of 16 ends with
    // 4,16.
    return x.v + ":=1\n" + x.sum + ":=0\nwhile " + x.v + "<" + n(1 << d.between(3, 7)) + " do" +
           block({x.v + ":=" + x.v + "*2", x.sum + ":=" + x.sum + "+1", print(x.sum + "," + x.v)});
}

std::string divByTwo(Draw& d) {
    const Names x = names(d);
    // The number is made odd so that the first `div` already drops a remainder: 25 gives 12, 6, 3,
    // 1, where plain division would start with 12.5.
    return x.bound + ":=" + n(2 * d.between(5, 40) + 1) + "\nwhile " + x.bound + ">1 do" +
           block({x.bound + ":=" + x.bound + " div 2", print(x.bound)});
}

std::string divByThree(Draw& d) {
    const Names x = names(d);
    // Division by 3 can step over 1, since 2 div 3 is 0: 20 gives 6, 2, 0, while 100 gives 33, 11,
    // 3, 1. The test `>1` ends the loop in both cases.
    return x.bound + ":=" + n(d.between(20, 200)) + "\nwhile " + x.bound + ">1 do" +
           block({x.bound + ":=" + x.bound + " div 3", print(x.bound)});
}

std::string divCounted(Draw& d) {
    const Names x = names(d);
    // The start is odd here too, and the count shows the number of passes: 21 gives 1,10 then 2,5
    // then 3,2 then 4,1.
    return x.bound + ":=" + n(2 * d.between(5, 60) + 1) + "\n" + x.sum + ":=0\nwhile " + x.bound +
           ">1 do" +
           block({x.bound + ":=" + x.bound + " div 2", x.sum + ":=" + x.sum + "+1",
                  print(x.sum + "," + x.bound)});
}

std::string notEnteredUp(Draw& d) {
    const Names x = names(d);
    const int last = d.between(2, 6);
    // The start is above the limit, so the first test fails and only the print after the loop
    // runs, with the starting value.
    return x.v + ":=" + n(last + d.between(1, 4)) + "\nwhile " + x.v + "<" + n(last) + " do" +
           block({print(x.v), x.v + ":=" + x.v + "+1"}) + "\n" + print(x.v);
}

std::string notEnteredDown(Draw& d) {
    const Names x = names(d);
    const int low = d.between(4, 9);
    // The distance may be 0, and a start equal to the limit still fails the strict test `>`.
    return x.v + ":=" + n(low - d.between(0, 3)) + "\nwhile " + x.v + ">" + n(low) + " do" +
           block({print(x.v), x.v + ":=" + x.v + "-" + n(d.between(1, 2))}) + "\n" + print(x.v);
}

std::string notEnteredSum(Draw& d) {
    const Names x = names(d);
    const int limit = d.between(2, 8);
    // Equality is allowed here as well. The start is at least 2, so a pass wrongly imagined would
    // show as a doubled value.
    return x.sum + ":=" + n(limit + d.between(0, 5)) + "\nwhile " + x.sum + "<" + n(limit) + " do" +
           block({x.sum + ":=" + x.sum + "*2", print(x.sum)}) + "\n" + print(x.sum);
}

// --- Repeat loops ---------------------------------------------------------

std::string repeatUp(Draw& d) {
    const Names x = names(d);
    const int from = d.between(1, 3);
    const int step = d.between(2, 3);
    // The limit lies on the path of the variable: from 2 by 3 with three steps it is 11, so 2, 5,
    // 8, 11 are printed and the loop ends at 14. A test that also stopped on equality would lose
    // the 11.
    return x.v + ":=" + n(from) + "\nrepeat\n   " + print(x.v) + "\n   " + x.v + ":=" + x.v + "+" +
           n(step) + "\nuntil " + x.v + ">" + n(from + step * d.between(2, 5));
}

std::string repeatDown(Draw& d) {
    const Names x = names(d);
    const int low = d.between(0, 4);
    const int step = d.between(2, 3);
    // Going down, the limit is the last value printed: low 1, step 2 and four steps give 9, 7, 5,
    // 3, 1, and the loop ends at -1.
    return x.v + ":=" + n(low + step * d.between(2, 5)) + "\nrepeat\n   " + print(x.v) + "\n   " +
           x.v + ":=" + x.v + "-" + n(step) + "\nuntil " + x.v + "<" + n(low);
}

std::string repeatSum(Draw& d) {
    const Names x = names(d);
    // The test comes after the step, so with a limit of 4 the sums 1, 3, 6, 10 are printed before
    // the variable is 5 and the loop ends.
    return x.sum + ":=0\n" + x.v + ":=1\nrepeat\n   " + x.sum + ":=" + x.sum + "+" + x.v + "\n   " +
           print(x.sum) + "\n   " + x.v + ":=" + x.v + "+1\nuntil " + x.v + ">" +
           n(d.between(3, 6));
}

std::string onceUp(Draw& d) {
    const Names x = names(d);
    const int last = d.between(2, 6);
    // The start is already past the limit, so the condition holds at the first test, but that test
    // follows the body: with a limit of 4 and a start of 6, one 6 is printed.
    return x.v + ":=" + n(last + d.between(1, 5)) + "\nrepeat\n   " + print(x.v) + "\n   " + x.v +
           ":=" + x.v + "+1\nuntil " + x.v + ">" + n(last);
}

std::string onceDown(Draw& d) {
    const Names x = names(d);
    const int low = d.between(4, 9);
    // The start is below the limit and only goes further down, so the first test ends the loop
    // after one print.
    return x.v + ":=" + n(low - d.between(1, 3)) + "\nrepeat\n   " + print(x.v) + "\n   " + x.v +
           ":=" + x.v + "-" + n(d.between(1, 2)) + "\nuntil " + x.v + "<" + n(low);
}

std::string onceDoubling(Draw& d) {
    const Names x = names(d);
    const int from = d.between(3, 9);
    // The limit comes out between 1 and one less than the start, so it is passed before the loop
    // begins and doubling keeps it so. A start of 5 and a limit of 3 print 10 once.
    return x.bound + ":=" + n(from) + "\nrepeat\n   " + x.bound + ":=" + x.bound + "*2\n   " +
           print(x.bound) + "\nuntil " + x.bound + ">" + n(from - d.between(1, from - 1));
}

// --- Bodies and the statements around them --------------------------------

std::string missingBeginTimes(Draw& d) {
    const Names x = names(d);
    // Without `begin` only the first indented line repeats. With an end of 4 and a factor of 3,
    // one 12 is printed, not four lines. The fixed names x and y are not among the loop names, so
    // they cannot clash.
    return "for " + x.v + ":=1 to " + n(d.between(2, 5)) + " do\n   x:=" + x.v + "\n   y:=x*" +
           n(d.between(2, 9)) + "\n   " + print("y");
}

std::string missingBeginSum(Draw& d) {
    const Names x = names(d);
    // The print is indented like the sum but runs once: an end of 4 gives 10, where a block would
    // give 1, 3, 6, 10.
    return x.sum + ":=0\nfor " + x.v + ":=1 to " + n(d.between(2, 6)) + " do\n   " + x.sum +
           ":=" + x.sum + "+" + x.v + "\n   " + print(x.sum);
}

std::string missingBeginWhile(Draw& d) {
    const Names x = names(d);
    const int step = d.between(1, 3);
    // The step has to be the line right after `do`, for it alone is the body; with the print
    // there, the variable would never change and the loop would not end.
    return x.v + ":=0\nwhile " + x.v + "<" + n(step * d.between(2, 5)) + " do\n   " + x.v +
           ":=" + x.v + "+" + n(step) + "\n   " + print(x.v);
}

std::string afterPrintUp(Draw& d) {
    const Names x = names(d);
    // The last print is a constant, so it makes sense both inside and outside the loop, and only
    // the number of times it appears tells the two apart.
    return "for " + x.v + ":=1 to " + n(d.between(2, 5)) + " do" + body1(print(x.v)) + "\n" +
           print(n(d.between(0, 9)));
}

std::string afterPrintDown(Draw& d) {
    const Names x = names(d);
    return "for " + x.v + ":=" + n(d.between(3, 6)) + " downto 1 do" +
           body1(print(x.v + "*" + n(d.between(2, 5)))) + "\n" + print(n(d.between(0, 9)));
}

std::string afterSumPrinted(Draw& d) {
    const Names x = names(d);
    // Apart from the numbers drawn, this is the text of missingBeginSum with the print at the
    // margin, so here the layout agrees with what runs.
    return x.sum + ":=0\nfor " + x.v + ":=1 to " + n(d.between(2, 5)) + " do" +
           body1(x.sum + ":=" + x.sum + "+" + x.v) + "\n" + print(x.sum);
}

std::string twoPrints(Draw& d) {
    const Names x = names(d);
    // The lines alternate: an end of 3 and a factor of 4 give 1, 4, 2, 8, 3, 12. Repeating each
    // statement by itself would give 1, 2, 3, 4, 8, 12.
    return "for " + x.v + ":=1 to " + n(d.between(2, 4)) + " do" +
           block({print(x.v), print(x.v + "*" + n(d.between(2, 9)))});
}

std::string twoPrintsDown(Draw& d) {
    const Names x = names(d);
    // The start is at least 3 and the end at most 2, so there are two passes or more; with a
    // single pass the order of the lines would settle nothing.
    return "for " + x.v + ":=" + n(d.between(3, 5)) + " downto " + n(d.between(1, 2)) + " do" +
           block({print(x.v), print(n(d.between(0, 9)))});
}

std::string sumThenPrint(Draw& d) {
    const Names x = names(d);
    // An end of 4 prints 1, 3, 6, 10; with the sum finished before the prints began, it would be
    // 10 four times.
    return x.sum + ":=0\nfor " + x.v + ":=1 to " + n(d.between(2, 5)) + " do" +
           block({x.sum + ":=" + x.sum + "+" + x.v, print(x.sum)});
}

}  // namespace

// The kinds in the order practice offers them; a kind's beliefs are told
// apart by each of its shapes. A title is seen before the prediction, so it
// says what the program is, never what it does.
const std::vector<KindShapes>& currentShapes() {
    // The table is built on the first call and kept until the program ends, so the returned
    // reference stays valid. It holds the functions themselves, not texts, so each use of a shape
    // with a Draw can give a new program.
    static const std::vector<KindShapes> table = {
        {{"count-up", "Counting up", {"for-stops-early", "for-one-extra"}},
         {countUpToBound, countUpTimes, countUpSum}},
        {{"count-down", "Counting down", {"for-stops-early", "for-one-extra"}},
         {countDownTo, countDownFromBound, countDownSum}},
        {{"after-the-loop",
          "The loop variable after the loop",
          {"for-stops-early", "for-one-extra", "for-var-after"}},
         {afterUp, afterDown, afterSum}},
        {{"no-pass", "A for loop that starts past its end", {"for-runs-once", "for-var-after"}},
         {noPassUp, noPassDown, noPassAfterSum}},
        {{"shrinking-bound",
          "A loop whose bound shrinks",
          {"for-stops-early", "for-one-extra", "for-bound-rechecked"}},
         {shrinkingPrint, shrinkingBoth, growingLowerBound}},
        {{"nested-fixed",
          "An inner loop with a fixed bound",
          {"for-stops-early", "for-one-extra", "inner-not-restarted"}},
         {nestedFixed, nestedFixedTimes, nestedFixedDown}},
        {{"nested-dependent",
          "An inner loop that depends on the outer one",
          {"for-stops-early", "for-one-extra", "inner-not-restarted", "inner-bound-frozen"}},
         {nestedUpToOuter, nestedFromOuter, nestedOuterDown}},
        {{"while-step",
          "A while loop that steps",
          {"while-as-until", "le-as-lt", "while-one-extra"}},
         {whileStepUp, whileStepDown, whileStepSum}},
        {{"while-mid-pass",
          "A while loop whose test changes mid-pass",
          {"while-exits-mid-pass", "while-as-until", "lt-as-le"}},
         {midPassUp, midPassDown, midPassTwoPrints}},
        {{"while-doubling", "A while loop that doubles", {"while-as-until", "lt-as-le"}},
         {doublingFromOne, doublingFrom, doublingCounted}},
        {{"while-div",
          "A while loop that divides with div",
          {"while-exits-mid-pass", "while-as-until", "lt-as-le", "div-is-division"}},
         {divByTwo, divByThree, divCounted}},
        {{"while-not-entered", "A while loop and its first test", {"while-tests-after"}},
         {notEnteredUp, notEnteredDown, notEnteredSum}},
        {{"repeat-until", "Repeat until", {"until-as-while", "lt-as-le"}},
         {repeatUp, repeatDown, repeatSum}},
        {{"repeat-once", "A repeat loop and its first test", {"repeat-tests-first"}},
         {onceUp, onceDown, onceDoubling}},
        {{"missing-begin", "A body without begin and end", {"indentation-is-block"}, true},
         {missingBeginTimes, missingBeginSum, missingBeginWhile}},
        {{"statement-after",
          "The statement after a loop",
          {"for-stops-early", "for-one-extra", "next-statement-in-loop"}},
         {afterPrintUp, afterPrintDown, afterSumPrinted}},
        {{"two-statements",
          "Two statements in a loop's body",
          {"for-stops-early", "for-one-extra", "statements-repeat-separately"}},
         {twoPrints, twoPrintsDown, sumThenPrint}},
    };
    return table;
}

}  // namespace teaching
