// How a pad gives the attenuation typed: the band a driver plays in its
// circuit, the driver with its networks seen as one resistance over that
// band, and the pad's parts sized on the whole network so that the driver
// is that many dB down at the band's middle. No Qt.
#pragma once

#include "Design_parts.h"

#include <complex>
#include <vector>

namespace velmora {

// The audible band's edges, where a low-pass and a high-pass driver's
// passbands end.
inline constexpr double passband_low_hz = 20;
inline constexpr double passband_high_hz = 20000;

// The crossover frequencies (Hz) the circuit's filter was calculated for,
// rising: f, and f_MF of the three-way filter. Recovered from the unrounded
// parts, whose formulas all give 2π·f·√(L1·C1) = 1 (and L3·C3 for f_MF), or
// 2π·f·R·C1 = 1 for the lone decoupling capacitor.
std::vector<double> Crossover_frequencies(const Calculated_circuit& circuit);

// Where a driver plays, Hz.
struct Passband {
    double low_hz = 0;
    double high_hz = 0;
    double Middle_hz() const; // the geometric middle, √(low·high)
};

// The band of driver `driver` (0 for BA1) as its circuit's wiring labels it:
// НЧ from 20 Hz to f, СЧ from f to f_MF, ВЧ from the highest crossover to
// 20 kHz; circuit 1's one driver, behind its capacitor, plays as ВЧ. A band
// that would be empty or reversed (a crossover outside 20 Hz to 20 kHz)
// shrinks to its crossover alone.
Passband Passband_of(const Calculated_circuit& circuit, std::size_t driver);

// The impedance (Ω) of driver `driver` with the networks across it, from
// `parts`' calculated values (the notch coil's wire included), at
// `frequency` Hz. A driver that is a resistor is R.
std::complex<double> Loaded_driver_impedance(const Design& design,
                                             const std::vector<Design_part>& parts,
                                             std::size_t driver, double frequency);

// The resistance a pad is sized for: R for a driver that is a resistor;
// otherwise the mean of |Z| of the driver with its networks at 201
// frequencies evenly spaced on a log scale over its passband.
double Pad_load_ohm(const Design& design, const std::vector<Design_part>& parts,
                    std::size_t driver);

// The parts of driver `driver`'s pad, each with its Pad_basis, given all the
// other parts of the design (filter, networks, other pads); empty for no pad.
// With Z the pad's load (Pad_load_ohm) and k from 0 to 1:
//   an L-pad is Rs = Z·(1 − k) and Rp = k·Z / (1 − k), whose input loaded
//   with Z is Z again;
//   a series resistor is Rs = Z·(1/k − 1).
// k is chosen so that, in the whole network with the calculated values, the
// driver's level at the middle of its passband lies the attenuation asked
// for under its level without this pad, to 1e-6 dB. For an L-pad before a
// driver that is a resistor of R this is the closed form L_pad_for(R, A).
// Where the network cannot be solved (a part of 0) or the level never falls
// that far, k is 10^(−A/20), the closed form on Z.
std::vector<Design_part> Pad_parts(const Design& design, const std::vector<Design_part>& others,
                                   std::size_t driver);

} // namespace velmora
