#include "Response_document.h"

#include "Calculation.h"
#include "Circuit_table.h"
#include "StrToFloat.h"

#include <algorithm>
#include <stdexcept>

namespace velmora {
namespace {

const QString what_to_do = QStringLiteral(
    "Рассчитайте фильтр в главном окне: здесь появятся его частотные характеристики.");
const QString unsolvable = QStringLiteral(
    "Характеристики не рассчитываются: номинал детали равен нулю. Измените исходные данные.");

constexpr double lowest_frequency = 10;
constexpr double highest_frequency = 40000;
constexpr int frequency_count = 400;

const std::vector<double>& Plotted_frequencies() {
    static const std::vector<double> frequencies =
        Log_spaced_frequencies(lowest_frequency, highest_frequency, frequency_count);
    return frequencies;
}

// The results as the main window shows them, and as the formulas give them
// before rounding; throws when a text cannot be read.
Shown_results Results_of(const Shown_circuit& shown) {
    const std::string separator = shown.decimal_separator.toStdString();
    Shown_results results;
    results.number = shown.number;
    results.impedance = static_cast<double>(Read_float(shown.impedance.toStdString(), separator));
    results.impedance_text = shown.impedance;
    results.frequency_text = shown.frequency;
    results.mf_frequency_text = shown.mf_frequency;
    std::array<std::string, value_label_count> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = shown.values[i].toStdString();
    results.shown = Part_values_of_texts(texts, separator);
    const auto unrounded =
        Unrounded_results(shown.number,
                          {shown.impedance.toStdString(), shown.frequency.toStdString(),
                           shown.mf_frequency.toStdString()},
                          separator);
    if (!unrounded)
        throw std::domain_error("the inputs no longer calculate");
    std::copy(unrounded->begin(), unrounded->end(), results.unrounded.begin());
    return results;
}

} // namespace

namespace {

// A typed text as a part of a file name: no folder separators in it.
QString File_name_part(QString text) {
    text.replace(QLatin1Char('/'), QLatin1Char('_'));
    return text.trimmed();
}

} // namespace

QString Offered_file_name(const Shown_results& circuit) {
    QString frequencies = File_name_part(circuit.frequency_text);
    if (Mode_of_circuit(circuit.number).three_way)
        frequencies += QStringLiteral(" и ") + File_name_part(circuit.mf_frequency_text);
    return QStringLiteral("Схема %1, %2 Ом, %3 Гц")
        .arg(circuit.number)
        .arg(File_name_part(circuit.impedance_text), frequencies);
}

Response_document::Response_document(QObject* parent) : QObject(parent), followed_line(what_to_do) {
    state.nothing_line = what_to_do;
}

Design Response_document::Current_design() const {
    Design design;
    if (followed)
        design.circuit = {followed->number, followed->impedance, followed->shown,
                          followed->unrounded};
    design.drivers = state.driver_designs;
    design.coil_resistance = coil_resistance_choice;
    design.reversed = state.reversed;
    design.parts = {state.series, state.capacitor_pairs, state.resistor_pairs};
    design.amplifier_power_w = state.amplifier_power_w.value_or(0);
    return design;
}

void Response_document::Follow(const Shown_circuit& shown) {
    state.decimal_separator = shown.decimal_separator;
    followed.reset();
    followed_line = what_to_do;
    if (shown.number >= 1 && shown.number <= circuit_count) {
        try {
            followed = Results_of(shown);
        } catch (const std::exception&) {
            followed_line = unsolvable;
        }
    }
    if (followed) {
        const int number = followed->number;
        const auto kept = reversed_by_circuit.find(number);
        state.recommended = Recommended_reversal(number);
        state.reversed = kept != reversed_by_circuit.end() ? kept->second : state.recommended;
    }
    Recompute();
}

void Response_document::Set_series(std::optional<E_series> series) {
    state.series = series;
    Recompute();
}

void Response_document::Set_capacitor_pairs(bool pairs) {
    state.capacitor_pairs = pairs;
    Recompute();
}

void Response_document::Set_resistor_pairs(bool pairs) {
    state.resistor_pairs = pairs;
    Recompute();
}

void Response_document::Set_reversed(std::size_t driver, bool reversed) {
    if (!followed || driver >= state.reversed.size())
        return;
    state.reversed[driver] = reversed;
    reversed_by_circuit[followed->number] = state.reversed;
    Recompute();
}

void Response_document::Set_coil_resistance(bool on) {
    coil_resistance_choice = on;
    Recompute();
}

void Response_document::Set_driver(std::size_t driver, const Driver_design& design) {
    if (driver >= max_drivers)
        return;
    state.driver_designs[driver] = design;
    Recompute();
}

void Response_document::Set_amplifier_power(std::optional<double> watts) {
    state.amplifier_power_w = watts;
}

void Response_document::Set_choices(const Design& design) {
    state.driver_designs = design.drivers;
    coil_resistance_choice = design.coil_resistance;
    state.series = design.parts.series;
    state.capacitor_pairs = design.parts.capacitor_pairs;
    state.resistor_pairs = design.parts.resistor_pairs;
    if (design.circuit.number >= 1 && design.circuit.number <= circuit_count)
        reversed_by_circuit[design.circuit.number] = design.reversed;
    if (followed && followed->number == design.circuit.number)
        state.reversed = design.reversed;
    Recompute();
}

Response_curves Response_document::Sweep_of(const Design_network& network) const {
    return Sweep([&network](double frequency) { return network.At(frequency); },
                 Plotted_frequencies());
}

Readouts Response_document::Readouts_of(const Design_network& network,
                                        const Response_curves& curves) const {
    const Response_function at = [&network](double frequency) { return network.At(frequency); };
    Readouts readouts;
    if (state.drivers.size() == 1)
        readouts.half_power = Half_power_frequency(curves, at);
    for (std::size_t i = 1; i < state.drivers.size(); ++i)
        readouts.crossings.push_back(First_crossing(curves, at, i - 1));
    return readouts;
}

void Response_document::Recompute() {
    state.drivers.clear();
    state.calculated.clear();
    state.standard.reset();
    state.calculated_readouts = {};
    state.standard_readouts = {};
    state.parts.clear();
    state.measured_ranges = {};
    state.real_drivers = false;
    state.circuit = followed;
    state.nothing_line = followed_line;
    const Design design = Current_design();
    state.coil_resistance = state.circuit ? Coil_resistance_on(design) : false;
    if (state.circuit) {
        state.drivers = Drivers_of_circuit(state.circuit->number);
        for (std::size_t i = 0; i < state.drivers.size(); ++i) {
            state.measured_ranges[i] = Measured_range(design.drivers[i].model);
            state.real_drivers |= design.drivers[i].model.kind != Driver_model_kind::resistor;
        }
        try {
            state.parts = Parts_of(design);
            const Design_network calculated(design, state.parts, false);
            state.calculated = Sweep_of(calculated);
            state.calculated_readouts = Readouts_of(calculated, state.calculated);
            if (state.series) {
                const Design_network standard(design, state.parts, true);
                state.standard = Sweep_of(standard);
                state.standard_readouts = Readouts_of(standard, *state.standard);
            }
        } catch (const std::exception&) {
            state.circuit.reset();
            state.drivers.clear();
            state.calculated.clear();
            state.standard.reset();
            state.parts.clear();
            state.nothing_line = unsolvable;
        }
    }
    emit changed();
}

} // namespace velmora
