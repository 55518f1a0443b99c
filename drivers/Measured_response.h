// A driver's sound pressure as it was measured: its level and phase at a
// list of frequencies, as read from an FRD file, taken as measured with
// 2,83 V at the driver's terminals at 1 m.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct Response_sample {
    double frequency_hz;  // > 0, finite
    double spl_db;        // finite
    double phase_degrees; // finite, unwrapped: it may lie far beyond ±180°
};

// At least two samples in strictly increasing frequency (Response_problem
// says whether a value holds to that). A file without a phase column gives
// phases of 0 and `measured_phase` false: its phase is to be derived from
// the level.
struct Measured_response {
    std::vector<Response_sample> samples;
    bool measured_phase = true;
};

// The pressure at `frequency_hz` relative to that of 0 dB,
// 10^(dB/20)·e^(jφ): the level in dB and the unwrapped phase each
// interpolated linearly over log frequency between the neighbouring samples;
// below the first sample and above the last the end sample's values hold.
// NaN for a frequency that is NaN or when there are no samples.
std::complex<double> Pressure_at(const Measured_response& measured, double frequency_hz);

// Whether `frequency_hz` lies within the samples' range, ends included.
bool Covers(const Measured_response& measured, double frequency_hz);

// A Russian message saying what makes `measured` unusable (fewer than two
// samples; a frequency that is not positive and finite; a level or phase
// that is not finite; frequencies not strictly increasing), or nothing. For
// values that do not come from the reader, such as a project file's.
std::optional<std::string> Response_problem(const Measured_response& measured);

} // namespace velmora
