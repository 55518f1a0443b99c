// The networks across a driver measured in a file: what the file's peaks
// allow, and the resonance a notch is tuned to.
#include "Design.h"
#include "Impedance_fit.h"
#include "Network_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using namespace velmora;
using Complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

// A file of `driver` from `low_hz` to 20 kHz in steps of 1/24 octave.
Measured_impedance File_of(const Driver_parameters& driver, double low_hz = 10) {
    Measured_impedance measured;
    for (double f = low_hz; f <= 20000; f *= std::pow(2.0, 1.0 / 24)) {
        const Complex z = Impedance_at(driver, f);
        measured.samples.push_back({f, std::abs(z), std::arg(z) * 180 / pi});
    }
    return measured;
}

Driver_model Measured_model(const Measured_impedance& measured) {
    Driver_model model;
    model.kind = Driver_model_kind::measured;
    model.measured = measured;
    model.fitted = Fit_parameters(measured);
    return model;
}

const Driver_parameters woofer{5.6, 0.3, Resonance{35, 0.4, 5}, Coil_losses{0.6, 8}};
const Driver_parameters vented{5.6, 0.3, Resonance{35, 0.4, 5}, Coil_losses{0.6, 8},
                               Vented_box{35, 1.5, 7}};
const Driver_parameters tweeter{4.8, 0.05, Resonance{900, 5, 1.25}}; // a damped peak

TEST(Measured_networks, TheFilesPeaksDecideWhatIsAvailable) {
    // A two-way loudspeaker's file: two peaks that no vented box fits.
    Measured_impedance two_way;
    for (double f = 10; f <= 20000; f *= std::pow(2.0, 1.0 / 24)) {
        const double w = 2 * pi * f;
        const Complex low =
            Impedance_at({5.6, 0.9, Resonance{32, 0.38, 4.2}}, f) + Complex(0, w * 1e-3);
        const Complex high =
            Impedance_at({4.8, 0.05, Resonance{1500, 1.1, 1.6}}, f) + 1.0 / Complex(0, w * 10e-6);
        const Complex z = 1.0 / (1.0 / low + 1.0 / high);
        two_way.samples.push_back({f, std::abs(z), std::arg(z) * 180 / pi});
    }
    struct Row {
        const char* name;
        Measured_impedance measured;
        const char* zobel; // the reason, nullptr: available
        const char* notch;
    };
    const Row rows[] = {
        {"free air", File_of(woofer), nullptr, nullptr},
        {"vented box", File_of(vented), nullptr, nullptr},
        {"starting above fs", File_of(woofer, 400), nullptr, no_peak_for_notch},
        {"damped peak", File_of(tweeter), nullptr, weak_peak_for_notch},
        {"two peaks without a box", two_way, vented_box_refusal, vented_box_refusal},
    };
    for (const Row& row : rows) {
        const Driver_model model = Measured_model(row.measured);
        EXPECT_EQ(Zobel_unavailable(model).value_or("(available)"),
                  row.zobel ? row.zobel : "(available)")
            << row.name;
        EXPECT_EQ(Notch_unavailable(model).value_or("(available)"),
                  row.notch ? row.notch : "(available)")
            << row.name;
    }
}

// |Z| of the driver with the notch across it.
double Notched_magnitude(const Driver_parameters& driver, double f) {
    const Notch_values notch = Notch_for(driver);
    const double w = 2 * pi * f;
    const Complex zn = notch.resistance_ohm + Complex(0, w * notch.inductance_mH * 1e-3) +
                       1.0 / Complex(0, w * notch.capacitance_uF * 1e-6);
    return std::abs(1.0 / (1.0 / Impedance_at(driver, f) + 1.0 / zn));
}

TEST(Measured_networks, AVentedBoxsNotchIsTunedToTheUpperPeakNotTheDip) {
    const Resonance tuned = Notched_resonance(vented);
    // The upper peak of the lossless-box relation fL·fH = fs·fb with the
    // sum of squares: for fs = fb = 35 Hz and α = 1.5, fH ≈ 64 Hz.
    const double x = (1 + 1 + 1.5 + std::sqrt(3.5 * 3.5 - 4)) / 2;
    EXPECT_NEAR(tuned.fs_hz, 35 * std::sqrt(x), 0.05 * 35 * std::sqrt(x));
    EXPECT_GT(tuned.fs_hz, 1.5 * vented.box->fb_hz);
    // The notch flattens that peak to near Re, and leaves the lower one.
    const double upper = Notched_magnitude(vented, tuned.fs_hz);
    EXPECT_LT(upper, 1.3 * vented.re_ohm) << upper;
    // For a single resonance it is the resonance itself.
    const Resonance own = Notched_resonance(woofer);
    EXPECT_EQ(own.fs_hz, 35);
    EXPECT_EQ(own.qes, 0.4);
}

TEST(Measured_networks, ALossyCoilsZobelTakesItsInductanceAtOneKilohertz) {
    const double w = 2 * pi * 1000;
    const Complex l2_r2 = 1.0 / (1.0 / Complex(0, w * 0.6e-3) + 1.0 / 8.0);
    EXPECT_NEAR(Zobel_inductance_mH(woofer), 0.3 + l2_r2.imag() / w * 1e3, 1e-12);
    EXPECT_EQ(Zobel_inductance_mH({5.6, 0.45, std::nullopt}), 0.45);
}

// A file that misses its own model by a known amount: every phase turned by
// `miss` radians, ahead and behind by turns, which no model can follow, so
// the best fit misses by about `miss` (a little more, as Re stays under the
// resistance the turned phases leave). Files just inside the coil's limit
// get parameters and networks; files just beyond it get neither.
TEST(Measured_networks, AFileIsFittedOnlyWithinItsCoilsLimitOfMisfit) {
    const Driver_parameters plain{5.6, 0.45, Resonance{38, 0.42, 3.1}};
    struct Row {
        Coil_model coil;
        const Driver_parameters& driver;
        double miss;
        bool fitted;
    };
    const Row rows[] = {
        // the limits the help gives: 12 % for a lossy coil, 35 % for a plain
        {Coil_model::lossy, woofer, 0.105, true},
        {Coil_model::lossy, woofer, 0.135, false},
        {Coil_model::plain, plain, 0.33, true},
        {Coil_model::plain, plain, 0.37, false},
    };
    for (const Row& row : rows) {
        Driver_model model;
        model.kind = Driver_model_kind::measured;
        model.voice_coil = row.coil;
        int line = 0;
        for (double f = 10; f <= 20000; f *= std::pow(2.0, 1.0 / 24), ++line) {
            const Complex z =
                Impedance_at(row.driver, f) * std::exp(Complex(0, line % 2 ? row.miss : -row.miss));
            model.measured.samples.push_back({f, std::abs(z), std::arg(z) * 180 / pi});
        }
        Fit_measured(model);
        const std::string name = std::string(row.coil == Coil_model::lossy ? "lossy" : "plain") +
                                 " coil missed by " + std::to_string(row.miss);
        EXPECT_EQ(model.fitted.has_value(), row.fitted) << name;
        EXPECT_EQ(!Zobel_unavailable(model), row.fitted) << name;
        EXPECT_EQ(!Notch_unavailable(model), row.fitted) << name;
        if (model.fitted) {
            EXPECT_NEAR(Fit_misfit(*model.fitted, model.measured), row.miss, 0.01) << name;
        }
    }
}

} // namespace
