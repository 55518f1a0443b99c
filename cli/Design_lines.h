// What velmora-calc writes for a design: its response and its parts list;
// and the request a project's inputs make. No Qt.
#pragma once

#include "Calc_lines.h"
#include "Design_parts.h"
#include "Project.h"
#include "Response_lines.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The response table of `design` as Format_response writes it, the drivers
// with their models, networks and pads, the sum adding the voltages across
// the drivers' own terminals with the design's polarity. The parts take
// their standard values where the design chooses a series and a part has
// one. With every driver a resistor and nothing added the bytes are those of
// Format_response. Where a driver of the circuit has a response (an FRD),
// each line gains spl_BAn and phase_BAn for each such driver, then spl_sum
// and phase_sum: the sound on axis at 1 m for 2.83 V at the input (the
// level in dB with three decimals, the phase in degrees with two, within
// (-180, 180]); without one the bytes are as before. Throws std::domain_error when the network
// cannot be solved (a part of zero value).
std::string Format_design_response(const Design& design, const std::vector<Design_part>& parts,
                                   const Response_range& range, std::string_view decimal_separator);

// One line per part, in the order of Parts_of, each of fourteen fields
// joined by TABs, "-" where a field does not apply:
//   mark; purpose ("filter", "zobel", "notch" or "pad"); the driver of a
//   network's or pad's part ("BA2"); value; unit ("uF", "mH" or "ohm");
//   standard value; its error in percent (Error_text); wire resistance in
//   ohms (3 decimals); h, l, N, d, m of the winding; and a resistor's power
//   in watts (Power_text) from `powers_w`, one per part as Resistor_powers
//   gives them, or none at all where they could not be found.
// A filter part's value is its text on the result line (`texts`); another
// capacitor or resistor has two decimals, or three significant digits
// below 1, another coil three decimals. The standard value is written as
// --series writes it ("33", "27+3,9") in the same unit; none for a coil, or
// without a series, or outside the series' range. The wire is a coil's while
// the design simulates it; the winding is given for a network's coil, and for
// a filter coil whose wire is simulated, in the texts of --winding; a notch
// coil's wire is always given, being part of the notch's resistance. A part
// beyond what a builder can buy and fit (Part_limits.h) has one more field
// per warning, "warning=" and its token ("warning=over-1000uF").
std::string Format_parts(const std::vector<Design_part>& parts, int number,
                         const Value_texts& texts, std::string_view decimal_separator,
                         const std::vector<std::optional<double>>& powers_w);

// The request the main window calculates for a project's inputs: each number
// written as the shortest fixed-point text that reads back as the same
// double, with `decimal_separator`; f_MF "0" for a circuit without it.
Calc_request Request_of(const Project_inputs& inputs, std::string_view decimal_separator);

} // namespace velmora
