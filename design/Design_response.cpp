/*
 * Simulates a design as an electrical network at one frequency at a time. The constructor lays the
 * circuit's wiring out as elements between named nodes, with each driver's pad and networks around
 * it. Solved_at turns the elements into admittances and solves for the node voltages, and the
 * public methods read levels, impedances, currents or driver voltages off that solution. Topology,
 * elements, marks and admittances share one index, which holds the whole class together. Nothing
 * is cached, so each query solves the network again.
 */
#include "Design_response.h"

#include "Circuit_table.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace velmora {
namespace {

bool Positive_finite(double value) {
    return std::isfinite(value) && value > 0;
}

double Level(Complex voltage) {
    const double magnitude = std::abs(voltage);
    // A voltage of 0 takes the floor, and so does NaN, for which the comparison is false.
    return magnitude > 0 ? std::max(20 * std::log10(magnitude), level_floor) : level_floor;
}

// Null tells the constructor that the driver has no such part, which is how a network or pad that
// is switched off stays out of the circuit.
const Design_part* Find_part(const std::vector<Design_part>& parts, Part_role role, int driver,
                             Component_kind kind) {
    for (const Design_part& part : parts)
        if (part.role == role && part.driver == driver && part.kind == kind)
            return &part;
    return nullptr;
}

} // namespace

// The one place where the three lists grow, so that index i means the same element in each of
// them.
void Design_network::Add(std::string_view hot, std::string_view cold, const Element& element,
                         std::vector<std::string> marks) {
    topology.Add_element(hot, cold);
    elements.push_back(element);
    element_marks.push_back(std::move(marks));
}

Design_network::Design_network(const Design& design, const std::vector<Design_part>& parts,
                               bool standard_parts)
    : design(design) {
    if (!Positive_finite(design.circuit.impedance))
        throw std::domain_error("R must be positive");
    // Refuses 0 as well as values that are not finite, because Admittance divides by them. The
    // part must exist: `parts` has to hold every filter part of the wiring, and a capacitor for
    // each Zobel resistor and notch coil, as Parts_of provides.
    const auto value_of = [&](const Design_part* part) {
        const double value = part->Value(standard_parts);
        if (!Positive_finite(value))
            throw std::domain_error("no value for " + part->mark);
        return value;
    };
    std::size_t driver = 0;
    for (const Wired_element& wired : Wiring_of_circuit(design.circuit.number)) {
        if (wired.kind != Element_kind::driver) {
            const Design_part* part = nullptr;
            for (const Design_part& candidate : parts)
                if (candidate.role == Part_role::filter && candidate.mark == wired.mark)
                    part = &candidate;
            const bool capacitor = wired.kind == Element_kind::capacitor;
            // Filter elements are stored with driver 0 although they belong to none, so a search
            // by driver must test the kind too, as At does.
            Add(wired.hot, wired.cold,
                {capacitor ? Kind::capacitor : Kind::inductor, 0, value_of(part), 0, 0,
                 part->wire_resistance},
                {part->mark});
            continue;
        }
        const int index = static_cast<int>(driver);
        std::string terminal = wired.hot;
        using enum Component_kind;
        if (const auto* rs = Find_part(parts, Part_role::pad_series, index, resistor)) {
            // The series resistor gets a node of its own behind it, "BA2:pad" for BA2. The driver,
            // the parallel resistor and the networks then connect to that node and not to the
            // filter's output.
            terminal = std::string(wired.mark) + ":pad";
            Add(wired.hot, terminal, {Kind::resistor, driver, value_of(rs)}, {rs->mark});
        }
        // Taken before Add, when the size is the index that the driver is about to get.
        driver_element[driver] = elements.size();
        Add(terminal, wired.cold, {Kind::driver, driver});
        if (const auto* rp = Find_part(parts, Part_role::pad_parallel, index, resistor))
            Add(terminal, wired.cold, {Kind::resistor, driver, value_of(rp)}, {rp->mark});
        if (const auto* rz = Find_part(parts, Part_role::zobel, index, resistor)) {
            const auto* cz = Find_part(parts, Part_role::zobel, index, capacitor);
            Add(terminal, wired.cold, {Kind::zobel, driver, value_of(rz), value_of(cz)},
                {rz->mark, cz->mark});
        }
        if (const auto* ln = Find_part(parts, Part_role::notch, index, inductor)) {
            // No Rn where the coil's wire alone is the notch's resistance.
            const auto* rn = Find_part(parts, Part_role::notch, index, resistor);
            const auto* cn = Find_part(parts, Part_role::notch, index, capacitor);
            std::vector<std::string> marks{ln->mark, cn->mark};
            // Marks run Rn, Ln, Cn, or Ln, Cn without a resistor. The element's resistance is then
            // 0 and its wire carries the whole.
            if (rn)
                marks.insert(marks.begin(), rn->mark);
            Add(terminal, wired.cold,
                {Kind::notch, driver, rn ? value_of(rn) : 0, value_of(ln), value_of(cn),
                 ln->wire_resistance},
                std::move(marks));
        }
        // Counts drivers alone, so that the n-th driver in the wiring uses the n-th place in the
        // design.
        ++driver;
    }
}

Complex Design_network::Driver_admittance(std::size_t driver, double frequency) const {
    const Driver_model& model = design.drivers[driver].model;
    Complex z;
    switch (model.kind) {
    case Driver_model_kind::resistor:
        // The resistor model uses the circuit's R, which the constructor has checked.
        return 1.0 / design.circuit.impedance;
    case Driver_model_kind::parameters:
        z = Impedance_at(model.parameters, frequency);
        break;
    case Driver_model_kind::measured:
        z = Impedance_at(model.measured, frequency);
        break;
    }
    // Written as !(|z| > 0) to refuse 0, which could not be inverted.
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag()) || !(std::abs(z) > 0))
        throw std::domain_error("a driver's impedance is not finite");
    return 1.0 / z;
}

// Capacitors, coils and resistors take the forms the plain solver takes, so
// that a design of resistors gives its figures to the bit.
Complex Design_network::Admittance(const Element& element, double omega) const {
    const double frequency = omega / (2 * std::numbers::pi);
    switch (element.kind) {
    case Kind::capacitor:
        // Values are in µF and mH, hence 1e-6 and 1e-3. At 1000 Hz, 10 µF gives 0.0628 S, or 15.9
        // Ω, and a coil of 1 mH has a reactance of 6.28 Ω.
        return Complex(0, omega * element.value * 1e-6);
    case Kind::inductor:
        return 1.0 / Complex(element.wire, omega * element.value * 1e-3);
    case Kind::resistor:
        return 1.0 / element.value;
    case Kind::driver:
        return Driver_admittance(element.driver, frequency);
    case Kind::zobel:
        // Resistor and capacitor in series, held as one element, so the node between them is not
        // solved for.
        return 1.0 / (element.value + 1.0 / Complex(0, omega * element.second * 1e-6));
    case Kind::notch:
        break;
    }
    // A series R–L–C: at resonance the two reactances cancel and the resistor plus the coil's wire
    // remains. Here `second` is the coil in mH and `third` the capacitor in µF.
    return 1.0 / Complex(element.value + element.wire,
                         omega * element.second * 1e-3 - 1 / (omega * element.third * 1e-6));
}

// The admittances are returned with the solution because At and Part_currents need them to get
// impedances and currents from the voltages.
std::pair<std::vector<Complex>, Network_solution>
Design_network::Solved_at(double frequency) const {
    // At 0 Hz the capacitors' and the notch's formulas would divide by zero.
    if (!Positive_finite(frequency))
        throw std::domain_error("the frequency must be positive");
    const double omega = 2 * std::numbers::pi * frequency;
    std::vector<Complex> admittances;
    admittances.reserve(elements.size());
    for (const Element& element : elements)
        admittances.push_back(Admittance(element, omega));
    Network_solution solution = Solve_network(topology, admittances);
    return {std::move(admittances), std::move(solution)};
}

Complex Design_network::Across(const Network_solution& solution, std::size_t i) const {
    return solution.Voltage(topology.Hot(i)) - solution.Voltage(topology.Cold(i));
}

Response_point Design_network::At(double frequency) const {
    const auto [admittances, solution] = Solved_at(frequency);
    Response_point point;
    point.frequency = frequency;
    Complex sum = 0;
    for (std::size_t driver = 0; driver < Driver_count(design); ++driver) {
        const std::size_t i = driver_element[driver];
        const Complex across = Across(solution, i);
        point.driver_level.push_back(Level(across));
        // Reversal changes the sign in the sum alone; the driver's own level stays as it is.
        sum += design.reversed[driver] ? -across : across;
        Complex own = 0;
        // Adds the admittances of the driver and its Zobel and notch, which the constructor places
        // after it. The kind test leaves out the pad's resistors and the filter elements stored
        // under driver 0. Two branches of 8 Ω give 1 / (0.125 + 0.125) = 4 Ω.
        for (std::size_t j = i; j < elements.size(); ++j)
            if (elements[j].driver == driver &&
                (j == i || elements[j].kind == Kind::zobel || elements[j].kind == Kind::notch))
                own += admittances[j];
        point.driver_impedance.push_back(std::abs(1.0 / own));
    }
    point.sum_level = Level(sum);
    // The inverse of the current is the impedance because the source counts as 1 V; the levels are
    // relative to it for the same reason.
    const Complex z = 1.0 / solution.input_current;
    point.impedance = std::abs(z);
    point.phase = std::arg(z) * 180 / std::numbers::pi;
    return point;
}

std::vector<std::pair<std::string, Complex>> Design_network::Part_currents(double frequency) const {
    const auto [admittances, solution] = Solved_at(frequency);
    std::vector<std::pair<std::string, Complex>> currents;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Complex across = Across(solution, i);
        // The parts of a Zobel or notch element are in series, so each mark gets the same current.
        for (const std::string& mark : element_marks[i])
            currents.emplace_back(mark, admittances[i] * across);
    }
    return currents;
}

// Polarity is not applied here: Acoustic_response multiplies by its own sign, and a reversal in
// both places would cancel out.
std::vector<Complex> Design_network::Driver_voltages(double frequency) const {
    const auto [admittances, solution] = Solved_at(frequency);
    std::vector<Complex> voltages;
    voltages.reserve(Driver_count(design));
    for (std::size_t driver = 0; driver < Driver_count(design); ++driver)
        voltages.push_back(Across(solution, driver_element[driver]));
    return voltages;
}

double Design_network::Driver_impedance(std::size_t driver, double frequency) const {
    // Runs a full solve for one figure, and .at throws std::out_of_range for a driver that the
    // circuit does not have.
    return At(frequency).driver_impedance.at(driver);
}

std::optional<Frequency_range> Measured_range(const Driver_model& model) {
    if (model.kind != Driver_model_kind::measured || model.measured.samples.empty())
        return std::nullopt;
    // Reads the first and last samples as the ends of the range, so the samples must be in order
    // of rising frequency.
    return Frequency_range{model.measured.samples.front().frequency_hz,
                           model.measured.samples.back().frequency_hz};
}

} // namespace velmora
