// The text report: Windows-1251 bytes, CR LF after every line.
#pragma once

#include "Circuit_table.h"
#include "Estimate_winding.h"

#include <stdexcept>
#include <string>

namespace velmora {

// The texts of the two sets of hidden winding labels, Label_h .. Label_m and
// Label_h_L3 .. Label_m_L3.
using Winding_texts = std::array<std::array<std::string, winding_item_count>, winding_set_count>;

// Everything the report copies from the window, as UTF-8 texts.
struct Report_texts {
    int circuit = 0;                                        // a number of the table
    std::string impedance, frequency, mf_frequency;         // Edit1, Edit2, Edit3
    std::string c1, l1, c3, l3;                             // Label_C, Label_L, Label_C3, Label_L3
    std::array<std::string, winding_item_count> winding_l1; // Label_h .. Label_m
    std::array<std::string, winding_item_count> winding_l3; // Label_h_L3 .. Label_m_L3
};

// A text that Windows-1251 cannot hold.
struct Encoding_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole file's bytes: a fixed frame, the input lines, the circuit's
// result lines and five lines for each coil it estimates.
std::string Write_report(const Report_texts& texts);

} // namespace velmora
