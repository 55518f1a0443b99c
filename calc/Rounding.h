// Half-up rounding of a result to its display step.
#pragma once

#include "Float_faults.h"

namespace velmora {

// The two steps, each the double nearest the decimal, widened to extended.
inline constexpr Extended capacitance_step = 0.01;
inline constexpr Extended inductance_step = 0.001;
inline constexpr float capacitance_scale = 100.0f;
inline constexpr float inductance_scale = 1000.0f;

// v * scale through a 32-bit store, floor(+ 0.5) of it as a double, then
// times the extended step through another 32-bit store.
float Round_to_step(float v, float scale, Extended step);

inline float Round_capacitance(float v) {
    return Round_to_step(v, capacitance_scale, capacitance_step);
}
inline float Round_inductance(float v) {
    return Round_to_step(v, inductance_scale, inductance_step);
}

} // namespace velmora
