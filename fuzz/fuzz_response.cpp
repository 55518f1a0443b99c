// The frequency response and the standard capacitors of a calculation, from
// arbitrary input. Input: the circuit (1 to 6 from the first byte), the
// series (second byte), a 64-bit capacitance, then the texts of Edit1, Edit2
// and Edit3 separated by TABs.
//
// For any capacitance the standard-value search answers exactly when it lies
// in 1 nF to 10 000 µF; its single value and its pair are then as near as any
// value or pair of the series, and their texts read back to their values.
// For a successful calculation the response either refuses a part of zero
// value or gives finite levels and a finite positive load at every frequency
// asked; for circuit 2 the drivers' voltages add up to the source.
#include "Calculation.h"
#include "Fuzz_support.h"
#include "Response.h"
#include "Standard_values.h"
#include "StrToFloat.h"

#include <cstring>
#include <stdexcept>

namespace {

using namespace velmora;
using namespace velmora::fuzz;

double Error(double standard, double calculated) {
    return std::fabs(standard - calculated) / calculated;
}

void Check_standard_values(E_series series, double c) {
    const auto single = Nearest_single(series, c);
    const auto pair = Nearest_pair(series, c);
    const bool in_range = c >= smallest_standard_uF && c <= largest_standard_uF;
    Expect(single.has_value() == in_range && pair.has_value() == in_range,
           "an answer exactly in range for " + Shown(c));
    if (!in_range)
        return;
    const auto& values = Values_of_series(series);
    const double single_error = Error(single->Microfarads(), c);
    const double pair_error = Error(pair->Microfarads(), c);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double a = values[i].Microfarads();
        Expect(Error(a, c) >= single_error * (1 - 1e-12), "a nearer single value for " + Shown(c));
        for (std::size_t j = 0; j <= i; ++j)
            Expect(Error(a + values[j].Microfarads(), c) >= pair_error * (1 - 1e-12),
                   "a nearer pair for " + Shown(c));
    }
    Expect(!pair->second || pair->first.Microfarads() >= pair->second->Microfarads(),
           "the larger part first");
    for (const Standard_value& value : {single->first, pair->first}) {
        const auto read = static_cast<double>(StrToFloat(Value_text(value, ","), ","));
        Expect(std::fabs(read - value.Microfarads()) <= 1e-15 * value.Microfarads(),
               "the value text reads back: " + Value_text(value, ","));
    }
}

void Check_response(int circuit, const Input_texts& inputs) {
    const Calculation_outcome outcome = Calculate(circuit, inputs, ",");
    if (outcome.kind != Calculation_outcome::Kind::success)
        return;
    const double impedance = static_cast<double>(Read_float(inputs.impedance, ","));
    const Part_values values = Part_values_of_texts(outcome.texts, ",");
    for (const double f : Log_spaced_frequencies(10, 40000, 7)) {
        Response_point point;
        try {
            point = Response_at(circuit, impedance, values, f);
        } catch (const std::domain_error&) {
            bool zero = false;
            for (const double value : values)
                zero = zero || value == 0;
            Expect(zero, "a refusal only for a part of zero value");
            return;
        }
        for (const double level : point.driver_level)
            Expect(std::isfinite(level) && level >= level_floor, "a finite level");
        Expect(std::isfinite(point.impedance) && point.impedance > 0, "a finite load");
        Expect(std::isfinite(point.phase) && std::fabs(point.phase) <= 90 + 1e-9, "a phase");
        if (circuit == 2)
            Expect(std::fabs(point.sum_level) < 1e-6, "circuit 2 sums to 0 dB");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10)
        return 0;
    const int circuit = 1 + data[0] % circuit_count;
    const auto series = static_cast<E_series>(data[1] % 3);
    double capacitance;
    std::memcpy(&capacitance, data + 2, sizeof capacitance);
    Check_standard_values(series, capacitance);

    const std::string_view rest(reinterpret_cast<const char*>(data + 10), size - 10);
    std::vector<std::string> fields(3, "0");
    std::size_t start = 0;
    for (std::size_t i = 0; i < fields.size() && start <= rest.size(); ++i) {
        const std::size_t tab = std::min(rest.find('\t', start), rest.size());
        fields[i] = std::string(rest.substr(start, tab - start));
        start = tab + 1;
    }
    Check_response(circuit, {fields[0], fields[1], fields[2]});
    return 0;
}
