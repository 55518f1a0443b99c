/*
 * Turns the bytes of a measurement file into trimmed lines, fields and finite doubles, or into the
 * message that says what is wrong. A caller strips the byte-order mark, has the whole text judged,
 * walks it with Text_lines, then splits each data line with Fields_of and converts its columns
 * with Number_in. The order and phase checks compare a line with facts the caller keeps from
 * earlier ones. Lines and fields are views into the caller's bytes, which must outlive them.
 */
#include "Number_columns.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace velmora {
namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

// Blank within a line; line ends are cut off before fields are split.
bool Is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A digit, or '+', '-' or '.' in front of one ("-12", ".5", "-.5").
bool Begins_number(std::string_view text) {
    // One sign and then one point may be passed, but a digit must follow: "-dB" is a header, while
    // "1 kHz" counts as data.
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    if (at < text.size() && text[at] == '.')
        ++at;
    return at < text.size() && Is_digit(text[at]);
}

// Fields split at blanks and at most one `delimiter` (0 for none) between
// them; two delimiters in a row leave an empty field.
Number_fields Split(std::string_view line, char delimiter, bool decimal_comma) {
    Number_fields fields;
    fields.decimal_comma = decimal_comma;
    std::size_t i = 0;
    // Each pass takes one field and at most one delimiter with the blanks around it. With ';',
    // "1;;3" gives "1", "" and "3", but "1;2;" gives only two fields, because the line ends before
    // a third can start.
    while (fields.count < 3 && i < line.size()) {
        const std::size_t start = i;
        while (i < line.size() && !Is_blank(line[i]) && line[i] != delimiter)
            ++i;
        fields.text[fields.count++] = line.substr(start, i - start);
        while (i < line.size() && Is_blank(line[i]))
            ++i;
        if (i < line.size() && line[i] == delimiter)
            ++i;
        while (i < line.size() && Is_blank(line[i]))
            ++i;
    }
    return fields;
}

bool Comma_shaped(std::string_view field) {
    // A comma at an edge of the field, or a second one inside it, cannot be a decimal comma: "20,"
    // and "1,2,3" qualify, "20,5" does not.
    return field.starts_with(',') || field.ends_with(',') || field.find(',') != field.rfind(',');
}

} // namespace

std::string_view Without_bom(std::string_view bytes) {
    // Has to happen before lines are read: the mark does not begin a number, so a data line behind
    // it would pass for a header.
    if (bytes.starts_with(utf8_bom))
        bytes.remove_prefix(utf8_bom.size());
    return bytes;
}

std::optional<Text_error> Whole_file_problem(std::string_view bytes,
                                             const Not_text_messages& messages) {
    const std::optional<Not_text> not_text = Not_text_of(bytes);
    if (!not_text)
        return std::nullopt;
    switch (*not_text) {
    case Not_text::utf16:
        return Text_error{0, "Файл записан в кодировке UTF-16. Сохраните его как обычный текст "
                             "(ANSI или UTF-8) и откройте снова."};
    case Not_text::blank:
        return Text_error{0, messages.blank};
    case Not_text::binary:
        break;
    }
    return Text_error{0, messages.binary};
}

std::optional<Text_line> Text_lines::Next() {
    // Text that ends with a line end therefore yields no extra blank line after it.
    if (rest_.empty())
        return std::nullopt;
    const std::size_t end = rest_.find_first_of("\r\n");
    const std::string_view line = Trimmed(rest_.substr(0, end));
    if (end == std::string_view::npos) {
        rest_ = {};
    } else {
        const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
        rest_.remove_prefix(end + (crlf ? 2 : 1));
    }
    return Text_line{++number_, line, Begins_number(line)};
}

// The comma separates fields unless a ';' does, or blanks do and no comma
// sits where a separating one would.
Number_fields Fields_of(std::string_view line) {
    if (line.find(';') != std::string_view::npos)
        return Split(line, ';', true);
    const Number_fields blank_separated = Split(line, '\0', true);
    // A single field means blanks separated nothing, so "20,8.1" is split at its comma. "20, 8.1"
    // is too, because "20," is comma-shaped, while "20,5 8,1" keeps its two fields and reads as
    // 20.5 and 8.1.
    bool commas_separate = blank_separated.count < 2;
    for (std::size_t i = 0; i < blank_separated.count; ++i)
        commas_separate = commas_separate || Comma_shaped(blank_separated.text[i]);
    return commas_separate ? Split(line, ',', false) : blank_separated;
}

std::string Shown_field(std::string_view field) {
    if (field.empty() || field.size() > 24)
        return "";
    for (const char c : field)
        if (c < 0x21 || c > 0x7e)
            return "";
    return " «" + std::string(field) + "»";
}

std::string Line_prefix(int line) {
    return "Строка " + std::to_string(line) + ": ";
}

std::variant<double, Text_error> Number_in(const Number_fields& fields, int column,
                                           const Column_names& names, int line) {
    std::string_view field = fields.text[column];
    const std::string name(names.name[column]);
    if (field.empty())
        return Text_error{line, Line_prefix(line) + "пустое поле там, где должна стоять " +
                                    std::string(names.expected[column]) + "."};
    // Declared outside the block because `field` views it until the conversion is done.
    std::string with_point;
    if (fields.decimal_comma && field.find(',') != std::string_view::npos) {
        with_point.assign(field);
        for (char& c : with_point)
            c = c == ',' ? '.' : c;
        field = with_point;
    }
    std::string_view digits = field;
    // std::from_chars refuses a leading '+'. It is dropped only before a digit or a point, so
    // "+-5" still fails instead of reading as -5.
    if (digits.size() > 1 && digits[0] == '+' && (Is_digit(digits[1]) || digits[1] == '.'))
        digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const std::string shown = Shown_field(fields.text[column]);
    if (error == std::errc::result_out_of_range)
        return Text_error{line, Line_prefix(line) + name + shown +
                                    ": число слишком велико или слишком мало."};
    // Conversion stops at the first character it cannot use, so the end is compared too: "12Hz" is
    // refused, not read as 12.
    if (error != std::errc() || end != digits.data() + digits.size())
        return Text_error{line, Line_prefix(line) + name + shown + " — не число."};
    // std::from_chars also accepts "inf" and "nan".
    if (!std::isfinite(value))
        return Text_error{line, Line_prefix(line) + name + shown + " — не конечное число."};
    return value;
}

std::optional<Text_error> Frequency_order_problem(double frequency_hz, std::string_view field,
                                                  const std::optional<Previous_line>& previous,
                                                  int line) {
    const std::string at = Line_prefix(line);
    // Both comparisons are false for NaN, so the order check relies on finite values, such as
    // those Number_in returns.
    if (previous && frequency_hz == previous->frequency_hz)
        return Text_error{line, at + "частота" + Shown_field(field) + " повторяет частоту строки " +
                                    std::to_string(previous->line) +
                                    "; каждая частота должна встречаться один раз."};
    if (previous && frequency_hz < previous->frequency_hz)
        return Text_error{line, at + "частота" + Shown_field(field) + " ниже частоты строки " +
                                    std::to_string(previous->line) +
                                    "; частоты должны идти по возрастанию."};
    return std::nullopt;
}

std::optional<Text_error> Phase_column_problem(const Phase_column& file, bool present, int line) {
    if (present == file.present)
        return std::nullopt;
    // The two flags differ here, so `present` alone settles both halves of the message.
    return Text_error{line, Line_prefix(line) +
                                (present ? "есть столбец фазы" : "нет столбца фазы") +
                                ", а в строке " + std::to_string(file.first_line) +
                                (present ? " его нет" : " он есть") +
                                "; фаза должна стоять во всех строках данных или ни в одной."};
}

} // namespace velmora
