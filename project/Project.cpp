/*
 * Converts between the design being worked on, which holds drivers by position in a circuit, and
 * the project record, which holds them by role, then checks and compares such records. Project_of
 * goes from design to project. Role_settings_of and Design_with go back, rebuilding what the
 * record leaves out by running Fit_measured and Prepare_acoustics on the restored data.
 * Project_problem returns the first broken rule as a message naming the field's path, or nothing
 * for a valid project. Same_project compares numbers by their bits, so a change in the last digit
 * or in the sign of a zero counts as a difference.
 */
#include "Project.h"

#include "Circuit_table.h"
#include "Impedance_fit.h"
#include "Project_names.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace velmora {

namespace {

// The file name travels only together with a loaded response: without one, frd stays empty and a
// leftover name is dropped.
Project_acoustics Acoustics_of(const Driver_acoustics& acoustics) {
    Project_acoustics kept;
    if (acoustics.frd)
        kept.frd = Project_frd{acoustics.file_name, *acoustics.frd};
    kept.phase = acoustics.phase;
    kept.tails = acoustics.tails;
    kept.sensitivity_shift_db = acoustics.sensitivity_shift_db;
    kept.offset_mm = acoustics.offset_mm;
    kept.baffle_width_mm = acoustics.baffle_width_mm;
    return kept;
}

Driver_acoustics Driver_acoustics_of(const Project_acoustics& kept) {
    Driver_acoustics acoustics;
    if (kept.frd) {
        acoustics.frd = kept.frd->response;
        acoustics.file_name = kept.frd->file_name;
    }
    acoustics.phase = kept.phase;
    acoustics.tails = kept.tails;
    acoustics.sensitivity_shift_db = kept.sensitivity_shift_db;
    acoustics.offset_mm = kept.offset_mm;
    acoustics.baffle_width_mm = kept.baffle_width_mm;
    // Runs last because it takes the whole object, so the response, tails, shift, offset and
    // baffle width must already be in place.
    Prepare_acoustics(acoustics);
    return acoustics;
}

// The set of data the selected model uses is kept even when it is invalid, which leaves
// Project_problem to report it. The other set is kept only when it passes its own check, because
// Driver_problem checks whichever sets are present: an unfinished measurement behind a parameter
// model would otherwise make the whole project invalid.
Project_driver Driver_of(const Driver_design& design, bool reversed) {
    Project_driver driver;
    driver.model = design.model.kind;
    if (driver.model == Driver_model_kind::parameters ||
        !Parameters_problem(design.model.parameters))
        driver.parameters = design.model.parameters;
    if (driver.model == Driver_model_kind::measured || !Samples_problem(design.model.measured))
        driver.measurement = Project_measurement{design.model.file_name, design.model.measured,
                                                 design.model.voice_coil};
    driver.networks = design.networks;
    driver.pad = design.pad;
    driver.reversed = reversed;
    driver.acoustics = Acoustics_of(design.acoustics);
    return driver;
}

// Undoes Driver_of. Absent parameters become default ones, and a measurement is restored and
// fitted even when the parameter model is selected, so both sets are there if the user switches
// models.
Driver_model Model_of(const Project_driver& driver) {
    Driver_model model;
    model.kind = driver.model;
    model.parameters = driver.parameters.value_or(Driver_parameters{});
    if (driver.measurement) {
        model.file_name = driver.measurement->file_name;
        model.measured = driver.measurement->impedance;
        model.voice_coil = driver.measurement->voice_coil;
        // The fit is not stored in the project, so it is computed again here, after the samples
        // and the voice coil setting are in the model.
        Fit_measured(model);
    }
    return model;
}

bool Positive_finite(double value) {
    return std::isfinite(value) && value > 0;
}

// "Сопротивление ..." → "сопротивление ...": a message of another part put
// after a colon. Only the capital Cyrillic letters of UTF-8 change.
std::string Lowercase_first(std::string text) {
    // The cast matters where char is signed: 0xD0 would then be negative and match none of these
    // comparisons.
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xD0) {
        const auto second = static_cast<unsigned char>(text[1]);
        // А to П are D0 90 to D0 9F and their small letters D0 B0 to D0 BF, so only the second
        // byte moves.
        if (second >= 0x90 && second <= 0x9F) {
            text[1] = static_cast<char>(second + 0x20);
        } else if (second >= 0xA0 && second <= 0xAF) {
            // The small letters р to я lie under the next lead byte. For example С, D0 A1, becomes
            // с, D1 81.
            text[0] = static_cast<char>(0xD1);
            text[1] = static_cast<char>(second - 0x20);
        }
    }
    return text;
}

std::string Field(const std::string& path, const std::string& what) {
    return "Поле " + path + ": " + what;
}

// The circuit number is checked first because the rule for the middle frequency depends on it:
// that frequency must be present for the last circuit and absent for the others. The optional is
// dereferenced only after its presence is established.
std::optional<std::string> Inputs_problem(const Project_inputs& inputs) {
    if (inputs.circuit < 1 || inputs.circuit > circuit_count)
        return Field("inputs/circuit",
                     "ожидается номер схемы от 1 до " + std::to_string(circuit_count) + ".");
    if (!Positive_finite(inputs.impedance_ohm))
        return Field("inputs/impedance_ohm", "ожидается положительное число.");
    if (!Positive_finite(inputs.frequency_hz))
        return Field("inputs/frequency_hz", "ожидается положительное число.");
    const bool three_way = inputs.circuit == circuit_count;
    if (three_way && !inputs.mf_frequency_hz)
        return Field("inputs/mf_frequency_hz",
                     "схеме 6 нужна частота разделения среднечастотного звена.");
    if (!three_way && inputs.mf_frequency_hz)
        return Field("inputs/mf_frequency_hz",
                     "частота среднечастотного звена бывает только у схемы 6.");
    if (inputs.mf_frequency_hz && !Positive_finite(*inputs.mf_frequency_hz))
        return Field("inputs/mf_frequency_hz", "ожидается положительное число.");
    return std::nullopt;
}

bool Within(double value, double low, double high) {
    return value >= low && value <= high; // false for NaN
}

// An empty slope is valid and is what the message calls null. Both ends of the range are allowed.
// The message spells out the limit as 48, so it has to change together with
// steepest_tail_db_per_octave.
std::optional<std::string> Tail_problem(const std::optional<double>& slope,
                                        const std::string& path) {
    if (slope && !Within(*slope, 0, steepest_tail_db_per_octave))
        return Field(path, "ожидается число от 0 до 48 дБ на октаву или null.");
    return std::nullopt;
}

std::optional<std::string> Acoustics_problem(const Project_acoustics& acoustics,
                                             const std::string& path) {
    if (acoustics.frd)
        if (const auto problem = Response_problem(acoustics.frd->response))
            return Field(path + "/frd/samples", Lowercase_first(*problem));
    if (auto problem =
            Tail_problem(acoustics.tails.low_db_per_octave, path + "/tails/low_db_per_octave"))
        return problem;
    if (auto problem =
            Tail_problem(acoustics.tails.high_db_per_octave, path + "/tails/high_db_per_octave"))
        return problem;
    // Only finiteness is required here: the shift may be negative, zero or of any size.
    if (!std::isfinite(acoustics.sensitivity_shift_db))
        return Field(path + "/sensitivity_shift_db", "ожидается число.");
    if (!Within(acoustics.offset_mm, -largest_offset_mm, largest_offset_mm))
        return Field(path + "/offset_mm", "ожидается число от -2000 до 2000 мм.");
    if (acoustics.baffle_width_mm &&
        !Within(*acoustics.baffle_width_mm, narrowest_baffle_mm, widest_baffle_mm))
        return Field(path + "/baffle_width_mm", "ожидается число от 50 до 2000 мм или null.");
    return std::nullopt;
}

// The selected model must have its data, but data present for the other model is checked as well,
// so a parameter driver with a broken measurement is refused.
std::optional<std::string> Driver_problem(const Project_driver& driver, const std::string& path) {
    if (driver.model == Driver_model_kind::parameters && !driver.parameters)
        return Field(path + "/parameters", "модели «parameters» нужны параметры драйвера.");
    if (driver.model == Driver_model_kind::measured && !driver.measurement)
        return Field(path + "/measurement", "модели «measured» нужно измерение импеданса.");
    if (driver.parameters)
        if (const auto problem = Parameters_problem(*driver.parameters))
            return Field(path + "/parameters", Lowercase_first(*problem));
    if (driver.measurement)
        if (const auto problem = Samples_problem(driver.measurement->impedance))
            return Field(path + "/measurement/samples", Lowercase_first(*problem));
    if (!Positive_finite(driver.networks.zobel_k))
        return Field(path + "/networks/zobel_k", "ожидается положительное число.");
    const double db = driver.pad.attenuation_db;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(db >= 0 && db <= largest_pad_db))
        return Field(path + "/pad/attenuation_db", "ожидается число от 0 до 30 дБ.");
    return Acoustics_problem(driver.acoustics, path + "/acoustics");
}

// Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to another with the same bits.
bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Presence of the resonance is compared first, so past that test b.resonance holds a value
// whenever a.resonance does.
bool Same(const Driver_parameters& a, const Driver_parameters& b) {
    if (!Same(a.re_ohm, b.re_ohm) || !Same(a.le_mH, b.le_mH) ||
        a.resonance.has_value() != b.resonance.has_value())
        return false;
    return !a.resonance ||
           (Same(a.resonance->fs_hz, b.resonance->fs_hz) &&
            Same(a.resonance->qes, b.resonance->qes) && Same(a.resonance->qms, b.resonance->qms));
}

bool Same(const Project_measurement& a, const Project_measurement& b) {
    const auto& x = a.impedance.samples;
    const auto& y = b.impedance.samples;
    if (a.file_name != b.file_name || a.voice_coil != b.voice_coil || x.size() != y.size())
        return false;
    // The sizes were found equal above, so one index serves both lists. Order counts: the same
    // samples in another order differ.
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!Same(x[i].frequency_hz, y[i].frequency_hz) ||
            !Same(x[i].magnitude_ohm, y[i].magnitude_ohm) ||
            !Same(x[i].phase_degrees, y[i].phase_degrees))
            return false;
    return true;
}

bool Same(const Project_frd& a, const Project_frd& b) {
    const auto& x = a.response.samples;
    const auto& y = b.response.samples;
    if (a.file_name != b.file_name || a.response.measured_phase != b.response.measured_phase ||
        x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!Same(x[i].frequency_hz, y[i].frequency_hz) || !Same(x[i].spl_db, y[i].spl_db) ||
            !Same(x[i].phase_degrees, y[i].phase_degrees))
            return false;
    return true;
}

// Two empty optionals are equal, and an empty one differs from any value. The overload for T must
// be declared above this template: argument-dependent lookup does not reach into the unnamed
// namespace, so one added below would not be found.
template <typename T> bool Same(const std::optional<T>& a, const std::optional<T>& b) {
    return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

bool Same(const Project_acoustics& a, const Project_acoustics& b) {
    return Same(a.frd, b.frd) && a.phase == b.phase &&
           Same(a.tails.low_db_per_octave, b.tails.low_db_per_octave) &&
           Same(a.tails.high_db_per_octave, b.tails.high_db_per_octave) &&
           Same(a.sensitivity_shift_db, b.sensitivity_shift_db) && Same(a.offset_mm, b.offset_mm) &&
           Same(a.baffle_width_mm, b.baffle_width_mm);
}

bool Same(const Project_driver& a, const Project_driver& b) {
    return a.model == b.model && Same(a.parameters, b.parameters) &&
           Same(a.measurement, b.measurement) && a.networks.zobel == b.networks.zobel &&
           Same(a.networks.zobel_k, b.networks.zobel_k) && a.networks.notch == b.networks.notch &&
           a.pad.kind == b.pad.kind && Same(a.pad.attenuation_db, b.pad.attenuation_db) &&
           a.reversed == b.reversed && Same(a.acoustics, b.acoustics);
}

} // namespace

// Starts from other_roles and overwrites the roles that the circuit in inputs uses with the
// design's drivers. Settings of unused roles are therefore saved too, but their reversed flag is
// saved as false, since the design holds that flag only by position.
Project Project_of(const Design& design, const Project_inputs& inputs,
                   const Role_settings& other_roles) {
    Role_settings roles = other_roles;
    std::array<bool, role_count> reversed{};
    for (std::size_t position = 0; position < max_drivers; ++position)
        if (const auto role = Role_at(inputs.circuit, position)) {
            roles[*role] = design.drivers[position];
            reversed[static_cast<std::size_t>(*role)] = design.reversed[position];
        }
    Project project;
    project.inputs = inputs;
    for (std::size_t role = 0; role < role_count; ++role)
        project.drivers[role] = Driver_of(roles.drivers[role], reversed[role]);
    project.coil_resistance = design.coil_resistance;
    project.parts = design.parts;
    project.amplifier_power_w = design.amplifier_power_w;
    return project;
}

// Restores every role, whether or not the project's circuit uses it. The reversed flags have no
// place in Role_settings, so Design_with takes them from the project itself.
Role_settings Role_settings_of(const Project& project) {
    Role_settings roles;
    for (std::size_t role = 0; role < role_count; ++role) {
        const Project_driver& driver = project.drivers[role];
        roles.drivers[role] = Driver_design{Model_of(driver), driver.networks, driver.pad,
                                            Driver_acoustics_of(driver.acoustics)};
    }
    return roles;
}

// The design passed in is the base: members not assigned here keep their values. Roles should come
// from the same project, since the reversed flags are read from the project and the drivers from
// roles. A caller that already holds them avoids fitting the measurements a second time.
Design Design_with(const Project& project, const Role_settings& roles, Design design) {
    const int circuit = project.inputs.circuit;
    design.drivers = Drivers_for_circuit(roles, circuit);
    for (std::size_t position = 0; position < max_drivers; ++position) {
        const auto role = Role_at(circuit, position);
        // A position without a role in this circuit gets false, which clears a flag left in the
        // base design by another circuit.
        design.reversed[position] =
            role && project.drivers[static_cast<std::size_t>(*role)].reversed;
    }
    design.coil_resistance = project.coil_resistance;
    design.parts = project.parts;
    design.amplifier_power_w = project.amplifier_power_w;
    return design;
}

Design Design_with(const Project& project, Design design) {
    return Design_with(project, Role_settings_of(project), std::move(design));
}

// Checks the inputs, then the drivers in the order of role_names, then the power, and stops at the
// first problem. Drivers of roles the circuit does not use are checked as well. The drivers array
// is indexed by the role's value, so the order of role_names affects only which problem is
// reported first.
std::optional<std::string> Project_problem(const Project& project) {
    if (auto problem = Inputs_problem(project.inputs))
        return problem;
    for (const auto& [role, name] : role_names)
        if (auto problem = Driver_problem(project.drivers[static_cast<std::size_t>(role)],
                                          "drivers/" + std::string(name)))
            return problem;
    if (!Positive_finite(project.amplifier_power_w))
        return Field("amplifier_power_w", "ожидается положительное число.");
    return std::nullopt;
}

// Drivers are compared for all roles, so two projects that differ only in a role their circuit
// does not use are different.
bool Same_project(const Project& a, const Project& b) {
    const Project_inputs& x = a.inputs;
    const Project_inputs& y = b.inputs;
    if (x.circuit != y.circuit || !Same(x.impedance_ohm, y.impedance_ohm) ||
        !Same(x.frequency_hz, y.frequency_hz) || !Same(x.mf_frequency_hz, y.mf_frequency_hz))
        return false;
    for (std::size_t i = 0; i < role_count; ++i)
        if (!Same(a.drivers[i], b.drivers[i]))
            return false;
    return a.coil_resistance == b.coil_resistance && a.parts.series == b.parts.series &&
           a.parts.capacitor_pairs == b.parts.capacitor_pairs &&
           a.parts.resistor_pairs == b.parts.resistor_pairs &&
           Same(a.amplifier_power_w, b.amplifier_power_w);
}

} // namespace velmora
