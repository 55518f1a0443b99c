// A design's response against the plain solver, and its networks, pads and
// coils' wire against closed forms worked out by hand.
#include "Design_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using namespace velmora;
constexpr double pi = std::numbers::pi;

Design Calculated(int number, const char* r, const char* f, const char* f_mf = "0") {
    Design design;
    design.circuit = *Calculated_circuit_of(number, {r, f, f_mf}, ".");
    return design;
}

std::vector<Response_point> Sweep_of(const Design& design, bool standard = false) {
    const auto parts = Parts_of(design);
    const Design_network network(design, parts, standard);
    std::vector<Response_point> curves;
    for (const double f : Log_spaced_frequencies(10, 40000, 61))
        curves.push_back(network.At(f));
    return curves;
}

Driver_parameters Coil(double re, double le_mH) {
    return {re, le_mH, std::nullopt};
}

const Driver_parameters woofer{5.6, 0.45, Resonance{38, 0.42, 3.1}};

Driver_model Parameters_model(const Driver_parameters& parameters) {
    Driver_model model;
    model.kind = Driver_model_kind::parameters;
    model.parameters = parameters;
    return model;
}

// Every driver a resistor of R, nothing added: the figures of the plain
// solver to the bit, whatever the polarity.
TEST(Design_response, ResistorsGiveThePlainSolversFiguresToTheBit) {
    const Design designs[] = {Calculated(1, "8", "1000"), Calculated(2, "4", "800"),
                              Calculated(3, "8", "3000"), Calculated(4, "6.4", "2500"),
                              Calculated(5, "8", "1000"), Calculated(6, "8", "450", "3500")};
    for (Design design : designs) {
        for (const bool reverse : {false, true}) {
            design.reversed = {false, reverse, reverse};
            const auto parts = Parts_of(design);
            const Design_network network(design, parts, false);
            for (const double f : Log_spaced_frequencies(10, 40000, 37)) {
                const auto plain = Response_at(design.circuit.number, design.circuit.impedance,
                                               design.circuit.shown, f, design.reversed);
                const auto point = network.At(f);
                ASSERT_EQ(point.driver_level, plain.driver_level) << f;
                ASSERT_EQ(point.sum_level, plain.sum_level) << f;
                ASSERT_EQ(point.impedance, plain.impedance) << f;
                ASSERT_EQ(point.phase, plain.phase) << f;
            }
        }
    }
}

// Re + jωLe with Rz = Re and Cz = Le/Re² across it is Re at every frequency.
TEST(Design_response, ZobelMakesAVoiceCoilExactlyRe) {
    Design design = Calculated(5, "8", "2000");
    design.drivers[0].model = Parameters_model(Coil(6.2, 0.8));
    design.drivers[0].networks.zobel = true;
    for (const Response_point& point : Sweep_of(design))
        EXPECT_NEAR(point.driver_impedance[0], 6.2, 6.2 * 1e-12) << point.frequency;
}

// With both networks a woofer looks like its Re across the audible band:
// within 10 %, from a peak 8 times as high. The networks' resistors load the
// driver a little between its resonance and its coil's rise (8 % at 440 Hz).
TEST(Design_response, ZobelAndNotchFlattenAWoofer) {
    Design design = Calculated(5, "8", "2000");
    design.drivers[0].model = Parameters_model(woofer);
    design.drivers[0].networks = {true, 1, true};
    for (const Response_point& point : Sweep_of(design))
        if (point.frequency <= 20000) {
            EXPECT_NEAR(point.driver_impedance[0], 5.6, 5.6 * 0.1) << point.frequency;
        }
    design.drivers[0].networks = {};
    double peak = 0;
    for (const Response_point& point : Sweep_of(design))
        peak = std::max(peak, point.driver_impedance[0]);
    EXPECT_GT(peak, 5.6 * (1 + 3.1 / 0.42) * 0.9); // the bare resonance: Re·(1 + Qms/Qes)
}

// An L-pad into its nominal load shows that load at its input and takes
// exactly A dB off the driver; the filter cannot tell.
TEST(Design_response, LPadKeepsTheLoadAndTakesItsDecibels) {
    const Design plain = Calculated(5, "8", "3000");
    Design padded = plain;
    padded.drivers[1].pad = {Pad_kind::l_pad, 6.5};
    const auto before = Sweep_of(plain), after = Sweep_of(padded);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].driver_level[1], before[i].driver_level[1] - 6.5, 1e-9);
        EXPECT_NEAR(after[i].driver_level[0], before[i].driver_level[0], 1e-9);
        EXPECT_NEAR(after[i].impedance, before[i].impedance, 1e-9);
    }
}

// A series resistor alone loads the filter differently: circuit 3's tweeter
// branch C1 + Rs + R gives |V| = R / |R + Rs + 1/(jωC)|.
TEST(Design_response, SeriesResistorIsInSeriesWithTheDriver) {
    Design design = Calculated(3, "8", "3000");
    design.drivers[1].pad = {Pad_kind::series_resistor, 6};
    const auto parts = Parts_of(design);
    ASSERT_EQ(parts.back().mark, "Rs2");
    const double rs = parts.back().calculated;
    const double c = design.circuit.shown[value_C1] * 1e-6;
    for (const Response_point& point : Sweep_of(design)) {
        const std::complex<double> z(8 + rs, -1 / (2 * pi * point.frequency * c));
        EXPECT_NEAR(point.driver_level[1], 20 * std::log10(8 / std::abs(z)), 1e-9);
    }
}

// Circuit 3's woofer branch L1 + BA1 with the coil's wire Rw in series:
// |V| = R / |R + Rw + jωL|.
TEST(Design_response, CoilsWireIsInSeriesWithTheCoil) {
    Design design = Calculated(3, "8", "1000");
    design.coil_resistance = true;
    const auto parts = Parts_of(design);
    const double rw = parts[1].wire_resistance, l = parts[1].shown * 1e-3;
    ASSERT_EQ(parts[1].mark, "L1");
    ASSERT_GT(rw, 0.1);
    for (const Response_point& point : Sweep_of(design)) {
        const std::complex<double> z(8 + rw, 2 * pi * point.frequency * l);
        EXPECT_NEAR(point.driver_level[0], 20 * std::log10(8 / std::abs(z)), 1e-9);
    }
}

// A measurement of a plain 8 Ω resistor is the resistor.
TEST(Design_response, FlatMeasurementIsTheResistor) {
    const Design plain = Calculated(6, "8", "450", "3500");
    Design measured = plain;
    measured.drivers[2].model.kind = Driver_model_kind::measured;
    measured.drivers[2].model.measured.samples = {{20, 8, 0}, {20000, 8, 0}};
    measured.coil_resistance = false; // on by default once a driver is measured
    const auto before = Sweep_of(plain), after = Sweep_of(measured);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].sum_level, before[i].sum_level, 1e-9);
        EXPECT_NEAR(after[i].impedance, before[i].impedance, 1e-9);
    }
}

TEST(Design_response, UnusableValuesAreRefused) {
    Design design = Calculated(2, "8", "1000");
    design.circuit.shown[value_L1] = 0;
    const auto parts = Parts_of(design);
    EXPECT_THROW(Design_network(design, parts, false), std::domain_error);
    Design measured = Calculated(2, "8", "1000");
    measured.drivers[0].model.kind = Driver_model_kind::measured; // with no samples
    const auto more_parts = Parts_of(measured);
    EXPECT_THROW(Design_network(measured, more_parts, false).At(1000), std::domain_error);
}

} // namespace
