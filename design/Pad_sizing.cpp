/*
 * Sizes a driver's pad by trial on the whole network. The circuit's parts give the crossovers,
 * these give the driver's band, and the mean impedance over that band becomes the load for the
 * closed formulas. Their nominal attenuation is then adjusted until the solved level at the band's
 * middle has dropped by the amount asked. The parts passed in must already hold the filter and the
 * driver's networks, but not the pad being sized, because they supply both the load and the
 * reference level.
 */
#include "Pad_sizing.h"

#include "Circuit_table.h"
#include "Design_response.h"
#include "Network_values.h"
#include "Response.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace velmora {
namespace {

constexpr double two_pi = 2 * std::numbers::pi;
constexpr int load_points = 201;
constexpr double level_tolerance_db = 1e-6;
constexpr double largest_trial_db = 240; // k of 1e-12: the driver as good as silenced

// The floats are widened before multiplying, so the product is formed in double. 0,5 mH with 12,67
// µF gives about 2000 Hz.
double Resonant_frequency(float inductance_mH, float capacitance_uF) {
    return 1 / (two_pi * std::sqrt(static_cast<double>(inductance_mH) * 1e-3 *
                                   static_cast<double>(capacitance_uF) * 1e-6));
}

// Returns the first match, or null. The pointer leads into `parts` and is valid only while that
// vector is unchanged.
const Design_part* Find(const std::vector<Design_part>& parts, Part_role role, std::size_t driver,
                        Component_kind kind) {
    for (const Design_part& part : parts)
        if (part.role == role && part.driver == static_cast<int>(driver) && part.kind == kind)
            return &part;
    return nullptr;
}

std::complex<double> Model_impedance(const Design& design, const Driver_model& model,
                                     double frequency) {
    switch (model.kind) {
    case Driver_model_kind::resistor:
        break;
    case Driver_model_kind::parameters:
        return Impedance_at(model.parameters, frequency);
    case Driver_model_kind::measured:
        return Impedance_at(model.measured, frequency);
    }
    return design.circuit.impedance;
}

Pad_values Pad_values_for(Pad_kind kind, double load, double attenuation_db) {
    if (kind == Pad_kind::l_pad)
        return L_pad_for(load, attenuation_db);
    // The 0 means no parallel resistor; Parts_for makes one for an L-pad alone.
    return {Series_resistor_for(load, attenuation_db), 0};
}

Design_part Pad_part(std::string_view letter, std::size_t driver, Part_role role, double value,
                     const Pad_basis& basis) {
    Design_part part;
    // Drivers count from 0 and marks from 1, so driver 0 gets Rs1.
    part.mark = std::string(letter) + std::to_string(driver + 1);
    part.kind = Component_kind::resistor;
    part.role = role;
    part.driver = static_cast<int>(driver);
    part.calculated = part.shown = value;
    part.pad_basis = basis;
    return part;
}

std::vector<Design_part> Parts_for(Pad_kind kind, std::size_t driver, const Pad_values& values,
                                   const Pad_basis& basis) {
    std::vector<Design_part> parts{
        Pad_part("Rs", driver, Part_role::pad_series, values.series_ohm, basis)};
    if (kind == Pad_kind::l_pad)
        parts.push_back(
            Pad_part("Rp", driver, Part_role::pad_parallel, values.parallel_ohm, basis));
    return parts;
}

// The driver's level at `frequency` in the network of `parts`, dB.
double Level_at(const Design& design, const std::vector<Design_part>& parts, std::size_t driver,
                double frequency) {
    // Built anew for each trial because the part values differ; `false` selects the calculated
    // values, not the standard ones.
    const Design_network network(design, parts, false);
    return network.At(frequency).driver_level.at(driver);
}

// The nominal attenuation (of the closed form on the load) whose parts take
// `wanted` dB off the driver at the band's middle; nothing where no such
// value is found.
std::optional<double> Nominal_attenuation(const Design& design,
                                          const std::vector<Design_part>& others,
                                          std::size_t driver, const Pad_basis& basis) {
    const Pad_kind kind = design.drivers[driver].pad.kind;
    const double wanted = basis.attenuation_db;
    try {
        // `others` lacks this pad, so this is the level that the attenuation is counted from.
        const double reference = Level_at(design, others, driver, basis.middle_hz);
        // The load stays fixed through the search and the nominal attenuation alone varies, so one
        // number sets both resistors of an L-pad.
        const auto attenuation = [&](double nominal) {
            std::vector<Design_part> parts = others;
            for (Design_part& part :
                 Parts_for(kind, driver, Pad_values_for(kind, basis.load_ohm, nominal), basis))
                parts.push_back(std::move(part));
            return reference - Level_at(design, parts, driver, basis.middle_hz);
        };
        // A nominal 0 dB is no pad at all: nothing taken off.
        double low = 0, low_db = 0, high = wanted, high_db = attenuation(wanted);
        // Doubles until the drop is large enough, keeping the last value that was too small as
        // `low`. For 6 dB the trials run 6, 12, 24 and so on up to 384, the first past the limit;
        // if that also falls short, the search gives up.
        while (high_db < wanted) {
            if (high >= largest_trial_db)
                return std::nullopt;
            low = high;
            low_db = high_db;
            high *= 2;
            high_db = attenuation(high);
        }
        // Secant steps kept inside the bracket, every other one halving it.
        for (int step = 0; step < 200; ++step) {
            // `high` takes off at least `wanted` and `low` less, so testing `high` is enough and
            // the division below never meets equal levels.
            if (std::fabs(high_db - wanted) <= level_tolerance_db)
                return high;
            // With 6 giving 5 dB, 12 giving 10,5 dB and 6 dB wanted, the next trial is 6 + 1 · 6 /
            // 5,5 = 7,09.
            double next = low + (wanted - low_db) * (high - low) / (high_db - low_db);
            // Secant steps alone can keep moving one end while the other stays put; halving on odd
            // steps makes the bracket shrink regardless. The negated test also catches a step that
            // lands on an end.
            if (step % 2 == 1 || !(next > low && next < high))
                next = (low + high) / 2;
            const double next_db = attenuation(next);
            if (next_db < wanted) {
                low = next;
                low_db = next_db;
            } else {
                high = next;
                high_db = next_db;
            }
        }
        return high;
    } catch (const std::domain_error&) {
        // The network could not be solved; Pad_parts then falls back on the typed attenuation.
        return std::nullopt;
    }
}

} // namespace

double Passband::Middle_hz() const {
    return std::sqrt(low_hz * high_hz);
}

std::vector<double> Crossover_frequencies(const Calculated_circuit& circuit) {
    const auto& values = circuit.unrounded;
    // Without an L1 the filter is a lone capacitor working against R: 8 Ω and 9,95 µF give about
    // 2000 Hz.
    if (!Mode_of_circuit(circuit.number).results[value_L1])
        return {1 / (two_pi * circuit.impedance * static_cast<double>(values[value_C1]) * 1e-6)};
    std::vector<double> crossovers{Resonant_frequency(values[value_L1], values[value_C1])};
    if (Mode_of_circuit(circuit.number).three_way)
        crossovers.push_back(Resonant_frequency(values[value_L3], values[value_C3]));
    return crossovers;
}

Passband Passband_of(const Calculated_circuit& circuit, std::size_t driver) {
    // With a single crossover front and back are the same value, so the low band ends where the
    // high one begins.
    const std::vector<double> crossovers = Crossover_frequencies(circuit);
    const std::string_view band = Drivers_of_circuit(circuit.number).at(driver)->band;
    Passband passband;
    if (band == "НЧ")
        passband = {passband_low_hz, crossovers.front()};
    else if (band == "СЧ")
        passband = {crossovers.front(), crossovers.back()};
    else
        passband = {crossovers.back(), passband_high_hz};
    // The edge that is a crossover, not a limit of hearing. With a crossover at 15 Hz the low band
    // would run from 20 down to 15 Hz and becomes 15 Hz alone, which is then its middle too.
    const double crossover = band == "НЧ" ? passband.high_hz : passband.low_hz;
    if (!(passband.low_hz < passband.high_hz))
        passband = {crossover, crossover};
    return passband;
}

std::complex<double> Loaded_driver_impedance(const Design& design,
                                             const std::vector<Design_part>& parts,
                                             std::size_t driver, double frequency) {
    const double omega = two_pi * frequency;
    // The branches are in parallel, so their admittances add up and the sum is inverted at the
    // end.
    std::complex<double> admittance =
        1.0 / Model_impedance(design, design.drivers[driver].model, frequency);
    using enum Component_kind;
    // A Zobel resistor in `parts` must come with its capacitor.
    if (const auto* rz = Find(parts, Part_role::zobel, driver, resistor)) {
        const double cz = Find(parts, Part_role::zobel, driver, capacitor)->calculated * 1e-6;
        admittance += 1.0 / std::complex<double>(rz->calculated, -1 / (omega * cz));
    }
    // The coil marks the notch as present, since its resistor may be absent; the wire is then the
    // branch's whole resistance.
    if (const auto* ln = Find(parts, Part_role::notch, driver, inductor)) {
        const auto* rn = Find(parts, Part_role::notch, driver, resistor);
        const double cn = Find(parts, Part_role::notch, driver, capacitor)->calculated * 1e-6;
        const double r = (rn ? rn->calculated : 0) + ln->wire_resistance;
        admittance +=
            1.0 / std::complex<double>(r, omega * ln->calculated * 1e-3 - 1 / (omega * cn));
    }
    return 1.0 / admittance;
}

double Pad_load_ohm(const Design& design, const std::vector<Design_part>& parts,
                    std::size_t driver) {
    // Returns before any averaging, so networks across a resistor do not alter the load.
    if (design.drivers[driver].model.kind == Driver_model_kind::resistor)
        return design.circuit.impedance;
    const Passband band = Passband_of(design.circuit, driver);
    double sum = 0;
    for (int i = 0; i < load_points; ++i) {
        // Runs from low_hz at i = 0 to high_hz at i = 200; for 2 to 20 kHz the point i = 100 is
        // 6325 Hz. A band shrunk to one frequency gives |Z| there.
        const double f = band.low_hz * std::pow(band.high_hz / band.low_hz,
                                                static_cast<double>(i) / (load_points - 1));
        sum += std::abs(Loaded_driver_impedance(design, parts, driver, f));
    }
    return sum / load_points;
}

std::vector<Design_part> Pad_parts(const Design& design, const std::vector<Design_part>& others,
                                   std::size_t driver) {
    const Driver_pad& pad = design.drivers[driver].pad;
    if (!Has_pad(pad))
        return {};
    const Passband band = Passband_of(design.circuit, driver);
    const Pad_basis basis{Pad_load_ohm(design, others, driver), band.low_hz, band.high_hz,
                          band.Middle_hz(), pad.attenuation_db};
    // An L-pad loaded with R presents R again, so the rest of the network is undisturbed and the
    // formula is exact without trials. A series resistor changes what the filter sees and needs
    // the search.
    const bool closed_form = pad.kind == Pad_kind::l_pad &&
                             design.drivers[driver].model.kind == Driver_model_kind::resistor;
    const double nominal =
        closed_form
            ? pad.attenuation_db
            : Nominal_attenuation(design, others, driver, basis).value_or(pad.attenuation_db);
    // The resistors follow the nominal value, while the basis keeps the attenuation typed; the two
    // may differ.
    return Parts_for(pad.kind, driver, Pad_values_for(pad.kind, basis.load_ohm, nominal), basis);
}

} // namespace velmora
