// The rules of the standard parts chosen for a calculated value, checked
// against every value and pair of the series, for the tests and the fuzz
// target alike: written from the rules, not from the program's search.
#pragma once

#include "Standard_values.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace velmora::checks {

inline long double Relative_error(double standard, double calculated) {
    return std::fabs(static_cast<long double>(standard) - calculated) / calculated;
}

// A smaller part under 2 % of the larger, from the decimals themselves.
inline bool Is_trim(const Standard_value& larger, const Standard_value& smaller) {
    std::int64_t scaled = larger.mantissa;
    for (int i = smaller.exponent; i < larger.exponent; ++i)
        scaled *= 10;
    return 50 * static_cast<std::int64_t>(smaller.mantissa) < scaled;
}

// The first rule that the single value and the pair chosen for `c` break,
// or nothing: an answer exactly when c lies in the series' range; no single
// value nearer; the pair no worse than the single value and, when it has two
// parts, strictly nearer, the larger first, and a trim only for more than a
// point; no pair that counts nearer. The program takes errors within a
// relative 1e-12 of each other as a tie, and this check computes them with
// other roundings, so a value or pair counts as nearer only by more than a
// relative 1e-9: a band far wider than both, and far narrower than any
// difference a builder could see.
inline constexpr long double clearly_nearer = 1 - 1e-9L;

inline std::optional<std::string> Broken_choice_rule(Part_kind kind, E_series series, double c) {
    char shown[40];
    std::snprintf(shown, sizeof shown, " for %.17g", c);
    const auto broken = [&](const char* rule) { return std::string(rule) + shown; };
    const auto single = Nearest_single(kind, series, c);
    const auto pair = Nearest_pair(kind, series, c);
    const auto& values = Values_of_series(kind, series);
    const bool in_range = c >= values.front().Value() && c <= values.back().Value();
    if (single.has_value() != in_range || pair.has_value() != in_range)
        return broken("an answer exactly in range");
    if (!in_range)
        return std::nullopt;
    const long double single_error = Relative_error(single->Value(), c);
    const long double pair_error = Relative_error(pair->Value(), c);
    if (single->second)
        return broken("one part for the single value");
    if (pair_error > single_error)
        return broken("a pair no worse than the single value");
    if (pair->second) {
        if (!(pair_error < single_error * (1 - 1e-13L)))
            return broken("a pair strictly nearer than the single value");
        if (pair->first.Value() < pair->second->Value())
            return broken("the larger part first");
        if (Is_trim(pair->first, *pair->second) && !(single_error - pair_error > 0.01L - 1e-12L))
            return broken("a trim only for more than a point");
    } else if (!(pair->first == single->first)) {
        return broken("the single value when no pair is nearer");
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (Relative_error(values[i].Value(), c) < single_error * clearly_nearer)
            return broken("no nearer single value");
        for (std::size_t j = 0; j <= i; ++j) {
            const long double error =
                Relative_error(Standard_choice{values[i], values[j]}.Value(), c);
            if ((!Is_trim(values[i], values[j]) || single_error - error > 0.01L + 1e-12L) &&
                error < pair_error * clearly_nearer)
                return broken("no nearer pair");
        }
    }
    return std::nullopt;
}

} // namespace velmora::checks
