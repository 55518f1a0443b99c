/*
 * Checks the coil winding estimate against worked examples with exact equality, for numbers and
 * printed texts alike. Each row's impedance text is read and turned into a winding resistance,
 * which goes with the inductance into the estimate; its two arrays are then compared item by item.
 * Two single tests cover the decimal point and zero inductance.
 */
#include "Estimate_winding.h"

#include "Float_faults.h"
#include "StrToFloat.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Inputs are texts because they pass through Read_float first; texts and values share one item
// order.
struct Winding_case {
    const char* inductance;
    const char* impedance;
    float resistance;
    std::array<const char*, winding_item_count> texts;
    std::array<float, winding_item_count> values;
};

// Rk is 5 % of R; the estimate starts from the inductance as displayed.
const Winding_case winding_cases[] = {
    {"0,212", "8", 0.4f, {"8", "7,7", "102", "0,67", "0,02"}, {8, 7.7f, 102, 0.67f, 0.02f}},
    {"0,796", "4", 0.2f, {"21", "24,2", "122", "1,60", "0,43"}, {21, 24.2f, 122, 1.6f, 0.43f}},
    // Fixed decimals stay: 51 m reads 51,0 and 2 kg reads 2,00.
    {"2,122", "4", 0.2f, {"35", "51,0", "155", "2,36", "2,00"}, {35, 51, 155, 2.36f, 2}},
    // A height of 0.537 mm rounds up to 1 mm; a mass below 5 g reads 0,00.
    {"0,001", "8", 0.4f, {"1", "0,2", "20", "0,19", "0,00"}, {1, 0.2f, 20, 0.19f, 0}},
};

class Estimate_winding_table : public testing::TestWithParam<Winding_case> {};

TEST_P(Estimate_winding_table, GivesTheRoundedValuesAndTheirTexts) {
    const Winding_case& c = GetParam();
    const float resistance = Winding_resistance(Read_float(c.impedance, ","));
    // No tolerance: 8 must give exactly the float nearest 0.4.
    EXPECT_EQ(resistance, c.resistance);

    const Winding_estimate estimate =
        Estimate_winding(Read_float(c.inductance, ","), resistance, ",");
    for (int item = 0; item < winding_item_count; ++item) {
        EXPECT_EQ(estimate.texts[item], c.texts[item]) << "item " << item;
        EXPECT_EQ(estimate.values[item], c.values[item]) << "item " << item;
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, Estimate_winding_table, testing::ValuesIn(winding_cases));

// Same coil as the first table row, so only the separator may differ: 7,7 becomes 7.7.
TEST(Estimate_winding, WritesTheWindowsDecimalSeparator) {
    const Winding_estimate estimate =
        Estimate_winding(Read_float("0.212", "."), Winding_resistance(8), ".");
    EXPECT_EQ(estimate.texts[winding_l], "7.7");
    EXPECT_EQ(estimate.texts[winding_d], "0.67");
    EXPECT_EQ(estimate.texts[winding_m], "0.02");
}

// The resistance is nonzero here, so the zero inductance alone causes the exception.
TEST(Estimate_winding, ZeroInductanceDividesZeroByZero) {
    EXPECT_THROW(Estimate_winding(0.0f, Winding_resistance(8), ","), EInvalidOp);
}

} // namespace
} // namespace velmora
