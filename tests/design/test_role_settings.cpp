// The drivers' settings kept by role: what each circuit places where, and
// edits that stay with their role as the circuits change.
#include "Role_settings.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;
using enum Driver_role;

// A driver told apart by its Zobel's k, with a notch where asked.
Driver_design Marked(double k, bool notch = false) {
    Driver_design driver;
    driver.model.kind = Driver_model_kind::parameters;
    driver.networks = {true, k, notch};
    return driver;
}

TEST(Role_settings, EachCircuitPlacesItsRolesAndDefaultsElsewhere) {
    Role_settings roles;
    roles[low] = Marked(1);
    roles[mid] = Marked(2);
    roles[high] = Marked(3);
    const std::array<double, max_drivers> by_circuit[] = {
        {3, 0, 0}, {1, 3, 0}, {1, 3, 0}, {1, 3, 0}, {1, 3, 0}, {1, 2, 3}}; // 0: the defaults
    for (int circuit = 1; circuit <= circuit_count; ++circuit) {
        const auto drivers = Drivers_for_circuit(roles, circuit);
        for (std::size_t position = 0; position < max_drivers; ++position) {
            const double k = by_circuit[circuit - 1][position];
            EXPECT_EQ(drivers[position].networks.zobel_k, k == 0 ? 1 : k)
                << circuit << " BA" << position + 1;
            EXPECT_EQ(drivers[position].model.kind,
                      k == 0 ? Driver_model_kind::resistor : Driver_model_kind::parameters);
        }
    }
    EXPECT_THROW(Drivers_for_circuit(roles, 7), std::out_of_range);
}

// Circuits 6, 5, 1 and 6 again, editing as the window does: the tweeter
// stays the tweeter, the midrange waits for the three-way circuit, and
// circuit 1's driver never takes the woofer's notch.
TEST(Role_settings, EditsStayWithTheirRoleAcrossCircuits) {
    Role_settings roles;
    Store_driver(roles, 6, 0, Marked(1, true)); // the woofer's notch
    Store_driver(roles, 6, 1, Marked(2));
    Store_driver(roles, 6, 2, Marked(3));
    auto two_way = Drivers_for_circuit(roles, 5);
    EXPECT_EQ(two_way[1].networks.zobel_k, 3); // BA2 is the tweeter now
    two_way[1].networks.zobel_k = 3.5;
    Store_driver(roles, 5, 1, two_way[1]);
    Store_driver(roles, 5, 2, Marked(9)); // circuit 5 has no BA3
    const auto lone = Drivers_for_circuit(roles, 1)[0];
    EXPECT_EQ(lone.networks.zobel_k, 3.5);
    EXPECT_FALSE(lone.networks.notch);
    const auto three_way = Drivers_for_circuit(roles, 6);
    EXPECT_TRUE(three_way[0].networks.notch);
    EXPECT_EQ(three_way[1].networks.zobel_k, 2);
    EXPECT_EQ(three_way[2].networks.zobel_k, 3.5);
}

TEST(Role_settings, DesignPutsItsCircuitsDriversInTheirRoles) {
    Role_settings others;
    others[low] = Marked(1);
    others[mid] = Marked(2);
    Design design;
    design.circuit.number = 1;
    design.drivers = {Marked(3), Marked(8), Marked(9)}; // circuit 1 has BA1 alone
    const Role_settings roles = Roles_of(design, others);
    EXPECT_EQ(roles[low].networks.zobel_k, 1);
    EXPECT_EQ(roles[mid].networks.zobel_k, 2);
    EXPECT_EQ(roles[high].networks.zobel_k, 3);
}

} // namespace
