#include "Circuit_table.h"

#include "Circuits.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

// ---- What the report writes ----

constexpr Result_line single_c1{"Ёмкость конденсатора C1:", value_C1, "мкФ"};
constexpr Result_line single_l1{"Индуктивность катушки L1:", value_L1, "мГн"};
constexpr Result_line pair_c1_c2{"Ёмкости конденсаторов C1 и C2:", value_C1, "мкФ"};
constexpr Result_line pair_l1_l2{"Индуктивности катушек L1 и L2:", value_L1, "мГн"};
constexpr Result_line single_c3{"Ёмкость конденсатора C3:", value_C3, "мкФ"};
constexpr Result_line single_l3{"Индуктивность катушки L3:", value_L3, "мГн"};

constexpr Result_line capacitor_lines[] = {single_c1};
constexpr Result_line first_order_lines[] = {single_c1, single_l1};
constexpr Result_line second_order_lines[] = {pair_c1_c2, pair_l1_l2};
constexpr Result_line three_way_lines[] = {pair_c1_c2, pair_l1_l2, single_c3, single_l3};

constexpr Winding_captions single_l1_winding{
    "Высота катушки индуктивности L1:", "Длина провода катушки индуктивности L1:",
    "Число витков катушки индуктивности L1:",
    "Диаметр провода без изоляции катушки индуктивности L1:",
    "Масса провода катушки индуктивности L1:"};
constexpr Winding_captions pair_l1_l2_winding{
    "Высоты катушек индуктивности L1 и L2:", "Длины проводов катушек индуктивности L1 и L2:",
    "Числа витков катушек индуктивности L1 и L2:",
    "Диаметры проводов катушек индуктивности L1 и L2:",
    "Массы проводов катушек индуктивности L1 и L2:"};
constexpr Winding_captions single_l3_winding{
    "Высота катушки индуктивности L3:", "Длина провода катушки индуктивности L3:",
    "Число витков катушки индуктивности L3:",
    "Диаметр провода без изоляции катушки индуктивности L3:",
    "Масса провода катушки индуктивности L3:"};

// ---- The coils each save estimates ----

constexpr std::span<const Estimated_coil> no_coil;
constexpr Estimated_coil first_order_coils[] = {{value_L1, winding_set_l1, &single_l1_winding}};
constexpr Estimated_coil second_order_coils[] = {{value_L1, winding_set_l1, &pair_l1_l2_winding}};
constexpr Estimated_coil three_way_coils[] = {{value_L1, winding_set_l1, &pair_l1_l2_winding},
                                              {value_L3, winding_set_l3, &single_l3_winding}};

// ---- The wiring as each picture shows it ----
// "+" is the upper terminal (the amplifier's signal), "-" the lower one.

using enum Element_kind;

constexpr Wired_element decoupling_capacitor_wiring[] = {
    {"C1", capacitor, value_C1, "", "+", "a"},
    {"BA1", driver, -1, "", "a", "-"},
};

// BA1 above BA2 in series; C1 across BA1, L1 across BA2.
constexpr Wired_element first_order_series_wiring[] = {
    {"BA1", driver, -1, "НЧ", "+", "j"},
    {"BA2", driver, -1, "ВЧ", "j", "-"},
    {"C1", capacitor, value_C1, "", "+", "j"},
    {"L1", inductor, value_L1, "", "j", "-"},
};

// L1 to BA1; the lower terminal to the junction of BA1 and BA2; C1 along the
// bottom to the lower end of BA2, which the signal reaches first.
constexpr Wired_element first_order_parallel_wiring[] = {
    {"L1", inductor, value_L1, "", "+", "a"},
    {"BA1", driver, -1, "НЧ", "a", "-"},
    {"C1", capacitor, value_C1, "", "+", "b"},
    {"BA2", driver, -1, "ВЧ", "b", "-"},
};

// L2, BA1, BA2 and C2 in series; C1 and L1 from the terminals to the
// junction of the drivers.
constexpr Wired_element second_order_series_wiring[] = {
    {"L2", inductor, value_L1, "", "+", "a"},  {"BA1", driver, -1, "НЧ", "a", "j"},
    {"BA2", driver, -1, "ВЧ", "j", "b"},       {"C2", capacitor, value_C1, "", "b", "-"},
    {"C1", capacitor, value_C1, "", "+", "j"}, {"L1", inductor, value_L1, "", "j", "-"},
};

// L1 with C2 across BA1; C1 to the bottom rail, L2 from the common line to
// it, BA2 between the common line and the rail.
constexpr Wired_element second_order_parallel_wiring[] = {
    {"L1", inductor, value_L1, "", "+", "a"}, {"C2", capacitor, value_C1, "", "a", "-"},
    {"BA1", driver, -1, "НЧ", "a", "-"},      {"C1", capacitor, value_C1, "", "+", "r"},
    {"BA2", driver, -1, "ВЧ", "r", "-"},      {"L2", inductor, value_L1, "", "-", "r"},
};

// The LF half as in the parallel second-order filter; BA2 and BA3 in series
// between the common line and the rail, C3 across BA2 and L3 across BA3.
constexpr Wired_element three_way_wiring[] = {
    {"L1", inductor, value_L1, "", "+", "a"},  {"C2", capacitor, value_C1, "", "a", "-"},
    {"BA1", driver, -1, "НЧ", "a", "-"},       {"C1", capacitor, value_C1, "", "+", "r"},
    {"L2", inductor, value_L1, "", "-", "r"},  {"BA2", driver, -1, "СЧ", "m", "-"},
    {"C3", capacitor, value_C3, "", "-", "m"}, {"BA3", driver, -1, "ВЧ", "r", "m"},
    {"L3", inductor, value_L3, "", "m", "r"},
};

// ---- The drivers' roles ----

constexpr Driver_role high_pass_only[] = {Driver_role::high};
constexpr Driver_role two_way_roles[] = {Driver_role::low, Driver_role::high};
constexpr Driver_role three_way_roles[] = {Driver_role::low, Driver_role::mid, Driver_role::high};

// ---- The table ----

constexpr std::array<bool, value_label_count> c1_only{true, false, false, false};
constexpr std::array<bool, value_label_count> c1_l1{true, true, false, false};
constexpr std::array<bool, value_label_count> all_four{true, true, true, true};

// Polarities: none reversed; the upper band of a second-order two-way filter;
// the mid and high bands of the three-way filter, which keeps the first-order
// pair BA2, BA3 in phase with each other.
constexpr std::array<bool, 3> as_drawn{false, false, false};
constexpr std::array<bool, 3> second_reversed{false, true, false};
constexpr std::array<bool, 3> upper_two_reversed{false, true, true};

constexpr Circuit_mode circuit_table[] = {
    {1, "Включение головки через разделительный конденсатор", false, c1_only, one_frequency_hint,
     Decoupling_capacitor, no_coil, capacitor_lines, decoupling_capacitor_wiring, as_drawn,
     high_pass_only},
    {2, "Фильтр 1 порядка с последовательным включением головок", false, c1_l1, one_frequency_hint,
     First_order, first_order_coils, first_order_lines, first_order_series_wiring, as_drawn,
     two_way_roles},
    {3, "Фильтр 1 порядка с параллельным включением головок", false, c1_l1, one_frequency_hint,
     First_order, first_order_coils, first_order_lines, first_order_parallel_wiring, as_drawn,
     two_way_roles},
    {4, "Фильтр 2 порядка с последовательным включением головок", false, c1_l1, one_frequency_hint,
     Second_order_series, second_order_coils, second_order_lines, second_order_series_wiring,
     second_reversed, two_way_roles},
    {5, "Фильтр 2 порядка с параллельным включением головок", false, c1_l1, one_frequency_hint,
     Second_order_parallel, second_order_coils, second_order_lines, second_order_parallel_wiring,
     second_reversed, two_way_roles},
    {6, "Трёхполосный фильтр", true, all_four, three_way_frequency_hint, Three_way, three_way_coils,
     three_way_lines, three_way_wiring, upper_two_reversed, three_way_roles},
};
static_assert(std::size(circuit_table) == circuit_count, "one row per circuit");

constexpr bool Numbered_in_order() {
    for (int i = 0; i < circuit_count; ++i)
        if (circuit_table[i].number != i + 1)
            return false;
    return true;
}
static_assert(Numbered_in_order(), "rows numbered 1, 2, ... in order");

// A role for each driver of the wiring, each role at most once, the band the
// picture labels a driver with its role's, and the high band in every
// circuit.
constexpr bool Roles_fit_the_wiring(const Circuit_mode& mode) {
    std::size_t driver = 0;
    for (const Wired_element& element : mode.wiring) {
        if (element.kind != Element_kind::driver)
            continue;
        if (driver == mode.roles.size())
            return false;
        const std::string_view band = element.band;
        if (!band.empty() && band != Role_label(mode.roles[driver]))
            return false;
        ++driver;
    }
    for (std::size_t i = 0; i < mode.roles.size(); ++i)
        if (std::count(mode.roles.begin(), mode.roles.end(), mode.roles[i]) != 1)
            return false;
    return driver == mode.roles.size() &&
           std::count(mode.roles.begin(), mode.roles.end(), Driver_role::high) == 1;
}
static_assert(std::all_of(std::begin(circuit_table), std::end(circuit_table), Roles_fit_the_wiring),
              "each circuit's roles are its drivers' bands");

} // namespace

const Circuit_mode& Mode_of_circuit(int number) {
    if (number < 1 || number > circuit_count)
        throw std::out_of_range("no circuit " + std::to_string(number));
    return circuit_table[number - 1];
}

} // namespace velmora
