#include "Float_faults.h"

#include <cmath>

namespace velmora {

float Store_float(Extended v) {
    if (std::isnan(v))
        throw EInvalidOp();
    const float stored = static_cast<float>(v);
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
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
    if (std::isnan(q))
        throw EInvalidOp();
    return q;
}

Extended Square_root(Extended v) {
    if (std::isnan(v) || v < 0)
        throw EInvalidOp();
    return std::sqrt(v);
}

double To_double(Extended v) {
    if (std::isnan(v))
        throw EInvalidOp();
    const double d = static_cast<double>(v);
    if (std::isinf(d))
        throw EOverflow();
    return d;
}

} // namespace velmora
