#include "Project_file.h"

#include "Project_json.h"
#include "Project_migration.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <system_error>

namespace velmora {

namespace {

using nlohmann::json;

// Shared by the check on disk and the check in memory, so both refuse in the same words. The
// figure is spelled out in the text and has to follow project_size_limit.
const char* const too_large_message =
    "Файл больше 128 МБ: это не файл проекта. Выберите файл проекта Velmora.";
const char* const foreign_message = "Это не файл проекта Velmora: в нём нет отметки "
                                    "\"format\": \"velmora-project\".";

std::optional<Text_error> Whole_file_problem(std::string_view bytes) {
    if (bytes.size() > project_size_limit)
        return Text_error{0, too_large_message};
    const std::optional<Not_text> not_text = Not_text_of(bytes);
    if (!not_text)
        return std::nullopt;
    switch (*not_text) {
    case Not_text::utf16:
        return Text_error{0, "Файл записан в кодировке UTF-16: это не файл проекта Velmora, "
                             "их пишут в UTF-8."};
    case Not_text::blank:
        return Text_error{0, "Файл пуст: в нём нет проекта."};
    case Not_text::binary:
        break;
    }
    return Text_error{0, "Файл не текстовый: это не файл проекта Velmora."};
}

// Where and why the JSON parser stopped: `position` counts the bytes read,
// the last one included; it passes the end when the text ended too soon.
struct Parse_stop : json::json_sax_t {
    std::size_t position = 0;
    std::string token;
    // The JSON library's exception number; 406 marks a number too large for a double.
    int id = 0;

    // The value callbacks drop what they are given and return true to keep the parser going, since
    // just the stopping point matters.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string& last_token,
                     const nlohmann::detail::exception& error) override {
        position = at;
        token = last_token;
        id = error.id;
        // False ends the parse, so the first error is the one kept.
        return false;
    }
};

bool Continues_character(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The line and the column, both from 1, of the byte at `offset` (the end of
// the text when it lies beyond); the column counts characters of UTF-8.
struct Text_place {
    int line;
    int column;
};

Text_place Place_of(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t last_end = before.rfind('\n');
    const std::string_view on_line =
        last_end == std::string_view::npos ? before : before.substr(last_end + 1);
    return {1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
            1 + static_cast<int>(std::count_if(on_line.begin(), on_line.end(),
                                               [](char c) { return !Continues_character(c); }))};
}

// Decides whether a token may be quoted in a message as it stands: short, and made of characters a
// JSON number can have.
bool Plain_number_text(std::string_view token) {
    return !token.empty() && token.size() <= 40 &&
           token.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

// What the JSON parser met at the character `c` where it stopped.
std::string Unexpected(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ')
        return "ошибка в записи JSON: неожиданный пробел.";
    // The character is quoted only when it is printable ASCII; a single byte of a longer UTF-8
    // character would make the message itself invalid.
    if (byte > 0x20 && byte < 0x7F)
        return std::string("ошибка в записи JSON: неожиданный символ «") + c + "».";
    if (byte >= 0x80)
        return "ошибка в записи JSON: буква вне кавычек или текст не в кодировке UTF-8.";
    return "ошибка в записи JSON: управляющий символ (в тексте в кавычках его пишут как \\n "
           "или \\t).";
}

Text_error Parse_error_of(std::string_view text) {
    Parse_stop stop;
    json::sax_parse(text, &stop);
    // A position of 0 is kept apart because subtracting from it would wrap to a huge offset and
    // read as a text that ended too soon.
    std::size_t offset = stop.position == 0 ? 0 : stop.position - 1; // the last byte read
    std::string what;
    // The parser counts the end of the text as one more byte read: "[1," has 3 bytes, stops at
    // position 4, and offset 3 equals the size.
    if (offset >= text.size()) {
        what = "файл обрывается: запись JSON не закончена. Возможно, файл сохранён не полностью.";
    } else if (stop.id == 406 && Plain_number_text(stop.token) && stop.token.size() <= offset + 1) {
        // Steps back from the last character of the number to its first. In "[1e999]" the position
        // is 6 and the token has 5 characters, so offset 5 becomes 1 and the message names column
        // 2.
        offset = offset + 1 - stop.token.size();
        what = "число " + stop.token + " слишком велико.";
    } else {
        what = Unexpected(text[offset]);
    }
    const Text_place place = Place_of(text, offset);
    return Text_error{place.line, "Строка " + std::to_string(place.line) + ", позиция " +
                                      std::to_string(place.column) + ": " + what};
}

// The format version of a project document, or why it cannot be read.
std::variant<int, Text_error> Version_of(const json& document) {
    // A document that is not an object takes the same path as one without the mark. The type test
    // has to precede get_ref, which throws on a value that is not a string.
    const auto format = document.is_object() ? document.find("format") : document.end();
    if (format == document.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != project_format_name)
        return Text_error{0, foreign_message};
    const auto version = document.find("format_version");
    // The upper bound keeps the later get<int> from narrowing: 3000000000 is refused here, not
    // reported as a newer version. A version written as 3.0 is a floating-point number to the
    // library and is refused too.
    if (version == document.end() || !version->is_number_integer() ||
        (version->is_number_unsigned() && version->get<std::uint64_t>() > INT_MAX) ||
        version->get<std::int64_t>() < 1)
        return Text_error{0, "Поле format_version: ожидается номер версии формата, целое "
                             "число от 1."};
    const int number = version->get<int>();
    if (number > project_format_version)
        return Text_error{0, "Проект создан более новой версией программы (версия формата " +
                                 std::to_string(number) + ", эта программа читает версии до " +
                                 std::to_string(project_format_version) +
                                 "). Обновите программу, чтобы открыть его."};
    return number;
}

} // namespace

std::variant<Project, Text_error> Project_from_text(std::string_view text) {
    if (auto problem = Whole_file_problem(text))
        return *problem;
    // With exceptions off, a syntax fault comes back as a discarded value that holds no position.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded())
        return Parse_error_of(text);
    const auto version = Version_of(document);
    if (const auto* error = std::get_if<Text_error>(&version))
        return *error;
    const int number = std::get<int>(version);
    // The document is moved away here; `number` was copied out earlier and stays usable for the
    // message.
    auto current = Migrated(std::move(document), number, project_format_version, Format_steps());
    if (!current)
        return Text_error{0, "Версия формата " + std::to_string(number) +
                                 " не поддерживается этой программой."};
    try {
        Project project = Project_from_json(*current);
        // Ranges are judged after the conversion, on typed values, so a wrong type anywhere is
        // reported ahead of a value out of range.
        if (auto problem = Project_problem(project))
            return Text_error{0, *problem};
        return project;
    } catch (const Field_refused& refused) {
        return Text_error{0, refused.what()};
    }
}

std::variant<Project, Text_error> Read_project_file(const std::filesystem::path& path) {
    auto bytes = Read_text_file(path, project_size_limit, too_large_message);
    if (auto* error = std::get_if<Text_error>(&bytes))
        return std::move(*error);
    return Project_from_text(std::get<std::string>(bytes));
}

} // namespace velmora
