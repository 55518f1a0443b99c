// Capacitors as they are sold: the IEC 60063 series E6, E12 and E24 from
// 1 nF to 10 000 µF, the nearest single value and the nearest pair of values
// in parallel for a calculated capacitance.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class E_series { E6, E12, E24 };

// "E6", "E12" or "E24"; nothing for another text.
std::optional<E_series> E_series_named(std::string_view name);

// A standard value: mantissa (10 to 91) × 10^exponent µF.
struct Standard_value {
    int mantissa = 0;
    int exponent = 0;
    double Microfarads() const;
    friend bool operator==(const Standard_value&, const Standard_value&) = default;
};

// The values of a series from 1 nF to 10 000 µF, ascending.
const std::vector<Standard_value>& Values_of_series(E_series series);

inline constexpr double smallest_standard_uF = 0.001;
inline constexpr double largest_standard_uF = 10000;

// A choice of one or two parts in parallel; `second` empty for one part.
struct Standard_choice {
    Standard_value first;
    std::optional<Standard_value> second; // never larger than `first`
    double Microfarads() const;
    // (standard − calculated) / calculated × 100.
    double Error_percent(double calculated) const;
};

// The nearest single value by relative error, the larger on a tie; nothing
// when `calculated` lies outside 1 nF to 10 000 µF (or is not a number).
std::optional<Standard_choice> Nearest_single(E_series series, double calculated);

// The nearest sum of two values (which may be equal) by relative error; on a
// tie the larger sum, then the pair with the larger first part. Nothing when
// `calculated` lies outside 1 nF to 10 000 µF.
std::optional<Standard_choice> Nearest_pair(E_series series, double calculated);

// A value in µF with the fewest digits that show it: "47", "4,7", "0,0047".
std::string Value_text(const Standard_value& value, std::string_view decimal_separator);
// "47", or "47+4,7" for a pair.
std::string Choice_text(const Standard_choice& choice, std::string_view decimal_separator);
// A signed percentage with two decimals: "+1,23", "-0,57"; "+0,00" for zero.
std::string Error_text(double percent, std::string_view decimal_separator);

} // namespace velmora
