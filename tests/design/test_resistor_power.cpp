// The power each resistor must take, against reductions by hand: a pad
// behind a first-order high-pass on a resistive driver, and a Zobel network
// that makes its driver a resistor, each at its largest, 40 kHz.
#include "Design_parts.h"
#include "Resistor_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using namespace velmora;

constexpr double top = 2 * std::numbers::pi * power_highest_frequency; // ω at 40 kHz

const Design_part& Part(const std::vector<Design_part>& parts, const std::string& mark) {
    for (const Design_part& part : parts)
        if (part.mark == mark)
            return part;
    throw std::invalid_argument(mark);
}

double Power_of(const Design& design, const std::vector<Design_part>& parts,
                const std::string& mark) {
    const auto powers = Resistor_powers(design, parts);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].mark == mark)
            return powers[i].value();
    throw std::invalid_argument(mark);
}

// Circuit 3 at 8 Ω and 1 kHz: BA2, a resistor of R, fed through C1 and a pad.
Design Padded_tweeter(Pad_kind kind, double db, double watts) {
    Design design;
    design.circuit = *Calculated_circuit_of(3, {"8", "1000", "0"}, ".");
    design.drivers[1].pad = {kind, db};
    design.amplifier_power_w = watts;
    return design;
}

TEST(Resistor_power, PadBehindAFirstOrderHighPassAsReducedByHand) {
    struct Case {
        Pad_kind kind;
        double db, watts;
    };
    for (const Case& c : {Case{Pad_kind::l_pad, 6, 100}, Case{Pad_kind::l_pad, 3, 50},
                          Case{Pad_kind::l_pad, 20, 100}, Case{Pad_kind::series_resistor, 6, 100},
                          Case{Pad_kind::series_resistor, 10, 25}}) {
        const Design design = Padded_tweeter(c.kind, c.db, c.watts);
        const auto parts = Parts_of(design);
        const double r = 8, v2 = c.watts * r; // V² = P·R
        const double x = 1 / (top * Part(parts, "C1").shown * 1e-6);
        const double rs = Part(parts, "Rs2").calculated;
        SCOPED_TRACE(c.db);
        if (c.kind == Pad_kind::series_resistor) {
            const double expected = v2 * rs / ((rs + r) * (rs + r) + x * x);
            EXPECT_NEAR(Power_of(design, parts, "Rs2"), expected, expected * 1e-9);
            continue;
        }
        const double rp = Part(parts, "Rp2").calculated;
        const double across = rp * r / (rp + r); // Rs + Rp ∥ R = R
        const double current2 = v2 / (r * r + x * x);
        EXPECT_NEAR(Power_of(design, parts, "Rs2"), current2 * rs, current2 * rs * 1e-9);
        EXPECT_NEAR(Power_of(design, parts, "Rp2"), current2 * across * across / rp,
                    current2 * across * across / rp * 1e-9);
    }
}

TEST(Resistor_power, ZobelThatMakesItsDriverAResistor) {
    Design design;
    design.circuit = *Calculated_circuit_of(1, {"8", "100", "0"}, ".");
    design.drivers[0].model.kind = Driver_model_kind::parameters;
    design.drivers[0].model.parameters = {6.4, 0.5, std::nullopt};
    design.drivers[0].networks.zobel = true;
    const auto parts = Parts_of(design);
    const double re = 6.4, cz = Part(parts, "Cz1").calculated * 1e-6;
    const double c1 = Part(parts, "C1").shown * 1e-6;
    // Driver and Zobel are Re together: C1 and Re divide the voltage.
    const double v2 = 100 * 8.0;
    const double driver2 = v2 * re * re / (re * re + 1 / std::pow(top * c1, 2));
    const double expected = driver2 * re / (re * re + 1 / std::pow(top * cz, 2));
    EXPECT_NEAR(Power_of(design, parts, "Rz1"), expected, expected * 1e-9);
}

TEST(Resistor_power, NoPowerForCapacitorsAndCoilsAndNoneWithoutAnAmplifier) {
    Design design = Padded_tweeter(Pad_kind::l_pad, 6, 100);
    const auto parts = Parts_of(design);
    const auto powers = Resistor_powers(design, parts);
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(powers[i].has_value(), parts[i].kind == Component_kind::resistor)
            << parts[i].mark;
    design.amplifier_power_w = 0;
    EXPECT_THROW(Resistor_powers(design, parts), std::domain_error);
}

} // namespace
