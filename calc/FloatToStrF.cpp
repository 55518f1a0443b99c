#include "FloatToStrF.h"

#include "Number_text_paths.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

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

namespace {

constexpr std::array<std::uint64_t, 20> powers_of_ten = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

struct Quotient_and_remainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

template <std::size_t k> Quotient_and_remainder Divide_by_power(std::uint64_t n) {
    constexpr std::uint64_t divisor = powers_of_ten[k];
    return {n / divisor, n % divisor};
}

// n / 10^k and n % 10^k, k from 0 to 19, by a multiplication each: a 64-bit
// division by a variable divisor is many times slower.
Quotient_and_remainder Divide_by_power_of_ten(std::uint64_t n, int k) {
    static constexpr auto dividers = []<std::size_t... ks>(std::index_sequence<ks...>) {
        return std::array{&Divide_by_power<ks>...};
    }
    (std::make_index_sequence<powers_of_ten.size()>{});
    return dividers[k](n);
}

// Number of decimal digits of n, 1 for 0.
int Digit_count(std::uint64_t n) {
    // 1233 / 4096 is just above log10(2): the estimate is the count or one less.
    const int estimate = std::bit_width(n) * 1233 >> 12;
    return std::max(estimate + (n >= powers_of_ten[estimate] ? 1 : 0), 1);
}

// n below 10^18 as exactly 18 digits, leading zeros included.
void Write_18_digits(std::uint64_t n, char* to) {
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
    for (int i = 16; i >= 0; i -= 2) {
        std::memcpy(to + i, pairs + 2 * (n % 100), 2);
        n /= 100;
    }
}

// The expansion one digit at a time in a 128-bit word: any normal value
// whose integer part is below 2^128 and whose fraction has at most 124 bits.
Digits18 Expansion_by_digits(std::uint64_t significand, int binary_exponent) {
    char digits[48];
    int count = 0;
    int exponent = 0;
    bool sticky = false;
    if (binary_exponent >= 0) {
        count = Write_integer(Uint128{significand} << binary_exponent, digits);
        exponent = count;
    } else {
        const int fraction_bits = -binary_exponent;
        const Uint128 integer = Uint128{significand} >> fraction_bits;
        if (integer != 0)
            count = exponent = Write_integer(integer, digits);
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

// 18 significant digits as an integer from 10^17 to 10^18 - 1:
// value ≈ digits × 10^(exponent - 18).
struct Expansion {
    std::uint64_t digits;
    int exponent;
};

// The expansion in whole words: 19 fraction digits at a time, from one
// 64 × 64-bit product. For a value below 10^19 whose fraction has at most 60
// bits (a widened float from about 10^-11 up), and at least 10^-19.
std::optional<Expansion> Expansion_in_words(std::uint64_t significand, int fraction_bits) {
    const std::uint64_t integer = significand >> fraction_bits;
    const std::uint64_t mask = (std::uint64_t{1} << fraction_bits) - 1;
    std::uint64_t rest = significand & mask; // the fraction not yet written
    const auto next_19_digits = [&] {
        const Uint128 product = Uint128{rest} * powers_of_ten[19];
        rest = static_cast<std::uint64_t>(product) & mask;
        return static_cast<std::uint64_t>(product >> fraction_bits);
    };
    const std::uint64_t first = next_19_digits();
    std::uint64_t significant; // the first 19 significant digits
    bool sticky;               // anything not zero beyond them
    int exponent;
    if (integer != 0) {
        const int count = Digit_count(integer);
        if (count > 19)
            return std::nullopt;
        const auto [top, low] = Divide_by_power_of_ten(first, count);
        significant = integer * powers_of_ten[19 - count] + top;
        sticky = low != 0 || rest != 0;
        exponent = count;
    } else {
        if (first == 0)
            return std::nullopt;
        const int leading_zeros = 19 - Digit_count(first);
        const std::uint64_t second = leading_zeros > 0 ? next_19_digits() : 0;
        const auto [top, low] = Divide_by_power_of_ten(second, 19 - leading_zeros);
        significant = first * powers_of_ten[leading_zeros] + top;
        sticky = low != 0 || rest != 0;
        exponent = -leading_zeros;
    }
    std::uint64_t kept = significant / 10; // ties to even
    const std::uint64_t next = significant % 10;
    if (next > 5 || (next == 5 && (sticky || kept % 2 == 1)))
        ++kept;
    if (kept == powers_of_ten[18]) {
        kept = powers_of_ten[17];
        ++exponent;
    }
    return Expansion{kept, exponent};
}

// The exact expansion of a value's parts; nothing outside the range above.
std::optional<Expansion> Exact_expansion(const Extended_parts& parts) {
    // Normal values only: the integer part below 2^128, and at most 124
    // fraction bits so that ten times the fraction stays below 2^128.
    if (!(parts.significand >> 63) || parts.binary_exponent > 64 || parts.binary_exponent < -124)
        return std::nullopt;
    if (parts.binary_exponent < 0) {
        // Trailing zero bits dropped first: a widened float has 40 of them,
        // and its fraction then fits a 64-bit word.
        const int dropped = std::min(std::countr_zero(parts.significand), -parts.binary_exponent);
        const int fraction_bits = -parts.binary_exponent - dropped;
        if (fraction_bits <= 60)
            if (const auto expansion =
                    Expansion_in_words(parts.significand >> dropped, fraction_bits))
                return expansion;
    }
    const Digits18 by_digits = Expansion_by_digits(parts.significand, parts.binary_exponent);
    Expansion expansion{0, by_digits.exponent};
    for (const char digit : by_digits.digits)
        expansion.digits = expansion.digits * 10 + (digit - '0');
    return expansion;
}

} // namespace

std::optional<Digits18> Fast_expansion(Extended magnitude) {
    const auto expansion = Exact_expansion(Parts_of(magnitude));
    if (!expansion)
        return std::nullopt;
    Digits18 digits;
    Write_18_digits(expansion->digits, digits.digits);
    digits.exponent = expansion->exponent;
    return digits;
}

namespace {

// A non-negative value as at most 19 significant digits, value =
// 0.digits × 10^exponent, without trailing zeros (none at all for zero).
struct Short_decimal {
    char digits[19];
    int count = 0;
    int exponent = 0;
};

// The expansion rounded half up to `keep` significant digits, without
// trailing zeros.
Short_decimal Round_half_up(const Expansion& expansion, int keep) {
    Short_decimal decimal;
    if (keep < 0)
        return decimal;
    std::uint64_t kept = expansion.digits;
    int count = 18;
    decimal.exponent = expansion.exponent;
    if (keep < 18) {
        kept = Divide_by_power_of_ten(kept + powers_of_ten[17 - keep] * 5, 18 - keep).quotient;
        count = keep;
        if (kept == powers_of_ten[keep]) { // all nines carried over
            kept = 1;
            count = 1;
            ++decimal.exponent;
        }
    }
    if (kept == 0)
        return Short_decimal{};
    for (; kept % 10 == 0; kept /= 10)
        --count;
    decimal.count = count;
    for (int i = count - 1; i >= 0; --i, kept /= 10)
        decimal.digits[i] = static_cast<char>('0' + kept % 10);
    return decimal;
}

// The digit at position `place` of the fixed form's digit sequence, counted
// from the first integer digit when the value is at least 1 and from the
// first decimal otherwise.
char Digit_at(const Short_decimal& decimal, int place) {
    return place < decimal.count ? decimal.digits[place] : '0';
}

// A result text as the part before the decimal separator and the part after
// it, appended to the output in three pieces.
struct Text_pieces {
    char before[24];
    int before_size = 0;
    bool separated = false;
    char after[48];
    int after_size = 0;

    void Append_to(std::string& out, std::string_view separator) const {
        out.append(before, before_size);
        if (separated) {
            out += separator;
            out.append(after, after_size);
        }
    }
};

void Fixed_form(Text_pieces& text, const Short_decimal& decimal, int digits) {
    int next = 0;
    if (decimal.exponent > 0) {
        for (; next < decimal.exponent; ++next)
            text.before[text.before_size++] = Digit_at(decimal, next);
    } else {
        text.before[text.before_size++] = '0';
    }
    if (digits == 0)
        return;
    text.separated = true;
    const int leading_zeros = decimal.exponent > 0 ? 0 : -decimal.exponent;
    for (int i = 0; i < digits; ++i)
        text.after[text.after_size++] =
            i < leading_zeros ? '0' : Digit_at(decimal, next + i - leading_zeros);
}

void Scientific_form(Text_pieces& text, const Short_decimal& decimal, int digits) {
    text.before[text.before_size++] = decimal.digits[0];
    char* const start = text.after;
    char* to = start;
    if (decimal.count > 1) {
        text.separated = true;
        std::memcpy(to, decimal.digits + 1, decimal.count - 1);
        to += decimal.count - 1;
    } else {
        to = text.before + text.before_size; // no separator: all of it goes before
    }
    *to++ = 'E';
    const int exponent = decimal.exponent - 1;
    if (exponent < 0)
        *to++ = '-';
    char exponent_digits[12];
    const int count =
        exponent == 0 ? 0
                      : Write_integer(static_cast<unsigned>(std::abs(exponent)), exponent_digits);
    for (int pad = std::max(count, 1); pad < digits; ++pad)
        *to++ = '0';
    if (exponent == 0)
        *to++ = '0';
    std::memcpy(to, exponent_digits, count);
    to += count;
    if (text.separated)
        text.after_size = static_cast<int>(to - start);
    else
        text.before_size = static_cast<int>(to - text.before);
}

// The fast path covers the widths and decimals the program writes.
bool Fast_format_applies(int precision, int digits) {
    return precision >= 1 && precision <= 18 && digits >= 0 && digits <= 18;
}

} // namespace
} // namespace number_text

namespace number_text {
namespace {

// The text of a finite value from its parts; false where the fast path does
// not apply and nothing was written.
bool Append_fast(std::string& out, const Extended_parts& parts, bool zero, bool negative,
                 int precision, int digits, std::string_view decimal_separator) {
    if (!Fast_format_applies(precision, digits))
        return false;
    std::optional<Expansion> expansion;
    if (!zero) {
        expansion = Exact_expansion(parts);
        if (!expansion)
            return false;
    }
    // Zero expands to no digits at all.
    const Short_decimal decimal =
        expansion ? Round_half_up(*expansion, std::min(precision, expansion->exponent + digits))
                  : Short_decimal{};
    Text_pieces text;
    if (decimal.count == 0) {
        Fixed_form(text, Short_decimal{}, digits); // rounded to zero: no sign
    } else {
        if (negative)
            text.before[text.before_size++] = '-';
        if (decimal.exponent > precision)
            Scientific_form(text, decimal, digits);
        else
            Fixed_form(text, decimal, digits);
    }
    text.Append_to(out, decimal_separator);
    return true;
}

} // namespace
} // namespace number_text

void Append_FloatToStrF(std::string& out, Extended v, int precision, int digits,
                        std::string_view decimal_separator) {
    using namespace number_text;
    if (!std::isfinite(v))
        throw EInvalidOp("Invalid floating point operation");
    if (!Append_fast(out, Parts_of(v), v == 0, v < 0, precision, digits, decimal_separator))
        out += General_FloatToStrF(v, precision, digits, decimal_separator);
}

void Append_float_text(std::string& out, float v, int precision, int digits,
                       std::string_view decimal_separator) {
    using namespace number_text;
    const auto bits = std::bit_cast<std::uint32_t>(v);
    const int biased_exponent = static_cast<int>(bits >> 23 & 0xff);
    const bool zero = (bits & 0x7fffffff) == 0;
    // A normal float as the extended format holds it: the 24-bit significand
    // (with its leading 1) at the top of 64 bits.
    const bool normal = biased_exponent != 0 && biased_exponent != 0xff;
    const std::uint64_t significand = (std::uint64_t{bits & 0x7fffff} | 0x800000) << 40;
    const Extended_parts parts{significand, biased_exponent - 127 - 63};
    if ((!normal && !zero) ||
        !Append_fast(out, parts, zero, v < 0, precision, digits, decimal_separator))
        Append_FloatToStrF(out, v, precision, digits, decimal_separator);
}

std::string Float_text(float v, int precision, int digits, std::string_view decimal_separator) {
    std::string text;
    Append_float_text(text, v, precision, digits, decimal_separator);
    return text;
}

std::string FloatToStrF(Extended v, int precision, int digits, std::string_view decimal_separator) {
    std::string text;
    Append_FloatToStrF(text, v, precision, digits, decimal_separator);
    return text;
}

} // namespace velmora
