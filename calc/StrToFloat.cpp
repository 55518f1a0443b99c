/*
 * Reads decimal text into an Extended by a fast path with a general one behind it. A Scan passes
 * over the text once and gathers the digits in a 64-bit integer, while the fractional digits and
 * the exponent merge into one power of ten. When both are exact, a single multiplication or
 * division gives the value. Any other text, malformed or only too long or out of scale, gives
 * nothing and is left to General_StrToFloat to judge.
 */
#include "StrToFloat.h"

#include "Number_text_paths.h"

#include <array>
#include <cstdint>

namespace velmora {
namespace number_text {
namespace {

bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

// 10^0 to 10^27: each is exact in the 64-bit significand (5^27 < 2^64).
constexpr int largest_exact_power = 27;
constexpr std::array<Extended, largest_exact_power + 1> exact_powers_of_ten = [] {
    std::array<Extended, largest_exact_power + 1> powers{};
    Extended power = 1;
    for (Extended& entry : powers) {
        entry = power;
        // The last pass makes 10^28, which is no longer exact, but it is never stored.
        power *= 10;
    }
    return powers;
}();

// The reader's position in the text, with the digits it has gathered.
struct Scan {
    std::string_view text;
    std::size_t pos = 0;
    std::uint64_t significand = 0;
    bool fits = true; // false once the digits exceed 64 bits

    bool At(char c) const { return pos < text.size() && text[pos] == c; }
    bool At_digit() const { return pos < text.size() && Is_digit(text[pos]); }
    bool At_separator(std::string_view separator) const {
        if (separator.size() == 1)
            return At(separator[0]);
        // The separator may be several UTF-8 bytes. An empty one must not match, or a text without
        // digits would pass as having a mantissa.
        return !separator.empty() && text.substr(pos).starts_with(separator);
    }
    void Skip_spaces() {
        while (At(' '))
            ++pos;
    }
    // Takes a run of digits into the significand; returns how many.
    std::size_t Take_digits() {
        const std::size_t start = pos;
        for (; At_digit(); ++pos) {
            const unsigned digit = text[pos] - '0';
            constexpr std::uint64_t limit = UINT64_MAX / 10; // ends in ...615
            // Tested before multiplying: after 1844674407370955161 a digit 5 still fits, a 6 does
            // not. Past that the significand wraps, but fits stays false and the caller drops it.
            if (significand > limit || (significand == limit && digit > UINT64_MAX % 10))
                fits = false;
            significand = significand * 10 + digit;
        }
        return pos - start;
    }
};

} // namespace

std::optional<Extended> Fast_StrToFloat(std::string_view text, std::string_view decimal_separator) {
    Scan scan{text};
    scan.Skip_spaces();
    bool negative = false;
    if (scan.At('+') || scan.At('-'))
        negative = text[scan.pos++] == '-';
    bool has_mantissa = scan.Take_digits() > 0;
    long scale = 0;
    if (scan.At_separator(decimal_separator)) {
        scan.pos += decimal_separator.size();
        has_mantissa = true;
        scale = -static_cast<long>(scan.Take_digits());
    }
    if (!has_mantissa || !scan.fits)
        return std::nullopt;
    if (scan.At('E') || scan.At('e')) {
        ++scan.pos;
        bool exponent_negative = false;
        if (scan.At('+') || scan.At('-'))
            exponent_negative = text[scan.pos++] == '-';
        int exponent = 0;
        // The bound keeps the exponent at 4999 or less, so it cannot overflow. In "1E5000" the
        // loop stops after 500 and the leftover 0 fails the end test below.
        while (scan.At_digit() && exponent < 500)
            exponent = exponent * 10 + (text[scan.pos++] - '0');
        // "1,25E3" has significand 125 and scale -2 + 3 = 1, which gives 1250.
        scale += exponent_negative ? -exponent : exponent;
    }
    scan.Skip_spaces();
    if (scan.pos != text.size())
        return std::nullopt;
    // Zero needs no power of ten, so "0E400" is settled here, ahead of the scale test. The sign is
    // kept.
    if (scan.significand == 0)
        return negative ? -Extended{0} : Extended{0};
    if (scale < -largest_exact_power || scale > largest_exact_power)
        return std::nullopt;
    // Both operands are exact, so the one rounding is the correct one.
    const Extended significand = static_cast<Extended>(scan.significand);
    const Extended value = scale >= 0 ? significand * exact_powers_of_ten[scale]
                                      : significand / exact_powers_of_ten[-scale];
    return negative ? -value : value;
}

} // namespace number_text

Extended StrToFloat(std::string_view text, std::string_view decimal_separator) {
    if (const auto value = number_text::Fast_StrToFloat(text, decimal_separator))
        return *value;
    return number_text::General_StrToFloat(text, decimal_separator);
}

float Read_float(std::string_view text, std::string_view decimal_separator) {
    return Store_float(StrToFloat(text, decimal_separator));
}

} // namespace velmora
