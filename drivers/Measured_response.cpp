/*
 * Turns a measured level and phase into a complex pressure at a given frequency, and validates the
 * samples. Pressure_at interpolates in decibels and degrees first and converts to a complex number
 * last, through Pressure_of. It expects samples that Response_problem accepts and does not check
 * them.
 */
#include "Measured_response.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velmora {
namespace {

std::complex<double> Pressure_of(double spl_db, double phase_degrees) {
    // 20 dB is a factor of ten in pressure: 0 dB gives 1, 20 dB gives 10 and −20 dB gives 0.1. The
    // phase needs no wrapping, since 370° and 10° give the same result.
    const double magnitude = std::pow(10.0, spl_db / 20);
    const double phase = phase_degrees * std::numbers::pi / 180;
    return {magnitude * std::cos(phase), magnitude * std::sin(phase)};
}

} // namespace

std::complex<double> Pressure_at(const Measured_response& measured, double frequency_hz) {
    const auto& samples = measured.samples;
    if (samples.empty() || std::isnan(frequency_hz)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    if (frequency_hz <= samples.front().frequency_hz)
        return Pressure_of(samples.front().spl_db, samples.front().phase_degrees);
    if (frequency_hz >= samples.back().frequency_hz)
        return Pressure_of(samples.back().spl_db, samples.back().phase_degrees);
    // Finds the first sample above the frequency. The end cases have returned already, so there is
    // one on either side.
    const auto above = std::upper_bound(
        samples.begin(), samples.end(), frequency_hz,
        [](double f, const Response_sample& sample) { return f < sample.frequency_hz; });
    const Response_sample& a = *(above - 1);
    const Response_sample& b = *above;
    const double t =
        std::log(frequency_hz / a.frequency_hz) / std::log(b.frequency_hz / a.frequency_hz);
    // The phase has to be unwrapped for this: halfway from 170° to 190° is 180°, but the same pair
    // written as 170° and −170° would give 0°.
    return Pressure_of(a.spl_db + t * (b.spl_db - a.spl_db),
                       a.phase_degrees + t * (b.phase_degrees - a.phase_degrees));
}

bool Covers(const Measured_response& measured, double frequency_hz) {
    return !measured.samples.empty() && frequency_hz >= measured.samples.front().frequency_hz &&
           frequency_hz <= measured.samples.back().frequency_hz;
}

std::optional<std::string> Response_problem(const Measured_response& measured) {
    const auto& samples = measured.samples;
    if (samples.size() < 2)
        return "Измерение звукового давления должно содержать не меньше двух точек.";
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Response_sample& sample = samples[i];
        if (!std::isfinite(sample.frequency_hz) || sample.frequency_hz <= 0)
            return "Частота измерения звукового давления должна быть положительным числом.";
        // Zero and negative levels are valid in decibels, so only finiteness is tested; the phase
        // below likewise has no limit of ±180°.
        if (!std::isfinite(sample.spl_db))
            return "Уровень звукового давления должен быть конечным числом.";
        if (!std::isfinite(sample.phase_degrees))
            return "Фаза звукового давления должна быть конечным числом.";
        if (i > 0 && sample.frequency_hz <= samples[i - 1].frequency_hz)
            return "Частоты измерения звукового давления должны строго возрастать.";
    }
    return std::nullopt;
}

} // namespace velmora
