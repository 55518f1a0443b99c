#include "Circuit_wiring.h"

#include "Calculation.h"

#include <stdexcept>
#include <string>

namespace velmora {
namespace {

using enum Element_kind;

constexpr Wired_element decoupling_capacitor[] = {
    {"C1", capacitor, value_C1, "", "+", "a"},
    {"BA1", driver, -1, "", "a", "-"},
};

// BA1 above BA2 in series; C1 across BA1, L1 across BA2.
constexpr Wired_element first_order_series[] = {
    {"BA1", driver, -1, "НЧ", "+", "j"},
    {"BA2", driver, -1, "ВЧ", "j", "-"},
    {"C1", capacitor, value_C1, "", "+", "j"},
    {"L1", inductor, value_L1, "", "j", "-"},
};

// L1 to BA1; the lower terminal to the junction of BA1 and BA2; C1 along the
// bottom to the lower end of BA2, which the signal reaches first.
constexpr Wired_element first_order_parallel[] = {
    {"L1", inductor, value_L1, "", "+", "a"},
    {"BA1", driver, -1, "НЧ", "a", "-"},
    {"C1", capacitor, value_C1, "", "+", "b"},
    {"BA2", driver, -1, "ВЧ", "b", "-"},
};

// L2, BA1, BA2 and C2 in series; C1 and L1 from the terminals to the
// junction of the drivers.
constexpr Wired_element second_order_series[] = {
    {"L2", inductor, value_L1, "", "+", "a"},  {"BA1", driver, -1, "НЧ", "a", "j"},
    {"BA2", driver, -1, "ВЧ", "j", "b"},       {"C2", capacitor, value_C1, "", "b", "-"},
    {"C1", capacitor, value_C1, "", "+", "j"}, {"L1", inductor, value_L1, "", "j", "-"},
};

// L1 with C2 across BA1; C1 to the bottom rail, L2 from the common line to
// it, BA2 between the common line and the rail.
constexpr Wired_element second_order_parallel[] = {
    {"L1", inductor, value_L1, "", "+", "a"}, {"C2", capacitor, value_C1, "", "a", "-"},
    {"BA1", driver, -1, "НЧ", "a", "-"},      {"C1", capacitor, value_C1, "", "+", "r"},
    {"BA2", driver, -1, "ВЧ", "r", "-"},      {"L2", inductor, value_L1, "", "-", "r"},
};

// The LF half as in the parallel second-order filter; BA2 and BA3 in series
// between the common line and the rail, C3 across BA2 and L3 across BA3.
constexpr Wired_element three_way[] = {
    {"L1", inductor, value_L1, "", "+", "a"},  {"C2", capacitor, value_C1, "", "a", "-"},
    {"BA1", driver, -1, "НЧ", "a", "-"},       {"C1", capacitor, value_C1, "", "+", "r"},
    {"L2", inductor, value_L1, "", "-", "r"},  {"BA2", driver, -1, "СЧ", "m", "-"},
    {"C3", capacitor, value_C3, "", "-", "m"}, {"BA3", driver, -1, "ВЧ", "r", "m"},
    {"L3", inductor, value_L3, "", "m", "r"},
};

constexpr std::span<const Wired_element> wirings[] = {
    decoupling_capacitor, first_order_series,    first_order_parallel,
    second_order_series,  second_order_parallel, three_way,
};
static_assert(std::size(wirings) == circuit_count);

} // namespace

std::span<const Wired_element> Wiring_of_circuit(int number) {
    if (number < 1 || number > circuit_count)
        throw std::out_of_range("no circuit " + std::to_string(number));
    return wirings[number - 1];
}

} // namespace velmora
