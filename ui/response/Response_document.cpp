/*
 * Turns the circuit taken from the main window and the choices made in the response window into
 * one state that the panels read. Follow and the setters put their input away, drivers by role and
 * polarity by circuit number, and then call Recompute; the amplifier's power alone is stored
 * without it. Recompute clears the derived results, builds a Design from what is stored, fills in
 * parts, curves, read-outs and sound, and emits changed once. Inputs that cannot be solved leave
 * no circuit and a line saying why.
 */
#include "Response_document.h"

#include "Calculation.h"
#include "Circuit_table.h"
#include "Response_texts.h"
#include "StrToFloat.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmora {
namespace {

const QString what_to_do = QStringLiteral(
    "Рассчитайте фильтр в главном окне: здесь появятся его частотные характеристики.");
const QString unsolvable = QStringLiteral(
    "Характеристики не рассчитываются: номинал детали равен нулю. Измените исходные данные.");

// The curves are sampled at 400 logarithmically spaced frequencies from 10 Hz to 40 kHz, so
// neighbouring points lie about 2 percent apart.
constexpr double lowest_frequency = 10;
constexpr double highest_frequency = 40000;
constexpr int frequency_count = 400;

// Built on the first call and shared from then on, so every sweep uses the same points and curves
// can be compared index by index.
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
    // Calculated again from the input texts, because the shown values are already rounded.
    const auto unrounded =
        Unrounded_results(shown.number,
                          {shown.impedance.toStdString(), shown.frequency.toStdString(),
                           shown.mf_frequency.toStdString()},
                          separator);
    // The exception takes the same way out as an unreadable text: Follow catches both and shows
    // the unsolvable line.
    if (!unrounded)
        throw std::domain_error("the inputs no longer calculate");
    std::copy(unrounded->begin(), unrounded->end(), results.unrounded.begin());
    return results;
}

// A file that came without its prepared samples, as from a project, is
// prepared once here; one that cannot be used is dropped.
void Prepare_if_unprepared(Driver_acoustics& acoustics) {
    // Samples already present mean the file was prepared earlier, so calling this again costs
    // nothing.
    if (!acoustics.frd || !acoustics.used.samples.empty())
        return;
    try {
        Prepare_acoustics(acoustics);
    } catch (const std::exception&) {
        // Both halves go together: the sound is worked out for drivers with a file, and one kept
        // without samples would be counted among them.
        acoustics.frd.reset();
        acoustics.used = {};
    }
}

} // namespace

namespace {

// A typed text as a part of a file name: no folder separators in it.
QString File_name_part(QString text) {
    // A typed "4/8" becomes "4_8"; left as it was, the slash would be taken for a folder.
    text.replace(QLatin1Char('/'), QLatin1Char('_'));
    return text.trimmed();
}

} // namespace

// Gives the message for the first unread field only, in driver order, and an empty text when
// everything was read. With shown_only it looks at the drivers of the shown circuit, since only
// those can spoil its curves; otherwise it covers every driver page and then the amplifier's
// power, as saving needs.
QString Unread_field_text(const Response_state& state, bool shown_only) {
    const std::size_t count = shown_only ? state.drivers.size() : max_drivers;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& unread = state.unread_fields[i];
        if (!unread)
            continue;
        // A driver outside the shown circuit has no entry to take a name from, so it is named by
        // position: index 2 gives "BA3".
        const QString name = i < state.drivers.size() ? Driver_name(*state.drivers[i])
                                                      : QStringLiteral("BA%1").arg(i + 1);
        QString reason = unread->reason;
        // The reason follows a colon, hence the small first letter; an empty reason has no first
        // character to change.
        if (!reason.isEmpty())
            reason[0] = reason[0].toLower();
        return QStringLiteral("Поле «%1» %2 не прочитано: %3").arg(unread->field, name, reason);
    }
    if (!shown_only && !state.amplifier_power_w)
        return QStringLiteral(
            "Поле «Усилитель, Вт» не прочитано: введите мощность больше 0, например 100.");
    return QString();
}

QString Offered_file_name(const Shown_results& circuit) {
    QString frequencies = File_name_part(circuit.frequency_text);
    if (Mode_of_circuit(circuit.number).three_way)
        frequencies += QStringLiteral(" и ") + File_name_part(circuit.mf_frequency_text);
    // A three-way circuit with the texts 500 and 5000 ends in "500 и 5000 Гц". The typed texts go
    // in through one two-argument call, so a "%3" typed in the first is not replaced by the
    // second.
    return QStringLiteral("Схема %1, %2 Ом, %3 Гц")
        .arg(circuit.number)
        .arg(File_name_part(circuit.impedance_text), frequencies);
}

Response_document::Response_document(QObject* parent) : QObject(parent), followed_line(what_to_do) {
    // No recomputation runs here, so the line is set directly for a window that opens before any
    // circuit is followed.
    state.nothing_line = what_to_do;
}

// Gathers the stored choices into one design. With nothing followed the circuit part keeps its
// defaults. An unread amplifier power goes out as 0, which Set_choices turns back into an unread
// one.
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
    // Forgotten before the new results are read, so a failure leaves no circuit instead of the
    // previous one. A number outside 1 to circuit_count asks for a calculation; a valid number
    // that throws gets the unsolvable line.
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
        // A page whose driver takes another role is filled anew from that
        // role's settings, and what could not be read there goes with it.
        for (std::size_t i = 0; i < max_drivers; ++i)
            if (Role_at(number, i) != Role_at(state.drivers_circuit, i))
                state.unread_fields[i].reset();
        // Must come after the loop, which compares the new circuit's roles with those of the
        // circuit the pages were filled for.
        state.drivers_circuit = number;
        const auto kept = reversed_by_circuit.find(number);
        state.recommended = Recommended_reversal(number);
        // A polarity chosen earlier for this circuit wins; the recommended one serves only until
        // there is such a choice.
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
    // With nothing followed there is no circuit number to file the choice under.
    if (!followed || driver >= state.reversed.size())
        return;
    state.reversed[driver] = reversed;
    // The whole set is kept, not just this driver's flag, so Follow can bring it back after a
    // visit to another circuit.
    reversed_by_circuit[followed->number] = state.reversed;
    Recompute();
}

void Response_document::Set_coil_resistance(bool on) {
    coil_resistance_choice = on;
    Recompute();
}

void Response_document::Set_driver(std::size_t driver, const Driver_design& design,
                                   std::optional<Unread_field> unread) {
    if (driver >= max_drivers)
        return;
    // Goes into the role settings, not into state.driver_designs: Recompute fills those from the
    // roles, and a value written there directly would be lost.
    Store_driver(roles, state.drivers_circuit, driver, design);
    state.unread_fields[driver] = std::move(unread);
    Recompute();
}

// Only stores the value: nothing is recomputed and no change is signalled, so listeners meet the
// new power at the next change.
void Response_document::Set_amplifier_power(std::optional<double> watts) {
    state.amplifier_power_w = watts;
}

void Response_document::Set_choices(const Design& design, const Role_settings& other_roles) {
    const bool known = design.circuit.number >= 1 && design.circuit.number <= circuit_count;
    // Without a valid circuit number the design's drivers cannot be matched to roles, so the given
    // role settings are taken alone.
    roles = known ? Roles_of(design, other_roles) : other_roles;
    for (Driver_design& driver : roles.drivers)
        Prepare_if_unprepared(driver.acoustics);
    // With no circuit yet, the pages take the roles of the design's circuit. A followed circuit
    // keeps its own roles until Follow brings another.
    if (!followed && known)
        state.drivers_circuit = design.circuit.number;
    // Messages about the former texts no longer apply once the drivers are replaced.
    state.unread_fields = {};
    coil_resistance_choice = design.coil_resistance;
    state.series = design.parts.series;
    state.capacitor_pairs = design.parts.capacitor_pairs;
    state.resistor_pairs = design.parts.resistor_pairs;
    const double watts = design.amplifier_power_w;
    // Zero, negative, infinite and NaN powers all count as unread, so 0 never passes for a real
    // power.
    state.amplifier_power_w =
        std::isfinite(watts) && watts > 0 ? std::optional<double>(watts) : std::nullopt;
    if (design.circuit.number >= 1 && design.circuit.number <= circuit_count)
        reversed_by_circuit[design.circuit.number] = design.reversed;
    // The stored polarity is looked up only in Follow, so a circuit already on show needs it set
    // here as well.
    if (followed && followed->number == design.circuit.number)
        state.reversed = design.reversed;
    Recompute();
}

Response_curves Response_document::Sweep_of(const Design_network& network) const {
    return Sweep([&network](double frequency) { return network.At(frequency); },
                 Plotted_frequencies());
}

// Takes the curves together with the network they came from. A lone driver gets its half-power
// frequency; otherwise crossing i - 1 belongs to drivers i - 1 and i, the order Readouts_text
// relies on.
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

// The parts come first because each network is built from them; the last argument picks calculated
// (false) or standard (true) values. The sound uses the calculated network only. The fitted
// impedance comes last, as it reuses the frequencies of the calculated curve. Exceptions are left
// to Recompute.
void Response_document::Compute_response(const Design& design) {
    state.parts = Parts_of(design);
    const Design_network calculated(design, state.parts, false);
    state.calculated = Sweep_of(calculated);
    state.calculated_readouts = Readouts_of(calculated, state.calculated);
    Compute_sound(design, calculated);
    if (state.series) {
        const Design_network standard(design, state.parts, true);
        state.standard = Sweep_of(standard);
        state.standard_readouts = Readouts_of(standard, *state.standard);
    }
    Compute_fitted_impedance(design);
}

// The sound once a shown driver has a file: the drivers' files were prepared
// when they, their phase or tails changed, so this only evaluates them.
void Response_document::Compute_sound(const Design& design, const Design_network& network) {
    const auto has_file = [&](std::size_t i) {
        return design.drivers[i].acoustics.frd.has_value();
    };
    bool any = false;
    for (std::size_t i = 0; i < state.drivers.size(); ++i)
        any |= has_file(i);
    // The sound fields were cleared by Recompute, so returning here means no sound is shown.
    if (!any)
        return;
    std::vector<double> frequencies;
    for (const Response_point& point : state.calculated)
        frequencies.push_back(point.frequency);
    const Acoustic_response response(design, network);
    state.sound = Acoustic_sweep(response, frequencies);
    state.sound_analysis = Analyse(response, state.sound);
    QStringList silent;
    for (std::size_t i = 0; i < state.drivers.size(); ++i)
        if (!has_file(i))
            silent << Driver_name(*state.drivers[i]);
    if (!silent.isEmpty())
        state.silent_line = QStringLiteral("Без файла FRD в сумме не участвуют: %1")
                                .arg(silent.join(QStringLiteral(", ")));
}

// The parts that do not belong to a driver whose field cannot be read: those
// of the design with each such driver left a plain resistor, the coils' wire
// as the design has it, and that driver's own parts left out.
void Response_document::Compute_parts_without_unread(const Design& design) {
    Design without = design;
    // Settled from the untouched design: the answer is asked of the design as a whole, and
    // blanking drivers below could change it.
    without.coil_resistance = Coil_resistance_on(design);
    for (std::size_t i = 0; i < max_drivers; ++i)
        if (state.unread_fields[i])
            without.drivers[i] = Driver_design{};
    state.parts = Parts_of(without);
    // A negative driver marks a part that belongs to none, and it stays. The test must come before
    // the cast, which would turn -1 into a huge index.
    std::erase_if(state.parts, [this](const Design_part& part) {
        return part.driver >= 0 && state.unread_fields[static_cast<std::size_t>(part.driver)];
    });
}

// The fitted model in place of the measurement, with the same parts across
// it, so that it compares with the measured driver's own |Z| point by point.
void Response_document::Compute_fitted_impedance(const Design& design) {
    for (std::size_t i = 0; i < state.drivers.size(); ++i) {
        const Driver_model& model = design.drivers[i].model;
        if (model.kind != Driver_model_kind::measured || !model.fitted)
            continue;
        // A copy for each driver, so only this one is replaced by its fit while the others keep
        // their own models.
        Design fitted = design;
        fitted.drivers[i].model.kind = Driver_model_kind::parameters;
        fitted.drivers[i].model.parameters = *model.fitted;
        std::vector<double> impedance;
        // Caught here so that a bad fit costs one extra curve; let through, it would reach
        // Recompute and drop the whole response. The values gather in a local vector and are
        // handed over only when complete.
        try {
            const Design_network network(fitted, state.parts, false);
            for (const Response_point& point : state.calculated)
                impedance.push_back(network.Driver_impedance(i, point.frequency));
        } catch (const std::exception&) {
            continue; // a fit the network cannot take is not drawn
        }
        state.fitted_impedance[i] = std::move(impedance);
    }
}

// Everything derived is cleared first, so whichever branch runs below, nothing of the previous
// circuit remains beside the new results.
void Response_document::Recompute() {
    state.drivers.clear();
    state.calculated.clear();
    state.standard.reset();
    state.calculated_readouts = {};
    state.standard_readouts = {};
    state.parts.clear();
    state.measured_ranges = {};
    state.fitted_impedance = {};
    state.sound.clear();
    state.sound_analysis = {};
    state.silent_line.clear();
    state.unread_line.clear();
    state.real_drivers = false;
    state.circuit = followed;
    state.nothing_line = followed_line;
    // Must precede Current_design, which copies these drivers into the design.
    state.driver_designs = Drivers_for_circuit(roles, state.drivers_circuit);
    const Design design = Current_design();
    state.coil_resistance = state.circuit ? Coil_resistance_on(design) : false;
    if (state.circuit) {
        state.drivers = Drivers_of_circuit(state.circuit->number);
        for (std::size_t i = 0; i < state.drivers.size(); ++i) {
            state.measured_ranges[i] = Measured_range(design.drivers[i].model);
            state.real_drivers |= design.drivers[i].model.kind != Driver_model_kind::resistor;
        }
        // Needs state.drivers filled, since their number limits the search. An unread field of a
        // driver not in this circuit does not hold its curves back.
        state.unread_line = Unread_field_text(state, true);
        try {
            if (state.unread_line.isEmpty())
                Compute_response(design);
            else
                Compute_parts_without_unread(design);
        } catch (const std::exception&) {
            // Only the published copy is dropped. The followed circuit stays, so the next changed
            // choice tries it again without a new calculation in the main window.
            state.circuit.reset();
            state.drivers.clear();
            state.calculated.clear();
            state.standard.reset();
            state.parts.clear();
            state.sound.clear();
            state.sound_analysis = {};
            state.silent_line.clear();
            state.nothing_line = unsolvable;
        }
    }
    // Sent on failure too, so that the panels clear themselves and the reason is shown.
    emit changed();
}

} // namespace velmora
