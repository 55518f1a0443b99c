// Reading a project file from arbitrary bytes.
//
// Any input gives a project or an error, never a crash. A project satisfies
// every check of the format (Project_problem) and, written out again, reads
// back the same to the bit and is written the same the second time. An
// error names a line the input has (0 for the whole file), with a message in
// valid UTF-8 that begins "Строка N, позиция " when it names a line.
#include "Fuzz_support.h"
#include "Project_file.h"
#include "Text_error_check.h"

#include <algorithm>

namespace {

using namespace velmora;
using namespace velmora::fuzz;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = As_text(data, size);
    const auto result = Project_from_text(input);
    if (const auto* project = std::get_if<Project>(&result))
        Check_project(*project);
    else
        Check_text_error(std::get<Text_error>(result), input,
                         static_cast<std::size_t>(1 + std::count(input.begin(), input.end(), '\n')),
                         ", позиция ");
    return 0;
}
