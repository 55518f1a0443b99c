/*
 * Builds the calculated circuit of a design from the input texts and settles the defaults that
 * depend on the rest of the design. Fit_measured stores the outcome of an impedance fit in the
 * driver's model, so it has to run again after the samples or the voice coil change.
 */
#include "Design.h"

#include <algorithm>

#include "Impedance_fit.h"
#include "Response.h"
#include "StrToFloat.h"

namespace velmora {

std::optional<Calculated_circuit> Calculated_circuit_of(int number, const Input_texts& inputs,
                                                        std::string_view decimal_separator) {
    const Calculation_outcome outcome = Calculate(number, inputs, decimal_separator);
    const auto unrounded = Unrounded_results(number, inputs, decimal_separator);
    // Both calculations must succeed, as the circuit carries the shown and the unrounded values
    // side by side.
    if (outcome.kind != Calculation_outcome::Kind::success || !unrounded)
        return std::nullopt;
    Calculated_circuit circuit;
    circuit.number = number;
    circuit.impedance = static_cast<double>(Read_float(inputs.impedance, decimal_separator));
    circuit.shown = Part_values_of_texts(outcome.texts, decimal_separator);
    std::copy(unrounded->begin(), unrounded->end(), circuit.unrounded.begin());
    return circuit;
}

std::size_t Driver_count(const Design& design) {
    return Drivers_of_circuit(design.circuit.number).size();
}

bool Coil_resistance_on(const Design& design) {
    if (design.coil_resistance)
        return *design.coil_resistance;
    // Looks at the circuit's own drivers: a measured model left in the third place does not count
    // in a two-driver circuit.
    for (std::size_t i = 0; i < Driver_count(design); ++i)
        if (design.drivers[i].model.kind != Driver_model_kind::resistor)
            return true;
    return false;
}

std::optional<E_series> Resistor_series(const Parts_choice& parts) {
    if (parts.series == E_series::E6)
        return E_series::E12;
    return parts.series;
}

void Fit_measured(Driver_model& model) {
    Fit_result fit = Fit_impedance(model.measured, {model.voice_coil});
    model.fitted = std::move(fit.parameters);
    model.fit_refusal = std::move(fit.refusal);
    // Peaks of an earlier fit would otherwise stay in the list.
    model.peaks_hz.clear();
    for (const Impedance_peak& peak : fit.peaks.peaks)
        model.peaks_hz.push_back(peak.frequency_hz);
}

} // namespace velmora
