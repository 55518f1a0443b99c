// The save command: the refusal, the winding estimates written before the
// dialog opens, the report's texts and bytes, and the command's messages.
// The window takes these steps one at a time around its dialog and question;
// velmora-calc takes them all at once through Save_report (Report_file.h).
#pragma once

#include "Calculation.h"
#include "Estimate_winding.h"
#include "Write_report.h"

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

// How a save ended: saved, or why not with the message that says so.
struct Save_result {
    enum class Kind { saved, zero_inductance, not_encodable, create_failed, write_failed };
    Kind kind = Kind::saved;
    std::string message; // empty when saved; the encoder's own text when not encodable
    bool Saved() const { return kind == Kind::saved; }
};

// The circuit number held in Label_Flag, read as a 32-bit float and compared
// with the table's numbers; nothing when it is none of them, as while it reads
// "0" (the save is then refused).
std::optional<int> Circuit_to_save(std::string_view flag_text, std::string_view decimal_separator);

struct Winding_update {
    std::optional<Winding_estimate> l1; // the coil read from Label_L
    std::optional<Winding_estimate> l3; // the coil read from Label_L3
    std::optional<Winding_estimate>& Of(Winding_set set) { return set == winding_set_l1 ? l1 : l3; }
};

// Parses Edit1, Label_L and Label_L3, computes Rk once and estimates the
// coils the circuit has. Raises EMathError (or EConvertError) on failure,
// before any label is to be written.
Winding_update Estimate_windings(int circuit, std::string_view impedance_text,
                                 std::string_view l1_text, std::string_view l3_text,
                                 std::string_view decimal_separator);

// The estimates of the circuit's coils written over their sets of `windings`;
// a zero inductance leaves `windings` as it was and gives its message.
Save_result Estimate_into(int circuit, std::string_view impedance_text, const Value_texts& values,
                          std::string_view decimal_separator, Winding_texts& windings);

// The texts a report copies: the field texts, the value labels and the
// hidden winding labels.
Report_texts Texts_of_report(int circuit, const Input_texts& inputs, const Value_texts& values,
                             const Winding_texts& windings);

// The report's bytes, or the failure of a text that Windows-1251 cannot hold.
Save_result Encode_report(const Report_texts& texts, std::string& bytes);

} // namespace velmora
