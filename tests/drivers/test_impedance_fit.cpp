// The fit against ZMA files made here from drivers of known parameters, with
// the motional impedance written as the parallel R, L and C it is equivalent
// to (and a vented box as the series R, L and C across them), and noise
// added from a seeded generator.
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
    double re, le_mH, fs, qes, qms;   // fs = 0: no resonance
    double l2_mH = 0, r2 = 0;         // l2_mH = 0: a lossless coil
    double fb = 0, alpha = 0, ql = 0; // fb = 0: no box
};

Complex Impedance_of(const Known_driver& d, double f) {
    const double w = 2 * pi * f;
    Complex z(d.re, w * d.le_mH * 1e-3);
    if (d.l2_mH > 0) {
        const Complex jwl2(0, w * d.l2_mH * 1e-3);
        z += 1.0 / (1 / d.r2 + 1.0 / jwl2);
    }
    if (d.fs > 0) {
        const double ws = 2 * pi * d.fs;
        const double res = d.re * d.qms / d.qes, cmes = d.qes / (d.re * ws),
                     lces = d.re / (d.qes * ws);
        Complex admittance = 1 / res + 1.0 / Complex(0, w * lces) + Complex(0, w * cmes);
        if (d.fb > 0) { // the box's air Lceb, the port's Cep, the leakage Rel
            const double wb = 2 * pi * d.fb, lceb = lces / d.alpha, cep = 1 / (wb * wb * lceb),
                         rel = wb * lceb / d.ql;
            admittance += 1.0 / (rel + Complex(0, w * lceb) + 1.0 / Complex(0, w * cep));
        }
        z += 1.0 / admittance;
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

void Expect_near(const char* name, const char* what, double fitted, double known,
                 double tolerance) {
    EXPECT_LT(Off(fitted, known), tolerance) << name << ' ' << what << ' ' << fitted;
}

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

TEST(Impedance_fit, RecoversALossyCoil) {
    const Case cases[] = {
        {"woofer", {5.6, 0.25, 32, 0.38, 4.2, 0.9, 6}},
        {"full-range", {6.4, 0.12, 80, 0.55, 3, 0.3, 9}},
        {"coil alone", {3.2, 0.1, 0, 0, 0, 0.35, 4}},
    };
    for (const Case& c : cases) {
        const Known_driver& d = c.driver;
        const auto fit = Fit_impedance(Read(Zma_of(d, 5)));
        ASSERT_TRUE(fit.parameters) << c.name << ": " << fit.refusal;
        const Driver_parameters& p = *fit.parameters;
        ASSERT_TRUE(p.losses) << c.name;
        Expect_near(c.name, "Re", p.re_ohm, d.re, 0.02);
        Expect_near(c.name, "Le", p.le_mH, d.le_mH, 0.1);
        Expect_near(c.name, "L2", p.losses->l2_mH, d.l2_mH, 0.1);
        Expect_near(c.name, "R2", p.losses->r2_ohm, d.r2, 0.1);
        EXPECT_LT(fit.misfit, 0.02) << c.name; // the noise alone
        ASSERT_EQ(p.resonance.has_value(), d.fs > 0) << c.name;
        if (p.resonance) {
            Expect_near(c.name, "fs", p.resonance->fs_hz, d.fs, 0.02);
            Expect_near(c.name, "Qes", p.resonance->qes, d.qes, 0.05);
            Expect_near(c.name, "Qms", p.resonance->qms, d.qms, 0.05);
        }
        // The plain coil, asked for, misses the same file by far more.
        const auto plain = Fit_impedance(Read(Zma_of(d, 5)), {Coil_model::plain});
        EXPECT_TRUE(!plain.parameters || plain.misfit > 2 * fit.misfit) << c.name;
        EXPECT_TRUE(!plain.parameters || !plain.parameters->losses) << c.name;
    }
}

// A file as real coils give it: the coil a semi-inductance K·(jω)^n (the
// eddy currents' lossy inductance, which the fit's L2 ∥ R2 only
// approximates) with Le, the resonance as before, noise as before.
Measured_impedance Semi_inductance_file(const Known_driver& d, double k, double n) {
    std::mt19937 generator(9);
    const auto noise = [&generator] { return generator() / 4294967295.0 * 2 - 1; };
    Measured_impedance measured;
    for (double f = 10; f <= 20000; f *= std::pow(2.0, 1.0 / 24)) {
        const Complex z = Impedance_of(d, f) + k * std::pow(Complex(0, 2 * pi * f), n);
        measured.samples.push_back(
            {f, std::abs(z) * (1 + 0.01 * noise()), std::arg(z) * 180 / pi + 0.5 * noise()});
    }
    return measured;
}

// fs, Qes and Qms by the classic bandwidth method: the peak Zmax (below
// 500 Hz, where the coil's rise does not reach), and the frequencies
// f1 < fs < f2 where |Z| = √(Re·Zmax).
Resonance Bandwidth_method(const Measured_impedance& measured, double re) {
    const auto& samples = measured.samples;
    std::size_t peak = 0;
    for (std::size_t i = 0; i < samples.size() && samples[i].frequency_hz < 500; ++i)
        if (samples[i].magnitude_ohm > samples[peak].magnitude_ohm)
            peak = i;
    const double zmax = samples[peak].magnitude_ohm, level = std::sqrt(re * zmax);
    double f1 = 0, f2 = 0;
    for (std::size_t i = peak; i > 0 && f1 == 0; --i)
        if (samples[i - 1].magnitude_ohm <= level)
            f1 = samples[i - 1].frequency_hz;
    for (std::size_t i = peak; i + 1 < samples.size() && f2 == 0; ++i)
        if (samples[i + 1].magnitude_ohm <= level)
            f2 = samples[i + 1].frequency_hz;
    const double fs = samples[peak].frequency_hz, r0 = zmax / re;
    const double qms = fs * std::sqrt(r0) / (f2 - f1);
    return {fs, qms / (r0 - 1), qms};
}

TEST(Impedance_fit, FollowsACoilItsModelOnlyApproximates) {
    struct Row {
        const char* name;
        Known_driver driver;
        double k, n; // the semi-inductance
    };
    const Row rows[] = {
        // |Z| rises to 20 to 30 Ω at 20 kHz, as woofers' files do.
        {"woofer", {5.6, 0.1, 32, 0.38, 4.2}, 0.004, 0.7},
        {"full-range", {6.4, 0.05, 75, 0.6, 3}, 0.003, 0.72},
        {"midwoofer, stiff coil", {3.3, 0.05, 45, 0.45, 6}, 0.01, 0.65},
    };
    for (const Row& row : rows) {
        const Measured_impedance measured = Semi_inductance_file(row.driver, row.k, row.n);
        const auto fit = Fit_impedance(measured);
        ASSERT_TRUE(fit.parameters && fit.parameters->resonance) << row.name << fit.refusal;
        const Driver_parameters& p = *fit.parameters;
        const Resonance classic = Bandwidth_method(measured, row.driver.re);
        for (const Impedance_sample& sample : measured.samples) {
            if (sample.frequency_hz > classic.fs_hz) {
                EXPECT_LE(p.re_ohm, sample.magnitude_ohm) << row.name << ' ' << sample.frequency_hz;
            }
        }
        Expect_near(row.name, "fs against the peak", p.resonance->fs_hz, classic.fs_hz, 0.04);
        Expect_near(row.name, "Qes against the bandwidth", p.resonance->qes, classic.qes, 0.3);
        Expect_near(row.name, "Qms against the bandwidth", p.resonance->qms, classic.qms, 0.3);
        EXPECT_LT(fit.misfit, 0.12) << row.name;
        // The plain coil misses such a file by far more.
        const auto plain = Fit_impedance(measured, {Coil_model::plain});
        EXPECT_TRUE(!plain.parameters || plain.misfit > 1.5 * fit.misfit) << row.name;
    }
}

TEST(Impedance_fit, RecoversADriverInAVentedBox) {
    const Case cases[] = {
        {"tuned to fs", {5.6, 0.3, 35, 0.4, 5, 0.6, 8, 35, 1.5, 7}},
        {"tuned low, small box", {3.4, 0.5, 28, 0.35, 3.5, 0.8, 5, 24, 3, 10}},
        {"lossless coil", {6.2, 0.4, 45, 0.5, 4, 0, 0, 50, 1, 5}},
    };
    for (const Case& c : cases) {
        const Known_driver& d = c.driver;
        const auto fit = Fit_impedance(Read(Zma_of(d, 6)));
        EXPECT_EQ(fit.peaks.shape, Peak_shape::two) << c.name;
        ASSERT_TRUE(fit.parameters) << c.name << ": " << fit.refusal;
        const Driver_parameters& p = *fit.parameters;
        ASSERT_TRUE(p.resonance && p.box) << c.name;
        ASSERT_EQ(fit.peaks.peaks.size(), 2u) << c.name;
        EXPECT_LT(fit.peaks.peaks[0].frequency_hz, d.fb) << c.name;
        EXPECT_GT(fit.peaks.peaks[1].frequency_hz, d.fb) << c.name;
        Expect_near(c.name, "Re", p.re_ohm, d.re, 0.02);
        Expect_near(c.name, "fs", p.resonance->fs_hz, d.fs, 0.03);
        Expect_near(c.name, "Qes", p.resonance->qes, d.qes, 0.08);
        Expect_near(c.name, "Qms", p.resonance->qms, d.qms, 0.15);
        Expect_near(c.name, "fb", p.box->fb_hz, d.fb, 0.03);
        Expect_near(c.name, "alpha", p.box->alpha, d.alpha, 0.1);
        Expect_near(c.name, "Ql", p.box->ql, d.ql, 0.25);
        EXPECT_LT(fit.misfit, 0.02) << c.name;
    }
}

TEST(Impedance_fit, KeepsReUnderTheSmallestResistanceOfTheFile) {
    // A coil whose losses the plain model would trade against Re.
    const Known_driver d{5.6, 0.25, 32, 0.38, 4.2, 0.9, 6};
    const Measured_impedance measured = Read(Zma_of(d, 7));
    for (const Coil_model coil : {Coil_model::lossy, Coil_model::plain}) {
        const auto fit = Fit_impedance(measured, {coil});
        if (!fit.parameters)
            continue;
        for (const Impedance_sample& sample : measured.samples)
            EXPECT_LE(fit.parameters->re_ohm, sample.magnitude_ohm) << sample.frequency_hz;
    }
}

TEST(Impedance_fit, FindsThePeaksOfTheFile) {
    struct Row {
        const char* name;
        Known_driver driver;
        double low_hz; // the file's first frequency
        Peak_shape shape;
        double misfit; // the most the fit may miss the file by
    };
    const Row rows[] = {
        {"free air", {5.6, 0.9, 32, 0.38, 4.2}, 10, Peak_shape::one, 0.02},
        {"vented box", {5.6, 0.3, 35, 0.4, 5, 0.6, 8, 35, 1.5, 7}, 10, Peak_shape::two, 0.02},
        // The resonance's tail, which the coil alone cannot follow, is the
        // misfit.
        {"starting above fs", {5.6, 0.9, 32, 0.38, 4.2}, 300, Peak_shape::none, 0.1},
        {"a resistor", {8, 0, 0, 0, 0}, 10, Peak_shape::none, 0.02},
        // A tweeter damped by ferrofluid: its peak reaches 1.2 times Re.
        {"damped peak", {4.8, 0.05, 900, 5, 1.25}, 10, Peak_shape::weak, 0.02},
    };
    for (const Row& row : rows) {
        Measured_impedance measured = Read(Zma_of(row.driver, 8));
        std::erase_if(measured.samples, [&](const Impedance_sample& sample) {
            return sample.frequency_hz < row.low_hz;
        });
        const auto fit = Fit_impedance(measured);
        EXPECT_EQ(fit.peaks.shape, row.shape) << row.name;
        EXPECT_EQ(Find_peaks(measured).shape, row.shape) << row.name;
        ASSERT_TRUE(fit.parameters) << row.name << ": " << fit.refusal;
        EXPECT_LT(fit.misfit, row.misfit) << row.name;
    }
}

TEST(Impedance_fit, RefusesTwoPeaksThatNoVentedBoxFits) {
    // A two-way loudspeaker: a woofer behind a 1 mH coil across a tweeter
    // behind 10 µF, whose peaks are the woofer's resonance and the
    // crossover's.
    Measured_impedance measured;
    const Known_driver woofer{5.6, 0.9, 32, 0.38, 4.2}, tweeter{4.8, 0.05, 1500, 1.1, 1.6};
    for (double f = 10; f <= 20000; f *= std::pow(2.0, 1.0 / 24)) {
        const double w = 2 * pi * f;
        const Complex low = Impedance_of(woofer, f) + Complex(0, w * 1e-3);
        const Complex high = Impedance_of(tweeter, f) + 1.0 / Complex(0, w * 10e-6);
        const Complex z = 1.0 / (1.0 / low + 1.0 / high);
        measured.samples.push_back({f, std::abs(z), std::arg(z) * 180 / pi});
    }
    const auto fit = Fit_impedance(measured);
    EXPECT_EQ(fit.peaks.shape, Peak_shape::two);
    EXPECT_FALSE(fit.parameters) << fit.misfit;
    EXPECT_EQ(fit.refusal, vented_box_refusal);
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
