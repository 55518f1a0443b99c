// The two ways of reading and writing number texts. StrToFloat and
// FloatToStrF take a fast path for the usual short decimals and fall back to
// the general one elsewhere; both give the same bits. Internal: the tests and
// the fuzz target that compare the paths call them directly.
#pragma once

#include "Float_faults.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora::number_text {

// General reader: the text rewritten in C notation and read by strtold, which
// rounds correctly. Same contract as StrToFloat.
Extended General_StrToFloat(std::string_view text, std::string_view decimal_separator);

// Fast reader: a text of StrToFloat's form whose digits fit a 64-bit integer
// and whose decimal scale is at most 27 either way, read as one correctly
// rounded multiplication or division of exact values. Nothing for any other
// text, including a rejected one.
std::optional<Extended> Fast_StrToFloat(std::string_view text, std::string_view decimal_separator);

// 18 significant digits of a positive finite value, correctly rounded (ties
// to even) as printf's "%.17Le" gives them: value ≈ 0.digits × 10^exponent.
struct Digits18 {
    char digits[18];
    int exponent;
};

// printf's expansion.
Digits18 General_expansion(Extended magnitude);

// The exact expansion with 128-bit integers, for values from about 4e-19 to
// 3e38; nothing outside that range.
std::optional<Digits18> Fast_expansion(Extended magnitude);

// General writer: strings throughout, digits from printf. Same contract as
// FloatToStrF.
std::string General_FloatToStrF(Extended v, int precision, int digits,
                                std::string_view decimal_separator);

} // namespace velmora::number_text
