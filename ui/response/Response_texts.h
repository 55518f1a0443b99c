// How the response window writes numbers and names drivers.
#pragma once

#include "Circuit_wiring.h"

#include <QString>

#include <optional>

namespace velmora {

// `value` with `decimals` decimals and the separator in force, a true minus
// sign (U+2212) before a negative value, and a thin space between thousands
// from 10 000 up: "−3,01", "10 000". A value that rounds to zero has no sign.
QString Number_text(double value, int decimals, const QString& decimal_separator);

// A number typed into a field with the separator in force ("5,6", "0,45",
// "1e3"); nothing for anything else, such as a point where the separator is
// a comma, or an empty field.
std::optional<double> Field_number(const QString& text, const QString& decimal_separator);

// A number typed into a field of the response window, with a comma or a
// point as the decimal separator whatever the separator in force ("5,6",
// "5.6", "0,45", "1e3"): these fields never carry thousands. Nothing for
// anything else, such as an empty field, letters or both separators.
std::optional<double> Window_field_number(const QString& text);

// A value as a field shows it: the shortest text that reads back to it.
QString Field_text(double value, const QString& decimal_separator);

// "BA2 (ВЧ)", or "BA1" for a driver whose picture gives no band.
QString Driver_name(const Wired_element& driver);

} // namespace velmora
