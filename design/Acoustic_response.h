// What the listener hears on the axis at 1 m: each driver's measured
// pressure (Driver_acoustics) with the crossover's voltage at its terminals,
// its sensitivity shift, baffle step, offset and polarity, and their complex
// sum. A file measured with 2,83 V at the terminals and an amplifier giving
// 2,83 V make the crossover's transfer ratio apply as it is. No Qt.
#pragma once

#include "Design.h"
#include "Design_response.h"
#include "Response_analysis.h"

#include <complex>
#include <optional>
#include <span>
#include <vector>

namespace velmora {

// A pressure as the plots show it.
struct Sound {
    std::complex<double> pressure; // relative to that of 0 dB: 10^(dB/20)·e^(jφ)
    double level_db = 0;           // 20·lg|p|, never below level_floor
    double phase_degrees = 0;      // arg p in (−180, 180]
    double unwrapped_degrees = 0;  // arg p made continuous over a sweep (Acoustic_sweep);
                                   // equal to phase_degrees from Acoustic_response::At
};

struct Driver_sound {
    Sound filtered;                 // through the crossover, as it plays in the sum
    double unfiltered_level_db = 0; // without the crossover: the file's level with the
                                    // shift and the baffle step, fed 2,83 V directly
    bool covered = false;           // the frequency lies within the file (Covers); outside
                                    // it the end sample's level and phase hold
};

struct Acoustic_point {
    double frequency_hz = 0;
    // One per driver of the circuit, in wiring order; nothing for a driver
    // without a file.
    std::vector<std::optional<Driver_sound>> drivers;
    std::optional<Sound> sum; // of the drivers with a file; nothing when none has one
};

// The baffle step's shelf for a baffle `width_mm` wide at `frequency_hz`:
// H(s) = (s + ω₃/√2)/(s + √2·ω₃), ω₃ = 2π·115/W (W in m): 1/2 (−6,02 dB) far
// below f₃ = 115/W, 1 far above.
std::complex<double> Baffle_step(double width_mm, double frequency_hz);

class Acoustic_response {
  public:
    // The sound of `design` through `network` (built from the same design;
    // both must outlive this). Each driver with a file must have been
    // prepared (Prepare_acoustics). Throws std::domain_error when a driver
    // with a file has no prepared samples, or its shift or offset is not
    // finite, or its baffle width not positive and finite.
    Acoustic_response(const Design& design, const Design_network& network);

    // The sound at `frequency_hz` (positive and finite): one electrical
    // solve and an interpolation per driver. Throws as Design_network::At.
    Acoustic_point At(double frequency_hz) const;

  private:
    struct Mounting {
        bool present = false;
        double gain = 1;         // 10^(shift/20)
        double sign = 1;         // −1 when reversed
        double delay_s = 0;      // offset/c
        double baffle_width = 0; // mm; 0: none
    };
    Driver_sound Sound_of(std::size_t driver, const Mounting& mounting, double frequency_hz,
                          std::complex<double> voltage) const;

    const Design& design;
    const Design_network& network;
    std::vector<Mounting> mountings; // per driver of the circuit
};

// The drivers of the circuit (indices in wiring order) that have no file, so
// take no part in the sound.
std::vector<std::size_t> Drivers_without_response(const Design& design);

// The sound at each of `frequencies`, with each phase also unwrapped along
// the sweep (taken as continuous between neighbouring frequencies).
std::vector<Acoustic_point> Acoustic_sweep(const Acoustic_response& response,
                                           std::span<const double> frequencies);

// The band over which the sum's flatness is read, Hz.
inline constexpr double flatness_low_hz = 200;
inline constexpr double flatness_high_hz = 10000;

struct Acoustic_analysis {
    // For each pair of neighbouring drivers (0–1, 1–2), where their filtered
    // levels first cross, refined as First_crossing does; nothing where
    // either has no file or they do not cross within the sweep.
    std::vector<std::optional<Crossing>> crossings;
    // The sum's highest level less its lowest over the sweep's frequencies
    // within flatness_low_hz to flatness_high_hz, dB; nothing without a sum
    // or with fewer than two frequencies there.
    std::optional<double> sum_deviation_db;
};

// What is read off `sweep` (from Acoustic_sweep or At over increasing
// frequencies) of `response`.
Acoustic_analysis Analyse(const Acoustic_response& response,
                          const std::vector<Acoustic_point>& sweep);

} // namespace velmora
