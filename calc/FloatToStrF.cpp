#include "FloatToStrF.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmora {
namespace {

// A non-negative value as significant digits: value = 0.digits * 10^exponent.
struct Decimal {
    std::string digits; // no trailing zeros; empty for zero
    int exponent = 0;   // number of digits before the point
};

// The decimal expansion of v to 18 significant digits.
Decimal Expand(Extended magnitude) {
    Decimal decimal;
    if (magnitude == 0)
        return decimal;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude); // d.ddddddddddddddddde±x
    decimal.digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
    decimal.exponent = std::atoi(buffer + 20) + 1;
    return decimal;
}

void Strip_trailing_zeros(Decimal& decimal) {
    while (!decimal.digits.empty() && decimal.digits.back() == '0')
        decimal.digits.pop_back();
}

// Half up, keeping `keep` significant digits.
void Round_half_up(Decimal& decimal, int keep) {
    if (keep < 0) {
        decimal = {};
        return;
    }
    if (static_cast<std::size_t>(keep) < decimal.digits.size()) {
        const bool up = decimal.digits[keep] >= '5';
        decimal.digits.resize(keep);
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && decimal.digits[i] == '9'; --i)
                decimal.digits[i] = '0';
            if (i >= 0) {
                ++decimal.digits[i];
            } else {
                decimal.digits.insert(decimal.digits.begin(), '1');
                ++decimal.exponent;
            }
        }
    }
    Strip_trailing_zeros(decimal);
}

std::string Fixed_form(const Decimal& decimal, int digits, std::string_view separator) {
    std::string integer_part = "0";
    std::string fraction = decimal.digits;
    if (decimal.exponent > 0) {
        fraction.resize(std::max<std::size_t>(fraction.size(), decimal.exponent), '0');
        integer_part = fraction.substr(0, decimal.exponent);
        fraction.erase(0, decimal.exponent);
    } else {
        fraction.insert(0, -decimal.exponent, '0');
    }
    fraction.resize(digits, '0'); // rounding left no more digits than these
    if (digits == 0)
        return integer_part;
    return integer_part + std::string(separator) + fraction;
}

std::string Scientific_form(const Decimal& decimal, int digits, std::string_view separator) {
    std::string text(1, decimal.digits[0]);
    if (decimal.digits.size() > 1)
        text += std::string(separator) + decimal.digits.substr(1);
    const int exponent = decimal.exponent - 1;
    std::string exponent_digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(exponent_digits.size()) < digits)
        exponent_digits.insert(0, digits - exponent_digits.size(), '0');
    return text + "E" + (exponent < 0 ? "-" : "") + exponent_digits;
}

} // namespace

std::string FloatToStrF(Extended v, int precision, int digits, std::string_view decimal_separator) {
    if (!std::isfinite(v))
        throw EInvalidOp("Invalid floating point operation");
    Decimal decimal = Expand(std::fabs(v));
    Round_half_up(decimal, std::min(precision, decimal.exponent + digits));
    if (decimal.digits.empty())
        return Fixed_form(Decimal{}, digits, decimal_separator);
    const std::string sign = v < 0 ? "-" : "";
    if (decimal.exponent > precision)
        return sign + Scientific_form(decimal, digits, decimal_separator);
    return sign + Fixed_form(decimal, digits, decimal_separator);
}

} // namespace velmora
