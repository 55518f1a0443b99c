// Pads against a hand calculation: the tweeter of circuit 5 (C1 in series,
// L2 across) and the midrange of circuit 6 reduced node by node here, the
// driver with its networks written out from its textbook elements. Each pad
// must take the dB typed off its driver at the middle of its passband and,
// for an L-pad, load the filter with the resistance it was sized for.
#include "Design_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

namespace {

using namespace velmora;
using Complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

Complex Parallel(Complex a, Complex b) {
    return a * b / (a + b);
}

// The driver as Re, jωLe and its motion: Res = Re·Qms/Qes, Lces = Re/(Qes·ωs)
// and Cmes = Qes/(Re·ωs) in parallel; with a Zobel Re in series with Le/Re²
// and a notch of Re·(1 + Qes/Qms), Qes·Re/ωs and 1/(ωs·Qes·Re) across it.
struct Hand_driver {
    double re = 8, le_mH = 0, fs = 0, qes = 0, qms = 0;
    bool zobel = false, notch = false;

    Complex At(double f) const {
        const double w = 2 * pi * f;
        Complex z(re, w * le_mH * 1e-3);
        if (fs > 0) {
            const double ws = 2 * pi * fs;
            const Complex y = qes / (re * qms) + 1.0 / Complex(0, w * re / (qes * ws)) +
                              Complex(0, w * qes / (re * ws));
            z += 1.0 / y;
        }
        if (zobel)
            z = Parallel(z, Complex(re, -1 / (w * le_mH * 1e-3 / (re * re))));
        if (notch) {
            const double ws = 2 * pi * fs;
            z = Parallel(z, Complex(re * (1 + qes / qms), w * qes * re / ws - qes * re * ws / w));
        }
        return z;
    }

    Driver_model Model() const {
        Driver_model model;
        if (fs == 0 && le_mH == 0)
            return model; // a resistor of R, R being 8
        model.kind = Driver_model_kind::parameters;
        model.parameters = {re, le_mH, Resonance{fs, qes, qms}};
        return model;
    }
};

// The mean |Z| over a band, integrated on a log scale by the trapezoid rule.
double Mean_impedance(const Hand_driver& driver, double low, double high) {
    constexpr int steps = 4000;
    double sum = 0;
    for (int i = 0; i <= steps; ++i) {
        const double f = low * std::pow(high / low, static_cast<double>(i) / steps);
        sum += std::abs(driver.At(f)) * (i == 0 || i == steps ? 0.5 : 1);
    }
    return sum / steps;
}

struct Pad_parts_found {
    double rs = 0, rp = 0; // rp 0 for none: a series resistor
    double load = 0;       // as the parts say they were sized
};

// The pad's own ratio and its input, for a load z.
Complex Pad_input(const Pad_parts_found& pad, Complex z) {
    return pad.rs + (pad.rp > 0 ? Parallel(pad.rp, z) : z);
}
Complex Pad_ratio(const Pad_parts_found& pad, Complex z) {
    const Complex across = pad.rp > 0 ? Parallel(pad.rp, z) : z;
    return across / (pad.rs + across);
}

// The voltage across BA2 for 1 V in: circuit 5 (C1, then L2 across the
// tweeter) or circuit 6 (C1, L2 across; BA3 with L3 across it in series with
// BA2 with C3 across it).
Complex Ba2_voltage(const Design& design, const Hand_driver& ba2, const Pad_parts_found* pad,
                    double f, double ba3_series = 0) {
    const double w = 2 * pi * f;
    const auto& shown = design.circuit.shown;
    const Complex c1(0, -1 / (w * shown[value_C1] * 1e-6)), l2(0, w * shown[value_L1] * 1e-3);
    const Complex z = ba2.At(f);
    const Complex load = pad ? Pad_input(*pad, z) : z;
    const Complex ratio = pad ? Pad_ratio(*pad, z) : 1.0;
    if (design.circuit.number == 5) {
        const Complex shunt = Parallel(l2, load);
        return shunt / (c1 + shunt) * ratio;
    }
    const Complex c3(0, -1 / (w * shown[value_C3] * 1e-6)), l3(0, w * shown[value_L3] * 1e-3);
    const Complex lower = Parallel(load, c3), upper = Parallel(8.0 + ba3_series, l3);
    const Complex shunt = Parallel(l2, upper + lower);
    return shunt / (c1 + shunt) * lower / (upper + lower) * ratio;
}

Pad_parts_found Pad_of(const std::vector<Design_part>& parts) {
    Pad_parts_found pad;
    for (const Design_part& part : parts) {
        if (part.mark == "Rs2") {
            pad.rs = part.calculated;
            pad.load = part.pad_basis->load_ohm;
        }
        if (part.mark == "Rp2")
            pad.rp = part.calculated;
    }
    return pad;
}

const Hand_driver resistor;                          // R of 8 Ω
const Hand_driver tweeter{4.7, 0.04, 800, 0.9, 2.5}; // bare
const Hand_driver tweeter_networks{4.7, 0.04, 800, 0.9, 2.5, true, true};
const Hand_driver midrange{5.8, 0.3, 120, 0.5, 4}; // bare
const Hand_driver midrange_networks{5.8, 0.3, 120, 0.5, 4, true, true};

struct Pad_case {
    const char* name;
    int circuit;
    Hand_driver driver;
    Pad_kind kind;
    double db;
};

void PrintTo(const Pad_case& c, std::ostream* out) {
    *out << c.name;
}

Design Design_of(const Pad_case& c) {
    Design design;
    design.circuit = c.circuit == 5 ? *Calculated_circuit_of(5, {"8", "3000", "0"}, ".")
                                    : *Calculated_circuit_of(6, {"8", "450", "3500"}, ".");
    design.coil_resistance = false; // the filter's coils as drawn
    Driver_design& ba2 = design.drivers[1];
    ba2.model = c.driver.Model();
    ba2.networks = {c.driver.zobel, 1, c.driver.notch};
    ba2.pad = {c.kind, c.db};
    return design;
}

class Pad_cases : public ::testing::TestWithParam<Pad_case> {};

TEST_P(Pad_cases, TakeTheDbTypedAtTheMiddleAndLoadTheFilterWithTheirResistance) {
    const Pad_case& c = GetParam();
    const Design design = Design_of(c);
    const auto parts = Parts_of(design);
    const Pad_parts_found pad = Pad_of(parts);
    if (c.db == 0) {
        EXPECT_EQ(pad.rs, 0) << "0 dB is no pad";
        return;
    }
    ASSERT_GT(pad.rs, 0);
    EXPECT_EQ(pad.rp > 0, c.kind == Pad_kind::l_pad);
    // The passband: ВЧ from f to 20 kHz in circuit 5, СЧ from f to f_MF in 6.
    const double low = c.circuit == 5 ? 3000 : 450, high = c.circuit == 5 ? 20000 : 3500;
    const double middle = std::sqrt(low * high);
    const bool resistor_model = c.driver.fs == 0;
    const double load = resistor_model ? 8 : Mean_impedance(c.driver, low, high);
    EXPECT_NEAR(pad.load, load, load * 0.005);
    if (c.kind == Pad_kind::l_pad) { // loaded with its resistance, its input is that resistance
        EXPECT_NEAR(std::abs(Pad_input(pad, pad.load)), pad.load, pad.load * 1e-9);
    }
    const double attenuation =
        20 * std::log10(std::abs(Ba2_voltage(design, c.driver, nullptr, middle)) /
                        std::abs(Ba2_voltage(design, c.driver, &pad, middle)));
    EXPECT_NEAR(attenuation, c.db, 0.2) << "at " << middle << " Hz";
}

std::vector<Pad_case> All_cases() {
    struct Driver_named {
        const char* name;
        int circuit;
        Hand_driver driver;
    };
    const Driver_named drivers[] = {{"resistor", 5, resistor},
                                    {"tweeter", 5, tweeter},
                                    {"tweeter_networks", 5, tweeter_networks},
                                    {"mid_resistor", 6, resistor},
                                    {"midrange", 6, midrange},
                                    {"midrange_networks", 6, midrange_networks}};
    std::vector<Pad_case> cases;
    static std::vector<std::string> names;
    names.reserve(64);
    for (const auto& d : drivers)
        for (const Pad_kind kind : {Pad_kind::l_pad, Pad_kind::series_resistor})
            for (const double db : {0.0, 3.0, 6.0, 20.0}) {
                names.push_back(std::string(d.name) +
                                (kind == Pad_kind::l_pad ? "_lpad_" : "_series_") +
                                std::to_string(static_cast<int>(db)) + "dB");
                cases.push_back({names.back().c_str(), d.circuit, d.driver, kind, db});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pads, Pad_cases, ::testing::ValuesIn(All_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// "3 dB" before a 4,7 Ω tweeter with its networks behind a filter for 8 Ω:
// the tweeter's curve moves down by 3 dB and keeps its shape through the
// crossover, the L-pad loading the filter as the tweeter alone did.
TEST(Pads, LPadOnATweeterWithNetworksLeavesTheCrossoverWhereItWas) {
    const Pad_case c{"", 5, tweeter_networks, Pad_kind::l_pad, 3};
    const Design design = Design_of(c);
    const Pad_parts_found pad = Pad_of(Parts_of(design));
    for (const double f : {1500.0, 2000.0, 3000.0, 4500.0, 7746.0, 15000.0}) {
        const double drop = 20 * std::log10(std::abs(Ba2_voltage(design, c.driver, nullptr, f)) /
                                            std::abs(Ba2_voltage(design, c.driver, &pad, f)));
        EXPECT_NEAR(drop, 3, 0.2) << f << " Hz";
    }
}

// Two pads in the three-way filter, where BA2 and BA3 share C1 and L2: each
// holds with the other in place.
TEST(Pads, TwoPadsEachTakeTheirDbWithTheOtherInPlace) {
    Design design = Design_of({"", 6, midrange_networks, Pad_kind::l_pad, 6});
    design.drivers[2].pad = {Pad_kind::series_resistor, 10};
    const auto parts = Parts_of(design);
    const Pad_parts_found pad = Pad_of(parts);
    double rs3 = 0;
    for (const Design_part& part : parts)
        if (part.mark == "Rs3")
            rs3 = part.calculated;
    ASSERT_GT(rs3, 0);
    const double middle = std::sqrt(450.0 * 3500);
    const double ba2_drop =
        20 * std::log10(std::abs(Ba2_voltage(design, midrange_networks, nullptr, middle, rs3)) /
                        std::abs(Ba2_voltage(design, midrange_networks, &pad, middle, rs3)));
    EXPECT_NEAR(ba2_drop, 6, 0.001); // sized once, before BA3's, it would be 6,015
}

} // namespace
