#include "Save_report.h"

#include "Float_faults.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Circuit_to_save, ReadsTheFlagAsANumberFromOneToSix) {
    const struct {
        const char* text;
        int circuit;
    } cases[] = {
        {"0", 0}, {"1", 1},   {"2", 2},    {"3", 3},   {"4", 4},   {"5", 5},
        {"6", 6}, {"7", 0},   {"-1", 0},   {"2,5", 0}, {"6,0", 6}, {" 3 ", 3},
        {"", 0},  {"abc", 0}, {"1e39", 0}, {"5.0", 0}, // a point is no separator here
    };
    for (const auto& c : cases)
        EXPECT_EQ(Circuit_to_save(c.text, ","), c.circuit) << '"' << c.text << '"';
}

TEST(Overwrite_question, PutsOneSpaceBeforeTheQuestionMark) {
    EXPECT_EQ(Overwrite_question("/home/user/Save Velmora.txt"),
              "Перезаписать существующий файл /home/user/Save Velmora.txt ?");
}

TEST(Estimate_windings, CircuitOneEstimatesNoCoil) {
    const Winding_update update = Estimate_windings(1, "4", "0", "0", ",");
    EXPECT_FALSE(update.l1);
    EXPECT_FALSE(update.l3);
}

TEST(Estimate_windings, TwoWayCircuitsEstimateL1Only) {
    for (int circuit = 2; circuit <= 5; ++circuit) {
        const Winding_update update = Estimate_windings(circuit, "4", "0,796", "0", ",");
        ASSERT_TRUE(update.l1) << circuit;
        EXPECT_EQ(update.l1->texts[winding_h], "21");
        EXPECT_EQ(update.l1->texts[winding_m], "0,43");
        EXPECT_FALSE(update.l3) << circuit;
    }
}

TEST(Estimate_windings, ThreeWayCircuitEstimatesBothWithOneResistance) {
    const Winding_update update = Estimate_windings(6, "8", "2,122", "0,212", ",");
    ASSERT_TRUE(update.l1);
    ASSERT_TRUE(update.l3);
    const Winding_estimate l1 = Estimate_winding(2.122f, Winding_resistance(8), ",");
    const Winding_estimate l3 = Estimate_winding(0.212f, Winding_resistance(8), ",");
    EXPECT_EQ(update.l1->texts, l1.texts);
    EXPECT_EQ(update.l3->texts, l3.texts);
    EXPECT_EQ(update.l3->texts[winding_N], "102");
}

TEST(Estimate_windings, ZeroInductanceOfAnEstimatedCoilFails) {
    EXPECT_THROW(Estimate_windings(2, "0,001", "0,000", "0", ","), EMathError);
    EXPECT_THROW(Estimate_windings(6, "8", "4,001", "0,000", ","), EMathError);
}

TEST(Estimate_windings, ParsesAllThreeTextsWhateverTheCircuit) {
    EXPECT_THROW(Estimate_windings(1, "4", "0", "x", ","), EConvertError);
    EXPECT_NO_THROW(Estimate_windings(2, "4", "0,796", "0", ","));
}

} // namespace
} // namespace velmora
