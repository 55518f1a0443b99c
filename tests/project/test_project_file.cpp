// The project file: saved projects read back the same, the golden file of
// each released format version reads, and damaged, foreign or newer files
// are refused with a message that says what is wrong and where.
#include "Project_examples.h"
#include "Project_file.h"
#include "Project_migration.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>

namespace {

using namespace velmora;
using namespace velmora::test;
using nlohmann::json;

// A file that does not open fails the test that asked for it but does not stop it: the fatal
// ASSERT macros need a void function, and this one returns a string. The caller goes on with an
// empty text, and what it then checks fails as well.
std::string File_text(const std::string& path) {
    // Binary mode keeps line ends as they are on disk. The callers compare texts byte for byte and
    // cut them at byte positions, so a translated "\r\n" would shift or hide a difference.
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    // The empty braces are the default iterator, which marks the end of the stream, so the string
    // takes every byte, blanks and line ends included.
    return {std::istreambuf_iterator<char>(file), {}};
}

// The empty string stands for a project that was read. A test that looks for a message then fails
// on it by itself, with no separate check that the reading was refused.
std::string Message_of(const std::variant<Project, Text_error>& result) {
    const auto* error = std::get_if<Text_error>(&result);
    return error ? error->message : "";
}

// A two-way project with a driver by its parameters without a resonance, a
// resistor keeping usable parameters it does not use, a series resistor,
// the coils' wire on and calculated parts.
Project Two_way() {
    Project project;
    // The last value stays empty because only circuit 6 may have a midrange frequency; with a
    // number here Project_problem would not pass the project.
    project.inputs = {2, 4, 800, std::nullopt};
    Project_driver& woofer = project.Role(Driver_role::low);
    woofer.model = Driver_model_kind::parameters;
    woofer.parameters = Driver_parameters{3.4, 0, std::nullopt};
    woofer.pad = {Pad_kind::series_resistor, 6};
    Project_driver& tweeter = project.Role(Driver_role::high);
    tweeter.parameters = Driver_parameters{6, 0.05, Resonance{1500, 0.9, 2}};
    tweeter.reversed = true;
    project.coil_resistance = true;
    // No series means calculated parts. The two flags are the reverse of the three-way example's
    // true and false, so a reader that swapped them or fixed either one would fail on one of the
    // two projects.
    project.parts = {std::nullopt, false, true};
    project.amplifier_power_w = 60;
    return project;
}

// Doubles that take every digit to write, the extremes of the ranges and a
// file name a JSON string has to escape.
Project Awkward_numbers() {
    Project project;
    // 0.1f widened to double is 0.10000000149011612, which takes 17 digits to write. 1e23 lies
    // exactly halfway between two doubles, since 5^23 needs 54 bits, so writing and reading have
    // to agree on the rounding.
    project.inputs = {1, static_cast<double>(0.1f), 1e23, std::nullopt};
    Project_driver& driver = project.Role(Driver_role::high);
    driver.model = Driver_model_kind::measured;
    // nextafter(0, 1) is the smallest positive double, DBL_MIN the smallest normal one and DBL_MAX
    // the largest finite one. They are all positive, so they stay within the rules for parameters
    // while a reader that flushed tiny values to zero or overflowed would change them.
    driver.parameters =
        Driver_parameters{1.0 / 3, std::nextafter(0.0, 1.0), Resonance{DBL_MIN, 2.0 / 3, DBL_MAX}};
    // The name mixes backslashes, quotes, a tab and a line end, which JSON has to escape, with
    // Cyrillic letters. The frequencies still strictly increase, as the check demands: 5e-324,
    // then the next double after 1000, then DBL_MAX. The phase -0.0 equals 0.0 under ==, so a lost
    // sign can only show in the text.
    driver.measurement = Project_measurement{
        "C:\\Измерения\\\"ВЧ\"\t№2\n.zma",
        {{{5e-324, 0.1, -180}, {std::nextafter(1000.0, 2000.0), 1e-300, -0.0}, {DBL_MAX, 7, 180}}},
        Coil_model::plain};
    // 0.30000000000000004 is the double just above 0.3; written with fewer than 17 digits it would
    // read back as another number.
    driver.networks = {true, 0.30000000000000004, true};
    // 30 dB is the upper end of the allowed range, and the value has to survive although the kind
    // says there is no pad.
    driver.pad = {Pad_kind::none, 30};
    // Circuit 1 has only a tweeter, so this midrange has no place in it; its settings must still
    // be saved. The attenuation is the smallest step above the lower end of the range, 0.
    project.Role(Driver_role::mid).pad = {Pad_kind::l_pad, std::nextafter(0.0, 1.0)};
    project.coil_resistance = false;
    project.parts = {E_series::E6, true, true};
    // The sum is computed in doubles and gives 0.30000000000000004, not 0.3.
    project.amplifier_power_w = 0.1 + 0.2;
    return project;
}

// Goes from project to text to project and to text again. The second text is compared as well as
// the project, so it also catches a difference that comparing the projects might not see, and
// shows that saving a file just opened leaves it unchanged.
TEST(Project_file, EverySavedProjectReadsBackTheSame) {
    const std::pair<const char*, Project> projects[] = {
        {"three-way example", Three_way_example()},
        {"two-way", Two_way()},
        {"awkward numbers", Awkward_numbers()},
        {"defaults of circuit 1", Project{{1, 8, 1000, std::nullopt}, {}, {}, {}}},
    };
    // The example is checked first, so that a project that breaks the rules is reported as such
    // and not as a fault of the reading. The ASSERT on the variant guards the std::get calls,
    // which would throw on an error; it also ends the test, so later projects are not tried.
    for (const auto& [name, project] : projects) {
        ASSERT_EQ(Project_problem(project), std::nullopt) << name;
        const std::string text = Project_to_text(project);
        const auto result = Project_from_text(text);
        ASSERT_TRUE(std::holds_alternative<Project>(result)) << name << ": " << Message_of(result);
        EXPECT_TRUE(Same_project(std::get<Project>(result), project)) << name << "\n" << text;
        EXPECT_EQ(Project_to_text(std::get<Project>(result)), text) << name;
    }
}

// One golden file, with the version it was saved in and the project that reading it has to give.
// The version decides whether the file is also compared with what is written now.
struct Golden {
    const char* file;
    int version;
    Project project; // what it holds
};

// When the format version rises, a row with the new number is needed here: the comparison with the
// written text runs only for a row whose version is the current one, and without such a row it
// would silently be skipped.
const Golden goldens[] = {{"project_v1.json", 1, Three_way_example()},
                          {"project_v2.json", 2, Three_way_example()},
                          {"project_v3.json", 3, Three_way_sounding_example()}};

// Each released version's file reads as the three-way example (sounding
// from version 3, which keeps the drivers' responses); the current
// version's file is also exactly what is written now, so the format cannot
// change without a new version.
TEST(Project_file, GoldenFileOfEachVersionReads) {
    // Older files pass through the migration steps on the way, so this also runs the steps on
    // whole documents, from version 1 and from version 2.
    for (const Golden& golden : goldens) {
        const std::string text = File_text(std::string(PROJECT_FIXTURES) + "/" + golden.file);
        const auto result = Project_from_text(text);
        ASSERT_TRUE(std::holds_alternative<Project>(result))
            << golden.file << ": " << Message_of(result);
        EXPECT_TRUE(Same_project(std::get<Project>(result), golden.project)) << golden.file;
        // An older file is left out because saving writes the current version: the project of
        // project_v1.json would come out with another format_version and other fields than the
        // file has.
        if (golden.version == project_format_version) {
            EXPECT_EQ(Project_to_text(golden.project), text) << golden.file;
        }
    }
}

// Takes the first json block of the document and compares it byte for byte with the golden file,
// so the two have to be changed together. A json block put before the example would be compared in
// its place.
TEST(Project_file, DocumentedExampleIsTheGoldenFile) {
    const std::string doc = File_text(PROJECT_FORMAT_DOC);
    // The line end belongs to the marker, so the example starts at the next line. A document saved
    // with "\r\n" would not match, since it is read in binary.
    const std::string start = "```json\n";
    const std::size_t begin = doc.find(start);
    ASSERT_NE(begin, std::string::npos);
    // The search starts after the opening marker, or it would find that marker's own backquotes
    // and give an empty example.
    const std::size_t end = doc.find("```", begin + start.size());
    ASSERT_NE(end, std::string::npos);
    // The second argument of substr is a length, not an end, hence both subtractions. The line end
    // before the closing backquotes stays in the example and matches the one that ends the golden
    // file.
    const std::string example = doc.substr(begin + start.size(), end - begin - start.size());
    EXPECT_EQ(example, File_text(std::string(PROJECT_FIXTURES) + "/project_v3.json"));
}

// The sounding three-way example as JSON with one change made.
std::string Changed(const std::function<void(json&)>& change) {
    // The example with sound is used because the cases change responses, offsets and tails too.
    // The document is of the current version, so no migration step alters it before the reader
    // sees the change. A change that assigns to a misspelt key adds a field instead of failing,
    // since operator[] of a json object creates what it does not find.
    json document = json::parse(Project_to_text(Three_way_sounding_example()));
    change(document);
    return document.dump(2);
}

struct Refused_file {
    const char* name;
    // A std::string and not a pointer, because the binary case holds zero bytes and gives its
    // length, 16, and because other texts are computed.
    std::string text;
    int line;
    std::string message; // a part of it
};

TEST(Project_file, DamagedForeignAndNewerFilesAreRefusedSayingWhy) {
    const std::string golden = Project_to_text(Three_way_example());
    // Some values are chosen to tell a right check from a nearly right one. In {"имя": x} the x is
    // the 9th character but the 12th byte, so a position counted in bytes would be wrong. The
    // circuit 4294967302 is 2^32 + 6, which cut to 32 bits would pass as circuit 6. The text after
    // the end stands on the line following the last line end, hence the count of line ends plus 1.
    // The newer version, 4, is one above the current and has to move with it.
    const Refused_file files[] = {
        {"empty", "", 0, "Файл пуст"},
        {"only blanks", " \r\n\t\n", 0, "Файл пуст"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0, "не текстовый"},
        {"UTF-16", "\xFF\xFE{\0}\0", 0, "UTF-16"},
        {"not JSON", "project: 1\n", 1,
         "Строка 1, позиция 1: ошибка в записи JSON: неожиданный символ «p»."},
        {"stray comma", "{\n  \"format\": \"velmora-project\",\n  ,\n}\n", 3,
         "Строка 3, позиция 3: ошибка в записи JSON: неожиданный символ «,»."},
        {"column counts characters", "{\"имя\": x}", 1, "Строка 1, позиция 9: "},
        {"letters outside quotes", "{\"a\": да}", 1, "позиция 7: ошибка в записи JSON: буква вне"},
        {"raw line end in a string", "{\"a\": \"x\ny\"}", 1, "управляющий символ"},
        {"number too large", "{\n\"a\": [1,\n 1e400]}", 3, "Строка 3, позиция 2: число 1e400 "},
        {"cut short", "{\n  \"format\": \"velm", 2, "Строка 2, позиция 18: файл обрывается"},
        {"text after the end", golden + "x",
         static_cast<int>(std::count(golden.begin(), golden.end(), '\n')) + 1,
         "неожиданный символ «x»"},
        {"an array", "[1, 2]", 0, "Это не файл проекта Velmora"},
        {"another format", "{\"format\": \"kicad\", \"format_version\": 1}", 0, "не файл проекта"},
        {"no format", Changed([](json& j) { j.erase("format"); }), 0, "не файл проекта"},
        {"newer version", Changed([](json& j) { j["format_version"] = 4; }), 0,
         "Проект создан более новой версией программы (версия формата 4, эта программа читает "
         "версии до 3)"},
        {"version 0", Changed([](json& j) { j["format_version"] = 0; }), 0,
         "Поле format_version: ожидается номер версии"},
        {"version as text", Changed([](json& j) { j["format_version"] = "1"; }), 0,
         "Поле format_version"},
        {"version not whole", Changed([](json& j) { j["format_version"] = 1.5; }), 0,
         "Поле format_version"},
        {"missing field",
         Changed([](json& j) { j["drivers"]["mid"]["networks"].erase("zobel_k"); }), 0,
         "Нет поля drivers/mid/networks/zobel_k."},
        {"missing inputs", Changed([](json& j) { j.erase("inputs"); }), 0, "Нет поля inputs."},
        {"unknown field", Changed([](json& j) { j["drivers"]["low"]["zobel"] = true; }), 0,
         "Неизвестное поле drivers/low/zobel."},
        {"number as text",
         Changed([](json& j) { j["drivers"]["mid"]["parameters"]["re_ohm"] = "6.2"; }), 0,
         "Поле drivers/mid/parameters/re_ohm: ожидается число."},
        {"null for a number", Changed([](json& j) { j["inputs"]["frequency_hz"] = nullptr; }), 0,
         "Поле inputs/frequency_hz: ожидается число."},
        {"flag as number", Changed([](json& j) { j["drivers"]["high"]["reversed"] = 1; }), 0,
         "Поле drivers/high/reversed: ожидается true или false."},
        {"coil choice as text", Changed([](json& j) { j["coil_resistance"] = "yes"; }), 0,
         "Поле coil_resistance: ожидается true или false."},
        {"no midrange", Changed([](json& j) { j["drivers"].erase("mid"); }), 0,
         "Нет поля drivers/mid."},
        {"a driver by position",
         Changed([](json& j) { j["drivers"]["BA1"] = j["drivers"]["low"]; }), 0,
         "Неизвестное поле drivers/BA1."},
        {"drivers as a list", Changed([](json& j) {
             // Three elements, so that it is refused for being a list and not for its length.
             // Lists belong to version 1, and this document is of the current version, so nothing
             // turns it into roles.
             j["drivers"] = json::array({1, 2, 3});
         }),
         0, "Поле drivers: ожидается объект с головками по ролям: low, mid, high."},
        {"R zero", Changed([](json& j) { j["inputs"]["impedance_ohm"] = 0; }), 0,
         "Поле inputs/impedance_ohm: ожидается положительное число."},
        {"R negative", Changed([](json& j) { j["inputs"]["impedance_ohm"] = -8; }), 0,
         "Поле inputs/impedance_ohm: ожидается положительное число."},
        {"circuit 7", Changed([](json& j) { j["inputs"]["circuit"] = 7; }), 0,
         "Поле inputs/circuit: ожидается номер схемы от 1 до 6."},
        {"circuit beyond int", Changed([](json& j) { j["inputs"]["circuit"] = 4294967302u; }), 0,
         "Поле inputs/circuit: ожидается номер схемы от 1 до 6."},
        {"circuit not whole", Changed([](json& j) { j["inputs"]["circuit"] = 6.0; }), 0,
         "Поле inputs/circuit: ожидается целое число."},
        {"three-way without f_MF",
         Changed([](json& j) { j["inputs"]["mf_frequency_hz"] = nullptr; }), 0,
         "Поле inputs/mf_frequency_hz: схеме 6 нужна частота"},
        {"f_MF in a two-way", Changed([](json& j) { j["inputs"]["circuit"] = 4; }), 0,
         "Поле inputs/mf_frequency_hz: частота среднечастотного звена бывает только у схемы 6."},
        {"pad 31 dB", Changed([](json& j) { j["drivers"]["low"]["pad"]["attenuation_db"] = 31; }),
         0, "Поле drivers/low/pad/attenuation_db: ожидается число от 0 до 30 дБ."},
        {"pad below 0",
         Changed([](json& j) { j["drivers"]["high"]["pad"]["attenuation_db"] = -0.5; }), 0,
         "Поле drivers/high/pad/attenuation_db"},
        {"zobel_k zero", Changed([](json& j) { j["drivers"]["low"]["networks"]["zobel_k"] = 0; }),
         0, "Поле drivers/low/networks/zobel_k: ожидается положительное число."},
        {"power zero", Changed([](json& j) { j["amplifier_power_w"] = 0; }), 0,
         "Поле amplifier_power_w: ожидается положительное число."},
        {"power negative", Changed([](json& j) { j["amplifier_power_w"] = -100; }), 0,
         "Поле amplifier_power_w: ожидается положительное число."},
        {"power as text", Changed([](json& j) { j["amplifier_power_w"] = "100"; }), 0,
         "Поле amplifier_power_w: ожидается число."},
        {"series E96", Changed([](json& j) { j["parts"]["series"] = "E96"; }), 0,
         "Поле parts/series: неизвестное значение «E96»; допустимы calculated, E6, E12, E24."},
        {"unknown model", Changed([](json& j) { j["drivers"]["low"]["model"] = "horn"; }), 0,
         "Поле drivers/low/model: неизвестное значение «horn»"},
        {"pad kind by number", Changed([](json& j) { j["drivers"]["low"]["pad"]["kind"] = 1; }), 0,
         "Поле drivers/low/pad/kind: ожидается текст"},
        {"unknown voice coil",
         Changed([](json& j) { j["drivers"]["high"]["measurement"]["voice_coil"] = "thin"; }), 0,
         "Поле drivers/high/measurement/voice_coil: неизвестное значение «thin»; допустимы "
         "lossy, plain."},
        {"negative Re",
         Changed([](json& j) { j["drivers"]["mid"]["parameters"]["re_ohm"] = -6.2; }), 0,
         "Поле drivers/mid/parameters: сопротивление катушки Re должно быть положительным"},
        {"Qms zero",
         Changed([](json& j) { j["drivers"]["low"]["parameters"]["resonance"]["qms"] = 0; }), 0,
         "Поле drivers/low/parameters: механическая добротность Qms"},
        {"resonance without fs",
         Changed([](json& j) { j["drivers"]["low"]["parameters"]["resonance"].erase("fs_hz"); }), 0,
         "Нет поля drivers/low/parameters/resonance/fs_hz."},
        {"parameters model without parameters",
         Changed([](json& j) { j["drivers"]["low"]["parameters"] = nullptr; }), 0,
         "Поле drivers/low/parameters: модели «parameters» нужны параметры драйвера."},
        {"measured model without measurement",
         Changed([](json& j) { j["drivers"]["high"].erase("measurement"); }), 0,
         "Поле drivers/high/measurement: модели «measured» нужно измерение импеданса."},
        {"samples not increasing",
         Changed([](json& j) { j["drivers"]["high"]["measurement"]["samples"][5][0] = 1000; }), 0,
         "Поле drivers/high/measurement/samples: частоты измерения импеданса должны строго "
         "возрастать."},
        {"one sample", Changed([](json& j) {
             // A reference, so that the erase changes the document itself; a copy would leave it
             // whole and the file would be read.
             auto& samples = j["drivers"]["high"]["measurement"]["samples"];
             // Keeps only the first of the tweeter's 17 samples, 500 Hz, which is too few for a
             // measurement.
             samples.erase(samples.begin() + 1, samples.end());
         }),
         0, "Поле drivers/high/measurement/samples: измерение импеданса должно содержать"},
        {"sample of two numbers",
         Changed([](json& j) { j["drivers"]["high"]["measurement"]["samples"][1].erase(2); }), 0,
         "Поле drivers/high/measurement/samples/1: ожидаются три числа"},
        {"phase as text",
         Changed([](json& j) { j["drivers"]["high"]["measurement"]["samples"][3][2] = "17"; }), 0,
         "Поле drivers/high/measurement/samples/3/2: ожидается число."},
        {"file name as number",
         Changed([](json& j) { j["drivers"]["high"]["measurement"]["file_name"] = 7; }), 0,
         "Поле drivers/high/measurement/file_name: ожидается текст"},
        {"offset beyond 2000 mm",
         Changed([](json& j) { j["drivers"]["low"]["acoustics"]["offset_mm"] = 2000.5; }), 0,
         "Поле drivers/low/acoustics/offset_mm: ожидается число от -2000 до 2000 мм."},
        {"offset beyond -2000 mm",
         Changed([](json& j) { j["drivers"]["mid"]["acoustics"]["offset_mm"] = -2001; }), 0,
         "Поле drivers/mid/acoustics/offset_mm"},
        {"baffle 49 mm",
         Changed([](json& j) { j["drivers"]["low"]["acoustics"]["baffle_width_mm"] = 49; }), 0,
         "Поле drivers/low/acoustics/baffle_width_mm: ожидается число от 50 до 2000 мм или null."},
        {"baffle 2001 mm",
         Changed([](json& j) { j["drivers"]["high"]["acoustics"]["baffle_width_mm"] = 2001; }), 0,
         "Поле drivers/high/acoustics/baffle_width_mm"},
        {"tail 49 dB/octave", Changed([](json& j) {
             // One above the upper end of the range, 48.
             j["drivers"]["high"]["acoustics"]["tails"]["low_db_per_octave"] = 49;
         }),
         0,
         "Поле drivers/high/acoustics/tails/low_db_per_octave: ожидается число от 0 до 48 дБ на "
         "октаву или null."},
        {"tail below 0", Changed([](json& j) {
             // The other tail of another driver and the other end of the range, so that the two
             // cases together cover both fields and both limits.
             j["drivers"]["low"]["acoustics"]["tails"]["high_db_per_octave"] = -1;
         }),
         0, "Поле drivers/low/acoustics/tails/high_db_per_octave"},
        {"shift as text",
         Changed([](json& j) { j["drivers"]["high"]["acoustics"]["sensitivity_shift_db"] = "-2"; }),
         0, "Поле drivers/high/acoustics/sensitivity_shift_db: ожидается число."},
        {"unknown phase",
         Changed([](json& j) { j["drivers"]["high"]["acoustics"]["phase"] = "linear"; }), 0,
         "Поле drivers/high/acoustics/phase: неизвестное значение «linear»; допустимы file, "
         "minimum."},
        {"response not increasing",
         Changed([](json& j) { j["drivers"]["low"]["acoustics"]["frd"]["samples"][2][0] = 60; }), 0,
         "Поле drivers/low/acoustics/frd/samples: "},
        {"response sample of two numbers",
         Changed([](json& j) { j["drivers"]["low"]["acoustics"]["frd"]["samples"][1].erase(2); }),
         0, "Поле drivers/low/acoustics/frd/samples/1: ожидаются три числа"},
        {"response without its phase flag",
         Changed([](json& j) { j["drivers"]["high"]["acoustics"]["frd"].erase("measured_phase"); }),
         0, "Нет поля drivers/high/acoustics/frd/measured_phase."},
        {"no acoustics", Changed([](json& j) { j["drivers"]["mid"].erase("acoustics"); }), 0,
         "Нет поля drivers/mid/acoustics."},
    };
    // The line has to match exactly, while the message needs only to contain the given part, so
    // its remaining words may change freely.
    for (const Refused_file& file : files) {
        const auto result = Project_from_text(file.text);
        const auto* error = std::get_if<Text_error>(&result);
        // Fatal, because the next lines use the pointer, which is null when the text was read. The
        // cases after it are then not tried.
        ASSERT_TRUE(error) << file.name << " was read";
        EXPECT_EQ(error->line, file.line) << file.name << ": " << error->message;
        EXPECT_NE(error->message.find(file.message), std::string::npos)
            << file.name << ": " << error->message;
    }
}

// An amplifier's power that is absent, as in a file of version 1, or null is
// the default 100 W.
TEST(Project_file, MissingAmplifierPowerReadsAs100) {
    // Both documents are of the current version, so no migration step runs and the default has to
    // come from the reading itself.
    const std::string texts[] = {Changed([](json& j) { j.erase("amplifier_power_w"); }),
                                 Changed([](json& j) { j["amplifier_power_w"] = nullptr; })};
    for (const std::string& text : texts) {
        const auto result = Project_from_text(text);
        ASSERT_TRUE(std::holds_alternative<Project>(result)) << Message_of(result);
        EXPECT_EQ(std::get<Project>(result).amplifier_power_w, 100);
    }
}

// Every cut of a saved file short of its last line end is refused, as cut
// short (or empty), at the place where it ends.
TEST(Project_file, FileCutAtEveryByteIsRefused) {
    // The cuts fall inside strings, numbers and words as well as between them. In each the reader
    // has to report the end of the text, not a wrong character or a bad value.
    const std::string text = File_text(std::string(PROJECT_FIXTURES) + "/project_v1.json");
    ASSERT_FALSE(text.empty());
    // Stops before the cut that drops only the last byte, the line end: what is left there is a
    // whole document. Of a 10-byte text, cuts of 0 to 8 bytes have to be refused, and the one of 9
    // is read after the loop.
    for (std::size_t size = 0; size + 1 < text.size(); ++size) {
        const std::string cut = text.substr(0, size);
        const std::string message = Message_of(Project_from_text(cut));
        // The line is 1 plus the line ends kept in the cut, so a cut right after a line end counts
        // as the next line. The column is not compared, only that one is given.
        const std::string expected =
            size == 0 ? "Файл пуст"
                      : "Строка " + std::to_string(1 + std::count(cut.begin(), cut.end(), '\n')) +
                            ", позиция ";
        // Found at 0, so the message has to begin with the place, not merely contain it.
        ASSERT_EQ(message.find(expected), 0u) << size << " bytes: " << message;
        if (size > 0) {
            ASSERT_NE(message.find("файл обрывается"), std::string::npos)
                << size << " bytes: " << message;
        }
    }
    // The last line end is not required: a file that lost only that is still a project.
    EXPECT_TRUE(
        std::holds_alternative<Project>(Project_from_text(text.substr(0, text.size() - 1))));
}

// Nothing is read of a text longer than the limit: the whole-file message
// comes even though the text would be a project.
TEST(Project_file, TextBeyondTheSizeLimitIsRefusedUnread) {
    std::string text = Project_to_text(Three_way_example());
    // One byte above the limit. Blanks after the document are allowed in JSON, so the size is the
    // only reason left to refuse it.
    text.resize(project_size_limit + 1, ' ');
    EXPECT_NE(Message_of(Project_from_text(text)).find("больше 128 МБ"), std::string::npos);
}

TEST(Project_file, ReadsAFileAndSaysWhenThereIsNone) {
    const auto result = Read_project_file(std::string(PROJECT_FIXTURES) + "/project_v1.json");
    ASSERT_TRUE(std::holds_alternative<Project>(result)) << Message_of(result);
    EXPECT_TRUE(Same_project(std::get<Project>(result), Three_way_example()));
    EXPECT_EQ(Message_of(Read_project_file(std::string(PROJECT_FIXTURES) + "/no such file")),
              "Файл не открывается для чтения.");
    // A directory is a case of its own: on Linux a file stream can open one and fail only when
    // reading, so a successful opening does not prove there is a file. The message has to be the
    // same as for a missing one.
    EXPECT_EQ(Message_of(Read_project_file(PROJECT_FIXTURES)), "Файл не открывается для чтения.");
}

// Old documents are brought up one version at a time, each step in turn.
TEST(Project_migration, StepsRunInOrderFromTheFilesVersion) {
    // The step from version 2 stands before the step from version 1 on purpose: the order of
    // running has to come from the versions, not from the table. Each step appends its number to
    // the list, which thus records what ran and in which order.
    static const Format_step steps[] = {
        {2,
         [](json d) {
             d["steps"].push_back(2);
             return d;
         }},
        {1,
         [](json d) {
             d["steps"].push_back(1);
             return d;
         }},
    };
    const json old = {{"format_version", 1}, {"steps", json::array()}};
    EXPECT_EQ(*Migrated(old, 1, 3, steps), json({{"format_version", 3}, {"steps", {1, 2}}}));
    // The starting version is the argument, not the document's own field: old still says 1, yet
    // only step 2 runs, and the result is marked 3.
    EXPECT_EQ(*Migrated(old, 2, 3, steps), json({{"format_version", 3}, {"steps", {2}}}));
    // With nothing to raise, the document comes back untouched, its format_version still 1.
    EXPECT_EQ(*Migrated(old, 3, 3, steps), old);
    // No step starts from version 0. A gap in the steps gives no result at all, rather than a
    // document marked with a version it was not brought to.
    EXPECT_EQ(Migrated(old, 0, 3, steps), std::nullopt);
    // The program's own steps also have to bear a document without drivers; the version still goes
    // up to 2, and the reader is left to refuse the rest.
    EXPECT_EQ(*Migrated(old, 1, 2, Format_steps()),
              json({{"format_version", 2}, {"steps", json::array()}})); // no drivers to move
}

// A version 1 file's drivers, BA1 to BA3, in the roles version 2 keeps them
// by: each driver of the circuit in its own, the places the circuit has no
// driver at in the roles it leaves free.
TEST(Project_migration, Version1DriversTakeTheirCircuitsRoles) {
    struct Case {
        // A json value and not an int, because one row gives the circuit as text.
        json circuit;
        const char *low, *mid, *high;
    };
    // Circuit 1 has only a tweeter, so BA1 goes to high and the spare BA2 and BA3 fill low and mid
    // in that order. In circuits 2 to 5 BA1 is low and BA2 high, which leaves mid for BA3. Circuit
    // 6 takes them in order, and so does a value that is no circuit, so that no driver is lost
    // before the reader refuses it.
    const Case cases[] = {
        {1, "BA2", "BA3", "BA1"},   {2, "BA1", "BA3", "BA2"}, {3, "BA1", "BA3", "BA2"},
        {4, "BA1", "BA3", "BA2"},   {5, "BA1", "BA3", "BA2"}, {6, "BA1", "BA2", "BA3"},
        {7, "BA1", "BA2", "BA3"}, // not a circuit: the reader refuses it
        {"6", "BA1", "BA2", "BA3"},
    };
    for (const Case& c : cases) {
        const json old = {{"format_version", 1},
                          {"inputs", {{"circuit", c.circuit}}},
                          {"drivers", {"BA1", "BA2", "BA3"}}};
        const json migrated = *Migrated(old, 1, 2, Format_steps());
        EXPECT_EQ(migrated["drivers"], json({{"low", c.low}, {"mid", c.mid}, {"high", c.high}}))
            << c.circuit;
        // The step only reads the circuit; a wrong one has to reach the reader as it was, to be
        // named in the message.
        EXPECT_EQ(migrated["inputs"], old["inputs"]);
    }
    // With two drivers the three roles cannot be filled, so the list stays a list.
    const json two = {{"format_version", 1}, {"drivers", {"BA1", "BA2"}}};
    EXPECT_EQ((*Migrated(two, 1, 2, Format_steps()))["drivers"], two["drivers"]); // for the reader
}

// A version 2 driver gains acoustics without a response, each value the
// default; what is not a driver object is left for the reader.
TEST(Project_migration, Version2DriversGainNoSound) {
    // One driver with no fields, one that is not an object and one with a field of its own: the
    // step has to add to the first and the last and pass over the middle one.
    const json old = {{"format_version", 2},
                      {"drivers", {{"low", json::object()}, {"mid", 7}, {"high", {{"x", 1}}}}}};
    const json migrated = *Migrated(old, 2, 3, Format_steps());
    // As the program writes a driver without sound: the example's midrange.
    const json none =
        json::parse(Project_to_text(Three_way_example()))["drivers"]["mid"]["acoustics"];
    EXPECT_EQ(migrated["drivers"]["low"], json({{"acoustics", none}}));
    EXPECT_EQ(migrated["drivers"]["mid"], 7);
    // The field x stays beside the new one; the step adds and does not rebuild the driver.
    EXPECT_EQ(migrated["drivers"]["high"], json({{"x", 1}, {"acoustics", none}}));
    EXPECT_EQ(migrated["format_version"], 3);
}

// The golden version 1 file saved for circuit 5: BA2, reversed, is the
// tweeter and keeps its polarity; BA3, which circuit 5 has no place for,
// waits as the midrange.
TEST(Project_migration, TwoWayFileOfVersion1OpensByRole) {
    // Changed as raw JSON, before any migration, so the drivers are still the list of version 1.
    // Reading it then runs both steps, to roles and to acoustics.
    json v1 = json::parse(File_text(std::string(PROJECT_FIXTURES) + "/project_v1.json"));
    v1["inputs"]["circuit"] = 5;
    // Needed along with the circuit: a midrange frequency in any circuit but 6 is refused, and the
    // file would not open.
    v1["inputs"]["mf_frequency_hz"] = nullptr;
    const auto result = Project_from_text(v1.dump(2));
    ASSERT_TRUE(std::holds_alternative<Project>(result)) << Message_of(result);
    const Project& project = std::get<Project>(result);
    EXPECT_EQ(project.Role(Driver_role::low).model, Driver_model_kind::parameters);
    // In the golden file BA2 is the midrange of circuit 6, a resistor and reversed. Circuit 5 has
    // its tweeter at that place, so the same driver now comes out as high.
    EXPECT_EQ(project.Role(Driver_role::high).model, Driver_model_kind::resistor);
    EXPECT_TRUE(project.Role(Driver_role::high).reversed);
    EXPECT_EQ(project.Role(Driver_role::mid).model, Driver_model_kind::measured);
    // The 3.5 dB pad of BA3 comes along, so the whole driver moves to its new role, not only its
    // model.
    EXPECT_EQ(project.Role(Driver_role::mid).pad.attenuation_db, 3.5);
}

// A file of either version with a driver more or fewer than the three is
// refused, the drivers' field named, rather than opened with one dropped.
TEST(Project_migration, FilesWithoutExactlyThreeDriversAreRefused) {
    json v1 = json::parse(File_text(std::string(PROJECT_FIXTURES) + "/project_v1.json"));
    json four = v1, two = v1;
    // A copy of the third driver, so the fourth is valid in itself and only the number of drivers
    // is wrong.
    four["drivers"].push_back(v1["drivers"][2]);
    two["drivers"].erase(2);
    json v2 = json::parse(File_text(std::string(PROJECT_FIXTURES) + "/project_v2.json"));
    // Version 2 keeps drivers by role, so an extra one shows as an unknown name and gets another
    // message than a list of the wrong length.
    v2["drivers"]["extra"] = v2["drivers"]["high"];
    const std::pair<json, const char*> files[] = {
        {four, "Поле drivers: ожидается объект с головками по ролям: low, mid, high."},
        {two, "Поле drivers: ожидается объект с головками по ролям: low, mid, high."},
        {v2, "Неизвестное поле drivers/extra."},
    };
    // Read through Project_from_text and not the steps alone, since the refusal comes from both
    // together: the step leaves a list of the wrong length as it is, and the reader then finds no
    // object with roles.
    for (const auto& [file, message] : files) {
        const auto result = Project_from_text(file.dump(2));
        ASSERT_FALSE(std::holds_alternative<Project>(result)) << file["drivers"].size();
        EXPECT_NE(Message_of(result).find(message), std::string::npos) << Message_of(result);
    }
}

} // namespace
