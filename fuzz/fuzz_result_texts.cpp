// The texts the program writes and later reads back: result values (precision
// 8 with 2 or 3 decimals) and winding estimates (precision 10 with 0, 1 or 2
// decimals). Input: one byte choosing the format and the decimal separator,
// then a 32-bit float, then optionally a second one, the impedance R.
//
// Every text written for a finite value reads back, with StrToFloat and with
// the 32-bit store, to within half a step of the coarser of its two limits
// (decimals, significant digits). A rounded result whose text keeps all its
// digits reads back to exactly the same float. The winding estimate of a
// displayed inductance either fails with a floating-point fault or writes
// texts that read back in the same way.
#include "Estimate_winding.h"
#include "FloatToStrF.h"
#include "Fuzz_support.h"
#include "Rounding.h"
#include "StrToFloat.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <optional>

namespace {

using namespace velmora;
using namespace velmora::fuzz;

struct Format {
    int precision;
    int digits;
};
constexpr Format formats[] = {{8, 2}, {8, 3}, {10, 0}, {10, 1}, {10, 2}};
constexpr int winding_digits[winding_item_count] = {0, 1, 0, 2, 2};

float Float_at(const std::uint8_t* bytes) {
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Half the coarser of the decimal step and the last significant digit's step.
Extended Tolerance(Extended v, Format format) {
    const Extended decimal_step = std::pow(10.0L, -format.digits);
    if (v == 0)
        return decimal_step / 2;
    const Extended order = std::floor(std::log10(std::fabs(v)));
    const Extended digit_step = std::pow(10.0L, order + 1 - format.precision);
    return std::max(decimal_step, digit_step) / 2 * (1 + 1e-12L) + std::pow(10.0L, order - 16);
}

void Check_form(std::string_view text, std::string_view separator, Format format) {
    const std::size_t exponent = text.find('E');
    if (exponent != std::string_view::npos) {
        Expect(text.size() - exponent - 1 >= static_cast<std::size_t>(format.digits),
               Quoted(text) + " has too few exponent digits");
        return;
    }
    const std::size_t point = text.find(separator);
    if (format.digits == 0)
        Expect(point == std::string_view::npos, Quoted(text) + " has decimals");
    else
        Expect(point != std::string_view::npos && text.size() - point - separator.size() ==
                                                      static_cast<std::size_t>(format.digits),
               Quoted(text) + " does not have " + std::to_string(format.digits) + " decimals");
}

// The text of v, checked to read back; returns the 32-bit value read back.
float Write_and_read(float v, Format format, std::string_view separator) {
    const std::string text = FloatToStrF(v, format.precision, format.digits, separator);
    const std::string what = Quoted(text) + " written for " + Shown(v);
    Check_form(text, separator, format);
    Extended back = 0;
    float stored = 0;
    try {
        back = StrToFloat(text, separator);
        stored = Read_float(text, separator);
    } catch (const std::exception& error) {
        Fail(what + " cannot be read back: " + error.what());
    }
    Expect(std::fabs(back - v) <= Tolerance(v, format), what + " reads back as " + Shown(back));
    return stored;
}

void Check_nonfinite(float v, Format format, std::string_view separator) {
    try {
        FloatToStrF(v, format.precision, format.digits, separator);
    } catch (const EInvalidOp&) {
        return;
    }
    Fail("a text was written for " + Shown(v));
}

// Rounds v as a result of its kind and shows it; the value a save reads back.
std::optional<float> Shown_result(float v, bool capacitance, std::string_view separator) {
    const Format format = capacitance ? formats[0] : formats[1];
    float rounded = 0;
    try {
        rounded = capacitance ? Round_capacitance(v) : Round_inductance(v);
    } catch (const EOverflow&) {
        const Extended scaled = static_cast<Extended>(v) * (capacitance ? 100 : 1000);
        Expect(std::isinf(static_cast<float>(scaled)), "rounding " + Shown(v) + " overflowed");
        return std::nullopt;
    }
    const float back = Write_and_read(rounded, format, separator);
    const bool all_digits_kept = rounded < std::pow(10.0L, format.precision - format.digits);
    Expect(!all_digits_kept || back == rounded,
           "the rounded result " + Shown(rounded) + " reads back as " + Shown(back));
    return back;
}

void Check_winding(float inductance, float impedance, std::string_view separator) {
    if (!(impedance > 0 && impedance <= 1000))
        return; // the validation lets no other impedance through
    Winding_estimate estimate;
    try {
        estimate = Estimate_winding(inductance, Winding_resistance(impedance), separator);
    } catch (const EMathError&) {
        return; // the save stops with its message; nothing is written
    } catch (const std::exception& error) {
        Fail("Estimate_winding(" + Shown(inductance) + ") raised " + error.what());
    }
    for (int item = 0; item < winding_item_count; ++item) {
        const Format format{10, winding_digits[item]};
        Expect(estimate.texts[item] ==
                   FloatToStrF(estimate.values[item], format.precision, format.digits, separator),
               "winding text " + Quoted(estimate.texts[item]) + " is not the value's text");
        Write_and_read(estimate.values[item], format, separator);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5)
        return 0;
    const Format format = formats[data[0] % 5];
    const std::string_view separator = all_separators[data[0] / 5 % 3];
    const float v = Float_at(data + 1);

    if (!std::isfinite(v)) {
        Check_nonfinite(v, format, separator);
        return 0;
    }
    Write_and_read(v, format, separator);
    if (v < 0)
        return 0; // results and estimates are never negative
    Shown_result(v, true, separator);
    const auto inductance = Shown_result(v, false, separator);
    if (inductance && size >= 9)
        Check_winding(*inductance, Float_at(data + 5), separator);
    return 0;
}
