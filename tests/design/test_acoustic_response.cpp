// What the listener hears, against closed forms worked out by hand: circuit
// 3 (first order, parallel) with drivers of R and flat responses, whose
// halves V_low = 1/(1 + jx) and V_high = jx/(1 + jx), x = f/f0, sum to 1.
#include "Acoustic_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using namespace velmora;
constexpr double pi = std::numbers::pi;
constexpr double r = 8, f0 = 1000;

// Circuit 3 at f0 with the exact first-order values, L = R/ω0 and
// C = 1/(R·ω0), rather than the shown ones rounded for the builder.
Design First_order_two_way() {
    Design design;
    design.circuit = *Calculated_circuit_of(3, {"8", "1000", "0"}, ".");
    design.circuit.shown[value_L1] = 1e3 * r / (2 * pi * f0);
    design.circuit.shown[value_C1] = 1e6 / (r * 2 * pi * f0);
    return design;
}

Measured_response Flat(double spl_db, double phase_degrees = 0) {
    return {{{10, spl_db, phase_degrees}, {40000, spl_db, phase_degrees}}, true};
}

// A response with the file's own phase is used as it is.
void Give_response(Design& design, std::size_t driver, const Measured_response& response) {
    design.drivers[driver].acoustics.frd = response;
    design.drivers[driver].acoustics.used = response;
}

// The sound of a design evaluated in one go (the network and the response
// refer to the design, so they live together here).
struct Evaluated {
    Design design;
    std::vector<Design_part> parts = Parts_of(design);
    Design_network network{design, parts, false};
    Acoustic_response response{design, network};
};

std::vector<double> Sweep_frequencies() {
    return Log_spaced_frequencies(20, 20000, 500);
}

std::complex<double> Low_half(double f) {
    return 1.0 / std::complex<double>(1, f / f0);
}

std::complex<double> High_half(double f) {
    return std::complex<double>(0, f / f0) / std::complex<double>(1, f / f0);
}

// The terminal voltages are the ratio of the halves, and their level is the
// electrical response's to the bit.
TEST(Acoustic_response, DriverVoltagesAreTheFiltersHalves) {
    const Design design = First_order_two_way();
    const auto parts = Parts_of(design);
    const Design_network network(design, parts, false);
    for (const double f : Log_spaced_frequencies(10, 40000, 37)) {
        const auto voltages = network.Driver_voltages(f);
        ASSERT_EQ(voltages.size(), 2u);
        EXPECT_NEAR(std::abs(voltages[0] - Low_half(f)), 0, 1e-12) << f;
        EXPECT_NEAR(std::abs(voltages[1] - High_half(f)), 0, 1e-12) << f;
        const auto point = network.At(f);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(20 * std::log10(std::abs(voltages[i])), point.driver_level[i]) << f;
    }
}

// First-order halves sum to an all-pass: in phase to 1, the high half
// reversed to (1 − jx)/(1 + jx), whose phase is −2·atan x.
TEST(Acoustic_response, FirstOrderHalvesSumToAnAllPass) {
    for (const bool reversed : {false, true}) {
        Design design = First_order_two_way();
        design.reversed[1] = reversed;
        Give_response(design, 0, Flat(90));
        Give_response(design, 1, Flat(90));
        const Evaluated evaluated{design};
        for (const double f : Log_spaced_frequencies(10, 40000, 61)) {
            const Acoustic_point point = evaluated.response.At(f);
            ASSERT_TRUE(point.sum);
            EXPECT_NEAR(point.sum->level_db, 90, 1e-9) << f;
            const double phase = reversed ? -2 * std::atan(f / f0) * 180 / pi : 0;
            EXPECT_NEAR(point.sum->phase_degrees, phase, 1e-9) << f;
        }
    }
}

// Half a period at 1 kHz is 0,5 ms, which sound covers in 171,5 mm: the
// delayed driver's phase turns by −360°·f·0,5 ms and its level stays.
TEST(Acoustic_response, OffsetDelaysWithoutChangingLevel) {
    Design plain = First_order_two_way();
    Give_response(plain, 0, Flat(90));
    Give_response(plain, 1, Flat(90));
    Design offset = plain;
    offset.drivers[1].acoustics.offset_mm = 171.5;
    const Evaluated before{plain}, after{offset};
    const auto frequencies = Sweep_frequencies();
    const auto sweep_before = Acoustic_sweep(before.response, frequencies);
    const auto sweep_after = Acoustic_sweep(after.response, frequencies);
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const Sound& a = sweep_before[i].drivers[1]->filtered;
        const Sound& b = sweep_after[i].drivers[1]->filtered;
        EXPECT_NEAR(b.level_db, a.level_db, 1e-9);
        EXPECT_NEAR(b.unwrapped_degrees - a.unwrapped_degrees, -360 * frequencies[i] * 0.5e-3,
                    1e-7);
    }
    const Acoustic_point at_1k_before = before.response.At(1000);
    const Acoustic_point at_1k = after.response.At(1000);
    const double turned =
        at_1k.drivers[1]->filtered.phase_degrees - at_1k_before.drivers[1]->filtered.phase_degrees;
    EXPECT_NEAR(std::remainder(turned - 180, 360), 0, 1e-9);
}

// The two halves play the same pressure at 1 kHz when each file's phase
// undoes its half's (−45° and +45° there): half a period apart, they cancel.
TEST(Acoustic_response, HalfAPeriodApartTheSameSoundCancels) {
    Design design = First_order_two_way();
    Give_response(design, 0, Flat(90, 45));
    Give_response(design, 1, Flat(90, -45));
    const Evaluated together{design};
    const Acoustic_point in_step = together.response.At(1000);
    EXPECT_NEAR(in_step.sum->level_db, 90 + 20 * std::log10(std::sqrt(2.0)), 1e-9);
    design.drivers[1].acoustics.offset_mm = 171.5;
    const Evaluated apart{design};
    EXPECT_LT(apart.response.At(1000).sum->level_db, 90 - 200);
}

// The shelf H(s) = (s + ω₃/√2)/(s + √2·ω₃) at s = jω, by hand.
TEST(Acoustic_response, BaffleStepIsTheShelf) {
    struct Case {
        double width_mm, frequency_hz, level_db, phase_degrees;
    };
    const double w = 0.230, f3 = 115 / w; // 500 Hz
    const Case cases[] = {
        {230, f3 / 1e4, 20 * std::log10(0.5), 0},
        // |j + 1/√2| / |j + √2| = √(3/2)/√3; atan √2 − atan(1/√2)
        {230, f3, 20 * std::log10(std::sqrt(0.5)),
         (std::atan(std::sqrt(2.0)) - std::atan(1 / std::sqrt(2.0))) * 180 / pi},
        {230, f3 * 1e4, 0, 0},
        {460, f3 / 2, 20 * std::log10(std::sqrt(0.5)), 19.4712206},
    };
    for (const Case& c : cases) {
        const auto h = Baffle_step(c.width_mm, c.frequency_hz);
        EXPECT_NEAR(20 * std::log10(std::abs(h)), c.level_db, 1e-3) << c.frequency_hz;
        EXPECT_NEAR(std::arg(h) * 180 / pi, c.phase_degrees, 1e-2) << c.frequency_hz;
    }
    EXPECT_NEAR(20 * std::log10(std::abs(Baffle_step(230, f3))), -10 * std::log10(2.0), 1e-12);
}

// The shift, the baffle and the filter each add their decibels: to the
// unfiltered level the shift and the shelf, to the filtered one the
// low half's 1/|1 + jx| as well.
TEST(Acoustic_response, ShiftBaffleAndFilterAddTheirDecibels) {
    Design design = First_order_two_way();
    Give_response(design, 0, Flat(87));
    design.drivers[0].acoustics.sensitivity_shift_db = 2.5;
    design.drivers[0].acoustics.baffle_width_mm = 230;
    const Evaluated evaluated{design};
    for (const double f : Log_spaced_frequencies(10, 40000, 61)) {
        const Driver_sound sound = *evaluated.response.At(f).drivers[0];
        const double shelf = 20 * std::log10(std::abs(Baffle_step(230, f)));
        const double low = 20 * std::log10(std::abs(Low_half(f)));
        EXPECT_NEAR(sound.unfiltered_level_db, 89.5 + shelf, 1e-9) << f;
        EXPECT_NEAR(sound.filtered.level_db, 89.5 + shelf + low, 1e-9) << f;
        EXPECT_EQ(sound.covered, f <= 40000);
    }
}

// A driver without a file takes no part: the sum is the other's sound, and
// with no file at all there is no sum.
TEST(Acoustic_response, DriverWithoutFileIsLeftOut) {
    Design design = First_order_two_way();
    EXPECT_EQ(Drivers_without_response(design), (std::vector<std::size_t>{0, 1}));
    EXPECT_FALSE(Evaluated{design}.response.At(1000).sum);
    Give_response(design, 1, Flat(90));
    EXPECT_EQ(Drivers_without_response(design), (std::vector<std::size_t>{0}));
    const Evaluated evaluated{design};
    for (const double f : {100.0, 1000.0, 10000.0}) {
        const Acoustic_point point = evaluated.response.At(f);
        EXPECT_FALSE(point.drivers[0]);
        EXPECT_EQ(point.sum->pressure, point.drivers[1]->filtered.pressure);
        EXPECT_NEAR(point.sum->level_db, 90 + 20 * std::log10(std::abs(High_half(f))), 1e-9);
    }
}

// The halves cross at f0, 3,01 dB down; the in-phase sum is flat, and the
// low half alone falls from 200 Hz to 10 kHz by 10·lg((1 + 10²)/(1 + 0,2²)).
TEST(Acoustic_response, AnalysisReadsCrossingAndFlatness) {
    Design design = First_order_two_way();
    Give_response(design, 0, Flat(90));
    Give_response(design, 1, Flat(90));
    const auto frequencies = Log_spaced_frequencies(200, 10000, 300);
    const Evaluated both{design};
    const Acoustic_analysis analysis =
        Analyse(both.response, Acoustic_sweep(both.response, frequencies));
    ASSERT_EQ(analysis.crossings.size(), 1u);
    ASSERT_TRUE(analysis.crossings[0]);
    EXPECT_NEAR(analysis.crossings[0]->frequency, f0, f0 * 1e-9);
    EXPECT_NEAR(analysis.crossings[0]->level, 90 - 10 * std::log10(2.0), 1e-9);
    EXPECT_NEAR(*analysis.sum_deviation_db, 0, 1e-9);

    design.drivers[1].acoustics = {};
    const Evaluated low_only{design};
    const Acoustic_analysis alone =
        Analyse(low_only.response, Acoustic_sweep(low_only.response, frequencies));
    EXPECT_FALSE(alone.crossings[0]);
    EXPECT_NEAR(*alone.sum_deviation_db, 10 * std::log10((1 + 100) / (1 + 0.04)), 1e-9);
}

TEST(Acoustic_response, UnusableSettingsAreRefused) {
    Design design = First_order_two_way();
    design.drivers[0].acoustics.frd = Flat(90); // not prepared
    const auto parts = Parts_of(design);
    const Design_network network(design, parts, false);
    EXPECT_THROW(Acoustic_response(design, network), std::domain_error);
    Give_response(design, 0, Flat(90));
    for (const double width : {0.0, -10.0, std::nan("")}) {
        design.drivers[0].acoustics.baffle_width_mm = width;
        EXPECT_THROW(Acoustic_response(design, network), std::domain_error) << width;
    }
    design.drivers[0].acoustics.baffle_width_mm.reset();
    design.drivers[0].acoustics.offset_mm = HUGE_VAL;
    EXPECT_THROW(Acoustic_response(design, network), std::domain_error);
}

} // namespace
