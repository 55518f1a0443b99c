/*
 * Computes a circuit's response one frequency at a time by solving its wiring as a network of
 * admittances. Response_at checks the inputs, builds and solves the network, then reads the driver
 * levels, their sum and the load impedance from that one solution. Elements enter the topology and
 * the admittance list in wiring order, so one index means the same element in all three. The part
 * values can be read from texts beforehand.
 */
#include "Response.h"

#include "Circuit_wiring.h"
#include "Network.h"
#include "StrToFloat.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <string_view>

namespace velmora {
namespace {

bool Positive_finite(double value) {
    return std::isfinite(value) && value > 0;
}

Complex Admittance(const Wired_element& element, double impedance, const Part_values& values,
                   double omega) {
    switch (element.kind) {
    case Element_kind::driver:
        return 1.0 / impedance;
    case Element_kind::capacitor:
        // Microfarads become farads in jωC.
        return Complex(0, omega * values[element.value] * 1e-6);
    case Element_kind::inductor:
        break;
    }
    // Millihenries become henries in 1/(jωL): 1 mH at ω = 1000 gives -j siemens. Check_values has
    // already ruled out a zero value here.
    return 1.0 / Complex(0, omega * values[element.value] * 1e-3);
}

void Check_values(int number, double impedance, const Part_values& values, double frequency) {
    if (!Positive_finite(impedance) || !Positive_finite(frequency))
        throw std::domain_error("impedance and frequency must be positive");
    // Only values the wiring uses are checked, so an unused label may stay 0.
    for (const Wired_element& element : Wiring_of_circuit(number))
        if (element.kind != Element_kind::driver && !Positive_finite(values[element.value]))
            throw std::domain_error(std::string("no value for ") + element.mark);
}

double Level(Complex voltage) {
    const double magnitude = std::abs(voltage);
    // The logarithm of zero is minus infinity, so a vanished voltage takes the floor directly. A
    // magnitude of 1e-15 is exactly -300 dB.
    return magnitude > 0 ? std::max(20 * std::log10(magnitude), level_floor) : level_floor;
}

} // namespace

std::vector<const Wired_element*> Drivers_of_circuit(int number) {
    std::vector<const Wired_element*> drivers;
    for (const Wired_element& element : Wiring_of_circuit(number))
        if (element.kind == Element_kind::driver)
            drivers.push_back(&element);
    return drivers;
}

Response_point Response_at(int number, double impedance, const Part_values& values,
                           double frequency, std::span<const bool> reversed) {
    Check_values(number, impedance, values, frequency);
    const auto wiring = Wiring_of_circuit(number);
    const double omega = 2 * std::numbers::pi * frequency;
    Network_topology topology;
    std::vector<Complex> admittances;
    for (const Wired_element& element : wiring) {
        topology.Add_element(element.hot, element.cold);
        admittances.push_back(Admittance(element, impedance, values, omega));
    }
    const Network_solution solution = Solve_network(topology, admittances);
    Response_point point;
    point.frequency = frequency;
    Complex sum = 0;
    std::size_t driver = 0;
    for (std::size_t i = 0; i < wiring.size(); ++i) {
        if (wiring[i].kind != Element_kind::driver)
            continue;
        const Complex across =
            solution.Voltage(topology.Hot(i)) - solution.Voltage(topology.Cold(i));
        point.driver_level.push_back(Level(across));
        // `driver` counts drivers while `i` counts all elements. A driver without a flag is not
        // reversed, and reversal affects the sum but not the driver's own level.
        const bool reverse = driver < reversed.size() && reversed[driver];
        sum += reverse ? -across : across;
        ++driver;
    }
    point.sum_level = Level(sum);
    // The source is 1 V, so the load is the reciprocal of its current. A positive phase means an
    // inductive load.
    const Complex z = 1.0 / solution.input_current;
    point.impedance = std::abs(z);
    point.phase = std::arg(z) * 180 / std::numbers::pi;
    return point;
}

std::vector<double> Log_spaced_frequencies(double low, double high, int count) {
    std::vector<double> frequencies;
    // Both ends are assigned as given, free of rounding by pow. Testing i == 0 first also avoids
    // dividing by zero when count is 1; a count of 0 or less gives an empty list.
    for (int i = 0; i < count; ++i)
        frequencies.push_back(
            i == 0           ? low
            : i == count - 1 ? high
                             : low * std::pow(high / low, static_cast<double>(i) / (count - 1)));
    return frequencies;
}

Part_values Part_values_of_texts(const std::array<std::string, value_label_count>& texts,
                                 std::string_view decimal_separator) {
    Part_values values{};
    // Texts of labels the circuit does not use are parsed too.
    for (std::size_t i = 0; i < texts.size(); ++i)
        values[i] = static_cast<double>(StrToFloat(texts[i], decimal_separator));
    return values;
}

} // namespace velmora
