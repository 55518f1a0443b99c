// The worked examples of the six circuits, as a Russian locale shows them.
#include "Calculation.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Kind = Calculation_outcome::Kind;

// One calculation: the circuit's number, the three inputs as typed and the four labels as shown.
// Everything but the number is text, so that the reading of the input and the rounding of the
// output are tested too.
struct Example {
    int circuit;
    // Passed to Calculate in this order. Only the examples of circuit 6 give f_mf a value; the
    // others leave it "0".
    const char *r, *f, *f_mf;
    const char *c1, *l1, *c3, *l3; // "0" where the circuit leaves the label
};

class Worked_example : public testing::TestWithParam<Example> {};

TEST_P(Worked_example, ShowsTheseTexts) {
    const Example& e = GetParam();
    const auto outcome = Calculate(e.circuit, {e.r, e.f, e.f_mf}, ",");
    // Stops at a failed calculation and prints its message, since the texts would then say nothing
    // about the rounding.
    ASSERT_EQ(outcome.kind, Kind::success) << outcome.message;
    EXPECT_EQ(outcome.texts[value_C1], e.c1);
    EXPECT_EQ(outcome.texts[value_L1], e.l1);
    EXPECT_EQ(outcome.texts[value_C3], e.c3);
    EXPECT_EQ(outcome.texts[value_L3], e.l3);
}

// The values agree with 10^6 / (2 pi r f): for 4 and 800 that is 49.736, shown as "49,74". The
// last rows mark where the notation changes: 79577472 is still written out with two decimals, ten
// times as much takes an exponent.
INSTANTIATE_TEST_SUITE_P(
    DecouplingCapacitor, Worked_example,
    testing::Values(Example{1, "4", "800", "0", "49,74", "0", "0", "0"},
                    Example{1, "8", "450", "0", "44,21", "0", "0", "0"},
                    Example{1, "8", "3000", "0", "6,63", "0", "0", "0"},
                    Example{1, "1", "1000", "0", "159,15", "0", "0", "0"},
                    Example{1, "1000", "20", "0", "7,96", "0", "0", "0"},
                    Example{1, "1000", "20000", "0", "0,01", "0", "0", "0"},
                    Example{1, "0,5", "20000", "0", "15,92", "0", "0", "0"},
                    Example{1, "0,001", "20000", "0", "7957,75", "0", "0", "0"},
                    Example{1, "0,0001", "20", "0", "79577472,00", "0", "0", "0"},
                    Example{1, "0,00001", "20", "0", "7,9577472E08", "0", "0", "0"},
                    Example{1, "1e-30", "20", "0", "7,9577472E33", "0", "0", "0"}));

// C1 is the same as for circuit 1, and L1 agrees with 1000 r / (2 pi f): 8000 / 18850 gives 0.424.
// A tiny inductance reads "0,000", with its decimals, unlike the bare "0" of a label that the
// circuit leaves.
INSTANTIATE_TEST_SUITE_P(
    FirstOrder, Worked_example,
    testing::Values(Example{2, "8", "3000", "0", "6,63", "0,424", "0", "0"},
                    Example{3, "8", "3000", "0", "6,63", "0,424", "0", "0"},
                    Example{2, "4", "800", "0", "49,74", "0,796", "0", "0"},
                    Example{3, "1000", "20", "0", "7,96", "7957,747", "0", "0"},
                    Example{2, "0,5", "20000", "0", "15,92", "0,004", "0", "0"},
                    Example{3, "0,001", "20000", "0", "7957,75", "0,000", "0", "0"},
                    Example{2, "9", "731", "0", "24,19", "1,960", "0",
                            "0"}, // the 32-bit store rounds up
                    Example{3, "0,00001", "20", "0", "7,9577472E08", "0,000", "0", "0"}));

// Against the first order, circuit 4 has C1 times the square root of 2 and L1 divided by it, and
// circuit 5 the reverse: 6.63 becomes 9.38 or 4.69. So circuit 5 at 4 gives the same values as
// circuit 4 at 8, as the two rows with 593 show.
INSTANTIATE_TEST_SUITE_P(
    SecondOrder, Worked_example,
    testing::Values(Example{4, "8", "3000", "0", "9,38", "0,300", "0", "0"},
                    Example{5, "8", "3000", "0", "4,69", "0,600", "0", "0"},
                    Example{4, "4", "800", "0", "70,34", "0,563", "0", "0"},
                    Example{5, "4", "800", "0", "35,17", "1,125", "0", "0"},
                    Example{4, "1000", "20", "0", "11,25", "5626,977", "0", "0"},
                    Example{5, "1000", "20", "0", "5,63", "11253,954", "0", "0"},
                    Example{4, "0,5", "20000", "0", "22,51", "0,003", "0", "0"},
                    Example{5, "0,5", "20000", "0", "11,25", "0,006", "0", "0"},
                    Example{4, "8", "593", "0", "47,45", "1,518", "0",
                            "0"}, // the 32-bit store rounds up
                    Example{5, "4", "593", "0", "47,45", "1,518", "0", "0"},
                    Example{4, "0,0001", "20", "0", "1,1253954E08", "0,001", "0", "0"},
                    Example{5, "0,0001", "20", "0", "56269772,00", "0,001", "0", "0"}));

// C1 and L1 follow circuit 5 at the first frequency, C3 and L3 the first-order values at the
// second: 8 and 3500 give 5.68 and 0.364. Equal frequencies, as in the second row, are accepted.
INSTANTIATE_TEST_SUITE_P(
    ThreeWay, Worked_example,
    testing::Values(Example{6, "8", "450", "3500", "31,26", "4,001", "5,68", "0,364"},
                    Example{6, "8", "1000", "1000", "14,07", "1,801", "19,89", "1,273"},
                    Example{6, "1000", "5000", "15000", "0,02", "45,016", "0,01", "10,610"},
                    Example{6, "0,01", "5000", "15000", "2250,79", "0,000", "1061,03", "0,000"},
                    Example{6, "0,00001", "20", "500", "5,6269773E08", "0,000", "31830988,00",
                            "0,000"}));

TEST(Calculation, TheSeparatorOfTheLocaleReadsAndWrites) {
    const auto outcome = Calculate(6, {"8", "450", "3500"}, ".");
    // The same inputs as the first three-way example, so the digits must match and only the
    // separator differs.
    EXPECT_EQ(outcome.texts, (std::array<std::string, 4>{"31.26", "4.001", "5.68", "0.364"}));
    EXPECT_EQ(Calculate(1, {"0.5", "20000", "0"}, ".").texts[value_C1], "15.92");
}

// The values before rounding are what the texts round; there are none when
// the calculation fails.
TEST(Calculation, UnroundedResultsAreWhatTheTextsRound) {
    const auto small = Unrounded_results(1, {"1000", "20000", "0"}, ",");
    ASSERT_TRUE(small);
    // The tolerance is far finer than the two decimals shown, so a value already rounded to 0.01
    // would fail.
    EXPECT_NEAR((*small)[value_C1], 0.0079577, 1e-7); // shown as "0,01"
    EXPECT_EQ((*small)[value_L1], 0);
    const auto f5 = Unrounded_results(6, {"8", "450", "3500"}, ",");
    ASSERT_TRUE(f5);
    // Half a unit of the last decimal shown: capacitances have two decimals and inductances three,
    // so a value further away would have been rounded to another text.
    const std::array<double, 4> shown{31.26, 4.001, 5.68, 0.364},
        half_step{0.005, 0.0005, 0.005, 0.0005};
    for (int label = 0; label < value_label_count; ++label) {
        EXPECT_NEAR((*f5)[label], shown[label], half_step[label]) << label;
        // Being near is not enough: a result equal to the shown number stored in 32 bits would
        // mean that the rounded value was handed back.
        EXPECT_NE((*f5)[label], static_cast<float>(shown[label])) << label;
    }
    EXPECT_FALSE(Unrounded_results(1, {"abc", "800", "0"}, ","));
    EXPECT_FALSE(Unrounded_results(6, {"8", "3500", "450"}, ","));   // the cross-check
    EXPECT_FALSE(Unrounded_results(1, {"1e-39", "20", "500"}, ",")); // beyond 32 bits
}

TEST(Calculation, ResultsBeyondThe32BitRangeFailTheCalculation) {
    for (int circuit = 1; circuit <= 6; ++circuit) {
        // The second frequency lies above the first, so circuit 6 passes its cross-check and fails
        // on the range like the others.
        const auto outcome = Calculate(circuit, {"1e-39", "20", "500"}, ",");
        EXPECT_EQ(outcome.kind, Kind::calculation_error) << circuit;
        EXPECT_EQ(outcome.message, calculation_error_message);
        EXPECT_EQ(outcome.texts[value_C1], "0");
    }
    // C1 itself fits, C1 * 100 does not.
    EXPECT_EQ(Calculate(1, {"2e-33", "20", "0"}, ",").kind, Kind::calculation_error);
}

// What each row of the circuit table says, checked against what the
// calculation does: the labels it shows are the ones a calculation writes,
// and the three-way layout is the one that reads Edit3.
TEST(Circuit_table, EachRowSaysWhatItsCalculationDoes) {
    for (int circuit = 1; circuit <= circuit_count; ++circuit) {
        const Circuit_mode& mode = Mode_of_circuit(circuit);
        EXPECT_EQ(mode.number, circuit);
        // Inputs that suit each circuit, with the second frequency above the first as the
        // three-way one requires.
        const auto outcome = Calculate(circuit, {"8", "1000", "3000"}, ",");
        ASSERT_EQ(outcome.kind, Kind::success) << circuit;
        // A calculated value is written with decimals, so a text of exactly "0" marks a label that
        // the circuit leaves alone.
        for (int label = 0; label < value_label_count; ++label)
            EXPECT_EQ(mode.results[label], outcome.texts[label] != "0") << circuit << ' ' << label;
        // The letter makes the calculation fail only where the third input is read, so failure
        // here reveals which circuits use it.
        const bool reads_edit3 = Calculate(circuit, {"8", "1000", "x"}, ",").kind != Kind::success;
        EXPECT_EQ(mode.three_way, reads_edit3) << circuit;
        EXPECT_STREQ(mode.edit2_hint, mode.three_way
                                          ? "Частота разделения низкочастотного звена фильтра, Гц"
                                          : "Частота разделения фильтра, Гц");
    }
    // Circuits are numbered from 1, so the numbers just outside both ends must throw.
    EXPECT_THROW(Mode_of_circuit(0), std::out_of_range);
    EXPECT_THROW(Mode_of_circuit(circuit_count + 1), std::out_of_range);
}

// Every coil a save estimates is an inductance its circuit shows, and every
// inductance it shows is estimated once.
TEST(Circuit_table, ASaveEstimatesTheInductancesShown) {
    for (int circuit = 1; circuit <= circuit_count; ++circuit) {
        const Circuit_mode& mode = Mode_of_circuit(circuit);
        int shown = 0;
        for (const Value_label inductance : {value_L1, value_L3})
            shown += mode.results[inductance];
        // The count catches a coil left out of the table; the loop below catches one that stands
        // for a label the circuit does not show.
        EXPECT_EQ(static_cast<int>(mode.coils.size()), shown) << circuit;
        for (const Estimated_coil& coil : mode.coils)
            EXPECT_TRUE(mode.results[coil.inductance]) << circuit;
    }
}

} // namespace
} // namespace velmora
