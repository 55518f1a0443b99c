// Reading numbers, the checked 32-bit store, rounding and result texts.
#include "FloatToStrF.h"
#include "Rounding.h"
#include "StrToFloat.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace velmora {
namespace {

// The expected value is long double because 1e500 fits neither float nor double.
struct Read_case {
    const char* text;
    long double value;
};

// Digits may be missing on either side of the separator or after the E, where they count as zero:
// ",5" is 0.5 and "5E+" is 5.
TEST(StrToFloat, AcceptsTheNumberSyntaxWithTheGivenSeparator) {
    const Read_case cases[] = {
        {"4", 4},        {"  4  ", 4},    {"+4", 4},          {"-5", -5},        {"4,5", 4.5L},
        {",5", 0.5L},    {"5,", 5},       {",", 0},           {"5e", 5},         {"5E+", 5},
        {"1e-2", 0.01L}, {"2,5E3", 2500}, {"1e0500", 1e500L}, {"1e-50", 1e-50L}, {"0000012", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToFloat(c.text, ","), c.value) << c.text;
    EXPECT_EQ(StrToFloat("4.5", "."), 4.5L);
    // Zero and minus zero compare equal, so the kept sign has to be read from the sign bit.
    EXPECT_TRUE(std::signbit(StrToFloat("-,", ",")));
}

// Only spaces around the number are skipped, so a tab fails. 2e4932 is well formed but exceeds the
// extended range.
TEST(StrToFloat, RejectsEverythingElse) {
    const char* rejected[] = {
        "",    " ",      "+",      "-",      "abc",  "4.5",  "4,5,6", "1 000",
        "E5",  "e",      "\t4",    "4\t",    "--4",  "4e5e", "0x10",  "inf",
        "nan", "1e5000", "1e4999", "2e4932", "1e,5", "4 ,5", "٤",
    };
    for (const char* text : rejected)
        EXPECT_THROW(StrToFloat(text, ","), EConvertError) << text;
}

// Another exponent digit is taken only while the number so far is below 500: 499 still grows to
// 4999, but 500 takes no more, and the leftover digit makes the text invalid.
TEST(StrToFloat, ExponentDigitsStopAtFiveHundred) {
    EXPECT_EQ(StrToFloat("1e4932", ","), 1e4932L);           // 4, 49, 493, 4932
    EXPECT_THROW(StrToFloat("1e50000", ","), EConvertError); // the fifth digit stays
    EXPECT_EQ(StrToFloat("1e-4999", ","), 0.0L);             // underflow is no failure
    EXPECT_THROW(StrToFloat("1e-5000", ","), EConvertError); // 500 reached: the last 0 stays
}

TEST(Store_float, OverflowsOnlyBeyondTheLargestFloat) {
    EXPECT_EQ(Read_float("340282346638528859811704183484516925440", ","), FLT_MAX);
    // Just below the half-way point in extended still rounds down to the largest float.
    EXPECT_EQ(Read_float("340282356779733661619092651384433016832", ","), FLT_MAX);
    // This is 2^128 - 2^103, exactly halfway between FLT_MAX and 2^128. The tie goes to the even
    // side, 2^128, which no float holds.
    EXPECT_THROW(Read_float("340282356779733661637539395458142568448", ","), EOverflow);
    EXPECT_THROW(Read_float("1" + std::string(39, '0'), ","), EOverflow);
    // 1e600 fits the extended type, so reading succeeds and the failure comes from the 32-bit
    // store: EOverflow, not EConvertError.
    EXPECT_THROW(Read_float("-1e600", ","), EOverflow);
    EXPECT_EQ(Read_float("1e-39", ","), 1e-39f); // a denormal
    EXPECT_EQ(Read_float("1e-50", ","), 0.0f);
}

// Zero over zero and nonzero over zero raise different types.
TEST(Checked_arithmetic, RaisesInsteadOfInfinityOrNaN) {
    EXPECT_THROW(Quotient(0, 0), EInvalidOp);
    EXPECT_THROW(Quotient(1, 0), EZeroDivide);
    EXPECT_THROW(Square_root(-1), EInvalidOp);
    EXPECT_THROW(Store_float(NAN), EInvalidOp);
    EXPECT_EQ(Quotient(1, 4), 0.25L);
}

TEST(Round_to_step, RoundsHalfUpThroughThe32BitStore) {
    EXPECT_EQ(Round_capacitance(49.73592f), 49.74f);
    // 0.125 is exact in binary, so 12.5 steps is a true tie; rounding half to even would give
    // 0.12.
    EXPECT_EQ(Round_capacitance(0.125f), 0.13f);
    EXPECT_EQ(Round_inductance(0.0004f), 0.0f);
    // 1.9594999 mH: times 1000 stores as exactly 1959.5, which rounds up.
    const float l1 = Store_float(9 / (6.28318530718L * 731) * 1000.0f);
    // Guards the next check: unless the stored product is exactly a half, rounding up would prove
    // nothing about ties.
    ASSERT_EQ(Store_float(static_cast<long double>(l1) * 1000.0f), 1959.5f);
    EXPECT_EQ(Round_inductance(l1), Store_float(1960 * inductance_step));
}

struct Text_case {
    long double value;
    int precision, digits;
    const char* text;
};

// A number with more integer digits than the precision turns scientific: at precision 8, 79577472
// stays fixed and 795774720 does not. There the digits argument sets the least number of exponent
// digits, hence 1E08 with 2 and 1E008 with 3.
TEST(FloatToStrF, FixedFormWithScientificFallback) {
    const Text_case cases[] = {
        {0, 8, 2, "0,00"},
        {49.74f, 8, 2, "49,74"},
        {0.0004f, 8, 3, "0,000"},
        {0.0006f, 8, 3, "0,001"},
        {0.125L, 8, 2, "0,13"},          // half up, not half even
        {79577472, 8, 2, "79577472,00"}, // eight integer digits stay fixed
        {795774720, 8, 2, "7,9577472E08"},
        {562697728, 8, 2, "5,6269773E08"},
        {7.957747e33f, 8, 2, "7,9577472E33"},
        {99999999.996L, 8, 2, "1E08"}, // rounding carries into a ninth digit
        {100000000, 8, 3, "1E008"},
        {1959.5L, 8, 3, "1959,500"},
        {8, 10, 0, "8"},
        {2.5L, 10, 0, "3"},
        {51, 10, 1, "51,0"},
        {2, 10, 2, "2,00"},
        {-1.5L, 8, 2, "-1,50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.precision, c.digits, ","), c.text)
            << static_cast<double>(c.value);
    EXPECT_EQ(FloatToStrF(49.74f, 8, 2, "."), "49.74");
}

TEST(FloatToStrF, WhatItWritesReadsBack) {
    // The values cover both forms, and 1e38f lies close to the float limit.
    for (float v : {0.01f, 7957.75f, 79577472.0f, 795774720.0f, 7.957747e33f, 1e38f}) {
        const std::string text = FloatToStrF(v, 8, 2, ",");
        // Only acceptance is checked, as eight significant digits cannot restore every float
        // exactly.
        EXPECT_NO_THROW(Read_float(text, ",")) << text;
    }
}

} // namespace
} // namespace velmora
