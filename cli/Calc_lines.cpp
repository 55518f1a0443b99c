/*
 * Translates between TAB-separated lines and the calculation. Parse_calc_line checks only the form
 * of a line and the circuit number; the other fields pass on as text. The Append functions add to
 * the end of the caller's string and write no line break, so an outcome and its windings can share
 * one line. The Format functions do the same into a new string.
 */
#include "Calc_lines.h"

#include "Save_report.h"

#include <array>

namespace velmora {
namespace {

constexpr std::size_t max_fields = 4;

// The fields of a line cut at its TABs; nothing when there are more than four.
struct Fields {
    std::array<std::string_view, max_fields> items;
    std::size_t count = 0;
};

std::optional<Fields> Split_tabs(std::string_view line) {
    Fields fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
        // With three fields stored, another TAB would mean a fifth field, so the line is refused
        // before the array can overflow.
        if (fields.count + 1 == max_fields)
            return std::nullopt;
        fields.items[fields.count++] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    // What follows the last TAB is a field even when empty: a line ending in a TAB has an empty
    // last field.
    fields.items[fields.count++] = line;
    return fields;
}

} // namespace

std::optional<Calc_request> Parse_calc_line(std::string_view line) {
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    const auto fields = Split_tabs(line);
    if (!fields || fields->count < 3)
        return std::nullopt;
    const std::string_view number = fields->items[0];
    // Exactly one character is accepted, so "01" and " 1" are refused. The comparison with '0' +
    // circuit_count works only while that count is a single digit.
    if (number.size() != 1 || number[0] < '1' || number[0] > '0' + circuit_count)
        return std::nullopt;
    Calc_request request;
    request.circuit = number[0] - '0';
    request.inputs.impedance = fields->items[1];
    request.inputs.frequency = fields->items[2];
    request.inputs.mf_frequency = fields->count == 4 ? fields->items[3] : "0";
    return request;
}

void Append_outcome(std::string& out, int circuit, const Calculation_outcome& outcome) {
    if (outcome.kind != Calculation_outcome::Kind::success) {
        // Circuits count from 1, so a leading 0 is enough to tell a failure from a result.
        out += "0\t";
        out += outcome.message;
        return;
    }
    out += std::to_string(circuit);
    for (const std::string& text : outcome.texts) {
        out += '\t';
        out += text;
    }
}

std::string Format_outcome(int circuit, const Calculation_outcome& outcome) {
    std::string out;
    Append_outcome(out, circuit, outcome);
    return out;
}

void Append_winding(std::string& out, const Calc_request& request,
                    const Calculation_outcome& outcome, std::string_view decimal_separator) {
    Winding_texts windings;
    // Filled beforehand, so that an entry the estimate does not write comes out as "-".
    for (auto& set : windings)
        set.fill("-");
    const Save_result estimated = Estimate_into(request.circuit, request.inputs.impedance,
                                                outcome.texts, decimal_separator, windings);
    if (!estimated.Saved()) {
        out += '\t';
        out += estimated.message;
        return;
    }
    for (const auto& set : windings) {
        for (const std::string& text : set) {
            out += '\t';
            out += text;
        }
    }
}

std::string Format_winding(const Calc_request& request, const Calculation_outcome& outcome,
                           std::string_view decimal_separator) {
    std::string out;
    Append_winding(out, request, outcome, decimal_separator);
    return out;
}

} // namespace velmora
