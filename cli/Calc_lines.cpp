#include "Calc_lines.h"

#include "Save_report.h"

#include <vector>

namespace velmora {
namespace {

std::vector<std::string_view> Split_tabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
    return fields;
}

void Append_estimate(std::string& out, const std::optional<Winding_estimate>& estimate) {
    for (int item = 0; item < winding_item_count; ++item)
        out += "\t" + (estimate ? estimate->texts[item] : std::string("-"));
}

} // namespace

std::optional<Calc_request> Parse_calc_line(std::string_view line) {
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    const auto fields = Split_tabs(line);
    if (fields.size() < 3 || fields.size() > 4)
        return std::nullopt;
    const std::string_view number = fields[0];
    if (number.size() != 1 || number[0] < '1' || number[0] > '0' + circuit_count)
        return std::nullopt;
    Calc_request request;
    request.circuit = number[0] - '0';
    request.inputs = {std::string(fields[1]), std::string(fields[2]),
                      fields.size() == 4 ? std::string(fields[3]) : std::string("0")};
    return request;
}

std::string Format_outcome(int circuit, const Calculation_outcome& outcome) {
    if (outcome.kind != Calculation_outcome::Kind::success)
        return "0\t" + outcome.message;
    std::string out = std::to_string(circuit);
    for (const std::string& text : outcome.texts)
        out += "\t" + text;
    return out;
}

std::string Format_winding(const Calc_request& request, const Calculation_outcome& outcome,
                           std::string_view decimal_separator) {
    try {
        const Winding_update update =
            Estimate_windings(request.circuit, request.inputs.impedance, outcome.texts[value_L1],
                              outcome.texts[value_L3], decimal_separator);
        std::string out;
        Append_estimate(out, update.l1);
        Append_estimate(out, update.l3);
        return out;
    } catch (const std::exception&) {
        return std::string("\t") + zero_inductance_message;
    }
}

} // namespace velmora
