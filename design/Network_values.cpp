/*
 * Turns a driver's parameters into part values by closed formulas in Ω, mH and µF, and tells
 * whether a driver model gives enough to use them. The two checks that return a sentence come
 * first: when they return nothing, Network_parameters has a value, and for a notch its resonance
 * is set, which Notched_resonance relies on. For a driver in a box the resonance is measured on a
 * computed impedance curve instead of being read from the parameters.
 */
#include "Network_values.h"

#include "Impedance_fit.h"
#include "Impedance_peaks.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace velmora {

double Zobel_inductance_mH(const Driver_parameters& driver) {
    return Coil_inductance_mH(driver, zobel_inductance_frequency_hz);
}

// Le goes from mH to H and the result from F to µF: Re = 6 Ω, k = 1 and 0,5 mH give 0,0005 / 36,
// about 13,9 µF. Doubling k quarters the capacitance, and k·Re must not be zero.
Zobel_values Zobel_for(const Driver_parameters& driver, double k) {
    const double rz = k * driver.re_ohm;
    return {rz, Zobel_inductance_mH(driver) * 1e-3 / (rz * rz) * 1e6};
}

namespace {

// |Re + Zm| of the driver at `frequency_hz`, its coil left out.
double Motional_magnitude(const Driver_parameters& driver, double frequency_hz) {
    // The coil's reactance rises with frequency and would shift the peak and its upper flank, so
    // both descriptions of the coil are cleared on a copy.
    Driver_parameters without_coil = driver;
    without_coil.le_mH = 0;
    without_coil.losses.reset();
    return std::abs(Impedance_at(without_coil, frequency_hz));
}

// The frequency where |Re + Zm| falls to `level` going from `peak_hz` by
// `ratio` per step, found to 0.05 %; nothing within a decade.
std::optional<double> Level_frequency(const Driver_parameters& driver, double peak_hz, double ratio,
                                      double level) {
    // The absolute logarithm makes the limit of a decade hold in both directions, with a ratio
    // above or below 1.
    for (double f = peak_hz; std::fabs(std::log(f / peak_hz)) < std::log(10.0); f *= ratio)
        if (Motional_magnitude(driver, f * ratio) <= level) {
            double a = f, b = f * ratio;
            // Bisects on a log scale, choosing the side by level and not by frequency, so it also
            // works going down, where b < a.
            for (int i = 0; i < 40; ++i) {
                const double middle = std::sqrt(a * b);
                (Motional_magnitude(driver, middle) > level ? a : b) = middle;
            }
            return std::sqrt(a * b);
        }
    return std::nullopt;
}

} // namespace

Resonance Notched_resonance(const Driver_parameters& driver) {
    if (!driver.box)
        return *driver.resonance;
    // The highest |Re + Zm| above fb, on a grid of 1/2000 decade.
    const double step = std::pow(10.0, 1.0 / 2000);
    double peak = driver.box->fb_hz, height = 0;
    // Starting at fb keeps the lower peak out of the search.
    for (double f = driver.box->fb_hz; f < 100 * driver.box->fb_hz; f *= step)
        if (const double z = Motional_magnitude(driver, f); z > height) {
            peak = f;
            height = z;
        }
    // The bandwidth method at √(Re·Zmax): exact for a single resonance.
    const double re = driver.re_ohm, level = std::sqrt(re * height);
    const auto high = Level_frequency(driver, peak, step, level);
    auto low = Level_frequency(driver, peak, 1 / step, level);
    // A low side below fb would belong to the other peak. A single resonance is symmetric on a log
    // scale, so the missing side is mirrored: a peak at 60 Hz with 80 Hz above gives 3600 / 80 =
    // 45 Hz. With neither side found the width is assumed, from peak / 1,5 to peak · 1,5.
    if (!low || *low < driver.box->fb_hz)
        low = high ? peak * peak / *high : peak / 1.5;
    const double upper = high.value_or(peak * peak / *low);
    // With Re = 6 Ω and a height of 54 Ω the level is 18 Ω; sides at 45 and 80 Hz around 60 Hz
    // give Qms = 60 · 3 / 35 = 5,14 and Qes = 5,14 · 6 / 48 = 0,64. The height must exceed Re.
    const double qms = peak * std::sqrt(height / re) / (upper - *low);
    return {peak, qms * re / (height - re), qms};
}

Notch_values Notch_for(const Driver_parameters& driver) {
    const Resonance resonance = Notched_resonance(driver);
    const double two_pi_fs = 2 * std::numbers::pi * resonance.fs_hz;
    // Re and Qes cancel in Ln·Cn, so the branch stays tuned to fs whatever they are. For 50 Hz, Re
    // = 6 Ω, Qes = 0,5 and Qms = 5: 6,6 Ω, 9,55 mH and 1061 µF.
    return {driver.re_ohm * (1 + resonance.qes / resonance.qms),
            resonance.qes * driver.re_ohm / two_pi_fs * 1e3,
            1 / (two_pi_fs * resonance.qes * driver.re_ohm) * 1e6};
}

Pad_values L_pad_for(double impedance, double attenuation_db) {
    // 6 dB gives k = 0,501, so 8 Ω needs about 3,99 Ω in series and 8,04 Ω in parallel. At 0 dB k
    // is 1 and the parallel value divides by zero.
    const double k = std::pow(10.0, -attenuation_db / 20);
    return {impedance * (1 - k), k * impedance / (1 - k)};
}

double Series_resistor_for(double impedance, double attenuation_db) {
    const double k = std::pow(10.0, -attenuation_db / 20);
    return impedance * (1 / k - 1);
}

std::optional<Driver_parameters> Network_parameters(const Driver_model& model) {
    switch (model.kind) {
    case Driver_model_kind::resistor:
        return std::nullopt;
    case Driver_model_kind::parameters:
        return model.parameters;
    case Driver_model_kind::measured:
        break;
    }
    return model.fitted;
}

const char* const no_peak_for_notch =
    "В файле нет пика импеданса: измерение начинается выше резонанса головки, и настроить "
    "контур не на что.";
const char* const weak_peak_for_notch =
    "Резонанс в файле слишком слабый для режекторного контура: пик импеданса ниже 1,3 "
    "наименьшего |Z|.";

namespace {

// The refusals common to both networks.
std::optional<std::string> Without_parameters(const Driver_model& model) {
    switch (model.kind) {
    case Driver_model_kind::resistor:
        return "Головка задана резистором: у неё нет параметров, по которым рассчитывается цепь.";
    case Driver_model_kind::parameters:
        return std::nullopt;
    case Driver_model_kind::measured:
        break;
    }
    if (!model.fitted)
        return Find_peaks(model.measured).shape == Peak_shape::two ? vented_box_refusal
                                                                   : fit_refusal;
    return std::nullopt;
}

} // namespace

std::optional<std::string> Zobel_unavailable(const Driver_model& model) {
    if (auto missing = Without_parameters(model))
        return missing;
    // Written as a negation so that a NaN inductance is refused too.
    if (!(Zobel_inductance_mH(*Network_parameters(model)) > 0))
        return "Индуктивность звуковой катушки Le равна нулю: компенсировать нечего.";
    return std::nullopt;
}

std::optional<std::string> Notch_unavailable(const Driver_model& model) {
    if (auto missing = Without_parameters(model))
        return missing;
    // The file's own peak is judged before the fit, since a fit may carry a resonance that the
    // measurement barely shows.
    if (model.kind == Driver_model_kind::measured && !Samples_problem(model.measured)) {
        switch (Find_peaks(model.measured).shape) {
        case Peak_shape::none:
            return no_peak_for_notch;
        case Peak_shape::weak:
            return weak_peak_for_notch;
        case Peak_shape::one:
        case Peak_shape::two:
            break;
        }
    }
    if (!Network_parameters(model)->resonance)
        return "Не заданы fs, Qes и Qms: резонанс головки неизвестен.";
    return std::nullopt;
}

bool Has_pad(const Driver_pad& pad) {
    return pad.kind != Pad_kind::none && pad.attenuation_db > 0;
}

} // namespace velmora
