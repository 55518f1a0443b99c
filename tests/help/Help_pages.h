// The UTF-8 sources of the help's pages, as the tests read them.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora_test {

inline std::string Read_page(const std::filesystem::path& page) {
    std::ifstream file(std::filesystem::path(HELP_PAGES_DIR) / page, std::ios::binary);
    std::ostringstream html;
    html << file.rdbuf();
    return html.str();
}

inline std::vector<std::filesystem::path> Help_pages() {
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(HELP_PAGES_DIR))
        if (entry.path().extension() == ".html")
            pages.push_back(entry.path().filename());
    return pages;
}

} // namespace velmora_test
