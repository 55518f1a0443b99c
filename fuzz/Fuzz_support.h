// What the fuzz targets share: failing with a readable message, the decimal
// separators of real locales, and splitting an input into its parts.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::fuzz {

// Ends the run; libFuzzer then keeps the input that led here.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "\nvelmora fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Expect(bool holds, const std::string& what) {
    if (!holds)
        Fail(what);
}

// A text with its unprintable bytes escaped, for the failure message.
inline std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c >= 0x20 && c != 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out + "\"";
}

inline std::string Shown(long double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
    return buffer;
}

// Comma (Russian and most of Europe), point, and the Arabic decimal separator,
// which takes two bytes in UTF-8.
inline constexpr std::string_view all_separators[] = {",", ".", "\u066b"};

// The separator named by the first line of an input, or the comma.
inline std::string_view Separator_named(std::string_view line) {
    for (const std::string_view separator : all_separators)
        if (line == separator)
            return separator;
    return all_separators[0];
}

// The input cut at '\n' into `count` parts; the last part keeps the rest,
// missing parts are empty.
inline std::vector<std::string_view> Split_lines(std::string_view data, std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t end = data.find('\n');
        if (end == std::string_view::npos)
            break;
        parts.push_back(data.substr(0, end));
        data.remove_prefix(end + 1);
    }
    parts.push_back(data);
    parts.resize(count);
    return parts;
}

inline std::string_view As_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace velmora::fuzz
