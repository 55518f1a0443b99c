// The floating-point faults of the number model and the checked operations
// that raise them. Arithmetic runs in x87 80-bit extended precision; a value
// is rounded to a 32-bit float only where it is stored.
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

namespace velmora {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the number model needs the x87 80-bit extended format");

// Text that is no number.
struct EConvertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Overflow, division by zero and invalid operations end the current step;
// each carries its own text unless given another.
struct EMathError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct EOverflow : EMathError {
    using EMathError::EMathError;
    EOverflow() : EMathError("Floating point overflow") {}
};
struct EZeroDivide : EMathError {
    using EMathError::EMathError;
    EZeroDivide() : EMathError("Floating point division by zero") {}
};
struct EInvalidOp : EMathError {
    using EMathError::EMathError;
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// Stores v into a 32-bit float, rounding to nearest. A magnitude beyond the
// largest float raises EOverflow; a magnitude below the smallest gives a
// denormal or 0. A NaN raises EInvalidOp.
inline float Store_float(Extended v);

// a / b in extended precision: 0 / 0 raises EInvalidOp, x / 0 EZeroDivide.
Extended Quotient(Extended a, Extended b);

// Square root of a non-negative value; a negative or NaN one raises EInvalidOp.
Extended Square_root(Extended v);

// Rounds an extended value to a 64-bit double, as it is handed to floor or
// sqrt; a value beyond the double range raises EOverflow.
inline double To_double(Extended v);

// Raise the faults; out of line, so the checked operations stay small.
[[noreturn]] void Raise_overflow();
[[noreturn]] void Raise_invalid_op();

inline float Store_float(Extended v) {
    if (std::isnan(v))
        Raise_invalid_op();
    const float stored = static_cast<float>(v);
    if (std::isinf(stored))
        Raise_overflow();
    return stored;
}

inline double To_double(Extended v) {
    if (std::isnan(v))
        Raise_invalid_op();
    const double d = static_cast<double>(v);
    if (std::isinf(d))
        Raise_overflow();
    return d;
}

} // namespace velmora
