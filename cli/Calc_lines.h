// One line of velmora-calc: the circuit number and the field texts in, the
// texts the window would show out.
#pragma once

#include "Calculation.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct Calc_request {
    int circuit = 0;
    Input_texts inputs; // Edit3 reads "0", as at start, when the line has no f_MF
};

// "N<TAB>R<TAB>f" or "N<TAB>R<TAB>f<TAB>f_MF" with N from 1 to 6; nothing
// for a line of another form. A trailing CR is not part of the last field.
std::optional<Calc_request> Parse_calc_line(std::string_view line);

// "N<TAB>C<TAB>L<TAB>C3<TAB>L3" on success, "0<TAB>message" on failure.
std::string Format_outcome(int circuit, const Calculation_outcome& outcome);
void Append_outcome(std::string& out, int circuit, const Calculation_outcome& outcome);

// The ten winding texts a save would leave, "-" where it estimates nothing,
// or the one error text when the estimate fails; each field led by a TAB.
std::string Format_winding(const Calc_request& request, const Calculation_outcome& outcome,
                           std::string_view decimal_separator);
void Append_winding(std::string& out, const Calc_request& request,
                    const Calculation_outcome& outcome, std::string_view decimal_separator);

} // namespace velmora
