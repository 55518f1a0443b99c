/*
 * Samples a response over frequencies and locates points on it in two stages. A search of the
 * samples finds the first neighbouring pair between which some quantity changes sign, and
 * bisection narrows that interval by evaluating the response again. The curves and the response
 * function must therefore describe the same circuit.
 */
#include "Response_analysis.h"

#include "Circuit_table.h"

#include <cmath>

namespace velmora {
namespace {

// Where f(x) changes sign between a and b (x on a log scale), by bisection.
double Root_between(const std::function<double(double)>& f, double a, double b) {
    double fa = f(a);
    for (int i = 0; i < 60; ++i) {
        // The geometric mean is the midpoint on a log scale: between 100 and 400 Hz it is 200 Hz.
        // Both ends must be positive.
        const double middle = std::sqrt(a * b);
        const double fm = f(middle);
        if ((fm < 0) == (fa < 0))
            a = middle, fa = fm;
        else
            b = middle;
    }
    return std::sqrt(a * b);
}

// The first frequency of the curves where `value` changes sign, refined on
// the same value at any frequency.
std::optional<double> First_root(const Response_curves& curves, const Response_function& at,
                                 const std::function<double(const Response_point&)>& value) {
    // Zero counts as not negative. Two sign changes between neighbouring samples cancel out and go
    // unnoticed, so the sweep's spacing matters.
    for (std::size_t i = 1; i < curves.size(); ++i)
        if ((value(curves[i - 1]) < 0) != (value(curves[i]) < 0))
            return Root_between([&](double f) { return value(at(f)); }, curves[i - 1].frequency,
                                curves[i].frequency);
    return std::nullopt;
}

} // namespace

Response_curves Sweep(const Response_function& at, std::span<const double> frequencies) {
    Response_curves curves;
    curves.reserve(frequencies.size());
    for (const double frequency : frequencies)
        curves.push_back(at(frequency));
    return curves;
}

// Both `lower` and `lower + 1` must be valid driver indices; they are not checked.
std::optional<Crossing> First_crossing(const Response_curves& curves, const Response_function& at,
                                       std::size_t lower) {
    const auto crossing = First_root(curves, at, [lower](const Response_point& point) {
        return point.driver_level[lower] - point.driver_level[lower + 1];
    });
    if (!crossing)
        return std::nullopt;
    return Crossing{*crossing, at(*crossing).driver_level[lower + 1]};
}

double Half_power_level() {
    return -10 * std::log10(2.0);
}

std::optional<double> Half_power_frequency(const Response_curves& curves,
                                           const Response_function& at) {
    return First_root(curves, at, [](const Response_point& point) {
        return point.driver_level[0] - Half_power_level();
    });
}

std::array<bool, 3> Recommended_reversal(int number) {
    return Mode_of_circuit(number).reversed_drivers;
}

} // namespace velmora
