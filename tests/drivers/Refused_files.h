// A table of files a measurement reader must refuse, and the check that it
// refuses each on the line given, with a message that says so.
#pragma once

#include "Text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace velmora::test_files {

struct Bad_file {
    const char* name;
    std::string text;
    int line;         // 0: the whole file
    const char* says; // a part of the message
};

// Each of `files` read by `read` gives a Text_error on its line whose message
// holds what it says and, for a line, begins "Строка N: ".
template <typename Files, typename Read> void Expect_refused(const Files& files, Read read) {
    for (const Bad_file& file : files) {
        const auto result = read(file.text);
        const auto* error = std::get_if<Text_error>(&result);
        ASSERT_TRUE(error) << file.name;
        EXPECT_EQ(error->line, file.line) << file.name << ": " << error->message;
        EXPECT_NE(error->message.find(file.says), std::string::npos)
            << file.name << ": " << error->message;
        if (file.line > 0) {
            EXPECT_EQ(error->message.find("Строка " + std::to_string(file.line) + ": "), 0u)
                << file.name << ": " << error->message;
        }
    }
}

} // namespace velmora::test_files
