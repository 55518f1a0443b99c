// The calculation frame shared by the six circuits: which captions each
// circuit shows, the validation of the input texts with its messages, and the
// result texts. The window applies the outcome in its own order of steps.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velmora {

// The value labels, in the order the window writes and shows them.
enum Value_label { value_C1, value_L1, value_C3, value_L3, value_label_count };

// What a circuit's mode display shows before any input is read.
struct Circuit_mode {
    int number;       // 1 to 6, the text of Label_Flag after success
    const char* name; // the circuit's name: button hint, menu hint, report line
    bool three_way;   // three-way input layout (Edit3, Label7, Label10 shown)
    std::array<bool, value_label_count> results; // captions and values it shows
    const char* edit2_hint;
};

inline constexpr int circuit_count = 6;
// Throws std::out_of_range for a number outside 1 to 6.
const Circuit_mode& Mode_of_circuit(int number);

// The texts of Edit1, Edit2 and Edit3 exactly as typed (UTF-8).
struct Input_texts {
    std::string impedance;
    std::string frequency;
    std::string mf_frequency;
};

struct Calculation_outcome {
    enum class Kind {
        success,
        failed_check,     // a field's test, conversion, overflow, or the cross-check
        validation_error, // any other failure while validating
        calculation_error // any failure from the first formula to the texts
    };
    Kind kind = Kind::success;
    std::string message; // empty on success
    std::array<std::string, value_label_count> texts{"0", "0", "0", "0"};
};

// Validates and calculates circuit `number` as its button does.
Calculation_outcome Calculate(int number, const Input_texts& inputs,
                              std::string_view decimal_separator);

// The two catch-all messages.
extern const char* const validation_error_message;
extern const char* const calculation_error_message;

} // namespace velmora
