/*
 * Turns a design into its full list of parts, with values, coil windings and warnings. Parts_of
 * takes the filter's parts from the circuit's wiring, appends each driver's Zobel and notch parts,
 * winds the filter's coils, adds the pads and finally chooses standard values. The order matters:
 * a pad is sized on the parts already listed, so the coils' wire must be known by then, and
 * standard values come last so that the pads get them too. Design_network later finds the parts by
 * role, driver, kind and mark.
 */
#include "Design_parts.h"

#include "Circuit_table.h"
#include "Network_values.h"
#include "Pad_sizing.h"
#include "Part_limits.h"

#include <algorithm>
#include <numbers>
#include <string_view>

namespace velmora {
namespace {

constexpr double copper_resistivity = 0.0175; // Ω·mm²/m

// The coil wound for `inductance_mH` with `budget` ohms for its wire;
// nothing where the estimate's arithmetic fails, as for an inductance that
// shows 0.
std::optional<Winding_estimate> Winding_of(double inductance_mH, float budget) {
    try {
        return Estimate_winding(static_cast<float>(inductance_mH), budget, ".");
    } catch (const std::exception&) {
        // The callers then leave wire_resistance at 0, so the coil counts as having no resistance.
        return std::nullopt;
    }
}

std::vector<Design_part> Filter_parts(const Calculated_circuit& circuit) {
    std::vector<Design_part> parts;
    for (const Wired_element& element : Wiring_of_circuit(circuit.number)) {
        if (element.kind == Element_kind::driver)
            continue;
        Design_part part;
        part.mark = element.mark;
        part.kind = element.kind == Element_kind::capacitor ? Component_kind::capacitor
                                                            : Component_kind::inductor;
        // One index picks the same quantity from both sets, unrounded for choosing standard parts
        // and shown for assembly.
        part.calculated = circuit.unrounded[element.value];
        part.shown = circuit.shown[element.value];
        parts.push_back(part);
    }
    // Capacitors go before coils, and within a kind the marks are compared as text.
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
        return a.kind != b.kind ? a.kind == Component_kind::capacitor : a.mark < b.mark;
    });
    return parts;
}

Design_part Network_part(std::string letter, std::size_t driver, Component_kind kind,
                         Part_role role, double value) {
    Design_part part;
    // Drivers count from 0 but marks from 1: "Rz" for driver 1 becomes "Rz2".
    part.mark = letter + std::to_string(driver + 1);
    part.kind = kind;
    part.role = role;
    part.driver = static_cast<int>(driver);
    part.calculated = part.shown = value;
    return part;
}

// Ln wound for half the notch's resistance, Rn the rest of it.
void Add_notch_parts(const Notch_values& values, std::size_t driver,
                     std::vector<Design_part>& parts) {
    using enum Component_kind;
    // With a total of 8 Ω the coil is wound for 4 Ω; if its wire comes to 3.5 Ω, Rn is 4.5 Ω. A
    // wire of 9 Ω leaves no Rn and sets the warning. If no winding can be estimated, the wire
    // counts as 0 and Rn takes the whole 8 Ω.
    const double total = values.resistance_ohm;
    Design_part coil = Network_part("Ln", driver, inductor, Part_role::notch, values.inductance_mH);
    coil.winding = Winding_of(coil.shown, static_cast<float>(total / 2));
    if (coil.winding)
        coil.wire_resistance = Wire_resistance(*coil.winding);
    if (coil.wire_resistance > total)
        coil.warnings.push_back(Part_warning::wire_over_notch_total);
    if (coil.wire_resistance < total)
        parts.push_back(
            Network_part("Rn", driver, resistor, Part_role::notch, total - coil.wire_resistance));
    parts.push_back(coil);
    parts.push_back(Network_part("Cn", driver, capacitor, Part_role::notch, values.capacitance_uF));
}

void Add_driver_parts(const Design& design, std::size_t driver, std::vector<Design_part>& parts) {
    const Driver_design& setup = design.drivers[driver];
    using enum Component_kind;
    // The availability check has to come first, since the result of Network_parameters is
    // dereferenced without another test. A network that the model cannot support is left out
    // without an error.
    if (setup.networks.zobel && !Zobel_unavailable(setup.model)) {
        const auto values = Zobel_for(*Network_parameters(setup.model), setup.networks.zobel_k);
        parts.push_back(
            Network_part("Rz", driver, resistor, Part_role::zobel, values.resistance_ohm));
        parts.push_back(
            Network_part("Cz", driver, capacitor, Part_role::zobel, values.capacitance_uF));
    }
    if (setup.networks.notch && !Notch_unavailable(setup.model))
        Add_notch_parts(Notch_for(*Network_parameters(setup.model)), driver, parts);
}

// Each pad sized on the network of every other part; with two pads, whose
// drivers share the filter, sized in turn until each holds with the other.
void Add_pads(const Design& design, std::vector<Design_part>& parts) {
    std::vector<std::size_t> padded;
    // Starts at 1, so a pad set for BA1 is ignored.
    for (std::size_t driver = 1; driver < Driver_count(design); ++driver)
        if (Has_pad(design.drivers[driver].pad))
            padded.push_back(driver);
    // Each pad changes the load on the filter that the other is sized against, so two pads take
    // four rounds; a single pad depends on no other and needs one.
    const int rounds = padded.size() > 1 ? 4 : 1;
    for (int round = 0; round < rounds; ++round)
        for (const std::size_t driver : padded) {
            // The driver's pad from the round before must go first, or it would be part of the
            // network it is sized on and would appear twice in the list.
            std::erase_if(parts, [driver](const Design_part& part) {
                return part.driver == static_cast<int>(driver) &&
                       (part.role == Part_role::pad_series || part.role == Part_role::pad_parallel);
            });
            // Searched after the erase, which moves the later parts. Inserting before the first
            // part of a later driver keeps the list in driver order; filter parts have driver −1
            // and so do not match.
            const auto after = std::find_if(parts.begin(), parts.end(), [driver](const auto& p) {
                return p.driver > static_cast<int>(driver);
            });
            const std::vector<Design_part> pad = Pad_parts(design, parts, driver);
            parts.insert(after, pad.begin(), pad.end());
        }
}

// Needs choice.series to be set, which Choose_standard ensures; Resistor_series then has a value
// as well. Coils do not reach this function.
std::optional<Standard_choice> Standard_of(const Design_part& part, const Parts_choice& choice) {
    const bool capacitor = part.kind == Component_kind::capacitor;
    const auto series = capacitor ? choice.series : Resistor_series(choice);
    const Part_kind kind = capacitor ? Part_kind::capacitor : Part_kind::resistor;
    const bool pairs = capacitor ? choice.capacitor_pairs : choice.resistor_pairs;
    return pairs ? Nearest_pair(kind, *series, part.calculated)
                 : Nearest_single(kind, *series, part.calculated);
}

void Choose_standard(Design_part& part, const Parts_choice& choice) {
    if (!choice.series || part.kind == Component_kind::inductor)
        return;
    // The standard value is the nearest to the unrounded one, not to the one shown. An empty
    // result means that the series' range does not reach the value.
    part.standard = Standard_of(part, choice);
    part.out_of_series = !part.standard;
}

} // namespace

double Design_part::Value(bool standard_parts) const {
    // Falls back to the shown value when the part has no standard one, as coils do, so a network
    // can mix the two.
    return standard_parts && standard ? standard->Value() : shown;
}

// Length over cross-section: 10 m of wire 1 mm thick gives 0.0175 · 10 / 0.785 = 0.223 Ω.
double Wire_resistance(const Winding_estimate& winding) {
    const double length_m = winding.values[winding_l];
    const double diameter_mm = winding.values[winding_d];
    return copper_resistivity * length_m / (std::numbers::pi * diameter_mm * diameter_mm / 4);
}

std::vector<Design_part> Parts_of(const Design& design) {
    std::vector<Design_part> parts = Filter_parts(design.circuit);
    for (std::size_t driver = 0; driver < Driver_count(design); ++driver)
        Add_driver_parts(design, driver, parts);
    const bool wire = Coil_resistance_on(design);
    for (Design_part& part : parts) {
        // Notch coils were wound in Add_notch_parts for their own resistance and must keep that
        // winding.
        if (part.kind != Component_kind::inductor || part.role != Part_role::filter)
            continue;
        part.winding = Winding_of(part.shown,
                                  Winding_resistance(static_cast<float>(design.circuit.impedance)));
        // The winding is kept for the parts list even when the wire is not simulated.
        if (wire && part.winding)
            part.wire_resistance = Wire_resistance(*part.winding);
    }
    Add_pads(design, parts);
    for (Design_part& part : parts) {
        Choose_standard(part, design.parts);
        // Appended, because a notch coil may already carry a warning about its wire.
        for (const Part_warning warning : Size_warnings(part))
            part.warnings.push_back(warning);
    }
    return parts;
}

std::string Purpose_text(const Design_part& part) {
    // For a filter part this reads "BA0", as its driver is −1, but that case does not use it.
    const std::string driver = "BA" + std::to_string(part.driver + 1);
    switch (part.role) {
    case Part_role::filter:
        return "фильтр";
    case Part_role::zobel:
        return "цепь Цобеля " + driver;
    case Part_role::notch:
        return "режекторный контур " + driver;
    case Part_role::pad_series:
    case Part_role::pad_parallel:
        break;
    }
    return "аттенюатор " + driver;
}

} // namespace velmora
