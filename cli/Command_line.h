// The command line of velmora-calc: each argument one option, written
// --NAME or --NAME=VALUE, its name matched whole by CLI11. No Qt.
#pragma once

#include "Design_options.h"
#include "Response_lines.h"
#include "Standard_values.h"

#include <optional>
#include <string>
#include <variant>

namespace velmora {

struct Options {
    std::string decimal_separator; // the caller's default: the system's
    bool winding = false;
    std::optional<std::string> report_file;
    std::optional<E_series> series;
    std::optional<std::string> response; // the range as written
    Response_range range;                // read from it with the decimal separator
    bool parts = false;
    bool parts_csv = false;
    std::optional<double> amplifier_power; // W into R; nothing: 100, or a project's
    Design_options design;
    std::optional<std::string> project_file;
    std::optional<std::string> fit_file;
    std::optional<std::string> export_frd_dir;  // one FRD file per sounding driver and the sum
    std::optional<std::string> export_zma_file; // the input impedance
    std::optional<std::string> export_csv_file; // everything
    bool overwrite = false;                     // an export may replace an existing file

    bool Exports() const { return export_frd_dir || export_zma_file || export_csv_file; }
};

// --help or --version: the answer asked for instead of a calculation.
enum class Asked { help, version };

// What is wrong with a command line, without the program's name.
struct Usage_error {
    std::string message;
};

// Reads argv[1] to argv[argc - 1] onto `options`, a later option replacing
// an earlier one. --help or --version, wherever it stands, is asked for (the
// first of them). Otherwise the first argument at fault, in order, is the
// error: "option not understood: ARG" for an argument no option reads (an
// unknown name, a positional, a short option, "--", a flag with a value, a
// value missing, or empty for a file or the separator, an unknown series),
// "ARG: PROBLEM" for a value an option refuses. Then --fit beside any other
// argument, a design option beside --project and a --response range that
// Parse_response_range refuses are errors.
std::variant<Options, Asked, Usage_error> Read_command_line(int argc, const char* const* argv,
                                                            Options options);

} // namespace velmora
