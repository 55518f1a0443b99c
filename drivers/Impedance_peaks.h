// The peaks of a measured impedance, looked for before a fit: none (the file
// starts above the resonance), a resonance too weak to count, one peak (a
// driver in free air or a sealed box), or two with a dip between them (a
// driver in a vented box).
#pragma once

#include "Measured_impedance.h"

#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

namespace velmora {

inline constexpr int fit_point_count = 400;

// The least height a peak must reach, as a multiple of the smallest |Z|.
inline constexpr double least_peak_ratio = 1.3;
// The least height of a weak resonance: below it a bump is the noise of a
// flat |Z|.
inline constexpr double least_weak_peak_ratio = 1.1;

struct Fit_point {
    double frequency_hz;
    std::complex<double> z;
};

// The sample nearest on log f to each of fit_point_count frequencies evenly
// spaced on a log scale over the measured range, each sample once: a dense
// file is thinned to an even weight per octave, a sparse one is used whole,
// and nothing is made up between samples. `measured` must satisfy
// Samples_problem.
std::vector<Fit_point> Fit_points(const Measured_impedance& measured);

struct Impedance_peak {
    std::size_t index; // into the points
    double frequency_hz;
    double magnitude_ohm; // |Z| there
};

enum class Peak_shape {
    none, // no resonance in the file: it starts above it, or the load has none
    weak, // a resonance of least_weak_peak_ratio to least_peak_ratio times the smallest |Z|
    one,  // one peak
    two   // two peaks and a dip between them: a vented box
};

struct Impedance_peaks {
    Peak_shape shape = Peak_shape::none;
    std::vector<Impedance_peak> peaks; // one or two, by frequency (weak: the weak one)
    std::optional<Impedance_peak> dip; // the smallest |Z| between two peaks
    double smallest_ohm = 0;           // the smallest |Z| of all the points
};

// A peak is the highest |Z| around a place where the phase crosses zero
// going down, inside the range (not at its first or last point). It counts
// when it reaches least_peak_ratio times the smallest |Z|; of more than two
// that count, the two highest are taken.
Impedance_peaks Find_peaks(const std::vector<Fit_point>& points);

// Find_peaks of the fit's points of `measured`; shape none when it breaks
// the contract of Measured_impedance.
Impedance_peaks Find_peaks(const Measured_impedance& measured);

} // namespace velmora
