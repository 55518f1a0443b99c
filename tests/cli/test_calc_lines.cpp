// The line format of velmora-calc.
#include "Calc_lines.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Follows one tab-separated line from text to request, through Calculate, and back to the fields
// that are printed. The parser leaves the typed texts alone, so judging them is left to the
// calculation.
TEST(Calc_lines, ParsesTheFieldsExactlyAsTyped) {
    const auto request = Parse_calc_line("6\t 8 \t\t3500\r");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->circuit, 6);
    EXPECT_EQ(request->inputs.impedance, " 8 ");
    EXPECT_EQ(request->inputs.frequency, "");
    EXPECT_EQ(request->inputs.mf_frequency, "3500");
    // A missing fourth field becomes "0", whereas an empty one stays empty.
    EXPECT_EQ(Parse_calc_line("1\t4\t800")->inputs.mf_frequency, "0");
}

// The circuit must be exactly one digit from 1 to 6, followed by two or three fields.
TEST(Calc_lines, RefusesOtherForms) {
    for (const char* line : {"", "1", "1\t4", "0\t4\t800", "7\t4\t800", "12\t4\t800", " 1\t4\t800",
                             "1\t4\t800\t0\t0", "a\t4\t800"})
        EXPECT_FALSE(Parse_calc_line(line)) << line;
}

TEST(Calc_lines, FormatsSuccessAndFailure) {
    const auto request = *Parse_calc_line("2\t4\t800");
    const auto outcome = Calculate(2, request.inputs, ",");
    EXPECT_EQ(Format_outcome(2, outcome), "2\t49,74\t0,796\t0\t0");
    // The leading tab lets this follow the result line directly; five dashes fill the second
    // coil's place.
    EXPECT_EQ(Format_winding(request, outcome, ","), "\t21\t24,2\t122\t1,60\t0,43\t-\t-\t-\t-\t-");
    const auto failure = Calculate(1, {"abc", "800", "0"}, ",");
    EXPECT_EQ(Format_outcome(1, failure), "0\t" + failure.message);
}

TEST(Calc_lines, WindingOfAZeroInductanceIsOneErrorField) {
    const auto request = *Parse_calc_line("2\t0,001\t20000");
    const auto outcome = Calculate(2, request.inputs, ",");
    ASSERT_EQ(outcome.texts[value_L1], "0,000");
    const std::string fields = Format_winding(request, outcome, ",");
    // The search starts at 1 to skip the leading tab.
    EXPECT_EQ(fields.find('\t', 1), std::string::npos);
    EXPECT_GT(fields.size(), 10u);
}

} // namespace
} // namespace velmora
