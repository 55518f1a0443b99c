// The formulas of the circuits, on the stored 32-bit inputs.
#pragma once

#include "Circuit_table.h"

#include <array>

namespace velmora {

// C1, L1, C3, L3 rounded to 0.01 µF and 0.001 mH; 0 where the circuit has no
// such part. Raises EMathError when a value leaves the 32-bit range.
std::array<float, value_label_count> Circuit_results(int number, const Circuit_inputs& inputs);

// The same rounding applied to the unrounded values its formulas gave; the
// values of parts the circuit does not show pass unchanged.
std::array<float, value_label_count>
Rounded_results(int number, const std::array<float, value_label_count>& unrounded);

// The unrounded values of each kind of filter, as the table's rows use them.
std::array<float, value_label_count> Decoupling_capacitor(const Circuit_inputs& in);
std::array<float, value_label_count> First_order(const Circuit_inputs& in);
std::array<float, value_label_count> Second_order_series(const Circuit_inputs& in);
std::array<float, value_label_count> Second_order_parallel(const Circuit_inputs& in);
std::array<float, value_label_count> Three_way(const Circuit_inputs& in);

} // namespace velmora
