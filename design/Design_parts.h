// Every part of a design, the filter's and those of the networks and pads,
// with its calculated value, its standard value and, for a coil, its wire.
#pragma once

#include "Design.h"
#include "Estimate_winding.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

enum class Component_kind { capacitor, inductor, resistor };

// Where a part sits, for the parts list and the network.
enum class Part_role { filter, zobel, notch, pad_series, pad_parallel };

// A part beyond what a builder can buy and fit (Part_limits.h).
enum class Part_warning {
    capacitor_too_large,  // over largest_capacitor_uF
    coil_too_large,       // over largest_coil_mH
    resistor_too_small,   // under smallest_resistor_ohm
    wire_over_notch_total // a notch coil whose wire alone exceeds the notch's resistance
};

// What a pad's parts are sized for: the driver with its networks as one
// resistance, the mean |Z| over its passband (Pad_sizing.h), and where the
// attenuation asked for holds.
struct Pad_basis {
    double load_ohm = 0;    // the resistance the pad is sized for
    double band_low_hz = 0; // the driver's passband
    double band_high_hz = 0;
    double middle_hz = 0;      // its geometric middle: the attenuation holds there
    double attenuation_db = 0; // as asked for
};

struct Design_part {
    std::string mark;    // "C1", "L2" as the picture marks them; "Rz1", "Cn2", "Rs3"
    Component_kind kind; // µF, mH or Ω
    Part_role role = Part_role::filter;
    int driver = -1;       // the driver a network or pad belongs to, 0 for BA1; -1 for the filter's
    double calculated = 0; // as calculated, unrounded
    double shown = 0;      // as the builder assembles it with calculated parts: a filter
                           // part as the main window shows it, others as calculated
    std::optional<Standard_choice> standard; // a capacitor or resistor in its series' range
    bool out_of_series = false;              // with a series, outside its range
    std::optional<Winding_estimate> winding; // a coil's, when it can be estimated
    double wire_resistance = 0; // a coil's wire in Ω: a filter coil's while coil resistance
                                // is on, a notch coil's always (it is part of the notch's R)
    std::vector<Part_warning> warnings; // beyond what a builder can buy and fit
    std::optional<Pad_basis> pad_basis; // a pad's part: what it was sized for

    // The value simulated: the standard one when asked for and there is one.
    double Value(bool standard_parts) const;
};

// The parts: the filter's capacitors, then its coils, each by mark, then per
// driver the Zobel network (Rz, Cz), the notch (Rn, Ln, Cn) and the pad (Rs,
// Rp). A network the driver's model cannot support has no parts.
//
// The notch's coil Ln is wound so that its wire takes at most half of the
// notch's whole resistance Re·(1 + Qes/Qms); Rn is the resistor to buy, that
// whole less the wire. Where the wire alone exceeds the whole (a coil so small
// that its winding rounds to the thinnest), there is no Rn and Ln says so.
//
// A pad is sized as Pad_sizing.h says, on the network built from the other
// parts; each pad part carries its Pad_basis.
std::vector<Design_part> Parts_of(const Design& design);

// The DC resistance of a coil wound as the winding estimate says: copper of
// 0,0175 Ω·mm²/m over the wire's length and bare diameter.
double Wire_resistance(const Winding_estimate& winding);

// "цепь Цобеля BA1", "режекторный контур BA2", "L-аттенюатор BA3": what a
// part is for; "фильтр" for the filter's own.
std::string Purpose_text(const Design_part& part);

} // namespace velmora
