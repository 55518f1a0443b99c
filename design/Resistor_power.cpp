/*
 * Finds the largest mean power of each resistor for a source of 1 V and scales it to the
 * amplifier's voltage at the end. One coarse sweep, shared by all resistors, records where each
 * one's current peaks; a finer search between the neighbouring samples then corrects that peak.
 */
#include "Resistor_power.h"

#include "Design_response.h"
#include "Response.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmora {
namespace {

// 721 points make 720 steps over log10(40000 / 10) ≈ 3.6 decades.
constexpr int sweep_points = 721; // 200 a decade
constexpr double golden = 0.6180339887498949;

// |I|² for a source of 1 V through the part of `mark`; 0 where it has none.
double Current_squared(const Design_network& network, const std::string& mark, double frequency) {
    for (const auto& [name, current] : network.Part_currents(frequency))
        if (name == mark)
            return std::norm(current);
    return 0;
}

// The largest |I|² between two frequencies around a sampled maximum, by a
// golden-section search on the log of the frequency.
double Refined_maximum(const Design_network& network, const std::string& mark, double low,
                       double high, double sampled) {
    double a = std::log(low), b = std::log(high);
    const auto at = [&](double log_f) { return Current_squared(network, mark, std::exp(log_f)); };
    // The two inner points divide the bracket so that, after either end moves in, one of them
    // already sits where the next step needs it. Each step therefore solves the network only once.
    double c = b - golden * (b - a), d = a + golden * (b - a);
    double fc = at(c), fd = at(d);
    // The bracket is in ln f, so its width is a relative frequency error. Two sweep steps span
    // about 0.023, which takes about 21 rounds to shrink below 1e-6.
    while (b - a > 1e-6) {
        if (fc > fd) {
            // The old c must move into d before c is computed anew, and b must have moved before
            // that.
            b = d, d = c, fd = fc;
            c = b - golden * (b - a), fc = at(c);
        } else {
            a = c, c = d, fc = fd;
            d = a + golden * (b - a), fd = at(d);
        }
    }
    // The search assumes a single maximum in the bracket; keeping the sample means the result is
    // never below what the sweep found.
    return std::max({sampled, fc, fd});
}

} // namespace

double Amplifier_voltage(const Design& design) {
    const double product = design.amplifier_power_w * design.circuit.impedance;
    // The signs are tested apart from the product because two negative values would multiply to a
    // positive one.
    if (!std::isfinite(product) || !(design.amplifier_power_w > 0) ||
        !(design.circuit.impedance > 0))
        throw std::domain_error("the amplifier's power and R must be positive");
    return std::sqrt(product);
}

std::vector<std::optional<double>> Resistor_powers(const Design& design,
                                                   const std::vector<Design_part>& parts) {
    const double volts = Amplifier_voltage(design);
    std::vector<std::optional<double>> powers(parts.size());
    std::vector<std::size_t> resistors;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].kind == Component_kind::resistor)
            resistors.push_back(i);
    if (resistors.empty())
        return powers;
    const bool standard = design.parts.series.has_value();
    const Design_network network(design, parts, standard);
    const std::vector<double> frequencies =
        Log_spaced_frequencies(power_lowest_frequency, power_highest_frequency, sweep_points);
    // Starting below zero lets even a zero current be recorded at its first frequency.
    std::vector<double> largest(parts.size(), -1);
    std::vector<std::size_t> where(parts.size(), 0);
    for (std::size_t f = 0; f < frequencies.size(); ++f)
        for (const auto& [mark, current] : network.Part_currents(frequencies[f]))
            for (const std::size_t i : resistors)
                if (parts[i].mark == mark && std::norm(current) > largest[i])
                    largest[i] = std::norm(current), where[i] = f;
    for (const std::size_t i : resistors) {
        // At either end of the sweep the bracket has one side only, so the search stays within the
        // swept range.
        const std::size_t low = where[i] > 0 ? where[i] - 1 : 0;
        const std::size_t high = std::min(where[i] + 1, frequencies.size() - 1);
        const double squared = Refined_maximum(network, parts[i].mark, frequencies[low],
                                               frequencies[high], std::max(largest[i], 0.0));
        // Current is proportional to voltage, so power grows with its square: |I|² = 0.01 at 1 V
        // in 5 Ω with 20 V gives 0.01 · 5 · 400 = 20 W.
        powers[i] = squared * parts[i].Value(standard) * volts * volts;
    }
    return powers;
}

} // namespace velmora
