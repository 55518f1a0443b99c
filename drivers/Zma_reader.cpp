#include "Zma_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace velmora {

const char* const zma_too_large_message =
    "Файл больше 16 МБ: это не файл импеданса (ZMA). Выберите файл с измерением импеданса.";

namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
constexpr std::string_view column_names[3] = {"частота", "модуль импеданса", "фаза"};
constexpr std::string_view column_accusative[3] = {"частота", "величина модуля импеданса", "фаза"};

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
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    if (at < text.size() && text[at] == '.')
        ++at;
    return at < text.size() && Is_digit(text[at]);
}

// ---- the whole file -------------------------------------------------------

std::optional<Text_error> Whole_file_problem(std::string_view bytes) {
    const std::optional<Not_text> not_text = Not_text_of(bytes);
    if (!not_text)
        return std::nullopt;
    switch (*not_text) {
    case Not_text::utf16:
        return Text_error{0, "Файл записан в кодировке UTF-16. Сохраните его как обычный текст "
                             "(ANSI или UTF-8) и откройте снова."};
    case Not_text::blank:
        return Text_error{0, "Файл пуст: в нём нет данных импеданса."};
    case Not_text::binary:
        break;
    }
    return Text_error{0, "Файл не текстовый: это не файл импеданса (ZMA). Выберите текстовый "
                         "файл со столбцами частоты, модуля импеданса и фазы."};
}

// ---- fields of a data line ------------------------------------------------

struct Fields {
    std::array<std::string_view, 3> text; // the first three fields
    std::size_t count = 0;                // how many of them there are
    bool decimal_comma = false;
};

// Fields split at blanks and at most one `delimiter` (0 for none) between
// them; two delimiters in a row leave an empty field.
Fields Split(std::string_view line, char delimiter, bool decimal_comma) {
    Fields fields;
    fields.decimal_comma = decimal_comma;
    std::size_t i = 0;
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
    return field.starts_with(',') || field.ends_with(',') || field.find(',') != field.rfind(',');
}

// The comma separates fields unless a ';' does, or blanks do and no comma
// sits where a separating one would.
Fields Fields_of(std::string_view line) {
    if (line.find(';') != std::string_view::npos)
        return Split(line, ';', true);
    const Fields blank_separated = Split(line, '\0', true);
    bool commas_separate = blank_separated.count < 2;
    for (std::size_t i = 0; i < blank_separated.count; ++i)
        commas_separate = commas_separate || Comma_shaped(blank_separated.text[i]);
    return commas_separate ? Split(line, ',', false) : blank_separated;
}

// ---- numbers --------------------------------------------------------------

// The field in quotes for a message, when it is short printable ASCII;
// otherwise nothing, so that no stray bytes reach the message.
std::string Shown(std::string_view field) {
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

std::variant<double, Text_error> Number_of(const Fields& fields, int column, int line) {
    std::string_view field = fields.text[column];
    const std::string name(column_names[column]);
    if (field.empty())
        return Text_error{line, Line_prefix(line) + "пустое поле там, где должна стоять " +
                                    std::string(column_accusative[column]) + "."};
    std::string with_point;
    if (fields.decimal_comma && field.find(',') != std::string_view::npos) {
        with_point.assign(field);
        for (char& c : with_point)
            c = c == ',' ? '.' : c;
        field = with_point;
    }
    std::string_view digits = field;
    if (digits.size() > 1 && digits[0] == '+' && (Is_digit(digits[1]) || digits[1] == '.'))
        digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const std::string shown = Shown(fields.text[column]);
    if (error == std::errc::result_out_of_range)
        return Text_error{line, Line_prefix(line) + name + shown +
                                    ": число слишком велико или слишком мало."};
    if (error != std::errc() || end != digits.data() + digits.size())
        return Text_error{line, Line_prefix(line) + name + shown + " — не число."};
    if (!std::isfinite(value))
        return Text_error{line, Line_prefix(line) + name + shown + " — не конечное число."};
    return value;
}

// ---- a data line ----------------------------------------------------------

struct Previous_line {
    int line = 0;
    double frequency_hz = 0;
};

std::optional<Text_error> Missing_columns(const Fields& fields, int line) {
    const char* const columns = "В файле импеданса нужны три столбца: частота (Гц), модуль "
                                "импеданса (Ом) и фаза (°).";
    if (fields.count == 1)
        return Text_error{line, Line_prefix(line) + "после частоты нет модуля импеданса и фазы. " +
                                    columns};
    if (fields.count == 2)
        return Text_error{line, Line_prefix(line) + "нет столбца фазы. " + columns};
    return std::nullopt;
}

std::optional<Text_error> Range_problem(const Impedance_sample& sample, const Fields& fields,
                                        const std::optional<Previous_line>& previous, int line) {
    const std::string at = Line_prefix(line);
    if (sample.frequency_hz <= 0)
        return Text_error{line, at + "частота" + Shown(fields.text[0]) +
                                    " не больше нуля; частота должна быть положительной."};
    if (sample.magnitude_ohm <= 0)
        return Text_error{line, at + "модуль импеданса" + Shown(fields.text[1]) +
                                    " не больше нуля; он должен быть положительным."};
    if (std::fabs(sample.phase_degrees) > 180)
        return Text_error{line,
                          at + "фаза" + Shown(fields.text[2]) + " вне пределов от -180 до 180°."};
    if (previous && sample.frequency_hz == previous->frequency_hz)
        return Text_error{line, at + "частота" + Shown(fields.text[0]) +
                                    " повторяет частоту строки " + std::to_string(previous->line) +
                                    "; каждая частота должна встречаться один раз."};
    if (previous && sample.frequency_hz < previous->frequency_hz)
        return Text_error{line, at + "частота" + Shown(fields.text[0]) + " ниже частоты строки " +
                                    std::to_string(previous->line) +
                                    "; частоты должны идти по возрастанию."};
    return std::nullopt;
}

std::variant<Impedance_sample, Text_error>
Sample_of(std::string_view line_text, const std::optional<Previous_line>& previous, int line) {
    const Fields fields = Fields_of(line_text);
    if (auto missing = Missing_columns(fields, line))
        return *missing;
    double values[3];
    for (int column = 0; column < 3; ++column) {
        auto number = Number_of(fields, column, line);
        if (auto* error = std::get_if<Text_error>(&number))
            return std::move(*error);
        values[column] = std::get<double>(number);
    }
    const Impedance_sample sample{values[0], values[1], values[2]};
    if (auto problem = Range_problem(sample, fields, previous, line))
        return *problem;
    return sample;
}

// The next line of `rest` without its end (LF, CRLF or CR), taken off `rest`.
std::string_view Next_line(std::string_view& rest) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    if (end == std::string_view::npos) {
        rest = {};
        return line;
    }
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crlf ? 2 : 1));
    return line;
}

std::optional<Text_error> Too_few_samples(std::size_t count) {
    if (count == 0)
        return Text_error{0, "В файле нет строк с данными импеданса: частотой (Гц), модулем "
                             "импеданса (Ом) и фазой (°)."};
    if (count == 1)
        return Text_error{0, "В файле только одна строка с данными импеданса, а нужно не меньше "
                             "двух."};
    return std::nullopt;
}

} // namespace

std::variant<Measured_impedance, Text_error> Read_zma(std::string_view bytes) {
    if (bytes.size() > zma_size_limit)
        return Text_error{0, zma_too_large_message};
    if (bytes.starts_with(utf8_bom))
        bytes.remove_prefix(utf8_bom.size());
    if (auto problem = Whole_file_problem(bytes))
        return *problem;

    Measured_impedance measured;
    std::optional<Previous_line> previous;
    int line = 0;
    for (std::string_view rest = bytes; !rest.empty();) {
        ++line;
        const std::string_view text = Trimmed(Next_line(rest));
        if (!Begins_number(text))
            continue;
        auto sample = Sample_of(text, previous, line);
        if (auto* error = std::get_if<Text_error>(&sample))
            return std::move(*error);
        measured.samples.push_back(std::get<Impedance_sample>(sample));
        previous = Previous_line{line, measured.samples.back().frequency_hz};
    }
    if (auto problem = Too_few_samples(measured.samples.size()))
        return *problem;
    return measured;
}

std::variant<Measured_impedance, Text_error> Read_zma_file(const std::filesystem::path& path) {
    auto bytes = Read_text_file(path, zma_size_limit, zma_too_large_message);
    if (auto* error = std::get_if<Text_error>(&bytes))
        return std::move(*error);
    return Read_zma(std::get<std::string>(bytes));
}

} // namespace velmora
