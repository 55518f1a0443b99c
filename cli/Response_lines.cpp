/*
 * Checks the frequency range asked for and builds the tab-separated text of the standard
 * capacitors and of the response table. Numbers come in with a point or the caller's separator and
 * go out with the separator. Format_response settles the part values first, then hands
 * Format_response_table a function of frequency, so the same table can also be filled from another
 * network. The text is returned whole and nothing is printed here.
 */
#include "Response_lines.h"

#include "Response.h"
#include "StrToFloat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace velmora {
namespace {

// The whole text must be a number: with a comma as separator "0,5" becomes 0.5, while "1,000.5"
// becomes "1.000.5" and is refused at the second point. An empty separator would be found at
// position 0 and put a point in front of the text, hence the test. from_chars also reads "inf" and
// "nan", which isfinite turns away.
std::optional<double> Parse_number(std::string text, std::string_view decimal_separator) {
    if (const auto at = text.find(decimal_separator);
        !decimal_separator.empty() && at != std::string::npos)
        text.replace(at, decimal_separator.size(), ".");
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool Shows_capacitor(int circuit, int value_label) {
    return Mode_of_circuit(circuit).results[value_label];
}

} // namespace

std::string Fixed_text(double value, int decimals, std::string_view decimal_separator) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // True when only a sign, zeros and a point are left: with 2 decimals -0.004 prints as "-0.00"
    // and loses its sign, -0.006 prints as "-0.01" and keeps it. This must come before the
    // separator replaces the point that the test looks for.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimal_separator);
    return text;
}

const char* const response_unsolvable_message =
    "Частотные характеристики не рассчитываются: номинал детали равен нулю.";

std::optional<Response_range> Parse_response_range(std::string_view text,
                                                   std::string_view decimal_separator) {
    const auto first = text.find(':');
    const auto second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto low = Parse_number(std::string(text.substr(0, first)), decimal_separator);
    const auto high =
        Parse_number(std::string(text.substr(first + 1, second - first - 1)), decimal_separator);
    // A third colon stays in this text and stops from_chars early, so "10:100:5:7" is refused like
    // a count with trailing letters.
    const std::string_view count_text = text.substr(second + 1);
    int count = 0;
    const auto [end, error] =
        std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
    if (!low || !high || error != std::errc() || end != count_text.data() + count_text.size())
        return std::nullopt;
    const bool in_limits =
        *low >= response_lowest_frequency && *low < *high && *high <= response_highest_frequency;
    if (!in_limits || count < 2 || count > response_most_frequencies)
        return std::nullopt;
    return Response_range{*low, *high, count};
}

std::string Format_series(const Calc_request& request, E_series series,
                          std::string_view decimal_separator) {
    const auto unrounded = Unrounded_results(request.circuit, request.inputs, decimal_separator);
    std::string out;
    for (const int label : {value_C1, value_C3}) {
        const double calculated = unrounded ? static_cast<double>((*unrounded)[label]) : 0;
        const auto single = Nearest_single(series, calculated);
        const auto pair = Nearest_pair(series, calculated);
        // Four dashes keep the columns of C3 in place when C1 has no choice.
        if (!Shows_capacitor(request.circuit, label) || !single || !pair) {
            out += "\t-\t-\t-\t-";
            continue;
        }
        for (const Standard_choice& choice : {*single, *pair})
            out += "\t" + Choice_text(choice, decimal_separator) + "\t" +
                   Error_text(choice.Error_percent(calculated), decimal_separator);
    }
    return out;
}

std::string Format_response(const Calc_request& request, const Calculation_outcome& outcome,
                            const Response_range& range, std::optional<E_series> series,
                            std::string_view decimal_separator) {
    const int circuit = request.circuit;
    const double impedance =
        static_cast<double>(Read_float(request.inputs.impedance, decimal_separator));
    // The shown, rounded texts supply the values first. With a series, C1 and C3 are then chosen
    // afresh from the unrounded results, since rounding could tip a value near the middle of two
    // standard ones to the wrong side; the other values stay as shown.
    Part_values values = Part_values_of_texts(outcome.texts, decimal_separator);
    const auto unrounded =
        series ? Unrounded_results(circuit, request.inputs, decimal_separator) : std::nullopt;
    if (unrounded)
        for (const int label : {value_C1, value_C3})
            if (const auto single =
                    Nearest_single(*series, static_cast<double>((*unrounded)[label])))
                values[label] = single->Microfarads();
    return Format_response_table(
        circuit, range,
        [&](double frequency) { return Response_at(circuit, impedance, values, frequency); },
        decimal_separator);
}

std::string Format_response_table(int number, const Response_range& range,
                                  const Response_function& at, std::string_view decimal_separator) {
    std::string out = "f";
    for (const Wired_element* driver : Drivers_of_circuit(number))
        out += std::string("\t") + driver->mark;
    out += "\tsum\tZ\tZ_phase\n";
    // Each row relies on driver_level having the order and count of Drivers_of_circuit, which
    // wrote the header. A throw from `at` passes through here before any text is returned.
    for (const double frequency : Log_spaced_frequencies(range.low, range.high, range.count)) {
        const Response_point point = at(frequency);
        out += Fixed_text(frequency, 2, decimal_separator);
        for (const double level : point.driver_level)
            out += "\t" + Fixed_text(level, 3, decimal_separator);
        out += "\t" + Fixed_text(point.sum_level, 3, decimal_separator);
        out += "\t" + Fixed_text(point.impedance, 3, decimal_separator);
        out += "\t" + Fixed_text(point.phase, 2, decimal_separator) + "\n";
    }
    return out;
}

} // namespace velmora
