// velmora-calc: the window's calculation for scripts. Reads one request per
// line from standard input and writes one result line per request.
#include "Calc_lines.h"
#include "Line_io.h"
#include "Report_file.h"
#include "Velmora_version.h"

#include <QLocale>
#include <QString>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using namespace velmora;

std::string Usage() {
    return "Usage: velmora-calc [--decimal-separator=SEP] [--winding] [--report=FILE]\n"
           "Reads lines N<TAB>R<TAB>f[<TAB>f_MF] (N the circuit, 1 to " +
           std::to_string(circuit_count) +
           ") from standard input\n"
           "and writes N<TAB>C1<TAB>L1<TAB>C3<TAB>L3, or 0<TAB>message, for each.\n";
}

// --help and --version answer on standard output and end the program.
std::optional<std::string> Answer_to(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help")
            return Usage();
        if (argument == "--version")
            return std::string("velmora-calc (Velmora) ") + velmora_version + "\n";
    }
    return std::nullopt;
}

struct Options {
    std::string decimal_separator = QLocale::system().decimalPoint().toStdString();
    bool winding = false;
    std::optional<std::string> report_file;
};

std::optional<Options> Parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--decimal-separator=") && argument.size() > 20)
            options.decimal_separator = argument.substr(20);
        else if (argument == "--winding")
            options.winding = true;
        else if (argument.starts_with("--report=") && argument.size() > 9)
            options.report_file = argument.substr(9);
        else
            return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answer = Answer_to(argc, argv)) {
        std::cout << *answer;
        return 0;
    }
    const auto options = Parse_options(argc, argv);
    if (!options) {
        std::cerr << Usage();
        return 2;
    }
    int exit_status = 0;
    int line_number = 0;
    int requests = 0;
    std::optional<std::pair<Calc_request, Calculation_outcome>> last;
    Output_buffer output(STDOUT_FILENO);
    Line_reader input(STDIN_FILENO, output); // flushes the output before it waits
    for (std::string_view line; input.Next(line);) {
        ++line_number;
        const auto request = Parse_calc_line(line);
        if (!request) {
            std::cerr << "velmora-calc: line " << line_number
                      << ": expected N<TAB>R<TAB>f[<TAB>f_MF] with N from 1 to 6\n";
            exit_status = 1;
            continue;
        }
        ++requests;
        const auto outcome =
            Calculate(request->circuit, request->inputs, options->decimal_separator);
        std::string& out = output.Text();
        Append_outcome(out, request->circuit, outcome);
        if (options->winding && outcome.kind == Calculation_outcome::Kind::success)
            Append_winding(out, *request, outcome, options->decimal_separator);
        output.Line_done();
        if (options->report_file)
            last.emplace(*request, outcome);
    }
    output.Flush();
    if (!options->report_file)
        return exit_status;
    if (requests != 1 || exit_status != 0) {
        std::cerr << "velmora-calc: --report needs exactly one input line\n";
        return 1;
    }
    const auto& [request, outcome] = *last;
    if (outcome.kind != Calculation_outcome::Kind::success) {
        std::cerr << "velmora-calc: " << outcome.message << '\n';
        return 1;
    }
    const Save_result saved =
        Save_report(QString::fromStdString(*options->report_file), request.circuit, request.inputs,
                    outcome.texts, options->decimal_separator);
    if (!saved.Saved()) {
        std::cerr << "velmora-calc: " << saved.message << '\n';
        return 1;
    }
    return 0;
}
