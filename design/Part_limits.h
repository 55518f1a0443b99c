// What a builder can buy and fit on a crossover's board: a part beyond it
// is warned about, in the parts table and in velmora-calc's --parts. No Qt.
#pragma once

#include "Design_parts.h"

#include <string>
#include <vector>

namespace velmora {

// Electrolytic capacitors for crossovers are sold up to a few hundred µF;
// above 1000 µF a bank of them no longer fits a board.
inline constexpr double largest_capacitor_uF = 1000;
// An air-cored coil above 20 mH weighs kilograms of copper.
inline constexpr double largest_coil_mH = 20;
// Power resistors are sold from 0,1 Ω; below it a length of wire is the part.
inline constexpr double smallest_resistor_ohm = 0.1;

// The warnings a part's calculated value brings: over largest_capacitor_uF,
// over largest_coil_mH, under smallest_resistor_ohm; none within them.
std::vector<Part_warning> Size_warnings(const Design_part& part);

// The warning as --parts writes it, plain ASCII: "over-1000uF", "over-20mH",
// "under-0.1ohm", "wire-over-notch-total".
std::string Warning_token(Part_warning warning);

} // namespace velmora
