// The files --export-frd, --export-zma and --export-csv write for a design
// (Acoustic_export.h), each written whole or not at all. Uses QtCore through
// the report's safe write.
#pragma once

#include "Command_line.h"
#include "Design.h"

#include <string>
#include <variant>
#include <vector>

namespace velmora {

struct Export_file {
    std::string path;
    std::string bytes;
};

// The files the options ask for, over the --response range (its default
// when not given): with --export-frd, DIR/BAn.frd for each driver of the
// circuit with a response and DIR/sum.frd; with --export-zma and
// --export-csv, the file named. The message when none of the drivers has a
// response for --export-frd. Throws std::domain_error as Sweep_export_of.
std::variant<std::vector<Export_file>, std::string> Export_files_of(const Options& options,
                                                                    const Design& design);

// Writes every file, each to a temporary file beside it, flushed to the
// medium and renamed over it. Nothing is written when a file exists and
// `overwrite` is off, or a folder of --export-frd cannot be made: the
// message that says so. Otherwise the message of the first file that fails,
// or nothing.
std::optional<std::string> Write_export_files(const std::vector<Export_file>& files,
                                              bool overwrite);

} // namespace velmora
