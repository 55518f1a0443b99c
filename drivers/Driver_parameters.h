// A loudspeaker driver as its impedance sees it: the voice coil's resistance
// and inductance, optionally the coil's eddy-current losses, the mechanical
// resonance (Thiele–Small parameters fs, Qes, Qms) that shows as a peak in
// the impedance, and a vented box the driver is mounted in.
#pragma once

#include <complex>
#include <optional>
#include <string>

namespace velmora {

struct Resonance {
    double fs_hz = 0; // resonance frequency, Hz
    double qes = 0;   // electrical Q
    double qms = 0;   // mechanical Q
};

// A real voice coil's losses: the eddy currents in the pole piece put an
// inductance L2 with a resistance R2 across it in series with Le, so that
// |Z| rises slower than ωLe and the phase stays well below 90° (the L2R
// model that impedance analysers fit, as in J. D'Appolito, "Testing
// Loudspeakers", Audio Amateur Press, 1998, ch. 7).
struct Coil_losses {
    double l2_mH = 0;  // > 0
    double r2_ohm = 0; // > 0
};

// A vented box as the driver's terminals see it (R. H. Small, "Vented-Box
// Loudspeaker Systems", JAES 21(5–8), 1973, the electrical analogue): the
// box's air as an inductance Lces/α and the port's air as a capacitance
// tuned with it to fb, in series with the box's leakage loss of Q = Ql,
// the whole branch across the driver's motional Res ∥ Lces ∥ Cmes.
struct Vented_box {
    double fb_hz = 0; // the box's tuning, Hz; > 0
    double alpha = 0; // compliance ratio Vas/Vb; > 0
    double ql = 0;    // leakage Q at fb; > 0
};

struct Driver_parameters {
    double re_ohm = 0;                                // voice-coil DC resistance
    double le_mH = 0;                                 // voice-coil inductance, may be 0
    std::optional<Resonance> resonance;               // all three of fs, Qes, Qms, or none
    std::optional<Coil_losses> losses = std::nullopt; // none: a lossless coil
    std::optional<Vented_box> box = std::nullopt;     // only with a resonance
};

// The driver's impedance in ohms at `frequency_hz`:
//   Z(f) = Re + Zc + Zm,
//   Zc = jωLe, or with losses jωLe + jωL2·R2 / (R2 + jωL2),
//   Zm = (Re/Qes) / y, with s = ω/ωs, ωs = 2π·fs,
//   y = 1/Qms + js + 1/(js), and with a box, h = fb/fs,
//   y += α / (js + h²/(js) + h/Ql),
// with Zm only when there is a resonance (free air: Zm =
// (Re/Qes)·js / (1 − s² + js/Qms)). The result for parameters that
// Parameters_problem refuses, or a frequency that is not positive and
// finite, is not specified (it may be infinite or NaN); nothing throws.
std::complex<double> Impedance_at(const Driver_parameters& driver, double frequency_hz);

// The coil's own impedance Zc at `frequency_hz` (above), without Re.
std::complex<double> Coil_impedance_at(const Driver_parameters& driver, double frequency_hz);

// The coil's inductance as a datasheet gives it at `frequency_hz`:
// Im Zc / ω, in mH. Le itself for a lossless coil.
double Coil_inductance_mH(const Driver_parameters& driver, double frequency_hz);

// A Russian message naming the first field that is not usable, in the order
// Re, Le, fs, Qes, Qms, then the coil's losses and the box (those only a fit
// sets): Re must be > 0 and finite, Le ≥ 0 and finite, fs, Qes, Qms, L2,
// R2, fb, α and Ql > 0 and finite, and a box needs a resonance. Nothing when
// every field is usable.
std::optional<std::string> Parameters_problem(const Driver_parameters& driver);

} // namespace velmora
