#include "Impedance_fit.h"

#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

namespace velmora {

const char* const vented_box_refusal =
    "Два пика импеданса, как у головки в корпусе с фазоинвертором, но модель фазоинвертора к "
    "файлу не подобралась. Измерьте головку без корпуса или в закрытом ящике.";
const char* const fit_refusal = "Параметры головки по файлу импеданса не подобраны.";

namespace {

using Complex = std::complex<double>;
constexpr double two_pi = 2 * std::numbers::pi;

// ---- starting values ------------------------------------------------------

// The frequency, interpolated on log f, where |Z| first falls to `level`
// walking from the peak by `step` (+1 or -1); nothing when it does not.
std::optional<double> Level_crossing(const std::vector<Fit_point>& points, std::size_t peak,
                                     int step, double level) {
    const auto count = static_cast<std::ptrdiff_t>(points.size());
    for (auto i = static_cast<std::ptrdiff_t>(peak); i + step >= 0 && i + step < count; i += step) {
        const Fit_point& a = points[static_cast<std::size_t>(i)];
        const Fit_point& b = points[static_cast<std::size_t>(i + step)];
        if (std::abs(b.z) > level)
            continue;
        const double t = (std::abs(a.z) - level) / (std::abs(a.z) - std::abs(b.z));
        return a.frequency_hz * std::pow(b.frequency_hz / a.frequency_hz, t);
    }
    return std::nullopt;
}

// Qms from the frequencies f1 < fs < f2 where |Z| = √(Re·Zmax), which
// satisfy Qms = fs·√(Zmax/Re) / (f2 − f1) and f1·f2 = fs²; Qes = Qms·Re /
// (Zmax − Re).
Resonance Resonance_estimate(const std::vector<Fit_point>& points, const Impedance_peak& peak,
                             double re) {
    const double fs = peak.frequency_hz;
    const double height = std::max(peak.magnitude_ohm, 1.01 * re);
    const double level = std::sqrt(height * re);
    auto low = Level_crossing(points, peak.index, -1, level);
    auto high = Level_crossing(points, peak.index, +1, level);
    if (!low && high)
        low = fs * fs / *high;
    if (low && !high)
        high = fs * fs / *low;
    const double qms = low ? fs * std::sqrt(height / re) / (*high - *low) : 3.0;
    return {fs, qms * re / (height - re), qms};
}

// A lossless vented box's peaks fL, fH and dip fb give fs = fL·fH / fb and
// α = (fL² + fH² − fb²) / fs² − 1; the Qs from the higher peak.
Driver_parameters Vented_estimate(const std::vector<Fit_point>& points,
                                  const Impedance_peaks& peaks, Driver_parameters start) {
    const double low = peaks.peaks[0].frequency_hz, high = peaks.peaks[1].frequency_hz;
    const double fb = peaks.dip->frequency_hz;
    const double fs = low * high / fb;
    const double alpha = (low * low + high * high - fb * fb) / (fs * fs) - 1;
    const Impedance_peak& higher = peaks.peaks[0].magnitude_ohm > peaks.peaks[1].magnitude_ohm
                                       ? peaks.peaks[0]
                                       : peaks.peaks[1];
    const Resonance estimate = Resonance_estimate(points, higher, start.re_ohm);
    start.resonance = Resonance{fs, estimate.qes, estimate.qms};
    start.box = Vented_box{fb, std::max(alpha, 0.2), 7};
    return start;
}

// Le from the reactance at the top frequency, or a small value when there is
// none to see (the fit may take it to nothing).
double Inductance_estimate_mH(const std::vector<Fit_point>& points, double re) {
    const Fit_point& top = points.back();
    return std::max(top.z.imag(), 0.01 * re) / (two_pi * top.frequency_hz) * 1e3;
}

// ---- the least-squares problem --------------------------------------------

// Which parameters the minimiser moves, in this order: u of Re = Zmin /
// (1 + e^−u), ln Le (Le in henries); with losses ln L2, ln R2; with a
// resonance ln fs, ln Qes, ln Qms; with a box ln fb, ln α, ln Ql.
struct Layout {
    bool losses = false;
    bool resonance = false;
    bool box = false;
    double re_limit = 0; // Re stays under it

    int Losses_at() const { return 2; }
    int Resonance_at() const { return Losses_at() + (losses ? 2 : 0); }
    int Box_at() const { return Resonance_at() + (resonance ? 3 : 0); }
    int Size() const { return Box_at() + (box ? 3 : 0); }
};

double Exp_clamped(double x) {
    return std::exp(std::clamp(x, -100.0, 100.0));
}

Driver_parameters Parameters_of(const Eigen::VectorXd& x, const Layout& layout) {
    Driver_parameters driver;
    driver.re_ohm = layout.re_limit / (1 + Exp_clamped(-x[0]));
    driver.le_mH = Exp_clamped(x[1]) * 1e3;
    if (layout.losses)
        driver.losses = Coil_losses{Exp_clamped(x[2]) * 1e3, Exp_clamped(x[3])};
    if (const int r = layout.Resonance_at(); layout.resonance)
        driver.resonance =
            Resonance{Exp_clamped(x[r]), Exp_clamped(x[r + 1]), Exp_clamped(x[r + 2])};
    if (const int b = layout.Box_at(); layout.box)
        driver.box = Vented_box{Exp_clamped(x[b]), Exp_clamped(x[b + 1]), Exp_clamped(x[b + 2])};
    return driver;
}

Eigen::VectorXd Vector_of(const Driver_parameters& driver, const Layout& layout) {
    Eigen::VectorXd x(layout.Size());
    const double re = std::min(driver.re_ohm, 0.995 * layout.re_limit);
    x[0] = std::log(re / (layout.re_limit - re));
    x[1] = std::log(std::max(driver.le_mH, 1e-9) * 1e-3);
    if (layout.losses) {
        x[2] = std::log(driver.losses->l2_mH * 1e-3);
        x[3] = std::log(driver.losses->r2_ohm);
    }
    if (const int r = layout.Resonance_at(); layout.resonance) {
        x[r] = std::log(driver.resonance->fs_hz);
        x[r + 1] = std::log(driver.resonance->qes);
        x[r + 2] = std::log(driver.resonance->qms);
    }
    if (const int b = layout.Box_at(); layout.box) {
        x[b] = std::log(driver.box->fb_hz);
        x[b + 1] = std::log(driver.box->alpha);
        x[b + 2] = std::log(driver.box->ql);
    }
    return x;
}

// Residuals ln(Z_model / Z_measured), real and imaginary parts, in the shape
// Eigen's NumericalDiff and Levenberg–Marquardt call.
struct Log_error {
    using Scalar = double;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;

    const std::vector<Fit_point>* points;
    Layout layout;

    int inputs() const { return layout.Size(); }
    int values() const { return 2 * static_cast<int>(points->size()); }

    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& residuals) const {
        const Driver_parameters driver = Parameters_of(x, layout);
        for (std::size_t i = 0; i < points->size(); ++i) {
            const Fit_point& point = (*points)[i];
            const Complex error = std::log(Impedance_at(driver, point.frequency_hz) / point.z);
            residuals[static_cast<Eigen::Index>(2 * i)] = error.real();
            residuals[static_cast<Eigen::Index>(2 * i + 1)] = error.imag();
        }
        return residuals.allFinite() ? 0 : -1;
    }
};

double Misfit(const Driver_parameters& driver, const std::vector<Fit_point>& points) {
    double sum = 0;
    for (const Fit_point& point : points)
        sum += std::norm(std::log(Impedance_at(driver, point.frequency_hz) / point.z));
    return std::sqrt(sum / static_cast<double>(points.size()));
}

struct Candidate {
    Driver_parameters parameters;
    double misfit = std::numeric_limits<double>::infinity();
};

std::optional<Candidate> Minimised(const std::vector<Fit_point>& points,
                                   const Driver_parameters& start, double re_limit) {
    const Layout layout{start.losses.has_value(), start.resonance.has_value(),
                        start.box.has_value(), re_limit};
    Eigen::VectorXd x = Vector_of(start, layout);
    const Log_error error{&points, layout};
    Eigen::NumericalDiff<Log_error, Eigen::Central> derivatives(error);
    Eigen::LevenbergMarquardt<Eigen::NumericalDiff<Log_error, Eigen::Central>> minimiser(
        derivatives);
    minimiser.parameters.maxfev = 400; // a driver takes 10 to 60
    minimiser.parameters.ftol = 1e-10;
    minimiser.parameters.xtol = 1e-10;
    const auto status = minimiser.minimize(x);
    using namespace Eigen::LevenbergMarquardtSpace;
    if (status == ImproperInputParameters || status == UserAsked || !x.allFinite())
        return std::nullopt;
    const Driver_parameters fitted = Parameters_of(x, layout);
    if (Parameters_problem(fitted))
        return std::nullopt;
    return Candidate{fitted, Misfit(fitted, points)};
}

// The better of `best` and the fit from `start`.
void Try(const std::vector<Fit_point>& points, const Driver_parameters& start, double re_limit,
         std::optional<Candidate>& best) {
    const auto fitted = Minimised(points, start, re_limit);
    if (fitted && (!best || fitted->misfit < best->misfit))
        best = fitted;
}

// Lossy starts from a plain fit: at the top L2 ∥ R2 is about R2, so Le is
// about the reactance there and R2 the resistance above Re; L2 from the
// plain Le, twice as large or as small.
std::vector<Driver_parameters> Lossy_starts(const Driver_parameters& plain,
                                            const std::vector<Fit_point>& points) {
    const Fit_point& top = points.back();
    const double r2 = std::max(top.z.real() - plain.re_ohm, 0.3 * plain.re_ohm);
    const double le = std::max(plain.le_mH, 1e-3);
    std::vector<Driver_parameters> starts;
    for (const double split : {0.3, 0.6})
        for (const double l2 : {0.5, 2.0}) {
            Driver_parameters start = plain;
            start.le_mH = split * le;
            start.losses = Coil_losses{l2 * le, r2};
            starts.push_back(start);
        }
    return starts;
}

// A lossy coil whose R2 is so large that L2 ∥ R2 is L2 alone is a plain
// coil of Le + L2; one whose L2 or R2 is next to nothing has no losses to
// show. An Le next to nothing is none.
void Simplified(Driver_parameters& driver, double top_frequency_hz) {
    const double top_omega = two_pi * top_frequency_hz;
    const double tiny = 1e-3 * driver.re_ohm;
    if (driver.losses) {
        const double x2 = top_omega * driver.losses->l2_mH * 1e-3;
        if (driver.losses->r2_ohm > 1e3 * x2)
            driver.le_mH += driver.losses->l2_mH;
        if (driver.losses->r2_ohm > 1e3 * x2 || x2 < tiny || driver.losses->r2_ohm < tiny)
            driver.losses.reset();
    }
    if (top_omega * driver.le_mH * 1e-3 < tiny)
        driver.le_mH = 0;
}

// Whether the fitted resonance and box lie inside the measured range.
bool Inside(const Driver_parameters& driver, const Measured_impedance& measured) {
    if (driver.resonance && !Covers(measured, driver.resonance->fs_hz))
        return false;
    return !driver.box || Covers(measured, driver.box->fb_hz);
}

// The smallest resistance of the file: |Z|·cos φ where |φ| ≤ 20°, |Z|
// elsewhere. A driver's resistance is Re plus the coil's losses and the
// motion's, which are never negative, so Re lies under it; where the phase
// is large a phase error of a fraction of a degree changes |Z|·cos φ by far
// more than Re, and |Z|, which lies above Re as well, is the safer limit.
double Smallest_resistance(const Measured_impedance& measured) {
    double smallest = std::numeric_limits<double>::infinity();
    for (const Impedance_sample& sample : measured.samples) {
        const bool small_phase = std::fabs(sample.phase_degrees) <= 20;
        smallest =
            std::min(smallest, small_phase ? sample.magnitude_ohm * std::cos(sample.phase_degrees *
                                                                             std::numbers::pi / 180)
                                           : sample.magnitude_ohm);
    }
    return smallest;
}

} // namespace

double Largest_misfit(Coil_model coil) {
    return coil == Coil_model::lossy ? largest_fit_misfit : largest_plain_fit_misfit;
}

Fit_result Fit_impedance(const Measured_impedance& measured, Fit_options options) {
    Fit_result result;
    if (Samples_problem(measured)) {
        result.refusal = fit_refusal;
        return result;
    }
    const std::vector<Fit_point> points = Fit_points(measured);
    result.peaks = Find_peaks(points);
    const double re_limit = Smallest_resistance(measured);
    if (!(re_limit > 0)) {
        result.refusal = fit_refusal;
        return result;
    }

    Driver_parameters start;
    start.re_ohm = 0.95 * re_limit;
    start.le_mH = Inductance_estimate_mH(points, start.re_ohm);
    switch (result.peaks.shape) {
    case Peak_shape::none:
        break;
    case Peak_shape::weak:
    case Peak_shape::one:
        start.resonance = Resonance_estimate(points, result.peaks.peaks[0], start.re_ohm);
        break;
    case Peak_shape::two:
        start = Vented_estimate(points, result.peaks, start);
        break;
    }

    std::optional<Candidate> plain;
    Try(points, start, re_limit, plain);
    if (result.peaks.shape == Peak_shape::weak) { // the weak bump may be no resonance at all
        Driver_parameters coil_only = start;
        coil_only.resonance.reset();
        Try(points, coil_only, re_limit, plain);
    }
    std::optional<Candidate> best = plain;
    if (plain && options.coil == Coil_model::lossy) {
        std::optional<Candidate> lossy;
        for (const Driver_parameters& lossy_start : Lossy_starts(plain->parameters, points))
            Try(points, lossy_start, re_limit, lossy);
        // The losses are kept where they fit clearly better than the plain
        // coil, so that a coil without losses keeps its Le whole.
        if (lossy && lossy->misfit < 0.8 * plain->misfit)
            best = lossy;
    }

    if (best) {
        Simplified(best->parameters, points.back().frequency_hz);
        best->misfit = Misfit(best->parameters, points);
    }
    if (!best || !Inside(best->parameters, measured) ||
        !(best->misfit <= Largest_misfit(options.coil))) {
        result.refusal = result.peaks.shape == Peak_shape::two ? vented_box_refusal : fit_refusal;
        return result;
    }
    result.parameters = best->parameters;
    result.misfit = best->misfit;
    return result;
}

std::optional<Driver_parameters> Fit_parameters(const Measured_impedance& measured) {
    return Fit_impedance(measured).parameters;
}

double Fit_misfit(const Driver_parameters& driver, const Measured_impedance& measured) {
    if (Samples_problem(measured) || Parameters_problem(driver))
        return std::numeric_limits<double>::quiet_NaN();
    return Misfit(driver, Fit_points(measured));
}

} // namespace velmora
