// The fit against ZMA files made here from drivers of known parameters, with
// the motional impedance written as the parallel R, L and C it is equivalent
// to, and noise added from a seeded generator.
#include "Impedance_fit.h"
#include "Zma_reader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>

namespace {

using namespace velmora;
using Complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

struct Known_driver {
    double re, le_mH, fs, qes, qms; // fs = 0: no resonance
};

Complex Impedance_of(const Known_driver& d, double f) {
    const double w = 2 * pi * f;
    Complex z(d.re, w * d.le_mH * 1e-3);
    if (d.fs > 0) {
        const double ws = 2 * pi * d.fs;
        const double res = d.re * d.qms / d.qes, cmes = d.qes / (d.re * ws),
                     lces = d.re / (d.qes * ws);
        z += 1.0 / (1 / res + 1.0 / Complex(0, w * lces) + Complex(0, w * cmes));
    }
    return z;
}

std::string Number(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A ZMA text of `d` from 10 Hz to 20 kHz in steps of 1/24 octave, |Z| off by
// up to ±1 % and the phase by up to ±0.5° at random.
std::string Zma_of(const Known_driver& d, std::uint32_t seed) {
    std::mt19937 generator(seed);
    const auto noise = [&generator] { return generator() / 4294967295.0 * 2 - 1; };
    std::string text = "* made by the test\n";
    for (double f = 10; f <= 20000; f *= std::pow(2.0, 1.0 / 24)) {
        const Complex z = Impedance_of(d, f);
        text += Number(f) + '\t' + Number(std::abs(z) * (1 + 0.01 * noise())) + '\t' +
                Number(std::arg(z) * 180 / pi + 0.5 * noise()) + '\n';
    }
    return text;
}

Measured_impedance Read(const std::string& text) {
    auto result = Read_zma(text);
    if (auto* error = std::get_if<Text_error>(&result))
        ADD_FAILURE() << error->message;
    return std::get<Measured_impedance>(std::move(result));
}

double Off(double fitted, double known) {
    return std::fabs(fitted - known) / known;
}

struct Case {
    const char* name;
    Known_driver driver;
};

TEST(Impedance_fit, RecoversTheParametersOfDriversWithAResonance) {
    const Case cases[] = {
        {"woofer", {5.6, 0.9, 32, 0.38, 4.2}},
        {"woofer, high Qms", {3.3, 1.6, 24, 0.45, 9}},
        {"midrange", {6.1, 0.35, 75, 0.6, 2.8}},
        {"tweeter, damped", {4.8, 0.05, 750, 1.1, 1.6}},
    };
    for (const Case& c : cases) {
        for (const std::uint32_t seed : {1u, 2u}) {
            const auto fitted = Fit_parameters(Read(Zma_of(c.driver, seed)));
            ASSERT_TRUE(fitted) << c.name;
            ASSERT_TRUE(fitted->resonance) << c.name;
            const Known_driver& d = c.driver;
            EXPECT_LT(Off(fitted->re_ohm, d.re), 0.02) << c.name << " Re " << fitted->re_ohm;
            EXPECT_LT(Off(fitted->le_mH, d.le_mH), 0.05) << c.name << " Le " << fitted->le_mH;
            EXPECT_LT(Off(fitted->resonance->fs_hz, d.fs), 0.02)
                << c.name << " fs " << fitted->resonance->fs_hz;
            EXPECT_LT(Off(fitted->resonance->qes, d.qes), 0.05)
                << c.name << " Qes " << fitted->resonance->qes;
            EXPECT_LT(Off(fitted->resonance->qms, d.qms), 0.05)
                << c.name << " Qms " << fitted->resonance->qms;
        }
    }
}

TEST(Impedance_fit, FitsTheCoilAloneWithoutAResonance) {
    const auto fitted = Fit_parameters(Read(Zma_of({3.2, 0.25, 0, 0, 0}, 3)));
    ASSERT_TRUE(fitted);
    EXPECT_FALSE(fitted->resonance);
    EXPECT_LT(Off(fitted->re_ohm, 3.2), 0.02) << fitted->re_ohm;
    EXPECT_LT(Off(fitted->le_mH, 0.25), 0.05) << fitted->le_mH;
}

TEST(Impedance_fit, GivesAResistorNoInductance) {
    const auto fitted = Fit_parameters(Read(Zma_of({8, 0, 0, 0, 0}, 4)));
    ASSERT_TRUE(fitted);
    EXPECT_FALSE(fitted->resonance);
    EXPECT_LT(Off(fitted->re_ohm, 8), 0.01) << fitted->re_ohm;
    EXPECT_EQ(fitted->le_mH, 0);
}

TEST(Impedance_fit, FindsNothingSensibleForWhatIsNoDriver) {
    // A 10 µF capacitor: |Z| falls across the range at -90°.
    Measured_impedance capacitor;
    for (double f = 20; f <= 20000; f *= 1.1)
        capacitor.samples.push_back({f, 1 / (2 * pi * f * 10e-6), -90});
    EXPECT_FALSE(Fit_parameters(capacitor));
    // Values that break the contract of a measurement.
    EXPECT_FALSE(Fit_parameters(Measured_impedance{{{100, 8, 0}}}));
    EXPECT_FALSE(Fit_parameters(Measured_impedance{{{100, 8, 0}, {50, 8, 0}}}));
    EXPECT_FALSE(Fit_parameters(Measured_impedance{{{100, 8, 0}, {200, std::nan(""), 0}}}));
}

} // namespace
