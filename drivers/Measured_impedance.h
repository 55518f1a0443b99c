// A driver's impedance as it was measured: |Z| and phase at a list of
// frequencies, as read from a ZMA file.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct Impedance_sample {
    double frequency_hz;  // > 0, finite
    double magnitude_ohm; // |Z| > 0, finite
    double phase_degrees; // arg Z, -180 to 180
};

// At least two samples in strictly increasing frequency (Samples_problem
// says whether a value holds to that; Read_zma returns only such values).
// `measured_phase` is false when the file had no phase column and the
// phases are the minimum phase derived from |Z|.
struct Measured_impedance {
    std::vector<Impedance_sample> samples;
    bool measured_phase = true;
};

// The impedance in ohms at `frequency_hz`: |Z| and phase each interpolated
// linearly over log frequency between the neighbouring samples (the phase
// the short way or the long way alike: a passive load keeps within ±90°, so
// neighbours never straddle ±180°); below the first sample and above the last
// the end sample's values hold. NaN for a frequency that is NaN or when there
// are no samples; nothing throws.
std::complex<double> Impedance_at(const Measured_impedance& measured, double frequency_hz);

// Whether `frequency_hz` lies within the samples' range, ends included.
bool Covers(const Measured_impedance& measured, double frequency_hz);

// A Russian message saying what makes `measured` unusable (fewer than two
// samples; a frequency or |Z| that is not positive and finite; a phase that
// is not finite or lies outside -180..180; frequencies not strictly
// increasing), or nothing when it satisfies the contract above. For values
// that do not come from Read_zma, such as a project file's.
std::optional<std::string> Samples_problem(const Measured_impedance& measured);

} // namespace velmora
