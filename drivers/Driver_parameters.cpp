#include "Driver_parameters.h"

#include <cmath>
#include <numbers>

namespace velmora {
namespace {

bool Positive(double value) {
    return std::isfinite(value) && value > 0;
}

} // namespace

std::complex<double> Impedance_at(const Driver_parameters& driver, double frequency_hz) {
    const double omega = 2 * std::numbers::pi * frequency_hz;
    std::complex<double> z(driver.re_ohm, omega * driver.le_mH * 1e-3);
    if (driver.resonance) {
        const Resonance& r = *driver.resonance;
        const double s = frequency_hz / r.fs_hz; // ω/ωs
        const std::complex<double> js(0, s);
        z += driver.re_ohm / r.qes * js / (1 - s * s + js / r.qms);
    }
    return z;
}

std::optional<std::string> Parameters_problem(const Driver_parameters& driver) {
    if (!Positive(driver.re_ohm))
        return "Сопротивление катушки Re должно быть положительным числом.";
    if (!std::isfinite(driver.le_mH) || driver.le_mH < 0)
        return "Индуктивность катушки Le должна быть нулём или положительным числом.";
    if (!driver.resonance)
        return std::nullopt;
    if (!Positive(driver.resonance->fs_hz))
        return "Частота резонанса fs должна быть положительным числом.";
    if (!Positive(driver.resonance->qes))
        return "Электрическая добротность Qes должна быть положительным числом.";
    if (!Positive(driver.resonance->qms))
        return "Механическая добротность Qms должна быть положительным числом.";
    return std::nullopt;
}

} // namespace velmora
