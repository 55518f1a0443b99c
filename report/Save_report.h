// The save command's steps that need no window: the refusal, the winding
// estimates written before the dialog opens, and the command's messages.
#pragma once

#include "Estimate_winding.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

extern const char* const not_calculated_message;  // refusal while Label_Flag reads "0"
extern const char* const zero_inductance_message; // the estimate's arithmetic failed
extern const char* const create_failed_message;   // the file cannot be created
extern const char* const write_failed_message;    // the file cannot be written completely
// "Перезаписать существующий файл " + path + " ?"
std::string Overwrite_question(std::string_view path);

// The circuit number held in Label_Flag, read as a 32-bit float and compared
// with 1 to 6; 0 when it is none of them (the save is then refused).
int Circuit_to_save(std::string_view flag_text, std::string_view decimal_separator);

struct Winding_update {
    std::optional<Winding_estimate> l1; // circuits 2 to 6
    std::optional<Winding_estimate> l3; // circuit 6
};

// Parses Edit1, Label_L and Label_L3, computes Rk once and estimates the
// coils the circuit has. Raises EMathError (or EConvertError) on failure,
// before any label is to be written.
Winding_update Estimate_windings(int circuit, std::string_view impedance_text,
                                 std::string_view l1_text, std::string_view l3_text,
                                 std::string_view decimal_separator);

} // namespace velmora
