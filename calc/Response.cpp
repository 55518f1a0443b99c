#include "Response.h"

#include "Circuit_wiring.h"
#include "StrToFloat.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <string_view>

namespace velmora {
namespace {

using Complex = std::complex<double>;

bool Positive_finite(double value) {
    return std::isfinite(value) && value > 0;
}

Complex Admittance(const Wired_element& element, double impedance, const Part_values& values,
                   double omega) {
    switch (element.kind) {
    case Element_kind::driver:
        return 1.0 / impedance;
    case Element_kind::capacitor:
        return Complex(0, omega * values[element.value] * 1e-6);
    case Element_kind::inductor:
        break;
    }
    return 1.0 / Complex(0, omega * values[element.value] * 1e-3);
}

void Check_values(int number, double impedance, const Part_values& values, double frequency) {
    if (!Positive_finite(impedance) || !Positive_finite(frequency))
        throw std::domain_error("impedance and frequency must be positive");
    for (const Wired_element& element : Wiring_of_circuit(number))
        if (element.kind != Element_kind::driver && !Positive_finite(values[element.value]))
            throw std::domain_error(std::string("no value for ") + element.mark);
}

// The nodes other than "+" and "-", numbered in order of first appearance.
struct Node_numbers {
    std::vector<std::string_view> names;

    // -1 for "-" (0 V), -2 for "+" (the source's 1 V).
    int operator()(std::string_view name) {
        if (name == "-")
            return -1;
        if (name == "+")
            return -2;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<int>(i);
        names.push_back(name);
        return static_cast<int>(names.size()) - 1;
    }
};

// Solves A·x = b by Gaussian elimination with partial pivoting.
std::vector<Complex> Solve(std::vector<std::vector<Complex>> a, std::vector<Complex> b) {
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row)
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        if (!(std::abs(a[pivot][col]) > 0))
            throw std::domain_error("the network has no single solution");
        std::swap(a[pivot], a[col]);
        std::swap(b[pivot], b[col]);
        for (std::size_t row = col + 1; row < n; ++row) {
            const Complex factor = a[row][col] / a[col][col];
            for (std::size_t k = col; k < n; ++k)
                a[row][k] -= factor * a[col][k];
            b[row] -= factor * b[col];
        }
    }
    std::vector<Complex> x(n);
    for (std::size_t row = n; row-- > 0;) {
        Complex sum = b[row];
        for (std::size_t k = row + 1; k < n; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return x;
}

double Level(Complex voltage) {
    const double magnitude = std::abs(voltage);
    return magnitude > 0 ? std::max(20 * std::log10(magnitude), level_floor) : level_floor;
}

} // namespace

std::vector<const Wired_element*> Drivers_of_circuit(int number) {
    std::vector<const Wired_element*> drivers;
    for (const Wired_element& element : Wiring_of_circuit(number))
        if (element.kind == Element_kind::driver)
            drivers.push_back(&element);
    return drivers;
}

Response_point Response_at(int number, double impedance, const Part_values& values,
                           double frequency, std::span<const bool> reversed) {
    Check_values(number, impedance, values, frequency);
    const auto wiring = Wiring_of_circuit(number);
    const double omega = 2 * std::numbers::pi * frequency;
    Node_numbers node;
    for (const Wired_element& element : wiring)
        node(element.hot), node(element.cold);
    const std::size_t n = node.names.size();
    std::vector<std::vector<Complex>> a(n, std::vector<Complex>(n));
    std::vector<Complex> b(n);
    for (const Wired_element& element : wiring) {
        const Complex y = Admittance(element, impedance, values, omega);
        const int ends[2] = {node(element.hot), node(element.cold)};
        for (int side = 0; side < 2; ++side) {
            const int self = ends[side], other = ends[1 - side];
            if (self < 0)
                continue;
            a[self][self] += y;
            if (other >= 0)
                a[self][other] -= y;
            else if (other == -2)
                b[self] += y; // the source's 1 V behind the admittance
        }
    }
    const std::vector<Complex> x = Solve(std::move(a), std::move(b));
    const auto voltage = [&](std::string_view name) {
        const int i = node(name);
        return i == -1 ? Complex(0) : i == -2 ? Complex(1) : x[i];
    };
    Response_point point;
    point.frequency = frequency;
    Complex sum = 0, current = 0;
    std::size_t driver = 0;
    for (const Wired_element& element : wiring) {
        const Complex across = voltage(element.hot) - voltage(element.cold);
        const Complex y = Admittance(element, impedance, values, omega);
        if (element.hot == std::string_view("+"))
            current += y * across;
        else if (element.cold == std::string_view("+"))
            current -= y * across;
        if (element.kind != Element_kind::driver)
            continue;
        point.driver_level.push_back(Level(across));
        const bool reverse = driver < reversed.size() && reversed[driver];
        sum += reverse ? -across : across;
        ++driver;
    }
    point.sum_level = Level(sum);
    const Complex z = 1.0 / current;
    point.impedance = std::abs(z);
    point.phase = std::arg(z) * 180 / std::numbers::pi;
    return point;
}

std::vector<double> Log_spaced_frequencies(double low, double high, int count) {
    std::vector<double> frequencies;
    for (int i = 0; i < count; ++i)
        frequencies.push_back(
            i == 0           ? low
            : i == count - 1 ? high
                             : low * std::pow(high / low, static_cast<double>(i) / (count - 1)));
    return frequencies;
}

Part_values Part_values_of_texts(const std::array<std::string, value_label_count>& texts,
                                 std::string_view decimal_separator) {
    Part_values values{};
    for (std::size_t i = 0; i < texts.size(); ++i)
        values[i] = static_cast<double>(StrToFloat(texts[i], decimal_separator));
    return values;
}

} // namespace velmora
