// The worked examples of the help are what the program shows: each row of a
// table of examples (<table class="examples">) gives the inputs and, after
// them, the result texts of the circuit of its page, or the five winding
// texts of an inductance and an impedance; the sample report is the
// program's. Numbers are written as a Russian setting writes them, with a
// decimal comma.
#include "Help_pages.h"

#include "Calculation.h"
#include "Estimate_winding.h"
#include "StrToFloat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmora;
using Row = std::vector<std::string>;

// The texts of the cells of each row of the page's table of examples.
std::vector<Row> Example_rows(const std::string& html) {
    std::vector<Row> rows;
    for (const auto& cells : velmora_test::Table_rows(html, "examples")) {
        Row row;
        for (const auto& cell : cells)
            row.push_back(velmora_test::Text_of(cell));
        rows.push_back(row);
    }
    return rows;
}

class Circuit_examples : public testing::TestWithParam<int> {};

TEST_P(Circuit_examples, AreTheResultsTheProgramShows) {
    const int circuit = GetParam();
    const auto rows =
        Example_rows(velmora_test::Read_page("circuit" + std::to_string(circuit) + ".html"));
    ASSERT_FALSE(rows.empty()) << "circuit " << circuit << " has no table of examples";
    const Circuit_mode& mode = Mode_of_circuit(circuit);
    const std::size_t inputs = mode.three_way ? 3 : 2;
    for (const Row& row : rows) {
        ASSERT_GT(row.size(), inputs);
        const Input_texts texts{row[0], row[1], inputs == 3 ? row[2] : "0"};
        const auto outcome = Calculate(circuit, texts, ",");
        ASSERT_EQ(outcome.kind, Calculation_outcome::Kind::success) << outcome.message;
        std::vector<std::string> shown;
        for (int label = 0; label < value_label_count; ++label)
            if (mode.results[label])
                shown.push_back(outcome.texts[label]);
        EXPECT_EQ(Row(row.begin() + inputs, row.end()), shown)
            << "circuit " << circuit << ", R " << row[0] << ", f " << row[1];
    }
}

INSTANTIATE_TEST_SUITE_P(EachCircuit, Circuit_examples, testing::Range(1, circuit_count + 1));

TEST(WindingExamples, AreTheEstimatesTheReportWrites) {
    const auto rows = Example_rows(velmora_test::Read_page("winding.html"));
    ASSERT_FALSE(rows.empty());
    for (const Row& row : rows) {
        ASSERT_EQ(row.size(), 2 + winding_item_count);
        const float inductance = Read_float(row[0], ",");
        const float resistance = Winding_resistance(Read_float(row[1], ","));
        const auto estimate = Estimate_winding(inductance, resistance, ",");
        EXPECT_EQ(Row(row.begin() + 2, row.end()),
                  Row(estimate.texts.begin(), estimate.texts.end()))
            << "L " << row[0] << ", R " << row[1];
    }
}

// The sample report is the one the program writes for the F4 example with
// circuit 2, as the report tests keep it (UTF-8, line feeds).
TEST(ReportExample, IsTheReportTheProgramWrites) {
    const std::string html = velmora_test::Read_page("report.html");
    const std::string open = "<pre class=\"report\">\n";
    const auto at = html.find(open);
    ASSERT_NE(at, std::string::npos);
    const auto start = at + open.size();
    std::ifstream file(REPORT_FIXTURE, std::ios::binary);
    std::ostringstream fixture;
    fixture << file.rdbuf();
    EXPECT_EQ(html.substr(start, html.find("</pre>", start) - start), fixture.str());
}

} // namespace
