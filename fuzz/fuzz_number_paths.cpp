// The fast and the general paths of reading and writing number texts must
// give the same bits. Input: one byte choosing what to build, then the bytes
// it is built from.
//   0: separator line, then a field's text, read by both readers as it is;
//   1: a decimal written from a 64-bit significand, a point position, an
//      exponent and the spacing, sign and separator bits, read by both;
// and in these two the value read is then written by both writers;
//   2: ten bytes of an extended value, expanded and formatted by both;
//   3: four bytes of a 32-bit float, widened, expanded and formatted by both,
//      and formatted as a float by Float_text.
// The formats are those the program writes and a few more, chosen by a byte.
#include "FloatToStrF.h"
#include "Fuzz_support.h"
#include "Number_text_paths.h"
#include "StrToFloat.h"

#include <cstring>
#include <variant>

namespace {

using namespace velmora;
using namespace velmora::fuzz;
using namespace velmora::number_text;

struct Format {
    int precision;
    int digits;
};
constexpr Format formats[] = {{8, 2},  {8, 3},  {10, 0}, {10, 1}, {10, 2}, {1, 0},  {18, 0},
                              {18, 5}, {3, 18}, {15, 2}, {0, 2},  {19, 2}, {8, 19}, {20, 20}};

// A value's ten bytes, or the text of the exception instead.
using Read_outcome = std::variant<std::string, std::string>;

std::string Bits(Extended v) {
    char bytes[10];
    std::memcpy(bytes, &v, sizeof bytes);
    return {bytes, sizeof bytes};
}

template <class Reader> Read_outcome Outcome_of(Reader read) {
    try {
        return Read_outcome(std::in_place_index<0>, Bits(read()));
    } catch (const EConvertError& error) {
        return Read_outcome(std::in_place_index<1>, error.what());
    }
}

void Compare_writers(Extended v, Format format, std::string_view separator);

// Also writes what was read: decimals of up to 19 digits ending in 5 are the
// ties of the 18-digit expansion.
void Compare_readers(std::string_view text, std::string_view separator, Format format) {
    const Read_outcome general = Outcome_of([&] { return General_StrToFloat(text, separator); });
    if (const auto fast = Fast_StrToFloat(text, separator)) {
        Expect(general.index() == 0, "fast reader took " + Quoted(text) + ", general rejected it");
        Expect(std::get<0>(general) == Bits(*fast), Quoted(text) + ": fast " + Shown(*fast) +
                                                        " but general " +
                                                        Shown(General_StrToFloat(text, separator)));
    }
    const Read_outcome combined = Outcome_of([&] { return StrToFloat(text, separator); });
    Expect(combined == general, "StrToFloat and the general reader differ on " + Quoted(text));
    if (general.index() == 0)
        Compare_writers(General_StrToFloat(text, separator), format, separator);
}

template <class T> T Take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = std::min(size, sizeof value);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

// A decimal in one of the forms the reader accepts, most of them short.
std::string Built_decimal(const std::uint8_t* data, std::size_t size, std::string_view& separator) {
    const auto shape = Take<std::uint16_t>(data, size);
    const auto significand = Take<std::uint64_t>(data, size);
    const auto exponent = Take<std::uint16_t>(data, size);
    separator = all_separators[(shape & 3) % std::size(all_separators)];
    std::string digits = std::to_string(significand >> (shape >> 10 & 63));
    digits.insert(0, shape >> 2 & 3, '0');
    std::string text(shape >> 4 & 1, ' ');
    if (shape >> 5 & 1)
        text += shape >> 6 & 1 ? '-' : '+';
    const std::size_t point = (shape >> 7 & 7) * 3 % (digits.size() + 1);
    text += digits.substr(0, digits.size() - point);
    if (point > 0 || exponent % 5 == 0)
        text += std::string(separator) + digits.substr(digits.size() - point);
    if (exponent & 1) {
        text += exponent & 2 ? 'e' : 'E';
        if (exponent & 4)
            text += exponent & 8 ? '-' : '+';
        // Mostly small exponents, sometimes near and beyond the limits.
        text += std::to_string(exponent & 0x8000 ? (exponent >> 4) % 5100 : (exponent >> 4) % 40);
    }
    return text;
}

std::string Text_or_error(auto write) {
    try {
        return write();
    } catch (const EMathError& error) {
        return std::string("raised ") + error.what();
    }
}

void Compare_writers(Extended v, Format format, std::string_view separator) {
    const Extended magnitude = std::fabs(v);
    if (std::isfinite(v) && magnitude != 0)
        if (const auto fast = Fast_expansion(magnitude)) {
            const Digits18 general = General_expansion(magnitude);
            Expect(std::string_view(fast->digits, 18) == std::string_view(general.digits, 18) &&
                       fast->exponent == general.exponent,
                   "the expansions of " + Shown(v) + " differ: " + std::string(fast->digits, 18) +
                       "e" + std::to_string(fast->exponent) + " against " +
                       std::string(general.digits, 18) + "e" + std::to_string(general.exponent));
        }
    const std::string general = Text_or_error(
        [&] { return General_FloatToStrF(v, format.precision, format.digits, separator); });
    const std::string fast =
        Text_or_error([&] { return FloatToStrF(v, format.precision, format.digits, separator); });
    Expect(fast == general, "FloatToStrF(" + Shown(v) + ", " + std::to_string(format.precision) +
                                ", " + std::to_string(format.digits) + ") wrote " + Quoted(fast) +
                                ", the general path " + Quoted(general));
    std::string appended = "x";
    try {
        Append_FloatToStrF(appended, v, format.precision, format.digits, separator);
        Expect(appended == "x" + general, "Append_FloatToStrF differs for " + Shown(v));
    } catch (const EMathError&) {
        Expect(general.starts_with("raised "), "Append_FloatToStrF raised for " + Shown(v));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0] & 3;
    const std::uint8_t choice = data[0] >> 2;
    ++data;
    --size;
    const Format format = formats[choice % std::size(formats)];
    const std::string_view separator = all_separators[choice % std::size(all_separators)];
    switch (mode) {
    case 0: {
        const auto parts = Split_lines(As_text(data, size), 2);
        Compare_readers(parts[1], Separator_named(parts[0]), format);
        break;
    }
    case 1: {
        std::string_view built_separator;
        const std::string text = Built_decimal(data, size, built_separator);
        Compare_readers(text, built_separator, format);
        break;
    }
    case 2: {
        Extended v = 0;
        std::memcpy(&v, data, std::min<std::size_t>(size, 10));
        Compare_writers(v, format, separator);
        break;
    }
    default: {
        const float f = Take<float>(data, size);
        Compare_writers(f, format, separator);
        const std::string general = Text_or_error(
            [&] { return General_FloatToStrF(f, format.precision, format.digits, separator); });
        const std::string of_float = Text_or_error(
            [&] { return Float_text(f, format.precision, format.digits, separator); });
        Expect(of_float == general, "Float_text(" + Shown(f) + ") wrote " + Quoted(of_float) +
                                        ", the general path " + Quoted(general));
        break;
    }
    }
    return 0;
}
