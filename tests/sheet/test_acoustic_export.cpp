// The exported FRD, ZMA and CSV texts read back into Velmora as the values
// they were written from, to the precision velmora-calc prints (0,001 dB,
// 0,001 ohm, 0,01°).
#include "Acoustic_export.h"
#include "Frd_reader.h"
#include "Zma_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using namespace velmora;

// A two-way (circuit 3) whose tweeter has a sloping, turning response and
// whose woofer has none: the sum is the tweeter alone.
Design Two_way_with_tweeter_file() {
    Design design;
    design.circuit = *Calculated_circuit_of(3, {"8", "2000", "0"}, ".");
    Measured_response response;
    // The samples run from 100 Hz to 100 * 1.5^14, about 29193 Hz, so the sweep from 10 to 40000
    // Hz goes past them at both ends. The phase falls 720° per decade, from about -217° to about
    // -1992°, and so passes through several turns.
    for (double f = 100; f <= 40000; f *= 1.5)
        response.samples.push_back({f, 90 + 3 * std::log2(f / 1000), -720 * std::log10(f / 50)});
    design.drivers[1].acoustics.frd = response;
    design.drivers[1].acoustics.offset_mm = 37;
    Prepare_acoustics(design.drivers[1].acoustics);
    return design;
}

Sweep_export Sweep() {
    const Design design = Two_way_with_tweeter_file();
    return Sweep_export_of(design, Parts_of(design), Log_spaced_frequencies(10, 40000, 97));
}

// The phases differ by a multiple of 360° and agree to 0,005° beyond it.
void Expect_same_phase(double read, double written) {
    // remainder takes off the nearest multiple of 360, so values on either side of the seam still
    // match: 179.99 read for -180.013 written differ by 360.003, which leaves 0.003. The tolerance
    // is half of the last printed place.
    EXPECT_NEAR(std::remainder(read - written, 360.0), 0, 0.005);
    EXPECT_GT(read, -180);
    EXPECT_LE(read, 180);
}

TEST(Acoustic_export, FrdTextsReadBackAsTheSoundAndSum) {
    const Sweep_export sweep = Sweep();
    // Driver 0 is the woofer, which has no response, so there must be no text at all rather than
    // an empty one.
    EXPECT_FALSE(Frd_text(sweep, 0));
    // The empty optional asks for the sum, 1 for the tweeter.
    for (const std::optional<std::size_t> driver : {std::optional<std::size_t>(1), {}}) {
        const auto text = Frd_text(sweep, driver);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->rfind("* Velmora: ", 0), 0u);
        EXPECT_NE(text->find("2.83 V"), std::string::npos);
        const auto read = Read_frd(*text);
        // The message is fetched only when the assertion fails; std::get<Text_error> on a variant
        // that holds a response would throw.
        ASSERT_TRUE(std::holds_alternative<Measured_response>(read))
            << std::get<Text_error>(read).message;
        const auto& samples = std::get<Measured_response>(read).samples;
        ASSERT_EQ(samples.size(), sweep.sound.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const Sound& sound = driver ? sweep.sound[i].drivers[1]->filtered : *sweep.sound[i].sum;
            // Compared exactly: the printed frequency must read back as the same double, while
            // level and phase may be off by half of their last printed place.
            EXPECT_EQ(samples[i].frequency_hz, sweep.sound[i].frequency_hz);
            EXPECT_NEAR(samples[i].spl_db, sound.level_db, 0.0005);
            Expect_same_phase(samples[i].phase_degrees, sound.phase_degrees);
        }
    }
}

TEST(Acoustic_export, ZmaTextReadsBackAsTheInputImpedance) {
    const Sweep_export sweep = Sweep();
    const auto read = Read_zma(Zma_text(sweep));
    ASSERT_TRUE(std::holds_alternative<Measured_impedance>(read))
        << std::get<Text_error>(read).message;
    // Safe to fetch only after the assertion above, which leaves the test when the text was not
    // read.
    const auto& samples = std::get<Measured_impedance>(read).samples;
    ASSERT_EQ(samples.size(), sweep.electrical.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].frequency_hz, sweep.electrical[i].frequency);
        EXPECT_NEAR(samples[i].magnitude_ohm, sweep.electrical[i].impedance, 0.0005);
        Expect_same_phase(samples[i].phase_degrees, sweep.electrical[i].phase);
    }
}

TEST(Acoustic_export, CsvHasAHeaderAndOneRowPerFrequency) {
    const Sweep_export sweep = Sweep();
    std::istringstream csv(Csv_text(sweep));
    std::string line;
    std::getline(csv, line);
    // getline stops at the line feed, so the carriage return of the CRLF ending stays in the line.
    // The woofer has no spl and phase columns because it has no response.
    EXPECT_EQ(line, "frequency_hz,BA1,BA2,sum,Z,Z_phase,spl_BA2,phase_BA2,spl_sum,phase_sum\r");
    std::getline(csv, line); // 10 Hz
    const Response_point& point = sweep.electrical[0];
    const Sound& tweeter = sweep.sound[0].drivers[1]->filtered;
    std::vector<double> fields;
    // The row stream holds its own copy of the text, so `line` can be reused for the fields. The
    // last field still ends in a carriage return, where stod stops.
    for (std::istringstream row(line); std::getline(row, line, ',');)
        fields.push_back(std::stod(line));
    const std::vector<double> expected{10,
                                       point.driver_level[0],
                                       point.driver_level[1],
                                       point.sum_level,
                                       point.impedance,
                                       point.phase,
                                       tweeter.level_db,
                                       tweeter.phase_degrees,
                                       sweep.sound[0].sum->level_db,
                                       sweep.sound[0].sum->phase_degrees};
    ASSERT_EQ(fields.size(), expected.size());
    // 5e-7 is half of the sixth decimal place; the size check before keeps expected[i] in range.
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_NEAR(fields[i], expected[i], 5e-7) << i;
    int rows = 0;
    while (std::getline(csv, line))
        ++rows;
    // The 10 Hz row was already taken above, hence the 1; 97 is the number of points Sweep asks
    // for.
    EXPECT_EQ(rows + 1, 97);
}

TEST(Acoustic_export, PhaseTextsLieWithinTheHalfOpenTurn) {
    struct Case {
        double degrees;
        int decimals;
        const char* text;
    };
    // -179.996 rounds to -180.00 and must then become 180.00, so the range has to hold for the
    // rounded value. 540.5 less two turns is -179.5, -725 plus two turns is -5, and a tiny
    // negative angle loses its minus sign.
    for (const Case& c :
         {Case{-180, 2, "180.00"}, Case{-179.996, 2, "180.00"}, Case{-179.994, 2, "-179.99"},
          Case{180, 2, "180.00"}, Case{540.5, 1, "-179.5"}, Case{-0.001, 2, "0.00"},
          Case{-725, 3, "-5.000"}})
        EXPECT_EQ(Wrapped_phase_text(c.degrees, c.decimals), c.text) << c.degrees;
}

} // namespace
