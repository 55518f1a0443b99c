// How a circuit's parts and drivers are wired, as its picture shows them:
// each element between two named nodes. "+" is the upper terminal (the
// amplifier's signal), "-" the lower one (its return).
#pragma once

#include <span>

namespace velmora {

enum class Element_kind { capacitor, inductor, driver };

struct Wired_element {
    const char* mark; // "C1", "L2", "BA1" as the picture marks it
    Element_kind kind;
    int value;        // the Value_label whose result gives a part's value
                      // (C2 takes C1's, L2 takes L1's); -1 for a driver
    const char* band; // a driver's band, "НЧ", "СЧ" or "ВЧ"; "" where the
                      // picture gives none, and for the parts
    const char* hot;  // a driver's hot end: the end that the signal from the
                      // upper terminal reaches first; for a part, either end
    const char* cold;
};

// The elements of circuit `number` (its row in Circuit_table.h), in the order
// the picture shows them. Throws std::out_of_range for another number.
std::span<const Wired_element> Wiring_of_circuit(int number);

} // namespace velmora
