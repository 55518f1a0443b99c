// What every reader's refusal must be, and the lines and numbers of a text
// as the readers count and write them, for the fuzz targets of the readers.
#pragma once

#include "Fuzz_support.h"
#include "Text_file.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::fuzz {

inline bool Valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xc2 && lead < 0xe0 ? 2
                                   : lead >= 0xe0 && lead < 0xf0 ? 3
                                   : lead >= 0xf0 && lead < 0xf5 ? 4
                                                                 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// An error names a line of the `lines` the input has (0 for the whole
// file), with a message in valid UTF-8 that begins "Строка N" and then
// `after_number` when it names a line.
inline void Check_text_error(const Text_error& error, std::string_view input, std::size_t lines,
                             std::string_view after_number) {
    Expect(error.line >= 0 && static_cast<std::size_t>(error.line) <= lines,
           "an error on line " + std::to_string(error.line) + " of " + Quoted(input));
    Expect(!error.message.empty() && Valid_utf8(error.message),
           "a message in UTF-8: " + Quoted(error.message));
    if (error.line > 0)
        Expect(error.message.starts_with("Строка " + std::to_string(error.line) +
                                         std::string(after_number)),
               "the message names its line: " + error.message);
}

// Lines as the readers count them: ended by LF, CRLF or CR.
inline std::size_t Line_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++count;
    }
    return count + (!text.empty() && text.back() != '\n' && text.back() != '\r');
}

// The shortest text that reads back as the same double.
inline std::string Number(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

} // namespace velmora::fuzz
