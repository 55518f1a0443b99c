// The build sheet of a design: every part that goes on the board (filter,
// Zobel networks, notches, pads) with its calculated and standard value, a
// resistor's power at the design's amplifier power and a coil's winding and
// wire. The same fields make the CSV, the copy from the window's parts table
// and the printed table.
#pragma once

#include "Design.h"
#include "Design_parts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The parts with their powers (Resistor_powers), as the sheet lists them.
struct Sheet_parts {
    std::vector<Design_part> parts;            // as Parts_of gives them
    std::vector<std::optional<double>> powers; // W, one per part; nothing but for a resistor
};

// The parts of `design` and their powers; no power at all where
// Resistor_powers cannot find them (a part of zero value, no amplifier power
// or R).
Sheet_parts Sheet_parts_of(const Design& design);

// The columns of the sheet, in the order of Sheet_fields:
//   Обозначение, Назначение, Головка, Расчётное, Единица, Стандартное,
//   Ошибка %, Провод Ом, h мм, l м, N, d мм, m кг, Мощность Вт
// (the order of velmora-calc --parts' fields).
const std::vector<std::string>& Sheet_header();

// A part's fields under Sheet_header, numbers with `decimal_separator`,
// empty where a field does not apply:
//   mark; purpose ("фильтр", "цепь Цобеля", "режекторный контур",
//   "аттенюатор"); the driver of a network's or pad's part ("BA2"); the value
//   as assembled with calculated parts (a filter part as the main window
//   shows it: capacitors two decimals, coils three; another capacitor or
//   resistor two decimals, or three significant digits below 1; another coil
//   three decimals); "мкФ", "мГн" or "Ом"; the standard value ("27+3,9") and
//   its error in percent (with a series); the coil's wire in ohms, three
//   decimals (while the wire is simulated); the winding's h, l, N, d, m (a
//   network's coil, and a filter coil whose wire is simulated); the power in
//   watts (Power_text), for a resistor; the warnings' tokens (Warning_token),
//   separated by spaces.
std::vector<std::string> Sheet_fields(const Design_part& part, std::optional<double> power_w,
                                      std::string_view decimal_separator);

// Watts with two decimals, or as many as show three significant digits
// below 1: "49.85", "0.123".
std::string Power_text(double watts, std::string_view decimal_separator);

// The CSV of the sheet: the header and one record per part (Sheet_fields
// with a decimal point), UTF-8, RFC 4180.
std::string Parts_csv(const Sheet_parts& sheet);

// Tab-separated lines of the header and the parts whose indexes are given
// (all of them when none are), each line ended by LF, numbers with
// `decimal_separator`: what a spreadsheet takes from the clipboard.
std::string Parts_tsv(const Sheet_parts& sheet, const std::vector<std::size_t>& rows,
                      std::string_view decimal_separator);

// A part as the printed sheet shows it: the value with its unit, the
// standard value with its unit and error, and what it takes: a resistor's
// power ("12,3 Вт"), a coil's winding with its wire
// ("h 14 мм, l 18,8 м, N 143, d 0,98 мм, провод 0,436 Ом").
struct Printed_part {
    std::string mark, purpose, calculated, standard, rating;
};
Printed_part Printed_part_of(const Design_part& part, std::optional<double> power_w,
                             std::string_view decimal_separator);

} // namespace velmora
