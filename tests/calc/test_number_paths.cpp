// The fast paths of reading and writing number texts against the general
// ones at their edges: where each applies, and the same bits either way.
#include "FloatToStrF.h"
#include "Number_text_paths.h"
#include "StrToFloat.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace velmora::number_text {
namespace {

// The value's ten bytes, or "rejected".
std::string Read_bits(Extended (*read)(std::string_view, std::string_view), const char* text) {
    try {
        const Extended value = read(text, ",");
        char bytes[10];
        std::memcpy(bytes, &value, sizeof bytes);
        return {bytes, sizeof bytes};
    } catch (const EConvertError&) {
        return "rejected";
    }
}

struct Read_case {
    const char* text;
    bool fast; // the fast reader takes it
};

TEST(NumberPaths, ReadsTheSameBitsOnBothPaths) {
    const Read_case cases[] = {
        {"49,74", true},
        {"1e27", true}, // 10^27, the largest exact power of ten
        {"1e28", false},
        {"1e-27", true},
        {"1e-28", false},
        {"7,5e-20", true},              // 75 / 10^21
        {"18446744073709551615", true}, // 2^64 - 1, twenty digits
        {"18446744073709551616", false},
        {"9999999999999999999", true},
        {"18446744073709551615e27", true},
        {"18446744073709551615e-27", true},
        {"1,8446744073709551615", true},
        {"9223372036854775810e1", true}, // halfway between two extended values: to even
        {"1844674407370955161,5", true},
        {"36893488147419103231e-1", false},
        {"0,000000000000000000000000001", true},    // 27 decimals
        {"0,00000000000000000000000000001", false}, // 29 decimals
        {"0000000000000000000000000012,5", true},   // leading zeros do not count
        {"1,00000000000000000000", false},          // 10^20 as significand
        {"-0", true},
        {"-0,0e4999", true},
        {"1e-4940", false}, // a denormal result
        {"1e-4960", false}, // below the denormals: 0
        {"1e4932", false},  // beyond the extended range: rejected
        {"1e499", false},
        {"1e5000", false}, // the fourth exponent digit is not taken
        {"  +5e  ", true},
        {",", true},
        {"-,", true},
        {"1,2,3", false},
        {"e5", false},
        {"", false},
        {"1 000", false},
        {"4.5", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fast_StrToFloat(c.text, ",").has_value(), c.fast) << c.text;
        EXPECT_EQ(Read_bits(StrToFloat, c.text), Read_bits(General_StrToFloat, c.text)) << c.text;
    }
}

struct Expansion_case {
    long double value;
    bool fast; // the 128-bit expansion covers it
    const char* digits;
    int exponent;
};

TEST(NumberPaths, ExpandsTo18DigitsOnBothPaths) {
    const Expansion_case cases[] = {
        {49.74f, true, "497400016784667969", 2},
        {0.5L, true, "500000000000000000", 0},
        // Exact ties at the 19th digit round to even.
        {1234567890123456785.0L, true, "123456789012345678", 19},
        {1234567890123456775.0L, true, "123456789012345678", 19},
        {1234567890123456795.0L, true, "123456789012345680", 19},
        {999999999999999999.5L, true, "100000000000000000", 19},
        {18446744073709551615.0L, true, "184467440737095516", 20}, // 2^64 - 1
        {18446744073709551616.0L, true, "184467440737095516", 20}, // 2^64
        {0x1p127L, true, "170141183460469232", 39},
        {FLT_MAX, true, "340282346638528860", 39},
        {0x1p-61L, true, "433680868994201774", -18}, // the smallest value it covers
        {0x1p-62L, false, "216840434497100887", -18},
        {0x1p128L, false, "340282366920938463", 39},
        {FLT_TRUE_MIN, false, "140129846432481707", -44},
    };
    for (const auto& c : cases) {
        const Digits18 general = General_expansion(c.value);
        EXPECT_EQ(std::string(general.digits, 18), c.digits) << c.value;
        EXPECT_EQ(general.exponent, c.exponent) << c.value;
        const auto fast = Fast_expansion(c.value);
        ASSERT_EQ(fast.has_value(), c.fast) << c.value;
        if (fast) {
            EXPECT_EQ(std::string(fast->digits, 18), c.digits) << c.value;
            EXPECT_EQ(fast->exponent, c.exponent) << c.value;
        }
    }
}

TEST(NumberPaths, WritesTheSameTextsOnBothPaths) {
    const long double values[] = {
        0,           -0.0L,        49.74f,  0.0005f, 0.000499f,    0.9995f, 99999999.5L,
        99999999.4L, 795774720.0f, 1e30f,   FLT_MAX, FLT_TRUE_MIN, 1e-30L,  1234567890123456785.0L,
        0x1p-61L,    0x1p-62L,     1e4000L, -2.5L};
    const std::pair<int, int> formats[] = {{8, 2}, {8, 3}, {10, 0}, {10, 1}, {10, 2}, {18, 18}};
    for (const long double v : values)
        for (const auto& [precision, digits] : formats) {
            const std::string general = General_FloatToStrF(v, precision, digits, ",");
            EXPECT_EQ(FloatToStrF(v, precision, digits, ","), general)
                << v << " " << precision << " " << digits;
            if (std::fabs(v) <= FLT_MAX && static_cast<float>(v) == v) {
                EXPECT_EQ(Float_text(static_cast<float>(v), precision, digits, ","), general)
                    << v << " " << precision << " " << digits;
            }
        }
}

} // namespace
} // namespace velmora::number_text
