// Every message the help quotes is one of the program's own texts, word for
// word, and every message of the input checks and of the save is quoted.
// A quotation is the text of <span class="message">…</span> in a help page;
// a <var> inside stands for the part the program fills in (a file's path).
#include "Help_pages.h"

#include "Calculation.h"
#include "Save_report.h"
#include "Validation.h"
#include "Window_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace velmora;

struct Quotation {
    std::string page;
    std::string text;        // as the user reads it
    std::string placeholder; // the text of its <var>, if it has one
};

const std::map<std::string, std::string> entities{
    {"&quot;", "\""}, {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", " "}};

// Entities decoded, <var> unwrapped, every run of blanks and line breaks
// made one space. Any other mark-up is left in place, so it cannot match.
Quotation Read_quotation(const std::string& page, std::string html) {
    Quotation quotation{page, {}, {}};
    const auto var = html.find("<var>");
    const auto var_end = html.find("</var>");
    if (var != std::string::npos && var_end != std::string::npos && var < var_end) {
        quotation.placeholder = html.substr(var + 5, var_end - var - 5);
        html = html.substr(0, var) + quotation.placeholder + html.substr(var_end + 6);
    }
    for (const auto& [entity, character] : entities)
        for (auto at = html.find(entity); at != std::string::npos; at = html.find(entity, at + 1))
            html.replace(at, entity.size(), character);
    bool blank = false;
    for (const char c : html) {
        const bool is_blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!is_blank)
            quotation.text += c;
        else if (!blank)
            quotation.text += ' ';
        blank = is_blank;
    }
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

// The program's messages, questions and captions that the help may quote;
// the overwrite question with the quotation's placeholder for its path.
std::vector<std::string> Program_texts(const std::string& placeholder) {
    std::vector<std::string> texts;
    for (const Field_messages* field :
         {&impedance_messages, &frequency_messages, &lf_frequency_messages, &mf_frequency_messages})
        for (const char* message : {field->too_large, field->negative, field->zero,
                                    field->too_small, field->not_a_number, field->too_long})
            if (message)
                texts.emplace_back(message);
    for (const char* message :
         {frequency_order_message, validation_error_message, calculation_error_message,
          not_calculated_message, zero_inductance_message, create_failed_message,
          write_failed_message, attention_caption, clearing_question, example_question,
          help_file_missing, save_dialog_title, report_not_encodable, response_module_missing})
        texts.emplace_back(message);
    texts.push_back(Overwrite_question(placeholder));
    return texts;
}

bool Quoted(const std::vector<Quotation>& quotations, const std::string& text) {
    return std::any_of(quotations.begin(), quotations.end(),
                       [&](const Quotation& q) { return q.text == text; });
}

TEST(HelpMessages, ReadingAQuotationUndoesTheMarkUpOfThePage) {
    const auto quotations = Quotations_in(
        "fixture.html", "<p><span class=\"message\">В поле &quot;R&quot;\n   введено"
                        "</span> and <span class=\"message\">Файл <var>путь</var> ?</span>");
    ASSERT_EQ(quotations.size(), 2u);
    EXPECT_EQ(quotations[0].text, "В поле \"R\" введено");
    EXPECT_EQ(quotations[1].text, "Файл путь ?");
    EXPECT_EQ(quotations[1].placeholder, "путь");
}

TEST(HelpMessages, EveryQuotedMessageIsTheProgramsOwn) {
    const auto quotations = Quotations_of_the_help();
    ASSERT_GE(quotations.size(), 30u) << "the help's messages were not found in " HELP_PAGES_DIR;
    for (const Quotation& quotation : quotations) {
        const auto texts = Program_texts(quotation.placeholder);
        EXPECT_TRUE(std::find(texts.begin(), texts.end(), quotation.text) != texts.end())
            << quotation.page << " quotes a text the program does not have:\n"
            << quotation.text;
    }
}

TEST(HelpMessages, EveryMessageOfTheChecksTheSaveAndTheWindowIsQuoted) {
    const auto quotations = Quotations_of_the_help();
    std::vector<std::string> placeholders;
    for (const Quotation& quotation : quotations)
        if (!quotation.placeholder.empty())
            placeholders.push_back(quotation.placeholder);
    ASSERT_EQ(placeholders.size(), 1u) << "the overwrite question is quoted once";
    for (const std::string& text : Program_texts(placeholders.front()))
        EXPECT_TRUE(Quoted(quotations, text)) << "the help does not quote:\n" << text;
}

} // namespace
