// What is read off a response: the sweep, where neighbouring drivers cross,
// where a lone driver falls to half power, and the polarity that gives the
// drivers a flat sum.
#pragma once

#include "Response.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace velmora {

using Response_curves = std::vector<Response_point>;

// The response at any frequency in Hz.
using Response_function = std::function<Response_point(double frequency)>;

// The response at each of `frequencies`.
Response_curves Sweep(const Response_function& at, std::span<const double> frequencies);

// Where two neighbouring drivers' levels are equal, and that level (dB).
struct Crossing {
    double frequency = 0;
    double level = 0;
};

// The first frequency of `curves` where drivers `lower` and `lower + 1` have
// the same level, refined on `at` to a relative 1e-15; nothing when their
// levels do not cross within the curves.
std::optional<Crossing> First_crossing(const Response_curves& curves, const Response_function& at,
                                       std::size_t lower);

// Half the power, 10·lg(1/2) dB: a lone driver behind a capacitor is this far
// down where R equals the capacitor's reactance.
double Half_power_level();

// The first frequency of `curves` where driver 0 falls through half power,
// refined on `at`; nothing when it stays above or below it.
std::optional<double> Half_power_frequency(const Response_curves& curves,
                                           const Response_function& at);

// The polarity that circuit `number` is best wired with, one flag per driver
// in wiring order: true where the driver is connected in reverse so that the
// drivers sum flat. Throws std::out_of_range for another number.
std::array<bool, 3> Recommended_reversal(int number);

} // namespace velmora
