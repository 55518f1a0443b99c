#include "StrToFloat.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace velmora {
namespace {

bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool At_end() const { return pos_ == text_.size(); }
    char Peek() const { return At_end() ? '\0' : text_[pos_]; }
    char Take() { return text_[pos_++]; }
    bool Take_if(std::string_view prefix) {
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
    while (!cursor.At_end() && Is_digit(cursor.Peek()) && exponent < 500)
        exponent = exponent * 10 + (cursor.Take() - '0');
    return exponent;
}

// Correctly rounded to extended, whatever the process's numeric locale.
Extended Decimal_to_extended(const std::string& c_number) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    errno = 0;
    return strtold_l(c_number.c_str(), nullptr, c_locale);
}

[[noreturn]] void Reject(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

} // namespace

Extended StrToFloat(std::string_view text, std::string_view decimal_separator) {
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

float Read_float(std::string_view text, std::string_view decimal_separator) {
    return Store_float(StrToFloat(text, decimal_separator));
}

} // namespace velmora
