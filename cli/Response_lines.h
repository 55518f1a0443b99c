// The two velmora-calc options that go beyond the window's texts: the
// standard capacitors of a result (--series) and the frequency response of
// one request (--response).
#pragma once

#include "Calc_lines.h"
#include "Response_analysis.h"
#include "Standard_values.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The frequencies a response may be asked for, in hertz: far beyond the
// audio band the levels of the solved network stop being finite numbers.
inline constexpr double response_lowest_frequency = 0.1;
inline constexpr double response_highest_frequency = 1e7;
inline constexpr int response_most_frequencies = 100000;

struct Response_range {
    double low = 10;
    double high = 40000;
    int count = 121;
};

// "FMIN:FMAX:N" with 0.1 ≤ FMIN < FMAX ≤ 10 000 000 (Hz) and
// 2 ≤ N ≤ 100000; the numbers with a point or with `decimal_separator`.
// Nothing for anything else.
std::optional<Response_range> Parse_response_range(std::string_view text,
                                                   std::string_view decimal_separator);

// Eight fields, each led by a TAB: for C1 and then C3 the nearest single
// standard capacitor, its error, the choice of two in parallel "A+B" (or the
// single value alone, by the rules of Nearest_pair) and its error, all in µF.
// Both are chosen, and their errors taken, from the unrounded value of the
// calculation, not from its rounded text. "-" in all four for a capacitor
// the circuit does not show or outside the series' range; the request is
// one that calculates.
std::string Format_series(const Calc_request& request, E_series series,
                          std::string_view decimal_separator);

// The header and one line per frequency of a successful request; with a
// series, the nearest single standard capacitors, chosen from the unrounded
// values, replace the calculated ones that lie in its range. Throws
// std::domain_error when the values used cannot be solved (a part of zero
// value).
std::string Format_response(const Calc_request& request, const Calculation_outcome& outcome,
                            const Response_range& range, std::optional<E_series> series,
                            std::string_view decimal_separator);

// The same table for circuit `number` with each point from `at`, which may
// throw std::domain_error.
std::string Format_response_table(int number, const Response_range& range,
                                  const Response_function& at, std::string_view decimal_separator);

// `value` with `decimals` decimals after `decimal_separator`; a value that
// rounds to zero without a sign (a phase of -0.001° reads 0.00, not -0.00).
std::string Fixed_text(double value, int decimals, std::string_view decimal_separator);

// The message for a request whose values cannot be solved.
extern const char* const response_unsolvable_message;

} // namespace velmora
