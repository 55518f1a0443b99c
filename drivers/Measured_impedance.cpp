/*
 * Looks up and validates a measured impedance. Impedance_at holds the end values outside the range
 * and otherwise interpolates between the two samples that a binary search finds. It relies on the
 * order and the positive values that Samples_problem tests, but does not test them itself.
 */
#include "Measured_impedance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velmora {
namespace {

std::complex<double> Polar(double magnitude, double phase_degrees) {
    // Not std::polar, whose result is undefined for a negative magnitude.
    const double phase = phase_degrees * std::numbers::pi / 180;
    return {magnitude * std::cos(phase), magnitude * std::sin(phase)};
}

bool Positive(double value) {
    // The comparison alone already rejects NaN, but infinity would pass it.
    return std::isfinite(value) && value > 0;
}

} // namespace

std::complex<double> Impedance_at(const Measured_impedance& measured, double frequency_hz) {
    const auto& samples = measured.samples;
    if (samples.empty() || std::isnan(frequency_hz)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    if (frequency_hz <= samples.front().frequency_hz)
        return Polar(samples.front().magnitude_ohm, samples.front().phase_degrees);
    if (frequency_hz >= samples.back().frequency_hz)
        return Polar(samples.back().magnitude_ohm, samples.back().phase_degrees);
    // The two returns above leave a frequency strictly between the first and last samples, so the
    // search ends neither at the first sample nor past the last, and both neighbours exist.
    const auto above = std::upper_bound(
        samples.begin(), samples.end(), frequency_hz,
        [](double f, const Impedance_sample& sample) { return f < sample.frequency_hz; });
    const Impedance_sample& a = *(above - 1);
    const Impedance_sample& b = *above;
    // Runs from 0 at `a` to 1 at `b` on log f: 200 Hz between 100 and 400 Hz gives 0.5, so 4 and 8
    // Ω there give 6 Ω.
    const double t =
        std::log(frequency_hz / a.frequency_hz) / std::log(b.frequency_hz / a.frequency_hz);
    return Polar(a.magnitude_ohm + t * (b.magnitude_ohm - a.magnitude_ohm),
                 a.phase_degrees + t * (b.phase_degrees - a.phase_degrees));
}

bool Covers(const Measured_impedance& measured, double frequency_hz) {
    // NaN fails both comparisons and so is not covered.
    return !measured.samples.empty() && frequency_hz >= measured.samples.front().frequency_hz &&
           frequency_hz <= measured.samples.back().frequency_hz;
}

std::optional<std::string> Samples_problem(const Measured_impedance& measured) {
    const auto& samples = measured.samples;
    if (samples.size() < 2)
        return "Измерение импеданса должно содержать не меньше двух точек.";
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Impedance_sample& sample = samples[i];
        if (!Positive(sample.frequency_hz))
            return "Частота измерения импеданса должна быть положительным числом.";
        if (!Positive(sample.magnitude_ohm))
            return "Модуль импеданса должен быть положительным числом.";
        if (!std::isfinite(sample.phase_degrees) || std::fabs(sample.phase_degrees) > 180)
            return "Фаза импеданса должна лежать в пределах от -180 до 180°.";
        // An equal frequency is refused along with a falling one. The previous sample has already
        // passed the checks above, so both values are finite here.
        if (i > 0 && sample.frequency_hz <= samples[i - 1].frequency_hz)
            return "Частоты измерения импеданса должны строго возрастать.";
    }
    return std::nullopt;
}

} // namespace velmora
