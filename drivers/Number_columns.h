// The numbers of a measurement's text file, line by line, for the readers
// of ZMA and FRD files: lines ended by LF, CRLF or CR; a line whose first
// non-blank character does not begin a number is a comment or a header;
// fields separated by spaces, tabs, commas or semicolons, a comma being a
// decimal comma where the line's separator is not a comma (Zma_reader.h
// says when); numbers read without the locale (std::from_chars). Each fault
// is a Text_error in Russian naming its line. No Qt.
#pragma once

#include "Text_file.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velmora {

// `bytes` without a UTF-8 byte-order mark at the start.
std::string_view Without_bom(std::string_view bytes);

// What a reader says when bytes are not the text it wants (Not_text_of).
struct Not_text_messages {
    const char* blank;  // nothing but white space
    const char* binary; // binary data
};

// The whole-file error (line 0) for `bytes` that are not text, or nothing.
// UTF-16 has one message for every reader.
std::optional<Text_error> Whole_file_problem(std::string_view bytes,
                                             const Not_text_messages& messages);

// A line of the text without blanks at either end; `number` counts from 1.
// `data` when it begins a number (a digit, or '+', '-' or '.' before one).
struct Text_line {
    int number = 0;
    std::string_view text;
    bool data = false;
};

// The lines of a text one at a time, blank ones included.
class Text_lines {
  public:
    explicit Text_lines(std::string_view text) : rest_(text) {}
    std::optional<Text_line> Next();

  private:
    std::string_view rest_;
    int number_ = 0;
};

// The first three fields of a data line (more are ignored) and how many of
// them there are.
struct Number_fields {
    std::array<std::string_view, 3> text;
    std::size_t count = 0;
    bool decimal_comma = false;
};

Number_fields Fields_of(std::string_view data_line);

// A reader's three columns as its messages name them: `name` begins a
// message about a value ("частота «x» — не число"), `expected` ends
// "пустое поле там, где должна стоять …".
struct Column_names {
    std::array<std::string_view, 3> name;
    std::array<std::string_view, 3> expected;
};

// The finite number in field `column` (0 to 2, below fields.count), or why
// there is none.
std::variant<double, Text_error> Number_in(const Number_fields& fields, int column,
                                           const Column_names& names, int line);

// "Строка N: ", which begins every message naming a line.
std::string Line_prefix(int line);

// The field in quotes after a blank (" «x»"), when it is short printable
// ASCII; otherwise nothing, so that no stray bytes reach a message.
std::string Shown_field(std::string_view field);

// The data line before, for the order of frequencies.
struct Previous_line {
    int line = 0;
    double frequency_hz = 0;
};

// Why `frequency_hz` (written as `field`) on `line` cannot follow
// `previous`: repeated, or lower. Nothing when it is higher or first.
std::optional<Text_error> Frequency_order_problem(double frequency_hz, std::string_view field,
                                                  const std::optional<Previous_line>& previous,
                                                  int line);

// Whether a file's data lines carry a phase: all of them or none, as its
// first data line (`first_line`) does.
struct Phase_column {
    int first_line = 0;
    bool present = false;
};

// Why a data line with (`present`) or without a phase cannot follow the
// file's first data line, or nothing when it has the same columns.
std::optional<Text_error> Phase_column_problem(const Phase_column& file, bool present, int line);

} // namespace velmora
