// velmora-calc: the window's calculation for scripts. Reads one request per
// line from standard input and writes one result line per request.
#include "Calc_lines.h"
#include "Line_io.h"
#include "Report_file.h"
#include "Response_lines.h"
#include "Velmora_version.h"

#include <QLocale>
#include <QString>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using namespace velmora;

std::string Usage() {
    return "Usage: velmora-calc [--decimal-separator=SEP] [--winding] [--report=FILE]\n"
           "                    [--series=E6|E12|E24] [--response[=FMIN:FMAX:N]]\n"
           "                    [--help] [--version]\n"
           "Reads lines N<TAB>R<TAB>f[<TAB>f_MF] (N the circuit, 1 to " +
           std::to_string(circuit_count) +
           ") from standard input\n"
           "and writes N<TAB>C1<TAB>L1<TAB>C3<TAB>L3, or 0<TAB>message, for each.\n"
           "--series appends, for C1 and then C3, the nearest standard value, its error in\n"
           "percent, the best pair in parallel A+B (or that value alone when no pair is\n"
           "worth buying) and its error, chosen from the unrounded calculated value.\n"
           "--response (default 10:40000:121) writes, for exactly one request, the levels of\n"
           "the drivers and their sum in dB, |Z| in ohms and its phase in degrees at N\n"
           "frequencies spaced evenly on a log scale from FMIN to FMAX hertz, with\n"
           "0.1 <= FMIN < FMAX <= 10000000 and 2 <= N <= 100000.\n";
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

using Request_and_outcome = std::pair<Calc_request, Calculation_outcome>;

// The one request that `option` works on, once it has calculated; nothing
// after the message that says why not.
const Request_and_outcome* The_one_success(const std::optional<Request_and_outcome>& only,
                                           const char* option) {
    if (!only) {
        std::cerr << "velmora-calc: " << option << " needs exactly one input line\n";
        return nullptr;
    }
    if (only->second.kind != Calculation_outcome::Kind::success) {
        std::cerr << "velmora-calc: " << only->second.message << '\n';
        return nullptr;
    }
    return &*only;
}

// The response table of the one request, or its message and 1.
int Write_response(const std::optional<Request_and_outcome>& only, const Response_range& range,
                   const Options& options) {
    const Request_and_outcome* one = The_one_success(only, "--response");
    if (one == nullptr)
        return 1;
    const auto& [request, outcome] = *one;
    try {
        std::cout << Format_response(request, outcome, range, options.series,
                                     options.decimal_separator);
    } catch (const std::domain_error&) {
        std::cerr << "velmora-calc: " << response_unsolvable_message << '\n';
        return 1;
    }
    return 0;
}

// The report of the one request, or its message and 1.
int Write_report_of(const std::optional<Request_and_outcome>& only, const Options& options) {
    const Request_and_outcome* one = The_one_success(only, "--report");
    if (one == nullptr)
        return 1;
    const auto& [request, outcome] = *one;
    const Save_result saved =
        Save_report(QString::fromStdString(*options.report_file), request.circuit, request.inputs,
                    outcome.texts, options.decimal_separator);
    if (!saved.Saved()) {
        std::cerr << "velmora-calc: " << saved.message << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answer = Answer_to(argc, argv)) {
        std::cout << *answer;
        return 0;
    }
    const auto options = Parse_options(argc, argv);
    const auto range = options && options->response
                           ? Parse_response_range(*options->response, options->decimal_separator)
                           : std::optional<Response_range>(Response_range{});
    if (!options || !range) {
        std::cerr << Usage();
        return 2;
    }
    const bool keep_last = options->report_file || options->response;
    int exit_status = 0;
    int line_number = 0;
    int requests = 0;
    std::optional<Request_and_outcome> last;
    Output_buffer output(STDOUT_FILENO);
    Line_reader input(STDIN_FILENO, output); // flushes the output before it waits
    for (std::string_view line; input.Next(line);) {
        ++line_number;
        const auto request = Parse_calc_line(line);
        if (!request) {
            std::cerr << "velmora-calc: line " << line_number
                      << ": expected N<TAB>R<TAB>f[<TAB>f_MF] with N from 1 to " << circuit_count
                      << "\n";
            exit_status = 1;
            continue;
        }
        ++requests;
        const auto outcome =
            Calculate(request->circuit, request->inputs, options->decimal_separator);
        if (!options->response) {
            std::string& out = output.Text();
            Append_outcome(out, request->circuit, outcome);
            const bool success = outcome.kind == Calculation_outcome::Kind::success;
            if (options->winding && success)
                Append_winding(out, *request, outcome, options->decimal_separator);
            if (options->series && success)
                out += Format_series(*request, *options->series, options->decimal_separator);
            output.Line_done();
        }
        if (keep_last)
            last.emplace(*request, outcome);
    }
    output.Flush();
    const bool only_one = requests == 1 && exit_status == 0;
    if (options->response) {
        const int status = Write_response(only_one ? last : std::nullopt, *range, *options);
        if (status != 0 || !options->report_file)
            return status;
    }
    if (!options->report_file)
        return exit_status;
    return Write_report_of(only_one ? last : std::nullopt, *options);
}
