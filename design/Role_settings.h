// The drivers' settings kept by role rather than by place: the model,
// networks and pad of the low, mid and high drivers. A circuit places the
// roles it uses (Circuit_mode::roles): going from the three-way circuit to a
// two-way one gives BA2 the tweeter's settings, and the midrange's wait,
// unused, for a circuit that has a midrange again; circuit 1's lone driver is
// the high one. Everything that computes takes the drivers by position
// (Design::drivers), placed for one circuit from these.
//
// Polarity is not a role's: which driver is reversed depends on the filter,
// so Design::reversed keeps it by position for the design's circuit. No Qt.
#pragma once

#include "Circuit_table.h"
#include "Design.h"

#include <array>
#include <cstddef>
#include <optional>

namespace velmora {

struct Role_settings {
    std::array<Driver_design, role_count> drivers{}; // low, mid, high

    Driver_design& operator[](Driver_role role) { return drivers[static_cast<std::size_t>(role)]; }
    const Driver_design& operator[](Driver_role role) const {
        return drivers[static_cast<std::size_t>(role)];
    }
};

// The role of the driver at `position` (0 for BA1) of circuit `number`;
// nothing where the circuit has no driver there. Throws std::out_of_range
// for a number outside 1 to circuit_count.
std::optional<Driver_role> Role_at(int number, std::size_t position);

// The drivers of circuit `number` by position, each with its role's
// settings; a position the circuit has no driver at gets the defaults (a
// resistor of R, no networks, no pad). Throws as Role_at.
std::array<Driver_design, max_drivers> Drivers_for_circuit(const Role_settings& roles, int number);

// Puts `driver`, the driver at `position` of circuit `number`, in its role;
// a position the circuit has no driver at changes nothing. Throws as Role_at.
void Store_driver(Role_settings& roles, int number, std::size_t position,
                  const Driver_design& driver);

// `others` with the drivers of the design's circuit (design.circuit.number)
// put in their roles: the roles that circuit does not use keep what `others`
// has. Throws as Role_at.
Role_settings Roles_of(const Design& design, Role_settings others);

} // namespace velmora
