// The standard parts: each series holds the values written out here, every
// value is chosen as itself, the rules of the choice of two parts on the cases
// that show them, and both choices against an exhaustive search over every
// value and pair of a series.
#include "Calculation.h"
#include "Standard_choice_rules.h"
#include "Standard_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace velmora {
void PrintTo(const Standard_value& value, std::ostream* out) {
    *out << value.mantissa << "e" << value.exponent;
}
} // namespace velmora

namespace {

using namespace velmora;
using enum Part_kind;
using enum E_series;

// The series as IEC 60063 lists them, apart from the program's table.
constexpr int e6[] = {10, 15, 22, 33, 47, 68};
constexpr int e12[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr int e24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                       33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

// A series over the range of a kind: from 10 × 10^lowest to 10 × 10^highest.
struct Series_range {
    Part_kind kind;
    E_series series;
    std::span<const int> mantissas;
    int lowest;
    int highest;
};

const Series_range series_ranges[] = {
    {capacitor, E6, e6, -4, 3}, {capacitor, E12, e12, -4, 3}, {capacitor, E24, e24, -4, 3},
    {resistor, E6, e6, -2, 2},  {resistor, E12, e12, -2, 2},  {resistor, E24, e24, -2, 2},
};

std::vector<Standard_value> Written_out(const Series_range& range) {
    std::vector<Standard_value> values;
    for (int exponent = range.lowest; exponent < range.highest; ++exponent)
        for (const int mantissa : range.mantissas)
            values.push_back({mantissa, exponent});
    values.push_back({10, range.highest});
    return values;
}

// The decimal "47e-4" as the double nearest it, without the program's arithmetic.
double Decimal(const Standard_value& value) {
    const std::string text = std::to_string(value.mantissa) + "e" + std::to_string(value.exponent);
    return std::strtod(text.c_str(), nullptr);
}

TEST(Standard_values, EachSeriesHoldsTheValuesWrittenOut) {
    for (const Series_range& range : series_ranges)
        EXPECT_EQ(Values_of_series(range.kind, range.series), Written_out(range))
            << static_cast<int>(range.kind) << " E" << range.mantissas.size();
}

// A calculated value that is a standard one is that part alone, with no error.
TEST(Standard_values, EveryValueIsChosenAsItself) {
    for (const Series_range& range : series_ranges) {
        for (const Standard_value& value : Written_out(range)) {
            const double calculated = Decimal(value);
            const auto single = Nearest_single(range.kind, range.series, calculated);
            const auto pair = Nearest_pair(range.kind, range.series, calculated);
            ASSERT_TRUE(single && pair) << calculated;
            for (const Standard_choice& choice : {*single, *pair}) {
                EXPECT_EQ(choice.first, value);
                EXPECT_FALSE(choice.second) << calculated;
                EXPECT_EQ(Error_text(choice.Error_percent(calculated), ","), "+0,00");
            }
        }
    }
}

double Unrounded_C1(int circuit, const char* r, const char* f) {
    return static_cast<double>((*Unrounded_results(circuit, {r, f, "0"}, ","))[value_C1]);
}

struct Case {
    Part_kind kind;
    E_series series;
    double calculated;
    const char* single; // "-" for none
    const char* pair;
};

std::string Text(const std::optional<Standard_choice>& choice) {
    return choice ? Choice_text(*choice, ",") : "-";
}

const Case cases[] = {
    // The range and its edges.
    {capacitor, E6, 0.001, "0,001", "0,001"},
    {capacitor, E6, 10000, "10000", "10000"},
    {capacitor, E6, 0.0009999, "-", "-"},
    {capacitor, E6, 10000.5, "-", "-"},
    {resistor, E12, 0.1, "0,1", "0,1"},
    {resistor, E24, 1000, "1000", "1000"},
    {resistor, E12, 0.0999, "-", "-"},
    {resistor, E12, 1000.5, "-", "-"},
    // A single value halfway between two: the larger.
    {capacitor, E6, 1.25, "1,5", "1+0,22"},
    {capacitor, E12, 1.1, "1,2", "1+0,1"},
    // Pairs far nearer than the single value: the F5 example, two equal parts.
    {capacitor, E12, 31.26, "33", "27+3,9"},
    {capacitor, E6, 0.095, "0,1", "0,047+0,047"},
    {capacitor, E6, 2, "2,2", "1+1"},
    // Rule 1: the nearest pair, 10+0,001 (+0,51 %), is worse than 10 alone (+0,50 %).
    {capacitor, E6, 9.95, "10", "10"},
    // Rule 1: 820+0,001 (+0,005 %) is worse than 820 alone (+0,0049 %).
    {capacitor, E12, 819.96, "820", "820"},
    // Rule 1: 8,2+1,8 and 8,2+2,2 are no nearer than 10 alone: on an equal error the single.
    {capacitor, E12, 9.9, "10", "10"},
    {capacitor, E12, 0.0099, "0,01", "0,01"},
    // Rule 2: 10+0,15 (0,15 under 2 % of 10) is exact, 1,48 points better than 10 (-1,48 %).
    {capacitor, E12, 10.15, "10", "10+0,15"},
    // Rule 2: 10+0,082 (+0,02 %) is only 0,77 points better than 10 (-0,79 %);
    // 6,8+3,3 (+0,20 %) is no trim.
    {capacitor, E12, 10.08, "10", "6,8+3,3"},
    // Rule 2: 820+0,47 is 0,06 points better than 820, and no pair that counts is nearer.
    {capacitor, E12, 820.5, "820", "820"},
    // Rule 3: C1 of circuit 1 with R 17,0401234 and f 1000 is 9,34 µF. 8,2+1,2 and
    // 4,7+4,7 are both 9,4, but 8.2 + 1.2 is 9.399999999999999 as doubles, which made
    // 4,7+4,7 the "larger sum".
    {capacitor, E12, Unrounded_C1(1, "17,0401234", "1000"), "10", "8,2+1,2"},
    // Rule 3: C1 of circuit 5 with the same inputs, 6,60 µF: 5,6+1 before 3,3+3,3.
    {capacitor, E12, Unrounded_C1(5, "17,0401234", "1000"), "6,8", "5,6+1"},
    // Rule 3: 6,8+2,7 before 5,6+3,9; 0,75+0,3 before 0,62+0,43.
    {capacitor, E12, 9.5, "10", "6,8+2,7"},
    {capacitor, E24, 1.05, "1,1", "0,75+0,3"},
    // Resistors in series: 3,3+1,2 before 2,7+1,8; 6,8+1,2 before 5,6+2,4 and 4,7+3,3.
    {resistor, E12, 4.5, "4,7", "3,3+1,2"},
    {resistor, E24, 8, "8,2", "6,8+1,2"},
    // Rule 2 for resistors: 100+1,2 Ω (1,2 under 2 % of 100) gains 1,18 points on 100.
    {resistor, E12, 101.2, "100", "100+1,2"},
    // Rules 1 and 2 for resistors: 100+0,47 gains under a point, and 68+33 = 101 is
    // as far from 100,5 as 100 alone; in E24 91+9,1 (no trim) is nearer.
    {resistor, E12, 100.5, "100", "100"},
    {resistor, E24, 100.5, "100", "91+9,1"},
};

TEST(Standard_values, TableOfEdgesTiesAndRules) {
    for (const Case& c : cases) {
        EXPECT_EQ(Text(Nearest_single(c.kind, c.series, c.calculated)), c.single) << c.calculated;
        EXPECT_EQ(Text(Nearest_pair(c.kind, c.series, c.calculated)), c.pair) << c.calculated;
    }
    EXPECT_EQ(Text(Nearest_single(E6, 0)), "-");
    EXPECT_EQ(Text(Nearest_pair(E6, NAN)), "-");
}

TEST(Standard_values, TextsUseTheFewestDigits) {
    EXPECT_EQ(Value_text({47, 0}, ","), "47");
    EXPECT_EQ(Value_text({47, -1}, ","), "4,7");
    EXPECT_EQ(Value_text({47, -2}, "."), "0.47");
    EXPECT_EQ(Value_text({10, -4}, ","), "0,001");
    EXPECT_EQ(Value_text({15, -3}, ","), "0,015");
    EXPECT_EQ(Value_text({22, 2}, ","), "2200");
    EXPECT_EQ(Value_text({10, 3}, ","), "10000");
    EXPECT_EQ(Error_text(1.234, ","), "+1,23");
    EXPECT_EQ(Error_text(-0.567, ","), "-0,57");
    EXPECT_EQ(Error_text(-0.001, "."), "+0.00");
    EXPECT_EQ(Error_text(0, ","), "+0,00");
}

TEST(Standard_values, TextsWithTheirUnit) {
    struct Unit_case {
        Part_kind kind;
        Standard_choice choice;
        const char* text;
    };
    const Unit_case unit_cases[] = {
        {capacitor, {{10, -4}, {}}, "1 нФ"},
        {capacitor, {{47, -4}, {}}, "4,7 нФ"},
        {capacitor, {{91, -2}, {}}, "910 нФ"}, // the largest below 1 µF
        {capacitor, {{10, -1}, {}}, "1 мкФ"},
        {capacitor, {{47, 0}, {}}, "47 мкФ"},
        {capacitor, {{10, 3}, {}}, "10000 мкФ"},
        {capacitor, {{27, 0}, Standard_value{39, -1}}, "27+3,9 мкФ"},
        {capacitor, {{68, -4}, Standard_value{10, -4}}, "6,8+1 нФ"},
        {capacitor, {{10, -1}, Standard_value{47, -2}}, "1+0,47 мкФ"}, // in the first's unit
        {resistor, {{10, -2}, {}}, "0,1 Ом"},
        {resistor, {{47, -1}, {}}, "4,7 Ом"},
        {resistor, {{10, 2}, {}}, "1000 Ом"},
        {resistor, {{10, 1}, Standard_value{22, -1}}, "100+2,2 Ом"},
    };
    for (const Unit_case& c : unit_cases)
        EXPECT_EQ(Choice_with_unit_text(c.kind, c.choice, ","), c.text);
    EXPECT_EQ(Value_with_unit_text(capacitor, {47, -4}, "."), "4.7 нФ");
}

// The exact sum of two values is the double nearest it.
TEST(Standard_values, APairIsWorthItsExactSum) {
    EXPECT_EQ((Standard_choice{{82, -1}, Standard_value{12, -1}}.Value()), 9.4);
    EXPECT_EQ((Standard_choice{{10, 3}, Standard_value{10, -4}}.Value()), 10000.001);
}

// Both choices against every value and pair of the series.
void Check_against_every_pair(const Series_range& range, double c) {
    EXPECT_EQ(checks::Broken_choice_rule(range.kind, range.series, c), std::nullopt);
}

TEST(Standard_values, NoValueOrPairThatCountsIsNearer) {
    std::mt19937_64 random(12);
    for (const Series_range& range : series_ranges) {
        std::uniform_real_distribution<double> exponent(range.lowest + 1, range.highest + 1);
        for (int trial = 0; trial < 150; ++trial)
            Check_against_every_pair(range, std::pow(10.0, exponent(random)));
        // Near each value, where trims and single values compete.
        for (const Standard_value& value : Values_of_series(range.kind, range.series))
            for (const double offset : {-0.013, 0.006, 0.012, 0.019})
                if (const double c = value.Value() * (1 + offset);
                    c >= Values_of_series(range.kind, range.series).front().Value() &&
                    c <= Values_of_series(range.kind, range.series).back().Value())
                    Check_against_every_pair(range, c);
    }
}

} // namespace
