// Reading a driver's measured sound pressure from an FRD text file: lines of
// frequency (Hz), level (dB SPL) and, optionally, phase (°), as measuring
// programs and builders write them.
//
// Read as Zma_reader.h says (comments and headers, separators, decimal
// comma, line ends, byte-order mark, columns after the third ignored), and
// besides:
// - lines at 0 Hz or below are left out (builders' files often begin at
//   0 Hz), whatever else they hold;
// - the phase may be unwrapped, far beyond ±180°, and is kept as written;
// - a file whose data lines all have two fields has no phase: the response
//   has `measured_phase` false and phases of 0.
//
// Refused, with a Text_error naming the line: a field that is not a number
// where one is expected, a line without a level, a value that is not
// finite, a line with a phase in a file whose first data line has none or
// the other way round, a frequency not above the previous line's (a
// repeated one has its own message), header lines that name only an
// impedance (Measurement_kind.h). Refused for the whole file (line 0): more
// than frd_size_limit bytes, no text, binary data, UTF-16, no data line
// above 0 Hz, only one. The first fault in the file is the one reported.
#pragma once

#include "Measured_response.h"
#include "Text_file.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <variant>

namespace velmora {

// The largest file read: 16 MiB, far more than any pressure measurement.
inline constexpr std::size_t frd_size_limit = 16 * 1024 * 1024;

// The whole-file message for a file larger than frd_size_limit.
extern const char* const frd_too_large_message;

// The measurement in `bytes`, or the first fault. Nothing is returned in part.
// Reads nothing of `bytes` when there are more than frd_size_limit of them.
std::variant<Measured_response, Text_error> Read_frd(std::string_view bytes);

// Read_frd of the file at `path`, bounded as Read_zma_file is; a file that
// cannot be opened or read gives a whole-file error.
std::variant<Measured_response, Text_error> Read_frd_file(const std::filesystem::path& path);

} // namespace velmora
