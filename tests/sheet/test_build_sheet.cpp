// The build sheet's texts: CSV records, the copy of chosen rows, the drivers
// in words and the drawing of a driver's networks and pad.
#include "Build_sheet.h"
#include "Csv.h"
#include "Driver_texts.h"
#include "Network_drawing.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;

TEST(Build_sheet, CsvQuotesOnlyFieldsThatNeedIt) {
    struct Case {
        std::vector<std::string> fields;
        const char* record;
    };
    // A comma, a quote, a line feed or a carriage return brings on the quotes, and a quote inside
    // is doubled. Empty fields, Cyrillic text and outer spaces stay bare.
    for (const Case& c : {
             Case{{"C1", "31.26", "мкФ"}, "C1,31.26,мкФ\r\n"},
             Case{{"", "a,b", ""}, ",\"a,b\",\r\n"},
             Case{{"файл «a\"b».zma"}, "\"файл «a\"\"b».zma\"\r\n"},
             Case{{"two\nlines", "cr\r"}, "\"two\nlines\",\"cr\r\"\r\n"},
             Case{{" spaced "}, " spaced \r\n"},
         })
        EXPECT_EQ(Csv_record(c.fields), c.record);
}

// Each driver covers another case: the woofer has known parameters, a Zobel network with k = 1 and
// a notch, the midrange keeps its defaults with nothing across it, and the tweeter has a 6 dB
// L-pad.
Design Three_way() {
    Design design;
    design.circuit = *Calculated_circuit_of(6, {"8", "450", "3500"}, ".");
    design.drivers[0].model.kind = Driver_model_kind::parameters;
    design.drivers[0].model.parameters = {5.6, 0.45, Resonance{38, 0.42, 3.1}};
    design.drivers[0].networks = {true, 1, true};
    design.drivers[2].pad = {Pad_kind::l_pad, 6};
    design.parts.series = E_series::E12;
    return design;
}

TEST(Build_sheet, CopyOfChosenRowsOrAllUnderTheHeader) {
    const Sheet_parts sheet = Sheet_parts_of(Three_way());
    const std::string header = "Обозначение\tНазначение\tГоловка\tРасчётное\tЕдиница\t"
                               "Стандартное\tОшибка %\tПровод Ом\th мм\tl м\tN\td мм\tm кг\t"
                               "Мощность Вт\tПредупреждение\n";
    // The numbers are row indexes into the sheet: 0 is C1 and 6 is Rz1. For C1 the E12 value 33
    // against 31,26 gives 33 / 31.26 - 1 = +5,56 %. The expected power comes from the sheet
    // itself, so this checks its column and format, not the wattage.
    const std::string chosen = Parts_tsv(sheet, {0, 6}, ",");
    EXPECT_EQ(chosen, header + "C1\tфильтр\t\t31,26\tмкФ\t33\t+5,56\t\t\t\t\t\t\t\t\n" +
                          "Rz1\tцепь Цобеля\tBA1\t5,60\tОм\t5,6\t+0,00\t\t\t\t\t\t\t" +
                          Power_text(*sheet.powers[6], ",") + "\t\n");
    // An empty choice means all rows; each record ends in one line feed, and the header adds one.
    const std::string all = Parts_tsv(sheet, {}, ".");
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1 + static_cast<long>(sheet.parts.size()));
    EXPECT_NE(all.find("\nRp3\tаттенюатор\tBA3\t"), std::string::npos);
}

TEST(Build_sheet, DriversInWordsNameTheirModelNetworksAndPad) {
    Design design = Three_way();
    design.drivers[1].model.kind = Driver_model_kind::measured;
    design.drivers[1].model.file_name = "mid.zma";
    // The notch is asked for, yet the text must leave it out, since a measured driver without
    // fitted parameters gives nothing to compute it from.
    design.drivers[1].networks.notch = true; // no fit: no notch on the board
    EXPECT_EQ(Driver_text(design, 0, ","),
              "BA1 (НЧ): Re 5,6 Ом, Le 0,45 мГн, fs 38 Гц, Qes 0,42, Qms 3,1; "
              "цепь Цобеля, k = 1; режекторный контур");
    EXPECT_EQ(Driver_text(design, 1, ","), "BA2 (СЧ): файл «mid.zma», параметры не подобраны");
    EXPECT_EQ(Driver_text(design, 2, "."), "BA3 (ВЧ): резистор R = 8 Ом; L-аттенюатор 6 дБ");
}

TEST(Build_sheet, DrawingHoldsEveryPartOfItsDriverAndNoOther) {
    const auto parts = Parts_of(Three_way());
    const auto woofer = Driver_network_svg(parts, 0);
    ASSERT_TRUE(woofer);
    // The angle brackets make a mark match a whole label, so that >Rn1< would not be found in a
    // longer name such as Rn12.
    for (const char* mark : {">Rz1<", ">Cz1<", ">Rn1<", ">Ln1<", ">Cn1<", ">BA1<"})
        EXPECT_NE(woofer->find(mark), std::string::npos) << mark;
    EXPECT_EQ(woofer->find(">Rs3<"), std::string::npos);
    const auto tweeter = Driver_network_svg(parts, 2);
    ASSERT_TRUE(tweeter);
    EXPECT_NE(tweeter->find(">Rs3<"), std::string::npos);
    EXPECT_NE(tweeter->find(">Rp3<"), std::string::npos);
    EXPECT_FALSE(Driver_network_svg(parts, 1)); // nothing across the midrange
}

} // namespace
