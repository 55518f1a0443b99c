// Reading a number from the text of an input field. Input: the decimal
// separator on the first line, the field's text after it.
//
// Checked against a grammar written here independently: a text outside the
// grammar is rejected; one inside it is accepted unless its magnitude is near
// or beyond the extended range; the value has the text's sign and order of
// magnitude; spaces around the text and a leading minus behave as they should;
// the 32-bit store raises only EOverflow, and only beyond the float range.
#include "Fuzz_support.h"
#include "StrToFloat.h"

#include <cfloat>
#include <optional>

namespace {

using namespace velmora;
using namespace velmora::fuzz;

bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

struct Grammar {
    bool matches = false;
    bool negative = false;
    bool zero = true; // no significant digit in the mantissa
    long order = 0;   // decimal exponent of the first significant digit
};

Grammar Parse_grammar(std::string_view text, std::string_view separator) {
    Grammar grammar;
    std::size_t i = 0;
    const auto digits_from = [&](std::size_t start) {
        while (i < text.size() && Is_digit(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        grammar.negative = text[i++] == '-';
    const std::string_view integer = digits_from(i);
    std::string_view fraction;
    const bool has_separator = text.substr(i).starts_with(separator);
    if (has_separator) {
        i += separator.size();
        fraction = digits_from(i);
    }
    if (integer.empty() && !has_separator)
        return grammar;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponent_negative = text[i++] == '-';
        while (i < text.size() && Is_digit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
        if (exponent_negative)
            exponent = -exponent;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    grammar.matches = i == text.size();
    const std::string mantissa = std::string(integer) + std::string(fraction);
    const std::size_t first = mantissa.find_first_not_of('0');
    if (first != std::string::npos) {
        grammar.zero = false;
        grammar.order = static_cast<long>(integer.size()) - 1 - static_cast<long>(first) + exponent;
    }
    return grammar;
}

std::optional<Extended> Read(std::string_view text, std::string_view separator) {
    try {
        return StrToFloat(text, separator);
    } catch (const EConvertError&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        Fail("StrToFloat(" + Quoted(text) + ") raised " + error.what());
    }
}

bool Same(std::optional<Extended> a, std::optional<Extended> b) {
    if (!a || !b)
        return !a && !b;
    return *a == *b && std::signbit(*a) == std::signbit(*b);
}

void Check_value(std::string_view text, const Grammar& grammar, Extended value) {
    Expect(std::isfinite(value), Quoted(text) + " read as " + Shown(value));
    Expect(std::signbit(value) == grammar.negative, Quoted(text) + " read with the wrong sign");
    if (grammar.zero) {
        Expect(value == 0, Quoted(text) + " has no significant digit but read as " + Shown(value));
        return;
    }
    if (grammar.order < -4900) // below the normal range: a denormal or 0
        return;
    const Extended magnitude = std::log10(std::fabs(value));
    Expect(magnitude > grammar.order - 1e-6L && magnitude < grammar.order + 1 + 1e-6L,
           Quoted(text) + " read as " + Shown(value) + ", expected about 1e" +
               std::to_string(grammar.order));
}

// Read_float is StrToFloat followed by the checked 32-bit store.
void Check_store(std::string_view text, std::string_view separator, std::optional<Extended> value) {
    try {
        const float stored = Read_float(text, separator);
        Expect(value.has_value(), Quoted(text) + " rejected by StrToFloat, read by Read_float");
        Expect(stored == static_cast<float>(*value),
               Quoted(text) + " stored as " + Shown(stored) + " instead of " + Shown(*value));
    } catch (const EConvertError&) {
        Expect(!value.has_value(), Quoted(text) + " read by StrToFloat, rejected by Read_float");
    } catch (const EOverflow&) {
        Expect(value && std::fabs(*value) > FLT_MAX,
               Quoted(text) + " overflowed the 32-bit store although it is in range");
        Expect(std::isinf(static_cast<float>(*value)),
               Quoted(text) + " overflowed although it rounds to the largest float");
    } catch (const std::exception& error) {
        Fail("Read_float(" + Quoted(text) + ") raised " + error.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Split_lines(As_text(data, size), 2);
    const std::string_view separator = Separator_named(parts[0]);
    const std::string_view text = parts[1];

    const Grammar grammar = Parse_grammar(text, separator);
    const auto value = Read(text, separator);
    if (!grammar.matches)
        Expect(!value, Quoted(text) + " is no number but was read as " + Shown(*value));
    else if (grammar.zero || grammar.order <= 4930)
        Expect(value.has_value(), Quoted(text) + " is a number in range but was rejected");
    else if (grammar.order >= 4933)
        Expect(!value, Quoted(text) + " is beyond the extended range but was read");
    if (value)
        Check_value(text, grammar, *value);
    Check_store(text, separator, value);

    const std::string padded = "  " + std::string(text) + " ";
    Expect(Same(Read(padded, separator), value), "spaces around " + Quoted(text) + " matter");

    const std::string_view unpadded =
        text.substr(std::min(text.find_first_not_of(' '), text.size()));
    if (!unpadded.empty() && unpadded[0] != '+' && unpadded[0] != '-') {
        const auto negated = Read("-" + std::string(unpadded), separator);
        Expect(Same(negated, value ? std::optional<Extended>(-*value) : std::nullopt),
               "a minus before " + Quoted(unpadded) + " does not negate it");
    }
    return 0;
}
