#include "Float_faults.h"

#include <cmath>

namespace velmora {

float Store_float(Extended v) {
    if (std::isnan(v))
        throw EInvalidOp("Invalid floating point operation");
    const float stored = static_cast<float>(v);
    if (std::isinf(stored))
        throw EOverflow("Floating point overflow");
    return stored;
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

double To_double(Extended v) {
    if (std::isnan(v))
        throw EInvalidOp("Invalid floating point operation");
    const double d = static_cast<double>(v);
    if (std::isinf(d))
        throw EOverflow("Floating point overflow");
    return d;
}

} // namespace velmora
