#include "Response_document.h"

#include "Calculation.h"
#include "Circuit_table.h"
#include "StrToFloat.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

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

double Read(const QString& text, const std::string& separator) {
    return static_cast<double>(Read_float(text.toStdString(), separator));
}

// The results as the main window shows them, and as the formulas give them
// before rounding; throws when a text cannot be read.
Shown_results Results_of(const Shown_circuit& shown) {
    const std::string separator = shown.decimal_separator.toStdString();
    Shown_results results;
    results.number = shown.number;
    results.impedance = Read(shown.impedance, separator);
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

Response_document::Response_document(QObject* parent) : QObject(parent) {
    state.nothing_line = what_to_do;
}

void Response_document::Follow(const Shown_circuit& shown) {
    state.decimal_separator = shown.decimal_separator;
    state.circuit.reset();
    state.nothing_line = what_to_do;
    if (shown.number >= 1 && shown.number <= circuit_count) {
        try {
            Shown_results results = Results_of(shown);
            Response_at(results.number, results.impedance, results.shown, 1000);
            state.circuit = std::move(results);
        } catch (const std::exception&) {
            state.nothing_line = unsolvable;
        }
    }
    if (state.circuit) {
        const int number = state.circuit->number;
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

void Response_document::Set_reversed(std::size_t driver, bool reversed) {
    if (!state.circuit || driver >= state.reversed.size())
        return;
    state.reversed[driver] = reversed;
    reversed_by_circuit[state.circuit->number] = state.reversed;
    Recompute();
}

std::optional<Standard_choice> Response_document::Standard_for(double unrounded) const {
    if (!state.series)
        return std::nullopt;
    return state.capacitor_pairs ? Nearest_pair(*state.series, unrounded)
                                 : Nearest_single(*state.series, unrounded);
}

// The values shown, with each capacitor in the series' range replaced by its
// standard choice.
Part_values Response_document::With_standard_parts() const {
    Part_values values = state.circuit->shown;
    for (const int label : {value_C1, value_C3})
        if (const auto choice = Standard_for(state.circuit->unrounded[label]))
            values[label] = choice->Microfarads();
    return values;
}

Response_curves Response_document::Sweep_of(const Part_values& values) const {
    const Shown_results& circuit = *state.circuit;
    const std::array<bool, 3> reversed = state.reversed;
    const Response_function at = [&circuit, values, reversed](double frequency) {
        return Response_at(circuit.number, circuit.impedance, values, frequency,
                           std::span<const bool>(reversed));
    };
    return Sweep(at, Plotted_frequencies());
}

Readouts Response_document::Readouts_of(const Part_values& values,
                                        const Response_curves& curves) const {
    const Shown_results& circuit = *state.circuit;
    const Response_function at = [&circuit, &values](double frequency) {
        return Response_at(circuit.number, circuit.impedance, values, frequency);
    };
    Readouts readouts;
    if (state.drivers.size() == 1)
        readouts.half_power = Half_power_frequency(curves, at);
    for (std::size_t i = 1; i < state.drivers.size(); ++i)
        readouts.crossings.push_back(First_crossing(curves, at, i - 1));
    return readouts;
}

void Response_document::Fill_parts() {
    state.parts.clear();
    for (const Wired_element& element : Wiring_of_circuit(state.circuit->number)) {
        if (element.kind == Element_kind::driver)
            continue;
        Part_entry part;
        part.element = &element;
        part.shown = state.circuit->shown[element.value];
        part.unrounded = state.circuit->unrounded[element.value];
        if (state.series && element.kind == Element_kind::capacitor) {
            part.choice = Standard_for(part.unrounded);
            part.out_of_series = !part.choice;
        }
        state.parts.push_back(part);
    }
    std::stable_sort(state.parts.begin(), state.parts.end(), [](const auto& a, const auto& b) {
        return a.element->kind != b.element->kind
                   ? a.element->kind == Element_kind::capacitor
                   : std::string_view(a.element->mark) < std::string_view(b.element->mark);
    });
}

void Response_document::Recompute() {
    state.drivers.clear();
    state.calculated.clear();
    state.standard.reset();
    state.calculated_readouts = {};
    state.standard_readouts = {};
    state.parts.clear();
    if (state.circuit) {
        state.drivers = Drivers_of_circuit(state.circuit->number);
        state.calculated = Sweep_of(state.circuit->shown);
        state.calculated_readouts = Readouts_of(state.circuit->shown, state.calculated);
        if (state.series) {
            const Part_values standard = With_standard_parts();
            state.standard = Sweep_of(standard);
            state.standard_readouts = Readouts_of(standard, *state.standard);
        }
        Fill_parts();
    }
    emit changed();
}

} // namespace velmora
