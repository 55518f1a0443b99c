// A measured impedance between and beyond its samples.
#include "Measured_impedance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace {

using namespace velmora;

// Checks reading an impedance at a frequency, asking whether a frequency is covered, and refusing
// unusable samples, mostly against this one table. Its samples are unevenly spaced, a decade and
// then two octaves, so an interpolation that ignored the logarithm or the segment's own width
// would miss the expected values.
const Measured_impedance three_samples{{
    {100, 10, 20},
    {1000, 20, -40},
    {4000, 6, 0},
}};

struct Case {
    double frequency;
    double magnitude;
    double phase_degrees;
};

TEST(Measured_impedance, InterpolatesOnLogFrequencyAndHoldsTheEnds) {
    // Magnitude and phase are interpolated separately: a quarter of the way from 100 to 1000 Hz
    // gives 10 + 0.25·10 = 12.5 and 20 - 0.25·60 = 5°.
    const Case cases[] = {
        {100, 10, 20},                      // on a sample
        {std::sqrt(100.0 * 1000), 15, -10}, // halfway in log f, first segment
        {std::pow(10.0, 2.25), 12.5, 5},    // a quarter of the way
        {2000, 13, -20},                    // halfway in the second segment (1000 to 4000)
        {4000, 6, 0},
        {1, 10, 20}, // below the first sample
        {0, 10, 20},
        {-5, 10, 20},
        {50000, 6, 0}, // above the last
    };
    for (const Case& c : cases) {
        const std::complex<double> z = Impedance_at(three_samples, c.frequency);
        EXPECT_NEAR(std::abs(z), c.magnitude, 1e-12 * c.magnitude) << c.frequency;
        EXPECT_NEAR(std::arg(z) * 180 / std::numbers::pi, c.phase_degrees, 1e-10) << c.frequency;
    }
    // A NaN frequency gives NaN, not the value held at either end.
    EXPECT_TRUE(std::isnan(Impedance_at(three_samples, std::nan("")).real()));
}

TEST(Measured_impedance, CoversItsRangeWithTheEnds) {
    EXPECT_TRUE(Covers(three_samples, 100));
    EXPECT_TRUE(Covers(three_samples, 4000));
    EXPECT_TRUE(Covers(three_samples, 555));
    EXPECT_FALSE(Covers(three_samples, 99.999));
    EXPECT_FALSE(Covers(three_samples, 4000.001));
    EXPECT_FALSE(Covers(three_samples, std::nan("")));
    EXPECT_FALSE(Covers(Measured_impedance{}, 100));
}

TEST(Measured_impedance, ProblemOfValuesFromElsewhere) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        Measured_impedance measured;
        bool usable;
    };
    // Usable means at least two samples, strictly rising frequencies above zero, magnitudes above
    // zero and not NaN, and phases within ±180° with both limits allowed.
    const Row rows[] = {
        {three_samples, true},
        {{{{100, 8, 0}}}, false},
        {{{{100, 8, 0}, {100, 8, 0}}}, false},
        {{{{100, 8, 0}, {90, 8, 0}}}, false},
        {{{{0, 8, 0}, {90, 8, 0}}}, false},
        {{{{100, 8, 0}, {200, 0, 0}}}, false},
        {{{{100, nan, 0}, {200, 8, 0}}}, false},
        {{{{100, 8, 0}, {200, 8, 180.5}}}, false},
        {{{{100, 8, -180}, {200, 8, 180}}}, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(!Samples_problem(row.measured), row.usable)
            << row.measured.samples.size() << " samples";
}

} // namespace
