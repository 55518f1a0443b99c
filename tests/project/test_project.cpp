// A project made from a design and put back onto one: what it keeps, what
// it leaves to the main window, and the fit it makes again.
#include "Project.h"
#include "Project_examples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace velmora;
using namespace velmora::test;

Design Three_way_design() {
    Design design;
    design.circuit = *Calculated_circuit_of(6, {"8", "450", "3500"}, ".");
    return design;
}

// The sound goes through a design and back whole, and the design has it
// prepared: the woofer's own phase, the tweeter's minimum phase.
TEST(Project, DesignThroughAProjectKeepsTheSoundPrepared) {
    const Project sounding = Three_way_sounding_example();
    const Design design = Design_with(sounding, Three_way_design());
    EXPECT_TRUE(Same_project(Project_of(design, sounding.inputs), sounding));
    const Driver_acoustics& woofer = design.drivers[0].acoustics;
    ASSERT_EQ(woofer.used.samples.size(), Woofer_response().samples.size());
    EXPECT_EQ(woofer.used.samples[3].phase_degrees, 0);
    EXPECT_EQ(woofer.offset_mm, 25);
    EXPECT_EQ(woofer.baffle_width_mm, 240);
    const Driver_acoustics& tweeter = design.drivers[2].acoustics;
    EXPECT_EQ(tweeter.file_name, "tweeter.frd");
    ASSERT_EQ(tweeter.used.samples.size(), 5u);
    EXPECT_GT(std::abs(tweeter.used.samples[0].phase_degrees), 1); // derived, not the file's 0
    EXPECT_FALSE(design.drivers[1].acoustics.frd);
    EXPECT_TRUE(design.drivers[1].acoustics.used.samples.empty());
}

TEST(Project, DesignThroughAProjectKeepsTheDriversAndChoices) {
    const Design design = Design_with(Three_way_example(), Three_way_design());
    const Project project = Project_of(design, Three_way_example().inputs);
    EXPECT_TRUE(Same_project(project, Three_way_example()));

    Design other;
    other.circuit = *Calculated_circuit_of(2, {"4", "800", ""}, ".");
    other.amplifier_power_w = 60;
    const Design applied = Design_with(project, other);
    EXPECT_EQ(applied.circuit.number, 2); // the main window's to set
    for (std::size_t i = 0; i < max_drivers; ++i) {
        EXPECT_EQ(applied.drivers[i].model.kind, design.drivers[i].model.kind) << i;
        EXPECT_EQ(applied.drivers[i].model.file_name, design.drivers[i].model.file_name) << i;
        EXPECT_EQ(applied.drivers[i].model.measured.samples.size(),
                  design.drivers[i].model.measured.samples.size())
            << i;
        EXPECT_EQ(applied.drivers[i].networks.zobel_k, design.drivers[i].networks.zobel_k) << i;
        EXPECT_EQ(applied.drivers[i].pad.attenuation_db, design.drivers[i].pad.attenuation_db) << i;
        EXPECT_EQ(applied.reversed[i], design.reversed[i]) << i;
    }
    EXPECT_EQ(applied.coil_resistance, design.coil_resistance);
    EXPECT_EQ(applied.parts.series, E_series::E12);
    EXPECT_TRUE(applied.parts.capacitor_pairs);
    EXPECT_EQ(applied.amplifier_power_w, 100); // the project's
}

// Each circuit places the roles it uses, with their polarities; the project
// made from its design again keeps the roles it does not use as they were,
// not reversed, since polarity belongs to a circuit's own drivers.
TEST(Project, DriversArePlacedByRoleForTheProjectsCircuit) {
    using enum Driver_role;
    struct Case {
        int circuit;
        std::vector<Driver_role> roles; // by position
    };
    const Case cases[] = {{1, {high}},      {2, {low, high}}, {3, {low, high}},
                          {4, {low, high}}, {5, {low, high}}, {6, {low, mid, high}}};
    for (const Case& c : cases) {
        Project project = Three_way_example();
        project.inputs = {c.circuit, 8, 450, std::nullopt};
        if (c.circuit == 6)
            project.inputs.mf_frequency_hz = 3500;
        project.Role(high).reversed = true;
        const Design design = Design_with(project, Design{});
        for (std::size_t position = 0; position < max_drivers; ++position) {
            const Driver_design& placed = design.drivers[position];
            if (position < c.roles.size()) {
                const Project_driver& driver = project.Role(c.roles[position]);
                EXPECT_EQ(placed.model.kind, driver.model) << c.circuit << " BA" << position + 1;
                EXPECT_EQ(placed.pad.attenuation_db, driver.pad.attenuation_db);
                EXPECT_EQ(design.reversed[position], driver.reversed);
            } else {
                EXPECT_EQ(placed.model.kind, Driver_model_kind::resistor);
                EXPECT_FALSE(placed.networks.zobel || placed.networks.notch);
                EXPECT_FALSE(design.reversed[position]);
            }
        }
        for (const Driver_role role : {low, mid, high})
            if (std::find(c.roles.begin(), c.roles.end(), role) == c.roles.end())
                project.Role(role).reversed = false;
        const Project again = Project_of(design, project.inputs, Role_settings_of(project));
        EXPECT_TRUE(Same_project(again, project)) << c.circuit;
    }
}

// The tweeter's samples were made from Re 4.8, fs 1100, Qes 1.2, Qms 2.4 and
// rounded; the fit finds them again, and a driver without a measurement
// loses a fit the design had.
TEST(Project, MeasuredDriverIsFittedAgainWhenApplied) {
    Design stale = Three_way_design();
    stale.drivers[0].model.fitted = Driver_parameters{1, 1, std::nullopt};
    const Design design = Design_with(Three_way_example(), stale);
    EXPECT_EQ(design.drivers[0].model.fitted, std::nullopt);
    EXPECT_EQ(design.drivers[1].model.fitted, std::nullopt);
    const auto& fitted = design.drivers[2].model.fitted;
    ASSERT_TRUE(fitted && fitted->resonance);
    EXPECT_NEAR(fitted->re_ohm, 4.8, 0.05);
    EXPECT_NEAR(fitted->resonance->fs_hz, 1100, 10);
    EXPECT_NEAR(fitted->resonance->qes, 1.2, 0.05);
    EXPECT_NEAR(fitted->resonance->qms, 2.4, 0.1);
}

// A driver's data that its model does not use is saved only when it is
// usable; data its model uses is saved as it is, so that the check names it.
TEST(Project, UnusableDataIsKeptOnlyWhereTheModelUsesIt) {
    Design design = Three_way_design();
    const Project_inputs inputs{6, 8, 450, 3500};
    const Project untouched = Project_of(design, inputs);
    for (const Project_driver& driver : untouched.drivers) {
        EXPECT_EQ(driver.parameters.has_value(), false);
        EXPECT_EQ(driver.measurement.has_value(), false);
    }
    EXPECT_EQ(Project_problem(untouched), std::nullopt);

    design.drivers[1].model.kind = Driver_model_kind::parameters;
    design.drivers[2].model.kind = Driver_model_kind::measured;
    design.drivers[2].model.measured.samples = {{100, 8, 0}};
    const Project broken = Project_of(design, inputs);
    EXPECT_TRUE(broken.drivers[1].parameters && broken.drivers[2].measurement);
    EXPECT_EQ(Project_problem(broken),
              "Поле drivers/mid/parameters: сопротивление катушки Re должно быть положительным "
              "числом.");
}

} // namespace
