/*
 * Composes the text report as a list of UTF-8 lines and converts the joined text to Windows-1251
 * in one pass. The Add_ functions append heading, inputs and results in file order, and the
 * circuit's table entry decides which lines appear. Frame widths are counted in characters, which
 * equal bytes only after the conversion.
 */
#include "Write_report.h"

#include "Calculation.h"
#include "Velmora_version.h"

#include <cerrno>
#include <iconv.h>
#include <string_view>
#include <system_error>
#include <vector>

namespace velmora {

namespace {

using Lines = std::vector<std::string>;

std::string Repeat(char c, int count) {
    return std::string(static_cast<std::size_t>(count), c);
}

// An empty unit adds no trailing space, but an empty value still leaves its two separators side by
// side before the unit.
std::string Value_line(std::string_view caption, const std::string& value, std::string_view unit) {
    std::string line{caption};
    line += ' ';
    line += value;
    if (!unit.empty()) {
        line += ' ';
        line += unit;
    }
    return line;
}

void Add_heading(Lines& lines) {
    lines.push_back(Repeat('*', 66));
    // The fixed parts take 59 characters, so a version text of 7 brings the right-hand star to
    // column 66, in line with the rows around it.
    lines.push_back("*" + Repeat(' ', 24) + "Velmora " + velmora_version + Repeat(' ', 25) + "*");
    lines.push_back(Repeat('*', 66));
    lines.push_back(Repeat('-', 66));
}

void Add_inputs(Lines& lines, const Report_texts& t, const Circuit_mode& circuit) {
    lines.push_back("");
    // 25 stars, 15 characters of title and 25 stars make 65, the width of the closing rule; a
    // changed title needs new counts.
    lines.push_back(Repeat('*', 25) + "Исходные данные" + Repeat('*', 25));
    lines.push_back(
        Value_line("Сопротивление акустической системы на частоте разделения:", t.impedance, "Ом"));
    // In a two-way circuit mf_frequency is not printed, whatever it holds.
    if (circuit.three_way) {
        lines.push_back(
            Value_line("Частота разделения низкочастотного звена фильтра:", t.frequency, "Гц"));
        lines.push_back(
            Value_line("Частота разделения среднечастотного звена фильтра:", t.mf_frequency, "Гц"));
    } else {
        lines.push_back(Value_line("Частота разделения фильтра:", t.frequency, "Гц"));
    }
    lines.push_back(circuit.name);
    lines.push_back(Repeat('-', 65));
}

static_assert(std::tuple_size_v<Winding_captions> == winding_item_count);
// Captions, texts and units share one index in Add_results. A new item needs an entry here, "" if
// it has no unit: a missing one would be a null pointer, from which no string_view can be made.
constexpr std::array<const char*, winding_item_count> winding_units{"мм", "м", "", "мм", "кг"};

const std::string& Value_text(const Report_texts& t, Value_label label) {
    // The order has to follow the numbering of Value_label. Pointers are kept so that the returned
    // reference is to the report's own string, not to a local copy.
    const std::array<const std::string*, value_label_count> values{&t.c1, &t.l1, &t.c3, &t.l3};
    return *values[label];
}

const std::array<std::string, winding_item_count>& Winding_text(const Report_texts& t,
                                                                Winding_set set) {
    return set == winding_set_l1 ? t.winding_l1 : t.winding_l3;
}

void Add_results(Lines& lines, const Report_texts& t, const Circuit_mode& circuit) {
    lines.push_back("");
    lines.push_back(Repeat('*', 24) + "Результаты расчёта" + Repeat('*', 23));
    for (const Result_line& result : circuit.result_lines)
        lines.push_back(Value_line(result.caption, Value_text(t, result.value), result.unit));
    for (const Estimated_coil& coil : circuit.coils) {
        const auto& texts = Winding_text(t, coil.labels);
        for (int item = 0; item < winding_item_count; ++item)
            lines.push_back(Value_line((*coil.captions)[item], texts[item], winding_units[item]));
    }
    lines.push_back(Repeat('-', 65));
}

// Owns one iconv descriptor. Copying is disabled because two owners would close it twice.
class Converter {
  public:
    Converter() : cd_(iconv_open("CP1251", "UTF-8")) {
        // iconv_open reports failure as -1. Throwing here means the destructor does not run, so
        // the invalid descriptor is not closed.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::system_error(errno, std::generic_category(), "iconv_open CP1251");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Every UTF-8 character becomes one byte, so the input's size suffices.
    std::string Convert(const std::string& utf8) {
        std::string out(utf8.size(), '\0');
        char* in_ptr = const_cast<char*>(utf8.data());
        std::size_t in_left = utf8.size();
        char* out_ptr = out.data();
        std::size_t out_left = out.size();
        if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1))
            Fail(utf8, in_ptr);
        // Cuts off the unused end: "5 Ом" is 6 bytes in UTF-8 and 4 when converted, so out_left is
        // 2 and 4 bytes remain.
        out.resize(out.size() - out_left);
        return out;
    }

  private:
    [[noreturn]] static void Fail(const std::string& utf8, const char* at) {
        // iconv leaves its input pointer at the character it stopped on, so this offset counts
        // UTF-8 bytes from the start of the whole report, not of a line.
        const auto offset = static_cast<std::size_t>(at - utf8.data());
        if (errno == EILSEQ || errno == EINVAL)
            throw Encoding_error("text not representable in Windows-1251 at byte " +
                                 std::to_string(offset));
        throw std::system_error(errno, std::generic_category(), "iconv to CP1251");
    }

    iconv_t cd_;
};

} // namespace

std::string Write_report(const Report_texts& texts) {
    Lines lines;
    Add_heading(lines);
    const Circuit_mode& circuit = Mode_of_circuit(texts.circuit);
    Add_inputs(lines, texts, circuit);
    Add_results(lines, texts, circuit);

    std::string utf8;
    for (const auto& line : lines) {
        utf8 += line;
        utf8 += "\r\n";
    }
    return Converter().Convert(utf8);
}

} // namespace velmora
