// A driver's response prepared for the sound: the file's phase, or the
// minimum phase of its level against first-order closed forms, computed when
// prepared and only then.
#include "Acoustic_response.h"
#include "Driver_acoustics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace velmora;
constexpr double pi = std::numbers::pi;
constexpr double fc = 1000;

// A first-order high or low pass at fc, 1/48 octave from 10 Hz to 40 kHz:
// the level of jx/(1 + jx) or 1/(1 + jx), x = f/fc, and the phase given.
Measured_response First_order(bool high_pass, bool with_phase) {
    Measured_response response;
    response.measured_phase = with_phase;
    for (double f = 10; f <= 40000; f *= std::pow(2.0, 1.0 / 48)) {
        const double x = f / fc;
        const double level = 10 * std::log10((high_pass ? x * x : 1) / (1 + x * x));
        const double phase = (high_pass ? 90 : 0) - std::atan(x) * 180 / pi;
        response.samples.push_back({f, 85 + level, with_phase ? phase : 0});
    }
    return response;
}

TEST(Driver_acoustics, MinimumPhaseOfFirstOrderShapes) {
    struct Case {
        bool high_pass;
        Phase_tails tails; // the slope the level keeps beyond the file
    };
    const Case cases[] = {{true, {6, 0}}, {false, {0, 6}}};
    for (const Case& c : cases) {
        const Measured_response exact = First_order(c.high_pass, true);
        Driver_acoustics acoustics;
        acoustics.frd = First_order(c.high_pass, false);
        acoustics.phase = Phase_choice::from_file; // a file without phase has only the minimum
        acoustics.tails = c.tails;
        EXPECT_EQ(Phase_in_use(acoustics), Phase_choice::minimum);
        Prepare_acoustics(acoustics);
        ASSERT_EQ(acoustics.used.samples.size(), exact.samples.size());
        for (std::size_t i = 0; i < exact.samples.size(); ++i) {
            const Response_sample& want = exact.samples[i];
            const Response_sample& got = acoustics.used.samples[i];
            EXPECT_EQ(got.spl_db, want.spl_db);
            if (want.frequency_hz >= 100 && want.frequency_hz <= 10000) {
                EXPECT_NEAR(got.phase_degrees, want.phase_degrees, 0.1) << want.frequency_hz;
            }
        }
    }
}

// With its own phase the file is used as it is, unless the minimum is
// chosen; no file leaves nothing to use.
TEST(Driver_acoustics, FilesPhaseUnlessMinimumIsChosen) {
    Driver_acoustics acoustics;
    acoustics.frd = First_order(true, true);
    acoustics.frd->samples.front().phase_degrees += 720; // unwrapped as files carry it
    Prepare_acoustics(acoustics);
    EXPECT_EQ(acoustics.used.samples.front().phase_degrees,
              acoustics.frd->samples.front().phase_degrees);
    EXPECT_TRUE(acoustics.used.measured_phase);

    acoustics.phase = Phase_choice::minimum;
    acoustics.tails = {6, 0};
    Prepare_acoustics(acoustics);
    EXPECT_FALSE(acoustics.used.measured_phase);
    EXPECT_NEAR(acoustics.used.samples.front().phase_degrees, 90 - std::atan(0.01) * 180 / pi, 5);

    acoustics.frd.reset();
    Prepare_acoustics(acoustics);
    EXPECT_TRUE(acoustics.used.samples.empty());

    acoustics.frd = Measured_response{{{100, 90, 0}}, true};
    EXPECT_THROW(Prepare_acoustics(acoustics), std::invalid_argument);
}

// The sound interpolates what was prepared and computes no phase of its own:
// a phase written over the prepared one is the one heard.
TEST(Driver_acoustics, SoundUsesThePreparedResponse) {
    Design design;
    design.circuit = *Calculated_circuit_of(3, {"8", "1000", "0"}, ".");
    Driver_acoustics& acoustics = design.drivers[1].acoustics;
    acoustics.frd = First_order(true, false);
    acoustics.tails = {6, 0};
    Prepare_acoustics(acoustics);
    const auto parts = Parts_of(design);
    const Design_network network(design, parts, false);
    const double before =
        Acoustic_response(design, network).At(2000).drivers[1]->filtered.phase_degrees;
    for (Response_sample& sample : acoustics.used.samples)
        sample.phase_degrees += 30;
    const double after =
        Acoustic_response(design, network).At(2000).drivers[1]->filtered.phase_degrees;
    EXPECT_NEAR(std::remainder(after - before - 30, 360), 0, 1e-9);
}

} // namespace
