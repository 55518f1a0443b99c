// Reading a driver's measured impedance from a ZMA text file: lines of
// frequency (Hz), |Z| (Ω) and phase (°), as measuring programs and builders
// write them.
//
// Read:
// - a line whose first non-blank character does not begin a number (a digit,
//   or '+', '-' or '.' before one) is a comment: '*', '\'', '#', ';' or a text
//   header in any 8-bit code page such as Windows-1251; blank lines too;
// - fields are separated by spaces, tabs, commas or semicolons. A comma is a
//   decimal comma when the line's separator is not a comma: the line holds a
//   ';' ("1000,5;7,2;-12,3"), or it has more than one blank-separated field
//   and none of its first three fields begins or ends with a comma or holds
//   two ("1000,5 7,2 -12,3");
// - LF, CRLF or CR line ends; a UTF-8 byte-order mark at the start;
// - columns after the third are ignored;
// - a file whose data lines all have two fields has no phase: the phase is
//   derived from |Z| as the minimum phase (Minimum_phase.h; a passive
//   driver's impedance is minimum phase), |Z| held below the data and its
//   slope continued above, the phase kept within ±90°; `measured_phase` is
//   false.
// Numbers are read without the locale (std::from_chars). The line reading
// is shared with the FRD reader (Number_columns.h).
//
// Refused, with a Text_error naming the line: a field that is not a number
// where one is expected, a line without |Z|, a line with a phase in a file
// whose first data line has none or the other way round, a value that is
// not finite, a frequency ≤ 0, |Z| ≤ 0, a phase outside -180..180, a
// frequency not above the previous line's (a repeated one has its own
// message), header lines before the first data line that name only a sound
// pressure (Measurement_kind.h). Refused for the whole file (line 0): more
// than zma_size_limit bytes, no text (empty or only blanks), binary data (a
// NUL byte, or more than one byte in 16 a control character), UTF-16, fewer
// than two data lines.
// The first fault in the file is the one reported.
#pragma once

#include "Measured_impedance.h"
#include "Text_file.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace velmora {

// The largest file read: 16 MiB, far more than any impedance measurement
// (a 1/96-octave sweep of 10 Hz to 40 kHz is about 1 150 lines).
inline constexpr std::size_t zma_size_limit = 16 * 1024 * 1024;

// The whole-file message for a file larger than zma_size_limit, for a caller
// that checks the size before reading.
extern const char* const zma_too_large_message;

// The measurement in `bytes`, or the first fault. Nothing is returned in part.
// Reads nothing of `bytes` when there are more than zma_size_limit of them.
std::variant<Measured_impedance, Text_error> Read_zma(std::string_view bytes);

// Read_zma of the file at `path`. A file that says it is larger than
// zma_size_limit is refused before it is read, and no more than
// zma_size_limit + 1 bytes are ever read (a file growing meanwhile, a
// device); a file that cannot be opened or read gives a whole-file error.
std::variant<Measured_impedance, Text_error> Read_zma_file(const std::filesystem::path& path);

} // namespace velmora
