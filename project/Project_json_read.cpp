/*
 * Converts a JSON document of the current shape into a Project, strictly: unknown fields, missing
 * required fields and wrong types are refused. Each reader takes a Field, a value together with
 * its path, checks the object's member names, then fetches members and hands them to smaller
 * readers, so the path grows on the way down and a message can name the exact place. The first
 * fault throws Field_refused and leaves no partial result. Ranges and links between fields are not
 * judged here.
 */
#include "Project_json.h"
#include "Project_names.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace velmora {

namespace {

using nlohmann::json;

// A value of the document and where it lies: "drivers/high/pad".
struct Field {
    // Refers into the document and owns nothing, so the document has to outlive every Field made
    // from it.
    const json& value;
    std::string path;
};

// The root has an empty path, so its members read "inputs" and not "/inputs".
std::string Path(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + '/' + std::string(key);
}

// A text of the file as a message quotes it: control characters as '?', and
// no more than 40 characters.
std::string Shown(std::string_view text) {
    std::string shown;
    std::size_t characters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes of UTF-8 are not counted, and the cut falls where the 41st character
        // would begin, so no character is split.
        if ((byte & 0xC0) != 0x80 && ++characters > 40)
            return shown + "…";
        shown += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return shown;
}

// The noreturn mark lets Named_value end in this call without returning a value.
[[noreturn]] void Refuse(const Field& field, const std::string& what) {
    throw Field_refused("Поле " + field.path + ": " + what);
}

// `field` is an object of these members and no others.
void Expect_object(const Field& field, std::initializer_list<std::string_view> keys) {
    if (!field.value.is_object())
        Refuse(field, "ожидается объект { ... }.");
    // Looks for surplus names only; an absent one is found later by Member. A misspelt field is
    // therefore reported as unknown, not as missing. Optional fields have to be in `keys` as well,
    // or their presence would be refused.
    for (const auto& [key, value] : field.value.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            throw Field_refused("Неизвестное поле " + Path(field.path, Shown(key)) + ".");
}

// A member of an object that Expect_object has checked.
Field Member(const Field& object, std::string_view key) {
    const auto at = object.value.find(key);
    if (at == object.value.end())
        throw Field_refused("Нет поля " + Path(object.path, key) + ".");
    return {*at, Path(object.path, key)};
}

// A member that may be missing or null: nothing then.
std::optional<Field> Optional_member(const Field& object, std::string_view key) {
    // Null and absence mean the same, but a value of the wrong type is passed on and refused by
    // its reader.
    const auto at = object.value.find(key);
    if (at == object.value.end() || at->is_null())
        return std::nullopt;
    return Field{*at, Path(object.path, key)};
}

// Does not check the index: callers test the array's type and size first. Elements count from 0 in
// messages, as in "samples/0".
Field Element(const Field& array, std::size_t index) {
    return {array.value[index], Path(array.path, std::to_string(index))};
}

double Number(const Field& field) {
    // Integers pass as well, so 8 and 8.0 read alike.
    if (!field.value.is_number())
        Refuse(field, "ожидается число.");
    return field.value.get<double>();
}

// An integer, held to the range of int: a value beyond it stays beyond
// every range the format allows.
int Integer(const Field& field) {
    if (!field.value.is_number_integer())
        Refuse(field, "ожидается целое число.");
    // Read as unsigned first, since a value above the signed 64-bit maximum would turn negative.
    // Clamping matters too: plain narrowing would make 4294967297 into 1, a valid circuit, whereas
    // here it becomes INT_MAX.
    if (field.value.is_number_unsigned())
        return static_cast<int>(
            std::min<json::number_unsigned_t>(field.value.get<json::number_unsigned_t>(), INT_MAX));
    return static_cast<int>(std::clamp<json::number_integer_t>(
        field.value.get<json::number_integer_t>(), INT_MIN, INT_MAX));
}

bool Flag(const Field& field) {
    if (!field.value.is_boolean())
        Refuse(field, "ожидается true или false.");
    return field.value.get<bool>();
}

// The reference points into the document, so callers copy the text if they keep it.
const std::string& Text(const Field& field) {
    if (!field.value.is_string())
        Refuse(field, "ожидается текст в кавычках.");
    return field.value.get_ref<const std::string&>();
}

// Matches the exact spelling, case included. The names passed over are gathered on the way, so
// when nothing matches the list is complete and the message can offer all the permitted values.
template <typename Value, std::size_t n>
Value Named_value(const Field& field, const std::array<Named<Value>, n>& table) {
    const std::string& text = Text(field);
    std::string names;
    for (const Named<Value>& entry : table) {
        if (entry.name == text)
            return entry.value;
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    }
    Refuse(field, "неизвестное значение «" + Shown(text) + "»; допустимы " + names + ".");
}

Project_inputs Inputs_from(const Field& field) {
    Expect_object(field, {"circuit", "impedance_ohm", "frequency_hz", "mf_frequency_hz"});
    Project_inputs inputs;
    inputs.circuit = Integer(Member(field, "circuit"));
    inputs.impedance_ohm = Number(Member(field, "impedance_ohm"));
    inputs.frequency_hz = Number(Member(field, "frequency_hz"));
    // Absence is accepted for whichever circuit; whether the circuit needs this frequency is left
    // to Project_problem.
    if (const auto mf = Optional_member(field, "mf_frequency_hz"))
        inputs.mf_frequency_hz = Number(*mf);
    return inputs;
}

Driver_parameters Parameters_from(const Field& field) {
    Expect_object(field, {"re_ohm", "le_mH", "resonance"});
    Driver_parameters parameters;
    parameters.re_ohm = Number(Member(field, "re_ohm"));
    parameters.le_mH = Number(Member(field, "le_mH"));
    // The resonance is all or nothing: once the object is there, its three numbers are required.
    if (const auto resonance = Optional_member(field, "resonance")) {
        Expect_object(*resonance, {"fs_hz", "qes", "qms"});
        parameters.resonance =
            Resonance{Number(Member(*resonance, "fs_hz")), Number(Member(*resonance, "qes")),
                      Number(Member(*resonance, "qms"))};
    }
    return parameters;
}

Impedance_sample Sample_from(const Field& field) {
    // The size test makes the three Element calls valid. The numbers fill the sample by position,
    // so their order in the file is part of the format.
    if (!field.value.is_array() || field.value.size() != 3)
        Refuse(field, "ожидаются три числа: [частота в Гц, модуль в Ом, фаза в градусах].");
    return {Number(Element(field, 0)), Number(Element(field, 1)), Number(Element(field, 2))};
}

Project_measurement Measurement_from(const Field& field) {
    Expect_object(field, {"file_name", "samples", "voice_coil"});
    Project_measurement measurement;
    measurement.file_name = Text(Member(field, "file_name"));
    // Without this field the measurement keeps the default, Coil_model::lossy.
    if (const auto coil = Optional_member(field, "voice_coil"))
        measurement.voice_coil = Named_value(*coil, voice_coil_names);
    const Field samples = Member(field, "samples");
    if (!samples.value.is_array())
        Refuse(samples, "ожидается список точек [[частота, модуль, фаза], ...].");
    // An empty list gets through this reader; it checks the form of the points and not how many
    // there are.
    measurement.impedance.samples.reserve(samples.value.size());
    for (std::size_t i = 0; i < samples.value.size(); ++i)
        measurement.impedance.samples.push_back(Sample_from(Element(samples, i)));
    return measurement;
}

Driver_networks Networks_from(const Field& field) {
    Expect_object(field, {"zobel", "zobel_k", "notch"});
    // Filled by position, so the order here has to follow the members of Driver_networks. Braces
    // also fix the evaluation order, and with it which fault is named first.
    return {Flag(Member(field, "zobel")), Number(Member(field, "zobel_k")),
            Flag(Member(field, "notch"))};
}

Driver_pad Pad_from(const Field& field) {
    Expect_object(field, {"kind", "attenuation_db"});
    return {Named_value(Member(field, "kind"), pad_names), Number(Member(field, "attenuation_db"))};
}

Response_sample Response_sample_from(const Field& field) {
    // Three numbers are required even when measured_phase is false.
    if (!field.value.is_array() || field.value.size() != 3)
        Refuse(field, "ожидаются три числа: [частота в Гц, уровень в дБ, фаза в градусах].");
    return {Number(Element(field, 0)), Number(Element(field, 1)), Number(Element(field, 2))};
}

Project_frd Frd_from(const Field& field) {
    Expect_object(field, {"file_name", "measured_phase", "samples"});
    Project_frd frd;
    frd.file_name = Text(Member(field, "file_name"));
    frd.response.measured_phase = Flag(Member(field, "measured_phase"));
    const Field samples = Member(field, "samples");
    if (!samples.value.is_array())
        Refuse(samples, "ожидается список точек [[частота, уровень, фаза], ...].");
    frd.response.samples.reserve(samples.value.size());
    for (std::size_t i = 0; i < samples.value.size(); ++i)
        frd.response.samples.push_back(Response_sample_from(Element(samples, i)));
    return frd;
}

std::optional<double> Optional_number(const Field& object, std::string_view key) {
    const auto member = Optional_member(object, key);
    return member ? std::optional<double>(Number(*member)) : std::nullopt;
}

Project_acoustics Acoustics_from(const Field& field) {
    Expect_object(
        field, {"frd", "phase", "tails", "sensitivity_shift_db", "offset_mm", "baffle_width_mm"});
    Project_acoustics acoustics;
    if (const auto frd = Optional_member(field, "frd"))
        acoustics.frd = Frd_from(*frd);
    acoustics.phase = Named_value(Member(field, "phase"), phase_names);
    // The object itself is required, though either slope in it may be null or absent.
    const Field tails = Member(field, "tails");
    Expect_object(tails, {"low_db_per_octave", "high_db_per_octave"});
    acoustics.tails = {Optional_number(tails, "low_db_per_octave"),
                       Optional_number(tails, "high_db_per_octave")};
    acoustics.sensitivity_shift_db = Number(Member(field, "sensitivity_shift_db"));
    acoustics.offset_mm = Number(Member(field, "offset_mm"));
    acoustics.baffle_width_mm = Optional_number(field, "baffle_width_mm");
    return acoustics;
}

// Does not compare the model with the data: a measured model whose measurement is null converts
// without complaint, and Project_problem refuses it afterwards.
Project_driver Driver_from(const Field& field) {
    Expect_object(
        field, {"model", "parameters", "measurement", "networks", "pad", "reversed", "acoustics"});
    Project_driver driver;
    driver.model = Named_value(Member(field, "model"), model_names);
    if (const auto parameters = Optional_member(field, "parameters"))
        driver.parameters = Parameters_from(*parameters);
    if (const auto measurement = Optional_member(field, "measurement"))
        driver.measurement = Measurement_from(*measurement);
    driver.networks = Networks_from(Member(field, "networks"));
    driver.pad = Pad_from(Member(field, "pad"));
    driver.reversed = Flag(Member(field, "reversed"));
    driver.acoustics = Acoustics_from(Member(field, "acoustics"));
    return driver;
}

Parts_choice Parts_from(const Field& field) {
    Expect_object(field, {"series", "capacitor_pairs", "resistor_pairs"});
    return {Named_value(Member(field, "series"), series_names),
            Flag(Member(field, "capacitor_pairs")), Flag(Member(field, "resistor_pairs"))};
}

} // namespace

Project Project_from_json(const json& document) {
    const Field root{document, ""};
    // The two format fields are permitted but not read, because the caller has already used them
    // to choose the migration.
    Expect_object(root, {"format", "format_version", "inputs", "drivers", "coil_resistance",
                         "parts", "amplifier_power_w"});
    Project project;
    project.inputs = Inputs_from(Member(root, "inputs"));
    const Field drivers = Member(root, "drivers");
    // Tested ahead of Expect_object to give a message that lists the roles instead of the general
    // one.
    if (!drivers.value.is_object())
        Refuse(drivers, "ожидается объект с головками по ролям: low, mid, high.");
    Expect_object(drivers, {"low", "mid", "high"});
    // The table supplies both the key and the array index, so a driver lands in its role whatever
    // the order in the file. All the roles listed are required, including those the circuit does
    // not use.
    for (const auto& [role, name] : role_names)
        project.drivers[static_cast<std::size_t>(role)] = Driver_from(Member(drivers, name));
    // Null leaves the choice at the default, which is distinct from an explicit false.
    if (const auto coil = Optional_member(root, "coil_resistance"))
        project.coil_resistance = Flag(*coil);
    project.parts = Parts_from(Member(root, "parts"));
    // When absent or null, the power stays at the 100 W set in Project.
    if (const auto power = Optional_member(root, "amplifier_power_w"))
        project.amplifier_power_w = Number(*power);
    return project;
}

} // namespace velmora
