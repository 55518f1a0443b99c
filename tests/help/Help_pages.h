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

// The text of a piece of a page: tags dropped, blanks at the ends trimmed.
inline std::string Text_of(const std::string& html) {
    std::string text;
    bool in_tag = false;
    for (const char c : html) {
        if (c == '<')
            in_tag = true;
        else if (c == '>')
            in_tag = false;
        else if (!in_tag)
            text += c;
    }
    const auto first = text.find_first_not_of(" \n");
    const auto last = text.find_last_not_of(" \n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The <td> cells, as mark-up, of each row of the first table of the class;
// header rows, which have none, are left out.
inline std::vector<std::vector<std::string>> Table_rows(const std::string& html,
                                                        const std::string& table_class) {
    const auto table = html.find("<table class=\"" + table_class + "\"");
    const auto table_end = html.find("</table>", table);
    std::vector<std::vector<std::string>> rows;
    if (table == std::string::npos || table_end == std::string::npos)
        return rows;
    const std::string body = html.substr(table, table_end - table);
    for (auto tr = body.find("<tr>"); tr != std::string::npos; tr = body.find("<tr>", tr + 1)) {
        std::vector<std::string> row;
        const auto tr_end = body.find("</tr>", tr);
        for (auto td = body.find("<td", tr); td < tr_end; td = body.find("<td", td + 1)) {
            const auto content = body.find('>', td) + 1;
            row.push_back(body.substr(content, body.find("</td>", td) - content));
        }
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

} // namespace velmora_test
