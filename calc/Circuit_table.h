// The table of circuits: one row holds everything that makes a circuit, from
// its button's hint to the lines its report writes and the wiring its picture
// shows. Nothing outside the table asks which circuit a number is.
#pragma once

#include "Circuit_wiring.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace velmora {

// What a driver plays: the low, the middle or the high band. A driver's
// model, networks and pad belong to its role, so they stay with the tweeter
// whichever circuit places it.
enum class Driver_role { low, mid, high };

inline constexpr std::size_t role_count = 3;

// "НЧ", "СЧ", "ВЧ": the role as the pictures label a driver's band.
constexpr std::string_view Role_label(Driver_role role) {
    switch (role) {
    case Driver_role::low:
        return "НЧ";
    case Driver_role::mid:
        return "СЧ";
    case Driver_role::high:
        return "ВЧ";
    }
    return "";
}

// The value labels, in the order the window writes and shows them.
enum Value_label { value_C1, value_L1, value_C3, value_L3, value_label_count };

// The two sets of hidden winding labels a save fills: the coil read from
// Label_L and the one read from Label_L3.
enum Winding_set { winding_set_l1, winding_set_l3, winding_set_count };

struct Circuit_inputs {
    float impedance;    // R, ohm
    float frequency;    // f, Hz (the LF crossover of the three-way filter)
    float mf_frequency; // f_MF, Hz, three-way filter only
};

// The unrounded C1, L1, C3, L3 of a circuit; 0 where it has no such part.
using Circuit_formulas = std::array<float, value_label_count> (*)(const Circuit_inputs&);

// One line of the report's results: "caption value unit".
struct Result_line {
    const char* caption;
    Value_label value;
    const char* unit;
};

// Captions of one coil's five winding lines, in the order h, l, N, d, m.
using Winding_captions = std::array<const char*, 5>;

// A coil whose winding a save estimates.
struct Estimated_coil {
    Value_label inductance; // the value label its inductance is read from
    Winding_set labels;     // the hidden labels that receive the estimate
    const Winding_captions* captions;
};

// The hint of Edit2 for the one-frequency circuits and for the three-way one.
inline constexpr const char* one_frequency_hint = "Частота разделения фильтра, Гц";
inline constexpr const char* three_way_frequency_hint =
    "Частота разделения низкочастотного звена фильтра, Гц";

struct Circuit_mode {
    int number;       // 1 to circuit_count, the text of Label_Flag after success
    const char* name; // the button's hint, the menu item's hint, the report's line
    bool three_way;   // three-way input layout (Edit3, Label7, Label10 shown)
    std::array<bool, value_label_count> results; // captions and values it shows
    const char* edit2_hint;
    Circuit_formulas formulas;
    std::span<const Estimated_coil> coils;     // in the order the report writes them
    std::span<const Result_line> result_lines; // before the coils' winding lines
    std::span<const Wired_element> wiring;
    // The drivers, in wiring order, that are best connected in reverse
    // polarity so that the drivers sum flat: the upper band of a
    // second-order filter, whose voltage is half a turn out of phase with the
    // lower band's at the crossover.
    std::array<bool, 3> reversed_drivers;
    // Each driver's role, in wiring order: the band the picture labels it
    // with; the lone driver of circuit 1, behind its series capacitor, plays
    // the high band.
    std::span<const Driver_role> roles;
};

inline constexpr int circuit_count = 6;

// The row of circuit `number`. Throws std::out_of_range for a number outside
// 1 to circuit_count.
const Circuit_mode& Mode_of_circuit(int number);

} // namespace velmora
