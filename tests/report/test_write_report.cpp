/*
 * Checks Write_report, which turns a filled Report_texts into the bytes of a report in
 * Windows-1251 with CR LF line ends. Expected reports are written as UTF-8 lines, which File_bytes
 * joins and converts before a comparison of the whole text. One report is spelled out in full, and
 * the later ones take their frame from Report_lines. The remaining tests look for single lines or
 * for the exceptions thrown on input that cannot be written.
 */
#include "Write_report.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace velmora {
namespace {

// Windows-1251 for the characters a report holds: ASCII, А to я, Ё and ё.
// Kept apart from the writer's own conversion so that each checks the other.
std::string Cp1251_of(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        // Takes a character outside ASCII to be two bytes long, which holds for the Cyrillic used
        // here. An expected text with longer UTF-8 sequences would be misread.
        const auto trail = static_cast<unsigned char>(utf8[++i]);
        // Five bits of the lead and six of the trail form the code point. Ё is D0 81: 0x10 shifted
        // by six gives 0x400, and 0x01 makes it 0x401, written as A8.
        const unsigned code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
        // А to я are contiguous in both encodings, so one offset serves them: а is 0x430, which
        // gives 0xC0 + 0x20 = 0xE0. Ё and ё lie outside that run and need their own branches.
        if (code >= 0x410 && code <= 0x44F)
            out += static_cast<char>(0xC0 + (code - 0x410));
        else if (code == 0x401)
            out += '\xA8';
        else if (code == 0x451)
            out += '\xB8';
        else
            ADD_FAILURE() << "no Windows-1251 byte for U+" << std::hex << code;
    }
    return out;
}

// The last line gets its CR LF as well, so a report that ends without one does not compare equal.
std::string File_bytes(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return Cp1251_of(text);
}

// Counts LF bytes and records a failure for a CR or LF outside a pair, so "a\r\nb\r\n" gives 2. An
// empty report fails the check of its ending.
int Line_count(const std::string& bytes) {
    int count = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
            ++count;
        } else if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    return count;
}

// The fixed frame of a report around its input and result lines, as the
// complete example of a first-order report below spells it out.
std::vector<std::string> Report_lines(const std::vector<std::string>& inputs,
                                      const std::vector<std::string>& results) {
    // The rules differ in length: 66 characters for those above the inputs, 65 dashes for the two
    // further down. The frame adds ten lines in all, six before the inputs, three between inputs
    // and results and one at the end.
    std::vector<std::string> lines = {
        std::string(66, '*'),
        "*                        Velmora 3.0.0.0                         *",
        std::string(66, '*'),
        std::string(66, '-'),
        "",
        "*************************Исходные данные*************************",
    };
    lines.insert(lines.end(), inputs.begin(), inputs.end());
    lines.insert(lines.end(),
                 {std::string(65, '-'), "",
                  "************************Результаты расчёта***********************"});
    lines.insert(lines.end(), results.begin(), results.end());
    lines.push_back(std::string(65, '-'));
    return lines;
}

// A valid report that other tests alter in one or two fields. The fields for the second frequency,
// C3 and L3 are left alone, as circuit 2 prints none of them. The winding texts are height, wire
// length, turns, wire diameter and mass, in the order of their lines.
Report_texts First_order_example() {
    Report_texts t;
    t.circuit = 2;
    t.impedance = "4";
    t.frequency = "800";
    t.c1 = "49,74";
    t.l1 = "0,796";
    t.winding_l1 = {"21", "24,2", "122", "1,60", "0,43"};
    return t;
}

TEST(Write_report, FirstOrderSeriesReportByteForByte) {
    const std::vector<std::string> lines = {
        "******************************************************************",
        "*                        Velmora 3.0.0.0                         *",
        "******************************************************************",
        "------------------------------------------------------------------",
        "",
        "*************************Исходные данные*************************",
        "Сопротивление акустической системы на частоте разделения: 4 Ом",
        "Частота разделения фильтра: 800 Гц",
        "Фильтр 1 порядка с последовательным включением головок",
        "-----------------------------------------------------------------",
        "",
        "************************Результаты расчёта***********************",
        "Ёмкость конденсатора C1: 49,74 мкФ",
        "Индуктивность катушки L1: 0,796 мГн",
        "Высота катушки индуктивности L1: 21 мм",
        "Длина провода катушки индуктивности L1: 24,2 м",
        "Число витков катушки индуктивности L1: 122",
        "Диаметр провода без изоляции катушки индуктивности L1: 1,60 мм",
        "Масса провода катушки индуктивности L1: 0,43 кг",
        "-----------------------------------------------------------------",
    };
    // The comparison with File_bytes relies on Cp1251_of, so the searches for raw bytes further
    // down confirm the encoding without that helper.
    const std::string bytes = Write_report(First_order_example());
    EXPECT_EQ(bytes, File_bytes(lines));
    EXPECT_EQ(Line_count(bytes), 20);
    EXPECT_EQ(bytes.substr(0, 3), "***"); // no byte-order mark
    // "Ёмкость" and "Ом" as Windows-1251 bytes.
    EXPECT_NE(bytes.find("\xA8\xEC\xEA\xEE\xF1\xF2\xFC"), std::string::npos);
    EXPECT_NE(bytes.find(" \xCE\xEC\r\n"), std::string::npos);
}

TEST(Write_report, DecouplingCapacitorReportHasOneResultLine) {
    Report_texts t;
    t.circuit = 1;
    t.impedance = "4";
    t.frequency = "800";
    t.c1 = "49,74";
    t.l1 = "0";
    // Neither these texts nor the L1 of "0" may reach the report, because circuit 1 has no coil.
    t.winding_l1 = {"9", "9,9", "99", "9,99", "9,99"}; // left from an earlier save
    const std::vector<std::string> lines =
        Report_lines({"Сопротивление акустической системы на частоте разделения: 4 Ом",
                      "Частота разделения фильтра: 800 Гц",
                      "Включение головки через разделительный конденсатор"},
                     {"Ёмкость конденсатора C1: 49,74 мкФ"});
    const std::string bytes = Write_report(t);
    EXPECT_EQ(bytes, File_bytes(lines));
    // Ten lines of frame, three inputs and one result.
    EXPECT_EQ(Line_count(bytes), 14);
}

TEST(Write_report, ThreeWayReportHasTwoFrequenciesAndBothCoils) {
    Report_texts t;
    t.circuit = 6;
    t.impedance = "8";
    t.frequency = "450";
    t.mf_frequency = "3500";
    t.c1 = "31,26";
    t.l1 = "4,001";
    t.c3 = "5,68";
    t.l3 = "0,364";
    t.winding_l1 = {"34", "69,1", "216", "1,94", "1,84"};
    t.winding_l3 = {"10", "11,3", "120", "0,77", "0,05"};
    // C1 with C2 and L1 with L2 share a value and a plural caption, while C3 and L3 get singular
    // ones. The plural caption for the wire diameter is also shorter, without "без изоляции", so
    // it cannot be derived from the singular one.
    const std::vector<std::string> lines = Report_lines(
        {
            "Сопротивление акустической системы на частоте разделения: 8 Ом",
            "Частота разделения низкочастотного звена фильтра: 450 Гц",
            "Частота разделения среднечастотного звена фильтра: 3500 Гц",
            "Трёхполосный фильтр",
        },
        {
            "Ёмкости конденсаторов C1 и C2: 31,26 мкФ",
            "Индуктивности катушек L1 и L2: 4,001 мГн",
            "Ёмкость конденсатора C3: 5,68 мкФ",
            "Индуктивность катушки L3: 0,364 мГн",
            "Высоты катушек индуктивности L1 и L2: 34 мм",
            "Длины проводов катушек индуктивности L1 и L2: 69,1 м",
            "Числа витков катушек индуктивности L1 и L2: 216",
            "Диаметры проводов катушек индуктивности L1 и L2: 1,94 мм",
            "Массы проводов катушек индуктивности L1 и L2: 1,84 кг",
            "Высота катушки индуктивности L3: 10 мм",
            "Длина провода катушки индуктивности L3: 11,3 м",
            "Число витков катушки индуктивности L3: 120",
            "Диаметр провода без изоляции катушки индуктивности L3: 0,77 мм",
            "Масса провода катушки индуктивности L3: 0,05 кг",
        });
    const std::string bytes = Write_report(t);
    EXPECT_EQ(bytes, File_bytes(lines));
    // Ten lines of frame, four inputs and fourteen results: four component values and five winding
    // lines for each of the two coil captions.
    EXPECT_EQ(Line_count(bytes), 28);
}

// Circuit 3 has a single capacitor and a singular caption, while 4 and 5 name C1 and C2 together.
// The number of lines stays at 20, as the captions change but not the set of results.
TEST(Write_report, EachCircuitNamesItselfAndUsesItsCaptions) {
    const struct {
        int circuit;
        const char* name;
        const char* first_result;
    } cases[] = {
        {3, "Фильтр 1 порядка с параллельным включением головок", "Ёмкость конденсатора C1: "},
        {4, "Фильтр 2 порядка с последовательным включением головок",
         "Ёмкости конденсаторов C1 и C2: "},
        {5, "Фильтр 2 порядка с параллельным включением головок",
         "Ёмкости конденсаторов C1 и C2: "},
    };
    for (const auto& c : cases) {
        Report_texts t = First_order_example();
        t.circuit = c.circuit;
        const std::string bytes = Write_report(t);
        EXPECT_EQ(Line_count(bytes), 20) << c.circuit;
        // The line ends on both sides make the name fill a whole line, so a longer caption that
        // merely contains it does not match.
        EXPECT_NE(bytes.find("\r\n" + Cp1251_of(c.name) + "\r\n"), std::string::npos) << c.circuit;
        EXPECT_NE(bytes.find("\r\n" + Cp1251_of(c.first_result) + "49,74"), std::string::npos)
            << c.circuit;
    }
}

// Texts are neither trimmed nor reformatted: "8,0" does not become "8", and the spaces of " 800 "
// add to those of the caption, giving two on each side.
TEST(Write_report, CopiesTheFieldTextsAsTyped) {
    Report_texts t = First_order_example();
    t.impedance = "8,0";
    t.frequency = " 800 ";
    const std::string bytes = Write_report(t);
    EXPECT_NE(bytes.find(Cp1251_of(" 8,0 Ом\r\n")), std::string::npos);
    EXPECT_NE(bytes.find(Cp1251_of(":  800  Гц\r\n")), std::string::npos);
}

// Both kinds of bad text must throw instead of being replaced by a substitute such as a question
// mark. The first is valid UTF-8 without a Windows-1251 byte.
TEST(Write_report, RefusesATextWindows1251CannotHold) {
    Report_texts t = First_order_example();
    t.frequency = "800 中";
    EXPECT_THROW(Write_report(t), Encoding_error);
    t.frequency = "800 \xFF"; // no UTF-8 at all
    EXPECT_THROW(Write_report(t), Encoding_error);
}

// The other fields stay valid, so the exception can come only from the circuit number, here the
// value just below the range.
TEST(Write_report, KnowsOnlyCircuitsOneToSix) {
    Report_texts t = First_order_example();
    t.circuit = 0;
    EXPECT_THROW(Write_report(t), std::out_of_range);
}

} // namespace
} // namespace velmora
