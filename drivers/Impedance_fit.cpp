#include "Impedance_fit.h"

#include <unsupported/Eigen/NonLinearOptimization>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

namespace velmora {
namespace {

using Complex = std::complex<double>;
constexpr double two_pi = 2 * std::numbers::pi;

struct Point {
    double frequency_hz;
    Complex z;
};

// The sample nearest on log f to each of fit_point_count frequencies evenly
// spaced on a log scale over the range, each sample once: a dense file is
// thinned to even weight per octave (a file of linearly spaced frequencies
// puts most of its samples in the top octaves), a sparse one is used as it
// is, with nothing made up between its samples.
std::vector<Point> Resampled(const Measured_impedance& measured) {
    const auto& samples = measured.samples;
    const double low = samples.front().frequency_hz;
    const double ratio = samples.back().frequency_hz / low;
    std::vector<Point> points;
    std::size_t next = 0; // the first sample not yet taken or passed
    for (int i = 0; i < fit_point_count && next < samples.size(); ++i) {
        const double f = low * std::pow(ratio, double(i) / (fit_point_count - 1));
        std::size_t nearest = next;
        while (nearest + 1 < samples.size() &&
               std::fabs(std::log(samples[nearest + 1].frequency_hz / f)) <=
                   std::fabs(std::log(samples[nearest].frequency_hz / f)))
            ++nearest;
        const Impedance_sample& sample = samples[nearest];
        const double phase = sample.phase_degrees * std::numbers::pi / 180;
        points.push_back({sample.frequency_hz, std::polar(sample.magnitude_ohm, phase)});
        next = nearest + 1;
    }
    return points;
}

// ---- starting values ------------------------------------------------------

double Smallest_magnitude(const std::vector<Point>& points) {
    double smallest = std::abs(points[0].z);
    for (const Point& point : points)
        smallest = std::min(smallest, std::abs(point.z));
    return smallest;
}

// The highest |Z| around the place where the phase crosses zero going down
// at `crossing`, within the stretch where |Z| stays above the geometric mean
// of its value there and the smallest |Z|.
std::size_t Peak_around(const std::vector<Point>& points, std::size_t crossing, double smallest) {
    const double level = std::sqrt(std::abs(points[crossing].z) * smallest);
    std::size_t first = crossing, last = crossing;
    while (first > 0 && std::abs(points[first - 1].z) > level)
        --first;
    while (last + 1 < points.size() && std::abs(points[last + 1].z) > level)
        ++last;
    std::size_t peak = first;
    for (std::size_t i = first; i <= last; ++i)
        if (std::abs(points[i].z) > std::abs(points[peak].z))
            peak = i;
    return peak;
}

// The resonance peak: the highest of the peaks at a downward zero crossing of
// the phase that lie inside the range and reach 1.3 times the smallest |Z|.
std::optional<std::size_t> Resonance_peak(const std::vector<Point>& points) {
    const double smallest = Smallest_magnitude(points);
    std::optional<std::size_t> best;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!(std::arg(points[i - 1].z) > 0 && std::arg(points[i].z) <= 0))
            continue;
        const std::size_t peak = Peak_around(points, i, smallest);
        const double height = std::abs(points[peak].z);
        if (peak == 0 || peak + 1 == points.size() || height < 1.3 * smallest)
            continue;
        if (!best || height > std::abs(points[*best].z))
            best = peak;
    }
    return best;
}

// The frequency, interpolated on log f, where |Z| first falls to `level`
// walking from the peak by `step` (+1 or -1); nothing when it does not.
std::optional<double> Level_crossing(const std::vector<Point>& points, std::size_t peak, int step,
                                     double level) {
    const auto count = static_cast<std::ptrdiff_t>(points.size());
    for (auto i = static_cast<std::ptrdiff_t>(peak); i + step >= 0 && i + step < count; i += step) {
        const Point& a = points[static_cast<std::size_t>(i)];
        const Point& b = points[static_cast<std::size_t>(i + step)];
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
Resonance Resonance_estimate(const std::vector<Point>& points, std::size_t peak, double re) {
    const double fs = points[peak].frequency_hz;
    const double height = std::abs(points[peak].z);
    const double level = std::sqrt(height * re);
    auto low = Level_crossing(points, peak, -1, level);
    auto high = Level_crossing(points, peak, +1, level);
    if (!low && high)
        low = fs * fs / *high;
    if (low && !high)
        high = fs * fs / *low;
    const double qms = low ? fs * std::sqrt(height / re) / (*high - *low) : 3.0;
    return {fs, qms * re / (height - re), qms};
}

// Le from the reactance at the top frequency, or a small value when there is
// none to see (the fit may take it to nothing).
double Inductance_estimate(const std::vector<Point>& points, double re) {
    const Point& top = points.back();
    const double omega = two_pi * top.frequency_hz;
    return std::max(top.z.imag(), 0.01 * re) / omega;
}

// ---- the least-squares problem --------------------------------------------

// The parameters the minimiser moves: ln Re, ln Le (Le in henries) and, with
// a resonance, ln fs, ln Qes, ln Qms.
enum Parameter { log_re, log_le, log_fs, log_qes, log_qms };

double Exp_clamped(double x) {
    return std::exp(std::clamp(x, -100.0, 100.0));
}

Driver_parameters Parameters_of(const Eigen::VectorXd& x) {
    Driver_parameters driver{Exp_clamped(x[log_re]), Exp_clamped(x[log_le]) * 1e3, {}};
    if (x.size() > log_fs)
        driver.resonance =
            Resonance{Exp_clamped(x[log_fs]), Exp_clamped(x[log_qes]), Exp_clamped(x[log_qms])};
    return driver;
}

Eigen::VectorXd Vector_of(const Driver_parameters& driver) {
    Eigen::VectorXd x(driver.resonance ? 5 : 2);
    x[log_re] = std::log(driver.re_ohm);
    x[log_le] = std::log(driver.le_mH * 1e-3);
    if (driver.resonance) {
        x[log_fs] = std::log(driver.resonance->fs_hz);
        x[log_qes] = std::log(driver.resonance->qes);
        x[log_qms] = std::log(driver.resonance->qms);
    }
    return x;
}

// Residuals ln(Z_model / Z_measured), real and imaginary parts, and their
// derivatives, in the shape Eigen's Levenberg–Marquardt calls.
class Log_error {
  public:
    Log_error(const std::vector<Point>& points, int parameter_count)
        : points_(points), parameter_count_(parameter_count) {}

    int inputs() const { return parameter_count_; }
    int values() const { return 2 * static_cast<int>(points_.size()); }

    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& residuals) const {
        const Driver_parameters driver = Parameters_of(x);
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const Complex error =
                std::log(Impedance_at(driver, points_[i].frequency_hz) / points_[i].z);
            residuals[2 * i] = error.real();
            residuals[2 * i + 1] = error.imag();
        }
        return residuals.allFinite() ? 0 : -1;
    }

    // ∂ln Z/∂ln p = (∂Z/∂ln p) / Z, with s = f/fs, D = 1 − s² + js/Qms:
    // ∂Z/∂ln Re = Re + Zm, ∂Z/∂ln Le = jωLe, ∂Z/∂ln fs = −Zm·(1 + s²)/D,
    // ∂Z/∂ln Qes = −Zm, ∂Z/∂ln Qms = Zm·(js/Qms)/D.
    int df(const Eigen::VectorXd& x, Eigen::MatrixXd& jacobian) const {
        const Driver_parameters driver = Parameters_of(x);
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const double f = points_[i].frequency_hz;
            const Complex z = Impedance_at(driver, f);
            Complex derivative[5];
            Complex zm = 0;
            if (driver.resonance) {
                const Resonance& r = *driver.resonance;
                const double s = f / r.fs_hz;
                const Complex d(1 - s * s, s / r.qms);
                zm = driver.re_ohm / r.qes * Complex(0, s) / d;
                derivative[log_fs] = -zm * (1 + s * s) / d;
                derivative[log_qes] = -zm;
                derivative[log_qms] = zm * Complex(0, s / r.qms) / d;
            }
            derivative[log_re] = driver.re_ohm + zm;
            derivative[log_le] = Complex(0, two_pi * f * driver.le_mH * 1e-3);
            for (int k = 0; k < parameter_count_; ++k) {
                const Complex relative = derivative[k] / z;
                jacobian(2 * i, k) = relative.real();
                jacobian(2 * i + 1, k) = relative.imag();
            }
        }
        return jacobian.allFinite() ? 0 : -1;
    }

  private:
    const std::vector<Point>& points_;
    int parameter_count_;
};

std::optional<Driver_parameters> Minimised(const std::vector<Point>& points,
                                           const Driver_parameters& start) {
    Eigen::VectorXd x = Vector_of(start);
    Log_error error(points, static_cast<int>(x.size()));
    Eigen::LevenbergMarquardt<Log_error> minimiser(error);
    minimiser.parameters.maxfev = 200; // a driver takes 5 to 20
    minimiser.parameters.ftol = 1e-12;
    minimiser.parameters.xtol = 1e-12;
    const auto status = minimiser.minimize(x);
    using namespace Eigen::LevenbergMarquardtSpace;
    if (status == ImproperInputParameters || status == UserAsked || !x.allFinite())
        return std::nullopt;
    return Parameters_of(x);
}

double Misfit(const Driver_parameters& driver, const std::vector<Point>& points) {
    double sum = 0;
    for (const Point& point : points)
        sum += std::norm(std::log(Impedance_at(driver, point.frequency_hz) / point.z));
    return std::sqrt(sum / static_cast<double>(points.size()));
}

} // namespace

std::optional<Driver_parameters> Fit_parameters(const Measured_impedance& measured) {
    if (Samples_problem(measured))
        return std::nullopt;
    const std::vector<Point> points = Resampled(measured);
    Driver_parameters start;
    start.re_ohm = Smallest_magnitude(points);
    start.le_mH = Inductance_estimate(points, start.re_ohm) * 1e3;
    if (const auto peak = Resonance_peak(points))
        start.resonance = Resonance_estimate(points, *peak, start.re_ohm);

    std::optional<Driver_parameters> fitted = Minimised(points, start);
    if (!fitted || Parameters_problem(*fitted))
        return std::nullopt;
    if (fitted->resonance && !Covers(measured, fitted->resonance->fs_hz))
        return std::nullopt;
    const double top_omega = two_pi * points.back().frequency_hz;
    if (top_omega * fitted->le_mH * 1e-3 < 1e-3 * fitted->re_ohm)
        fitted->le_mH = 0;
    if (!(Misfit(*fitted, points) <= largest_fit_misfit))
        return std::nullopt;
    return fitted;
}

double Fit_misfit(const Driver_parameters& driver, const Measured_impedance& measured) {
    if (Samples_problem(measured) || Parameters_problem(driver))
        return std::numeric_limits<double>::quiet_NaN();
    return Misfit(driver, Resampled(measured));
}

} // namespace velmora
