/*
 * Turns a design's parts into text: rows of fields for the CSV and the clipboard, and a shorter
 * printed form with units. Sheet_parts_of gathers the parts and their powers; Parts_csv and
 * Parts_tsv pass each pair to Sheet_fields, while Printed_part_of words a single part. They share
 * the helpers for values and powers, so a number is rounded alike in each output. The vectors
 * `parts` and `powers` are read with one index and must keep the same length.
 */
#include "Build_sheet.h"

#include "Csv.h"
#include "Part_limits.h"
#include "Resistor_power.h"

#include <cstdio>
#include <stdexcept>

namespace velmora {
namespace {

std::string With_separator(std::string text, std::string_view decimal_separator) {
    // Only the first point is replaced, and a text without one, such as "143", comes back
    // unchanged.
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimal_separator);
    return text;
}

std::string Fixed(double value, int decimals, std::string_view decimal_separator) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return With_separator(buffer, decimal_separator);
}

// Two decimals, or as many as show three significant digits below 1.
int Decimals_for(double value) {
    int decimals = 2;
    // Each multiplication by ten needed to reach 1 adds a decimal: 0.0123 takes two, giving four
    // decimals and "0.0123". Zero and negative values skip the loop and keep two; the limit of 12
    // ends it for tiny values.
    for (double scaled = value; scaled > 0 && scaled < 1 && decimals < 12; scaled *= 10)
        ++decimals;
    return decimals;
}

std::string Value_text(const Design_part& part, std::string_view decimal_separator) {
    const bool filter = part.role == Part_role::filter;
    // Coils are handled first, so they get three decimals in any role; the role only chooses
    // between the shown and the calculated value.
    if (part.kind == Component_kind::inductor)
        return Fixed(filter ? part.shown : part.calculated, 3, decimal_separator);
    if (filter)
        return Fixed(part.shown, 2, decimal_separator);
    return Fixed(part.calculated, Decimals_for(part.calculated), decimal_separator);
}

const char* Unit_of(Component_kind kind) {
    // With no default label, a compiler that checks enum switches can point out a kind added
    // later.
    switch (kind) {
    case Component_kind::capacitor:
        return "мкФ";
    case Component_kind::inductor:
        return "мГн";
    case Component_kind::resistor:
        break;
    }
    return "Ом";
}

const char* Purpose_of(Part_role role) {
    switch (role) {
    case Part_role::filter:
        return "фильтр";
    case Part_role::zobel:
        return "цепь Цобеля";
    case Part_role::notch:
        return "режекторный контур";
    case Part_role::pad_series:
    case Part_role::pad_parallel:
        break;
    }
    return "аттенюатор";
}

bool Winding_shown(const Design_part& part) {
    // Must be asked before Winding_text, which dereferences the winding unchecked. A filter coil
    // also needs a wire resistance above zero; a coil in another role needs only its winding.
    return part.winding && (part.role != Part_role::filter || part.wire_resistance > 0);
}

std::string Winding_text(const Design_part& part, std::string_view decimal_separator) {
    const auto& texts = part.winding->texts;
    // The winding's numbers are already text, so only their separator is changed here.
    const auto item = [&](Winding_item i) { return With_separator(texts[i], decimal_separator); };
    return "h " + item(winding_h) + " мм, l " + item(winding_l) + " м, N " + item(winding_N) +
           ", d " + item(winding_d) + " мм";
}

std::string Tsv_line(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i > 0 ? "\t" : "") + fields[i];
    return line + '\n';
}

} // namespace

Sheet_parts Sheet_parts_of(const Design& design) {
    Sheet_parts sheet;
    sheet.parts = Parts_of(design);
    try {
        sheet.powers = Resistor_powers(design, sheet.parts);
    } catch (const std::domain_error&) {
        // Fills in one empty power per part, so that powers[i] stays a valid index for the writers
        // and the sheet is still made, just without powers.
        sheet.powers.assign(sheet.parts.size(), std::nullopt);
    }
    return sheet;
}

const std::vector<std::string>& Sheet_header() {
    // Built on the first call and kept, so the returned reference stays valid. The names from "h
    // мм" to "m кг" head the winding loop in Sheet_fields and must match its items in number and
    // order.
    static const std::vector<std::string> header{
        "Обозначение", "Назначение", "Головка",   "Расчётное",   "Единица",
        "Стандартное", "Ошибка %",   "Провод Ом", "h мм",        "l м",
        "N",           "d мм",       "m кг",      "Мощность Вт", "Предупреждение"};
    return header;
}

std::string Power_text(double watts, std::string_view decimal_separator) {
    return Fixed(watts, Decimals_for(watts), decimal_separator);
}

std::vector<std::string> Sheet_fields(const Design_part& part, std::optional<double> power_w,
                                      std::string_view decimal_separator) {
    // A field that does not apply is still added, as an empty string, or the later ones would
    // slide under the wrong headings. Drivers count from zero and a negative number means none: 1
    // is written as "BA2".
    std::vector<std::string> fields{
        part.mark,
        Purpose_of(part.role),
        part.driver < 0 ? "" : "BA" + std::to_string(part.driver + 1),
        Value_text(part, decimal_separator),
        Unit_of(part.kind),
        part.standard ? Choice_text(*part.standard, decimal_separator) : "",
        part.standard ? Error_text(part.standard->Error_percent(part.calculated), decimal_separator)
                      : "",
        part.wire_resistance > 0 ? Fixed(part.wire_resistance, 3, decimal_separator) : ""};
    // Runs over all the items even when no winding is shown, to hold their columns open.
    for (std::size_t item = 0; item < winding_item_count; ++item)
        fields.push_back(Winding_shown(part)
                             ? With_separator(part.winding->texts[item], decimal_separator)
                             : "");
    fields.push_back(power_w ? Power_text(*power_w, decimal_separator) : "");
    std::string warnings;
    for (const Part_warning warning : part.warnings)
        warnings += (warnings.empty() ? "" : " ") + Warning_token(warning);
    fields.push_back(warnings);
    return fields;
}

std::string Parts_csv(const Sheet_parts& sheet) {
    std::string csv = Csv_record(Sheet_header());
    // A decimal comma would make Csv_record quote each number that has one; the point avoids that.
    for (std::size_t i = 0; i < sheet.parts.size(); ++i)
        csv += Csv_record(Sheet_fields(sheet.parts[i], sheet.powers[i], "."));
    return csv;
}

std::string Parts_tsv(const Sheet_parts& sheet, const std::vector<std::size_t>& rows,
                      std::string_view decimal_separator) {
    std::string text = Tsv_line(Sheet_header());
    const auto add = [&](std::size_t i) {
        // An index past the end is skipped silently. The given order is kept, and an index given
        // twice is written twice.
        if (i < sheet.parts.size())
            text += Tsv_line(Sheet_fields(sheet.parts[i], sheet.powers[i], decimal_separator));
    };
    // When no rows are given this loop writes all the parts and the one after it has nothing to
    // do.
    if (rows.empty())
        for (std::size_t i = 0; i < sheet.parts.size(); ++i)
            add(i);
    for (const std::size_t i : rows)
        add(i);
    return text;
}

Printed_part Printed_part_of(const Design_part& part, std::optional<double> power_w,
                             std::string_view decimal_separator) {
    Printed_part printed;
    printed.mark = part.mark;
    printed.purpose = Purpose_text(part);
    const std::string unit = std::string(" ") + Unit_of(part.kind);
    printed.calculated = Value_text(part, decimal_separator) + unit;
    if (part.standard)
        printed.standard =
            Choice_text(*part.standard, decimal_separator) + unit + " (" +
            Error_text(part.standard->Error_percent(part.calculated), decimal_separator) + " %)";
    if (power_w)
        printed.rating = Power_text(*power_w, decimal_separator) + " Вт";
    // Replaces a power set just above, so it has to come before the wire is appended.
    if (Winding_shown(part))
        printed.rating = Winding_text(part, decimal_separator);
    // Appends to whatever rating is there; the comma is left out when the wire stands alone.
    if (part.wire_resistance > 0)
        printed.rating += (printed.rating.empty() ? "" : ", ") + std::string("провод ") +
                          Fixed(part.wire_resistance, 3, decimal_separator) + " Ом";
    return printed;
}

} // namespace velmora
