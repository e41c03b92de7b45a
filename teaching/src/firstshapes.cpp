/*
 * Holds the first version's table of exercise kinds, each with its name, the beliefs it separates
 * and a function that writes the program text from drawn numbers. Each kind here has one shape, so
 * the seed changes only the numbers. The ranges and the sums between draws are chosen so that a
 * belief's run parts from the real one; draws where it still does not are turned down by
 * drawProgram.
 */
#include "shapes.h"

#include "draw.h"

namespace teaching {

namespace {

std::string n(int v) { return std::to_string(v); }

}  // namespace

// Laid out as the listings are: `:=` without spaces, three spaces of
// indentation, `begin` and `end` on lines of their own. Nothing here may
// change: a code printed once gives the same program for good. The kinds'
// titles are the current version's.
const std::vector<KindShapes>& firstShapes() {
    // Built on the first call and shared by later ones, so callers may keep pointers into it.
    static const std::vector<KindShapes> table = {
        {{"count-up", "", {"for-stops-early", "for-one-extra"}}, {[](Draw& d) {
             return "n:=" + n(d.between(3, 8)) + "\nfor i:=" + n(d.between(1, 3)) +
                    " to n do\n   print(i )";
         }}},
        {{"count-down", "", {"for-stops-early", "for-one-extra"}}, {[](Draw& d) {
             return "for i:=" + n(d.between(6, 12)) + " downto " + n(d.between(1, 4)) +
                    " do\n   print(i )";
         }}},
        {{"after-the-loop", "", {"for-stops-early", "for-one-extra", "for-var-after"}},
         {[](Draw& d) {
             // The last value is at least two past the first, so the loop makes several passes
             // before the final print shows what its variable holds.
             const int from = d.between(1, 4);
             return "for i:=" + n(from) + " to " + n(from + d.between(2, 5)) +
                    " do\n   print(i )\nprint(i )";
         }}},
        {{"no-pass", "", {"for-runs-once", "for-var-after"}}, {[](Draw& d) {
             // The loop starts at least two past its bound and makes no pass. With n = 4 and a
             // start of 7, an i set to 15 keeps 15, and that is the only line printed.
             const int last = d.between(2, 6);
             return "i:=" + n(d.between(10, 20)) + "\nn:=" + n(last) +
                    "\nfor i:=" + n(last + d.between(2, 4)) + " to n do\n   print(i )\nprint(i )";
         }}},
        {{"shrinking-bound", "", {"for-stops-early", "for-one-extra", "for-bound-rechecked"}},
         {[](Draw& d) {
             // The body lowers its own bound. With n = 4 the real loop prints 1 to 4, while one
             // that reads n again stops after 2, since i = 3 is then past n = 2.
             return "n:=" + n(d.between(4, 8)) +
                    "\nfor i:=1 to n do\n   begin\n      print(i )\n      n:=n-1\n   end";
         }}},
        {{"nested-fixed", "", {"for-stops-early", "for-one-extra", "inner-not-restarted"}},
         {[](Draw& d) {
             // At most three passes of three, nine lines, within the limit of twelve.
             return "n:=" + n(d.between(2, 3)) + "\nfor i:=1 to n do\n   for j:=1 to " +
                    n(d.between(2, 3)) + " do\n      print(i,j )";
         }}},
        {{"nested-dependent",
          "",
          {"for-stops-early", "for-one-extra", "inner-not-restarted", "inner-bound-frozen"}},
         {[](Draw& d) {
             // The inner bound follows i, so n = 4 prints 1 + 2 + 3 + 4 = 10 lines, but only four
             // if the first bound of 1 is kept.
             return "n:=" + n(d.between(3, 4)) +
                    "\nfor i:=1 to n do\n   for j:=1 to i do\n      print(i,j )";
         }}},
        {{"while-step", "", {"while-as-until", "le-as-lt"}}, {[](Draw& d) {
             // The bound is a whole number of steps from the start, so i meets it exactly and <=
             // differs from <. From 2 in steps of 3 to 14, the last line is 14 or 11.
             const int from = d.between(1, 4);
             const int step = d.between(2, 4);
             return "n:=" + n(from + step * d.between(3, 6)) + "\ni:=" + n(from) +
                    "\nwhile i<=n do\n   begin\n      print(i )\n      i:=i+" + n(step) +
                    "\n   end";
         }}},
        {{"while-mid-pass", "", {"while-exits-mid-pass", "while-as-until", "lt-as-le"}},
         {[](Draw& d) {
             // The step comes before the print, and the bound is a multiple of it. With step 2 and
             // bound 6 the loop prints 2, 4 and 6; stopping mid-pass would lose the 6.
             const int step = d.between(2, 5);
             return "i:=0\nwhile i<" + n(step * d.between(3, 6)) + " do\n   begin\n      i:=i+" +
                    n(step) + "\n      print(i )\n   end";
         }}},
        {{"while-doubling", "", {"while-as-until", "lt-as-le"}}, {[](Draw& d) {
             // A power of two, so that doubling from 1 lands on n itself: for n = 8 the loop
             // prints 1, 2, 4, and taking n in adds 8.
             return "n:=" + n(1 << d.between(3, 8)) +
                    "\ni:=1\nwhile i<n do\n   begin\n      print(i )\n      i:=i*2\n   end";
         }}},
        {{"while-div",
          "",
          {"while-exits-mid-pass", "while-as-until", "lt-as-le", "div-is-division"}},
         {[](Draw& d) {
             // An odd start makes the very first `div` drop a remainder: 11 goes to 5, not 5.5.
             return "n:=" + n(2 * d.between(5, 40) + 1) +
                    "\nwhile n>1 do\n   begin\n      n:=n div 2\n      print(n )\n   end";
         }}},
        {{"while-not-entered", "", {"while-tests-after"}}, {[](Draw& d) {
             // The start is above the bound, so the test is false at once and only the final print
             // runs.
             const int last = d.between(2, 6);
             return "i:=" + n(last + d.between(1, 4)) + "\nwhile i<" + n(last) +
                    " do\n   begin\n      print(i )\n      i:=i+1\n   end\nprint(i )";
         }}},
        {{"repeat-until", "", {"until-as-while", "lt-as-le"}}, {[](Draw& d) {
             // i meets the bound exactly. From 1 in steps of 2 until i>5, the loop prints 1, 3, 5,
             // but only 1, 3 if the bound itself already ended it.
             const int from = d.between(1, 3);
             const int step = d.between(2, 3);
             return "i:=" + n(from) + "\nrepeat\n   print(i )\n   i:=i+" + n(step) + "\nuntil i>" +
                    n(from + step * d.between(2, 5));
         }}},
        {{"repeat-once", "", {"repeat-tests-first"}}, {[](Draw& d) {
             // The condition already holds at the start, so the one line printed shows that the
             // body runs before the test.
             const int last = d.between(2, 6);
             return "i:=" + n(last + d.between(1, 5)) +
                    "\nrepeat\n   print(i )\n   i:=i+1\nuntil i>" + n(last);
         }}},
        {{"missing-begin", "", {"indentation-is-block"}, true}, {[](Draw& d) {
             // Only x:=i is in the loop. With bound 4 and factor 3 the program prints 12 once,
             // where a body set by indentation would print 3, 6, 9, 12. The kind is marked as one
             // that draws a diagnostic.
             return "for i:=1 to " + n(d.between(2, 5)) + " do\n   x:=i\n   y:=x*" +
                    n(d.between(2, 9)) + "\n   print(y )";
         }}},
        {{"statement-after", "", {"for-stops-early", "for-one-extra", "next-statement-in-loop"}},
         {[](Draw& d) {
             return "for i:=1 to " + n(d.between(2, 5)) + " do\n   print(i )\nprint(" +
                    n(d.between(0, 9)) + " )";
         }}},
        {{"two-statements",
          "",
          {"for-stops-early", "for-one-extra", "statements-repeat-separately"}},
         {[](Draw& d) {
             // Some draws cannot separate the beliefs: bound 2 with factor 2 prints 1, 2, 2, 4
             // whether the statements alternate or are repeated one after the other. The
             // diagnostic test drops these.
             return "for i:=1 to " + n(d.between(2, 4)) +
                    " do\n   begin\n      print(i )\n      print(i*" + n(d.between(2, 9)) +
                    " )\n   end";
         }}},
    };
    return table;
}

}  // namespace teaching
