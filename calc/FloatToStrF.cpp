#include "FloatToStrF.h"

#include "Number_text_paths.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velmora {
namespace number_text {
namespace {

using Uint128 = unsigned __int128;

// The x87 extended format: an explicit 64-bit significand and a biased
// 15-bit exponent, value = significand × 2^(exponent - 16383 - 63).
struct Extended_parts {
    std::uint64_t significand;
    int binary_exponent;
};

Extended_parts Parts_of(Extended v) {
    std::uint64_t significand;
    std::uint16_t sign_and_exponent;
    std::memcpy(&significand, &v, sizeof significand);
    std::memcpy(&sign_and_exponent, reinterpret_cast<const char*>(&v) + 8,
                sizeof sign_and_exponent);
    return {significand, (sign_and_exponent & 0x7fff) - 16383 - 63};
}

// Writes the decimal digits of n (not 0) at `to`; returns how many.
template <class Word> int Write_integer(Word n, char* to) {
    char reversed[40];
    int count = 0;
    for (; n != 0; n /= 10)
        reversed[count++] = static_cast<char>('0' + static_cast<int>(n % 10));
    for (int i = 0; i < count; ++i)
        to[i] = reversed[count - 1 - i];
    return count;
}

// Appends the decimal digits of the fraction held in the low `fraction_bits`
// bits of `significand` until there are 19 significant ones; true when more
// would follow. Ten times the fraction must fit the word.
template <class Word>
bool Write_fraction(Word significand, int fraction_bits, char* digits, int& count, int& exponent) {
    const Word mask = (Word{1} << fraction_bits) - 1;
    Word fraction = significand & mask;
    while (count < 19 && fraction != 0) {
        fraction *= 10;
        const int digit = static_cast<int>(fraction >> fraction_bits);
        fraction &= mask;
        if (count == 0 && digit == 0)
            --exponent; // a leading zero of a value below 1
        else
            digits[count++] = static_cast<char>('0' + digit);
    }
    return fraction != 0;
}

// Rounds the 19 digits and what follows them (`sticky`: anything not zero
// beyond) to 18, ties to even.
Digits18 Round_to_18(const char* digits, bool sticky, int exponent) {
    Digits18 expansion;
    std::memcpy(expansion.digits, digits, 18);
    expansion.exponent = exponent;
    const char next = digits[18];
    const bool odd = (digits[17] - '0') % 2 == 1;
    if (next < '5' || (next == '5' && !sticky && !odd))
        return expansion;
    int i = 17;
    for (; i >= 0 && expansion.digits[i] == '9'; --i)
        expansion.digits[i] = '0';
    if (i >= 0) {
        ++expansion.digits[i];
    } else {
        expansion.digits[0] = '1';
        ++expansion.exponent;
    }
    return expansion;
}

} // namespace

std::optional<Digits18> Fast_expansion(Extended magnitude) {
    const Extended_parts parts = Parts_of(magnitude);
    // Normal values only: the integer part below 2^128, and at most 124
    // fraction bits so that ten times the fraction stays below 2^128.
    if (!(parts.significand >> 63) || parts.binary_exponent > 64 || parts.binary_exponent < -124)
        return std::nullopt;
    char digits[48];
    int count = 0;
    int exponent = 0;
    bool sticky = false;
    if (parts.binary_exponent >= 0) {
        count = Write_integer(Uint128{parts.significand} << parts.binary_exponent, digits);
        exponent = count;
    } else {
        // Trailing zero bits dropped first: a widened float has 40 of them,
        // and its fraction then fits a 64-bit word.
        const int dropped = std::min(std::countr_zero(parts.significand), -parts.binary_exponent);
        const std::uint64_t significand = parts.significand >> dropped;
        const int fraction_bits = -parts.binary_exponent - dropped;
        const Uint128 integer = Uint128{significand} >> fraction_bits;
        if (integer != 0)
            count = exponent = Write_integer(static_cast<std::uint64_t>(integer), digits);
        if (fraction_bits <= 60)
            sticky =
                Write_fraction<std::uint64_t>(significand, fraction_bits, digits, count, exponent);
        else
            sticky = Write_fraction<Uint128>(significand, fraction_bits, digits, count, exponent);
    }
    for (; count < 19; ++count)
        digits[count] = '0';
    for (int i = 19; i < count; ++i)
        sticky = sticky || digits[i] != '0';
    return Round_to_18(digits, sticky, exponent);
}

namespace {

// A non-negative value as at most 19 significant digits, value =
// 0.digits × 10^exponent, without trailing zeros (none at all for zero).
struct Short_decimal {
    char digits[19];
    int count = 0;
    int exponent = 0;
};

void Strip_trailing_zeros(Short_decimal& decimal) {
    while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '0')
        --decimal.count;
}

// Half up, keeping `keep` significant digits.
void Round_half_up(Short_decimal& decimal, int keep) {
    if (keep < 0) {
        decimal = {};
        return;
    }
    if (keep < decimal.count) {
        const bool up = decimal.digits[keep] >= '5';
        decimal.count = keep;
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && decimal.digits[i] == '9'; --i)
                decimal.digits[i] = '0';
            if (i >= 0) {
                ++decimal.digits[i];
            } else {
                std::memmove(decimal.digits + 1, decimal.digits, keep);
                decimal.digits[0] = '1';
                ++decimal.count;
                ++decimal.exponent;
            }
        }
    }
    Strip_trailing_zeros(decimal);
}

// The digit at position `place` of the fixed form's digit sequence, counted
// from the first integer digit when the value is at least 1 and from the
// first decimal otherwise.
char Digit_at(const Short_decimal& decimal, int place) {
    return place < decimal.count ? decimal.digits[place] : '0';
}

void Append_fixed(std::string& out, const Short_decimal& decimal, int digits,
                  std::string_view separator) {
    int next = 0;
    if (decimal.exponent > 0) {
        for (; next < decimal.exponent; ++next)
            out += Digit_at(decimal, next);
    } else {
        out += '0';
    }
    if (digits == 0)
        return;
    out += separator;
    const int leading_zeros = decimal.exponent > 0 ? 0 : -decimal.exponent;
    for (int i = 0; i < digits; ++i)
        out += i < leading_zeros ? '0' : Digit_at(decimal, next + i - leading_zeros);
}

void Append_scientific(std::string& out, const Short_decimal& decimal, int digits,
                       std::string_view separator) {
    out += decimal.digits[0];
    if (decimal.count > 1) {
        out += separator;
        out.append(decimal.digits + 1, decimal.count - 1);
    }
    out += 'E';
    const int exponent = decimal.exponent - 1;
    if (exponent < 0)
        out += '-';
    char exponent_digits[12];
    const int count = Write_integer(static_cast<unsigned>(std::abs(exponent)), exponent_digits);
    const int width = exponent == 0 ? 1 : count;
    for (int pad = width; pad < digits; ++pad)
        out += '0';
    if (exponent == 0)
        out += '0';
    else
        out.append(exponent_digits, count);
}

// The fast path covers the widths and decimals the program writes.
bool Fast_format_applies(int precision, int digits) {
    return precision >= 1 && precision <= 18 && digits >= 0 && digits <= 18;
}

} // namespace
} // namespace number_text

void Append_FloatToStrF(std::string& out, Extended v, int precision, int digits,
                        std::string_view decimal_separator) {
    using namespace number_text;
    if (!std::isfinite(v))
        throw EInvalidOp("Invalid floating point operation");
    const Extended magnitude = std::fabs(v);
    std::optional<Digits18> expansion;
    if (magnitude != 0)
        expansion = Fast_expansion(magnitude);
    if ((magnitude != 0 && !expansion) || !Fast_format_applies(precision, digits)) {
        out += General_FloatToStrF(v, precision, digits, decimal_separator);
        return;
    }
    Short_decimal decimal;
    if (expansion) {
        std::memcpy(decimal.digits, expansion->digits, 18);
        decimal.count = 18;
        decimal.exponent = expansion->exponent;
    }
    Round_half_up(decimal, std::min(precision, decimal.exponent + digits));
    if (decimal.count == 0) {
        Append_fixed(out, Short_decimal{}, digits, decimal_separator);
        return;
    }
    if (v < 0)
        out += '-';
    if (decimal.exponent > precision)
        Append_scientific(out, decimal, digits, decimal_separator);
    else
        Append_fixed(out, decimal, digits, decimal_separator);
}

std::string FloatToStrF(Extended v, int precision, int digits, std::string_view decimal_separator) {
    std::string text;
    Append_FloatToStrF(text, v, precision, digits, decimal_separator);
    return text;
}

} // namespace velmora
