// The checks of the input fields and their messages.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

struct Field_messages {
    const char* too_large;
    const char* negative;
    const char* zero;
    const char* too_small; // nullptr for a field without a lower limit
    const char* not_a_number;
    const char* too_long;
};

extern const Field_messages impedance_messages;
extern const Field_messages frequency_messages;
extern const Field_messages lf_frequency_messages;
extern const Field_messages mf_frequency_messages;
extern const char* const frequency_order_message;

// Limits are 32-bit float constants, compared with the stored input.
struct Field_rules {
    float upper_limit;
    float lower_limit; // tested only where too_small has a message
    const Field_messages& messages;
};

inline const Field_rules impedance_rules{1000.0f, 0.0f, impedance_messages};
inline const Field_rules frequency_rules{20000.0f, 20.0f, frequency_messages};
inline const Field_rules lf_frequency_rules{5000.0f, 20.0f, lf_frequency_messages};
inline const Field_rules mf_frequency_rules{15000.0f, 500.0f, mf_frequency_messages};

// A failed check: the window hides the results and shows the message.
struct Failed_check : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the field's text as a 32-bit float and runs its tests in order:
// too large, negative, zero, below the lower limit.
float Check_field(std::string_view text, std::string_view decimal_separator,
                  const Field_rules& rules);

} // namespace velmora
