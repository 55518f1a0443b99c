/*
 * Builds the JSON tree of a project and prints it as the text of a project file. Json_of(const
 * Project&) calls an overload for each nested part, and Project_to_text dumps the result. As these
 * are plain functions, an overload has to stand after those it calls. Or_null writes an absent
 * optional value as null, so its key stays in the file, and enumerations go out as the names of
 * Project_names.h.
 */
#include "Project_file.h"
#include "Project_json.h"
#include "Project_names.h"

namespace velmora {

namespace {

using nlohmann::json;

// Presence alone decides, not the value held: a coil_resistance of false is written as false, and
// as null only when nothing is stored.
template <typename T, typename Write> json Or_null(const std::optional<T>& value, Write write) {
    return value ? write(*value) : json(nullptr);
}

json Json_of(const Project_inputs& inputs) {
    return {{"circuit", inputs.circuit},
            {"impedance_ohm", inputs.impedance_ohm},
            {"frequency_hz", inputs.frequency_hz},
            {"mf_frequency_hz", Or_null(inputs.mf_frequency_hz, [](double f) { return json(f); })}};
}

json Json_of(const Resonance& resonance) {
    return {{"fs_hz", resonance.fs_hz}, {"qes", resonance.qes}, {"qms", resonance.qms}};
}

json Json_of(const Driver_parameters& parameters) {
    return {{"re_ohm", parameters.re_ohm},
            {"le_mH", parameters.le_mH},
            {"resonance",
             Or_null(parameters.resonance, [](const Resonance& r) { return Json_of(r); })}};
}

json Json_of(const Project_measurement& measurement) {
    json samples = json::array();
    // The order of the three numbers is part of the format, as they carry no keys: 100 Hz, 8 ohm
    // and -20 degrees give [100.0, 8.0, -20.0].
    for (const Impedance_sample& s : measurement.impedance.samples)
        samples.push_back({s.frequency_hz, s.magnitude_ohm, s.phase_degrees});
    json object = {{"file_name", measurement.file_name}, {"samples", std::move(samples)}};
    if (measurement.voice_coil != Coil_model::lossy) // files of the default stay as they were
        object["voice_coil"] = Name_of(measurement.voice_coil);
    return object;
}

json Json_of(const Project_frd& frd) {
    json samples = json::array();
    for (const Response_sample& s : frd.response.samples)
        samples.push_back({s.frequency_hz, s.spl_db, s.phase_degrees});
    return {{"file_name", frd.file_name},
            {"measured_phase", frd.response.measured_phase},
            {"samples", std::move(samples)}};
}

json Json_of(const Project_acoustics& acoustics) {
    const auto number = [](double value) { return json(value); };
    return {{"frd", Or_null(acoustics.frd, [](const Project_frd& f) { return Json_of(f); })},
            {"phase", Name_of(acoustics.phase)},
            {"tails",
             {{"low_db_per_octave", Or_null(acoustics.tails.low_db_per_octave, number)},
              {"high_db_per_octave", Or_null(acoustics.tails.high_db_per_octave, number)}}},
            {"sensitivity_shift_db", acoustics.sensitivity_shift_db},
            {"offset_mm", acoustics.offset_mm},
            {"baffle_width_mm", Or_null(acoustics.baffle_width_mm, number)}};
}

json Json_of(const Project_driver& driver) {
    return {{"model", Name_of(driver.model)},
            {"parameters",
             Or_null(driver.parameters, [](const Driver_parameters& p) { return Json_of(p); })},
            {"measurement",
             Or_null(driver.measurement, [](const Project_measurement& m) { return Json_of(m); })},
            {"networks",
             {{"zobel", driver.networks.zobel},
              {"zobel_k", driver.networks.zobel_k},
              {"notch", driver.networks.notch}}},
            {"pad",
             {{"kind", Name_of(driver.pad.kind)}, {"attenuation_db", driver.pad.attenuation_db}}},
            {"reversed", driver.reversed},
            {"acoustics", Json_of(driver.acoustics)}};
}

json Json_of(const Parts_choice& parts) {
    // An empty series is written as "calculated" rather than null, because series_names has an
    // entry for it.
    return {{"series", Name_of(parts.series)},
            {"capacitor_pairs", parts.capacitor_pairs},
            {"resistor_pairs", parts.resistor_pairs}};
}

} // namespace

json Json_of(const Project& project) {
    json drivers = json::object();
    // The table supplies the key and the role's number picks the element, so project.drivers has
    // to be indexed by role. The json type sorts its keys: "high" comes before "low" in the file,
    // whatever the table's order.
    for (const auto& [role, name] : role_names)
        drivers[name] = Json_of(project.drivers[static_cast<std::size_t>(role)]);
    return {{"format", project_format_name},
            {"format_version", project_format_version},
            {"inputs", Json_of(project.inputs)},
            {"drivers", std::move(drivers)},
            {"coil_resistance", Or_null(project.coil_resistance, [](bool on) { return json(on); })},
            {"parts", Json_of(project.parts)},
            {"amplifier_power_w", project.amplifier_power_w}};
}

std::string Project_to_text(const Project& project) {
    return Json_of(project).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

} // namespace velmora
