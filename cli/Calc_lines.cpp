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
    Winding_texts windings;
    for (auto& set : windings)
        set.fill("-");
    const Save_result estimated = Estimate_into(request.circuit, request.inputs.impedance,
                                                outcome.texts, decimal_separator, windings);
    if (!estimated.Saved())
        return "\t" + estimated.message;
    std::string out;
    for (const auto& set : windings)
        for (const std::string& text : set)
            out += "\t" + text;
    return out;
}

} // namespace velmora
