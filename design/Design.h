// A crossover as the response window and velmora-calc evaluate it: the
// circuit the main window calculated, each driver's impedance with the
// networks across it and the pad before it, the coils' wire, the standard
// parts chosen and the drivers' polarity, and what each driver sounds like.
// No Qt.
#pragma once

#include "Calculation.h"
#include "Driver_acoustics.h"
#include "Driver_parameters.h"
#include "Impedance_fit.h"
#include "Measured_impedance.h"
#include "Response.h"
#include "Standard_values.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// BA1, BA2 and BA3: the most drivers a circuit has.
inline constexpr std::size_t max_drivers = 3;

enum class Driver_model_kind {
    resistor,   // the R typed in the main window
    parameters, // Re, Le and optionally fs, Qes, Qms
    measured    // an impedance measured at a list of frequencies
};

struct Driver_model {
    Driver_model_kind kind = Driver_model_kind::resistor;
    Driver_parameters parameters;            // the parameters model's values
    Measured_impedance measured;             // the measured model's samples
    std::string file_name;                   // where the samples were read from, as shown
    std::optional<Driver_parameters> fitted; // fitted to the samples, where a fit exists
    std::string fit_refusal;                 // why nothing was fitted (Russian); empty with a fit
    std::vector<double> peaks_hz; // the impedance peaks found before the fit, by frequency
    Coil_model voice_coil = Coil_model::lossy; // the voice coil the fit may use
};

// Fits the measured model's samples with its voice coil: sets `fitted`,
// `fit_refusal` and `peaks_hz` from them.
void Fit_measured(Driver_model& model);

struct Driver_networks {
    bool zobel = false; // an R–C across the driver that cancels its coil's inductance
    double zobel_k = 1; // Rz = k·Re
    bool notch = false; // a series R–L–C across the driver that flattens its resonance
};

enum class Pad_kind {
    none,
    l_pad,          // Rs in series and Rp across the driver: A dB down, the load still Z
    series_resistor // Rs alone: A dB down at the passband's middle, and the load rises
};

struct Driver_pad {
    Pad_kind kind = Pad_kind::none;
    double attenuation_db = 0; // 0 to 30; a pad of 0 dB is no pad
};

struct Driver_design {
    Driver_model model;
    Driver_networks networks;
    Driver_pad pad;
    Driver_acoustics acoustics{}; // what it sounds like (Acoustic_response.h)
};

// The circuit the main window calculated.
struct Calculated_circuit {
    int number = 0;          // 1 to circuit_count
    double impedance = 0;    // R, ohm
    Part_values shown{};     // as the result texts show them: what the builder assembles
    Part_values unrounded{}; // as the formulas give them
};

struct Parts_choice {
    std::optional<E_series> series; // nothing: the calculated values
    bool capacitor_pairs = false;   // two capacitors in parallel
    bool resistor_pairs = false;    // two resistors in series
};

struct Design {
    Calculated_circuit circuit;
    std::array<Driver_design, max_drivers> drivers; // by position, whatever the circuit
    std::optional<bool> coil_resistance;            // nothing: the default
    std::array<bool, max_drivers> reversed{};       // in the sum
    Parts_choice parts;
    double amplifier_power_w = 100; // into R: the resistors' power is rated at √(P·R) V rms
};

inline constexpr double largest_pad_db = 30;

// The circuit as its calculation gives it from the texts of the main window's
// fields; nothing when the calculation fails.
std::optional<Calculated_circuit> Calculated_circuit_of(int number, const Input_texts& inputs,
                                                        std::string_view decimal_separator);

// How many drivers the design's circuit has.
std::size_t Driver_count(const Design& design);

// Whether the coils' wire is simulated: as chosen, and by default once any
// driver of the circuit has a model other than the resistor.
bool Coil_resistance_on(const Design& design);

// The series resistors follow: E12 where the capacitors take E6, which
// resistors are not made in.
std::optional<E_series> Resistor_series(const Parts_choice& parts);

} // namespace velmora
