#include "Standard_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

namespace velmora {
namespace {

constexpr int e6[] = {10, 15, 22, 33, 47, 68};
constexpr int e12[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr int e24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                       33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

// 1 nF is 10 × 10^-4 µF and 10 000 µF is 10 × 10^3 µF.
constexpr int lowest_exponent = -4;
constexpr int highest_exponent = 3;

std::vector<Standard_value> Build_series(std::span<const int> mantissas) {
    std::vector<Standard_value> values;
    for (int exponent = lowest_exponent; exponent < highest_exponent; ++exponent)
        for (int mantissa : mantissas)
            values.push_back({mantissa, exponent});
    values.push_back({10, highest_exponent});
    return values;
}

bool In_range(double calculated) {
    return calculated >= smallest_standard_uF && calculated <= largest_standard_uF;
}

// Relative errors this close are one tie: the decimal values behind them
// differ only by their binary rounding.
bool Same_error(long double a, long double b) {
    return std::fabs(a - b) <= 1e-12L * std::max({a, b, 1e-300L});
}

long double Relative_error(double standard, double calculated) {
    return std::fabs(static_cast<long double>(standard) - calculated) / calculated;
}

// True when `candidate` is to be preferred to `best` for `calculated`.
bool Better(const Standard_choice& candidate, const Standard_choice& best, double calculated) {
    const long double a = Relative_error(candidate.Microfarads(), calculated);
    const long double b = Relative_error(best.Microfarads(), calculated);
    if (!Same_error(a, b))
        return a < b;
    if (candidate.Microfarads() != best.Microfarads())
        return candidate.Microfarads() > best.Microfarads();
    return candidate.first.Microfarads() > best.first.Microfarads();
}

std::string With_separator(std::string text, std::string_view decimal_separator) {
    const auto point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimal_separator);
    return text;
}

} // namespace

std::optional<E_series> E_series_named(std::string_view name) {
    if (name == "E6")
        return E_series::E6;
    if (name == "E12")
        return E_series::E12;
    if (name == "E24")
        return E_series::E24;
    return std::nullopt;
}

double Standard_value::Microfarads() const {
    // Both operands are exact, so the quotient is the double nearest the value.
    return exponent >= 0 ? mantissa * std::pow(10.0, exponent)
                         : mantissa / std::pow(10.0, -exponent);
}

const std::vector<Standard_value>& Values_of_series(E_series series) {
    static const std::vector<Standard_value> values[] = {Build_series(e6), Build_series(e12),
                                                         Build_series(e24)};
    return values[static_cast<int>(series)];
}

double Standard_choice::Microfarads() const {
    return first.Microfarads() + (second ? second->Microfarads() : 0.0);
}

double Standard_choice::Error_percent(double calculated) const {
    return (Microfarads() - calculated) / calculated * 100;
}

std::optional<Standard_choice> Nearest_single(E_series series, double calculated) {
    if (!In_range(calculated))
        return std::nullopt;
    const auto& values = Values_of_series(series);
    const auto above = std::lower_bound(
        values.begin(), values.end(), calculated,
        [](const Standard_value& value, double c) { return value.Microfarads() < c; });
    Standard_choice best{*above, std::nullopt};
    if (above != values.begin()) {
        const Standard_choice below{*std::prev(above), std::nullopt};
        if (Better(below, best, calculated))
            best = below;
    }
    return best;
}

std::optional<Standard_choice> Nearest_pair(E_series series, double calculated) {
    if (!In_range(calculated))
        return std::nullopt;
    const auto& values = Values_of_series(series);
    std::optional<Standard_choice> best;
    const auto consider = [&](const Standard_choice& candidate) {
        if (!best || Better(candidate, *best, calculated))
            best = candidate;
    };
    // For each larger part, the smaller parts on either side of what is left.
    for (auto first = values.begin(); first != values.end(); ++first) {
        const double rest = calculated - first->Microfarads();
        const auto end = std::next(first);
        const auto above =
            std::lower_bound(values.begin(), end, rest, [](const Standard_value& value, double r) {
                return value.Microfarads() < r;
            });
        if (above != end)
            consider({*first, *above});
        if (above != values.begin())
            consider({*first, *std::prev(above)});
    }
    return best;
}

std::string Value_text(const Standard_value& value, std::string_view decimal_separator) {
    std::string digits = std::to_string(value.mantissa);
    int point = static_cast<int>(digits.size()) + value.exponent; // digits before the point
    if (point >= static_cast<int>(digits.size()))
        return digits + std::string(point - digits.size(), '0');
    if (point <= 0) {
        digits.insert(0, std::string(-point, '0'));
        point = 0;
    }
    std::string whole = point > 0 ? digits.substr(0, point) : "0";
    std::string fraction = digits.substr(point);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? whole : whole + std::string(decimal_separator) + fraction;
}

std::string Choice_text(const Standard_choice& choice, std::string_view decimal_separator) {
    std::string text = Value_text(choice.first, decimal_separator);
    if (choice.second)
        text += "+" + Value_text(*choice.second, decimal_separator);
    return text;
}

std::string Error_text(double percent, std::string_view decimal_separator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%+.2f", percent);
    std::string text = buffer;
    if (text == "-0.00")
        text = "+0.00";
    return With_separator(text, decimal_separator);
}

} // namespace velmora
