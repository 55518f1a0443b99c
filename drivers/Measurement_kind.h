// Which measurement a text file's header lines say it holds: an impedance
// (ZMA) or a sound pressure (FRD), judged from words such as "Ohm", "Ω",
// "Ом", "Impedance", "импеданс" or "dB", "SPL", "дБ", "давление" in the
// comment and header lines before the first data line, never from the
// values. A reader asked for one kind refuses a file whose headers name only
// the other. No Qt.
#pragma once

#include "Number_columns.h"

#include <optional>
#include <string_view>

namespace velmora {

enum class Measurement_kind { impedance, pressure };

// The headers read so far: the first line that names each kind.
class Header_kinds {
  public:
    // Takes a comment or header line; data lines and lines after the first
    // data line are to be left out.
    void Read(const Text_line& header);

    // The refusal (naming the line that names the other kind) when the
    // headers name the kind other than `asked` and never `asked` itself.
    std::optional<Text_error> Refusal_as(Measurement_kind asked) const;

  private:
    struct Named {
        int line = 0;
        std::string_view word; // as shown in the message, UTF-8
    };
    std::optional<Named> impedance_;
    std::optional<Named> pressure_;
};

// Reads a measurement file of `kind` line by line: `bytes` without its
// byte-order mark are refused whole where Whole_file_problem says so, or
// where the headers before the first data line name only the other kind;
// else each data line goes to `read_line`, which returns its fault. The
// first fault is returned; nothing when every line was read.
template <typename Read_line>
std::optional<Text_error> Read_data_lines(std::string_view bytes, const Not_text_messages& not_text,
                                          Measurement_kind kind, Read_line&& read_line) {
    bytes = Without_bom(bytes);
    if (auto problem = Whole_file_problem(bytes, not_text))
        return problem;
    Header_kinds headers;
    bool in_headers = true;
    Text_lines lines(bytes);
    while (const std::optional<Text_line> line = lines.Next()) {
        if (!line->data) {
            if (in_headers)
                headers.Read(*line);
            continue;
        }
        if (in_headers)
            if (auto refusal = headers.Refusal_as(kind))
                return refusal;
        in_headers = false;
        if (auto problem = read_line(*line))
            return problem;
    }
    return headers.Refusal_as(kind);
}

} // namespace velmora
