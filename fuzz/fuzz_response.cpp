// The frequency response of a calculation and the standard parts of a value,
// from arbitrary input. Input: the circuit (1 to 6 from the first byte), the
// series and the kind of part (second byte), a 64-bit value, then the texts of
// Edit1, Edit2 and Edit3 separated by TABs.
//
// For any value the standard-part search answers exactly when it lies in the
// kind's range; its single value is then as near as any value of the series,
// its choice of two parts is no worse than that value and as near as any pair
// that counts (a trim only when it gains more than a percentage point), and
// their texts read back to their values.
// For a successful calculation the response either refuses a part of zero
// value or gives finite levels and a finite positive load at every frequency
// asked; for circuit 2 the drivers' voltages add up to the source.
#include "Calculation.h"
#include "Fuzz_support.h"
#include "Response.h"
#include "Standard_choice_rules.h"
#include "Standard_values.h"
#include "StrToFloat.h"

#include <cstring>
#include <stdexcept>

namespace {

using namespace velmora;
using namespace velmora::fuzz;

void Check_standard_values(Part_kind kind, E_series series, double c) {
    if (const auto broken = checks::Broken_choice_rule(kind, series, c))
        Fail(*broken);
    const auto single = Nearest_single(kind, series, c);
    const auto pair = Nearest_pair(kind, series, c);
    if (!single)
        return;
    for (const Standard_value& value : {single->first, pair->first}) {
        const auto read = static_cast<double>(StrToFloat(Value_text(value, ","), ","));
        Expect(std::fabs(read - value.Value()) <= 1e-15 * value.Value(),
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
    const auto kind = static_cast<Part_kind>(data[1] / 3 % 2);
    double value;
    std::memcpy(&value, data + 2, sizeof value);
    Check_standard_values(kind, series, value);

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
