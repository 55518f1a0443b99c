// A whole calculation from three arbitrary field texts, and the save that may
// follow it. Input lines: the circuit number (from the table), the decimal separator,
// then the texts of Edit1, Edit2 and Edit3.
//
// Calculate never lets an exception out and never reaches the validation's
// catch-all. It succeeds only for inputs inside the circuit's limits, and for
// those it either succeeds or fails in the calculation itself. On success the
// circuit's value texts read back as non-negative numbers (unchanged when all
// their digits are kept), the other labels read "0", and the save can use
// them: the circuit number reads back, the winding estimate fails only for a
// displayed inductance of 0, its texts read back, and the report has the
// lines of its circuit. On failure every value label reads "0".
#include "Calculation.h"
#include "FloatToStrF.h"
#include "Fuzz_support.h"
#include "Save_report.h"
#include "StrToFloat.h"
#include "Write_report.h"

#include <optional>

namespace {

using namespace velmora;
using namespace velmora::fuzz;
using Kind = Calculation_outcome::Kind;

struct Limits {
    float lowest; // the value must exceed 0 and be at least this
    float highest;
};

std::optional<float> Within(std::string_view text, std::string_view separator, Limits limits) {
    try {
        const float value = Read_float(text, separator);
        if (value > 0 && value >= limits.lowest && value <= limits.highest)
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Whether every field the circuit reads lies within its limits.
bool Inputs_in_range(int circuit, const Input_texts& inputs, std::string_view separator) {
    if (!Within(inputs.impedance, separator, {0, 1000}))
        return false;
    if (!Mode_of_circuit(circuit).three_way)
        return Within(inputs.frequency, separator, {20, 20000}).has_value();
    const auto lf = Within(inputs.frequency, separator, {20, 5000});
    const auto mf = Within(inputs.mf_frequency, separator, {500, 15000});
    return lf && mf && *mf >= *lf;
}

bool Same(const Calculation_outcome& a, const Calculation_outcome& b) {
    return a.kind == b.kind && a.message == b.message && a.texts == b.texts;
}

void Check_value_text(const std::string& text, int label, std::string_view separator) {
    const int digits = (label == value_C1 || label == value_C3) ? 2 : 3;
    float back = 0;
    try {
        back = Read_float(text, separator);
    } catch (const std::exception& error) {
        Fail("result text " + Quoted(text) + " cannot be read back: " + error.what());
    }
    Expect(back >= 0 && std::isfinite(back),
           "result text " + Quoted(text) + " reads as " + Shown(back));
    if (back < std::pow(10.0L, 8 - digits))
        Expect(FloatToStrF(back, 8, digits, separator) == text,
               "result text " + Quoted(text) + " is not written again the same");
}

// The lines of a report: its fixed frame (the banner's four, two empty lines,
// two headings, the circuit's name and two rules), one line per input field
// the circuit reads, its result lines and five lines per estimated coil.
std::size_t Report_line_count(const Circuit_mode& mode) {
    const std::size_t frame = 11, input_fields = mode.three_way ? 3 : 2;
    return frame + input_fields + mode.result_lines.size() + 5 * mode.coils.size();
}

// What the save does with the displayed results, up to the file's bytes.
void Check_save(int circuit, const Input_texts& inputs, const Calculation_outcome& outcome,
                std::string_view separator) {
    const Circuit_mode& mode = Mode_of_circuit(circuit);
    Expect(Circuit_to_save(std::to_string(circuit), separator) == std::optional(circuit),
           "circuit number " + std::to_string(circuit) + " does not read back");
    Winding_texts windings;
    for (auto& set : windings)
        set.fill("0");
    Save_result result;
    try {
        result = Estimate_into(circuit, inputs.impedance, outcome.texts, separator, windings);
    } catch (const std::exception& error) {
        Fail(std::string("the winding estimate raised ") + error.what());
    }
    if (!result.Saved()) {
        bool zero_shown = false;
        for (const Estimated_coil& coil : mode.coils)
            zero_shown |= Read_float(outcome.texts[coil.inductance], separator) == 0;
        Expect(zero_shown, "the winding estimate failed for L1 " + Quoted(outcome.texts[value_L1]) +
                               ", L3 " + Quoted(outcome.texts[value_L3]));
        return;
    }
    for (const Estimated_coil& coil : mode.coils)
        for (const std::string& text : windings[coil.labels])
            Read_float(text, separator); // a failure here escapes as a crash report
    std::string bytes;
    if (!Encode_report(Texts_of_report(circuit, inputs, outcome.texts, windings), bytes).Saved()) {
        Expect(separator == "\u066b", "the report cannot encode " + Quoted(inputs.impedance));
        return; // Windows-1251 has no Arabic decimal separator
    }
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = bytes.find('\n', at)) != std::string::npos; ++at, ++lines)
        Expect(at > 0 && bytes[at - 1] == '\r', "a report line does not end in CR LF");
    Expect(lines == Report_line_count(mode) && bytes.ends_with("\r\n"),
           "the report has " + std::to_string(lines) + " lines");
}

void Check_success(int circuit, const Input_texts& inputs, const Calculation_outcome& outcome,
                   std::string_view separator) {
    const Circuit_mode& mode = Mode_of_circuit(circuit);
    Expect(outcome.message.empty(), "a successful calculation has a message");
    for (int label = 0; label < value_label_count; ++label) {
        if (mode.results[label])
            Check_value_text(outcome.texts[label], label, separator);
        else
            Expect(outcome.texts[label] == "0", "a label the circuit does not show changed");
    }
    Check_save(circuit, inputs, outcome, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Split_lines(As_text(data, size), 5);
    const int circuit =
        parts[0].empty() ? 1 : static_cast<unsigned char>(parts[0][0]) % circuit_count + 1;
    // The digits of the circuits name their own circuit.
    const int named = (!parts[0].empty() && parts[0][0] >= '1' && parts[0][0] < '1' + circuit_count)
                          ? parts[0][0] - '0'
                          : circuit;
    const std::string_view separator = Separator_named(parts[1]);
    const Input_texts inputs{std::string(parts[2]), std::string(parts[3]), std::string(parts[4])};

    Calculation_outcome outcome;
    try {
        outcome = Calculate(named, inputs, separator);
    } catch (const std::exception& error) {
        Fail(std::string("Calculate raised ") + error.what());
    }
    Expect(Same(outcome, Calculate(named, inputs, separator)),
           "the same input calculated twice differs");
    Expect(outcome.kind != Kind::validation_error, "the validation's catch-all was reached");

    const bool in_range = Inputs_in_range(named, inputs, separator);
    if (outcome.kind == Kind::success) {
        Expect(in_range, "inputs outside the limits were calculated");
        Check_success(named, inputs, outcome, separator);
        return 0;
    }
    Expect(!in_range || outcome.kind == Kind::calculation_error,
           "inputs within the limits failed a check: " + outcome.message);
    Expect(!outcome.message.empty(), "a failed calculation has no message");
    for (const std::string& text : outcome.texts)
        Expect(text == "0", "a failed calculation left a value text " + Quoted(text));
    return 0;
}
