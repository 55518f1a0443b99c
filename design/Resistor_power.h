// The power each resistor of a design must take: the amplifier drives the
// filter with a sine of √(P·R) volts rms, P the design's amplifier power and
// R the circuit's impedance, at every frequency from 10 Hz to 40 kHz; a
// resistor's power is the largest mean power it dissipates over that sweep.
#pragma once

#include "Design.h"
#include "Design_parts.h"

#include <optional>
#include <vector>

namespace velmora {

inline constexpr double power_lowest_frequency = 10;     // Hz
inline constexpr double power_highest_frequency = 40000; // Hz

// √(P·R): the rms voltage of the amplifier's power into R, volts. Throws
// std::domain_error when the power or R is not a positive finite number.
double Amplifier_voltage(const Design& design);

// Each resistor's power in watts, in the order of `parts` (as Parts_of gives
// them), nothing for a capacitor or a coil. The parts take their standard
// values where the design chooses a series and a part has one, as velmora-calc's
// response does. The sweep is sampled on a log scale and refined around each
// resistor's largest sample to a relative 1e-6 in frequency. Throws
// std::domain_error as Design_network does, and as Amplifier_voltage does.
std::vector<std::optional<double>> Resistor_powers(const Design& design,
                                                   const std::vector<Design_part>& parts);

} // namespace velmora
