/*
 * Implements the fault raisers and the checked division and square root, which test operands or
 * result before handing a value on.
 */
#include "Float_faults.h"

#include <cmath>

namespace velmora {

void Raise_overflow() {
    throw EOverflow();
}

void Raise_invalid_op() {
    throw EInvalidOp();
}

Extended Quotient(Extended a, Extended b) {
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const Extended q = a / b;
    if (std::isinf(q))
        throw EOverflow();
    // Zero divisors are gone, so NaN means a NaN operand or infinity over infinity.
    if (std::isnan(q))
        throw EInvalidOp();
    return q;
}

Extended Square_root(Extended v) {
    if (std::isnan(v) || v < 0)
        throw EInvalidOp();
    return std::sqrt(v);
}

} // namespace velmora
