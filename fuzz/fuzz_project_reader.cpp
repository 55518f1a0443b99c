// Reading a project file from arbitrary bytes.
//
// Any input gives a project or an error, never a crash. A project satisfies
// every check of the format (Project_problem) and, written out again, reads
// back the same to the bit and is written the same the second time. An
// error names a line the input has (0 for the whole file), with a message in
// valid UTF-8 that begins "Строка N, позиция " when it names a line.
#include "Fuzz_support.h"
#include "Project_file.h"

#include <algorithm>

namespace {

using namespace velmora;
using namespace velmora::fuzz;

bool Valid_utf8(std::string_view text) {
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

void Check_project(const Project& project) {
    if (const auto problem = Project_problem(project))
        Fail("a project read although " + *problem);
    const std::string text = Project_to_text(project);
    const auto again = Project_from_text(text);
    if (const auto* error = std::get_if<Text_error>(&again))
        Fail("a written project does not read back: " + error->message + "\n" + text);
    Expect(Same_project(std::get<Project>(again), project), "reads back the same:\n" + text);
    Expect(Project_to_text(std::get<Project>(again)) == text, "is written the same again");
}

void Check_error(const Text_error& error, std::string_view input) {
    const auto lines = 1 + std::count(input.begin(), input.end(), '\n');
    Expect(error.line >= 0 && error.line <= lines,
           "an error on line " + std::to_string(error.line) + " of " + Quoted(input));
    Expect(!error.message.empty() && Valid_utf8(error.message),
           "a message in UTF-8: " + Quoted(error.message));
    if (error.line > 0)
        Expect(error.message.starts_with("Строка " + std::to_string(error.line) + ", позиция "),
               "the message names its line: " + error.message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = As_text(data, size);
    const auto result = Project_from_text(input);
    if (const auto* project = std::get_if<Project>(&result))
        Check_project(*project);
    else
        Check_error(std::get<Text_error>(result), input);
    return 0;
}
