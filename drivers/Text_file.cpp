#include "Text_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace velmora {

std::variant<std::string, Text_error>
Read_text_file(const std::filesystem::path& path, std::size_t limit, const std::string& too_large) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > limit)
        return Text_error{0, too_large};
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, error))
        return Text_error{0, "Файл не открывается для чтения."};
    std::string bytes;
    char buffer[65536];
    while (bytes.size() <= limit) {
        const std::size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
        const auto got = file.read(buffer, static_cast<std::streamsize>(wanted)).gcount();
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (file.bad())
        return Text_error{0, "Файл не удалось прочитать до конца."};
    if (bytes.size() > limit)
        return Text_error{0, too_large};
    return bytes;
}

} // namespace velmora
