// velmora-calc's designs: with no models the response is the plain one to
// the byte; the worked example of the help and the golden project give the
// figures of the design library, read back from the real program's output.
#include "Design_lines.h"
#include "Design_options.h"
#include "Design_response.h"
#include "Project_file.h"
#include "Resistor_power.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmora;

// ---- With every driver a resistor, the design path writes the same bytes ----

struct Line {
    int circuit;
    const char* r;
    const char* f;
    // Two-way circuits do not read this field, so their lines can leave it out.
    const char* f_mf = "0";
};

// R and f from the window's limits inwards, for every circuit.
std::vector<Line> Many_lines() {
    // Gives 5 · 8 · 7 = 280 two-way lines and 8 · 5 = 40 three-way ones, 320 in all. The texts use
    // a decimal comma and must be read with that separator.
    constexpr const char* resistances[] = {"0,001", "0,01", "2", "4", "8", "16", "100", "1000"};
    constexpr const char* frequencies[] = {"20", "80", "450", "1000", "2500", "7000", "20000"};
    std::vector<Line> lines;
    for (int circuit = 1; circuit <= 5; ++circuit)
        for (const char* r : resistances)
            for (const char* f : frequencies)
                lines.push_back({circuit, r, f});
    // Each pair stays within the limits of its own field and keeps the lower frequency first, so
    // none is refused for its order.
    for (const char* r : resistances)
        for (const auto& [low, mid] : {std::pair{"20", "500"},
                                       {"100", "1000"},
                                       {"450", "3500"},
                                       {"2000", "15000"},
                                       {"5000", "15000"}})
            lines.push_back({6, r, low, mid});
    return lines;
}

// Runs each line through both formatters, once with exact values and once for each of three
// series. The two must either write equal text or both throw std::domain_error.
TEST(Design_lines, ResistorsWriteTheResponseOfThePlainCircuitToTheByte) {
    const Response_range range{10, 40000, 61};
    const std::optional<E_series> choices[] = {std::nullopt, E_series::E6, E_series::E12,
                                               E_series::E24};
    int compared = 0;
    for (const Line& line : Many_lines()) {
        const Calc_request request{line.circuit, {line.r, line.f, line.f_mf}};
        const auto outcome = Calculate(request.circuit, request.inputs, ",");
        const auto circuit = Calculated_circuit_of(request.circuit, request.inputs, ",");
        // Only an accepted line has to yield a circuit, so the check for one comes after this
        // skip.
        if (outcome.kind != Calculation_outcome::Kind::success)
            continue;
        ASSERT_TRUE(circuit);
        for (const auto series : choices) {
            // Default options leave the drivers as resistors and add no networks. The circuit has
            // to be set before Parts_of, which builds the list from the design.
            Design design = Setup_of(Design_options{}, series).design;
            design.circuit = *circuit;
            std::string plain, designed;
            try {
                plain = Format_response(request, outcome, range, series, ",");
            } catch (const std::domain_error&) {
                // When the plain path cannot give a response, the design path must refuse as well.
                EXPECT_THROW(Format_design_response(design, Parts_of(design), range, ","),
                             std::domain_error);
                continue;
            }
            // Stands outside the try block, so a throw from the design path alone fails the test
            // instead of being skipped.
            designed = Format_design_response(design, Parts_of(design), range, ",");
            EXPECT_EQ(plain, designed) << line.circuit << " " << line.r << " " << line.f;
            ++compared;
        }
    }
    // Guards against a test that passes because nearly everything was skipped; 320 lines with 4
    // choices give at most 1280 comparisons.
    EXPECT_GT(compared, 600);
}

// ---- The real program against the design library ----

#ifdef VELMORA_CALC

std::string Output_of(const std::string& arguments, const std::string& input = "") {
    // The shell's printf turns the escapes in the input into real tabs and line ends, which is why
    // callers write "\\t" and "\\n". The input is also its format string within single quotes, so
    // it must hold neither a percent sign nor a single quote.
    const std::string command = (input.empty() ? std::string() : "printf '" + input + "' | ") +
                                VELMORA_CALC " " + arguments;
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    // The status is that of the last command in the pipeline, the program itself. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

// Splits lines into rows and tabs into fields. An empty field between tabs is kept, but one after
// the final tab is dropped, and a blank line gives a row without fields.
std::vector<std::vector<std::string>> Rows_of(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

// Reads the number at the start of the text and ignores what follows, with a point as the decimal
// sign: "4,7" would give 4. Without a number the result stays NAN, which fails every EXPECT_NEAR.
double Number_of(const std::string& text) {
    double value = NAN;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Each row of a response table of 41 frequencies from 10 Hz to 40 kHz
// against the network at its frequency, within the rounding of its text.
void Expect_response(const std::string& table, const Design& design, bool standard) {
    // The network is built on this list, so the list is kept in a variable that lasts as long as
    // the network.
    const auto parts = Parts_of(design);
    const Design_network network(design, parts, standard);
    const auto rows = Rows_of(table);
    const auto frequencies = Log_spaced_frequencies(10, 40000, 41);
    // The extra row is the one ahead of the frequencies. Stopping here on a mismatch keeps the
    // indexes below within both lists.
    ASSERT_EQ(rows.size(), frequencies.size() + 1);
    const std::size_t drivers = Driver_count(design);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        // The columns are the frequency, one level for each driver, then the sum, impedance and
        // phase: six for a two-way design.
        ASSERT_EQ(row.size(), drivers + 4) << table;
        // The tolerances are half of the last printed decimal: 5e-3 for two decimals, 5e-4 for
        // three.
        EXPECT_NEAR(Number_of(row[0]), frequencies[r - 1], 5e-3);
        // Evaluated at the unrounded frequency, since the printed one would add its own rounding
        // error to every other column.
        const Response_point point = network.At(frequencies[r - 1]);
        for (std::size_t i = 0; i < drivers; ++i)
            EXPECT_NEAR(Number_of(row[1 + i]), point.driver_level[i], 5e-4) << row[0];
        EXPECT_NEAR(Number_of(row[drivers + 1]), point.sum_level, 5e-4) << row[0];
        EXPECT_NEAR(Number_of(row[drivers + 2]), point.impedance, 5e-4) << row[0];
        EXPECT_NEAR(Number_of(row[drivers + 3]), point.phase, 5e-3) << row[0];
    }
}

// Must describe the same design as Worked_example, setting by setting. The point as separator is
// needed by Number_of, and the series is left for each test to append.
const std::string worked_example_options =
    "--decimal-separator=. --driver=BA1:re=5.6,le=0.45,fs=38,qes=0.42,qms=3.1 --zobel=BA1 "
    "--driver=BA2:re=6.0,le=0.05,fs=800,qes=1.2,qms=3.0 --notch=BA2 --lpad=BA2:4 "
    "--reverse=BA2 --coil-resistance";

Driver_model Parameters(double re, double le, Resonance resonance) {
    Driver_model model;
    // Marks the model as one given by parameters; the figures below go with that kind.
    model.kind = Driver_model_kind::parameters;
    model.parameters = {re, le, resonance};
    return model;
}

// Drivers 0 and 1 here are BA1 and BA2 in the options. Without a series the parts keep their exact
// values.
Design Worked_example(std::optional<E_series> series) {
    Design design;
    design.circuit = *Calculated_circuit_of(5, {"8", "2500", "0"}, ".");
    design.drivers[0].model = Parameters(5.6, 0.45, {38, 0.42, 3.1});
    design.drivers[0].networks.zobel = true;
    design.drivers[1].model = Parameters(6.0, 0.05, {800, 1.2, 3.0});
    design.drivers[1].networks.notch = true;
    design.drivers[1].pad = {Pad_kind::l_pad, 4};
    // One flag for each possible driver; the third has no driver in this two-way circuit.
    design.reversed = {false, true, false};
    design.coil_resistance = true;
    design.parts.series = series;
    return design;
}

TEST(Design_lines, WorkedExampleRespondsAsTheDesignLibrary) {
    Expect_response(
        Output_of(worked_example_options + " --response=10:40000:41", "5\\t8\\t2500\\n"),
        Worked_example(std::nullopt), false);
    // The series in the options, the one in the design and the final flag have to change together,
    // or the table is compared with the wrong set of values.
    Expect_response(Output_of(worked_example_options + " --series=E12 --response=10:40000:41",
                              "5\\t8\\t2500\\n"),
                    Worked_example(E_series::E12), true);
}

// A standard value may be made of two parts written as a sum: "3.3+0.47" gives 3.77. A text
// without a plus is read whole.
double Choice_value(const std::string& text) {
    const auto plus = text.find('+');
    return Number_of(text.substr(0, plus)) +
           (plus == std::string::npos ? 0 : Number_of(text.substr(plus + 1)));
}

TEST(Design_lines, WorkedExampleListsThePartsOfTheDesignLibrary) {
    const auto rows = Rows_of(Output_of(
        worked_example_options + " --series=E12 --parts --amplifier-power=60", "5\\t8\\t2500\\n"));
    Design design = Worked_example(E_series::E12);
    // Has to match the option above and be set before Resistor_powers is called.
    design.amplifier_power_w = 60;
    const auto parts = Parts_of(design);
    const auto powers = Resistor_powers(design, parts);
    // The result line comes first, so part i stands in row i + 1.
    ASSERT_EQ(rows.size(), parts.size() + 1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& row = rows[i + 1];
        const Design_part& part = parts[i];
        // Fields 0 to 13 are present for each part; every warning then adds one more.
        ASSERT_EQ(row.size(), 14 + part.warnings.size());
        // A dash stands where the library gives no power, so a missing figure and a power of zero
        // stay distinct.
        if (powers[i]) {
            EXPECT_NEAR(Number_of(row[13]), *powers[i], 5e-3) << part.mark;
        } else {
            EXPECT_EQ(row[13], "-") << part.mark;
        }
        EXPECT_EQ(row[0], part.mark);
        EXPECT_NEAR(Number_of(row[3]), part.shown, 5e-3) << part.mark;
        if (part.standard) {
            // Standard values are compared to full precision, because their text is not rounded
            // like the calculated figures around it.
            EXPECT_DOUBLE_EQ(Choice_value(row[5]), part.standard->Value()) << part.mark;
        } else {
            EXPECT_EQ(row[5], "-") << part.mark;
        }
        if (part.wire_resistance > 0) {
            EXPECT_NEAR(Number_of(row[7]), part.wire_resistance, 5e-4) << part.mark;
        } else {
            EXPECT_EQ(row[7], "-") << part.mark;
        }
    }
}

// The records of a CSV as RFC 4180 writes them, each line ended by CR LF.
std::vector<std::vector<std::string>> Csv_rows(const std::string& text) {
    // Begins with one record holding one empty field, so there is always a field to append to.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled quote must be tried before a single one, or it would close and reopen the
        // field and lose the character: "a""b" in quotes reads as a"b. Commas and CR LF within
        // quotes fall through to the last branch and stay text.
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"')
            rows.back().back() += text[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            rows.back().emplace_back();
        else if (!quoted && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            rows.emplace_back(1), ++i;
        else
            rows.back().back() += c;
    }
    // Each CR LF opens a new record, so the final one leaves an empty record behind. A text
    // without that ending would lose its last real record here.
    rows.pop_back(); // after the last CR LF
    return rows;
}

// A --parts field as the CSV writes it: the words in Russian, numbers with a
// point, nothing where --parts writes "-".
std::string As_csv_field(std::string field) {
    static const std::map<std::string, std::string> words{{"filter", "фильтр"},
                                                          {"zobel", "цепь Цобеля"},
                                                          {"notch", "режекторный контур"},
                                                          {"pad", "аттенюатор"},
                                                          {"uF", "мкФ"},
                                                          {"mH", "мГн"},
                                                          {"ohm", "Ом"},
                                                          {"-", ""}};
    // Only a whole field is looked up, so a lone "-" becomes empty while a mark such as Rz1 passes
    // unchanged.
    if (const auto word = words.find(field); word != words.end())
        return word->second;
    // Covers both halves of a sum: "4,7+0,47" becomes "4.7+0.47".
    for (char& c : field)
        if (c == ',')
            c = '.';
    return field;
}

// Asks for a decimal comma on purpose, so that the CSV's point is seen to be independent of the
// chosen separator. Zobel, notch and pad networks on three drivers fill the list with each kind of
// part.
TEST(Design_lines, PartsCsvHoldsTheFieldsOfPartsWithAHeader) {
    const std::string options =
        "--decimal-separator=, --driver=BA1:re=5.6,le=0.45,fs=38,qes=0.42,qms=3.1 --zobel=BA1 "
        "--notch=BA1 --driver=BA2:re=6.2,le=0.12 --zobel=BA2:1.2 --lpad=BA2:3 "
        "--driver=BA3:re=6.0,le=0.05,fs=800,qes=1.2,qms=3.0 --notch=BA3 --lpad=BA3:6 "
        "--coil-resistance --series=E12 --amplifier-power=150";
    const std::string input = "6\\t8\\t450\\t3500\\n";
    auto lines = Rows_of(Output_of(options + " --parts", input));
    lines.erase(lines.begin()); // the result line
    // The output before the CSV equals that of a run without any list, so its length tells where
    // the CSV starts.
    const auto records = Csv_rows(
        Output_of(options + " --parts-csv", input).substr(Output_of(options, input).size()));
    ASSERT_EQ(records.size(), lines.size() + 1);
    EXPECT_EQ(records[0].front(), "Обозначение");
    EXPECT_EQ(records[0].back(), "Предупреждение");
    std::size_t powers = 0;
    std::string warnings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The 14 fields of --parts and one for the warnings, present even when empty.
        ASSERT_EQ(records[i + 1].size(), 15u) << lines[i][0];
        ASSERT_GE(lines[i].size(), 14u) << lines[i][0];
        for (std::size_t f = 0; f < 14; ++f)
            EXPECT_EQ(records[i + 1][f], As_csv_field(lines[i][f])) << lines[i][0] << ' ' << f;
        std::string tokens; // --parts gives each warning a field, the CSV one for all
        // Keeps what follows the equals sign and joins several warnings with blanks. Without an
        // equals sign, find gives npos, and adding 1 wraps to 0, so the whole field is kept.
        for (std::size_t f = 14; f < lines[i].size(); ++f)
            tokens += (tokens.empty() ? "" : " ") + lines[i][f].substr(lines[i][f].find('=') + 1);
        EXPECT_EQ(records[i + 1][14], tokens) << lines[i][0];
        if (!tokens.empty())
            warnings += lines[i][0] + ' ' + tokens + ';';
        // Adds one for each part that has a power.
        powers += lines[i][13] != "-";
    }
    EXPECT_EQ(powers, 8u); // Rz1, Rn1, Rz2, Rs2, Rp2, Rn3, Rs3, Rp3
    // Exactly one part may carry a warning; a new one on any other part changes this text.
    EXPECT_EQ(warnings, "Cn1 over-1000uF;");
}

TEST(Design_lines, GoldenProjectRespondsAsTheDesignLibrary) {
    const auto read = Read_project_file(PROJECT_FIXTURE);
    // The result holds something else when reading did not succeed, and std::get would then throw.
    ASSERT_TRUE(std::holds_alternative<Project>(read));
    const Project& project = std::get<Project>(read);
    Design calculated;
    // The circuit and its inputs are repeated by hand and must agree with the fixture. The command
    // below is given no input line, so the program has to work from the project file alone.
    calculated.circuit = *Calculated_circuit_of(6, {"8", "450", "3500"}, ".");
    const Design design = Design_with(project, calculated);
    ASSERT_TRUE(design.parts.series); // the figures use the standard parts
    Expect_response(Output_of("--decimal-separator=. --response=10:40000:41 --project=" +
                              std::string(PROJECT_FIXTURE)),
                    design, true);
}

#endif

} // namespace
