// Reading a number from the text of an input field.
#pragma once

#include "Float_faults.h"

#include <string_view>

namespace velmora {

// The number a text denotes, formed in extended precision. Accepted: leading
// and trailing spaces, an optional sign, digits with an optional decimal
// separator (at least one of the two), an optional exponent "E"/"e" with an
// optional sign and up to the digits read while the exponent is below 500.
// Anything else, or a value beyond the extended range, raises EConvertError.
// The text is UTF-8; the separator is the user's (a comma in Russian).
Extended StrToFloat(std::string_view text, std::string_view decimal_separator);

// StrToFloat followed by the checked 32-bit store (EOverflow beyond it).
float Read_float(std::string_view text, std::string_view decimal_separator);

} // namespace velmora
