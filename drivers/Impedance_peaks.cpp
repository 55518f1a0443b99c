/*
 * Thins a measurement to points along a log-frequency grid, then classifies its resonances from
 * those points. Find_peaks scans for falling zero crossings of the phase, has Peak_around move
 * each one to the highest |Z| nearby, and keeps at most two. The indices it returns refer to the
 * vector of points, not to the measurement's samples, so they mean something only beside those
 * same points. Fit_points checks nothing itself; the overload that takes a measurement runs
 * Samples_problem first.
 */
#include "Impedance_peaks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {
namespace {

double Magnitude(const Fit_point& point) {
    return std::abs(point.z);
}

// The highest |Z| around the place where the phase crosses zero going down
// at `crossing`, within the stretch where |Z| stays above the geometric mean
// of its value there and the smallest |Z|.
std::size_t Peak_around(const std::vector<Fit_point>& points, std::size_t crossing,
                        double smallest) {
    // Halfway between the two on a log scale: 64 Ω at the crossing and 4 Ω at the smallest give 16
    // Ω.
    const double level = std::sqrt(Magnitude(points[crossing]) * smallest);
    std::size_t first = crossing, last = crossing;
    while (first > 0 && Magnitude(points[first - 1]) > level)
        --first;
    while (last + 1 < points.size() && Magnitude(points[last + 1]) > level)
        ++last;
    std::size_t peak = first;
    for (std::size_t i = first; i <= last; ++i)
        if (Magnitude(points[i]) > Magnitude(points[peak]))
            peak = i;
    return peak;
}

Impedance_peak Peak_at(const std::vector<Fit_point>& points, std::size_t i) {
    return {i, points[i].frequency_hz, Magnitude(points[i])};
}

} // namespace

std::vector<Fit_point> Fit_points(const Measured_impedance& measured) {
    const auto& samples = measured.samples;
    const double low = samples.front().frequency_hz;
    const double ratio = samples.back().frequency_hz / low;
    std::vector<Fit_point> points;
    std::size_t next = 0; // the first sample not yet taken or passed
    for (int i = 0; i < fit_point_count && next < samples.size(); ++i) {
        const double f = low * std::pow(ratio, double(i) / (fit_point_count - 1));
        std::size_t nearest = next;
        // Samples and grid both rise, so walking forward is enough; a tie goes to the higher
        // frequency. The walk starts after the last sample taken, so a sparse file runs ahead of
        // the grid: ten samples evenly spaced on log f are taken in the first ten steps.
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

Impedance_peaks Find_peaks(const std::vector<Fit_point>& points) {
    Impedance_peaks found;
    if (points.empty())
        return found;
    found.smallest_ohm = Magnitude(
        *std::min_element(points.begin(), points.end(), [](const Fit_point& a, const Fit_point& b) {
            return Magnitude(a) < Magnitude(b);
        }));
    std::vector<std::size_t> counted;
    std::optional<std::size_t> weak;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A phase of exactly 0 belongs to the right-hand point only, so 5°, 0°, −5° gives one
        // crossing, not two.
        if (!(std::arg(points[i - 1].z) > 0 && std::arg(points[i].z) <= 0))
            continue;
        const std::size_t peak = Peak_around(points, i, found.smallest_ohm);
        if (peak == 0 || peak + 1 == points.size())
            continue;
        // With a smallest |Z| of 4 Ω a peak counts from 5.2 Ω, and a bump between 4.4 and 5.2 Ω
        // can only become the weak one.
        if (Magnitude(points[peak]) < least_peak_ratio * found.smallest_ohm) {
            if (Magnitude(points[peak]) >= least_weak_peak_ratio * found.smallest_ohm &&
                (!weak || Magnitude(points[peak]) > Magnitude(points[*weak])))
                weak = peak;
        } else if (std::find(counted.begin(), counted.end(), peak) == counted.end()) {
            // Ripple in the phase can give several crossings that climb to the same point; it must
            // enter once, or one resonance would pass for two.
            counted.push_back(peak);
        }
    }
    std::sort(counted.begin(), counted.end(), [&](std::size_t a, std::size_t b) {
        return Magnitude(points[a]) > Magnitude(points[b]);
    });
    if (counted.size() > 2)
        counted.resize(2);
    // Back from order of height to order of frequency, which the search for the dip needs for a
    // valid range.
    std::sort(counted.begin(), counted.end());
    for (const std::size_t peak : counted)
        found.peaks.push_back(Peak_at(points, peak));
    if (counted.size() == 2) {
        const auto dip = std::min_element(
            points.begin() + static_cast<std::ptrdiff_t>(counted[0]),
            points.begin() + static_cast<std::ptrdiff_t>(counted[1]),
            [](const Fit_point& a, const Fit_point& b) { return Magnitude(a) < Magnitude(b); });
        found.dip = Peak_at(points, static_cast<std::size_t>(dip - points.begin()));
        found.shape = Peak_shape::two;
    } else if (counted.size() == 1) {
        found.shape = Peak_shape::one;
    } else if (weak) {
        found.peaks.push_back(Peak_at(points, *weak));
        found.shape = Peak_shape::weak;
    }
    return found;
}

Impedance_peaks Find_peaks(const Measured_impedance& measured) {
    if (Samples_problem(measured))
        return {};
    return Find_peaks(Fit_points(measured));
}

} // namespace velmora
