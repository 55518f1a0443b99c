// A driver's parameters from its measured impedance, by least squares.
//
// The fit runs over the samples nearest to fit_point_count frequencies
// evenly spaced on a log scale over the measured range, each sample once: a
// dense file is thinned to an even weight per octave, a sparse one is used
// whole, and nothing is made up between samples.
//
// A resonance is looked for as a peak of |Z| inside the range, at least 1.3
// times the smallest |Z|, where the phase crosses zero going down. With a
// peak, Re, Le, fs, Qes and Qms are fitted, starting from Re at the smallest
// |Z|, fs at the peak, and Qms and Qes from the peak's height and its width
// at the level √(Re·|Z|max); without one, only Re and Le, Le starting from
// the reactance at the top frequency.
//
// The minimiser is Levenberg–Marquardt (Eigen's port of MINPACK, with the
// derivatives worked out), over the logarithms of the parameters so that
// each stays positive. It minimises the complex logarithmic error
// ln(Z_model / Z_measured): its real part is the ratio of the magnitudes in
// nepers, its imaginary part the phase error in radians. Each point weighs
// the same whether |Z| is 4 Ω at the minimum or 60 Ω at the peak (the plain
// difference Z_model − Z_measured would fit the peak and the coil's rise at
// the expense of the rest), and a model too high or too low by the same
// factor costs the same, which keeps the first steps from far-off starting
// values well-behaved.
#pragma once

#include "Driver_parameters.h"
#include "Measured_impedance.h"

#include <optional>

namespace velmora {

inline constexpr int fit_point_count = 400;

// The largest Fit_misfit a fit is returned with. A driver whose coil has
// losses (|Z| rising slower than ωLe, a phase well below 90° at the top)
// misses the model by 0.15 to 0.3 and is still fitted, with a higher Re and
// Qes than a direct measurement gives; a driver in a vented box (two peaks),
// a whole loudspeaker system or a capacitor miss it by 0.45 and more.
inline constexpr double largest_fit_misfit = 0.35;

// The fitted parameters, or nothing when no sensible fit exists: the
// measurement breaks the contract of Measured_impedance (Samples_problem),
// the minimiser fails, the fitted fs lies outside the measured range, or
// the fitted model misses the measurement by more than largest_fit_misfit.
// An inductance whose reactance at the top frequency stays below a
// thousandth of Re is returned as 0.
std::optional<Driver_parameters> Fit_parameters(const Measured_impedance& measured);

// How far `driver` misses `measured`: the root mean square of
// |ln(Z_driver / Z_measured)| over the fit's points (0.1 is about 10 % or
// 6°). NaN when either is not usable.
double Fit_misfit(const Driver_parameters& driver, const Measured_impedance& measured);

} // namespace velmora
