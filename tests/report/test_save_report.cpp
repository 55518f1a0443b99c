/*
 * Checks the steps between the window's texts and the bytes of a report: reading the circuit
 * number, estimating the coil windings, gathering the texts and encoding them. Estimate_windings
 * signals bad input by throwing, while Estimate_into and Encode_report turn their failures into a
 * Save_result and leave the caller's data as it was. Numbers are passed as text with a comma as
 * the decimal separator.
 */
#include "Save_report.h"

#include "Float_faults.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// 0 in the table means that no circuit is returned. A value must be whole, so "6,0" gives 6 but
// "2,5" gives nothing, and "1e39" lies beyond the range of a float.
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
        EXPECT_EQ(Circuit_to_save(c.text, ",").value_or(0), c.circuit) << '"' << c.text << '"';
}

TEST(Overwrite_question, PutsOneSpaceBeforeTheQuestionMark) {
    EXPECT_EQ(Overwrite_question("/home/user/Save Velmora.txt"),
              "Перезаписать существующий файл /home/user/Save Velmora.txt ?");
}

// The inductance of zero does no harm here, since it is an error just for a coil that gets
// estimated.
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

// The first two comparisons go through Estimate_winding itself, so the literal "102" is what ties
// the result to a known figure.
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

// In the second call L1 is valid at 4,001 and L3 alone is zero, which is enough to fail the whole
// estimate.
TEST(Estimate_windings, ZeroInductanceOfAnEstimatedCoilFails) {
    EXPECT_THROW(Estimate_windings(2, "0,001", "0,000", "0", ","), EMathError);
    EXPECT_THROW(Estimate_windings(6, "8", "4,001", "0,000", ","), EMathError);
}

// The "x" stands for L3, which circuit 1 does not use, and is still refused. In the second call L3
// is a readable zero and passes.
TEST(Estimate_windings, ParsesAllThreeTextsWhateverTheCircuit) {
    EXPECT_THROW(Estimate_windings(1, "4", "0", "x", ","), EConvertError);
    EXPECT_NO_THROW(Estimate_windings(2, "4", "0,796", "0", ","));
}

// Nines mark L1 and eights mark L3, so a set that was kept, overwritten or swapped can be
// recognised by its digits.
Winding_texts Left_from_an_earlier_save() {
    Winding_texts windings;
    windings[winding_set_l1] = {"9", "9,9", "99", "9,99", "9,99"};
    windings[winding_set_l3] = {"8", "8,8", "88", "8,88", "8,88"};
    return windings;
}

TEST(Estimate_into, WritesTheEstimatedSetsAndKeepsTheOthers) {
    Winding_texts windings = Left_from_an_earlier_save();
    // The four texts are C1, L1, C3 and L3 in that order. Circuit 2 estimates L1 alone, so the
    // eights of L3 must survive.
    const Save_result result = Estimate_into(2, "4", {"49,74", "0,796", "0", "0"}, ",", windings);
    EXPECT_TRUE(result.Saved());
    EXPECT_EQ(windings[winding_set_l1],
              (std::array<std::string, winding_item_count>{"21", "24,2", "122", "1,60", "0,43"}));
    EXPECT_EQ(windings[winding_set_l3], Left_from_an_earlier_save()[winding_set_l3]);
}

TEST(Estimate_into, AZeroInductanceGivesItsMessageAndWritesNothing) {
    Winding_texts windings = Left_from_an_earlier_save();
    // L1 could be estimated from 4,001, yet its nines must stay: nothing may be stored until both
    // coils have succeeded.
    const Save_result result =
        Estimate_into(6, "8", {"31,26", "4,001", "5,68", "0,000"}, ",", windings);
    EXPECT_EQ(result.kind, Save_result::Kind::zero_inductance);
    EXPECT_EQ(result.message,
              "Невозможно рассчитать намотку катушки с нулевой индуктивностью. Файл не сохранён.");
    EXPECT_EQ(windings, Left_from_an_earlier_save());
}

TEST(Encode_report, ATextWindows1251CannotHoldIsNotEncodable) {
    // A preset value shows that a failed encoding does not clear or partly fill the output.
    std::string bytes = "untouched";
    const Report_texts texts = Texts_of_report(1, {"4", "800 中", "0"}, {"49,74", "0", "0", "0"},
                                               Left_from_an_earlier_save());
    const Save_result result = Encode_report(texts, bytes);
    EXPECT_EQ(result.kind, Save_result::Kind::not_encodable);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(bytes, "untouched");
}

// The texts all differ, so two fields exchanged by mistake cannot go unnoticed.
TEST(Texts_of_report, TakesEveryTextFromItsPlace) {
    const Report_texts texts = Texts_of_report(
        6, {"8", "450", "3500"}, {"31,26", "4,001", "5,68", "0,364"}, Left_from_an_earlier_save());
    EXPECT_EQ(texts.circuit, 6);
    EXPECT_EQ(texts.impedance, "8");
    EXPECT_EQ(texts.frequency, "450");
    EXPECT_EQ(texts.mf_frequency, "3500");
    EXPECT_EQ(texts.c1, "31,26");
    EXPECT_EQ(texts.l1, "4,001");
    EXPECT_EQ(texts.c3, "5,68");
    EXPECT_EQ(texts.l3, "0,364");
    EXPECT_EQ(texts.winding_l1[0], "9");
    EXPECT_EQ(texts.winding_l3[0], "8");
}

} // namespace
} // namespace velmora
