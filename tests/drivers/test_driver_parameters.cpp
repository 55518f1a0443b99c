// A driver's impedance against forms reduced by hand: the motional part as
// the parallel R, L, C it is equivalent to, and its values at fs and at the
// two frequencies where its phase is ±45°.
#include "Driver_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace {

using namespace velmora;
using Complex = std::complex<double>;
// Checks impedances at single frequencies against values obtained another way: literals worked out
// for easy points, and an admittance of three elements for a spread of frequencies. The two
// helpers below supply expected values only, so the tests share no state and can run in any order.
// The last test gives Parameters_problem unusable fields and looks for the field's name in its
// answer.
constexpr double pi = std::numbers::pi;

// Zm as Res ∥ Lces ∥ Cmes: Res = Re·Qms/Qes, Cmes = Qes/(Re·ωs),
// Lces = Re/(Qes·ωs).
Complex Parallel_motional(double re, double fs, double qes, double qms, double f) {
    const double ws = 2 * pi * fs, w = 2 * pi * f;
    const double res = re * qms / qes, cmes = qes / (re * ws), lces = re / (qes * ws);
    // Admittances add in parallel. At fs the coil and capacitor terms are −j·Qes/Re and +j·Qes/Re
    // and cancel, leaving Res alone: 6.2·5.5/0.35 ≈ 97.4 Ω for the driver tested below.
    const Complex admittance = 1 / res + 1.0 / Complex(0, w * lces) + Complex(0, w * cmes);
    return 1.0 / admittance;
}

// The frequency above (+1) or below (−1) fs where Qms·(f/fs − fs/f) = ±1,
// so that Zm = Res/(1 ± j).
double Quadrant_frequency(double fs, double qms, int side) {
    // The positive root of x − 1/x = ±1/Qms, with x = f/fs. For fs 40 and Qms 4, half is 0.125 and
    // the frequencies are about 45.31 and 35.31 Hz, whose product is fs².
    const double half = 1 / (2 * qms);
    return fs * (std::sqrt(1 + half * half) + side * half);
}

struct Case {
    const char* name;
    Driver_parameters driver;
    double frequency;
    Complex expected;
};

TEST(Driver_impedance, MatchesHandReducedForms) {
    const double w1k = 2 * pi * 1000;
    const Resonance woofer{40, 0.4, 4};
    const Resonance tweeter{900, 1.2, 1.8};
    // With Re 5 and Qms/Qes 10, Res is 50: at fs that gives 5 + 50 = 55, and at the ±45° points
    // 50/(1 ± j) = 25 ∓ 25j, plus Re.
    const Case cases[] = {
        {"coil only", {6, 0.5, {}}, 1000, {6, w1k * 0.5e-3}},
        {"resistor", {8, 0, {}}, 20000, {8, 0}},
        {"at fs without Le: Re(1 + Qms/Qes)", {5, 0, woofer}, 40, {55, 0}},
        {"at fs with Le", {5, 1.2, woofer}, 40, {55, 2 * pi * 40 * 1.2e-3}},
        {"above fs, phase -45", {5, 0, woofer}, Quadrant_frequency(40, 4, +1), {30, -25}},
        {"below fs, phase +45", {5, 0, woofer}, Quadrant_frequency(40, 4, -1), {30, 25}},
        {"tweeter at fs", {4.6, 0.05, tweeter}, 900, {4.6 * 2.5, 2 * pi * 900 * 0.05e-3}},
    };
    for (const Case& c : cases) {
        const Complex z = Impedance_at(c.driver, c.frequency);
        // Both tolerances scale with |Z|, since an expected imaginary part of 0 would leave no
        // tolerance of its own.
        EXPECT_NEAR(z.real(), c.expected.real(), 1e-9 * std::abs(c.expected)) << c.name;
        EXPECT_NEAR(z.imag(), c.expected.imag(), 1e-9 * std::abs(c.expected)) << c.name;
    }
}

TEST(Driver_impedance, MotionalPartIsAParallelResonantCircuit) {
    const Driver_parameters driver{6.2, 0.8, Resonance{28, 0.35, 5.5}};
    for (const double f : {5.0, 20.0, 28.0, 31.0, 100.0, 1000.0, 20000.0}) {
        const Complex expected =
            Complex(6.2, 2 * pi * f * 0.8e-3) + Parallel_motional(6.2, 28, 0.35, 5.5, f);
        const Complex z = Impedance_at(driver, f);
        EXPECT_NEAR(std::abs(z - expected), 0, 1e-9 * std::abs(expected)) << f;
    }
}

TEST(Driver_parameters, ProblemNamesTheFirstUnusableField) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        Driver_parameters driver;
        const char* named; // nullptr: usable
    };
    // Zero is usable for Le but not for Re. The row with every field bad fixes the order: Re is
    // named first.
    const Row rows[] = {
        {{8, 0, {}}, nullptr},
        {{8, 0.3, Resonance{50, 0.5, 3}}, nullptr},
        {{0, 0, {}}, "Re"},
        {{-4, 0, {}}, "Re"},
        {{nan, 0, {}}, "Re"},
        {{inf, 0, {}}, "Re"},
        {{0, -1, Resonance{0, 0, 0}}, "Re"},
        {{8, -0.1, {}}, "Le"},
        {{8, nan, {}}, "Le"},
        {{8, inf, {}}, "Le"},
        {{8, 0, Resonance{0, 0.5, 3}}, "fs"},
        {{8, 0, Resonance{inf, 0.5, 3}}, "fs"},
        {{8, 0, Resonance{50, -0.5, 3}}, "Qes"},
        {{8, 0, Resonance{50, nan, 3}}, "Qes"},
        {{8, 0, Resonance{50, 0.5, 0}}, "Qms"},
        {{8, 0, Resonance{50, 0.5, inf}}, "Qms"},
    };
    for (const Row& row : rows) {
        const auto problem = Parameters_problem(row.driver);
        if (!row.named) {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem) << row.named;
        // The spaces around the name keep it from matching inside a longer word.
        EXPECT_NE(problem->find(std::string(" ") + row.named + " "), std::string::npos) << *problem;
    }
}

} // namespace
