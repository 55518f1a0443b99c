// How to wind an inductor: height, wire length, turns, bare wire diameter and
// mass of a multilayer coil whose wire may take 5 % of the impedance.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velmora {

enum Winding_item { winding_h, winding_l, winding_N, winding_d, winding_m, winding_item_count };

struct Winding_estimate {
    std::array<float, winding_item_count> values{};
    std::array<std::string, winding_item_count> texts; // as the hidden labels hold them
};

// Rk = 0.05 * R through a 32-bit store, once per save.
float Winding_resistance(float impedance);

// L in mH, Rk in ohm. Raises an EMathError (calc/Float_faults.h) where the
// arithmetic fails, as for an inductance of 0.
Winding_estimate Estimate_winding(float inductance, float resistance,
                                  std::string_view decimal_separator);

} // namespace velmora
