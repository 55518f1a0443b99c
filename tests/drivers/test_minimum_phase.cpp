// The minimum phase from a magnitude alone against the phase of filters
// known in closed form, and its independence of the grid it is computed on.
#include "Minimum_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using namespace velmora;
using Response = std::function<std::complex<double>(double frequency_hz)>;

const double one_order_db_per_octave = 20 * std::log10(2.0);

// 1/24 octave from 20 Hz to 20 kHz (20·2^(240/24) = 20 480 Hz).
std::vector<double> Frequencies() {
    std::vector<double> frequencies;
    for (int k = 0; k <= 240; ++k)
        frequencies.push_back(20 * std::pow(2.0, k / 24.0));
    return frequencies;
}

std::vector<double> Levels_db(const std::vector<double>& frequencies, const Response& response) {
    std::vector<double> levels;
    for (const double f : frequencies)
        levels.push_back(20 * std::log10(std::abs(response(f))));
    return levels;
}

std::complex<double> Butterworth_high_pass_2nd(double f) {
    const std::complex<double> s(0, f / 1000);
    return s * s / (s * s + std::numbers::sqrt2 * s + 1.0);
}

std::complex<double> Low_pass_1st(double f) {
    return 1.0 / (1.0 + std::complex<double>(0, f / 500));
}

struct Closed_form {
    const char* name;
    Response response;
    Phase_tails tails;
};

// Away from the last third of an octave at each end (8 samples of 1/24
// octave), the phase is within 1° of the filter's. The default tails
// continue the ends' slopes; the given ones are the true asymptotes (12 and
// 0 dB/octave for the high-pass, 0 and 6.02 for the low-pass), which the
// sampled ends approach to within a few hundredths of a dB/octave.
TEST(Minimum_phase, MatchesFiltersKnownInClosedForm) {
    const Closed_form cases[] = {
        {"2nd-order Butterworth high-pass, 1 kHz, default tails", Butterworth_high_pass_2nd, {}},
        {"the same, tails of 12 and 0 dB/octave",
         Butterworth_high_pass_2nd,
         {2 * one_order_db_per_octave, 0.0}},
        {"1st-order low-pass, 500 Hz, default tails", Low_pass_1st, {}},
        {"the same, tails of 0 and 6 dB/octave", Low_pass_1st, {0.0, one_order_db_per_octave}},
    };
    const std::vector<double> frequencies = Frequencies();
    for (const Closed_form& c : cases) {
        const auto phase =
            Minimum_phase_degrees(frequencies, Levels_db(frequencies, c.response), c.tails);
        ASSERT_EQ(phase.size(), frequencies.size()) << c.name;
        for (std::size_t i = 8; i + 8 < frequencies.size(); ++i)
            EXPECT_NEAR(phase[i], std::arg(c.response(frequencies[i])) * 180 / std::numbers::pi,
                        1.0)
                << c.name << " at " << frequencies[i] << " Hz";
    }
}

TEST(Minimum_phase, DoesNotDependOnTheGrid) {
    const std::vector<double> frequencies = Frequencies();
    // A peak of 6 dB at 40 Hz (Q 2) on a 1 kHz high-pass: detail near the
    // low end, where the grid's steps (1.25 Hz) are coarsest against it.
    const auto levels = Levels_db(frequencies, [](double f) {
        const std::complex<double> s(0, f / 40);
        return Butterworth_high_pass_2nd(f) * (s * s + s + 1.0) / (s * s + s / 2.0 + 1.0);
    });
    const auto chosen = Minimum_phase_degrees(frequencies, levels);
    const auto finer = Minimum_phase_degrees_on_grid(1 << 18, frequencies, levels);
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        EXPECT_NEAR(chosen[i], finer[i], 0.1) << frequencies[i] << " Hz";
}

// A minimum phase of the magnitude only: a level moved as a whole changes
// nothing, and the phase runs on beyond ±180° without a jump.
TEST(Minimum_phase, IgnoresTheLevelAndUnwraps) {
    const std::vector<double> frequencies = Frequencies();
    std::vector<double> steep; // a 4th-order high-pass: phase 360° far below it
    for (const double f : frequencies)
        steep.push_back(-10 * std::log10(1 + std::pow(1000 / f, 8)));
    const auto phase = Minimum_phase_degrees(frequencies, steep);
    EXPECT_GT(phase[8], 300);
    for (std::size_t i = 1; i < phase.size(); ++i)
        EXPECT_LT(std::fabs(phase[i] - phase[i - 1]), 20) << frequencies[i];
    auto raised = steep;
    for (double& level : raised)
        level += 37.5;
    const auto same = Minimum_phase_degrees(frequencies, raised);
    for (std::size_t i = 0; i < phase.size(); ++i)
        EXPECT_NEAR(same[i], phase[i], 1e-9);
}

TEST(Minimum_phase, IsFiniteForAnyFiniteInput) {
    struct Case {
        const char* name;
        std::vector<double> frequency_hz, level_db;
        Phase_tails tails;
    };
    const Case cases[] = {
        {"two points", {100, 200}, {0, 6}, {}},
        {"equal levels", {10, 20, 40}, {80, 80, 80}, {}},
        {"a huge slope", {100, 101}, {0, 1e6}, {}},
        {"huge levels", {1, 2, 3}, {1e300, -1e300, 1e300}, {}},
        {"a very wide range", {1e-200, 1, 1e200}, {0, 10, -10}, {}},
        {"a very narrow range", {1000, 1000.0000001}, {3, 4}, {}},
        {"tails out of range", {100, 200, 400}, {0, 3, 1}, {-1e9, 1e9}},
        {"tails not numbers", {100, 200}, {0, 3}, {std::nan(""), std::nan("")}},
    };
    for (const Case& c : cases) {
        const auto phase = Minimum_phase_degrees(c.frequency_hz, c.level_db, c.tails);
        ASSERT_EQ(phase.size(), c.frequency_hz.size()) << c.name;
        for (const double value : phase)
            EXPECT_TRUE(std::isfinite(value)) << c.name;
    }
    EXPECT_EQ(Minimum_phase_degrees({100}, {0}), std::vector<double>{0.0});
}

} // namespace
