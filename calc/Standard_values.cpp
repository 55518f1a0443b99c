#include "Standard_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>

namespace velmora {
namespace {

constexpr int e6[] = {10, 15, 22, 33, 47, 68};
constexpr int e12[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr int e24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                       33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

// The smallest value of a kind is 10 × 10^lowest_exponent, the largest
// 10 × 10^highest_exponent; 10^lowest_exponent is its step.
struct Kind_range {
    int lowest_exponent;
    int highest_exponent;
    double smallest;
    double largest;
};

// 1 nF is 10 × 10^-4 µF, 10 000 µF is 10 × 10^3 µF; 0,1 Ω is 10 × 10^-2 Ω,
// 1000 Ω is 10 × 10^2 Ω. In order of Part_kind.
constexpr Kind_range kind_ranges[] = {
    {-4, 3, smallest_standard_uF, largest_standard_uF},
    {-2, 2, smallest_standard_ohm, largest_standard_ohm},
};

const Kind_range& Range_of(Part_kind kind) {
    return kind_ranges[static_cast<int>(kind)];
}

constexpr std::int64_t Power_of_ten(int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// mantissa × 10^exponent as the nearest double: both operands of the product
// or quotient are exact, so only the result is rounded.
double Decimal(std::int64_t mantissa, int exponent) {
    return exponent >= 0
               ? static_cast<double>(mantissa * Power_of_ten(exponent))
               : static_cast<double>(mantissa) / static_cast<double>(Power_of_ten(-exponent));
}

// The values of a series and each of them in whole steps of its kind.
struct Series_table {
    std::vector<Standard_value> values;
    std::vector<std::int64_t> steps;
};

Series_table Build_series(std::span<const int> mantissas, const Kind_range& range) {
    Series_table table;
    const auto add = [&](int mantissa, int exponent) {
        table.values.push_back({mantissa, exponent});
        table.steps.push_back(mantissa * Power_of_ten(exponent - range.lowest_exponent));
    };
    for (int exponent = range.lowest_exponent; exponent < range.highest_exponent; ++exponent)
        for (int mantissa : mantissas)
            add(mantissa, exponent);
    add(10, range.highest_exponent);
    return table;
}

Series_table Build_series(E_series series, Part_kind kind) {
    static constexpr std::span<const int> mantissas[] = {e6, e12, e24};
    return Build_series(mantissas[static_cast<int>(series)], Range_of(kind));
}

const Series_table& Table_of(Part_kind kind, E_series series) {
    using enum E_series;
    using enum Part_kind;
    static const Series_table tables[2][3] = {
        {Build_series(E6, capacitor), Build_series(E12, capacitor), Build_series(E24, capacitor)},
        {Build_series(E6, resistor), Build_series(E12, resistor), Build_series(E24, resistor)},
    };
    return tables[static_cast<int>(kind)][static_cast<int>(series)];
}

// One or two values of a table (`second` < 0 for one) with their exact sum in
// steps and their relative error.
struct Candidate {
    std::ptrdiff_t first = 0;
    std::ptrdiff_t second = -1;
    std::int64_t sum = 0;
    long double error = 0;
};

// Errors this close are one tie.
bool Same_error(long double a, long double b) {
    return std::fabs(a - b) <= 1e-12L * std::max({a, b, 1e-300L});
}

// The nearer; on an equal error the larger sum, then the larger first part.
bool Better(const Candidate& a, const Candidate& b, const Series_table& table) {
    if (!Same_error(a.error, b.error))
        return a.error < b.error;
    if (a.sum != b.sum)
        return a.sum > b.sum;
    return table.steps[a.first] > table.steps[b.first];
}

// A search for one calculated value, held in steps of its kind: a double in
// µF or Ω, times 10^4 or 10^2, is still exact in the 64-bit significand of a
// long double.
class Search {
  public:
    Search(const Series_table& table, long double target) : table(table), target(target) {}

    Candidate Nearest_single() const {
        const auto& steps = table.steps;
        const auto above = std::lower_bound(steps.begin(), steps.end(), target);
        std::optional<Candidate> best;
        if (above != steps.end())
            best = Make(above - steps.begin());
        if (above != steps.begin())
            Keep_better(best, Make(above - steps.begin() - 1));
        return *best;
    }

    // For each larger part, the smaller parts on either side of what is left
    // and the smallest part that is no trim; then rules 1 and 2.
    Candidate Nearest_pair() const {
        const Candidate single = Nearest_single();
        const auto& steps = table.steps;
        std::optional<Candidate> best;
        for (std::ptrdiff_t first = 0; first < std::ssize(steps); ++first) {
            const auto begin = steps.begin(), end = begin + first + 1;
            const std::ptrdiff_t above =
                std::lower_bound(begin, end, target - steps[first]) - begin;
            const std::ptrdiff_t no_trim =
                std::partition_point(begin, end,
                                     [&](std::int64_t part) { return 50 * part < steps[first]; }) -
                begin;
            for (const std::ptrdiff_t second : {above, above - 1, no_trim}) {
                if (second < 0 || second > first)
                    continue;
                const Candidate pair = Make(first, second);
                if (Counts(pair, single))
                    Keep_better(best, pair);
            }
        }
        const bool pair_nearer =
            best && best->error < single.error && !Same_error(best->error, single.error);
        return pair_nearer ? *best : single;
    }

  private:
    Candidate Make(std::ptrdiff_t first, std::ptrdiff_t second = -1) const {
        Candidate candidate{first, second,
                            table.steps[first] + (second < 0 ? 0 : table.steps[second])};
        candidate.error = std::fabs(static_cast<long double>(candidate.sum) - target) / target;
        return candidate;
    }

    // Rule 2: a trimming part counts only for more than a percentage point.
    bool Counts(const Candidate& pair, const Candidate& single) const {
        const bool trim = 50 * table.steps[pair.second] < table.steps[pair.first];
        return !trim || single.error - pair.error > 0.01L;
    }

    void Keep_better(std::optional<Candidate>& best, const Candidate& candidate) const {
        if (!best || Better(candidate, *best, table))
            best = candidate;
    }

    const Series_table& table;
    long double target;
};

Standard_choice Choice_of(const Candidate& candidate, const Series_table& table) {
    Standard_choice choice{table.values[candidate.first], std::nullopt};
    if (candidate.second >= 0)
        choice.second = table.values[candidate.second];
    return choice;
}

// The calculated value in steps of its kind, when it lies in the kind's range.
std::optional<long double> Target_of(Part_kind kind, double calculated) {
    const Kind_range& range = Range_of(kind);
    if (!(calculated >= range.smallest && calculated <= range.largest))
        return std::nullopt;
    return static_cast<long double>(calculated) *
           static_cast<long double>(Power_of_ten(-range.lowest_exponent));
}

std::string With_separator(std::string text, std::string_view decimal_separator) {
    const auto point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimal_separator);
    return text;
}

// A capacitor from 1 µF is written in µF, a smaller one in nF.
bool In_nanofarads(Part_kind kind, const Standard_value& value) {
    return kind == Part_kind::capacitor && value.exponent < -1;
}

std::string Number_in_unit(Standard_value value, bool nanofarads,
                           std::string_view decimal_separator) {
    if (nanofarads)
        value.exponent += 3;
    return Value_text(value, decimal_separator);
}

std::string Unit_text(Part_kind kind, bool nanofarads) {
    if (kind == Part_kind::resistor)
        return " Ом";
    return nanofarads ? " нФ" : " мкФ";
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

double Standard_value::Value() const {
    return Decimal(mantissa, exponent);
}

const std::vector<Standard_value>& Values_of_series(Part_kind kind, E_series series) {
    return Table_of(kind, series).values;
}

double Standard_choice::Value() const {
    if (!second)
        return first.Value();
    const int exponent = std::min(first.exponent, second->exponent);
    return Decimal(first.mantissa * Power_of_ten(first.exponent - exponent) +
                       second->mantissa * Power_of_ten(second->exponent - exponent),
                   exponent);
}

double Standard_choice::Error_percent(double calculated) const {
    return (Value() - calculated) / calculated * 100;
}

std::optional<Standard_choice> Nearest_single(Part_kind kind, E_series series, double calculated) {
    const auto target = Target_of(kind, calculated);
    if (!target)
        return std::nullopt;
    const Series_table& table = Table_of(kind, series);
    return Choice_of(Search(table, *target).Nearest_single(), table);
}

std::optional<Standard_choice> Nearest_pair(Part_kind kind, E_series series, double calculated) {
    const auto target = Target_of(kind, calculated);
    if (!target)
        return std::nullopt;
    const Series_table& table = Table_of(kind, series);
    return Choice_of(Search(table, *target).Nearest_pair(), table);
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

std::string Value_with_unit_text(Part_kind kind, const Standard_value& value,
                                 std::string_view decimal_separator) {
    return Choice_with_unit_text(kind, {value, std::nullopt}, decimal_separator);
}

std::string Choice_with_unit_text(Part_kind kind, const Standard_choice& choice,
                                  std::string_view decimal_separator) {
    const bool nanofarads = In_nanofarads(kind, choice.first);
    std::string text = Number_in_unit(choice.first, nanofarads, decimal_separator);
    if (choice.second)
        text += "+" + Number_in_unit(*choice.second, nanofarads, decimal_separator);
    return text + Unit_text(kind, nanofarads);
}

} // namespace velmora
