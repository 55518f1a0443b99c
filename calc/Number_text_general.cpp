// The general paths of reading and writing number texts.
#include "Number_text_paths.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace velmora::number_text {
namespace {

// Compares character codes directly, so the answer does not depend on the C locale.
bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads forward over a text it does not own, so the text must outlive it. Take does not check for
// the end; callers first look with Peek or At_end.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool At_end() const { return pos_ == text_.size(); }
    // At the end this gives '\0', so a test for a sign or an exponent letter simply fails there.
    char Peek() const { return At_end() ? '\0' : text_[pos_]; }
    char Take() { return text_[pos_++]; }
    bool Take_if(std::string_view prefix) {
        // An empty prefix would match everywhere, and with an empty separator a text without
        // digits would then pass as a number.
        if (prefix.empty() || text_.substr(pos_).substr(0, prefix.size()) != prefix)
            return false;
        pos_ += prefix.size();
        return true;
    }
    void Skip_spaces() {
        while (Peek() == ' ' && !At_end())
            ++pos_;
    }
    // Appends a run of decimal digits; true when there was at least one.
    bool Take_digits(std::string& into) {
        // The target may already hold characters, such as the leading '0' of General_StrToFloat,
        // so only growth counts as digits.
        const std::size_t start = into.size();
        while (!At_end() && Is_digit(Peek()))
            into += Take();
        return into.size() > start;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The exponent's digits are taken only while the exponent read so far is
// below 500; the digit that would follow stays in the text.
int Take_exponent(Cursor& cursor) {
    int exponent = 0;
    // "4999" is taken whole, as 4, 49, 499, 4999, which is the largest result. "5000" stops at 500
    // and leaves a '0', on which General_StrToFloat rejects the text. With no digits the result is
    // 0.
    while (!cursor.At_end() && Is_digit(cursor.Peek()) && exponent < 500)
        exponent = exponent * 10 + (cursor.Take() - '0');
    return exponent;
}

// Correctly rounded to extended, whatever the process's numeric locale.
Extended Decimal_to_extended(const std::string& c_number) {
    // Created on the first call and kept from then on. The "C" locale expects '.', which
    // General_StrToFloat writes whatever separator the text used.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    errno = 0;
    return strtold_l(c_number.c_str(), nullptr, c_locale);
}

[[noreturn]] void Reject(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// A non-negative value as significant digits: value = 0.digits * 10^exponent.
struct Decimal {
    std::string digits; // no trailing zeros; empty for zero
    int exponent = 0;   // number of digits before the point
};

// The decimal expansion of v to 18 significant digits.
Decimal Expand(Extended magnitude) {
    Decimal decimal;
    // Zero must leave digits empty; its expansion would be eighteen '0' characters instead.
    if (magnitude == 0)
        return decimal;
    const Digits18 expansion = General_expansion(magnitude);
    // The array has no terminating null, so its length is passed. Trailing zeros stay until
    // Round_half_up strips them.
    decimal.digits.assign(expansion.digits, sizeof expansion.digits);
    decimal.exponent = expansion.exponent;
    return decimal;
}

void Strip_trailing_zeros(Decimal& decimal) {
    while (!decimal.digits.empty() && decimal.digits.back() == '0')
        decimal.digits.pop_back();
}

// Half up, keeping `keep` significant digits.
void Round_half_up(Decimal& decimal, int keep) {
    // The first digit lies at least one place past the one that decides the rounding, so the
    // result is zero: 0.009 to one decimal has exponent -2 and keep -1.
    if (keep < 0) {
        decimal = {};
        return;
    }
    // keep may be 0, and the first digit then decides: 0.06 to one decimal drops its 6, carries
    // into an empty string and becomes "1" with exponent 0, which is 0.1.
    if (static_cast<std::size_t>(keep) < decimal.digits.size()) {
        const bool up = decimal.digits[keep] >= '5';
        decimal.digits.resize(keep);
        if (up) {
            // The carry turns nines into zeros until a smaller digit takes it. If all were nines,
            // a new leading 1 moves the point: 9.96 to one decimal keeps "99", which becomes "100"
            // with exponent 2, or 10.0.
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
    // Needed even when nothing was cut, because Expand delivers 2.5 as "25" followed by sixteen
    // zeros.
    Strip_trailing_zeros(decimal);
}

std::string Fixed_form(const Decimal& decimal, int digits, std::string_view separator) {
    std::string integer_part = "0";
    std::string fraction = decimal.digits;
    // Digits "15" with exponent 3 are padded to "150", all of it integer part. With exponent -1,
    // "5" gets one zero in front and reads 0.05.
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

// Needs at least one digit. Here `digits` is the minimum width of the exponent, not a count of
// decimals: "15" with decimal exponent 20 and digits 4 gives 1.5E0019.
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

// Copies the text piece by piece into C notation, so "-,5" with separator "," becomes "-0.5". What
// the cursor cannot consume causes a rejection, which keeps forms strtold would accept, such as
// "inf" or hexadecimal, from reaching it.
Extended General_StrToFloat(std::string_view text, std::string_view decimal_separator) {
    Cursor cursor(text);
    std::string number; // the same number in the C library's notation
    cursor.Skip_spaces();
    if (cursor.Peek() == '+' || cursor.Peek() == '-')
        number += cursor.Take();
    number += '0'; // a lone separator reads as 0
    bool has_mantissa = cursor.Take_digits(number);
    if (cursor.Take_if(decimal_separator)) {
        has_mantissa = true;
        number += '.';
        cursor.Take_digits(number);
    }
    if (!has_mantissa)
        Reject(text);
    if (cursor.Peek() == 'E' || cursor.Peek() == 'e') {
        cursor.Take();
        number += 'e';
        if (cursor.Peek() == '+' || cursor.Peek() == '-')
            number += cursor.Take();
        // An exponent letter without digits counts as exponent 0, so "2E" becomes "02e0".
        number += std::to_string(Take_exponent(cursor));
    }
    cursor.Skip_spaces();
    if (!cursor.At_end())
        Reject(text);
    const Extended value = Decimal_to_extended(number);
    if (std::isinf(value))
        Reject(text); // beyond the extended range
    return value;
}

Digits18 General_expansion(Extended magnitude) {
    char buffer[64];
    // The fixed offsets below rely on a finite value without a minus sign: the first digit is at
    // 0, the point at 1, the other 17 digits from 2, 'e' at 19 and the signed exponent at 20.
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude); // d.ddddddddddddddddde±x
    Digits18 expansion;
    expansion.digits[0] = buffer[0];
    std::memcpy(expansion.digits + 1, buffer + 2, 17);
    // One is added because the point moves in front of the first digit: 1.5 is printed with
    // exponent 0 and stored as 0.15 × 10^1.
    expansion.exponent = std::atoi(buffer + 20) + 1;
    return expansion;
}

std::string General_FloatToStrF(Extended v, int precision, int digits,
                                std::string_view decimal_separator) {
    if (!std::isfinite(v))
        throw EInvalidOp("Invalid floating point operation");
    Decimal decimal = Expand(std::fabs(v));
    // Precision limits the significant digits, and exponent + digits is how many reach the last
    // decimal. Digits "12345" with exponent 2 and digits 2 keep four and give 12.35.
    Round_half_up(decimal, std::min(precision, decimal.exponent + digits));
    // Returns before the sign is chosen, so -0.001 with two decimals reads as 0.00 without a
    // minus.
    if (decimal.digits.empty())
        return Fixed_form(Decimal{}, digits, decimal_separator);
    const std::string sign = v < 0 ? "-" : "";
    // Tested after rounding, since a carry can raise the exponent: 999.9 with precision 3 and
    // digits 0 rounds to 1000, whose exponent 4 selects 1E3.
    if (decimal.exponent > precision)
        return sign + Scientific_form(decimal, digits, decimal_separator);
    return sign + Fixed_form(decimal, digits, decimal_separator);
}

} // namespace velmora::number_text
