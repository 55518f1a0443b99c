#include "Float_faults.h"

#include <cmath>

namespace velmora {

void Raise_overflow() {
    throw EOverflow("Floating point overflow");
}

void Raise_invalid_op() {
    throw EInvalidOp("Invalid floating point operation");
}

Extended Quotient(Extended a, Extended b) {
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throw EInvalidOp("Invalid floating point operation");
        throw EZeroDivide("Floating point division by zero");
    }
    const Extended q = a / b;
    if (std::isinf(q))
        throw EOverflow("Floating point overflow");
    if (std::isnan(q))
        throw EInvalidOp("Invalid floating point operation");
    return q;
}

Extended Square_root(Extended v) {
    if (std::isnan(v) || v < 0)
        throw EInvalidOp("Invalid floating point operation");
    return std::sqrt(v);
}

} // namespace velmora
