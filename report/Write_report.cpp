#include "Write_report.h"

#include "Calculation.h"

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
    lines.push_back("*" + Repeat(' ', 24) + "Velmora 3.0.0.0" + Repeat(' ', 25) + "*");
    lines.push_back(Repeat('*', 66));
    lines.push_back(Repeat('-', 66));
}

void Add_inputs(Lines& lines, const Report_texts& t) {
    lines.push_back("");
    lines.push_back(Repeat('*', 25) + "Исходные данные" + Repeat('*', 25));
    lines.push_back(
        Value_line("Сопротивление акустической системы на частоте разделения:", t.impedance, "Ом"));
    if (t.circuit == 6) {
        lines.push_back(
            Value_line("Частота разделения низкочастотного звена фильтра:", t.frequency, "Гц"));
        lines.push_back(
            Value_line("Частота разделения среднечастотного звена фильтра:", t.mf_frequency, "Гц"));
    } else {
        lines.push_back(Value_line("Частота разделения фильтра:", t.frequency, "Гц"));
    }
    lines.push_back(Mode_of_circuit(t.circuit).name);
    lines.push_back(Repeat('-', 65));
}

// Captions of one coil's five winding lines, in the order h, l, N, d, m.
using Winding_captions = std::array<const char*, winding_item_count>;
constexpr std::array<const char*, winding_item_count> winding_units{"мм", "м", "", "мм", "кг"};

constexpr Winding_captions single_l1{
    "Высота катушки индуктивности L1:", "Длина провода катушки индуктивности L1:",
    "Число витков катушки индуктивности L1:",
    "Диаметр провода без изоляции катушки индуктивности L1:",
    "Масса провода катушки индуктивности L1:"};
constexpr Winding_captions pair_l1_l2{
    "Высоты катушек индуктивности L1 и L2:", "Длины проводов катушек индуктивности L1 и L2:",
    "Числа витков катушек индуктивности L1 и L2:",
    "Диаметры проводов катушек индуктивности L1 и L2:",
    "Массы проводов катушек индуктивности L1 и L2:"};
constexpr Winding_captions single_l3{
    "Высота катушки индуктивности L3:", "Длина провода катушки индуктивности L3:",
    "Число витков катушки индуктивности L3:",
    "Диаметр провода без изоляции катушки индуктивности L3:",
    "Масса провода катушки индуктивности L3:"};

void Add_winding(Lines& lines, const Winding_captions& captions,
                 const std::array<std::string, winding_item_count>& texts) {
    for (int item = 0; item < winding_item_count; ++item)
        lines.push_back(Value_line(captions[item], texts[item], winding_units[item]));
}

void Add_results(Lines& lines, const Report_texts& t) {
    lines.push_back("");
    lines.push_back(Repeat('*', 24) + "Результаты расчёта" + Repeat('*', 23));
    if (t.circuit == 1) {
        lines.push_back(Value_line("Ёмкость конденсатора C1:", t.c1, "мкФ"));
    } else if (t.circuit <= 3) {
        lines.push_back(Value_line("Ёмкость конденсатора C1:", t.c1, "мкФ"));
        lines.push_back(Value_line("Индуктивность катушки L1:", t.l1, "мГн"));
        Add_winding(lines, single_l1, t.winding_l1);
    } else {
        lines.push_back(Value_line("Ёмкости конденсаторов C1 и C2:", t.c1, "мкФ"));
        lines.push_back(Value_line("Индуктивности катушек L1 и L2:", t.l1, "мГн"));
        if (t.circuit == 6) {
            lines.push_back(Value_line("Ёмкость конденсатора C3:", t.c3, "мкФ"));
            lines.push_back(Value_line("Индуктивность катушки L3:", t.l3, "мГн"));
        }
        Add_winding(lines, pair_l1_l2, t.winding_l1);
        if (t.circuit == 6)
            Add_winding(lines, single_l3, t.winding_l3);
    }
    lines.push_back(Repeat('-', 65));
}

class Converter {
  public:
    Converter() : cd_(iconv_open("CP1251", "UTF-8")) {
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
        out.resize(out.size() - out_left);
        return out;
    }

  private:
    [[noreturn]] static void Fail(const std::string& utf8, const char* at) {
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
    Add_inputs(lines, texts);
    Add_results(lines, texts);

    std::string utf8;
    for (const auto& line : lines) {
        utf8 += line;
        utf8 += "\r\n";
    }
    return Converter().Convert(utf8);
}

} // namespace velmora
