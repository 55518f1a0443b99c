// The table of keys of the help (<table class="keys">) is the window's menu:
// each row's shortcut belongs to the menu item whose caption ends the row's
// menu path (the underlined letter being the item's accelerator), and the
// row's hint is that item's status-bar hint, or for a circuit its name.
#include "Help_pages.h"

#include "Calculation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

struct Menu_item {
    std::string caption; // with its "&"
    std::string hint;    // empty where the window gives it at run time
};

std::string Decode(std::string text) {
    for (auto at = text.find("&amp;"); at != std::string::npos; at = text.find("&amp;", at + 1))
        text.replace(at, 5, "&");
    return text;
}

std::string Property(const std::string& action, const std::string& name) {
    const auto property = action.find("<property name=\"" + name + "\">");
    if (property == std::string::npos)
        return {};
    const auto open = action.find("<string>", property) + 8;
    return Decode(action.substr(open, action.find("</string>", open) - open));
}

// The window's menu items by shortcut, read from its form.
std::map<std::string, Menu_item> Menu_items_by_shortcut() {
    std::ifstream file(UI_FILE, std::ios::binary);
    std::ostringstream form;
    form << file.rdbuf();
    const std::string text = form.str();
    std::map<std::string, Menu_item> items;
    for (auto at = text.find("<action "); at != std::string::npos;
         at = text.find("<action ", at + 1)) {
        const std::string action = text.substr(at, text.find("</action>", at) - at);
        const std::string shortcut = Property(action, "shortcut");
        if (!shortcut.empty())
            items[shortcut] = {Property(action, "text"), Property(action, "statusTip")};
    }
    return items;
}

// The last step of a menu path, "<u>x</u>" read as the accelerator "&x".
std::string Caption_of(std::string path) {
    const std::string arrow = "&rarr;";
    const auto last = path.rfind(arrow);
    if (last != std::string::npos)
        path = path.substr(last + arrow.size());
    for (auto at = path.find("<u>"); at != std::string::npos; at = path.find("<u>"))
        path.replace(at, 3, "&amp;");
    for (auto at = path.find("</u>"); at != std::string::npos; at = path.find("</u>"))
        path.erase(at, 4);
    return Decode(velmora_test::Text_of(path));
}

bool Is_circuit_name(const std::string& text) {
    for (int circuit = 1; circuit <= velmora::circuit_count; ++circuit)
        if (text == velmora::Mode_of_circuit(circuit).name)
            return true;
    return false;
}

TEST(HelpKeys, EveryRowIsAMenuItemWithItsShortcutCaptionAndHint) {
    const auto items = Menu_items_by_shortcut();
    const auto rows = velmora_test::Table_rows(velmora_test::Read_page("keys.html"), "keys");
    ASSERT_EQ(rows.size(), items.size()) << "one row for each menu item with a shortcut";
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        const std::string shortcut = velmora_test::Text_of(row[0]);
        const auto item = items.find(shortcut);
        ASSERT_TRUE(item != items.end()) << "no menu item has the shortcut " << shortcut;
        EXPECT_EQ(Caption_of(row[1]), item->second.caption) << shortcut;
        const std::string hint = velmora_test::Text_of(row[2]);
        if (item->second.hint.empty())
            EXPECT_TRUE(Is_circuit_name(hint)) << shortcut << ": " << hint;
        else
            EXPECT_EQ(hint, item->second.hint) << shortcut;
    }
}

} // namespace
