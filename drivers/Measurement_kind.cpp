/*
 * Tells from the words of a file's header whether it holds impedance or sound pressure, to refuse
 * a file of the wrong kind. Header_kinds::Read takes the header a line at a time and keeps the
 * first word found for each kind with its line number; Refusal_as then compares these with the
 * kind asked for. It therefore has to come after the header lines have been read.
 */
#include "Measurement_kind.h"

#include <string>

namespace velmora {
namespace {

// A word of a header and how the message shows it. ASCII words match a
// whole word or its start in any case; others their bytes exactly (UTF-8
// and Windows-1251).
struct Kind_word {
    // ASCII letters here must be lower case: Matches lowers the header's word but not these bytes.
    std::string_view bytes;
    std::string_view shown;
    bool whole; // the whole word, not only its start
};

// Case is folded for ASCII alone, so each Cyrillic capitalisation and encoding needs a row of its
// own. The two-letter units must match whole, or they would match the start of unrelated words.
constexpr Kind_word impedance_words[] = {
    {"ohm", "Ohm", false},
    {"impedance", "Impedance", false},
    {"\xCE\xA9", "\xCE\xA9", false}, // Ω
    {"Ом", "Ом", true},
    {"ом", "Ом", true},
    {"ОМ", "Ом", true},
    {"\xCE\xEC", "Ом", true},
    {"\xEE\xEC", "Ом", true},
    {"\xCE\xCC", "Ом", true},
    {"импеданс", "импеданс", false},
    {"Импеданс", "импеданс", false},
    {"ИМПЕДАНС", "импеданс", false},
    {"\xE8\xEC\xEF\xE5\xE4\xE0\xED\xF1", "импеданс", false},
    {"\xC8\xEC\xEF\xE5\xE4\xE0\xED\xF1", "импеданс", false},
};

// The longer Cyrillic entries stop before the ending, so that other grammatical cases of the word
// match too.
constexpr Kind_word pressure_words[] = {
    {"db", "dB", true},
    {"spl", "SPL", true},
    {"дБ", "дБ", true},
    {"дб", "дБ", true},
    {"ДБ", "дБ", true},
    {"\xE4\xC1", "дБ", true},
    {"\xE4\xE1", "дБ", true},
    {"\xC4\xC1", "дБ", true},
    {"давлени", "давление", false},
    {"Давлени", "давление", false},
    {"\xE4\xE0\xE2\xEB\xE5\xED\xE8", "давление", false},
    {"\xC4\xE0\xE2\xEB\xE5\xED\xE8", "давление", false},
};

// Letters and digits make words; bytes above ASCII count as letters, so
// that Cyrillic in UTF-8 or Windows-1251 stays within its word.
bool In_word(char c) {
    // Where char is signed, bytes from 0x80 up would compare as negative without the cast. Setting
    // bit 0x20 folds capitals onto small letters, 'A' (0x41) to 'a' (0x61).
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
}

char Ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool Matches(std::string_view word, const Kind_word& kind_word) {
    const std::string_view bytes = kind_word.bytes;
    // Also keeps word[i] below within bounds.
    if (word.size() < bytes.size() || (kind_word.whole && word.size() != bytes.size()))
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (Ascii_lower(word[i]) != bytes[i])
            return false;
    return true;
}

template <std::size_t count>
std::optional<std::string_view> Said(std::string_view line, const Kind_word (&words)[count]) {
    // The earliest matching word of the line wins, whatever its row in the table: "Freq(Hz)
    // SPL(dB)" splits into Freq, Hz, SPL and dB, and gives "SPL". The result points into the
    // constant table, not into the line.
    for (std::size_t i = 0; i < line.size();) {
        if (!In_word(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && In_word(line[end]))
            ++end;
        const std::string_view word = line.substr(i, end - i);
        // Ω is looked for anywhere in the word: its bytes count as letters, so "kΩ" is a single
        // word that does not start with it.
        for (const Kind_word& kind_word : words)
            if (Matches(word, kind_word) ||
                (kind_word.bytes == "\xCE\xA9" && word.find(kind_word.bytes) != word.npos))
                return kind_word.shown;
        i = end;
    }
    return std::nullopt;
}

} // namespace

void Header_kinds::Read(const Text_line& header) {
    // A kind already found is not overwritten, so the message names the first line that mentions
    // it.
    if (!impedance_)
        if (auto word = Said(header.text, impedance_words))
            impedance_ = Named{header.number, *word};
    if (!pressure_)
        if (auto word = Said(header.text, pressure_words))
            pressure_ = Named{header.number, *word};
}

std::optional<Text_error> Header_kinds::Refusal_as(Measurement_kind asked) const {
    // Refuses only when the header names the other kind and not the one asked for; a header with
    // both "SPL" and "Ohm", or with neither, passes.
    if (asked == Measurement_kind::impedance && pressure_ && !impedance_)
        return Text_error{pressure_->line,
                          Line_prefix(pressure_->line) +
                              "похоже, это файл звукового давления (FRD), а не импеданса: в "
                              "заголовке «" +
                              std::string(pressure_->word) + "». Выберите файл импеданса (ZMA)."};
    if (asked == Measurement_kind::pressure && impedance_ && !pressure_)
        return Text_error{impedance_->line,
                          Line_prefix(impedance_->line) +
                              "похоже, это файл импеданса (ZMA), а не звукового давления: в "
                              "заголовке «" +
                              std::string(impedance_->word) +
                              "». Выберите файл звукового давления (FRD)."};
    return std::nullopt;
}

} // namespace velmora
