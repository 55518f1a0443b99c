// The parts list of a design: which parts each network and pad brings, the
// standard values they take, and the coils' wire.
#include "Design_parts.h"
#include "Network_values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace velmora;

Design Three_way() {
    Design design;
    design.circuit = *Calculated_circuit_of(6, {"8", "450", "3500"}, ".");
    return design;
}

std::string Marks(const std::vector<Design_part>& parts) {
    std::string marks;
    for (const Design_part& part : parts)
        marks += (marks.empty() ? "" : " ") + part.mark;
    return marks;
}

Driver_model Parameters_model(const Driver_parameters& parameters) {
    Driver_model model;
    model.kind = Driver_model_kind::parameters;
    model.parameters = parameters;
    return model;
}

const Driver_model woofer = Parameters_model({5.6, 0.45, Resonance{38, 0.42, 3.1}});
const Driver_model coil_only = Parameters_model({6.2, 0.1, std::nullopt});

TEST(Design_parts, NetworksAndPadsFollowTheFiltersPartsDriverByDriver) {
    Design design = Three_way();
    EXPECT_EQ(Marks(Parts_of(design)), "C1 C2 C3 L1 L2 L3");
    design.drivers[0].model = woofer;
    design.drivers[0].networks = {true, 1.25, true};
    design.drivers[1].model = coil_only;
    design.drivers[1].networks = {true, 1, true}; // no resonance: no notch
    design.drivers[2].pad = {Pad_kind::l_pad, 3};
    EXPECT_EQ(Marks(Parts_of(design)), "C1 C2 C3 L1 L2 L3 Rz1 Cz1 Rn1 Ln1 Cn1 Rz2 Cz2 Rs3 Rp3");
    design.drivers[2].pad = {Pad_kind::series_resistor, 3};
    design.drivers[0].pad = {Pad_kind::l_pad, 10}; // BA1 is never padded
    design.drivers[1].pad = {Pad_kind::l_pad, 0};  // 0 dB is no pad
    EXPECT_EQ(Marks(Parts_of(design)), "C1 C2 C3 L1 L2 L3 Rz1 Cz1 Rn1 Ln1 Cn1 Rz2 Cz2 Rs3");
}

TEST(Design_parts, NetworksTheModelCannotSupportAreUnavailableWithAReason) {
    EXPECT_TRUE(Zobel_unavailable(Driver_model{}));
    EXPECT_TRUE(Notch_unavailable(coil_only));
    EXPECT_FALSE(Zobel_unavailable(coil_only));
    Driver_model no_coil = coil_only;
    no_coil.parameters.le_mH = 0;
    EXPECT_TRUE(Zobel_unavailable(no_coil));
    Driver_model measured;
    measured.kind = Driver_model_kind::measured;
    EXPECT_TRUE(Zobel_unavailable(measured)); // nothing fitted
    measured.fitted = woofer.parameters;      // a network uses the fitted values
    EXPECT_FALSE(Notch_unavailable(measured));
    EXPECT_EQ(Network_parameters(measured)->re_ohm, 5.6);
}

TEST(Design_parts, ValuesOfTheNetworksAndThePad) {
    const Zobel_values zobel = Zobel_for(woofer.parameters, 1.25);
    EXPECT_DOUBLE_EQ(zobel.resistance_ohm, 7);
    EXPECT_DOUBLE_EQ(zobel.capacitance_uF, 0.45e-3 / 49 * 1e6);
    const Notch_values notch = Notch_for(woofer.parameters);
    EXPECT_DOUBLE_EQ(notch.resistance_ohm, 5.6 * (1 + 0.42 / 3.1));
    // The notch resonates at fs: 2π·fs·√(Ln·Cn) = 1.
    EXPECT_NEAR(2 * M_PI * 38 * std::sqrt(notch.inductance_mH * 1e-3 * notch.capacitance_uF * 1e-6),
                1, 1e-12);
    const Pad_values pad = L_pad_for(8, 20); // k = 0,1
    EXPECT_DOUBLE_EQ(pad.series_ohm, 7.2);
    EXPECT_NEAR(pad.parallel_ohm, 0.8 / 0.9, 1e-12);
}

TEST(Design_parts, StandardValuesForCapacitorsAndResistorsNotCoils) {
    Design design = Three_way();
    design.drivers[0].model = woofer;
    design.drivers[0].networks = {true, 1, true};
    design.parts.series = E_series::E6; // resistors are taken from E12
    for (const Design_part& part : Parts_of(design)) {
        if (part.kind == Component_kind::inductor) {
            EXPECT_FALSE(part.standard) << part.mark;
            EXPECT_TRUE(part.winding) << part.mark; // wound, not bought
        } else {
            ASSERT_TRUE(part.standard) << part.mark;
        }
    }
    const auto parts = Parts_of(design);
    EXPECT_EQ(parts[6].mark, "Rz1");
    EXPECT_EQ(Choice_text(*parts[6].standard, ","), "5,6"); // in E12, not E6's 4,7 or 6,8
}

// The wire of L1 of the three-way example, as its report gives it: 69,1 m of
// 1,94 mm copper. L2 is wound like L1.
TEST(Design_parts, CoilsWireFromTheirWindingEstimate) {
    Design design = Three_way();
    EXPECT_EQ(Parts_of(design)[3].wire_resistance, 0); // off with every driver a resistor
    design.drivers[1].model = coil_only;               // on once one is not
    const auto parts = Parts_of(design);
    EXPECT_NEAR(parts[3].wire_resistance, 0.0175 * 69.1 / (M_PI * 1.94 * 1.94 / 4), 1e-4);
    EXPECT_EQ(parts[4].wire_resistance, parts[3].wire_resistance);
    design.coil_resistance = false;
    EXPECT_EQ(Parts_of(design)[3].wire_resistance, 0);
}

} // namespace

namespace {

const Design_part& Part_marked(const std::vector<Design_part>& parts, const std::string& mark) {
    for (const Design_part& part : parts)
        if (part.mark == mark)
            return part;
    throw std::out_of_range("no part " + mark);
}

// The woofer's notch as bought: the resistor Rn and the coil Ln, whose wire
// makes up the rest of Re·(1 + Qes/Qms), wound small for that budget rather
// than the filter's 5 % of R; its Cn of 1780 µF is more than a builder buys.
TEST(Design_parts, NotchResistorIsTheTotalLessTheCoilsWire) {
    Design design = Three_way();
    design.drivers[0].model = woofer;
    design.drivers[0].networks = {false, 1, true};
    design.coil_resistance = false; // the notch's own coil keeps its wire
    const auto parts = Parts_of(design);
    const Design_part& rn = Part_marked(parts, "Rn1");
    const Design_part& ln = Part_marked(parts, "Ln1");
    ASSERT_TRUE(ln.winding);
    const auto& winding = ln.winding->values;
    const double wire = 0.0175 * winding[winding_l] / (M_PI * std::pow(winding[winding_d], 2) / 4);
    EXPECT_NEAR(ln.wire_resistance, wire, 1e-9);
    EXPECT_NEAR(rn.calculated + wire, 5.6 * (1 + 0.42 / 3.1), 1e-12);
    EXPECT_GT(rn.calculated, 0.1);
    EXPECT_LT(winding[winding_m], 0.5); // kg, not the 6,96 of 5 % of R
    EXPECT_EQ(Part_marked(parts, "Cn1").calculated, 1 / (2 * M_PI * 38 * 0.42 * 5.6) * 1e6);
    EXPECT_EQ(Part_marked(parts, "Cn1").warnings,
              std::vector{Part_warning::capacitor_too_large}); // 1780 µF
    EXPECT_TRUE(ln.warnings.empty());
    EXPECT_TRUE(rn.warnings.empty());
}

// Beyond what a builder can buy and fit: a coil over 20 mH, a resistor under
// 0,1 Ω, and a notch coil so small that its winding's thinnest wire alone
// exceeds the notch's resistance (no Rn then).
TEST(Design_parts, PartsBeyondWhatABuilderBuysAreWarned) {
    Design design = Three_way();
    design.drivers[0].model = Parameters_model({6, 0.5, Resonance{25, 0.8, 3}}); // Ln 30,6 mH
    design.drivers[0].networks = {true, 0.01, true};                             // Rz 0,06 Ω
    design.drivers[1].model = Parameters_model({6, 0.05, Resonance{1662, 0.1, 10}});
    design.drivers[1].networks = {false, 1, true};
    const auto parts = Parts_of(design);
    EXPECT_EQ(Part_marked(parts, "Ln1").warnings, std::vector{Part_warning::coil_too_large});
    EXPECT_EQ(Part_marked(parts, "Rz1").warnings, std::vector{Part_warning::resistor_too_small});
    const Design_part& ln = Part_marked(parts, "Ln2");
    EXPECT_GT(ln.wire_resistance, 6 * (1 + 0.1 / 10));
    EXPECT_EQ(ln.warnings, std::vector{Part_warning::wire_over_notch_total});
    EXPECT_THROW(Part_marked(parts, "Rn2"), std::out_of_range);
}

} // namespace
