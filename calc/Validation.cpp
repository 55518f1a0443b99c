/*
 * Turns a field's text into a float that passed the field's rules; a failed reading or a broken
 * limit becomes a Failed_check with that field's own message.
 */
#include "Validation.h"

#include "StrToFloat.h"

namespace velmora {
namespace {

float Read_field(std::string_view text, std::string_view decimal_separator,
                 const Field_messages& messages) {
    try {
        return Read_float(text, decimal_separator);
    } catch (const EConvertError&) {
        throw Failed_check(messages.not_a_number);
    } catch (const EOverflow&) {
        throw Failed_check(messages.too_long);
    }
}

} // namespace

float Check_field(std::string_view text, std::string_view decimal_separator,
                  const Field_rules& rules) {
    const Field_messages& messages = rules.messages;
    const float value = Read_field(text, decimal_separator, messages);
    // The limit itself passes: 1000 is accepted where upper_limit is 1000.
    if (value > rules.upper_limit)
        throw Failed_check(messages.too_large);
    // Comes before the lower limit, so -5 is reported as negative, not as too small.
    if (value < 0.0f)
        throw Failed_check(messages.negative);
    if (value == 0.0f) // -0 too: it is not below zero
        throw Failed_check(messages.zero);
    if (messages.too_small && value < rules.lower_limit)
        throw Failed_check(messages.too_small);
    return value;
}

} // namespace velmora
