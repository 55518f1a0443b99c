/*
 * Checks a part's calculated value against the one limit that applies to its kind, and turns each
 * warning into a fixed token.
 */
#include "Part_limits.h"

namespace velmora {

std::vector<Part_warning> Size_warnings(const Design_part& part) {
    switch (part.kind) {
    case Component_kind::capacitor:
        // The comparison is strict: exactly 1000 µF brings no warning.
        if (part.calculated > largest_capacitor_uF)
            return {Part_warning::capacitor_too_large};
        break;
    case Component_kind::inductor:
        if (part.calculated > largest_coil_mH)
            return {Part_warning::coil_too_large};
        break;
    case Component_kind::resistor:
        if (part.calculated < smallest_resistor_ohm)
            return {Part_warning::resistor_too_small};
        break;
    }
    return {};
}

std::string Warning_token(Part_warning warning) {
    switch (warning) {
    case Part_warning::capacitor_too_large:
        return "over-1000uF";
    case Part_warning::coil_too_large:
        return "over-20mH";
    case Part_warning::resistor_too_small:
        return "under-0.1ohm";
    // Leaves the switch for the return below it, so that every path returns a token.
    case Part_warning::wire_over_notch_total:
        break;
    }
    return "wire-over-notch-total";
}

} // namespace velmora
