// velmora-calc: the window's calculation for scripts. Reads one request per
// line from standard input and writes one result line per request.
#include "Calc_lines.h"
#include "Report_file.h"
#include "Response_lines.h"
#include "Save_report.h"
#include "Write_report.h"

#include <QLocale>
#include <QString>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace velmora;

const char* const usage =
    "Usage: velmora-calc [--decimal-separator=SEP] [--winding] [--report=FILE]\n"
    "                    [--series=E6|E12|E24] [--response[=FMIN:FMAX:N]]\n"
    "Reads lines N<TAB>R<TAB>f[<TAB>f_MF] (N the circuit, 1 to 6) from standard input\n"
    "and writes N<TAB>C1<TAB>L1<TAB>C3<TAB>L3, or 0<TAB>message, for each.\n"
    "--series appends, for C1 and then C3, the nearest standard value, its error in\n"
    "percent, the nearest pair in parallel A+B and its error.\n"
    "--response (default 10:40000:121) writes, for exactly one request, the levels of\n"
    "the drivers and their sum in dB, |Z| in ohms and its phase in degrees at N\n"
    "frequencies spaced evenly on a log scale from FMIN to FMAX hertz.\n";

struct Options {
    std::string decimal_separator = QLocale::system().decimalPoint().toStdString();
    bool winding = false;
    std::optional<std::string> report_file;
    std::optional<E_series> series;
    std::optional<std::string> response; // the range as written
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
        else if (argument.starts_with("--series=") && E_series_named(argument.substr(9)))
            options.series = E_series_named(argument.substr(9));
        else if (argument == "--response")
            options.response = "10:40000:121";
        else if (argument.starts_with("--response="))
            options.response = argument.substr(11);
        else
            return std::nullopt;
    }
    return options;
}

Report_texts Texts_of_report(const Calc_request& request, const Calculation_outcome& outcome,
                             const Winding_update& windings) {
    Report_texts texts;
    texts.circuit = request.circuit;
    texts.impedance = request.inputs.impedance;
    texts.frequency = request.inputs.frequency;
    texts.mf_frequency = request.inputs.mf_frequency;
    texts.c1 = outcome.texts[value_C1];
    texts.l1 = outcome.texts[value_L1];
    texts.c3 = outcome.texts[value_C3];
    texts.l3 = outcome.texts[value_L3];
    texts.winding_l1.fill("0"); // labels a save does not estimate keep their start text
    texts.winding_l3.fill("0");
    if (windings.l1)
        texts.winding_l1 = windings.l1->texts;
    if (windings.l3)
        texts.winding_l3 = windings.l3->texts;
    return texts;
}

// Writes the report of one successful request; the error text, or nothing.
std::optional<std::string> Save_report(const std::string& file, const Calc_request& request,
                                       const Calculation_outcome& outcome,
                                       const std::string& separator) {
    Winding_update windings;
    try {
        windings = Estimate_windings(request.circuit, request.inputs.impedance,
                                     outcome.texts[value_L1], outcome.texts[value_L3], separator);
    } catch (const std::exception&) {
        return zero_inductance_message;
    }
    std::string bytes;
    try {
        bytes = Write_report(Texts_of_report(request, outcome, windings));
    } catch (const Encoding_error& error) {
        return error.what();
    }
    switch (Save_report_file(QString::fromStdString(file), bytes)) {
    case Save_outcome::saved:
        return std::nullopt;
    case Save_outcome::create_failed:
        return create_failed_message;
    case Save_outcome::write_failed:
        break;
    }
    return write_failed_message;
}

// The response table of the one request, or its message and 1.
int Write_response(const std::optional<std::pair<Calc_request, Calculation_outcome>>& only,
                   const Response_range& range, const Options& options) {
    if (!only) {
        std::cerr << "velmora-calc: --response needs exactly one input line\n";
        return 1;
    }
    const auto& [request, outcome] = *only;
    if (outcome.kind != Calculation_outcome::Kind::success) {
        std::cerr << "velmora-calc: " << outcome.message << '\n';
        return 1;
    }
    try {
        std::cout << Format_response(request, outcome, range, options.series,
                                     options.decimal_separator);
    } catch (const std::domain_error&) {
        std::cerr << "velmora-calc: " << response_unsolvable_message << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = Parse_options(argc, argv);
    const auto range = options && options->response
                           ? Parse_response_range(*options->response, options->decimal_separator)
                           : std::optional<Response_range>(Response_range{});
    if (!options || !range) {
        std::cerr << usage;
        return 2;
    }
    int exit_status = 0;
    int line_number = 0;
    int requests = 0;
    std::optional<std::pair<Calc_request, Calculation_outcome>> last;
    // Output is flushed only when no more input is waiting, so a script that
    // sends one line and waits for its answer gets it at once.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    const auto flush_when_input_waits = [] {
        if (std::cin.rdbuf()->in_avail() == 0)
            std::cout.flush();
    };
    for (std::string line; (flush_when_input_waits(), std::getline(std::cin, line));) {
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
        std::string out = Format_outcome(request->circuit, outcome);
        if (options->winding && outcome.kind == Calculation_outcome::Kind::success)
            out += Format_winding(*request, outcome, options->decimal_separator);
        if (options->series && outcome.kind == Calculation_outcome::Kind::success)
            out += Format_series(request->circuit, outcome, *options->series,
                                 options->decimal_separator);
        if (!options->response)
            std::cout << out << '\n';
        last.emplace(*request, outcome);
    }
    if (options->response) {
        const int status = Write_response(requests == 1 && exit_status == 0 ? last : std::nullopt,
                                          *range, *options);
        if (status != 0 || !options->report_file)
            return status;
    }
    if (!options->report_file)
        return exit_status;
    if (requests != 1 || exit_status != 0) {
        std::cerr << "velmora-calc: --report needs exactly one input line\n";
        return 1;
    }
    const auto& [request, outcome] = *last;
    const auto error =
        outcome.kind == Calculation_outcome::Kind::success
            ? Save_report(*options->report_file, request, outcome, options->decimal_separator)
            : std::optional<std::string>(outcome.message);
    if (error) {
        std::cerr << "velmora-calc: " << *error << '\n';
        return 1;
    }
    return 0;
}
