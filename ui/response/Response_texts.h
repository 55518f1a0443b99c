// How the response window writes numbers and names drivers.
#pragma once

#include "Circuit_wiring.h"

#include <QString>

namespace velmora {

// `value` with `decimals` decimals and the separator in force, a true minus
// sign (U+2212) before a negative value, and a thin space between thousands
// from 10 000 up: "−3,01", "10 000". A value that rounds to zero has no sign.
QString Number_text(double value, int decimals, const QString& decimal_separator);

// "BA2 (ВЧ)", or "BA1" for a driver whose picture gives no band.
QString Driver_name(const Wired_element& driver);

} // namespace velmora
