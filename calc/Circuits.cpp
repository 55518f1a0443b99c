/*
 * Computes the capacitor and inductor values of each filter kind from its impedance and
 * frequencies, then rounds them for the circuit that asked. Circuit_results looks up the circuit's
 * row, runs the formula function stored there and hands the unrounded values to Rounded_results.
 * The formula functions return their values in the order C1, L1, C3, L3, with 0 for a part they
 * lack. Every value passes through Quotient and one 32-bit store, so a zero impedance or frequency
 * raises a fault instead of giving infinity.
 */
#include "Circuits.h"

#include "Float_faults.h"
#include "Rounding.h"

namespace velmora {
namespace {

// The circle constants are the stored doubles of these decimals, not the
// full-precision values, and 2π is not computed from π.
constexpr Extended pi = 3.14159265359;
constexpr Extended two_pi = 6.28318530718;
constexpr float two = 2.0f;
constexpr float one = 1.0f;
constexpr float to_microfarad = 1000000.0f;
constexpr float to_millihenry = 1000.0f;

// Taken afresh for every formula that uses it, at extended precision.
Extended Root_of_two() {
    return Square_root(2.0);
}

// 1 / denominator * 1000000, stored; the denominator is built from the left.
float Capacitance(Extended denominator) {
    // The scaling happens before the store, so the value is rounded to 32 bits once.
    return Store_float(Quotient(one, denominator) * to_microfarad);
}

// R / denominator * 1000, stored.
float Inductance(float impedance, Extended denominator) {
    return Store_float(Quotient(impedance, denominator) * to_millihenry);
}

} // namespace

using Values = std::array<float, value_label_count>;

Values First_order(const Circuit_inputs& in) {
    const float r = in.impedance, f = in.frequency;
    // With 8 ohm and 1000 Hz the denominator is about 50265, giving about 19.89 µF; the inductor
    // comes to about 1.273 mH.
    const float c1 = Capacitance(two_pi * f * r);
    const float l1 = Inductance(r, two_pi * f);
    return {c1, l1, 0, 0};
}

Values Decoupling_capacitor(const Circuit_inputs& in) {
    return {Capacitance(two_pi * in.frequency * in.impedance), 0, 0, 0};
}

Values Second_order_series(const Circuit_inputs& in) {
    const float r = in.impedance, f = in.frequency;
    // The factor 2 sits in the inductor's denominator here and in the capacitor's in the parallel
    // form, so this capacitor is about twice the parallel one and the inductor about half.
    const float c1 = Capacitance(Root_of_two() * pi * f * r);
    const float l1 = Inductance(r, Root_of_two() * two * pi * f);
    return {c1, l1, 0, 0};
}

Values Second_order_parallel(const Circuit_inputs& in) {
    const float r = in.impedance, f = in.frequency;
    const float c1 = Capacitance(Root_of_two() * two * pi * f * r);
    const float l1 = Inductance(r, Root_of_two() * pi * f);
    return {c1, l1, 0, 0};
}

Values Three_way(const Circuit_inputs& in) {
    const float r = in.impedance, lf = in.frequency, mf = in.mf_frequency;
    const float c1 = Capacitance(Root_of_two() * two * pi * lf * r);
    const float l1 = Inductance(r, Root_of_two() * pi * lf);
    const float c3 = Capacitance(two_pi * mf * r);
    const float l3 = Inductance(r, two_pi * mf);
    return {c1, l1, c3, l3};
}

std::array<float, value_label_count> Circuit_results(int number, const Circuit_inputs& inputs) {
    return Rounded_results(number, Mode_of_circuit(number).formulas(inputs));
}

Values Rounded_results(int number, const Values& unrounded) {
    const Circuit_mode& mode = Mode_of_circuit(number);
    Values values = unrounded;
    for (int label = 0; label < value_label_count; ++label) {
        if (!mode.results[label])
            continue;
        const bool capacitance = label == value_C1 || label == value_C3;
        values[label] =
            capacitance ? Round_capacitance(values[label]) : Round_inductance(values[label]);
    }
    return values;
}

} // namespace velmora
