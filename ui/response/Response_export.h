// Exporting the window's curves for other programs: a driver's sound through
// the crossover or the sum's as FRD, the input impedance as ZMA, or all of it
// as CSV (Acoustic_export.h), at the plotted frequencies with the parts the
// window uses. One file a time, its kind chosen by the dialog's filter.
#pragma once

#include "Save_in_format.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

class Response_document;

// The kinds the dialog offers for `document`: one FRD per driver with a
// file and the sum's when any has one, then ZMA and CSV.
struct Export_choices {
    File_formats formats;
    std::vector<std::optional<std::size_t>> frd_drivers; // per FRD filter: a driver, or the sum
};
Export_choices Export_choices_of(const Response_document& document);

// The bytes of choice `format` of Export_choices_of(document); nothing
// when nothing is computed or the sweep fails.
std::optional<std::string> Export_text(const Response_document& document, int format);

// Asks where and in which kind, asking before a file is replaced, and writes
// it; a file that cannot be written is said.
void Export_response(User_interaction& interaction, QWidget* parent,
                     const Response_document& document, Last_save& last);

} // namespace velmora
