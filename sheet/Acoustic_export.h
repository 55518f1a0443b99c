// The design's sound and input impedance as text files other programs read:
// FRD (frequency, SPL, phase) per driver and for the sum, ZMA (frequency, |Z|,
// phase) for the load the amplifier sees, and one CSV of everything. Numbers
// are written with a point, the frequency as the shortest text that reads
// back as the same double, levels, |Z| and phases with six decimals: Read_frd
// and Read_zma give back each value to far better than velmora-calc prints
// it (dB to 0,001, degrees to 0,01). No Qt.
#pragma once

#include "Acoustic_response.h"
#include "Design.h"
#include "Design_parts.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// One sweep of a design, electrical and acoustic, at the same frequencies.
struct Sweep_export {
    std::vector<std::string> driver_marks;  // the circuit's drivers in wiring order ("BA1")
    std::vector<Response_point> electrical; // one per frequency
    std::vector<Acoustic_point> sound;      // one per frequency, in the same order
};

// The sweep of `design` with `parts` (standard values where the design
// chooses a series) at `frequencies` (increasing, positive and finite).
// Drivers with a file must have been prepared (Prepare_acoustics). Throws
// std::domain_error as Design_network and Acoustic_response do.
Sweep_export Sweep_export_of(const Design& design, const std::vector<Design_part>& parts,
                             std::span<const double> frequencies);

// `degrees` rounded to `decimals` and written in (−180, 180]: a value that
// rounds to −180 is written as 180. A point as separator; no "-0".
std::string Wrapped_phase_text(double degrees, int decimals);

// The FRD text of driver `driver` (index in wiring order) through the
// crossover, or of the sum when `driver` is nothing: a few `*` comment lines
// naming it and the 2,83 V/1 m reference, then "frequency spl phase" lines,
// the phase wrapped to (−180, 180]. Nothing when the driver, or for the sum
// every driver, has no file.
std::optional<std::string> Frd_text(const Sweep_export& sweep, std::optional<std::size_t> driver);

// The ZMA text of the input impedance: `*` comment lines, then
// "frequency |Z| phase" lines.
std::string Zma_text(const Sweep_export& sweep);

// One CSV record (comma separated, CRLF, UTF-8) per frequency after a header:
//   frequency_hz, each driver's electrical level (its mark), sum, Z, Z_phase,
//   then spl_BAn and phase_BAn for each driver with a file, then spl_sum and
//   phase_sum when any driver has one.
std::string Csv_text(const Sweep_export& sweep);

} // namespace velmora
