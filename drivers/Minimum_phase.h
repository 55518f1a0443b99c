// The phase of a minimum-phase system derived from its magnitude alone, by
// the Hilbert transform of the log magnitude: for a driver's pressure
// response measured without phase, and for an impedance measured without
// phase (a passive driver's impedance is minimum phase).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace velmora {

// How the magnitude is continued beyond the data, which the transform needs
// over all frequencies. Each tail falls away from the data by the slope
// given, in dB per octave (0 to 48; 0 holds the end level; values beyond
// are taken to the nearer limit, NaN as 0); nothing continues the slope of
// the data's last third of an octave at that end (its least-squares line,
// held within ±48 dB/octave). A tail is a power law out to 0 Hz or to
// infinity, its own phase found in closed form.
struct Phase_tails {
    std::optional<double> low_db_per_octave;
    std::optional<double> high_db_per_octave;
};

// The minimum phase in degrees, continuous (unwrapped), at each of
// `frequency_hz` (at least two, positive, strictly increasing) of the
// magnitude `level_db` (dB, one for each frequency, finite) continued by
// `tails`. Always finite for finite input. Levels more than 10 000 dB from
// the first are held there. Input out of contract gives zeros, one for each
// frequency. The magnitude is sampled on equal steps of frequency up to
// four times the highest, 16 steps below the lowest while the data span no
// more than 1024:1 and 2^16 steps in all beyond: wider data have detail
// only a few steps wide at their low end smoothed. A few milliseconds a
// call (bench/minimum_phase.cpp).
std::vector<double> Minimum_phase_degrees(const std::vector<double>& frequency_hz,
                                          const std::vector<double>& level_db,
                                          const Phase_tails& tails = {});

// Minimum_phase_degrees computed on a grid of `grid_steps` equal steps of
// frequency from 0 to four times the highest frequency (taken to a power of
// two within 2^10 to 2^20) instead of the one it chooses: for checking that
// the phase within the data does not depend on the grid.
std::vector<double> Minimum_phase_degrees_on_grid(std::size_t grid_steps,
                                                  const std::vector<double>& frequency_hz,
                                                  const std::vector<double>& level_db,
                                                  const Phase_tails& tails = {});

} // namespace velmora
