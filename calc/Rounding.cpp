#include "Rounding.h"

#include <cmath>

namespace velmora {

float Round_to_step(float v, float scale, Extended step) {
    // The 32-bit store of v * scale decides values near a half.
    const float scaled = Store_float(static_cast<Extended>(v) * scale);
    const double shifted = To_double(static_cast<Extended>(scaled) + 0.5f);
    const Extended whole = std::floor(shifted);
    return Store_float(whole * step);
}

} // namespace velmora
