// Whole reports as the save writes them, from the typed inputs to the file,
// against the reports in fixtures/ (UTF-8 with LF line ends, one file a
// circuit): every line, captions and figures.
#include "Calculation.h"
#include "Report_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmora {
namespace {

std::string Read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of Windows-1251 text with CR LF line ends, in UTF-8. Only the
// characters a report holds are known: ASCII, А to я, Ё and ё.
std::vector<std::string> Lines_of_report(const std::string& bytes) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        unsigned code = byte;
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        if (byte == '\r' || byte == '\n')
            ADD_FAILURE() << "a bare CR or LF at " << i;
        if (byte >= 0xC0)
            code = 0x410 + (byte - 0xC0);
        else if (byte == 0xA8)
            code = 0x401;
        else if (byte == 0xB8)
            code = 0x451;
        else if (byte >= 0x80)
            ADD_FAILURE() << "byte " << unsigned(byte) << " at " << i;
        if (code < 0x80) {
            lines.back() += static_cast<char>(code);
        } else {
            lines.back() += static_cast<char>(0xC0 | (code >> 6));
            lines.back() += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    EXPECT_EQ(lines.back(), "") << "the last line has no CR LF";
    lines.pop_back();
    return lines;
}

std::vector<std::string> Lines_of_fixture(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the fixture's last line has no LF";
    return lines;
}

TEST(Report_goldens, SaveWritesEveryLineOfTheSecondOrderReports) {
    const struct {
        int circuit;
        Input_texts inputs;
        const char* fixture;
    } cases[] = {
        {4, {"8", "3000", "0"}, "report_circuit4.txt"},
        {5, {"8", "3000", "0"}, "report_circuit5.txt"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        const Calculation_outcome outcome = Calculate(c.circuit, c.inputs, ",");
        ASSERT_EQ(outcome.kind, Calculation_outcome::Kind::success) << outcome.message;
        const QString path = dir.filePath(QString::fromLatin1(c.fixture));
        const Save_result saved = Save_report(path, c.circuit, c.inputs, outcome.texts, ",");
        ASSERT_TRUE(saved.Saved()) << saved.message;
        const auto written = Lines_of_report(Read_file(path.toStdString()));
        const auto golden =
            Lines_of_fixture(Read_file(std::string(REPORT_FIXTURES) + "/" + c.fixture));
        EXPECT_EQ(written.size(), golden.size()) << c.fixture;
        for (std::size_t i = 0; i < std::min(written.size(), golden.size()); ++i)
            EXPECT_EQ(written[i], golden[i]) << c.fixture << ", line " << i + 1;
    }
}

} // namespace
} // namespace velmora
