// Parts as they are sold: the IEC 60063 series E6, E12 and E24, capacitors
// from 1 nF to 10 000 µF and resistors from 0,1 Ω to 1000 Ω. For a
// calculated value, the nearest single part, and the best choice of two parts
// whose values add up: capacitors in parallel, resistors in series. One
// search serves both kinds.
//
// The error of a choice is |standard − calculated| / calculated. The single
// value is the nearest; on an equal error, the larger. The choice of two
// parts follows three rules, which the help states in the same words:
//  1. Two parts are offered only when their sum is nearer the calculated value
//     than the best single value; otherwise, and on an equal error, the
//     choice is the single value alone.
//  2. A pair whose smaller part is under 2 % of the larger (50 × smaller <
//     larger) counts only when its error is more than 1 percentage point
//     below the error of the best single value: a trimming part within the
//     tolerance of the larger one is not worth buying.
//  3. Of the pairs that count, the nearest; on an equal error the larger sum;
//     between pairs of the same sum (6,8+2,7 and 5,6+3,9) the one with the
//     larger first part.
// Sums are compared exactly, as whole numbers of the smallest step of the
// kind (0,1 nF; 0,01 Ω). Errors that differ by less than a 10^-12th of
// themselves are equal: the decimal values behind them differ only by their
// binary rounding.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class E_series { E6, E12, E24 };

// "E6", "E12" or "E24"; nothing for another text.
std::optional<E_series> E_series_named(std::string_view name);

// The kinds of part, each with its unit and range; two capacitors add up in
// parallel, two resistors in series.
enum class Part_kind {
    capacitor, // µF, 1 nF to 10 000 µF
    resistor   // Ω, 0,1 Ω to 1000 Ω
};

inline constexpr double smallest_standard_uF = 0.001;
inline constexpr double largest_standard_uF = 10000;
inline constexpr double smallest_standard_ohm = 0.1;
inline constexpr double largest_standard_ohm = 1000;

// A standard value: mantissa (10 to 91) × 10^exponent in the unit of its kind.
struct Standard_value {
    int mantissa = 0;
    int exponent = 0;
    double Value() const;                          // the double nearest the decimal value
    double Microfarads() const { return Value(); } // of a capacitor
    friend bool operator==(const Standard_value&, const Standard_value&) = default;
};

// The values of a series over the range of a kind, ascending.
const std::vector<Standard_value>& Values_of_series(Part_kind kind, E_series series);

// One part, or two whose values add up; `second` empty for one part.
struct Standard_choice {
    Standard_value first;
    std::optional<Standard_value> second;          // never larger than `first`
    double Value() const;                          // the double nearest the exact sum
    double Microfarads() const { return Value(); } // of capacitors
    // (standard − calculated) / calculated × 100.
    double Error_percent(double calculated) const;
};

// The nearest single value; nothing when `calculated` (in the kind's unit)
// lies outside the kind's range or is not a number.
std::optional<Standard_choice> Nearest_single(Part_kind kind, E_series series, double calculated);

// The choice of two parts by the rules above: two parts, or the single value
// alone. Nothing when `calculated` lies outside the kind's range.
std::optional<Standard_choice> Nearest_pair(Part_kind kind, E_series series, double calculated);

// Capacitors, `calculated` in µF.
inline const std::vector<Standard_value>& Values_of_series(E_series series) {
    return Values_of_series(Part_kind::capacitor, series);
}
inline std::optional<Standard_choice> Nearest_single(E_series series, double calculated) {
    return Nearest_single(Part_kind::capacitor, series, calculated);
}
inline std::optional<Standard_choice> Nearest_pair(E_series series, double calculated) {
    return Nearest_pair(Part_kind::capacitor, series, calculated);
}

// A value in the unit of its kind with the fewest digits that show it: "47",
// "4,7", "0,0047".
std::string Value_text(const Standard_value& value, std::string_view decimal_separator);
// "47", or "47+4,7" for a pair.
std::string Choice_text(const Standard_choice& choice, std::string_view decimal_separator);
// A signed percentage with two decimals: "+1,23", "-0,57"; "+0,00" for zero.
std::string Error_text(double percent, std::string_view decimal_separator);

// A value with its unit, as the window writes it. A capacitor below 1 µF is
// in nF, from 1 µF in µF: "4,7 нФ", "470 нФ", "1 мкФ", "10000 мкФ". A
// resistor is always in ohms: "0,1 Ом", "4,7 Ом", "1000 Ом".
std::string Value_with_unit_text(Part_kind kind, const Standard_value& value,
                                 std::string_view decimal_separator);
// A choice with its unit; both parts of a pair in the unit of the first:
// "27+3,9 мкФ", "6,8+1 нФ", "1+0,47 мкФ", "100+2,2 Ом".
std::string Choice_with_unit_text(Part_kind kind, const Standard_choice& choice,
                                  std::string_view decimal_separator);

} // namespace velmora
