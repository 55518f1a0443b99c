// velmora-calc: the window's calculation for scripts. Reads one request per
// line from standard input and writes one result line per request.
#include "Build_sheet.h"
#include "Calc_lines.h"
#include "Command_line.h"
#include "Design_lines.h"
#include "Export_files.h"
#include "Fit_lines.h"
#include "Line_io.h"
#include "Project_file.h"
#include "Report_file.h"
#include "Response_lines.h"
#include "Velmora_version.h"
#include "Zma_reader.h"

#include <QLocale>
#include <QString>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <variant>

namespace {

using namespace velmora;

// main sends this to standard output when help is asked for and to standard error after a usage
// error, so it is returned rather than printed.
std::string Usage() {
    return "Usage: velmora-calc [--decimal-separator=SEP] [--winding] [--report=FILE]\n"
           "                    [--series=E6|E12|E24] [--response[=FMIN:FMAX:N]] [--parts]\n"
           "                    [--parts-csv] [--amplifier-power=W]\n"
           "                    [--driver=BAn:re=R,le=L[,fs=F,qes=Q,qms=Q]]\n"
           "                    [--driver=BAn:zma=FILE]\n"
           "                    [--zobel=BAn[:K]] [--notch=BAn] [--lpad=BAn:DB]\n"
           "                    [--series-resistor=BAn:DB]\n"
           "                    [--coil-resistance] [--reverse=BAn[,BAn]]\n"
           "                    [--voice-coil=BAn:lossy|plain]\n"
           "       velmora-calc --project=FILE [output options]\n"
           "       velmora-calc --fit=FILE\n"
           "       velmora-calc --help | --version\n"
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
           "0.1 <= FMIN < FMAX <= 10000000 and 2 <= N <= 100000.\n"
           "The design options apply to every line; their numbers are written with a point.\n"
           "--driver models driver BAn (n 1 to 3) by re (ohm) and le (mH, may be 0), with fs\n"
           "(Hz), qes and qms all three or none, or by a measured impedance: a ZMA file, to\n"
           "which the parameters for its networks are fitted (--voice-coil plain fits a coil\n"
           "without losses; lossy, the default, adds L2 parallel R2 where it fits clearly\n"
           "better). Without it a driver is a resistor of R. --zobel puts Rz = K*Re (K 1 by\n"
           "default) and Cz = Le/Rz^2 across BAn, --notch a series R-L-C tuned to its\n"
           "resonance (Rn less the wire of its coil), --lpad an L-pad of DB (0 to 30) dB\n"
           "before BA2 or BA3, --series-resistor a resistor alone of DB dB; a pad is sized\n"
           "for the mean |Z| of the driver with its networks over its passband and takes DB\n"
           "dB off at the passband's middle. --coil-resistance puts each coil's wire in\n"
           "series with it. --reverse reverses the drivers listed in the sum.\n"
           "--parts writes after each result (or after the response) one line per part:\n"
           "mark, purpose (filter, zobel, notch, pad), driver, value, unit (uF, mH, ohm),\n"
           "standard value, error %, wire ohms, and h, l, N, d, m of the winding, \"-\" where\n"
           "a field does not apply, and a resistor's power in watts, then warning=TOKEN for a\n"
           "part beyond what a builder can buy and fit (over-1000uF, over-20mH, under-0.1ohm,\n"
           "wire-over-notch-total); --series picks one part per value, resistors from E12\n"
           "where capacitors are E6. The power is the largest mean power in the resistor\n"
           "while a sine of sqrt(W*R) volts rms, W watts into R (--amplifier-power, 100 by\n"
           "default), sweeps 10 Hz to 40 kHz at the filter.\n"
           "--parts-csv writes the same parts as CSV (a header row, a decimal point, UTF-8).\n"
           "--project evaluates a saved project instead of reading lines, with its drivers,\n"
           "networks, pads, coils' wire, polarity and parts choice (--series replaces its\n"
           "series, not its choice of one part or a pair); beside it only output options\n"
           "are allowed (--response, --decimal-separator, --parts, --parts-csv,\n"
           "--amplifier-power, --series, --winding, --report); the amplifier's power is\n"
           "the project's unless --amplifier-power is given.\n"
           "--fit prints the model fitted to the ZMA file FILE, one \"name value\" per line\n"
           "with a point, each only where the fit gives it: re (ohm), le (mH), the coil's\n"
           "losses l2 (mH) and r2 (ohm), fs (Hz), qes, qms, a vented box's fb (Hz), alpha\n"
           "(Vas/Vb) and ql, and misfit (percent). A file the fit refuses exits 1 with the\n"
           "reason; no other option is allowed beside it.\n";
}

// The parts lines that --parts and --parts-csv write for a design: a
// resistor's power is left out where it cannot be found.
std::string Parts_lines(const Design& design, int circuit, const Value_texts& texts,
                        const Options& options) {
    // One evaluation feeds both formats, so with --parts and --parts-csv together the two lists
    // show the same parts and powers, the plain lines first.
    const Sheet_parts sheet = Sheet_parts_of(design);
    std::string out;
    if (options.parts)
        out += Format_parts(sheet.parts, circuit, texts, options.decimal_separator, sheet.powers);
    if (options.parts_csv)
        out += Parts_csv(sheet);
    return out;
}

// A request with its outcome and, where the output needs it and the
// calculation succeeded, its design.
struct Evaluated {
    Calc_request request;
    Calculation_outcome outcome;
    // Write_response takes an empty design as the sign to use the plain circuit, and Append_parts
    // as the sign to add nothing.
    std::optional<Design> design;
};

// The one request that `option` works on, once it has calculated; nothing
// after the message that says why not. A bad line has been reported already.
const Evaluated* The_one_success(const std::optional<Evaluated>& only, bool bad_line,
                                 const char* option) {
    // An empty `only` means no request, several requests or a bad line among them. A bad line has
    // its own message from Evaluate_lines, so the count is complained about only in the other
    // cases.
    if (!only) {
        if (!bad_line)
            std::cerr << "velmora-calc: " << option << " needs exactly one input line\n";
        return nullptr;
    }
    if (only->outcome.kind != Calculation_outcome::Kind::success) {
        std::cerr << "velmora-calc: " << only->outcome.message << '\n';
        return nullptr;
    }
    // Points into the caller's optional, which must stay alive and unchanged while the pointer is
    // used.
    return &*only;
}

// The response table of the one request (and its parts), or its message and 1.
// A request without a design is solved as the window's plain circuit.
int Write_response(const std::optional<Evaluated>& only, bool bad_line, const Options& options) {
    const Evaluated* one = The_one_success(only, bad_line, "--response");
    if (one == nullptr)
        return 1;
    const std::string& separator = options.decimal_separator;
    try {
        // Without design options, parts or exports Evaluate_lines builds no design;
        // Format_response then works from the result's texts, with standard capacitors if a series
        // is given.
        if (!one->design) {
            std::cout << Format_response(one->request, one->outcome, options.range, options.series,
                                         separator);
            return 0;
        }
        const std::vector<Design_part> parts = Parts_of(*one->design);
        // The table and the parts are gathered before anything is printed: when a value cannot be
        // solved and std::domain_error is thrown, standard output gets nothing instead of half a
        // table.
        std::string out = Format_design_response(*one->design, parts, options.range, separator);
        out += Parts_lines(*one->design, one->request.circuit, one->outcome.texts, options);
        std::cout << out;
    } catch (const std::domain_error&) {
        std::cerr << "velmora-calc: " << response_unsolvable_message << '\n';
        return 1;
    }
    return 0;
}

// The report of the one request, or its message and 1.
int Write_report_of(const std::optional<Evaluated>& only, bool bad_line, const Options& options) {
    const Evaluated* one = The_one_success(only, bad_line, "--report");
    if (one == nullptr)
        return 1;
    const Save_result saved =
        Save_report(QString::fromStdString(*options.report_file), one->request.circuit,
                    one->request.inputs, one->outcome.texts, options.decimal_separator);
    if (!saved.Saved()) {
        std::cerr << "velmora-calc: " << saved.message << '\n';
        return 1;
    }
    return 0;
}

// The result line of a request with the fields the options add, without its
// line end.
void Append_result(std::string& out, const Calc_request& request,
                   const Calculation_outcome& outcome, const Options& options) {
    // A failed calculation adds no fields, so its line holds just 0 and the message. After a
    // success the winding fields come before the series fields, and a script that reads by column
    // depends on that order.
    Append_outcome(out, request.circuit, outcome);
    const bool success = outcome.kind == Calculation_outcome::Kind::success;
    if (options.winding && success)
        Append_winding(out, request, outcome, options.decimal_separator);
    if (options.series && success)
        out += Format_series(request, *options.series, options.decimal_separator);
}

// The parts lines that follow a result line with --parts.
void Append_parts(std::string& out, const Evaluated& evaluated, const Options& options) {
    // In Evaluate_lines this follows Line_done, so the text waits in the buffer until a later line
    // fills it or a flush writes it.
    if ((options.parts || options.parts_csv) && evaluated.design)
        out += Parts_lines(*evaluated.design, evaluated.request.circuit, evaluated.outcome.texts,
                           options);
}

// The export files of the one request, or its message and 1.
int Write_exports_of(const std::optional<Evaluated>& only, bool bad_line, const Options& options) {
    const Evaluated* one = The_one_success(only, bad_line, "--export-*");
    if (one == nullptr || !one->design)
        return 1;
    try {
        const auto files = Export_files_of(options, *one->design);
        // The variant holds either the files or a message that there is nothing to export; only
        // with files does writing begin, and there an empty optional means success.
        if (const auto* message = std::get_if<std::string>(&files)) {
            std::cerr << "velmora-calc: " << *message << '\n';
            return 1;
        }
        const auto failed =
            Write_export_files(std::get<std::vector<Export_file>>(files), options.overwrite);
        if (failed) {
            std::cerr << "velmora-calc: " << *failed << '\n';
            return 1;
        }
    } catch (const std::domain_error&) {
        std::cerr << "velmora-calc: " << response_unsolvable_message << '\n';
        return 1;
    }
    return 0;
}

// What follows the lines: the response, the exports and the report of the
// one request, each only after the one before succeeded.
int Finish(const std::optional<Evaluated>& only, bool bad_line, const Options& options) {
    // With --response and --report, a table that is written gives 0 and control goes on to the
    // report; a response that fails returns its 1 here and no report is written. With --response
    // alone the status is returned either way.
    if (options.response) {
        const int status = Write_response(only, bad_line, options);
        if (status != 0 || (!options.report_file && !options.Exports()))
            return status;
    }
    if (options.Exports()) {
        const int status = Write_exports_of(only, bad_line, options);
        if (status != 0 || !options.report_file)
            return status;
    }
    // With nothing more to do, one bad line among good ones is enough for status 1. A request that
    // was read but could not be calculated leaves the status at 0, as its message has gone out as
    // a result line.
    if (!options.report_file)
        return bad_line ? 1 : 0;
    return Write_report_of(only, bad_line, options);
}

// Why a line is not answered: it is not a request, or the design options
// do not fit it.
std::optional<std::string> Problem_of(const std::optional<Calc_request>& request, bool design_given,
                                      const Design_setup& setup) {
    // The parse is checked first because Line_problem needs the circuit number of a parsed
    // request. Without design options the setup is not consulted.
    if (!request)
        return "expected N<TAB>R<TAB>f[<TAB>f_MF] with N from 1 to " +
               std::to_string(circuit_count);
    return design_given ? Line_problem(setup, request->circuit) : std::nullopt;
}

// The lines of standard input, each with the design options.
int Evaluate_lines(const Options& options) {
    const bool design_given = !options.design.given.empty();
    // The design options are resolved once; each line later copies the design and puts in its own
    // circuit. The amplifier's power is 100 W unless --amplifier-power says otherwise.
    Design_setup setup = Setup_of(options.design, options.series);
    setup.design.amplifier_power_w = options.amplifier_power.value_or(100);
    // Parts and exports need a design even without design options, while a response alone then
    // makes do with the plain circuit. Where the result line is all that is asked, no design is
    // built.
    const bool needs_design = options.parts || options.parts_csv || options.Exports() ||
                              (options.response && design_given);
    // Finish looks back at a request only for these outputs; without them `last` stays empty and
    // is not needed.
    const bool keep_last = options.report_file || options.response || options.Exports();
    bool bad_line = false;
    int line_number = 0;
    int requests = 0;
    std::optional<Evaluated> last;
    Output_buffer output(STDOUT_FILENO);
    Line_reader input(STDIN_FILENO, output); // flushes the output before it waits
    for (std::string_view line; input.Next(line);) {
        ++line_number;
        const auto request = Parse_calc_line(line);
        // A bad line is reported under its number, counted over all lines read, and gets no line
        // on standard output. The loop goes on so that later lines are still answered.
        if (const auto problem = Problem_of(request, design_given, setup)) {
            std::cerr << "velmora-calc: line " << line_number << ": " << *problem << "\n";
            bad_line = true;
            continue;
        }
        ++requests;
        const auto outcome =
            Calculate(request->circuit, request->inputs, options.decimal_separator);
        // Of the outputs that use `last`, only --report can reach this branch, since exports set
        // needs_design. The report reads just the inputs and texts, so an empty design is enough.
        if (!needs_design && !options.response) { // the plain result line, as fast as it was
            Append_result(output.Text(), *request, outcome, options);
            output.Line_done();
            if (keep_last)
                last.emplace(Evaluated{*request, outcome, std::nullopt});
            continue;
        }
        Evaluated evaluated{*request, outcome, std::nullopt};
        if (needs_design)
            if (const auto circuit = Calculated_circuit_of(request->circuit, request->inputs,
                                                           options.decimal_separator)) {
                // A fresh copy per line keeps one line's circuit out of the next one's design.
                evaluated.design = setup.design;
                evaluated.design->circuit = *circuit;
            }
        // With --response the table takes the place of the result lines and is written in Finish,
        // along with any parts.
        if (!options.response) {
            Append_result(output.Text(), *request, outcome, options);
            output.Line_done();
            Append_parts(output.Text(), evaluated, options);
        }
        if (keep_last)
            last = std::move(evaluated);
    }
    // Finish prints through std::cout to the same descriptor, so the lines gathered here have to
    // be written first to stay ahead of it.
    output.Flush();
    // One good line and one bad line give requests == 1 with bad_line set, which still does not
    // count as a single request. A request whose calculation failed does count; The_one_success
    // turns it away later with its message.
    const bool only_one = requests == 1 && !bad_line;
    return Finish(only_one ? last : std::nullopt, bad_line, options);
}

// A saved project in place of the lines.
int Evaluate_project(const Options& options) {
    const auto read = Read_project_file(*options.project_file);
    if (const auto* error = std::get_if<Text_error>(&read)) {
        std::cerr << "velmora-calc: " << *options.project_file << ": " << error->message << '\n';
        return 1;
    }
    const Project& project = std::get<Project>(read);
    // The outcome starts empty because Calculate needs the request, which is only built here.
    // `request` refers into `evaluated`, so it must not be used after the move into Finish.
    Evaluated evaluated{Request_of(project.inputs, options.decimal_separator), {}, std::nullopt};
    const Calc_request& request = evaluated.request;
    evaluated.outcome = Calculate(request.circuit, request.inputs, options.decimal_separator);
    if (const auto circuit =
            Calculated_circuit_of(request.circuit, request.inputs, options.decimal_separator)) {
        Design design;
        design.circuit = *circuit;
        // The project is applied first and the options after it, so a project saved with 50 W is
        // evaluated at 80 W under --amplifier-power=80.
        evaluated.design = Design_with(project, design);
        if (options.amplifier_power)
            evaluated.design->amplifier_power_w = *options.amplifier_power;
        // The series asked for is the one the result line's fields are
        // chosen from; the project keeps its choice of one part or a pair.
        if (options.series)
            evaluated.design->parts.series = options.series;
    }
    if (!options.response) {
        std::string out;
        Append_result(out, evaluated.request, evaluated.outcome, options);
        out += '\n';
        Append_parts(out, evaluated, options);
        std::cout << out << std::flush;
    }
    // No lines were read, so none can be bad; the single request is passed on even if its
    // calculation failed, for The_one_success to report.
    return Finish(std::move(evaluated), false, options);
}

// The model fitted to a ZMA file, or why there is none.
int Print_fit(const std::string& file) {
    // A file that cannot be read and a model that cannot be fitted differ only in their message;
    // both go to standard error under the file's name, with status 1 and nothing on standard
    // output.
    const auto read = Read_zma_file(file);
    if (const auto* error = std::get_if<Text_error>(&read)) {
        std::cerr << "velmora-calc: " << file << ": " << error->message << '\n';
        return 1;
    }
    const Fit_result fit = Fit_impedance(std::get<Measured_impedance>(read));
    // Format_fit would return empty text for a refused fit, so the refusal has to be caught here.
    if (!fit.parameters) {
        std::cerr << "velmora-calc: " << file << ": " << fit.refusal << '\n';
        return 1;
    }
    std::cout << Format_fit(fit) << std::flush;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options defaults;
    // Set before the command line is read so that --decimal-separator can replace it; without that
    // option the separator follows the system locale.
    defaults.decimal_separator = QLocale::system().decimalPoint().toStdString();
    const auto read = Read_command_line(argc, argv, std::move(defaults));
    // The parsed result is one of three kinds: help or version exits 0, a usage error exits 2, and
    // only real options start work, whose failures exit 1. A script can thus tell a wrong call
    // from work that failed.
    if (const auto* asked = std::get_if<Asked>(&read)) {
        std::cout << (*asked == Asked::help
                          ? Usage()
                          : std::string("velmora-calc (Velmora) ") + velmora_version + "\n");
        return 0;
    }
    if (const auto* error = std::get_if<Usage_error>(&read)) {
        std::cerr << "velmora-calc: " << error->message << "\n" << Usage();
        return 2;
    }
    const Options& options = std::get<Options>(read);
    if (options.fit_file)
        return Print_fit(*options.fit_file);
    return options.project_file ? Evaluate_project(options) : Evaluate_lines(options);
}
