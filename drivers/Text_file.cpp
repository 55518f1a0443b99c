/*
 * Loads a file into memory under a size limit and, as a separate step, judges whether bytes can be
 * text at all. Failures to read come back as whole-file errors, while Not_text_of returns only a
 * reason, leaving the wording to its caller.
 */
#include "Text_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace velmora {
namespace {

bool Is_control(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') || c == 0x7f;
}

bool Looks_binary(std::string_view bytes) {
    std::size_t control = 0;
    for (const char c : bytes) {
        if (c == '\0')
            return true;
        // The cast matters where char is signed: Cyrillic UTF-8 bytes would be negative and count
        // as control characters.
        control += Is_control(static_cast<unsigned char>(c));
    }
    return control * 16 > bytes.size();
}

} // namespace

std::variant<std::string, Text_error>
Read_text_file(const std::filesystem::path& path, std::size_t limit, const std::string& too_large) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A failed size query is no refusal; opening and reading decide then.
    if (!error && size > limit)
        return Text_error{0, too_large};
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, error))
        return Text_error{0, "Файл не открывается для чтения."};
    std::string bytes;
    char buffer[65536];
    while (bytes.size() <= limit) {
        // One byte beyond the limit is requested, which is enough to prove the file too large.
        const std::size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
        const auto got = file.read(buffer, static_cast<std::streamsize>(wanted)).gcount();
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // Reaching the end also sets failbit, so only bad() tells a real read error.
    if (file.bad())
        return Text_error{0, "Файл не удалось прочитать до конца."};
    if (bytes.size() > limit)
        return Text_error{0, too_large};
    return bytes;
}

std::optional<Not_text> Not_text_of(std::string_view bytes) {
    // Judged first, since the NUL bytes usual in UTF-16 would make it binary.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return Not_text::utf16;
    if (bytes.find_first_not_of(" \t\v\f\r\n") == std::string_view::npos)
        return Not_text::blank;
    if (Looks_binary(bytes))
        return Not_text::binary;
    return std::nullopt;
}

} // namespace velmora
