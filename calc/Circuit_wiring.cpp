/*
 * Reads a circuit's wiring from its row in the circuit table.
 */
#include "Circuit_wiring.h"

#include "Circuit_table.h"

namespace velmora {

std::span<const Wired_element> Wiring_of_circuit(int number) {
    return Mode_of_circuit(number).wiring;
}

} // namespace velmora
