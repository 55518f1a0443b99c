// Every message the help quotes is one of the program's own texts, word for
// word, and every message of the input checks, of the save and of a driver's
// page is quoted. A quotation is the text of <span class="message">…</span>
// in a help page; each <var> inside stands for a part the program fills in
// (a file's path, a line's number), which may be anything there.
#include "Help_pages.h"
#include "Program_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Quotation {
    std::string page;
    std::string text;    // as the user reads it, a <var> by its example
    std::regex pattern;  // the text with anything in place of each <var>
    bool varies = false; // it has a <var>
};

const std::map<std::string, std::string> entities{
    {"&quot;", "\""},    {"&amp;", "&"},        {"&lt;", "<"},         {"&gt;", ">"},
    {"&nbsp;", " "},     {"&laquo;", "\u00ab"}, {"&raquo;", "\u00bb"}, {"&minus;", "\u2212"},
    {"&deg;", "\u00b0"}, {"&mdash;", "\u2014"}};

std::string Decoded(std::string html) {
    for (const auto& [entity, character] : entities)
        for (auto at = html.find(entity); at != std::string::npos; at = html.find(entity, at + 1))
            html.replace(at, entity.size(), character);
    return html;
}

// Every run of blanks and line breaks made one space.
std::string One_line(const std::string& text) {
    std::string line;
    bool blank = false;
    for (const char c : text) {
        const bool is_blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!is_blank)
            line += c;
        else if (!blank)
            line += ' ';
        blank = is_blank;
    }
    return line;
}

std::string Escaped_for_regex(const std::string& text) {
    static const std::string special = "\\^$.|?*+()[]{}";
    std::string escaped;
    for (const char c : text) {
        if (special.find(c) != std::string::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Entities decoded, <var> unwrapped, blanks made single. Any other mark-up
// is left in place, so it cannot match.
Quotation Read_quotation(const std::string& page, const std::string& html) {
    Quotation quotation{page, {}, {}, false};
    std::string pattern;
    std::size_t at = 0;
    for (auto var = html.find("<var>"); var != std::string::npos; var = html.find("<var>", at)) {
        const auto var_end = html.find("</var>", var);
        if (var_end == std::string::npos)
            break;
        const std::string before = One_line(Decoded(html.substr(at, var - at)));
        quotation.text += before + One_line(Decoded(html.substr(var + 5, var_end - var - 5)));
        pattern += Escaped_for_regex(before) + ".+";
        quotation.varies = true;
        at = var_end + 6;
    }
    const std::string rest = One_line(Decoded(html.substr(at)));
    quotation.text = One_line(quotation.text + rest);
    quotation.pattern = std::regex(pattern + Escaped_for_regex(rest));
    return quotation;
}

std::vector<Quotation> Quotations_in(const std::string& page, const std::string& html) {
    static const std::string open = "<span class=\"message\">";
    static const std::string close = "</span>";
    std::vector<Quotation> quotations;
    for (auto at = html.find(open); at != std::string::npos; at = html.find(open, at)) {
        at += open.size();
        const auto end = html.find(close, at);
        if (end == std::string::npos)
            break;
        quotations.push_back(Read_quotation(page, html.substr(at, end - at)));
        at = end;
    }
    return quotations;
}

std::vector<Quotation> Quotations_of_the_help() {
    std::vector<Quotation> quotations;
    for (const auto& page : velmora_test::Help_pages()) {
        const auto found = Quotations_in(page.string(), velmora_test::Read_page(page));
        quotations.insert(quotations.end(), found.begin(), found.end());
    }
    return quotations;
}

// A text of the window's sources, "%1" and the like standing for anything.
std::regex Pattern_of_source_text(const std::string& text) {
    std::string pattern;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9') {
            pattern += ".+";
            ++at;
        } else {
            pattern += Escaped_for_regex(std::string(1, text[at]));
        }
    }
    return std::regex(One_line(pattern));
}

// The program's messages, each as it is shown, and the texts of the window's
// sources as patterns.
struct Program_texts {
    std::vector<std::string> required; // every one quoted
    std::vector<std::string> allowed;  // quoted or not
    std::vector<std::regex> patterns;  // quoted or not
};

const Program_texts& Texts() {
    static const Program_texts texts = [] {
        Program_texts gathered;
        gathered.required = velmora_test::Main_window_messages();
        for (const auto& message : velmora_test::Driver_page_messages())
            gathered.required.push_back(message);
        gathered.allowed = velmora_test::Other_reader_messages();
        gathered.patterns.push_back(
            Pattern_of_source_text(velmora_test::Overwrite_question_pattern()));
        // A text made mostly of what the window fills in ("%1 Гц, %2 дБ") would
        // let almost anything through.
        static const std::regex placeholders("%[1-9]");
        for (const auto& text : velmora_test::Response_window_texts())
            if (std::regex_replace(text, placeholders, "").size() >= 16)
                gathered.patterns.push_back(Pattern_of_source_text(text));
        return gathered;
    }();
    return texts;
}

bool Is_programs_own(const Quotation& quotation) {
    const Program_texts& texts = Texts();
    const auto matches = [&](const std::string& text) {
        return std::regex_match(text, quotation.pattern);
    };
    const auto fits = [&](const std::regex& pattern) {
        return std::regex_match(quotation.text, pattern);
    };
    return std::any_of(texts.required.begin(), texts.required.end(), matches) ||
           std::any_of(texts.allowed.begin(), texts.allowed.end(), matches) ||
           std::any_of(texts.patterns.begin(), texts.patterns.end(), fits);
}

TEST(HelpMessages, ReadingAQuotationUndoesTheMarkUpOfThePage) {
    const auto quotations =
        Quotations_in("fixture.html", "<p><span class=\"message\">В поле &quot;R&quot;\n   введено"
                                      "</span> and <span class=\"message\">Строка <var>12</var>: "
                                      "&laquo;<var>abc</var>&raquo; (1+2)?</span>");
    ASSERT_EQ(quotations.size(), 2u);
    EXPECT_EQ(quotations[0].text, "В поле \"R\" введено");
    EXPECT_FALSE(quotations[0].varies);
    EXPECT_EQ(quotations[1].text, "Строка 12: «abc» (1+2)?");
    EXPECT_TRUE(quotations[1].varies);
    EXPECT_TRUE(std::regex_match("Строка 7: «x y» (1+2)?", quotations[1].pattern));
    EXPECT_FALSE(std::regex_match("Строка 7: «x y» (12)?", quotations[1].pattern));
}

TEST(HelpMessages, SourceTextsStandForWhatTheWindowFillsIn) {
    EXPECT_TRUE(std::regex_match("Файл «a.zma» не прочитан. Строка 2: нет.",
                                 Pattern_of_source_text("Файл «%1» не прочитан. %2")));
    EXPECT_FALSE(std::regex_match("Файл «a.zma» прочитан. Строка 2: нет.",
                                  Pattern_of_source_text("Файл «%1» не прочитан. %2")));
    const auto texts = velmora_test::Response_window_texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Справка рекомендует включить %1 в обратной полярности: так сумма "
                        "ровная. Окно открывается с этой полярностью."),
              texts.end())
        << "adjacent literals are one text";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Не удалось сохранить файл \"%1\"."),
              texts.end())
        << "escapes are undone";
}

TEST(HelpMessages, EveryQuotedMessageIsTheProgramsOwn) {
    const auto quotations = Quotations_of_the_help();
    ASSERT_GE(quotations.size(), 30u) << "the help's messages were not found in " HELP_PAGES_DIR;
    for (const Quotation& quotation : quotations)
        EXPECT_TRUE(Is_programs_own(quotation))
            << quotation.page << " quotes a text the program does not have:\n"
            << quotation.text;
}

TEST(HelpMessages, EveryMessageOfTheChecksTheSaveAndTheDriverPagesIsQuoted) {
    const auto quotations = Quotations_of_the_help();
    for (const std::string& text : Texts().required)
        EXPECT_TRUE(
            std::any_of(quotations.begin(), quotations.end(),
                        [&](const Quotation& q) { return std::regex_match(text, q.pattern); }))
            << "the help does not quote:\n"
            << text;
    const std::regex overwrite = Pattern_of_source_text(velmora_test::Overwrite_question_pattern());
    EXPECT_TRUE(std::any_of(quotations.begin(), quotations.end(), [&](const Quotation& q) {
        return q.varies && std::regex_match(q.text, overwrite);
    })) << "the help does not quote the question before a file is replaced";
}

} // namespace
