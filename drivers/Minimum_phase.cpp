// The log magnitude A (in nepers) over all frequencies is split into two
// tails in closed form and a bounded remainder:
//   low tail   n_L·ln(f/√(f² + f_lo²)),  phase n_L·atan(f_lo/f),
//   high tail  n_H·ln(f_hi/√(f² + f_hi²)), phase -n_H·atan(f/f_hi),
// each the log magnitude of a minimum-phase function whose slope far from
// the data is the tail's (n orders of 6.02 dB/octave). The remainder tends
// to a constant at 0 Hz and far above the data, so it is finite everywhere;
// it is sampled on a uniform grid from 0 to 4·f_hi and its phase found from
// the real cepstrum (the Hilbert transform by folding the cepstrum onto
// positive quefrency). The tails' phases are added exactly, so that a tail
// of a power law to 0 Hz or to infinity costs nothing in grid density, and
// the phase of the periodic spectrum's images beyond the top is taken off
// (Image_slope).
#include "Minimum_phase.h"

#include <unsupported/Eigen/FFT>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>

namespace velmora {
namespace {

const double db_per_order = 20 * std::log10(2.0); // dB/octave of one order
const double nepers_per_db = std::log(10.0) / 20;
constexpr double largest_slope_db_per_octave = 48;
constexpr double largest_level_span_db = 10000; // beyond it levels are held
constexpr double top_over_highest = 4;          // the grid's top over the data's

// The slope in dB/octave at one end of the data: the least-squares line of
// level over octaves through the samples within a third of an octave of
// that end, at least two of them.
double End_slope_db_per_octave(const std::vector<double>& octaves,
                               const std::vector<double>& level_db, bool low_end) {
    const std::size_t count = octaves.size();
    const std::size_t end = low_end ? 0 : count - 1;
    std::size_t taken = 2;
    while (taken < count &&
           std::fabs(octaves[low_end ? taken : count - 1 - taken] - octaves[end]) <= 1.0 / 3)
        ++taken;
    const std::size_t first = low_end ? 0 : count - taken;
    double mean_x = 0, mean_y = 0;
    for (std::size_t i = first; i < first + taken; ++i) {
        mean_x += octaves[i] / double(taken);
        mean_y += level_db[i] / double(taken);
    }
    double sxy = 0, sxx = 0;
    for (std::size_t i = first; i < first + taken; ++i) {
        sxy += (octaves[i] - mean_x) * (level_db[i] - mean_y);
        sxx += (octaves[i] - mean_x) * (octaves[i] - mean_x);
    }
    const double slope = sxx > 0 ? sxy / sxx : 0;
    return std::isfinite(slope) ? slope : 0;
}

// Orders of a tail falling away from the data by `db_per_octave`.
double Orders(double db_per_octave, double lowest) {
    if (std::isnan(db_per_octave))
        db_per_octave = 0;
    return std::clamp(db_per_octave, lowest, largest_slope_db_per_octave) / db_per_order;
}

struct Model {
    std::vector<double> u;  // ln(f / f_highest) of each sample
    std::vector<double> a;  // log magnitude in nepers
    double x_low = 1;       // f_lowest / f_highest
    double low_orders = 0;  // n_L
    double high_orders = 0; // n_H
};

Model Model_of(const std::vector<double>& frequency_hz, const std::vector<double>& level_db,
               const Phase_tails& tails) {
    Model model;
    const std::size_t count = frequency_hz.size();
    const double log_top = std::log(frequency_hz.back());
    std::vector<double> octaves(count), level(count);
    for (std::size_t i = 0; i < count; ++i) {
        model.u.push_back(std::max(std::log(frequency_hz[i]) - log_top, -600.0));
        octaves[i] = model.u[i] / std::numbers::ln2;
        level[i] = std::clamp(level_db[i] - level_db.front(), -largest_level_span_db,
                              largest_level_span_db);
        model.a.push_back(level[i] * nepers_per_db);
    }
    model.x_low = std::exp(model.u.front());
    const double low_default = End_slope_db_per_octave(octaves, level, true);
    const double high_default = -End_slope_db_per_octave(octaves, level, false);
    model.low_orders = tails.low_db_per_octave ? Orders(*tails.low_db_per_octave, 0)
                                               : Orders(low_default, -largest_slope_db_per_octave);
    model.high_orders = tails.high_db_per_octave
                            ? Orders(*tails.high_db_per_octave, 0)
                            : Orders(high_default, -largest_slope_db_per_octave);
    return model;
}

double Low_tail(const Model& m, double x) {
    return -m.low_orders * 0.5 * std::log1p((m.x_low / x) * (m.x_low / x));
}

double High_tail(const Model& m, double x) {
    return -m.high_orders * 0.5 * std::log1p(x * x);
}

double Tails_phase(const Model& m, double x) {
    return m.low_orders * std::atan(m.x_low / x) - m.high_orders * std::atan(x);
}

// The remainder of the log magnitude at grid point x (x = f / f_highest);
// `segment` walks up the samples as x rises.
double Remainder(const Model& m, double x, std::size_t& segment) {
    if (x <= m.x_low) // A0 + n_L·ln(x/x_low), less the low tail
        return m.a.front() + m.low_orders * 0.5 * std::log1p((x / m.x_low) * (x / m.x_low)) -
               High_tail(m, x);
    if (x >= 1) // A1 - n_H·ln x, less the high tail
        return m.a.back() + m.high_orders * 0.5 * std::log1p(1 / (x * x)) - Low_tail(m, x);
    const double u = std::log(x);
    while (segment + 2 < m.u.size() && m.u[segment + 1] <= u)
        ++segment;
    const double span = m.u[segment + 1] - m.u[segment];
    const double t = span > 0 ? std::clamp((u - m.u[segment]) / span, 0.0, 1.0) : 0.0;
    const double a = m.a[segment] + t * (m.a[segment + 1] - m.a[segment]);
    return a - Low_tail(m, x) - High_tail(m, x);
}

// Σ over k ≥ 1 of 1/(k - a)² + 1/(k + a)², for 0 ≤ a ≤ 1/2, given
// sin(πa): (π / sin πa)² - 1/a².
double Image_weight(double a, double sin_pi_a) {
    const double pi = std::numbers::pi;
    if (a < 1e-4)
        return pi * pi / 3 + pi * pi * pi * pi / 15 * a * a;
    const double s = pi / sin_pi_a;
    return s * s - 1 / (a * a);
}

// The grid's spectrum is periodic (period twice its top), so the transform
// sees images of the remainder where the remainder's own continuation
// beyond the top should be. Far below the top their phase is that of a
// slope over x: (2/π)·∫ (images - continuation)/ν² dν over ν above the top.
// This gives that slope, to be taken off.
double Image_slope(const Model& m, const std::vector<std::complex<double>>& remainder,
                   double step) {
    const std::size_t steps = remainder.size() - 1;
    const double period = 2 * top_over_highest;
    double images = 0;
    // (cos πa, sin πa) turned on by one step at a time, without std::sin.
    const double turn = std::numbers::pi * step / period;
    const double cos_turn = std::cos(turn), sin_turn = std::sin(turn);
    double cos_at = 1, sin_at = 0;
    for (std::size_t j = 0; j <= steps; ++j) {
        const double weight = j == 0 || j == steps ? 0.5 : 1.0;
        images += weight * remainder[j].real() * Image_weight(double(j) * step / period, sin_at);
        const double cos_next = cos_at * cos_turn - sin_at * sin_turn;
        sin_at = sin_at * cos_turn + cos_at * sin_turn;
        cos_at = cos_next;
    }
    images *= step / (period * period);
    // ∫ from the top up of continuation(ν)/ν² dν = ∫ from 0 to 1/top of
    // continuation(1/t) dt, by Simpson's rule.
    constexpr int intervals = 64;
    const double h = 1 / top_over_highest / intervals;
    std::size_t segment = 0;
    double continuation = m.a.back();
    for (int i = 1; i <= intervals; ++i)
        continuation += (i == intervals ? 1
                         : i % 2        ? 4
                                        : 2) *
                        Remainder(m, 1 / (double(i) * h), segment);
    continuation *= h / 3;
    return 2 / std::numbers::pi * (images - continuation);
}

// The minimum phase in radians of the remainder at grid points 0..steps.
std::vector<double> Remainder_phase(const Model& m, std::size_t steps) {
    const double step = top_over_highest / double(steps);
    std::vector<std::complex<double>> spectrum(steps + 1);
    std::size_t segment = 0;
    for (std::size_t k = 0; k <= steps; ++k)
        spectrum[k] = Remainder(m, double(k) * step, segment);
    thread_local Eigen::FFT<double> fft; // keeps its plans from call to call
    fft.SetFlag(Eigen::FFT<double>::HalfSpectrum);
    const double image_slope = Image_slope(m, spectrum, step);
    std::vector<double> cepstrum;
    fft.inv(cepstrum, spectrum, 2 * steps);
    for (std::size_t n = 1; n < steps; ++n)
        cepstrum[n] *= 2;
    for (double& c : cepstrum) // no subnormal numbers, which are slow to add
        c = std::fabs(c) < 1e-250 ? 0.0 : c;
    std::fill(cepstrum.begin() + std::ptrdiff_t(steps) + 1, cepstrum.end(), 0.0);
    fft.fwd(spectrum, cepstrum);
    std::vector<double> phase(steps + 1);
    for (std::size_t k = 0; k <= steps; ++k)
        phase[k] = spectrum[k].imag() - image_slope * double(k) * step;
    for (double& value : phase)
        value = std::isfinite(value) ? value : 0.0;
    return phase;
}

// Grid steps fine enough for the remainder's bend at the lowest frequency
// (16 steps below it), at most 2^16 so that a call stays within a few
// milliseconds: data 1000 times wider than that lowest frequency have
// detail narrower than a few steps at their low end smoothed.
std::size_t Chosen_steps(double x_low) {
    const double wanted = 16 * top_over_highest / x_low;
    return wanted >= double(1 << 16)
               ? std::size_t(1) << 16
               : std::bit_ceil(std::max(std::size_t(wanted), std::size_t(1) << 10));
}

bool In_contract(const std::vector<double>& frequency_hz, const std::vector<double>& level_db) {
    if (frequency_hz.size() < 2 || level_db.size() != frequency_hz.size())
        return false;
    for (std::size_t i = 0; i < frequency_hz.size(); ++i)
        if (!std::isfinite(frequency_hz[i]) || frequency_hz[i] <= 0 ||
            !std::isfinite(level_db[i]) || (i > 0 && frequency_hz[i] <= frequency_hz[i - 1]))
            return false;
    return true;
}

} // namespace

std::vector<double> Minimum_phase_degrees_on_grid(std::size_t grid_steps,
                                                  const std::vector<double>& frequency_hz,
                                                  const std::vector<double>& level_db,
                                                  const Phase_tails& tails) {
    std::vector<double> degrees(frequency_hz.size(), 0.0);
    if (!In_contract(frequency_hz, level_db))
        return degrees;
    const Model model = Model_of(frequency_hz, level_db, tails);
    const std::size_t steps = std::bit_ceil(std::clamp<std::size_t>(grid_steps, 1 << 10, 1 << 20));
    const std::vector<double> grid_phase = Remainder_phase(model, steps);
    const double step = top_over_highest / double(steps);
    for (std::size_t i = 0; i < degrees.size(); ++i) {
        const double x = std::exp(model.u[i]);
        const double at = std::min(x / step, double(steps - 1));
        const auto k = std::size_t(at);
        const double t = at - double(k);
        const double phase = grid_phase[k] + t * (grid_phase[k + 1] - grid_phase[k]);
        const double total = (phase + Tails_phase(model, x)) * 180 / std::numbers::pi;
        degrees[i] = std::isfinite(total) ? total : 0.0;
    }
    return degrees;
}

std::vector<double> Minimum_phase_degrees(const std::vector<double>& frequency_hz,
                                          const std::vector<double>& level_db,
                                          const Phase_tails& tails) {
    if (!In_contract(frequency_hz, level_db))
        return std::vector<double>(frequency_hz.size(), 0.0);
    const double x_low = frequency_hz.front() / frequency_hz.back();
    return Minimum_phase_degrees_on_grid(Chosen_steps(x_low), frequency_hz, level_db, tails);
}

} // namespace velmora
