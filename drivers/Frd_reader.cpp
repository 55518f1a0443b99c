/*
 * Turns FRD text into frequency, level and phase samples. Read_data_lines hands each data line to
 * Read_line, which adds to one shared Reading; the checks on the whole file follow once all lines
 * are in. Any fault ends the reading with an error in place of the measurement.
 */
#include "Frd_reader.h"

#include "Measurement_kind.h"
#include "Number_columns.h"

#include <optional>

namespace velmora {

const char* const frd_too_large_message =
    "Файл больше 16 МБ: это не файл звукового давления (FRD). Выберите файл с измерением "
    "звукового давления.";

namespace {

constexpr Not_text_messages frd_not_text = {
    "Файл пуст: в нём нет данных звукового давления.",
    "Файл не текстовый: это не файл звукового давления (FRD). Выберите текстовый файл со "
    "столбцами частоты, уровня звукового давления и фазы."};

constexpr Column_names frd_columns = {{"частота", "уровень звукового давления", "фаза"},
                                      {"частота", "величина уровня звукового давления", "фаза"}};

// What must be remembered from line to line: the samples so far, the last accepted frequency for
// the order check, and whether the file has phases.
struct Reading {
    Measured_response measured;
    std::optional<Previous_line> previous;
    std::optional<Phase_column> phase;
    bool left_out = false; // a line at 0 Hz or below
};

std::optional<Text_error> Read_line(const Text_line& line, Reading& reading) {
    const Number_fields fields = Fields_of(line.text);
    auto frequency = Number_in(fields, 0, frd_columns, line.number);
    if (auto* error = std::get_if<Text_error>(&frequency))
        return std::move(*error);
    // This comes before every other check, so a line such as "0" with no level is skipped, not
    // refused, and neither settles the phase question nor counts as the previous frequency.
    if (std::get<double>(frequency) <= 0) {
        reading.left_out = true;
        return std::nullopt;
    }
    if (fields.count == 1)
        return Text_error{line.number,
                          Line_prefix(line.number) +
                              "после частоты нет уровня звукового давления. В файле звукового "
                              "давления нужны столбцы: частота (Гц), уровень (дБ) и, если есть, "
                              "фаза (°)."};
    const bool has_phase = fields.count == 3;
    // The first line above 0 Hz that has a level decides for the whole file: after "20 85 10", a
    // line "25 86" is refused for its missing phase.
    if (!reading.phase)
        reading.phase = Phase_column{line.number, has_phase};
    if (auto problem = Phase_column_problem(*reading.phase, has_phase, line.number))
        return problem;
    // The third value stays 0 when the file has no phase.
    double values[3] = {std::get<double>(frequency), 0, 0};
    for (int column = 1; column < (has_phase ? 3 : 2); ++column) {
        auto number = Number_in(fields, column, frd_columns, line.number);
        if (auto* error = std::get_if<Text_error>(&number))
            return std::move(*error);
        values[column] = std::get<double>(number);
    }
    // Checked after the numbers, so a line with both a bad number and a frequency out of order is
    // reported for the number.
    if (auto problem =
            Frequency_order_problem(values[0], fields.text[0], reading.previous, line.number))
        return problem;
    reading.measured.samples.push_back({values[0], values[1], values[2]});
    reading.previous = Previous_line{line.number, values[0]};
    return std::nullopt;
}

std::optional<Text_error> Too_few_samples(const Reading& reading) {
    const std::size_t count = reading.measured.samples.size();
    // Must precede the plain empty case, which would otherwise hide that lines were found but left
    // out.
    if (count == 0 && reading.left_out)
        return Text_error{0, "В файле нет строк с частотой выше 0 Гц: строки на 0 Гц и ниже "
                             "пропускаются, а других данных звукового давления нет."};
    if (count == 0)
        return Text_error{0, "В файле нет строк с данными звукового давления: частотой (Гц), "
                             "уровнем (дБ) и фазой (°)."};
    if (count == 1)
        return Text_error{0, "В файле только одна строка с данными звукового давления выше 0 Гц, "
                             "а нужно не меньше двух."};
    return std::nullopt;
}

} // namespace

std::variant<Measured_response, Text_error> Read_frd(std::string_view bytes) {
    if (bytes.size() > frd_size_limit)
        return Text_error{0, frd_too_large_message};
    Reading reading;
    if (auto problem =
            Read_data_lines(bytes, frd_not_text, Measurement_kind::pressure,
                            [&](const Text_line& line) { return Read_line(line, reading); }))
        return *problem;
    // Has to pass before the phase is read below: a sample is stored only after `phase` is set, so
    // at least two samples guarantee that it holds a value.
    if (auto problem = Too_few_samples(reading))
        return *problem;
    reading.measured.measured_phase = reading.phase->present;
    // A member of a local variable is not moved implicitly on return; without the move all the
    // samples would be copied.
    return std::move(reading.measured);
}

std::variant<Measured_response, Text_error> Read_frd_file(const std::filesystem::path& path) {
    auto bytes = Read_text_file(path, frd_size_limit, frd_too_large_message);
    if (auto* error = std::get_if<Text_error>(&bytes))
        return std::move(*error);
    return Read_frd(std::get<std::string>(bytes));
}

} // namespace velmora
