// The formulas of the six circuits, on the stored 32-bit inputs.
#pragma once

#include <array>

namespace velmora {

struct Circuit_inputs {
    float impedance;    // R, ohm
    float frequency;    // f, Hz (the LF crossover of the three-way filter)
    float mf_frequency; // f_MF, Hz, three-way filter only
};

// C1, L1, C3, L3 rounded to 0.01 µF and 0.001 mH; 0 where the circuit has no
// such part. Raises EMathError when a value leaves the 32-bit range.
std::array<float, 4> Circuit_results(int number, const Circuit_inputs& inputs);

} // namespace velmora
