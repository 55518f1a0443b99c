// A text file read whole, within a size limit, for the readers that turn it
// into a value or say where and why they refuse it. No Qt.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// Why bytes cannot be the text a reader wants, in the order it is judged:
// UTF-16 (its byte order mark), nothing but white space, or binary data (a
// NUL byte, or more than one byte in 16 a control character other than
// white space).
enum class Not_text { utf16, blank, binary };

// Why `bytes` cannot be text; nothing when they may be.
std::optional<Not_text> Not_text_of(std::string_view bytes);

} // namespace velmora
