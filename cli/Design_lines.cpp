/*
 * Writes a design as TAB-separated tables, one of its response over frequency and one of its
 * parts, and turns a project's numbers into the same Calc_request that a typed line gives. The
 * response table comes from Format_response_table; when the design has sound to show, its columns
 * are computed separately over the same range and joined on line by line. In the parts table "-"
 * stands for whatever a part lacks, so the columns keep their places.
 */
#include "Design_lines.h"

#include "Acoustic_export.h"
#include "Build_sheet.h"
#include "Circuit_wiring.h"
#include "Design_response.h"
#include "Part_limits.h"

#include <charconv>

namespace velmora {
namespace {

const char* Unit_of(Component_kind kind) {
    switch (kind) {
    case Component_kind::capacitor:
        return "uF";
    case Component_kind::inductor:
        return "mH";
    case Component_kind::resistor:
        break;
    }
    return "ohm";
}

const char* Purpose_of(Part_role role) {
    switch (role) {
    case Part_role::filter:
        return "filter";
    case Part_role::zobel:
        return "zobel";
    case Part_role::notch:
        return "notch";
    case Part_role::pad_series:
    case Part_role::pad_parallel:
        break;
    }
    return "pad";
}

std::string Driver_of(const Design_part& part) {
    // Drivers are numbered from 0 inside and from 1 in the text: 0 gives "BA1". A negative number
    // means the part belongs to no single driver.
    return part.driver < 0 ? "-" : "BA" + std::to_string(part.driver + 1);
}

// Two decimals, or as many as show three significant digits below 1.
int Decimals_for(double value) {
    // Each step that brings the value nearer to 1 adds a decimal: 0.047 goes to 0.47 and 4.7, two
    // steps, so four decimals and "0.0470". Zero and negative values keep two, and the limit of 12
    // ends the loop for tiny ones.
    int decimals = 2;
    for (double scaled = value; scaled > 0 && scaled < 1 && decimals < 12; scaled *= 10)
        ++decimals;
    return decimals;
}

std::string Value_field(const Design_part& part, int number, const Value_texts& texts,
                        std::string_view decimal_separator) {
    // A filter part takes the text the calculation already produced, found by its mark, so both
    // outputs show the same digits. A filter part whose mark is not in the wiring is formatted
    // from its number like the rest.
    if (part.role == Part_role::filter)
        for (const Wired_element& element : Wiring_of_circuit(number))
            if (part.mark == element.mark)
                return texts[element.value];
    if (part.kind == Component_kind::inductor)
        return Fixed_text(part.calculated, 3, decimal_separator);
    return Fixed_text(part.calculated, Decimals_for(part.calculated), decimal_separator);
}

std::string With_separator(std::string text, std::string_view decimal_separator) {
    // Replaces the first point only; a text without one is returned unchanged.
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimal_separator);
    return text;
}

bool Winding_shown(const Design_part& part) {
    return part.winding && (part.role != Part_role::filter || part.wire_resistance > 0);
}

} // namespace

namespace {

// The fields each line of the response gains from the sound: a header of
// spl_ and phase_ for each sounding driver and the sum, and their values.
std::vector<std::string> Sound_fields(const Sweep_export& sweep,
                                      std::string_view decimal_separator) {
    std::vector<std::string> lines(sweep.sound.size() + 1);
    const auto add = [&](const std::string& name, auto sound_at) {
        lines[0] += "\tspl_" + name + "\tphase_" + name;
        for (std::size_t row = 0; row < sweep.sound.size(); ++row) {
            const Sound& sound = sound_at(sweep.sound[row]);
            lines[row + 1] +=
                '\t' + Fixed_text(sound.level_db, 3, decimal_separator) + '\t' +
                With_separator(Wrapped_phase_text(sound.phase_degrees, 2), decimal_separator);
        }
    };
    // The first row decides which drivers get columns. The later rows are then read without a
    // test, so a driver that sounds in the first row must sound in all of them.
    for (std::size_t i = 0; i < sweep.driver_marks.size(); ++i)
        if (!sweep.sound.empty() && sweep.sound.front().drivers[i])
            add(sweep.driver_marks[i], [i](const Acoustic_point& point) -> const Sound& {
                return point.drivers[i]->filtered;
            });
    // The same rule holds for the sum: present in the first row, it must be present in each.
    if (!sweep.sound.empty() && sweep.sound.front().sum)
        add("sum", [](const Acoustic_point& point) -> const Sound& { return *point.sum; });
    return lines;
}

bool Sounds(const Design& design) {
    return Drivers_without_response(design).size() < Driver_count(design);
}

} // namespace

std::string Format_design_response(const Design& design, const std::vector<Design_part>& parts,
                                   const Response_range& range,
                                   std::string_view decimal_separator) {
    const Design_network network(design, parts, design.parts.series.has_value());
    const std::string table = Format_response_table(
        design.circuit.number, range,
        [&network](double frequency) { return network.At(frequency); }, decimal_separator);
    if (!Sounds(design))
        return table;
    // The fields are matched to the table by position alone. The sweep must therefore use the same
    // range and count as the table, or values would stand beside the wrong frequency or the index
    // would run past the end.
    const auto frequencies = Log_spaced_frequencies(range.low, range.high, range.count);
    const auto fields =
        Sound_fields(Sweep_export_of(design, parts, frequencies), decimal_separator);
    std::string out;
    std::size_t line = 0;
    // Each line is copied without its '\n', given its fields and closed again. Text after the last
    // '\n' would not be copied, so the table has to end with one.
    for (std::size_t begin = 0, end; (end = table.find('\n', begin)) != std::string::npos;
         begin = end + 1)
        out += table.substr(begin, end - begin) + fields[line++] + '\n';
    return out;
}

std::string Format_parts(const std::vector<Design_part>& parts, int number,
                         const Value_texts& texts, std::string_view decimal_separator,
                         const std::vector<std::optional<double>>& powers_w) {
    std::string out;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const Design_part& part = parts[index];
        out += part.mark + '\t' + Purpose_of(part.role) + '\t' + Driver_of(part) + '\t' +
               Value_field(part, number, texts, decimal_separator) + '\t' + Unit_of(part.kind);
        if (part.standard)
            out += '\t' + Choice_text(*part.standard, decimal_separator) + '\t' +
                   Error_text(part.standard->Error_percent(part.calculated), decimal_separator);
        else
            out += "\t-\t-";
        out += '\t';
        out +=
            part.wire_resistance > 0 ? Fixed_text(part.wire_resistance, 3, decimal_separator) : "-";
        for (std::size_t item = 0; item < winding_item_count; ++item) {
            out += '\t';
            // Winding_shown is true only when part.winding is set, which the dereference relies
            // on. Otherwise each item still writes its "-".
            out += Winding_shown(part)
                       ? With_separator(part.winding->texts[item], decimal_separator)
                       : "-";
        }
        // Powers belong to parts by index. The vector may be shorter than the list, or empty, and
        // a part without an entry shows "-".
        const bool power = index < powers_w.size() && powers_w[index];
        out += '\t';
        out += power ? Power_text(*powers_w[index], decimal_separator) : "-";
        // Warnings come last because their number varies; the columns before them are the same for
        // every part.
        for (const Part_warning warning : part.warnings)
            out += "\twarning=" + Warning_token(warning);
        out += '\n';
    }
    return out;
}

Calc_request Request_of(const Project_inputs& inputs, std::string_view decimal_separator) {
    const auto text = [decimal_separator](double value) {
        // Fixed notation without a precision gives the fewest digits that read back as the same
        // double, with no exponent: 47.5 becomes "47,5" with a comma. Even the largest and
        // smallest doubles, with somewhat over 300 characters, fit the buffer.
        char buffer[512];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
        return With_separator(std::string(buffer, end), decimal_separator);
    };
    Calc_request request;
    request.circuit = inputs.circuit;
    // The texts carry the caller's separator, so the calculation must read them with the same one.
    // A missing third input becomes "0", as in Parse_calc_line.
    request.inputs = {text(inputs.impedance_ohm), text(inputs.frequency_hz),
                      inputs.mf_frequency_hz ? text(*inputs.mf_frequency_hz) : "0"};
    return request;
}

} // namespace velmora
