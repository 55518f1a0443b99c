// A driver's parameters from its measured impedance, by least squares.
//
// The fit runs over the points of Fit_points (Impedance_peaks.h): an even
// weight per octave. Before it, the peaks are looked for (Find_peaks):
// - no peak, or a resonance too weak to count: Re and the coil alone;
// - one peak: Re, the coil, fs, Qes and Qms, starting from fs at the peak,
//   and Qms and Qes from the peak's height and its width at the level
//   √(Re·|Z|max);
// - two peaks with a dip between: the same plus a vented box (Vented_box),
//   starting from fL·fH = fs·fb and fL² + fH² = fs²·(1 + α) + fb², which a
//   lossless box gives with fb at the dip.
// The coil is lossy (Le in series with L2 ∥ R2) unless the options ask for
// the plain Re + jωLe. Re stays under the smallest |Z| of the file, and
// under the smallest resistance |Z|·cos φ where the phase is within ±20°:
// it is fitted as Re = Rmin / (1 + e^−u), since a driver's resistance is Re
// plus the coil's and the motion's losses, which are never negative.
//
// The minimiser is Levenberg–Marquardt (Eigen's port of MINPACK, with
// derivatives by central differences), over the logarithms of the other
// parameters so that each stays positive. It minimises the complex
// logarithmic error ln(Z_model / Z_measured): its real part is the ratio of
// the magnitudes in nepers, its imaginary part the phase error in radians.
// Each point weighs the same whether |Z| is 4 Ω at the minimum or 60 Ω at
// the peak (the plain difference Z_model − Z_measured would fit the peak and
// the coil's rise at the expense of the rest), and a model too high or too
// low by the same factor costs the same, which keeps the first steps from
// far-off starting values well-behaved.
#pragma once

#include "Driver_parameters.h"
#include "Impedance_peaks.h"
#include "Measured_impedance.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

// The largest Fit_misfit a fit is returned with. A driver's file misses the
// lossy-coil model by 0.02 to 0.08 (the plain coil by 0.15 to 0.35); a whole
// loudspeaker system, a driver with a filter or a capacitor miss it by more.
inline constexpr double largest_fit_misfit = 0.12;
// The same for the plain coil, which real coils miss by more.
inline constexpr double largest_plain_fit_misfit = 0.35;

enum class Coil_model {
    lossy, // Le in series with L2 ∥ R2
    plain  // Le alone
};

struct Fit_options {
    Coil_model coil = Coil_model::lossy;
};

// The largest misfit a fit with this coil is returned with.
double Largest_misfit(Coil_model coil);

struct Fit_result {
    std::optional<Driver_parameters> parameters; // nothing: refused
    double misfit = 0;                           // Fit_misfit of the parameters; 0 when refused
    Impedance_peaks peaks;                       // as found before the fit
    std::string refusal; // why nothing was fitted (Russian); empty with parameters
};

// The message of a file with two peaks whose vented box does not fit.
extern const char* const vented_box_refusal;
// The message of any other file to which nothing fits.
extern const char* const fit_refusal;

// The fit of `measured`. Refused when the measurement breaks the contract of
// Measured_impedance (Samples_problem), the minimiser fails, the fitted fs
// or fb lies outside the measured range, or the fitted model misses the
// measurement by more than Largest_misfit. An inductance (Le, or L2 of
// losses) whose reactance at the top frequency stays below a thousandth of
// Re is returned as nothing.
Fit_result Fit_impedance(const Measured_impedance& measured, Fit_options options = {});

// The parameters of Fit_impedance with the default options.
std::optional<Driver_parameters> Fit_parameters(const Measured_impedance& measured);

// How far `driver` misses `measured`: the root mean square of
// |ln(Z_driver / Z_measured)| over the fit's points, about the relative
// error (0.032 is shown as 3,2 %; 0.1 is about 10 % or 6°). NaN when either
// is not usable.
double Fit_misfit(const Driver_parameters& driver, const Measured_impedance& measured);

} // namespace velmora
