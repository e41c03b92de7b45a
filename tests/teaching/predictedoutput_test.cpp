// A prediction read as a student writes it: values that stand for a printed
// number, and a prediction that fits an output line by line or in values.
#include <teaching/predictedoutput.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using teaching::Fit;
using teaching::PredictedOutput;

struct ValueCase {
    const char* written;
    const char* printed;
    bool exact;  // printed from 17/3 (or -17/3 for a printed "-5.666667")
    bool same;
};

TEST(PredictedValues, StandForWhatTheyRoundOrCutFrom) {
    const pseudocode::PrintedFraction third{0, 0, 8, 17, 3};
    const pseudocode::PrintedFraction negative{0, 0, 9, -17, 3};
    const ValueCase cases[] = {
        // 17/3 = 5.6666...: rounded, cut, in full, as the fraction.
        {"5.666667", "5.666667", true, true},
        {"5.67", "5.666667", true, true},
        {"5.66", "5.666667", true, true},
        {"5.7", "5.666667", true, true},
        {"5.6", "5.666667", true, true},
        {"5.666666666666667", "5.666667", true, true},
        {"5.6666666", "5.666667", true, true},
        {"17/3", "5.666667", true, true},
        {"34/6", "5.666667", true, true},
        {"5.670", "5.666667", true, true},
        {"-5.67", "-5.666667", true, true},
        {"-5.6", "-5.666667", true, true},
        {"-17/3", "-5.666667", true, true},
        // Near is not the same, and a whole number is exact.
        {"5.68", "5.666667", true, false},
        {"5.5", "5.666667", true, false},
        {"5.8", "5.666667", true, false},
        {"6", "5.666667", true, false},
        {"5", "5.666667", true, false},
        // Trailing zeros aside: "5.0" is 5 at no decimals, as 17/3 cut.
        {"5.0", "5.666667", true, true},
        {"6.00", "5.666667", true, true},
        {"4.0", "5.666667", true, false},
        {"5.67", "-5.666667", true, false},
        {"16/3", "5.666667", true, false},
        {"17/0", "5.666667", true, false},
        {"5.666668", "5.666667", true, false},
        // Whole numbers printed as such: the same number however written,
        // but never a number that is not whole.
        {"5", "5", false, true},
        {"5.0", "5", false, true},
        {"5.00", "5", false, true},
        {"10/2", "5", false, true},
        {"-10/2", "-5", false, true},
        {"4.99", "5", false, false},
        {"5.1", "5", false, false},
        {"05", "5", false, false},
        // Text is text.
        {"ok", "ok", false, true},
        {"OK", "ok", false, false},
        {"1.5", "1.5", false, true},
        {"1.50", "1.5", false, false},
        {"5.", "5", false, false},
        {"", "5", false, false},
        {"99999999999999999999.5", "5", false, false},
    };
    for (const ValueCase& c : cases) {
        const pseudocode::PrintedFraction* exact = !c.exact              ? nullptr
                                                   : c.printed[0] == '-' ? &negative
                                                                         : &third;
        EXPECT_EQ(teaching::sameValue(c.written, c.printed, exact), c.same)
            << c.written << " for " << c.printed;
    }
}

pseudocode::OutputLines lines(std::initializer_list<const char*> text) {
    pseudocode::OutputLines out;
    for (const char* line : text) out.append(line);
    return out;
}

TEST(PredictedOutputs, FitLineByLineOrInValues) {
    const pseudocode::OutputLines three = lines({"3", "4", "5"});
    const pseudocode::OutputLines pairs = lines({"1   1", "1   2", "2   1"});
    const pseudocode::OutputLines none;
    struct Case {
        const char* prediction;
        const pseudocode::OutputLines* output;
        Fit fit;
    };
    const Case cases[] = {
        {"3\n4\n5", &three, Fit::Lines},
        {" 3 \r\n4\r\n5\n\n\n", &three, Fit::Lines},
        {"3 4 5", &three, Fit::Values},
        {"3, 4, 5", &three, Fit::Values},
        {"3,4\n5", &three, Fit::Values},
        {"3\t4 \n\n5", &three, Fit::Values},
        {"3 4", &three, Fit::None},
        {"3 4 5 6", &three, Fit::None},
        {"3 5 4", &three, Fit::None},
        {"345", &three, Fit::None},
        {"1 1 1 2 2 1", &pairs, Fit::Values},
        {"1 1\n1 2\n2 1", &pairs, Fit::Lines},
        {"1\n1\n1\n2\n2\n1", &pairs, Fit::Values},
        {"", &none, Fit::Lines},
        {"no output", &none, Fit::Lines},
        {"  No   OUTPUT  \n", &none, Fit::Lines},
        {"0", &none, Fit::None},
        {"No output 3", &none, Fit::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PredictedOutput(c.prediction).fit({*c.output}), c.fit) << c.prediction;
    }
}

TEST(PredictedOutputs, ABlankPredictionIsNoneYet) {
    EXPECT_TRUE(PredictedOutput("").blank());
    EXPECT_TRUE(PredictedOutput(" \n\t\n").blank());
    EXPECT_TRUE(PredictedOutput(" , ").blank());
    EXPECT_FALSE(PredictedOutput("No Output").blank());
    EXPECT_FALSE(PredictedOutput("\n\n0").blank());
}

TEST(PredictedOutputs, TheLayoutIsSaidAsTheProgramHasIt) {
    EXPECT_EQ(teaching::layoutOf(lines({"3", "4", "5"})),
              "on 3 lines: each `print` starts a new line");
    EXPECT_EQ(teaching::layoutOf(lines({"1   1", "1   2"})),
              "on 2 lines: each `print` starts a new line and writes its values side by side");
    EXPECT_EQ(teaching::layoutOf(lines({"1   2   3"})),
              "on one line: one `print` writes them side by side");
}

// The rounded numbers of an output line are found by where they stand.
TEST(PredictedOutputs, ARoundedNumberIsFoundWhereItWasPrinted) {
    const pseudocode::OutputLines out = lines({"x   5.666667", "2.5"});
    const std::vector<pseudocode::PrintedFraction> exact = {{0, 4, 8, 17, 3}, {1, 0, 3, 5, 2}};
    EXPECT_EQ(PredictedOutput("x 17/3\n5/2").fit({out, exact}), Fit::Lines);
    EXPECT_EQ(PredictedOutput("x, 5.67, 2.5").fit({out, exact}), Fit::Values);
    EXPECT_EQ(PredictedOutput("x 5.67\n3").fit({out, exact}), Fit::None);
    // Without the exact values, only the text is there to match.
    EXPECT_EQ(PredictedOutput("x 5.67\n2.5").fit({out}), Fit::None);
    EXPECT_EQ(PredictedOutput("x 5.666667\n2.5").fit({out}), Fit::Lines);
}

}  // namespace
