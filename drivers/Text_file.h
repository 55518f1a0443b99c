// A text file read whole, within a size limit, for the readers that turn it
// into a value or say where and why they refuse it. No Qt.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>

namespace velmora {

// Where and why a text was refused.
struct Text_error {
    int line = 0;        // counted from 1; 0 for the whole file
    std::string message; // Russian, complete (it names the line itself): show it as it is
};

// The bytes of the file at `path`; `too_large` for a file larger than
// `limit` bytes (judged by its size before reading, and by what is read, so
// that a growing file or a device is bounded too), or the reason it cannot be
// read.
std::variant<std::string, Text_error>
Read_text_file(const std::filesystem::path& path, std::size_t limit, const std::string& too_large);

} // namespace velmora
