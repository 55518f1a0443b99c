/*
 * Converts between drivers held by role and drivers held by position in a circuit. Both directions
 * go through Role_at, so they agree on which role sits where.
 */
#include "Role_settings.h"

namespace velmora {

std::optional<Driver_role> Role_at(int number, std::size_t position) {
    const auto roles = Mode_of_circuit(number).roles;
    if (position >= roles.size())
        return std::nullopt;
    return roles[position];
}

std::array<Driver_design, max_drivers> Drivers_for_circuit(const Role_settings& roles, int number) {
    std::array<Driver_design, max_drivers> drivers{};
    // Positions without a role keep the defaults set above.
    for (std::size_t position = 0; position < max_drivers; ++position)
        if (const auto role = Role_at(number, position))
            drivers[position] = roles[*role];
    return drivers;
}

void Store_driver(Role_settings& roles, int number, std::size_t position,
                  const Driver_design& driver) {
    if (const auto role = Role_at(number, position))
        roles[*role] = driver;
}

// `others` is taken by value, so the caller's settings stay as they were and the updated copy is
// returned.
Role_settings Roles_of(const Design& design, Role_settings others) {
    for (std::size_t position = 0; position < max_drivers; ++position)
        Store_driver(others, design.circuit.number, position, design.drivers[position]);
    return others;
}

} // namespace velmora
