// The FRD reader against small files as they come from measuring programs
// and builders, each to be read or refused at a given line.
#include "Frd_reader.h"

#include "Refused_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace velmora;
using namespace std::string_literals;

// Feeds small texts to the FRD reader and checks which of two results comes back, a
// Measured_response or a Text_error. Files to be read are compared sample by sample, many of them
// spelling the same two samples in different notations; files to be refused go through
// Expect_refused, which compares the line and a part of the message. The last two tests cover the
// size limit and reading from disk. Only constant sample lists are shared, so the order of tests
// does not matter.
struct Good_file {
    const char* name;
    std::string text;
    std::vector<Response_sample> expected;
    bool measured_phase;
};

const std::vector<Response_sample> two{{100, 85.5, 12.5}, {200, 86, -3}};
// Without a phase column the samples carry phase 0, so measured_phase alone tells this from a
// measured phase of zero.
const std::vector<Response_sample> two_flat{{100, 85.5, 0}, {200, 86, 0}};

TEST(Frd_reader, ReadsTheFilesAsTheyCome) {
    // Lines at or below 0 Hz are dropped whatever follows the frequency, so "-5 x y" is no error.
    // A comma is a decimal mark where spaces or semicolons separate the columns, and a separator
    // in "100,85.5,12.5". Phase is kept as written, not wrapped to ±180°, and columns after it are
    // ignored even when they are text.
    const Good_file files[] = {
        {"spaces", "100 85.5 12.5\n200 86 -3\n", two, true},
        {"0 Hz lines left out", "0 -200 0\n-5 x y\n100 85.5 12.5\n200 86 -3\n", two, true},
        {"0 Hz line without a level", "0\n100 85.5 12.5\n200 86 -3\n", two, true},
        {"unwrapped phase",
         "100 85.5 -725.25\n200 86 1e4\n",
         {{100, 85.5, -725.25}, {200, 86, 1e4}},
         true},
        {"no phase", "* Freq(Hz) SPL(dB)\n100 85.5\n200 86\n", two_flat, false},
        {"no phase, decimal comma, semicolons", "0;40\n100;85,5\n200;86\n", two_flat, false},
        {"decimal comma", "100 85,5 12,5\n200 86 -3\n", two, true},
        {"comma separated", "100,85.5,12.5\n200,86,-3\n", two, true},
        {"CRLF and banners",
         "**********\r\n* Measured SPL\r\n**********\r\n100 85.5 12.5\r\n200 86 -3\r\n", two, true},
        {"CR alone", "100 85.5 12.5\r200 86 -3\r", two, true},
        {"UTF-8 BOM", "\xEF\xBB\xBF* dB SPL\n100 85.5 12.5\n200 86 -3\n", two, true},
        {"extra columns", "100 85.5 12.5 x\n200 86 -3 0.1\n", two, true},
        {"a header naming both kinds",
         "* SPL (dB) at 2.83 V into 8 Ohm\n100 85.5 12.5\n200 86 -3\n", two, true},
    };
    for (const Good_file& file : files) {
        const auto result = Read_frd(file.text);
        const auto* error = std::get_if<Text_error>(&result);
        // ASSERT ends the test here on an error, before std::get would throw; the message is built
        // only on failure, when error is not null.
        ASSERT_FALSE(error) << file.name << ": line " << error->line << ": " << error->message;
        const auto& measured = std::get<Measured_response>(result);
        EXPECT_EQ(measured.measured_phase, file.measured_phase) << file.name;
        // Sizes must match before the loop, which indexes both lists by the same i.
        ASSERT_EQ(measured.samples.size(), file.expected.size()) << file.name;
        for (std::size_t i = 0; i < measured.samples.size(); ++i) {
            EXPECT_EQ(measured.samples[i].frequency_hz, file.expected[i].frequency_hz) << file.name;
            EXPECT_EQ(measured.samples[i].spl_db, file.expected[i].spl_db) << file.name;
            EXPECT_EQ(measured.samples[i].phase_degrees, file.expected[i].phase_degrees)
                << file.name;
        }
    }
}

using velmora::test_files::Bad_file;

TEST(Frd_reader, RefusesBadFilesNamingTheLine) {
    // The s suffix keeps the bytes after an embedded NUL, where a plain literal would end the
    // string. The UTF-16 text is split into pieces because \xFE would take a following 1 as
    // another hex digit, and \0 a following 0 as another octal one.
    const Bad_file files[] = {
        {"empty", "", 0, "пуст: в нём нет данных звукового давления"},
        {"only blanks", " \r\n\t\n", 0, "пуст"},
        {"NUL byte", "100 80 0\n200 80 0\n\0"s, 0, "не файл звукового давления (FRD)"},
        {"UTF-16",
         "\xFF\xFE"
         "1\0"
         "0\0"s,
         0, "UTF-16"},
        {"only comments", "* a\n# b\n", 0, "нет строк с данными звукового давления"},
        {"one data line", "0 80 0\n100 80 0\n", 0, "только одна строка"},
        {"only lines at 0 Hz or below", "-1 70\n0 80 0\n", 0, "нет строк с частотой выше 0 Гц"},
        {"text for the level", "100 80 0\n200 abc 0\n", 2,
         "уровень звукового давления «abc» — не число"},
        {"text for the frequency", "100Hz 80 0\n200 80 0\n", 1, "частота «100Hz» — не число"},
        {"frequency alone", "100 80 0\n200\n", 2, "после частоты нет уровня звукового давления"},
        {"empty field", "100;;80\n200;80\n", 1, "пустое поле там, где должна стоять величина"},
        {"NaN level", "100 nan 0\n200 80 0\n", 1, "«nan» — не конечное число"},
        {"infinite phase", "100 80 0\n200 80 -inf\n", 2, "фаза «-inf» — не конечное число"},
        {"huge frequency", "100 80 0\n1e999 80 0\n", 2, "слишком велико"},
        {"frequencies falling", "100 80 0\n200 80 0\n150 80 0\n", 3, "ниже частоты строки 2"},
        {"repeated frequency", "0 80 0\n100 80 0\n* c\n1e2 81 1\n", 4,
         "повторяет частоту строки 2"},
        {"phase, then none", "100 80 0\n200 80\n", 2, "нет столбца фазы, а в строке 1 он есть"},
        {"no phase, then one", "100 80\n200 80 5\n", 2, "есть столбец фазы, а в строке 1 его нет"},
        {"an impedance file", "* Freq(Hz) Mag(Ohm) Phase(deg)\n100 8 0\n200 9 1\n", 1,
         "похоже, это файл импеданса (ZMA), а не звукового давления: в заголовке «Ohm»"},
        {"an impedance file in Russian", "Частота\n|Z|, Ом\n100 8 0\n200 9 1\n", 2,
         "файл импеданса (ZMA)"},
        {"an impedance in Ω", "f  |Z| (Ω)\n100 8 0\n200 9 1\n", 1, "«Ω»"},
        {"the first fault wins", "100 80 0\n90 80 0\n80 abc 0\n", 2, "ниже"},
    };
    // An ASSERT inside Expect_refused returns from that function, so a file wrongly accepted
    // leaves the rows after it unchecked.
    velmora::test_files::Expect_refused(files,
                                        [](const std::string& text) { return Read_frd(text); });
}

TEST(Frd_reader, RefusesMoreThanTheLimit) {
    std::string over = "100 80 0\n200 80 0\n";
    // Padding with newlines adds bytes but no samples, so size alone decides the result.
    over.resize(frd_size_limit + 1, '\n');
    const auto result = Read_frd(over);
    ASSERT_TRUE(std::holds_alternative<Text_error>(result));
    EXPECT_EQ(std::get<Text_error>(result).line, 0);
    EXPECT_EQ(std::get<Text_error>(result).message, frd_too_large_message);
    // One byte less is exactly frd_size_limit, which is still accepted.
    over.pop_back();
    EXPECT_TRUE(std::holds_alternative<Measured_response>(Read_frd(over)));
}

TEST(Frd_reader, ReadsAFileAndRefusesWhatCannotBeRead) {
    std::string pattern = std::filesystem::temp_directory_path() / "velmora-frd-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer;
    // folder must be taken from pattern afterwards.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path folder = pattern;
    const auto path = folder / "woofer.frd";
    // The temporary stream closes at the end of this statement, so the data is written out before
    // the read. Binary mode keeps \r\n as given.
    std::ofstream(path, std::ios::binary) << "0 0 0\r\n100 80 -10\r\n200 82 -30\r\n";
    const auto read = Read_frd_file(path);
    const auto missing = Read_frd_file(folder / "missing.frd");
    // Removed before the assertions, since a failing ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(std::holds_alternative<Measured_response>(read));
    // Three lines were written, and the one at 0 Hz is dropped.
    EXPECT_EQ(std::get<Measured_response>(read).samples.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<Text_error>(missing));
    EXPECT_NE(std::get<Text_error>(missing).message.find("не открывается"), std::string::npos);
}

} // namespace
