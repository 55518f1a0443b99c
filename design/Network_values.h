// The parts of the networks across a driver and of the pad before it, from
// the driver's parameters and the impedance typed in the main window.
#pragma once

#include "Design.h"

#include <optional>
#include <string>

namespace velmora {

// Zobel: Rz = k·Re and Cz = Le / Rz² across the driver. With k = 1 the
// driver's Re + jωLe and the network together are exactly Re. For a coil
// with losses Le is its inductance at zobel_inductance_frequency_hz
// (Zobel_inductance_mH), as a datasheet gives it.
struct Zobel_values {
    double resistance_ohm = 0;
    double capacitance_uF = 0;
};
Zobel_values Zobel_for(const Driver_parameters& driver, double k);

inline constexpr double zobel_inductance_frequency_hz = 1000;

// Le, or a lossy coil's Im Zc / ω at zobel_inductance_frequency_hz, in mH.
double Zobel_inductance_mH(const Driver_parameters& driver);

// The single resonance a notch is tuned to: the driver's own, or in a
// vented box the upper of the two peaks (the one nearer the crossover),
// never the box's dip: its frequency and the Qes and Qms that the bandwidth
// method gives from its height and its width at √(Re·Zmax), the coil left
// out. The driver must have a resonance.
Resonance Notched_resonance(const Driver_parameters& driver);

// Resonance notch: a series Rn–Ln–Cn across the driver, tuned to the
// Notched_resonance fs, Qes, Qms: Rn = Re·(1 + Qes/Qms),
// Cn = 1 / (2π·fs·Qes·Re), Ln = Qes·Re / (2π·fs).
// The driver must have a resonance.
struct Notch_values {
    double resistance_ohm = 0;
    double inductance_mH = 0;
    double capacitance_uF = 0;
};
Notch_values Notch_for(const Driver_parameters& driver);

// L-pad of A dB for a load of Z: k = 10^(−A/20), Rs = Z·(1 − k) in series
// and Rp = k·Z / (1 − k) across the load. A pad of 0 dB has no parts.
struct Pad_values {
    double series_ohm = 0;
    double parallel_ohm = 0;
};
Pad_values L_pad_for(double impedance, double attenuation_db);

// Series resistor of A dB for a load of Z fed from a stiff source:
// Rs = Z·(1/k − 1) with k = 10^(−A/20), so that Z / (Rs + Z) = k.
double Series_resistor_for(double impedance, double attenuation_db);

// The parameters a driver's networks are computed from: the typed ones, or
// those fitted to its measurement; nothing for a resistor or a measurement
// without a fit.
std::optional<Driver_parameters> Network_parameters(const Driver_model& model);

// Why a network cannot be fitted to the driver (a Russian sentence), or
// nothing when it can. A measured driver without a fit gives the fit's
// refusal (vented_box_refusal for a file with two peaks); its notch is
// refused for a file without a peak (no_peak_for_notch) or with one too weak
// (weak_peak_for_notch), whatever was fitted, while its Zobel needs only Re
// and the coil.
std::optional<std::string> Zobel_unavailable(const Driver_model& model);
std::optional<std::string> Notch_unavailable(const Driver_model& model);

extern const char* const no_peak_for_notch;
extern const char* const weak_peak_for_notch;

// Whether a pad of this kind and attenuation has parts.
bool Has_pad(const Driver_pad& pad);

} // namespace velmora
