// A loudspeaker driver as its impedance sees it: the voice coil's resistance
// and inductance and, optionally, the mechanical resonance (Thiele–Small
// parameters fs, Qes, Qms) that shows as a peak in the impedance.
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

struct Driver_parameters {
    double re_ohm = 0;                  // voice-coil DC resistance
    double le_mH = 0;                   // voice-coil inductance, may be 0
    std::optional<Resonance> resonance; // all three of fs, Qes, Qms, or none
};

// The driver's impedance in ohms at `frequency_hz`:
//   Z(f) = Re + jωLe + Zm,
//   Zm = (Re/Qes)·(jω/ωs) / (1 − (ω/ωs)² + j(ω/ωs)/Qms), ωs = 2π·fs,
// with Zm only when there is a resonance. The result for parameters that
// Parameters_problem refuses, or a frequency that is not positive and
// finite, is not specified (it may be infinite or NaN); nothing throws.
std::complex<double> Impedance_at(const Driver_parameters& driver, double frequency_hz);

// A Russian message naming the first field that is not usable, in the order
// Re, Le, fs, Qes, Qms: Re must be > 0 and finite, Le ≥ 0 and finite, fs, Qes
// and Qms > 0 and finite. Nothing when every field is usable.
std::optional<std::string> Parameters_problem(const Driver_parameters& driver);

} // namespace velmora
