// The nearest standard capacitors, against a table of edges and ties and
// against an exhaustive search over every value and pair of each series.
#include "Standard_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace velmora;

std::string Single(E_series series, double c) {
    const auto choice = Nearest_single(series, c);
    return choice ? Choice_text(*choice, ",") : "-";
}
std::string Pair(E_series series, double c) {
    const auto choice = Nearest_pair(series, c);
    return choice ? Choice_text(*choice, ",") : "-";
}

struct Case {
    E_series series;
    double calculated;
    const char* single;
    const char* pair;
};

const Case cases[] = {
    {E_series::E6, 0.001, "0,001", "0,001+0,001"}, // the lowest value
    {E_series::E6, 10000, "10000", "10000+0,001"}, // the highest
    {E_series::E6, 0.0009999, "-", "-"},           // just below the range
    {E_series::E6, 10000.5, "-", "-"},             // just above it
    {E_series::E6, 1.25, "1,5", "1+0,22"},         // tie between 1 and 1,5: the larger
    {E_series::E12, 1.1, "1,2", "1+0,1"},          // tie between 1 and 1,2
    {E_series::E24, 1.05, "1,1", "0,75+0,3"},      // tie between 1 and 1,1
    {E_series::E12, 0.0099, "0,01", "0,0082+0,0018"},
    {E_series::E12, 9.9, "10", "8,2+1,8"},
    {E_series::E12, 31.26, "33", "27+3,9"},
    {E_series::E6, 2, "2,2", "1+1"},    // a pair of equal parts
    {E_series::E24, 2, "2", "1,8+0,2"}, // exact pairs tie: the larger first part
    {E_series::E6, 0.095, "0,1", "0,047+0,047"},
};

TEST(Standard_values, TableOfEdgesTiesAndRange) {
    for (const Case& c : cases) {
        EXPECT_EQ(Single(c.series, c.calculated), c.single) << c.calculated;
        EXPECT_EQ(Pair(c.series, c.calculated), c.pair) << c.calculated;
    }
    EXPECT_EQ(Single(E_series::E6, 0), "-");
    EXPECT_EQ(Single(E_series::E6, NAN), "-");
}

TEST(Standard_values, SeriesHoldTheirValuesOverTheRange) {
    EXPECT_EQ(Values_of_series(E_series::E6).size(), 6u * 7 + 1);
    EXPECT_EQ(Values_of_series(E_series::E12).size(), 12u * 7 + 1);
    EXPECT_EQ(Values_of_series(E_series::E24).size(), 24u * 7 + 1);
    for (const E_series series : {E_series::E6, E_series::E12, E_series::E24}) {
        EXPECT_EQ(Values_of_series(series).front().Microfarads(), smallest_standard_uF);
        EXPECT_EQ(Values_of_series(series).back().Microfarads(), largest_standard_uF);
    }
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

// No value or pair of the series is nearer than the one chosen.
TEST(Standard_values, NoValueOrPairIsNearer) {
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> exponent(-3, 4);
    for (const E_series series : {E_series::E6, E_series::E12, E_series::E24}) {
        const auto& values = Values_of_series(series);
        for (int trial = 0; trial < 150; ++trial) {
            const double c = std::pow(10.0, exponent(random));
            const double single_error = std::fabs(Nearest_single(series, c)->Error_percent(c));
            const double pair_error = std::fabs(Nearest_pair(series, c)->Error_percent(c));
            for (std::size_t i = 0; i < values.size(); ++i) {
                const double a = values[i].Microfarads();
                ASSERT_GE(std::fabs(a - c) / c * 100, single_error * (1 - 1e-12)) << c;
                for (std::size_t j = 0; j <= i; ++j) {
                    const double sum = a + values[j].Microfarads();
                    ASSERT_GE(std::fabs(sum - c) / c * 100, pair_error * (1 - 1e-12)) << c;
                }
            }
        }
    }
}

TEST(Standard_values, PairWritesTheLargerFirst) {
    const auto pair = Nearest_pair(E_series::E12, 31.26);
    ASSERT_TRUE(pair && pair->second);
    EXPECT_GE(pair->first.Microfarads(), pair->second->Microfarads());
}

} // namespace
