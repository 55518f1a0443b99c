/*
 * Computes a driver's impedance as a sum of series terms: Re, the coil, and the motional part when
 * there is a resonance. The coil term is shared with the datasheet inductance. The formulas divide
 * by several fields unchecked, so parameters need to pass Parameters_problem first.
 */
#include "Driver_parameters.h"

#include <cmath>
#include <numbers>

namespace velmora {
namespace {

using Complex = std::complex<double>;

bool Positive(double value) {
    return std::isfinite(value) && value > 0;
}

// The motional admittance normalised by Qes/Re, at s = f/fs.
Complex Motional_admittance(const Resonance& r, const std::optional<Vented_box>& box, double s) {
    const Complex js(0, s);
    // At s = 1 the terms js and 1/(js) cancel and leave 1/Qms, so the motional peak is Re·Qms/Qes:
    // 6 Ω with Qes 0.4 and Qms 4 gives 60 Ω.
    Complex y = 1 / r.qms + js + 1.0 / js;
    if (box) {
        const double h = box->fb_hz / r.fs_hz;
        // At f = fb the first two terms cancel, leaving h/Ql. The admittance then gains α·Ql/h,
        // which is what makes the dip between the two impedance peaks.
        y += box->alpha / (js + h * h / js + h / box->ql);
    }
    return y;
}

} // namespace

std::complex<double> Coil_impedance_at(const Driver_parameters& driver, double frequency_hz) {
    const double omega = 2 * std::numbers::pi * frequency_hz;
    Complex z(0, omega * driver.le_mH * 1e-3);
    if (driver.losses) {
        const Complex jwl2(0, omega * driver.losses->l2_mH * 1e-3);
        // L2 parallel to R2: close to jωL2 at low frequencies, levelling off at R2 at high ones.
        z += jwl2 * driver.losses->r2_ohm / (driver.losses->r2_ohm + jwl2);
    }
    return z;
}

double Coil_inductance_mH(const Driver_parameters& driver, double frequency_hz) {
    if (!driver.losses)
        return driver.le_mH;
    const double omega = 2 * std::numbers::pi * frequency_hz;
    // With losses the result falls from near Le + L2 at low frequencies towards Le at high ones.
    return Coil_impedance_at(driver, frequency_hz).imag() / omega * 1e3;
}

std::complex<double> Impedance_at(const Driver_parameters& driver, double frequency_hz) {
    Complex z = driver.re_ohm + Coil_impedance_at(driver, frequency_hz);
    if (driver.resonance) {
        const double s = frequency_hz / driver.resonance->fs_hz; // ω/ωs
        z += driver.re_ohm / driver.resonance->qes /
             Motional_admittance(*driver.resonance, driver.box, s);
    }
    return z;
}

std::optional<std::string> Parameters_problem(const Driver_parameters& driver) {
    if (!Positive(driver.re_ohm))
        return "Сопротивление катушки Re должно быть положительным числом.";
    if (!std::isfinite(driver.le_mH) || driver.le_mH < 0)
        return "Индуктивность катушки Le должна быть нулём или положительным числом.";
    if (driver.resonance) {
        if (!Positive(driver.resonance->fs_hz))
            return "Частота резонанса fs должна быть положительным числом.";
        if (!Positive(driver.resonance->qes))
            return "Электрическая добротность Qes должна быть положительным числом.";
        if (!Positive(driver.resonance->qms))
            return "Механическая добротность Qms должна быть положительным числом.";
    }
    if (driver.losses && !(Positive(driver.losses->l2_mH) && Positive(driver.losses->r2_ohm)))
        return "Потери катушки L2 и R2 должны быть положительными числами.";
    // Impedance_at reads the box only inside the resonance branch, so a box alone would be ignored
    // without a word.
    if (driver.box && !driver.resonance)
        return "Фазоинвертор задан без резонанса головки fs, Qes и Qms.";
    if (driver.box &&
        !(Positive(driver.box->fb_hz) && Positive(driver.box->alpha) && Positive(driver.box->ql)))
        return "Параметры фазоинвертора fb, α и Ql должны быть положительными числами.";
    return std::nullopt;
}

} // namespace velmora
