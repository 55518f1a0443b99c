/*
 * Turns option text such as "BA2:re=5.6,le=0.45" into Design_options, and those options into a
 * design. The readers behind the table return a message when they refuse a value and nothing when
 * they accept it, and they store into the options only after their last check, so a refused value
 * changes nothing. Setup_of then applies the collected options to a design, reading the files they
 * name and keeping each failure beside its driver instead of stopping. Line_problem comes last:
 * given a circuit number, it picks the first kept failure or misfit that concerns that circuit.
 */
#include "Design_options.h"

#include "Frd_reader.h"
#include "Impedance_fit.h"
#include "Network_values.h"
#include "Project.h"
#include "Response.h"
#include "Zma_reader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <variant>

namespace velmora {
namespace {

using Problem = std::optional<std::string>;

// Drivers are counted from 0 in the arrays and from 1 in the text: index 1 gives "BA2".
std::string Driver_name(std::size_t driver) {
    return "BA" + std::to_string(driver + 1);
}

// Compares with the names Driver_name makes, so the match is exact: "BA2" gives 1, while "ba2",
// "BA02" and an empty name give nothing.
std::optional<std::size_t> Driver_named(std::string_view name) {
    for (std::size_t driver = 0; driver < max_drivers; ++driver)
        if (name == Driver_name(driver))
            return driver;
    return std::nullopt;
}

// The message spells out the three names, so it has to change together with max_drivers.
std::string No_such_driver(std::string_view name) {
    return "no driver '" + std::string(name) + "': the drivers are BA1, BA2 and BA3";
}

// An option's value "BAn" or "BAn:REST": the driver, and REST when there is
// a colon.
struct Driver_value {
    std::size_t driver = 0;
    // A view into the option's text, valid only while that text lives; a reader that keeps it has
    // to copy it into a string, as Take_frd does.
    std::optional<std::string_view> rest;
};

// Only the first colon splits, so a REST may hold colons itself: "BA1:12:24" gives driver 0 and
// "12:24". "BA1" leaves rest absent while "BA1:" leaves it present but empty, and callers tell the
// two apart. The string alternative is the refusal message.
std::variant<Driver_value, std::string> Split_driver_value(std::string_view value) {
    const auto colon = value.find(':');
    const auto driver = Driver_named(value.substr(0, colon));
    if (!driver)
        return No_such_driver(value.substr(0, colon));
    if (colon == std::string_view::npos)
        return Driver_value{*driver, std::nullopt};
    return Driver_value{*driver, value.substr(colon + 1)};
}

// A whole finite number written with a point, as std::from_chars reads it.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading must end exactly at the end of the text, which refuses "5.6x" and "5,6".
    // std::from_chars also accepts "inf" and "nan", so finiteness is checked separately.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Not_a_number(std::string_view text) {
    return "'" + std::string(text) + "' is not a number (numbers are written with a point)";
}

// "re=5.6,le=0.45[,fs=38,qes=0.42,qms=3.1]", in any order.
Problem Read_parameters(std::string_view text, Driver_parameters& parameters) {
    constexpr std::string_view keys[] = {"re", "le", "fs", "qes", "qms"};
    // One slot for each key, in the order of keys; an empty slot means the key has not been given
    // yet, which serves both the duplicate check and the checks for missing keys.
    std::array<std::optional<double>, std::size(keys)> values;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // Drops the item just taken; without a further comma the text becomes empty and the loop
        // ends.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const auto equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        std::size_t k = 0;
        while (k < std::size(keys) && keys[k] != key)
            ++k;
        // Checked before the key is judged, so that a decimal comma gets a helpful answer:
        // "re=5,6" splits into "re=5" and "6", and the "6" has no equals sign. It also guards the
        // substr(equals + 1) below, which needs a real position.
        if (equals == std::string_view::npos)
            return "expected key=value, not '" + std::string(item) +
                   "' (numbers are written with a point)";
        if (k == std::size(keys))
            return "unknown key '" + std::string(key) +
                   "': expected re, le, fs, qes and qms, or zma alone";
        if (values[k])
            return "key '" + std::string(key) + "' given twice";
        values[k] = Number(item.substr(equals + 1));
        if (!values[k])
            return Not_a_number(item.substr(equals + 1));
    }
    // An empty text skips the loop and is refused here, which is how "BA2" without any model is
    // answered.
    if (!values[0] || !values[1])
        return std::string("re and le are both required (le may be 0)");
    // Each !! turns an optional into 0 or 1, so the sum counts the resonance keys given:
    // "fs=38,qes=0.42" makes 2 and is refused. A key given as 0 still counts.
    const int resonance = !!values[2] + !!values[3] + !!values[4];
    if (resonance != 0 && resonance != 3)
        return std::string("fs, qes and qms come all three or not at all");
    // Written before Parameters_problem has judged the values, so after a refusal the caller must
    // discard `parameters`; Take_driver passes a local one for this reason.
    parameters = {*values[0], *values[1], std::nullopt};
    if (resonance == 3)
        parameters.resonance = Resonance{*values[2], *values[3], *values[4]};
    return Parameters_problem(parameters);
}

// "BA2:re=...,le=..." or "BA2:zma=FILE".
Problem Take_driver(std::string_view value, Design_options& options) {
    const auto split = Split_driver_value(value);
    if (const auto* problem = std::get_if<std::string>(&split))
        return *problem;
    const auto& [driver, rest] = std::get<Driver_value>(split);
    const std::string_view model = rest.value_or(std::string_view());
    Driver_option option;
    // Everything after "zma=" is the file name, commas included. The prefix counts only at the
    // start: in "re=5.6,zma=FILE" it reaches Read_parameters, which refuses it as an unknown key.
    if (model.starts_with("zma=")) {
        option.zma_file = model.substr(4);
        if (option.zma_file.empty())
            return std::string("expected zma=FILE");
    } else {
        Driver_parameters parameters;
        if (auto problem = Read_parameters(model, parameters))
            return problem;
        option.parameters = parameters;
    }
    // Replaces the whole entry, so nothing of an earlier model for this driver, parameters or
    // file, is merged into the new one.
    options.models[driver] = option;
    return std::nullopt;
}

// "BA1" or "BA1:K".
Problem Take_zobel(std::string_view value, Design_options& options) {
    const auto split = Split_driver_value(value);
    if (const auto* problem = std::get_if<std::string>(&split))
        return *problem;
    const auto& [driver, rest] = std::get<Driver_value>(split);
    // K stays 1 for a bare "BA1". "BA1:" has an empty rest, which Number refuses, so it does not
    // fall back to 1.
    double k = 1;
    if (rest) {
        const auto number = Number(*rest);
        if (!number || !(*number > 0))
            return "K must be a number above 0, not '" + std::string(*rest) + "'";
        k = *number;
    }
    options.zobel_k[driver] = k;
    return std::nullopt;
}

Problem Take_notch(std::string_view value, Design_options& options) {
    // The whole value must be a driver's name; "BA1:2" is refused because the colon is never split
    // off here.
    const auto driver = Driver_named(value);
    if (!driver)
        return No_such_driver(value);
    options.notch[*driver] = true;
    return std::nullopt;
}

// "BA2:DB", for a pad of `kind`.
Problem Take_pad(std::string_view value, Pad_kind kind, Design_options& options) {
    const auto split = Split_driver_value(value);
    if (const auto* problem = std::get_if<std::string>(&split))
        return *problem;
    const auto& [driver, rest] = std::get<Driver_value>(split);
    if (driver == 0)
        return std::string("BA1 sets the level of the others and takes no pad");
    if (!rest)
        return std::string("expected BAn:DB");
    const auto db = Number(*rest);
    if (!db)
        return Not_a_number(*rest);
    // Both ends are allowed, so 0 dB is accepted and still stored as a pad. The message spells out
    // the upper limit and has to follow largest_pad_db.
    if (!(*db >= 0 && *db <= largest_pad_db))
        return std::string("the attenuation lies from 0 to 30 dB");
    options.pads[driver] = Driver_pad{kind, *db};
    return std::nullopt;
}

Problem Take_lpad(std::string_view value, Design_options& options) {
    return Take_pad(value, Pad_kind::l_pad, options);
}

Problem Take_series_resistor(std::string_view value, Design_options& options) {
    return Take_pad(value, Pad_kind::series_resistor, options);
}

// "BA1:lossy" or "BA1:plain".
Problem Take_voice_coil(std::string_view value, Design_options& options) {
    const auto split = Split_driver_value(value);
    if (const auto* problem = std::get_if<std::string>(&split))
        return *problem;
    const auto& [driver, rest] = std::get<Driver_value>(split);
    // An absent rest compares unequal to any text, so a bare "BA1" ends at the message like an
    // unknown word does.
    if (rest == "lossy")
        options.voice_coil[driver] = Coil_model::lossy;
    else if (rest == "plain")
        options.voice_coil[driver] = Coil_model::plain;
    else
        return std::string("expected BAn:lossy or BAn:plain");
    return std::nullopt;
}

// "BA2" or "BA2,BA3".
Problem Take_reverse(std::string_view value, Design_options& options) {
    // The list is gathered apart from the options, so a bad name late in it, as in "BA2,BA7",
    // leaves the earlier choice standing. It starts all false, so an accepted list replaces the
    // old one instead of adding to it.
    std::array<bool, max_drivers> reversed{};
    // The body runs before the test so that an empty value is looked up as a name and refused, not
    // taken as an empty list.
    do {
        const auto comma = value.find(',');
        const std::string_view name = value.substr(0, comma);
        const auto driver = Driver_named(name);
        if (!driver)
            return No_such_driver(name);
        reversed[*driver] = true;
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    } while (!value.empty());
    options.reversed = reversed;
    return std::nullopt;
}

// "BAn:REST" with REST present and not empty: the driver and REST.
std::variant<Driver_value, std::string> Driver_and_value(std::string_view value,
                                                         const char* expected) {
    auto split = Split_driver_value(value);
    // When the split already failed, the pointer is null and the condition is false, so the
    // message about the driver passes through unchanged. Callers may therefore dereference rest
    // once they hold a Driver_value.
    if (const auto* driver = std::get_if<Driver_value>(&split);
        driver && (!driver->rest || driver->rest->empty()))
        return std::string("expected ") + expected;
    return split;
}

// "BAn:NUMBER" with the number within `low` to `high`, into `field`.
Problem Take_number(std::string_view value, double low, double high, const char* range,
                    std::array<std::optional<double>, max_drivers>& field) {
    const auto split = Driver_and_value(value, "BAn:NUMBER");
    if (const auto* problem = std::get_if<std::string>(&split))
        return *problem;
    const auto& [driver, rest] = std::get<Driver_value>(split);
    const auto number = Number(*rest);
    if (!number)
        return Not_a_number(*rest);
    // Both bounds are included. `range` is the whole refusal message, so a caller that changes its
    // limits has to change its text too.
    if (!(*number >= low && *number <= high))
        return std::string(range);
    field[driver] = *number;
    return std::nullopt;
}

Problem Take_frd(std::string_view value, Design_options& options) {
    const auto split = Driver_and_value(value, "BAn:FILE");
    if (const auto* problem = std::get_if<std::string>(&split))
        return *problem;
    const auto& [driver, rest] = std::get<Driver_value>(split);
    // Only the name is kept, copied out of the view; the file is first opened in Apply_sound, so a
    // missing file is not refused here.
    options.frd_file[driver] = std::string(*rest);
    return std::nullopt;
}

Problem Take_offset(std::string_view value, Design_options& options) {
    return Take_number(value, -largest_offset_mm, largest_offset_mm,
                       "the offset lies from -2000 to 2000 mm", options.offset_mm);
}

Problem Take_sensitivity(std::string_view value, Design_options& options) {
    // The bounds are the largest finite doubles and Number lets only finite values through, so the
    // range check never fails and its message can be empty.
    constexpr double any = std::numeric_limits<double>::max();
    return Take_number(value, -any, any, "", options.sensitivity_db);
}

Problem Take_baffle(std::string_view value, Design_options& options) {
    return Take_number(value, narrowest_baffle_mm, widest_baffle_mm,
                       "the baffle's width lies from 50 to 2000 mm", options.baffle_mm);
}

// "BA1:file" or "BA1:minimum".
Problem Take_phase(std::string_view value, Design_options& options) {
    const auto split = Split_driver_value(value);
    if (const auto* problem = std::get_if<std::string>(&split))
        return *problem;
    const auto& [driver, rest] = std::get<Driver_value>(split);
    if (rest == "file")
        options.phase[driver] = Phase_choice::from_file;
    else if (rest == "minimum")
        options.phase[driver] = Phase_choice::minimum;
    else
        return std::string("expected BAn:file or BAn:minimum");
    return std::nullopt;
}

// "BA1:LOW:HIGH", each a slope of 0 to 48 dB per octave.
Problem Take_tails(std::string_view value, Design_options& options) {
    const auto split = Driver_and_value(value, "BAn:LOW:HIGH");
    if (const auto* problem = std::get_if<std::string>(&split))
        return *problem;
    const auto& [driver, rest] = std::get<Driver_value>(split);
    const auto colon = rest->find(':');
    if (colon == std::string_view::npos)
        return std::string("expected BAn:LOW:HIGH");
    // The rest is split at its first colon: "12:24" gives a low slope of 12 and a high one of 24.
    // In "12:24:6" the second text is "24:6", which is refused as no number.
    const std::array<std::string_view, 2> texts{rest->substr(0, colon), rest->substr(colon + 1)};
    std::array<double, 2> slopes{};
    for (std::size_t end = 0; end < texts.size(); ++end) {
        const auto number = Number(texts[end]);
        if (!number)
            return Not_a_number(texts[end]);
        if (!(*number >= 0 && *number <= steepest_tail_db_per_octave))
            return std::string("a tail lies from 0 to 48 dB per octave");
        slopes[end] = *number;
    }
    // Stored only once both slopes have passed, so a bad HIGH does not leave a new LOW behind.
    options.tails[driver] = Phase_tails{slopes[0], slopes[1]};
    return std::nullopt;
}

// The value is ignored; the parameter is there because the table's readers share one signature.
Problem Take_coil_resistance(std::string_view, Design_options& options) {
    options.coil_resistance = true;
    return std::nullopt;
}

// Names stand without the leading "--". Several readers may write one field, as the two pad
// options do.
constexpr Design_option design_options[] = {
    {"driver", Written::with_value, Take_driver},
    {"zobel", Written::with_value, Take_zobel},
    {"notch", Written::with_value, Take_notch},
    {"lpad", Written::with_value, Take_lpad},
    {"series-resistor", Written::with_value, Take_series_resistor},
    {"coil-resistance", Written::alone, Take_coil_resistance},
    {"reverse", Written::with_value, Take_reverse},
    {"voice-coil", Written::with_value, Take_voice_coil},
    {"frd", Written::with_value, Take_frd},
    {"offset", Written::with_value, Take_offset},
    {"sensitivity", Written::with_value, Take_sensitivity},
    {"phase", Written::with_value, Take_phase},
    {"baffle", Written::with_value, Take_baffle},
    {"tails", Written::with_value, Take_tails},
};

// The acoustics the options give driver `i`, its FRD file read and
// prepared; why the file could not be read, or nothing.
std::optional<std::string> Apply_sound(const Design_options& options, std::size_t i,
                                       Driver_acoustics& acoustics) {
    // These fields are filled even without an FRD file, and before Prepare_acoustics, which works
    // from the phase and tails set here. After a failed read they keep their values while frd
    // stays as it was.
    acoustics.offset_mm = options.offset_mm[i].value_or(0);
    acoustics.sensitivity_shift_db = options.sensitivity_db[i].value_or(0);
    acoustics.phase = options.phase[i].value_or(Phase_choice::from_file);
    acoustics.baffle_width_mm = options.baffle_mm[i];
    acoustics.tails = options.tails[i].value_or(Phase_tails{});
    if (!options.frd_file[i])
        return std::nullopt;
    auto read = Read_frd_file(*options.frd_file[i]);
    if (const auto* error = std::get_if<Text_error>(&read))
        return *options.frd_file[i] + ": " + error->message;
    acoustics.frd = std::get<Measured_response>(std::move(read));
    acoustics.file_name = *options.frd_file[i];
    Prepare_acoustics(acoustics);
    return std::nullopt;
}

// Tests whether an option was given, not its value: an offset of 0 still names the driver, since
// an optional holding 0 is engaged.
bool Sound_named(const Design_options& options, std::size_t i) {
    return options.frd_file[i] || options.offset_mm[i] || options.sensitivity_db[i] ||
           options.phase[i] || options.baffle_mm[i] || options.tails[i];
}

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Design_option> Design_option_table() {
    return design_options;
}

Design_setup Setup_of(const Design_options& options, std::optional<E_series> series) {
    Design_setup setup;
    Design& design = setup.design;
    for (std::size_t i = 0; i < max_drivers; ++i) {
        Driver_design& driver = design.drivers[i];
        // An entry holds either parameters or a file name, so one without parameters is a ZMA
        // file. With no entry the model keeps its default.
        if (const auto& option = options.models[i]; option && option->parameters) {
            driver.model.kind = Driver_model_kind::parameters;
            driver.model.parameters = *option->parameters;
        } else if (option) {
            auto read = Read_zma_file(option->zma_file);
            if (const auto* error = std::get_if<Text_error>(&read)) {
                // Kept rather than returned, because the circuit is not known yet; Line_problem
                // reports it when the driver belongs to the circuit asked about.
                setup.model_problem[i] = option->zma_file + ": " + error->message;
            } else {
                driver.model.kind = Driver_model_kind::measured;
                driver.model.measured = std::get<Measured_impedance>(std::move(read));
                driver.model.file_name = option->zma_file;
                // Has to be set before Fit_measured, which gets the whole model. The choice is
                // used only for a ZMA model, and lossy stands in when none was made.
                driver.model.voice_coil = options.voice_coil[i].value_or(Coil_model::lossy);
                Fit_measured(driver.model);
            }
        }
        driver.networks = {options.zobel_k[i].has_value(), options.zobel_k[i].value_or(1),
                           options.notch[i]};
        if (options.pads[i])
            driver.pad = *options.pads[i];
        setup.sound_problem[i] = Apply_sound(options, i, driver.acoustics);
        // Set from the options alone, so a driver whose file could not be read still counts as
        // named.
        setup.named[i] = options.models[i] || options.zobel_k[i] || options.notch[i] ||
                         options.pads[i] || options.reversed[i] || options.voice_coil[i] ||
                         Sound_named(options, i);
    }
    design.reversed = options.reversed;
    design.coil_resistance = options.coil_resistance;
    design.parts = {series, false, false};
    return setup;
}

// The order of the loops decides which message is given: a driver the circuit lacks comes first,
// then ZMA files, FRD files and networks. A bad ZMA file of BA2 is thus reported before a bad FRD
// file of BA1.
std::optional<std::string> Line_problem(const Design_setup& setup, int number) {
    const std::size_t count = Drivers_of_circuit(number).size();
    // With two drivers in the circuit, count is 2 and only index 2 is looked at, so any option
    // naming BA3 is refused.
    for (std::size_t i = count; i < max_drivers; ++i)
        if (setup.named[i])
            return "circuit " + std::to_string(number) + " has no driver " + Driver_name(i);
    for (std::size_t i = 0; i < count; ++i)
        if (setup.model_problem[i])
            return Driver_name(i) + ": " + *setup.model_problem[i];
    for (std::size_t i = 0; i < count; ++i)
        if (setup.sound_problem[i])
            return Driver_name(i) + ": " + *setup.sound_problem[i];
    // Runs after the ZMA check because a driver whose file failed still has its default model, and
    // the network would be judged against that instead of the measured one.
    for (std::size_t i = 0; i < count; ++i) {
        const Driver_design& driver = setup.design.drivers[i];
        if (driver.networks.zobel)
            if (const auto reason = Zobel_unavailable(driver.model))
                return "--zobel=" + Driver_name(i) + ": " + *reason;
        if (driver.networks.notch)
            if (const auto reason = Notch_unavailable(driver.model))
                return "--notch=" + Driver_name(i) + ": " + *reason;
    }
    return std::nullopt;
}

} // namespace velmora
