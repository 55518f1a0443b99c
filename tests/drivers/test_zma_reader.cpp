// The ZMA reader against a corpus of small files as they come from measuring
// programs and builders, each to be read or refused at a given line.
#include "Zma_reader.h"

#include "Refused_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace velmora;
using namespace std::string_literals;

// Passes texts to Read_zma and files on disk to Read_zma_file, and checks which alternative of the
// returned variant comes back: a Measured_impedance with its samples, or a Text_error with a line
// and a message. Tables of accepted and refused texts cover the syntax, and separate tests cover
// headers, missing phase columns and the size limit. The tests of real files share a fixture that
// gives each of them a temporary folder. Line numbers start at 1, and 0 marks a fault of the file
// as a whole.
struct Good_file {
    const char* name;
    std::string text;
    std::vector<Impedance_sample> expected;
};

// The result that most accepted spellings must share. Its fractions are exact in binary (8.25,
// 12.5, 7.5), so the samples can be compared with EXPECT_EQ without a tolerance.
const std::vector<Impedance_sample> two{{100, 8.25, 12.5}, {200, 7.5, -3}};

// "Импеданс динамика" in Windows-1251.
const std::string cp1251_header =
    "\xC8\xEC\xEF\xE5\xE4\xE0\xED\xF1 \xE4\xE8\xED\xE0\xEC\xE8\xEA\xE0";

TEST(Zma_reader, ReadsTheFilesAsTheyCome) {
    // The comma has two roles here: in "100;8,25;12,5" it is the decimal mark, in "100,8.25,12.5"
    // the separator. A change to how one is recognised must keep the rows of the other passing,
    // including those where blanks stand beside the separators.
    const Good_file files[] = {
        {"spaces", "100 8.25 12.5\n200 7.5 -3\n", two},
        {"no newline at the end", "100 8.25 12.5\n200 7.5 -3", two},
        {"tabs and leading blanks", "\t100\t8.25\t12.5\n  200\t\t7.5 \t -3  \n", two},
        {"comments of each kind",
         "* Impedance\n' Mic cal\n# rig\n; note\nFreq(Hz) Mag(Ohm) Phase(deg)\n-- end --\n"
         "100 8.25 12.5\n* between\n200 7.5 -3\n",
         two},
        {"blank lines", "\n\n100 8.25 12.5\n   \n\n200 7.5 -3\n\n", two},
        {"cp1251 header", cp1251_header + "\r\n100 8.25 12.5\r\n200 7.5 -3\r\n", two},
        {"semicolons, decimal comma", "100;8,25;12,5\n200;7,5;-3\n", two},
        {"semicolons and blanks", "100 ; 8,25 ; 12,5\n200 ;7,5; -3\n", two},
        {"semicolon at the end", "100;8,25;12,5;\n200;7,5;-3;\n", two},
        {"blanks, decimal comma", "100 8,25 12,5\n200 7,5 -3\n", two},
        {"tabs, decimal comma", "100\t8,25\t12,5\n200\t7,5\t-3\n", two},
        {"comma separated", "100,8.25,12.5\n200,7.5,-3\n", two},
        {"comma and blank separated", "100, 8.25, 12.5\n200 ,7.5 ,-3\n", two},
        {"CRLF", "100 8.25 12.5\r\n200 7.5 -3\r\n", two},
        {"CR alone", "100 8.25 12.5\r200 7.5 -3\r", two},
        {"UTF-8 BOM", "\xEF\xBB\xBF* header\n100 8.25 12.5\n200 7.5 -3\n", two},
        {"UTF-8 BOM before data",
         "\xEF\xBB\xBF"
         "100 8.25 12.5\n200 7.5 -3\n",
         two},
        {"extra columns", "100 8.25 12.5 0.1 x\n200 7.5 -3 9, note, with commas\n", two},
        {"extra columns, decimal comma", "100;8,25;12,5;7,7\n200;7,5;-3;x\n", two},
        {"signs and exponents", "+1e2 +8.25 1.25E1\n2e+2 .75e1 -3.0\n", two},
        {"phase at the limits",
         "100 8.25 -180\n200 7.5 180\n",
         {{100, 8.25, -180}, {200, 7.5, 180}}},
        {"fractional frequencies", "10.5 6 1\n10.75 6 2\n", {{10.5, 6, 1}, {10.75, 6, 2}}},
    };
    for (const Good_file& file : files) {
        const auto result = Read_zma(file.text);
        const auto* error = std::get_if<Text_error>(&result);
        // The message dereferences `error` only when the assertion fails, and then the pointer is
        // not null.
        ASSERT_FALSE(error) << file.name << ": line " << error->line << ": " << error->message;
        const auto& samples = std::get<Measured_impedance>(result).samples;
        // Stops the test on a wrong count, because the loop below indexes both lists with the same
        // `i`.
        ASSERT_EQ(samples.size(), file.expected.size()) << file.name;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(samples[i].frequency_hz, file.expected[i].frequency_hz) << file.name;
            EXPECT_EQ(samples[i].magnitude_ohm, file.expected[i].magnitude_ohm) << file.name;
            EXPECT_EQ(samples[i].phase_degrees, file.expected[i].phase_degrees) << file.name;
        }
    }
}

using velmora::test_files::Bad_file;

TEST(Zma_reader, RefusesBadFilesNamingTheLine) {
    // Each row gives a name, the text, the line to be reported and a part of the message. Comment
    // and blank lines count towards the line number, and CRLF counts as one line end, so the fifth
    // line is named in "* c\r\n100 8 0\r\n\r\n' c\r\n90 8 0\r\n". Texts with NUL bytes need the
    // `s` suffix, since a plain literal would end at the first NUL when made into a string. The
    // UTF-16 text is split into pieces so that "\0" followed by the digit 0 is not read as one
    // octal escape.
    const Bad_file files[] = {
        {"empty", "", 0, "пуст"},
        {"only blanks", " \r\n\t\n\n", 0, "пуст"},
        {"only a BOM", "\xEF\xBB\xBF", 0, "пуст"},
        {"NUL byte", "100 8 0\n200 8 0\n\0"s, 0, "не текстовый"},
        {"control bytes", "100 8 0\n200 8 0\n\x01\x02\x03\x04\x05\x06\x07\x08\x0e\x0f\x10", 0,
         "не текстовый"},
        {"UTF-16",
         "\xFF\xFE"
         "1\0"
         "0\0"s,
         0, "UTF-16"},
        {"only comments", "* a\n# b\nFreq Mag Phase\n", 0, "нет строк"},
        {"one data line", "* a\n100 8 0\n", 0, "одна строка"},
        {"phase, then none", "* x\n100 8 0\n200 8\n", 3, "нет столбца фазы, а в строке 2 он есть"},
        {"no phase, then one", "100;8,1\n200;8,1;5\n", 2,
         "есть столбец фазы, а в строке 1 его нет"},
        {"a pressure file", "* Freq(Hz) SPL(dB) Phase(deg)\n100 85 0\n200 86 0\n", 1,
         "похоже, это файл звукового давления (FRD), а не импеданса: в заголовке «SPL»"},
        {"a pressure file in Russian", "Частота, Гц; Уровень, дБ\n100;85\n200;86\n", 1,
         "файл звукового давления (FRD)"},
        {"a pressure file without data", "* SPL\n", 1, "файл звукового давления (FRD)"},
        {"frequency alone", "100 8 0\n200\n", 2, "нет модуля импеданса и фазы"},
        {"frequencies falling", "100 8 0\n200 8 0\n150 8 0\n", 3, "ниже частоты строки 2"},
        {"duplicate frequency", "100 8 0\n* c\n100 8.1 1\n", 3, "повторяет частоту строки 1"},
        {"duplicate written otherwise", "100 8 0\n1e2 8 0\n", 2, "повторяет"},
        {"negative |Z|", "100 8 0\n200 -8 0\n", 2, "модуль импеданса «-8» не больше нуля"},
        {"zero |Z|", "100 0 0\n200 8 0\n", 1, "модуль импеданса «0» не больше нуля"},
        {"NaN |Z|", "100 8 0\n200 nan 0\n", 2, "модуль импеданса «nan» — не конечное число"},
        {"infinite frequency", "100 8 0\n200 8 0\n1e999 8 0\n", 3, "слишком велико"},
        {"infinite phase", "100 8 0\n200 8 inf\n", 2, "фаза «inf» — не конечное число"},
        {"zero frequency", "0 8 0\n200 8 0\n", 1, "частота «0» не больше нуля"},
        {"negative frequency", "-100 8 0\n200 8 0\n", 1, "частота «-100» не больше нуля"},
        {"phase beyond 180", "100 8 0\n200 8 180.5\n", 2, "вне пределов"},
        {"phase beyond -180", "100 8 -270\n200 8 0\n", 1, "вне пределов"},
        {"text for |Z|", "100 8 0\n200 abc 0\n", 2, "модуль импеданса «abc» — не число"},
        {"text after a number", "100 8 0\n200 8ohm 0\n", 2, "«8ohm» — не число"},
        {"text for phase", "100 8 x\n200 8 0\n", 1, "фаза «x» — не число"},
        {"frequency with a unit", "100Hz 8 0\n200 8 0\n", 1, "частота «100Hz» — не число"},
        {"thousands separator", "1.000,5;8;0\n2000;8;0\n", 1, "— не число"},
        {"empty field", "100;;8;0\n200;8;0\n", 1, "пустое поле"},
        {"cp1251 in a field", "100 8 0\n200 \xCE\xEC 0\n", 2, "модуль импеданса — не число"},
        {"the first fault wins", "100 8 0\n90 8 0\n80 abc 0\n", 2, "ниже"},
        {"lines counted over CRLF and comments", "* c\r\n100 8 0\r\n\r\n' c\r\n90 8 0\r\n", 5,
         "ниже"},
        {"lines counted over CR", "100 8 0\r200 8 0\r200 8 0\r", 3, "повторяет"},
    };
    velmora::test_files::Expect_refused(files,
                                        [](const std::string& text) { return Read_zma(text); });
}

TEST(Zma_reader, ReadsHeadersNamingBothKindsOrAnImpedanceAsAsked) {
    // Decibels in a header do not refuse a file whose header also names an impedance or ohms, and
    // "SPL" counts only above the first data line. The table of refused files holds the opposite
    // case, a header with SPL and no sign of impedance.
    for (const char* text : {"* Impedance (Ohm), excitation -12 dBFS\n100 8 0\n200 9 1\n",
                             "* Mag(dB) Z(Ohm)\n100 8 0\n200 9 1\n",
                             "100 8 0\n* SPL (dB) below the data is no header\n200 9 1\n"})
        EXPECT_TRUE(std::holds_alternative<Measured_impedance>(Read_zma(text))) << text;
}

// |Z| of a voice coil's resistance and inductance, Re + jωLe, whose phase
// is atan(ωLe/Re).
TEST(Zma_reader, GivesAFileWithoutPhaseTheMinimumPhaseOfItsMagnitude) {
    // These values put the corner, where ωLe = Re and the phase is 45°, at 6 / (2π·0.0005) ≈ 1910
    // Hz, well inside the range of the file.
    const double re_ohm = 6, le_henry = 0.5e-3;
    std::string text = "* Freq(Hz) Mag(Ohm)\n";
    std::vector<double> frequencies;
    // 241 points in steps of 1/24 octave, from 20 Hz to 20·2^10 = 20 480 Hz.
    for (int k = 0; k <= 240; ++k) {
        const double f = 20 * std::pow(2.0, k / 24.0);
        const double reactance = 2 * std::numbers::pi * f * le_henry;
        // std::to_string writes six decimals, far finer than the smallest step of about 0.6 Hz at
        // 20 Hz, so the written frequencies still rise strictly.
        text += std::to_string(f) + ' ' + std::to_string(std::hypot(re_ohm, reactance)) + '\n';
        frequencies.push_back(f);
    }
    const auto result = Read_zma(text);
    ASSERT_TRUE(std::holds_alternative<Measured_impedance>(result));
    const auto& measured = std::get<Measured_impedance>(result);
    // The flag tells a phase computed from the magnitude from one read out of the file; the last
    // check of this test covers the other case.
    EXPECT_FALSE(measured.measured_phase);
    ASSERT_EQ(measured.samples.size(), frequencies.size());
    // Leaves out 24 samples, one octave, at each end and so compares from 40 Hz to 10 240 Hz. The
    // minimum phase at a frequency depends on the magnitude on both sides of it, and near the ends
    // part of that lies outside the file.
    for (std::size_t i = 24; i + 24 < frequencies.size(); ++i) {
        const double omega = 2 * std::numbers::pi * frequencies[i];
        EXPECT_NEAR(measured.samples[i].phase_degrees,
                    std::atan(omega * le_henry / re_ohm) * 180 / std::numbers::pi, 1.5)
            << frequencies[i];
    }
    EXPECT_TRUE(std::get<Measured_impedance>(Read_zma("100 8 0\n200 9 1\n")).measured_phase);
}

TEST(Zma_reader, ReadsTwoColumnsInEachSeparator) {
    for (const char* text :
         {"* x\n100 8\n200 8\n", "100,5 8,1\n200,5 8,1\n", "100;8,1\n200;8,1\n"}) {
        const auto result = Read_zma(text);
        ASSERT_TRUE(std::holds_alternative<Measured_impedance>(result)) << text;
        const auto& samples = std::get<Measured_impedance>(result).samples;
        ASSERT_EQ(samples.size(), 2u) << text;
        EXPECT_GT(samples[1].frequency_hz, 100) << text;
        // The bounds 7.99 to 8.11 take in both 8 and 8.1. In "200,5 8,1" a comma taken for a
        // separator would give a magnitude of 5 and fail here.
        EXPECT_NEAR(samples[1].magnitude_ohm, 8.05, 0.06) << text;
        EXPECT_NEAR(samples[1].phase_degrees, 0, 1e-6) << text; // a flat |Z|
    }
}

// Two good data lines, then comment lines up to `size` bytes in all.
std::string Padded_file(std::size_t size) {
    std::string text = "100 8 0\n200 8 0\n";
    text.reserve(size);
    while (text.size() < size) {
        // The last line is cut to what remains, so the text ends at exactly `size` bytes. The data
        // lines take 16 bytes: for a size of 100, one line of 80 and one of 4 follow. The loop
        // condition keeps `line` at 1 or more, so `line - 1` cannot wrap around; a remainder of 1
        // adds just the newline. A size below 16 still returns the 16 bytes.
        const std::size_t line = std::min<std::size_t>(size - text.size(), 80);
        text.append(line - 1, '*');
        text += '\n';
    }
    return text;
}

TEST(Zma_reader, RefusesMoreThanTheLimitAndReadsUpToIt) {
    const std::string at_limit = Padded_file(zma_size_limit);
    // Guards the test itself: the limit is inclusive, so a text even one byte off would not probe
    // the boundary.
    ASSERT_EQ(at_limit.size(), zma_size_limit);
    EXPECT_TRUE(std::holds_alternative<Measured_impedance>(Read_zma(at_limit)));

    const std::string over = Padded_file(zma_size_limit + 1);
    const auto result = Read_zma(over);
    ASSERT_TRUE(std::holds_alternative<Text_error>(result));
    EXPECT_EQ(std::get<Text_error>(result).line, 0);
    EXPECT_EQ(std::get<Text_error>(result).message, zma_too_large_message);
}

class Zma_file : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's in place, so the pattern has to be a
        // modifiable string, and `folder_` is set only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-zma-XXXXXX");
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder_ = pattern;
    }
    // Removes the folder with everything the test wrote into it, including the file of 100 MB
    // apparent size.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Written(const char* name, std::string_view bytes) {
        const auto path = folder_ / name;
        // Binary mode keeps the line ends and other bytes as given. The stream is a temporary,
        // destroyed at the end of this statement, so the file is flushed and closed before its
        // path is returned to be read.
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(Zma_file, ReadsAFile) {
    const auto result = Read_zma_file(Written("driver.zma", "* d\r\n100 8 0\r\n200 9 10\r\n"));
    ASSERT_TRUE(std::holds_alternative<Measured_impedance>(result));
    EXPECT_EQ(std::get<Measured_impedance>(result).samples.size(), 2u);
}

TEST_F(Zma_file, RefusesAHundredMegabyteFile) {
    // Sparse: it takes no room on the disk, and reading it all would give
    // 100 MB of NUL bytes, refused for another reason.
    const auto path = Written("huge.zma", "100 8 0\n200 8 0\n");
    // Extends the 16 bytes of good data with zeros. Comparing the whole message below matters,
    // since NUL bytes have a refusal of their own and a check for just any error would pass with
    // it too.
    std::filesystem::resize_file(path, 100'000'000);
    const auto result = Read_zma_file(path);
    ASSERT_TRUE(std::holds_alternative<Text_error>(result));
    EXPECT_EQ(std::get<Text_error>(result).message, zma_too_large_message);
}

TEST_F(Zma_file, RefusesWhatCannotBeRead) {
    // The second path is the folder itself. On Linux a directory can be opened for reading and
    // fails only when it is read, so checking the open alone would not be enough to give both
    // paths the same message.
    for (const auto& path : {folder_ / "missing.zma", folder_}) {
        const auto result = Read_zma_file(path);
        ASSERT_TRUE(std::holds_alternative<Text_error>(result)) << path;
        EXPECT_EQ(std::get<Text_error>(result).line, 0) << path;
        EXPECT_NE(std::get<Text_error>(result).message.find("не открывается"), std::string::npos)
            << path;
    }
}

} // namespace
