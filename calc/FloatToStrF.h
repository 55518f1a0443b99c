// The text of a result: fixed-point format with a scientific fallback.
#pragma once

#include "Float_faults.h"

#include <string>
#include <string_view>

namespace velmora {

// Fixed format with `digits` decimals, the value rounded half up to at most
// `precision` significant digits (from its 18-digit decimal expansion). A
// value with more than `precision` integer digits is written in scientific
// form, e.g. 795774720 with precision 8 and 2 digits as "7,9577472E08".
std::string FloatToStrF(Extended v, int precision, int digits, std::string_view decimal_separator);

// The same text appended to `out`, which allocates nothing once `out` has room.
void Append_FloatToStrF(std::string& out, Extended v, int precision, int digits,
                        std::string_view decimal_separator);

// FloatToStrF of a 32-bit float widened to extended, without the widening.
std::string Float_text(float v, int precision, int digits, std::string_view decimal_separator);
void Append_float_text(std::string& out, float v, int precision, int digits,
                       std::string_view decimal_separator);

} // namespace velmora
