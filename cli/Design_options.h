// The velmora-calc options that describe a design beyond the circuit: the
// drivers' models, the networks across them, the pads before them, the
// coils' wire, the drivers' polarity and what each sounds like. Their numbers are always written
// with a point, whatever the decimal separator of the input lines. No Qt.
#pragma once

#include "Design.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A driver's model as an option gives it: parameters, or a ZMA file.
struct Driver_option {
    std::optional<Driver_parameters> parameters; // re, le and optionally fs, qes, qms
    std::string zma_file;                        // as written; read from the current folder
};

struct Design_options {
    std::array<std::optional<Driver_option>, max_drivers> models; // nothing: a resistor of R
    std::array<std::optional<double>, max_drivers> zobel_k;       // nothing: no Zobel
    std::array<bool, max_drivers> notch{};
    std::array<std::optional<Driver_pad>, max_drivers> pads;       // 0 dB: none
    std::array<bool, max_drivers> reversed{};                      // in the sum
    std::array<std::optional<Coil_model>, max_drivers> voice_coil; // a ZMA file's fit
    bool coil_resistance = false;
    std::array<std::optional<std::string>, max_drivers> frd_file; // as written; nothing: no sound
    std::array<std::optional<double>, max_drivers> offset_mm;     // within ±2000
    std::array<std::optional<double>, max_drivers> sensitivity_db;
    std::array<std::optional<Phase_choice>, max_drivers> phase;
    std::array<std::optional<double>, max_drivers> baffle_mm;  // 50 to 2000
    std::array<std::optional<Phase_tails>, max_drivers> tails; // each 0 to 48 dB/octave
    std::vector<std::string> given;                            // the options as written, in order
};

// How an option is written: --NAME alone, --NAME=VALUE (the value may be
// empty) or either way.
enum class Written { alone, with_value, either };

// A design option: its name after "--", how it is written, and how its value
// (empty for one written alone) is read into `options`: why it is refused,
// or nothing.
struct Design_option {
    std::string_view name;
    Written written;
    std::optional<std::string> (*take)(std::string_view value, Design_options& options);
};

// The design options:
//   --driver=BAn:re=R,le=L[,fs=F,qes=Q,qms=Q]  (Ω, mH, Hz; in any order)
//   --driver=BAn:zma=FILE
//   --zobel=BAn[:K]  --notch=BAn  --lpad=BAn:DB  --series-resistor=BAn:DB
//   --coil-resistance
//   --reverse=BAn[,BAm...]
//   --voice-coil=BAn:lossy|plain  (the voice coil fitted to a ZMA file)
//   --frd=BAn:FILE  --offset=BAn:MM  --sensitivity=BAn:DB
//   --phase=BAn:file|minimum  --baffle=BAn:WIDTH_MM  --tails=BAn:LOW:HIGH
// with n from 1 to 3. A later option for the same driver replaces an earlier
// one (--lpad and --series-resistor are both the driver's pad); a later
// --reverse replaces the earlier list. Refused: another driver, a malformed
// or non-finite number, a key that is unknown or repeated, re or le missing,
// some but not all of fs, qes and qms, zma beside parameters, values that
// Parameters_problem refuses, K not above 0, a pad outside 0 to 30 dB or on
// BA1 (which sets the level of the others), an offset beyond ±2000 mm, a
// baffle outside 50 to 2000 mm, a tail outside 0 to 48 dB/octave, an
// empty FRD file name. `options` is left as it was
// when a value is refused. Read_command_line (Command_line.h) reads them,
// names a refused one in its message and refuses them beside --project. A
// new design option is one more entry in the table, with its reader.
std::span<const Design_option> Design_option_table();

// The options applied to a design, short of its circuit: each ZMA file read
// and its parameters fitted once, for every line.
struct Design_setup {
    Design design; // drivers, polarity, coils' wire and parts choice; no circuit
    std::array<std::optional<std::string>, max_drivers> model_problem; // a ZMA file unread
    std::array<std::optional<std::string>, max_drivers> sound_problem; // an FRD file unread
    std::array<bool, max_drivers> named{};                             // a driver some option names
};

// `series` is the parts choice, one part for each value; the coils' wire is
// on exactly when the options ask for it. Each FRD file is read and its
// response prepared (Prepare_acoustics) with the phase and tails asked for.
Design_setup Setup_of(const Design_options& options, std::optional<E_series> series);

// Why the options do not fit a line of circuit `number`: a driver the
// circuit lacks, a ZMA or FRD file that could not be read (the file's name
// and the reader's message, which names the file's line) or a network the driver's model cannot
// support (the Russian reason); nothing when they fit.
std::optional<std::string> Line_problem(const Design_setup& setup, int number);

} // namespace velmora
