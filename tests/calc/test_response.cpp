// The response solver against closed forms worked out by hand for the same
// networks, reduced by series and parallel combination.
#include "Response.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

using namespace velmora;
using Complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

double Db(Complex v) {
    return 20 * std::log10(std::abs(v));
}
Complex Parallel(Complex a, Complex b) {
    return a * b / (a + b);
}
Complex Capacitor(double uF, double f) {
    return 1.0 / Complex(0, 2 * pi * f * uF * 1e-6);
}
Complex Inductor(double mH, double f) {
    return Complex(0, 2 * pi * f * mH * 1e-3);
}

// The values a first-order filter takes at f0 for R, exactly.
double First_order_C(double r, double f0) {
    return 1e6 / (2 * pi * f0 * r);
}
double First_order_L(double r, double f0) {
    return 1e3 * r / (2 * pi * f0);
}

TEST(Response, DecouplingCapacitorIsThreeDecibelsDownAtItsFrequency) {
    const double r = 8, f0 = 800;
    const Part_values values{First_order_C(r, f0), 0, 0, 0};
    const Response_point point = Response_at(1, r, values, f0);
    ASSERT_EQ(point.driver_level.size(), 1u);
    EXPECT_NEAR(point.driver_level[0], -3.0103, 1e-4);
    EXPECT_NEAR(point.sum_level, point.driver_level[0], 1e-12);
    // |Z| = |R + 1/(jωC)| = R·√2 and the phase −45° at f0.
    EXPECT_NEAR(point.impedance, r * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(point.phase, -45, 1e-9);
}

TEST(Response, SeriesFirstOrderSumsToUnityAndLoadsWithR) {
    const double r = 6.4, f0 = 2500;
    const Part_values values{First_order_C(r, f0), First_order_L(r, f0), 0, 0};
    for (const double f : Log_spaced_frequencies(10, 40000, 37)) {
        const Response_point point = Response_at(2, r, values, f);
        EXPECT_NEAR(point.sum_level, 0, 1e-9) << f;
        EXPECT_NEAR(point.impedance, r, r * 1e-9) << f;
        EXPECT_NEAR(point.phase, 0, 1e-7) << f;
    }
    // The drivers' voltages add up to the source whatever the part values.
    const Part_values rounded{31.26, 0.33, 0, 0};
    for (const double f : {20.0, 700.0, 19000.0})
        EXPECT_NEAR(Response_at(2, 8, rounded, f).sum_level, 0, 1e-9) << f;
}

TEST(Response, ParallelSecondOrderFollowsTheTextbook) {
    // Butterworth values: L = √2·R/ω0, C = 1/(√2·R·ω0).
    const double r = 8, f0 = 3000, w0 = 2 * pi * f0;
    const double l = std::sqrt(2.0) * r / w0, c = 1 / (std::sqrt(2.0) * r * w0);
    const Part_values values{c * 1e6, l * 1e3, 0, 0};
    for (const double f : {50.0, 1000.0, 3000.0, 9000.0, 30000.0}) {
        const double w = 2 * pi * f;
        const Complex denominator(1 - w * w * l * c, w * l / r);
        const Response_point point = Response_at(5, r, values, f);
        EXPECT_NEAR(point.driver_level[0], Db(1.0 / denominator), 1e-9) << f;
        EXPECT_NEAR(point.driver_level[1], Db(w * w * l * c / denominator), 1e-9) << f;
    }
    const Response_point at_f0 = Response_at(5, r, values, f0);
    EXPECT_NEAR(at_f0.driver_level[0], -3.0103, 1e-4);
    EXPECT_NEAR(at_f0.driver_level[1], -3.0103, 1e-4);
    // A decade away each falls by 40 dB.
    EXPECT_NEAR(Response_at(5, r, values, 10 * f0).driver_level[0], -40, 0.01);
}

// Transfer functions in s = jf/f0 of the filters whose crossover lies
// exactly at f0.
Complex First_order_low(Complex s) {
    return 1.0 / (1.0 + s);
}
Complex First_order_high(Complex s) {
    return s / (1.0 + s);
}
Complex Second_order_low(Complex s) {
    return 1.0 / (1.0 + std::sqrt(2.0) * s + s * s);
}
Complex Second_order_high(Complex s) {
    return s * s / (1.0 + std::sqrt(2.0) * s + s * s);
}

// Circuit 3 feeds BA1 through L1 and BA2 through C1, each branch straight
// from the amplifier, so the two add up to the source at every frequency.
// Circuit 4 is the ladder L2–BA1–BA2–C2 with C1 from "+" to the drivers'
// junction and L1 from there to "-": its sum has a null at f0, and with BA2
// reversed it rises to +3 dB there. Both load the amplifier with a plain R.
TEST(Response, TwoWayCircuitsMatchTheirTransferFunctions) {
    const double r = 8, f0 = 1200, w0 = 2 * pi * f0;
    const Part_values first_order{First_order_C(r, f0), First_order_L(r, f0), 0, 0};
    // C = √2/(ω0·R), L = R/(√2·ω0).
    const Part_values second_order_series{1e6 * std::sqrt(2.0) / (w0 * r),
                                          1e3 * r / (std::sqrt(2.0) * w0), 0, 0};
    const struct {
        const char* name;
        int circuit;
        const Part_values& values;
        Complex (*ba1)(Complex);
        Complex (*ba2)(Complex);
        bool ba2_reversed;
        double sum_at_f0_low, sum_at_f0_high; // dB
    } cases[] = {
        {"circuit 3", 3, first_order, First_order_low, First_order_high, false, -1e-9, 1e-9},
        {"circuit 4", 4, second_order_series, Second_order_low, Second_order_high, false,
         level_floor, -100},
        {"circuit 4, BA2 reversed", 4, second_order_series, Second_order_low, Second_order_high,
         true, 3.0102, 3.0104},
    };
    for (const auto& c : cases) {
        const bool reversed[] = {false, c.ba2_reversed};
        for (const double f : {40.0, 600.0, 1000.0, 1500.0, 2400.0, 30000.0}) {
            const Complex s(0, f / f0);
            const Complex ba1 = c.ba1(s), ba2 = c.ba2(s);
            const Response_point point = Response_at(c.circuit, r, c.values, f, reversed);
            ASSERT_EQ(point.driver_level.size(), 2u) << c.name;
            EXPECT_NEAR(point.driver_level[0], Db(ba1), 1e-9) << c.name << ", " << f;
            EXPECT_NEAR(point.driver_level[1], Db(ba2), 1e-9) << c.name << ", " << f;
            EXPECT_NEAR(point.sum_level, Db(c.ba2_reversed ? ba1 - ba2 : ba1 + ba2), 1e-9)
                << c.name << ", " << f;
            EXPECT_NEAR(point.impedance, r, r * 1e-9) << c.name << ", " << f;
            EXPECT_NEAR(point.phase, 0, 1e-7) << c.name << ", " << f;
        }
        const Response_point at_f0 = Response_at(c.circuit, r, c.values, f0, reversed);
        EXPECT_NEAR(at_f0.driver_level[0], -3.0103, 1e-4) << c.name;
        EXPECT_NEAR(at_f0.driver_level[1], -3.0103, 1e-4) << c.name;
        EXPECT_GE(at_f0.sum_level, c.sum_at_f0_low) << c.name;
        EXPECT_LE(at_f0.sum_level, c.sum_at_f0_high) << c.name;
    }
}

// Circuit 6 reduced by hand: the voltages across BA1, BA2 and BA3 for 1 V.
std::array<Complex, 3> Three_way_voltages(double r, const Part_values& values, double f) {
    const Complex ba1_with_c2 = Parallel(r, Capacitor(values[value_C1], f));
    const Complex v_a = ba1_with_c2 / (ba1_with_c2 + Inductor(values[value_L1], f));
    const Complex ba2_with_c3 = Parallel(r, Capacitor(values[value_C3], f));
    const Complex ba3_with_l3 = Parallel(r, Inductor(values[value_L3], f));
    const Complex load = Parallel(Inductor(values[value_L1], f), ba2_with_c3 + ba3_with_l3);
    const Complex v_r = load / (load + Capacitor(values[value_C1], f));
    const Complex v_m = v_r * ba2_with_c3 / (ba2_with_c3 + ba3_with_l3);
    return {v_a, v_m, v_r - v_m};
}

// The three-way example's E12 parts for 8 Ω, 500 and 5000 Hz (C1 = C2 =
// 27 µF, C3 = 3,9 µF, the coils as calculated) move the crossings to 511,7 Hz
// at −3,21 dB and 5046,8 Hz at −3,06 dB: the figures the response window's
// read-outs give for the standard parts.
TEST(Response, ThreeWayStandardPartsCrossWhereTheReadOutsSay) {
    const Part_values standard{27, 3.601, 3.9, 0.255};
    struct Crossing_case {
        std::size_t lower, upper; // the drivers
        double from, to;          // Hz, a bracket
        double frequency, level;  // as the read-outs print them
    };
    const Crossing_case cases[] = {{0, 1, 300, 900, 511.7, -3.21},
                                   {1, 2, 3000, 9000, 5046.8, -3.06}};
    for (const Crossing_case& c : cases) {
        const auto gap = [&](double f) {
            const auto v = Three_way_voltages(8, standard, f);
            return Db(v[c.lower]) - Db(v[c.upper]);
        };
        double low = c.from, high = c.to;
        ASSERT_LT(gap(low) * gap(high), 0);
        for (int i = 0; i < 200; ++i) {
            const double middle = std::sqrt(low * high);
            (gap(middle) * gap(low) > 0 ? low : high) = middle;
        }
        EXPECT_NEAR(low, c.frequency, 0.05);
        EXPECT_NEAR(Db(Three_way_voltages(8, standard, low)[c.lower]), c.level, 0.005);
    }
}

TEST(Response, ThreeWayMatchesHandReduction) {
    const double r = 8;
    const Part_values values{31.26, 4.001, 5.68, 0.364};
    for (const double f : {100.0, 450.0, 1000.0, 3500.0, 12000.0}) {
        const Complex ba1_with_c2 = Parallel(r, Capacitor(values[value_C1], f));
        const Complex ba2_with_c3 = Parallel(r, Capacitor(values[value_C3], f));
        const Complex ba3_with_l3 = Parallel(r, Inductor(values[value_L3], f));
        const Complex load = Parallel(Inductor(values[value_L1], f), ba2_with_c3 + ba3_with_l3);
        const auto [v_a, v_m, v_high] = Three_way_voltages(r, values, f);
        const Complex v_r = v_m + v_high;
        const Complex current = 1.0 / (Inductor(values[value_L1], f) + ba1_with_c2) +
                                1.0 / (Capacitor(values[value_C1], f) + load);
        const Response_point point = Response_at(6, r, values, f);
        ASSERT_EQ(point.driver_level.size(), 3u);
        EXPECT_NEAR(point.driver_level[0], Db(v_a), 1e-9) << f;
        EXPECT_NEAR(point.driver_level[1], Db(v_m), 1e-9) << f;       // BA2: m to "-"
        EXPECT_NEAR(point.driver_level[2], Db(v_r - v_m), 1e-9) << f; // BA3: r to m
        EXPECT_NEAR(point.sum_level, Db(v_a + v_r), 1e-9) << f;
        EXPECT_NEAR(point.impedance, std::abs(1.0 / current), 1e-9) << f;
        EXPECT_NEAR(point.phase, std::arg(1.0 / current) * 180 / pi, 1e-7) << f;
        // Reversing BA3 subtracts its voltage and leaves the levels alone.
        const bool reversed[] = {false, false, true};
        const Response_point flipped = Response_at(6, r, values, f, reversed);
        EXPECT_NEAR(flipped.sum_level, Db(v_a + v_m - (v_r - v_m)), 1e-9) << f;
        EXPECT_EQ(flipped.driver_level, point.driver_level);
    }
}

TEST(Response, RefusesValuesItCannotSolve) {
    EXPECT_THROW(Response_at(2, 8, {0, 1, 0, 0}, 1000), std::domain_error);
    EXPECT_THROW(Response_at(2, 0, {1, 1, 0, 0}, 1000), std::domain_error);
    EXPECT_THROW(Response_at(1, 8, {NAN, 0, 0, 0}, 1000), std::domain_error);
    EXPECT_THROW(Response_at(1, 8, {1, 0, 0, 0}, -5), std::domain_error);
    // Circuit 1 has no inductor, so its zero L1 is not read.
    EXPECT_NO_THROW(Response_at(1, 8, {1, 0, 0, 0}, 1000));
}

TEST(Response, LogSpacedFrequenciesIncludeBothEnds) {
    const auto f = Log_spaced_frequencies(10, 40000, 121);
    ASSERT_EQ(f.size(), 121u);
    EXPECT_EQ(f.front(), 10);
    EXPECT_EQ(f.back(), 40000);
    EXPECT_NEAR(f[60], std::sqrt(10.0 * 40000), 1e-9);
}

TEST(Response, ReadsTheValuesAsTheTextsShowThem) {
    const Part_values values = Part_values_of_texts({"31,26", "4,001", "0", "0"}, ",");
    EXPECT_EQ(values[value_C1], 31.26);
    EXPECT_EQ(values[value_L1], 4.001);
}

} // namespace
