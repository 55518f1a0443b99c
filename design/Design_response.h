// What a design does: each driver's level across its own terminals (after
// any pad), their sum with the chosen polarity, the load the amplifier sees,
// and each driver's own impedance with the networks across it. The network
// is built once per design and solved at each frequency.
#pragma once

#include "Design.h"
#include "Design_parts.h"
#include "Network.h"

#include <string>
#include <utility>
#include <vector>

namespace velmora {

class Design_network {
  public:
    // The network with the parts' calculated values, or their standard ones
    // where `standard_parts` and a part has one. Throws std::domain_error
    // when R or a value used is not a positive finite number.
    Design_network(const Design& design, const std::vector<Design_part>& parts,
                   bool standard_parts);

    // The response at `frequency` (Hz, positive and finite). A driver left a
    // resistor of R, with no networks, pads or wire, gives the figures of
    // Response_at to the bit. Throws std::domain_error when the network has
    // no single solution or a driver's impedance is not finite.
    Response_point At(double frequency) const;

    // The voltage across each driver of the circuit (after any pad), hot
    // − cold, for a source of 1 V at `frequency` (Hz, positive and finite):
    // the complex ratio of terminal to source voltage, in wiring order,
    // whatever the driver's polarity in the sum. The same solution as At's,
    // so |V| gives its driver_level. Throws as At does.
    std::vector<Complex> Driver_voltages(double frequency) const;

    // A driver's own |Z| with its networks, ohms.
    double Driver_impedance(std::size_t driver, double frequency) const;

    // The current through each part at `frequency` (Hz, positive and
    // finite) for a source of 1 V, in amperes, by the part's mark: a part of
    // the Zobel network or the notch carries its branch's current. Parts in
    // the order they were built; throws as At does.
    std::vector<std::pair<std::string, Complex>> Part_currents(double frequency) const;

  private:
    enum class Kind { capacitor, inductor, resistor, driver, zobel, notch };
    struct Element {
        Kind kind;
        std::size_t driver = 0;                  // for a driver and its networks
        double value = 0, second = 0, third = 0; // µF, mH, Ω as the kind takes them
        double wire = 0;                         // a coil's wire, Ω
    };
    void Add(std::string_view hot, std::string_view cold, const Element& element,
             std::vector<std::string> marks = {});
    Complex Admittance(const Element& element, double omega) const;
    // The elements' admittances at `frequency` and the network solved with them.
    std::pair<std::vector<Complex>, Network_solution> Solved_at(double frequency) const;
    // The voltage across element `i`, hot − cold.
    Complex Across(const Network_solution& solution, std::size_t i) const;
    Complex Driver_admittance(std::size_t driver, double frequency) const;

    const Design& design;
    Network_topology topology;
    std::vector<Element> elements;
    std::vector<std::vector<std::string>> element_marks; // the parts each element holds
    std::array<std::size_t, max_drivers> driver_element{};
};

// The frequencies a driver's measurement covers; nothing for a model that is
// not measured.
struct Frequency_range {
    double low = 0;
    double high = 0;
};
std::optional<Frequency_range> Measured_range(const Driver_model& model);

} // namespace velmora
