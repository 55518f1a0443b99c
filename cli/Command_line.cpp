#include "Command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

// Why an option refuses its value; "" when the argument is not understood
// at all; nothing when the value is taken.
using Problem = std::optional<std::string>;
const Problem not_understood = std::string();

using Value = std::optional<std::string_view>; // nothing: written alone

// One option: its name after "--", how it is written, what its value does
// to the options. A design option is kept, as written, among the design's.
struct Option_rule {
    std::string name;
    Written written;
    std::function<Problem(Value value, Options& options)> take;
    bool design = false;
    std::optional<Asked> asked = std::nullopt; // --help and --version: taken by nothing
};

// A positive finite number written with a point; nothing for anything else.
std::optional<double> Positive_number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        !(value > 0))
        return std::nullopt;
    return value;
}

auto Flag(bool Options::*field) {
    return [field](Value, Options& options) -> Problem {
        options.*field = true;
        return std::nullopt;
    };
}

// A text that may not be empty.
template <typename Field> auto Text(Field Options::*field) {
    return [field](Value value, Options& options) -> Problem {
        if (value->empty())
            return not_understood;
        options.*field = std::string(*value);
        return std::nullopt;
    };
}

Problem Take_series(Value value, Options& options) {
    options.series = E_series_named(*value);
    return options.series ? std::nullopt : not_understood;
}

// Checked once the decimal separator is known.
Problem Take_response(Value value, Options& options) {
    options.response = value.value_or("10:40000:121");
    return std::nullopt;
}

Problem Take_amplifier_power(Value value, Options& options) {
    options.amplifier_power = Positive_number(*value);
    if (!options.amplifier_power)
        return std::string("expected a power in watts above 0");
    return std::nullopt;
}

// Every option; a new one is one more entry, with its reader (a design
// option goes to Design_option_table instead).
std::vector<Option_rule> Option_rules() {
    std::vector<Option_rule> rules = {
        {"help", Written::alone, nullptr, false, Asked::help},
        {"version", Written::alone, nullptr, false, Asked::version},
        {"decimal-separator", Written::with_value, Text(&Options::decimal_separator)},
        {"winding", Written::alone, Flag(&Options::winding)},
        {"report", Written::with_value, Text(&Options::report_file)},
        {"series", Written::with_value, Take_series},
        {"response", Written::either, Take_response},
        {"parts", Written::alone, Flag(&Options::parts)},
        {"parts-csv", Written::alone, Flag(&Options::parts_csv)},
        {"amplifier-power", Written::with_value, Take_amplifier_power},
        {"project", Written::with_value, Text(&Options::project_file)},
        {"fit", Written::with_value, Text(&Options::fit_file)},
        {"export-frd", Written::with_value, Text(&Options::export_frd_dir)},
        {"export-zma", Written::with_value, Text(&Options::export_zma_file)},
        {"export-csv", Written::with_value, Text(&Options::export_csv_file)},
        {"overwrite", Written::alone, Flag(&Options::overwrite)},
    };
    for (const Design_option& option : Design_option_table()) {
        const auto take = [take = option.take](Value value, Options& options) {
            return take(value.value_or(""), options.design);
        };
        rules.push_back({std::string(option.name), option.written, take, true});
    }
    return rules;
}

// The options' names as CLI11 matches them. Every option is a CLI11 flag,
// so that it never takes the next argument as its value; the value, and
// whether there is one, is read from the argument as written, since CLI11
// reads "--NAME=" and "--NAME={}" as "--NAME".
class Option_names {
  public:
    explicit Option_names(const std::vector<Option_rule>& rules) : rules_(rules) {
        names_.set_help_flag(); // no -h; --help is one of the rules
        for (const Option_rule& rule : rules)
            flags_.push_back(names_.add_flag("--" + rule.name));
    }

    // The option `argument` names, or nothing: an unknown name, a short
    // option, "--", a positional.
    const Option_rule* Named_by(std::string_view argument) {
        std::vector<std::string> one{std::string(argument)};
        try {
            names_.parse(one);
        } catch (const CLI::ParseError&) {
            return nullptr;
        }
        const auto named =
            std::ranges::find_if(flags_, [](auto* flag) { return flag->count() > 0; });
        return named == flags_.end() ? nullptr : &rules_[named - flags_.begin()];
    }

  private:
    const std::vector<Option_rule>& rules_;
    CLI::App names_;
    std::vector<const CLI::Option*> flags_; // one for each rule, in order
};

// The value written after the first "=", or nothing.
Value Value_of(std::string_view argument) {
    const auto equals = argument.find('=');
    return equals == std::string_view::npos ? Value() : argument.substr(equals + 1);
}

bool Written_as(Written written, Value value) {
    return written == Written::either || (written == Written::with_value) == value.has_value();
}

// What is wrong with one argument, having read it onto `options`.
std::optional<std::string> Read_argument(const Option_rule* rule, std::string_view argument,
                                         Value value, Options& options) {
    const std::string written(argument);
    const Problem problem = rule ? rule->take(value, options) : not_understood;
    if (problem)
        return problem->empty() ? "option not understood: " + written : written + ": " + *problem;
    if (rule->design)
        options.design.given.push_back(written);
    return std::nullopt;
}

} // namespace

std::variant<Options, Asked, Usage_error> Read_command_line(int argc, const char* const* argv,
                                                            Options options) {
    const std::vector<Option_rule> rules = Option_rules();
    Option_names names(rules);
    std::optional<std::string> error;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const Value value = Value_of(argument);
        const Option_rule* rule = names.Named_by(argument);
        if (rule && !Written_as(rule->written, value))
            rule = nullptr;
        if (rule && rule->asked)
            return *rule->asked;
        if (!error)
            error = Read_argument(rule, argument, value, options);
    }
    if (error)
        return Usage_error{*error};
    if (options.fit_file && argc > 2)
        return Usage_error{"--fit cannot be given with other options: it only fits the file"};
    if (options.project_file && !options.design.given.empty())
        return Usage_error{options.design.given.front() +
                           " cannot be given with --project: the project holds the design"};
    if (options.response) {
        const auto range = Parse_response_range(*options.response, options.decimal_separator);
        if (!range)
            return Usage_error{"--response=" + *options.response +
                               ": expected FMIN:FMAX:N within the limits below"};
        options.range = *range;
    }
    return options;
}

} // namespace velmora
