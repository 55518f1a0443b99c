/*
 * Collects the texts the program can show, so that a test can compare them with quotations. Some
 * are copied from message constants, some are provoked by handing checks and readers input built
 * to fail, and the rest are cut out of source files by a small C++ scanner. In that scanner
 * Literals_of walks the source and hands each opening quote to Literal_at, which uses Utf8_of for
 * code points. The public functions return fresh values and share only constant tables, so they
 * can be called in any order.
 */
#include "Program_messages.h"

#include "Calculation.h"
#include "Driver_parameters.h"
#include "Impedance_fit.h"
#include "Network_values.h"
#include "Project_file.h"
#include "Save_report.h"
#include "Validation.h"
#include "Window_texts.h"
#include "Zma_reader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

namespace velmora_test {
namespace {

using namespace std::string_literals;
using namespace velmora;

// A probe that reads without a fault puts the bracketed text into the list instead of stopping, so
// it turns up later as a message of its own.
template <typename Value> std::string Error_of(const std::variant<Value, Text_error>& read) {
    const auto* error = std::get_if<Text_error>(&read);
    return error ? error->message : "(read without a fault)";
}

// One file of each fault the ZMA reader names.
const std::string zma_faults[] = {
    "",                            // empty
    "\xFF\xFE"s + "1\0"s + "0\0"s, // UTF-16
    "100 8 0\n200 8 0\n\0"s,       // binary
    "* no data\nFreq Mag Phase\n", // no data lines
    "100 8 0\n",                   // one data line
    "100 8 0\n200 8\n",            // a line without the phase the first has
    "100 8\n200 8 0\n",            // a line with a phase the first has not
    "* SPL (dB)\n100 80 0\n",      // a sound pressure file
    "100 8 0\n200\n",              // a frequency alone
    "100;;8;0\n200;8;0\n",         // an empty field
    "100 abc 0\n200 8 0\n",        // not a number
    "100 8 0\n200 nan 0\n",        // not finite
    "100 8 0\n1e999 8 0\n",        // out of range
    "0 8 0\n200 8 0\n",            // frequency not above zero
    "100 -8 0\n200 8 0\n",         // |Z| not above zero
    "100 8 270\n200 8 0\n",        // phase beyond ±180°
    "100 8 0\n200 8 0\n200 8 0\n", // a repeated frequency
    "100 8 0\n200 8 0\n150 8 0\n", // frequencies falling
};

// One file of each kind of fault the project reader names.
const std::string project_faults[] = {
    "",
    "{\"format\": \"something else\"}",
    "{\"format\": \"velmora-project\", \"format_version\": 4}",
    "{\"format\": \"velmora-project\",\n \"format_version\": 1,\n \"inputs\": {",
};

} // namespace

std::vector<std::string> Main_window_messages() {
    std::vector<std::string> texts;
    // A field may leave some of its messages null. They are skipped because a std::string must not
    // be built from a null pointer.
    for (const Field_messages* field :
         {&impedance_messages, &frequency_messages, &lf_frequency_messages, &mf_frequency_messages})
        for (const char* message : {field->too_large, field->negative, field->zero,
                                    field->too_small, field->not_a_number, field->too_long})
            if (message)
                texts.emplace_back(message);
    // There is no null test here, so each of these constants must point to a text.
    for (const char* message :
         {frequency_order_message, validation_error_message, calculation_error_message,
          not_calculated_message, zero_inductance_message, create_failed_message,
          write_failed_message, attention_caption, clearing_question, example_question,
          help_file_missing, save_dialog_title, report_not_encodable, response_module_missing})
        texts.emplace_back(message);
    return texts;
}

std::vector<std::string> Driver_page_messages() {
    std::vector<std::string> texts;
    // Each row has one zero or negative value among usable ones, so the problem returned belongs
    // to that value. The second number is tried as -1, since 0 there describes the driver
    // without_le below.
    const Driver_parameters wrong_parameters[] = {
        {0, 0.4, std::nullopt},
        {5.6, -1, std::nullopt},
        {5.6, 0.4, Resonance{0, 0.4, 3}},
        {5.6, 0.4, Resonance{38, 0, 3}},
        {5.6, 0.4, Resonance{38, 0.4, 0}},
    };
    for (const Driver_parameters& parameters : wrong_parameters)
        texts.push_back(Parameters_problem(parameters).value_or("(usable parameters)"));

    Driver_model unfitted;
    unfitted.kind = Driver_model_kind::measured;
    Driver_model without_le;
    without_le.kind = Driver_model_kind::parameters;
    without_le.parameters = {5.6, 0, std::nullopt};
    texts.push_back(Zobel_unavailable(unfitted).value_or("(available)"));
    texts.push_back(Zobel_unavailable(without_le).value_or("(available)"));
    texts.push_back(Notch_unavailable(without_le).value_or("(available)"));
    // These three reasons are taken from their constants; no driver is built to provoke them.
    for (const char* reason : {vented_box_refusal, no_peak_for_notch, weak_peak_for_notch})
        texts.emplace_back(reason);

    for (const std::string& file : zma_faults)
        texts.push_back(Error_of(Read_zma(file)));
    texts.emplace_back(zma_too_large_message);
    texts.push_back(Error_of(Read_zma_file("/nonexistent/folder/driver.zma")));
    return texts;
}

std::vector<std::string> Other_reader_messages() {
    std::vector<std::string> texts;
    for (const std::string& file : project_faults)
        texts.push_back(Error_of(Project_from_text(file)));
    texts.push_back(Zobel_unavailable(Driver_model{}).value_or("(available)"));
    return texts;
}

// Passing the placeholder as the path lets the program word the sentence itself, so a change of
// wording arrives here by itself.
std::string Overwrite_question_pattern() {
    return Overwrite_question("%1");
}

namespace {

// Handles codes up to 0xFFFF, which four hex digits cannot exceed. For example 0x41F gives 0xC0 |
// 0x10 = 0xD0, then 0x80 | 0x1F = 0x9F.
std::string Utf8_of(unsigned code) {
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | code >> 6);
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xE0 | code >> 12);
        bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

// The body of a string literal from just after its opening quote, escapes
// undone; `at` is left after the closing quote.
std::string Literal_at(const std::string& source, std::size_t& at) {
    std::string text;
    while (at < source.size() && source[at] != '"') {
        if (source[at] != '\\') {
            text += source[at++];
            continue;
        }
        // Stepping over both characters at once keeps an escaped quote from ending the loop.
        const char escaped = source[at + 1];
        at += 2;
        if (escaped == 'n')
            text += '\n';
        else if (escaped == 't')
            text += '\t';
        else if (escaped == 'u') {
            // Exactly four digits are taken, so a hex letter in the text that follows is not
            // swallowed. std::stoul throws if no digit is there.
            text += Utf8_of(static_cast<unsigned>(std::stoul(source.substr(at, 4), nullptr, 16)));
            at += 4;
        } else
            text += escaped;
    }
    // If the source ended before a closing quote, this leaves the position past the end, which
    // also stops the caller's loop.
    ++at;
    return text;
}

// The string literals of a C++ source outside its comments and character
// literals, each run of adjacent literals as one text.
std::vector<std::string> Literals_of(const std::string& source) {
    std::vector<std::string> literals;
    std::size_t at = 0;
    bool joining = false; // only blanks since the last literal
    while (at < source.size()) {
        // Comments are tested before quotes, so an apostrophe or quote inside one opens nothing.
        // They leave joining alone: literals with only a comment and blanks between them are still
        // one text.
        if (source.compare(at, 2, "//") == 0) {
            at = std::min(source.find('\n', at), source.size());
        } else if (source.compare(at, 2, "/*") == 0) {
            at = std::min(source.find("*/", at + 2), source.size() - 2) + 2;
        } else if (source[at] == '\'') {
            // The search skips the character itself, or the backslash and the character after it,
            // so '\'' ends at its last apostrophe and '"' does not start a string.
            const std::size_t end = source.find('\'', at + (source[at + 1] == '\\' ? 3 : 2));
            at = std::min(end, source.size() - 1) + 1;
            joining = false;
        } else if (source[at] == '"') {
            ++at;
            const std::string text = Literal_at(source, at);
            if (joining)
                literals.back() += text;
            else
                literals.push_back(text);
            joining = true;
        } else {
            // Anything but a blank, such as a comma, ends the run. The cast is needed because
            // std::isspace is undefined for negative values, which UTF-8 bytes can be as plain
            // char.
            joining = joining && std::isspace(static_cast<unsigned char>(source[at]));
            ++at;
        }
    }
    return literals;
}

// In UTF-8 the lead bytes 0xD0 and 0xD1 cover U+0400 to U+047F, which holds the Russian alphabet.
// Continuation bytes stay within 0x80 to 0xBF, so they cannot be mistaken for these.
bool Has_cyrillic(const std::string& text) {
    for (const char c : text)
        if (c == '\xD0' || c == '\xD1')
            return true;
    return false;
}

} // namespace

std::vector<std::string> Response_window_texts() {
    std::vector<std::string> texts;
    // Subfolders are not entered, and the order of files is unspecified, so callers must not rely
    // on the order of the texts. A folder that cannot be opened throws.
    for (const auto& entry : std::filesystem::directory_iterator(UI_RESPONSE_DIR)) {
        if (entry.path().extension() != ".cpp")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream source;
        source << file.rdbuf();
        for (const std::string& literal : Literals_of(source.str()))
            if (Has_cyrillic(literal))
                texts.push_back(literal);
    }
    return texts;
}

} // namespace velmora_test
