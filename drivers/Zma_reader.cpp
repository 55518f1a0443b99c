/*
 * Turns the bytes of an impedance file into samples in file order, or into the first error found.
 * Read_zma hands each data line to Read_line, which parses and checks it and adds to one Reading
 * shared by the whole pass. Only after the last line is it known whether there are enough samples,
 * and a file without phases then gets them computed from the complete magnitude curve.
 * Read_zma_file only loads the bytes, under the same size limit, and passes them on.
 */
#include "Zma_reader.h"

#include "Measurement_kind.h"
#include "Minimum_phase.h"
#include "Number_columns.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmora {

const char* const zma_too_large_message =
    "Файл больше 16 МБ: это не файл импеданса (ZMA). Выберите файл с измерением импеданса.";

namespace {

constexpr Not_text_messages zma_not_text = {
    "Файл пуст: в нём нет данных импеданса.",
    "Файл не текстовый: это не файл импеданса (ZMA). Выберите текстовый файл со столбцами "
    "частоты, модуля импеданса и фазы."};

constexpr Column_names zma_columns = {{"частота", "модуль импеданса", "фаза"},
                                      {"частота", "величина модуля импеданса", "фаза"}};

// Checks the sample's own values before its order against the previous line, so a frequency of -5
// is reported as not positive rather than as out of order. Messages quote the field's text from
// the file, not the parsed number. A NaN would pass all three comparisons, so non-finite values
// must be refused before this call.
std::optional<Text_error> Range_problem(const Impedance_sample& sample, const Number_fields& fields,
                                        const std::optional<Previous_line>& previous, int line) {
    const std::string at = Line_prefix(line);
    if (sample.frequency_hz <= 0)
        return Text_error{line, at + "частота" + Shown_field(fields.text[0]) +
                                    " не больше нуля; частота должна быть положительной."};
    if (sample.magnitude_ohm <= 0)
        return Text_error{line, at + "модуль импеданса" + Shown_field(fields.text[1]) +
                                    " не больше нуля; он должен быть положительным."};
    // Exactly -180 and 180 are accepted. A line without a phase arrives here with 0 and passes.
    if (std::fabs(sample.phase_degrees) > 180)
        return Text_error{line, at + "фаза" + Shown_field(fields.text[2]) +
                                    " вне пределов от -180 до 180°."};
    return Frequency_order_problem(sample.frequency_hz, fields.text[0], previous, line);
}

// The samples read so far and what the file's first data line set.
struct Reading {
    Measured_impedance measured;
    std::optional<Previous_line> previous;
    std::optional<Phase_column> phase;
};

std::optional<Text_error> Read_line(const Text_line& line, Reading& reading) {
    const Number_fields fields = Fields_of(line.text);
    if (fields.count == 1)
        return Text_error{line.number,
                          Line_prefix(line.number) +
                              "после частоты нет модуля импеданса и фазы. В файле импеданса "
                              "нужны три столбца: частота (Гц), модуль импеданса (Ом) и фаза (°)."};
    const bool has_phase = fields.count == 3;
    // The first data line to get this far fixes the layout: if it has two fields, a later line
    // with three is an error, and the reverse.
    if (!reading.phase)
        reading.phase = Phase_column{line.number, has_phase};
    if (auto problem = Phase_column_problem(*reading.phase, has_phase, line.number))
        return problem;
    // The third value stays 0 when the line has no phase; Derive_phase overwrites that
    // placeholder.
    double values[3] = {0, 0, 0};
    for (int column = 0; column < (has_phase ? 3 : 2); ++column) {
        auto number = Number_in(fields, column, zma_columns, line.number);
        if (auto* error = std::get_if<Text_error>(&number))
            return std::move(*error);
        values[column] = std::get<double>(number);
    }
    const Impedance_sample sample{values[0], values[1], values[2]};
    if (auto problem = Range_problem(sample, fields, reading.previous, line.number))
        return problem;
    // Reached only once every check has passed, so `previous` describes the last stored sample.
    reading.measured.samples.push_back(sample);
    reading.previous = Previous_line{line.number, sample.frequency_hz};
    return std::nullopt;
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

// The phase of a measurement without one, as the minimum phase of |Z|
// within the ±90° of a passive load. Below the data |Z| is held: a driver's
// impedance levels off at Re towards 0 Hz, where a continued slope would add
// a phase of its own (for a driver with fs 30 Hz measured from 10 Hz, 8°
// too much at 20 Hz instead of 3°); above, the slope continues (the coil's
// inductance).
void Derive_phase(Measured_impedance& measured) {
    std::vector<double> frequency_hz, level_db;
    for (const Impedance_sample& sample : measured.samples) {
        frequency_hz.push_back(sample.frequency_hz);
        // The logarithm needs a magnitude above 0, which Range_problem has ensured; 8 Ω gives
        // about 18.06 dB.
        level_db.push_back(20 * std::log10(sample.magnitude_ohm));
    }
    const std::vector<double> phase = Minimum_phase_degrees(
        frequency_hz, level_db, {.low_db_per_octave = 0.0, .high_db_per_octave = std::nullopt});
    for (std::size_t i = 0; i < measured.samples.size(); ++i)
        measured.samples[i].phase_degrees = std::clamp(phase[i], -90.0, 90.0);
    measured.measured_phase = false;
}

} // namespace

std::variant<Measured_impedance, Text_error> Read_zma(std::string_view bytes) {
    if (bytes.size() > zma_size_limit)
        return Text_error{0, zma_too_large_message};
    Reading reading;
    if (auto problem =
            Read_data_lines(bytes, zma_not_text, Measurement_kind::impedance,
                            [&](const Text_line& line) { return Read_line(line, reading); }))
        return *problem;
    // Must come before `reading.phase` is dereferenced: with no data lines that optional is empty,
    // while any stored sample means Read_line has set it.
    if (auto problem = Too_few_samples(reading.measured.samples.size()))
        return *problem;
    if (!reading.phase->present)
        Derive_phase(reading.measured);
    // A member of a local is not moved implicitly on return, so without std::move the samples
    // would be copied.
    return std::move(reading.measured);
}

std::variant<Measured_impedance, Text_error> Read_zma_file(const std::filesystem::path& path) {
    auto bytes = Read_text_file(path, zma_size_limit, zma_too_large_message);
    if (auto* error = std::get_if<Text_error>(&bytes))
        return std::move(*error);
    return Read_zma(std::get<std::string>(bytes));
}

} // namespace velmora
