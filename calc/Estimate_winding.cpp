#include "Estimate_winding.h"

#include "FloatToStrF.h"
#include "Float_faults.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace velmora {

namespace {

// Every constant keeps the width it is stored in; the last bit of a result
// depends on it.
constexpr Extended resistance_share = 0.05;   // double
constexpr Extended micro_per_milli = 1000.0f; // float
constexpr Extended height_divisor = 8.66;     // double
constexpr Extended half = 0.5f;               // float
constexpr Extended length_per_root = 187.3;   // double
constexpr Extended milli = 0.001;             // double
constexpr Extended ten = 10.0f;               // float
constexpr Extended hundred = 100.0f;          // float
constexpr Extended tenth = 0.1;               // double nearest 0.1
constexpr Extended hundredth = 0.01;          // double nearest 0.01
constexpr Extended turns_per_root = 19.88;    // double
constexpr Extended bare_share = 0.84;         // double

// Copper mass in g per mm³ of h³: 1 divided by the double nearest 21.4, one
// unit in the last place above the double nearest the exact quotient.
constexpr double copper_mass_double = std::bit_cast<double>(std::uint64_t{0x3FA7ECDC1CB5D4F0});
static_assert(copper_mass_double == 0.04672897196261683);
constexpr Extended copper_mass = copper_mass_double;

constexpr int precision = 10;

// sqrt takes its argument as a double; its result goes on at full width.
Extended Root(Extended v) {
    return Square_root(To_double(v));
}

// floor(v + 0.5) on a double: half-up rounding of a positive value.
Extended Round_half_up(Extended v) {
    return std::floor(To_double(v + half));
}

// v scaled, rounded to whole units through a store, and scaled back.
float Round_to(float v, Extended scale, Extended step) {
    const float scaled = Store_float(v * scale);
    return Store_float(Round_half_up(scaled) * step);
}

float Height(float inductance, float resistance) {
    const Extended q = Quotient(micro_per_milli * inductance, resistance * height_divisor);
    const float h = Store_float(Root(q));
    return Store_float(Round_half_up(h));
}

float Wire_length(float inductance, float h) {
    const float l = Store_float(Root(micro_per_milli * inductance * h) * length_per_root * milli);
    return Round_to(l, ten, tenth);
}

float Turns(float inductance, float h) {
    const Extended per_height = Quotient(micro_per_milli * inductance, h);
    const float n = Store_float(Root(per_height) * turns_per_root);
    return Store_float(Round_half_up(n));
}

float Bare_diameter(float h, float turns) {
    const float d = Store_float(Quotient(bare_share * h, Root(turns)));
    return Round_to(d, hundred, hundredth);
}

float Wire_mass(float h) {
    const Extended height = h;
    const float m = Store_float(height * height * height * copper_mass * milli);
    return Round_to(m, hundred, hundredth);
}

constexpr std::array<int, winding_item_count> decimals{0, 1, 0, 2, 2};

} // namespace

float Winding_resistance(float impedance) {
    return Store_float(resistance_share * impedance);
}

Winding_estimate Estimate_winding(float inductance, float resistance,
                                  std::string_view decimal_separator) {
    Winding_estimate estimate;
    auto& v = estimate.values;
    v[winding_h] = Height(inductance, resistance);
    v[winding_l] = Wire_length(inductance, v[winding_h]);
    v[winding_N] = Turns(inductance, v[winding_h]);
    v[winding_d] = Bare_diameter(v[winding_h], v[winding_N]);
    v[winding_m] = Wire_mass(v[winding_h]);
    for (int item = 0; item < winding_item_count; ++item)
        estimate.texts[item] = Float_text(v[item], precision, decimals[item], decimal_separator);
    return estimate;
}

} // namespace velmora
