// What a circuit does: each driver's level, the drivers' sum and the load
// the amplifier sees, from nodal analysis of the circuit as it is wired.
// The circuit is fed by an ideal source of 1 V between "+" and "-", and each
// driver is a resistor of the impedance the window reads.
#pragma once

#include "Calculation.h"
#include "Circuit_wiring.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The part values in µF and mH, indexed by Value_label; a value the circuit
// does not use is not read.
using Part_values = std::array<double, value_label_count>;

struct Response_point {
    double frequency = 0;                 // Hz
    std::vector<double> driver_level;     // dB per driver, in wiring order
    double sum_level = 0;                 // dB, the drivers' voltages added hot − cold
    double impedance = 0;                 // |Z| in ohms
    double phase = 0;                     // arg Z in degrees
    std::vector<double> driver_impedance; // |Z| across each driver with the networks there,
                                          // ohms; empty from Response_at
};

// Levels are never written below this floor, where a voltage vanishes.
inline constexpr double level_floor = -300.0;

// The drivers of circuit `number`, in wiring order.
std::vector<const Wired_element*> Drivers_of_circuit(int number);

// The response of circuit `number` at `frequency` for a driver impedance of
// `impedance` ohms. `reversed` (empty, or one flag per driver) reverses a
// driver's polarity in the sum. Throws std::domain_error when an impedance,
// a used part value or the frequency is not a positive finite number, or the
// network cannot be solved.
Response_point Response_at(int number, double impedance, const Part_values& values,
                           double frequency, std::span<const bool> reversed = {});

// `count` frequencies from `low` to `high`, evenly spaced on a log scale,
// both ends included (one frequency, `low`, when count is 1).
std::vector<double> Log_spaced_frequencies(double low, double high, int count);

// The values the result texts show, read with the separator in force; "0"
// for a label the circuit does not show.
Part_values Part_values_of_texts(const std::array<std::string, value_label_count>& texts,
                                 std::string_view decimal_separator);

} // namespace velmora
