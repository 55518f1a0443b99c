// The calculation frame shared by the circuits: the validation of the input
// texts with its messages, and the result texts. The window applies the outcome in its own order of
// steps.
#pragma once

#include "Circuit_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The texts of Edit1, Edit2 and Edit3 exactly as typed (UTF-8).
struct Input_texts {
    std::string impedance;
    std::string frequency;
    std::string mf_frequency;
};

// The texts of Label_C, Label_L, Label_C3 and Label_L3.
using Value_texts = std::array<std::string, value_label_count>;

struct Calculation_outcome {
    enum class Kind {
        success,
        failed_check,     // a field's test, conversion, overflow, or the cross-check
        validation_error, // any other failure while validating
        calculation_error // any failure from the first formula to the texts
    };
    Kind kind = Kind::success;
    std::string message; // empty on success
    Value_texts texts{"0", "0", "0", "0"};
};

// Validates and calculates circuit `number` as its button does.
Calculation_outcome Calculate(int number, const Input_texts& inputs,
                              std::string_view decimal_separator);

// C1, L1, C3, L3 in µF and mH, indexed by Value_label.
using Result_values = std::array<float, value_label_count>;

// The values of the same calculation before they are rounded for their texts:
// the circuit's formulas applied to the inputs as Calculate reads them (C1 of
// circuit 1 with R 1000 and f 20000 is 0.0079577 µF where the text shows
// "0,01"); 0 where the circuit has no such part. Nothing when Calculate does
// not succeed.
std::optional<Result_values> Unrounded_results(int number, const Input_texts& inputs,
                                               std::string_view decimal_separator);

// The two catch-all messages.
extern const char* const validation_error_message;
extern const char* const calculation_error_message;

} // namespace velmora
