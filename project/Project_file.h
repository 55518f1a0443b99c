// The project file: a Project as JSON text in UTF-8, described with a
// complete example in docs/project-format.md.
//
//   {"format": "velmora-project", "format_version": 3, "inputs": {...},
//    "drivers": {"high": {...}, "low": {...}, "mid": {...}},
//    "coil_resistance": null, "parts": {...}}
//
// Reading refuses, with a Russian message and no project:
// - for the whole file (line 0): more than project_size_limit bytes, no text
//   (empty or only blanks), binary data (a NUL byte, or more than one byte in
//   16 a control character), UTF-16, a file that is not a project ("format"
//   missing or not "velmora-project"), a format_version newer than this
//   program's (the message says the file was made by a newer version);
// - naming the line and column ("Строка 12, позиция 5: ..."; the column
//   counts characters from 1): text that is not JSON, or that ends too soon;
// - naming the field ("Поле drivers/mid/parameters/re_ohm: ожидается число."):
//   a field missing, of the wrong type or unknown to the format; a name that
//   the format does not know; a value outside its range (Project_problem).
// Older format versions are brought up to this one first
// (Project_migration.h).
#pragma once

#include "Project.h"
#include "Text_file.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace velmora {

// The mark of a project file: the value of its "format" field.
inline constexpr std::string_view project_format_name = "velmora-project";

// The format version this program writes and the newest it reads.
inline constexpr int project_format_version = 3;

// The largest file read: 128 MiB, room for three measurements of 100 000
// samples each.
inline constexpr std::size_t project_size_limit = 128 * 1024 * 1024;

// The project in `text`, or the first fault found. Nothing is returned in
// part; reads nothing of `text` when it is longer than project_size_limit.
std::variant<Project, Text_error> Project_from_text(std::string_view text);

// Project_from_text of the file at `path`. A file larger than
// project_size_limit is refused before it is read; a file that cannot be
// opened or read gives a whole-file error.
std::variant<Project, Text_error> Read_project_file(const std::filesystem::path& path);

// The text of the file, of the current format version: two spaces an
// indent, the fields of an object in alphabetical order, an optional value
// that is absent as null, every number with the digits that read back to the
// same double, and a line end after the closing brace. A project
// that Project_problem accepts reads back the same (Same_project); one it
// refuses is written as it is and will not read. A file name that is not
// valid UTF-8 is written with U+FFFD in place of its bad bytes.
std::string Project_to_text(const Project& project);

} // namespace velmora
