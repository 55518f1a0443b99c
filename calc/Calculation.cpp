/*
 * Turns the typed texts into a circuit's result texts in one pass: the inputs are checked in field
 * order, the circuit's formulas run on them, and the results are rounded and formatted. Both
 * public functions go through the same run, so the texts and the unrounded values follow from the
 * same steps. A failure while checking or calculating becomes an outcome with a kind and a message
 * instead of an exception.
 */
#include "Calculation.h"

#include "Circuits.h"
#include "FloatToStrF.h"
#include "Validation.h"

namespace velmora {
namespace {

// The fields in order; a later field is not read once one has failed.
Circuit_inputs Validate(const Circuit_mode& mode, const Input_texts& texts,
                        std::string_view separator) {
    // Zeroed first, so mf_frequency stays 0 for a circuit that is not three-way.
    Circuit_inputs inputs{};
    inputs.impedance = Check_field(texts.impedance, separator, impedance_rules);
    if (!mode.three_way) {
        inputs.frequency = Check_field(texts.frequency, separator, frequency_rules);
        return inputs;
    }
    inputs.frequency = Check_field(texts.frequency, separator, lf_frequency_rules);
    inputs.mf_frequency = Check_field(texts.mf_frequency, separator, mf_frequency_rules);
    // Equal frequencies pass this test: 500 with 500 is accepted, 500 with 400 is not.
    if (inputs.mf_frequency < inputs.frequency)
        throw Failed_check(frequency_order_message);
    return inputs;
}

Calculation_outcome Failure(Calculation_outcome::Kind kind, const char* message) {
    Calculation_outcome outcome;
    outcome.kind = kind;
    outcome.message = message;
    return outcome;
}

// The outcome and, on success, the values before rounding.
struct Calculation_run {
    Calculation_outcome outcome;
    Result_values unrounded{};
};

Calculation_run Run(int number, const Input_texts& texts, std::string_view decimal_separator) {
    using Kind = Calculation_outcome::Kind;
    // Stands outside the try blocks, so a number with no circuit throws std::out_of_range to the
    // caller.
    const Circuit_mode& mode = Mode_of_circuit(number);
    Circuit_inputs inputs;
    try {
        inputs = Validate(mode, texts, decimal_separator);
    } catch (const Failed_check& failure) {
        return {Failure(Kind::failed_check, failure.what())};
    } catch (...) {
        return {Failure(Kind::validation_error, validation_error_message)};
    }
    try {
        Calculation_run run;
        run.unrounded = mode.formulas(inputs);
        const auto values = Rounded_results(number, run.unrounded);
        for (int label = 0; label < value_label_count; ++label) {
            if (mode.results[label]) {
                // Capacitances get 2 decimals, inductances 3; a label the circuit lacks keeps its
                // initial "0".
                const int digits = (label == value_C1 || label == value_C3) ? 2 : 3;
                run.outcome.texts[label] = FloatToStrF(values[label], 8, digits, decimal_separator);
            }
        }
        return run;
    } catch (...) {
        // A partly filled run is dropped here, so the failure's texts are all "0".
        return {Failure(Kind::calculation_error, calculation_error_message)};
    }
}

} // namespace

Calculation_outcome Calculate(int number, const Input_texts& texts,
                              std::string_view decimal_separator) {
    return Run(number, texts, decimal_separator).outcome;
}

std::optional<Result_values> Unrounded_results(int number, const Input_texts& texts,
                                               std::string_view decimal_separator) {
    Calculation_run run = Run(number, texts, decimal_separator);
    if (run.outcome.kind != Calculation_outcome::Kind::success)
        return std::nullopt;
    return run.unrounded;
}

} // namespace velmora
