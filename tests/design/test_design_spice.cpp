// Whole designs against ngspice: random crossovers from a fixed seed, each
// written as a SPICE netlist from nothing but its circuit's wiring and its
// parts list, solved by ngspice's AC analysis and compared point by point
// with Design_network. ngspice shares no code with the program: it checks the
// drivers' models, the networks, the pads, the coils' wire and the nodal
// solution together.
//
// Each design is a netlist file of its own with a 1 V source; one run of
// ngspice loads them in turn, and its script writes every analysis to one
// file of complex values. The test adds up the drivers' sum and works out
// the levels and the impedance from those values itself. A measured driver
// is a series R–L–C whose values give the sample's impedance at one
// frequency; before each analysis of a measured design the script alters
// them to the sample of that frequency, so such a design is compared at its
// samples' frequencies (and beyond both ends, where the end sample holds).
//
// A handful of the designs also sound: their drivers get responses made
// from smooth functions known in closed form, and the program's sound is
// compared with those functions times ngspice's terminal voltages, each
// shifted, delayed, reversed and put on its baffle by the formulas of
// Acoustic_response.h, and summed.
#include "Acoustic_response.h"
#include "Circuit_table.h"
#include "Design_response.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmora;
namespace fs = std::filesystem;
constexpr double pi = std::numbers::pi;

constexpr std::uint64_t seed = 20261216;
constexpr int design_count = 90;

// ---- Random designs ----

class Random {
  public:
    explicit Random(std::uint64_t seed) : engine(seed) {}
    double Uniform(double low, double high) { return low + (high - low) * Unit(); }
    double Log_uniform(double low, double high) { return low * std::pow(high / low, Unit()); }
    bool Chance(double p) { return Unit() < p; }
    int Below(int n) { return static_cast<int>(Unit() * n); }

  private:
    double Unit() { return static_cast<double>(engine() >> 11) * 0x1p-53; }
    std::mt19937_64 engine;
};

std::string Field(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// R and the crossover frequencies anywhere in the ranges the fields accept:
// R from 0.5 to 1000 Ω, f 20 Hz to 20 kHz; for the three-way filter f 20 Hz to
// 5 kHz and f_MF 500 Hz to 15 kHz above it. `crossovers` receives f (and f_MF).
Calculated_circuit Random_circuit(Random& random, int number, std::vector<double>& crossovers) {
    const bool three_way = Mode_of_circuit(number).three_way;
    for (;;) {
        const double r = random.Log_uniform(0.5, 1000);
        crossovers = {random.Log_uniform(20, three_way ? 5000 : 20000)};
        if (three_way)
            crossovers.push_back(random.Log_uniform(500, 15000));
        const Input_texts inputs{Field(r), Field(crossovers[0]),
                                 three_way ? Field(crossovers[1]) : "0"};
        if (const auto circuit = Calculated_circuit_of(number, inputs, "."))
            return *circuit;
    }
}

// Re below R, Le of 0.01 to 0.25 mH per ohm of Re (or none), and mostly a
// resonance anywhere from 20 Hz to 2 kHz.
Driver_parameters Random_parameters(Random& random, double impedance) {
    Driver_parameters driver;
    driver.re_ohm = impedance * random.Uniform(0.6, 0.95);
    driver.le_mH = random.Chance(0.2) ? 0 : driver.re_ohm * random.Log_uniform(0.01, 0.25);
    if (random.Chance(0.75))
        driver.resonance =
            Resonance{random.Log_uniform(20, 2000), random.Uniform(0.2, 2), random.Uniform(1, 15)};
    return driver;
}

// A driver's impedance at `frequencies` with 5 % of noise on |Z| and 3° on
// the phase.
Measured_impedance Random_measurement(Random& random, const Driver_parameters& driver,
                                      const std::vector<double>& frequencies) {
    Measured_impedance measured;
    for (const double f : frequencies) {
        const std::complex<double> z = Impedance_at(driver, f);
        const double phase = std::arg(z) * 180 / pi + random.Uniform(-3, 3);
        measured.samples.push_back(
            {f, std::abs(z) * random.Uniform(0.95, 1.05), std::clamp(phase, -89.0, 89.0)});
    }
    return measured;
}

// 6 to 24 frequencies, unevenly spaced over a range of 1.5 to 3.5 decades
// that starts between 10 and 300 Hz.
std::vector<double> Random_sample_frequencies(Random& random) {
    const int count = 6 + random.Below(19);
    const double low = random.Log_uniform(10, 300);
    const double high = low * random.Log_uniform(30, 3000);
    std::vector<double> frequencies;
    for (int i = 0; i < count; ++i) {
        const double jitter = i == 0 || i == count - 1 ? 0 : random.Uniform(-0.3, 0.3);
        frequencies.push_back(low * std::pow(high / low, (i + jitter) / (count - 1)));
    }
    return frequencies;
}

struct Case {
    Design design;
    bool standard_parts = false;
    std::vector<Design_part> parts;
    std::vector<double> crossovers;         // f, and f_MF of the three-way filter, Hz
    std::vector<double> sample_frequencies; // shared by its measured drivers; empty for none
};

Case Random_case(Random& random, int number) {
    Case c;
    Design& design = c.design;
    design.circuit = Random_circuit(random, number, c.crossovers);
    const double r = design.circuit.impedance;
    const std::vector<double> frequencies = Random_sample_frequencies(random);
    for (std::size_t i = 0; i < Driver_count(design); ++i) {
        Driver_design& driver = design.drivers[i];
        const auto kind = static_cast<Driver_model_kind>(random.Below(3));
        driver.model.kind = kind;
        driver.model.parameters = Random_parameters(random, r);
        if (kind == Driver_model_kind::measured) {
            driver.model.measured =
                Random_measurement(random, driver.model.parameters, frequencies);
            if (random.Chance(0.6))
                driver.model.fitted = Random_parameters(random, r);
            c.sample_frequencies = frequencies;
        }
        driver.networks = {random.Chance(0.5), random.Uniform(0.7, 1.5), random.Chance(0.5)};
        driver.pad = {static_cast<Pad_kind>(random.Below(3)),
                      random.Chance(0.15) ? 0 : random.Uniform(0.5, largest_pad_db)};
        design.reversed[i] = random.Chance(0.4);
    }
    const int wire = random.Below(3);
    if (wire < 2)
        design.coil_resistance = wire == 1;
    const int series = random.Below(4);
    if (series < 3)
        design.parts.series = static_cast<E_series>(series);
    design.parts.capacitor_pairs = random.Chance(0.5);
    design.parts.resistor_pairs = random.Chance(0.5);
    c.standard_parts = random.Chance(0.7);
    c.parts = Parts_of(design);
    return c;
}

// A design whose rounded filter values leave a part at 0 (a coil of
// 0,004 mH shows "0") cannot be built; Design_network refuses it.
bool Buildable(const Case& c) {
    return std::all_of(c.parts.begin(), c.parts.end(), [&](const Design_part& part) {
        const double value = part.Value(c.standard_parts);
        return std::isfinite(value) && value > 0;
    });
}

std::vector<Case> Random_cases() {
    Random random(seed);
    std::vector<Case> cases;
    while (cases.size() < design_count) {
        Case c = Random_case(random, static_cast<int>(cases.size() % circuit_count) + 1);
        if (Buildable(c))
            cases.push_back(std::move(c));
    }
    return cases;
}

std::string Description(const Case& c, std::size_t index) {
    std::ostringstream text;
    text << "design " << index << ": circuit " << c.design.circuit.number << ", R "
         << c.design.circuit.impedance << ", parts";
    for (const Design_part& part : c.parts)
        text << ' ' << part.mark << '=' << part.Value(c.standard_parts)
             << (part.wire_resistance > 0 ? "+wire" : "");
    const char* const models[] = {"resistor", "parameters", "measured"};
    for (std::size_t i = 0; i < Driver_count(c.design); ++i)
        text << "; BA" << i + 1 << ' ' << models[static_cast<int>(c.design.drivers[i].model.kind)]
             << (c.design.reversed[i] ? " reversed" : "");
    return text.str();
}

// ---- The netlist ----

// A parameters driver is Re and Le in series with its motional impedance
// Zm = (Re/Qes)·(jω/ωs) / (1 − (ω/ωs)² + j(ω/ωs)/Qms). With x = ω/ωs,
//   1/Zm = Qes·(1 − x² + jx/Qms) / (Re·jx)
//        = Qes/(Qms·Re) + 1/(jω·Re/(Qes·ωs)) + jω·Qes/(Re·ωs),
// the admittance of Res, Lces and Cmes in parallel:
//   Res = Re·Qms/Qes,  Lces = Re/(Qes·ωs),  Cmes = Qes/(Re·ωs).
struct Motional_branch {
    double res_ohm, lces_henry, cmes_farad;
};

Motional_branch Motional_of(const Driver_parameters& driver) {
    const Resonance& resonance = *driver.resonance;
    const double omega_s = 2 * pi * resonance.fs_hz;
    return {driver.re_ohm * resonance.qms / resonance.qes,
            driver.re_ohm / (resonance.qes * omega_s), resonance.qes / (driver.re_ohm * omega_s)};
}

// A measured impedance R + jX at angular frequency ω as R, L and C in series:
// ωL − 1/(ωC) = X with both reactances at least |Z|, so that neither is lost
// in the other's rounding.
struct Series_rlc {
    double r_ohm, l_henry, c_farad;
};

Series_rlc Series_rlc_of(const Impedance_sample& sample, double frequency) {
    const double omega = 2 * pi * frequency;
    const double phase = sample.phase_degrees * pi / 180;
    const double r = sample.magnitude_ohm * std::cos(phase);
    const double x = sample.magnitude_ohm * std::sin(phase);
    const double inductive = std::max(x, 0.0) + sample.magnitude_ohm;
    const double capacitive = std::max(-x, 0.0) + sample.magnitude_ohm;
    return {r, inductive / omega, 1 / (omega * capacitive)};
}

// The sample a measurement gives at one of its frequencies or beyond its ends.
const Impedance_sample& Sample_at(const Measured_impedance& measured, double frequency) {
    const auto& samples = measured.samples;
    if (frequency <= samples.front().frequency_hz)
        return samples.front();
    if (frequency >= samples.back().frequency_hz)
        return samples.back();
    for (const Impedance_sample& sample : samples)
        if (sample.frequency_hz == frequency)
            return sample;
    throw std::logic_error("not a sample's frequency");
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

const Design_part* Find_part(const Case& c, Part_role role, std::size_t driver,
                             Component_kind kind) {
    for (const Design_part& part : c.parts)
        if (part.role == role && part.driver == static_cast<int>(driver) && part.kind == kind)
            return &part;
    return nullptr;
}

// What the script reads back for one design: the nodes across each driver
// ("" for ground), its source and the sources of its drivers' copies.
struct Probes {
    std::vector<std::string> driver_hot, driver_cold;
    std::string source;
    std::vector<std::string> copy_sources;
    std::vector<std::string> measured_elements[max_drivers]; // r, l, c names
};

class Netlist {
  public:
    std::string text;

    void Add(char kind, const std::string& name, const std::string& a, const std::string& b,
             double value) {
        text += Lower(kind + name) + ' ' + a + ' ' + b + ' ' + Number(value) + '\n';
    }

    // A source of 1 V for the AC analysis, named "v" + `name`.
    void Source(const std::string& name, const std::string& hot) {
        text += "v" + name + ' ' + hot + " 0 dc 0 ac 1\n";
    }

    // A coil with its wire in series, when it has one.
    void Coil(const std::string& name, const std::string& a, const std::string& b, double mH,
              double wire) {
        if (!(wire > 0))
            return Add('L', name, a, b, mH * 1e-3);
        const std::string middle = Lower(name) + "_w";
        Add('L', name, a, middle, mH * 1e-3);
        Add('R', name + "w", middle, b, wire);
    }

    // Driver `i` of case `c` between `hot` and `cold`, with its Zobel network and
    // notch across it; `prefix` keeps the names of each copy apart.
    void Driver_with_networks(const Case& c, std::size_t i, const std::string& prefix,
                              const std::string& hot, const std::string& cold,
                              std::vector<std::string>& measured) {
        const Driver_model& model = c.design.drivers[i].model;
        const std::string name = prefix + "_ba" + std::to_string(i + 1);
        switch (model.kind) {
        case Driver_model_kind::resistor:
            Add('R', name, hot, cold, c.design.circuit.impedance);
            break;
        case Driver_model_kind::parameters:
            Parameters_driver(model.parameters, name, hot, cold);
            break;
        case Driver_model_kind::measured: {
            const Impedance_sample& first = model.measured.samples.front();
            const Series_rlc rlc = Series_rlc_of(first, first.frequency_hz);
            Add('R', name + "m", hot, name + "_1", rlc.r_ohm);
            Add('L', name + "m", name + "_1", name + "_2", rlc.l_henry);
            Add('C', name + "m", name + "_2", cold, rlc.c_farad);
            for (const char kind : {'r', 'l', 'c'})
                measured.push_back(kind + name + "m");
            break;
        }
        }
        const bool standard = c.standard_parts;
        using enum Component_kind;
        if (const auto* rz = Find_part(c, Part_role::zobel, i, resistor)) {
            const auto* cz = Find_part(c, Part_role::zobel, i, capacitor);
            Add('R', prefix + "_" + rz->mark, hot, name + "_z", rz->Value(standard));
            Add('C', prefix + "_" + cz->mark, name + "_z", cold, cz->Value(standard) * 1e-6);
        }
        if (const auto* ln = Find_part(c, Part_role::notch, i, inductor)) {
            // Without Rn where the coil's wire alone is the notch's resistance.
            const auto* rn = Find_part(c, Part_role::notch, i, resistor);
            const auto* cn = Find_part(c, Part_role::notch, i, capacitor);
            if (rn)
                Add('R', prefix + "_" + rn->mark, hot, name + "_n1", rn->Value(standard));
            Coil(prefix + "_" + ln->mark, rn ? name + "_n1" : hot, name + "_n2",
                 ln->Value(standard), ln->wire_resistance);
            Add('C', prefix + "_" + cn->mark, name + "_n2", cold, cn->Value(standard) * 1e-6);
        }
    }

    // Re, then Le when there is one, then the motional branch when there is a
    // resonance.
    void Parameters_driver(const Driver_parameters& driver, const std::string& name,
                           const std::string& hot, const std::string& cold) {
        const bool coil = driver.le_mH > 0, motional = driver.resonance.has_value();
        const std::string motional_top = motional ? name + "_m" : cold;
        const std::string after_re = coil ? name + "_e" : motional_top;
        Add('R', name + "re", hot, after_re, driver.re_ohm);
        if (coil)
            Add('L', name + "le", after_re, motional_top, driver.le_mH * 1e-3);
        if (motional) {
            const Motional_branch branch = Motional_of(driver);
            Add('R', name + "res", motional_top, cold, branch.res_ohm);
            Add('L', name + "lces", motional_top, cold, branch.lces_henry);
            Add('C', name + "cmes", motional_top, cold, branch.cmes_farad);
        }
    }

    // Design `c` as nodes "d<k>_…" fed between "d<k>_in" and ground, and each
    // of its drivers with its networks alone, fed between "z<k>_<i>_in" and
    // ground.
    Probes Design(const Case& c, std::size_t k) {
        Probes probes;
        const std::string prefix = "d" + std::to_string(k);
        const auto node = [&](std::string_view wired) {
            return wired == "-" ? std::string("0")
                                : prefix + "_" + (wired == "+" ? "in" : std::string(wired));
        };
        probes.source = "v" + prefix;
        Source(prefix, node("+"));
        const bool standard = c.standard_parts;
        std::size_t i = 0;
        for (const Wired_element& wired : Wiring_of_circuit(c.design.circuit.number)) {
            const std::string hot = node(wired.hot), cold = node(wired.cold);
            if (wired.kind != Element_kind::driver) {
                const Design_part* part = nullptr;
                for (const Design_part& candidate : c.parts)
                    if (candidate.role == Part_role::filter && candidate.mark == wired.mark)
                        part = &candidate;
                if (!part)
                    throw std::logic_error(std::string("no part ") + wired.mark);
                if (wired.kind == Element_kind::capacitor)
                    Add('C', prefix + "_" + part->mark, hot, cold, part->Value(standard) * 1e-6);
                else
                    Coil(prefix + "_" + part->mark, hot, cold, part->Value(standard),
                         part->wire_resistance);
                continue;
            }
            std::string terminal = hot;
            using enum Component_kind;
            if (const auto* rs = Find_part(c, Part_role::pad_series, i, resistor)) {
                terminal = prefix + "_" + Lower(wired.mark) + "t";
                Add('R', prefix + "_" + rs->mark, hot, terminal, rs->Value(standard));
            }
            if (const auto* rp = Find_part(c, Part_role::pad_parallel, i, resistor))
                Add('R', prefix + "_" + rp->mark, terminal, cold, rp->Value(standard));
            Driver_with_networks(c, i, prefix, terminal, cold, probes.measured_elements[i]);
            probes.driver_hot.push_back(terminal == "0" ? "" : terminal);
            probes.driver_cold.push_back(cold == "0" ? "" : cold);

            const std::string copy = "z" + std::to_string(k) + "_" + std::to_string(i + 1);
            Source(copy, copy + "_in");
            probes.copy_sources.push_back("v" + copy);
            Driver_with_networks(c, i, copy, copy + "_in", "0", probes.measured_elements[i]);
            ++i;
        }
        return probes;
    }
};

// The vectors one design's block of output holds, in order, each once.
std::vector<std::string> Vectors_of(const Probes& probes) {
    std::vector<std::string> vectors;
    for (std::size_t i = 0; i < probes.driver_hot.size(); ++i)
        for (const std::string& node : {probes.driver_hot[i], probes.driver_cold[i]})
            if (!node.empty() &&
                std::find(vectors.begin(), vectors.end(), "v(" + node + ")") == vectors.end())
                vectors.push_back("v(" + node + ")");
    vectors.push_back("i(" + probes.source + ")");
    for (const std::string& source : probes.copy_sources)
        vectors.push_back("i(" + source + ")");
    return vectors;
}

// Design `k`'s netlist file: its elements, the vectors the script reads
// (ngspice keeps only those, which makes each analysis cheap) and no
// operating point, which the nodes between series capacitors would leave
// undetermined.
std::string Netlist_file(const Case& c, std::size_t k, Probes& probes) {
    Netlist netlist;
    probes = netlist.Design(c, k);
    std::string text = "velmora design " + std::to_string(k) + '\n' + netlist.text;
    for (const std::string& vector : Vectors_of(probes))
        text += ".save " + vector + '\n';
    return text + ".options noopac\n.end\n";
}

// One AC analysis of a design: a sweep of the audio band, or one frequency
// at which its measured drivers take their samples.
struct Analysis {
    double frequency = 0; // 0 for the sweep
};

// A design with a measured driver at its samples' frequencies and beyond both
// ends; any other over the band from 10 Hz to 40 kHz, at its crossovers and
// at its drivers' resonances, where curves turn fastest.
std::vector<Analysis> Analyses_of(const Case& c) {
    std::vector<Analysis> analyses;
    if (!c.sample_frequencies.empty()) {
        for (const double f : c.sample_frequencies)
            analyses.push_back({f});
        analyses.push_back({c.sample_frequencies.front() / 2});
        analyses.push_back({c.sample_frequencies.back() * 2});
        return analyses;
    }
    analyses.push_back({0});
    for (const double f : c.crossovers)
        analyses.push_back({f});
    for (std::size_t i = 0; i < Driver_count(c.design); ++i)
        if (const auto& resonance = c.design.drivers[i].model.parameters.resonance;
            resonance && c.design.drivers[i].model.kind == Driver_model_kind::parameters)
            analyses.push_back({resonance->fs_hz});
    return analyses;
}

// Each measured driver's R, L and C, in the design and in its copy, set to
// the sample at `frequency`.
std::string Alter_measured(const Case& c, const Probes& probes, double frequency) {
    std::string script;
    for (std::size_t i = 0; i < Driver_count(c.design); ++i) {
        const auto& names = probes.measured_elements[i];
        if (names.empty())
            continue;
        const Series_rlc rlc =
            Series_rlc_of(Sample_at(c.design.drivers[i].model.measured, frequency), frequency);
        for (std::size_t j = 0; j < names.size(); j += 3) {
            script += "alter " + names[j] + " = " + Number(rlc.r_ohm) + '\n';
            script += "alter " + names[j + 1] + " = " + Number(rlc.l_henry) + '\n';
            script += "alter " + names[j + 2] + " = " + Number(rlc.c_farad) + '\n';
        }
    }
    return script;
}

// Loads each design's file in turn and appends a block of complex values to
// response.txt for each of its analyses.
std::string Control_script(const std::vector<Case>& cases, const std::vector<Probes>& probes) {
    std::string script = "velmora designs\n.control\nset wr_singlescale\nset wr_vecnames\n"
                         "set appendwrite\noption numdgt=17\n";
    for (std::size_t k = 0; k < cases.size(); ++k) {
        script += "source design" + std::to_string(k) + ".cir\n";
        for (const Analysis& analysis : Analyses_of(cases[k])) {
            const std::string f = Number(analysis.frequency);
            script += analysis.frequency == 0
                          ? "ac dec 20 10 40000\n"
                          : Alter_measured(cases[k], probes[k], analysis.frequency) + "ac lin 1 " +
                                f + ' ' + f + '\n';
            script += "wrdata response.txt";
            for (const std::string& vector : Vectors_of(probes[k]))
                script += ' ' + vector;
            script += "\ndestroy all\n";
        }
        script += "remcirc\n";
    }
    return script + "quit 0\n.endc\n.end\n";
}

// ---- Running ngspice and reading its output ----

std::optional<fs::path> Ngspice() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / "ngspice";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// A block of wrdata's output: the header's names (the frequency, then each
// complex vector twice, for its real and imaginary parts) and a row of
// numbers per frequency under it.
struct Block {
    std::vector<std::string> names;
    std::vector<std::vector<double>> rows;
};

std::optional<double> Parse_double(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<Block> Read_blocks(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Block> blocks;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string token; words >> token;)
            tokens.push_back(token);
        if (tokens.empty())
            continue;
        if (!Parse_double(tokens[0])) {
            blocks.push_back({tokens, {}});
            continue;
        }
        if (blocks.empty() || tokens.size() != blocks.back().names.size())
            throw std::runtime_error("a row that does not fit its header: " + line);
        std::vector<double>& row = blocks.back().rows.emplace_back();
        for (const std::string& token : tokens) {
            const auto value = Parse_double(token);
            if (!value)
                throw std::runtime_error("not a number: " + token);
            row.push_back(*value);
        }
    }
    return blocks;
}

// The complex values of one row by the vector's name.
struct Row {
    const Block& block;
    const std::vector<double>& values;

    std::complex<double> Vector(const std::string& name) const {
        for (std::size_t i = 1; i + 1 < block.names.size(); i += 2)
            if (block.names[i] == name)
                return {values[i], values[i + 1]};
        throw std::runtime_error("no vector " + name);
    }
    // 0 for ground ("").
    std::complex<double> Voltage(const std::string& node) const {
        return node.empty() ? 0 : Vector("v(" + node + ")");
    }
    std::complex<double> Current(const std::string& source) const {
        return Vector("i(" + source + ")");
    }
};

// ---- The comparison ----

// The largest difference of one quantity over a design's points, and where.
struct Worst {
    double difference = 0;
    double frequency = 0;
    void Take(double value, double frequency_hz) {
        if (!(value <= difference)) { // NaN counts as worst
            difference = value;
            frequency = frequency_hz;
        }
    }
};

struct Design_errors {
    Worst level, sum, impedance, phase, driver_impedance;
    int points = 0;
};

double Level_of(std::complex<double> voltage) {
    return 20 * std::log10(std::abs(voltage));
}

// Levels below -100 dB are too small to compare at print precision.
void Take_level(Worst& worst, double level, double reference, double frequency) {
    if (reference > -100)
        worst.Take(std::fabs(level - reference), frequency);
}

void Compare(const Case& c, const Design_network& network, const Probes& probes, const Row& row,
             double frequency, Design_errors& errors) {
    const Response_point point = network.At(frequency);
    std::complex<double> sum = 0;
    for (std::size_t i = 0; i < Driver_count(c.design); ++i) {
        const std::complex<double> across =
            row.Voltage(probes.driver_hot[i]) - row.Voltage(probes.driver_cold[i]);
        sum += c.design.reversed[i] ? -across : across;
        Take_level(errors.level, point.driver_level[i], Level_of(across), frequency);
        const double own = 1 / std::abs(row.Current(probes.copy_sources[i]));
        errors.driver_impedance.Take(std::fabs(point.driver_impedance[i] - own) / own, frequency);
    }
    Take_level(errors.sum, point.sum_level, Level_of(sum), frequency);
    // The source's current flows into its positive terminal: the load draws
    // the opposite.
    const std::complex<double> z = -1.0 / row.Current(probes.source);
    errors.impedance.Take(std::fabs(point.impedance - std::abs(z)) / std::abs(z), frequency);
    errors.phase.Take(std::fabs(point.phase - std::arg(z) * 180 / pi), frequency);
    ++errors.points;
}

// ---- The sound ----

constexpr std::size_t sounding_count = 12; // the first designs without a measured driver

// A driver's response in closed form: the level a + b·sin(c·ln f + d) dB and
// the phase e·ln(f/100) + g·cos(c·ln f) degrees, unwrapped over several turns.
struct Smooth_response {
    double a, b, c, d, e, g;
    double Level(double f) const { return a + b * std::sin(c * std::log(f) + d); }
    double Phase(double f) const { return e * std::log(f / 100) + g * std::cos(c * std::log(f)); }
};

// Samples on the grid of the AC sweep, which ngspice spaces evenly on a log
// scale from 10 Hz to 40 kHz in 72 steps, and a little beyond it: where the
// program interpolates it meets the function.
Measured_response Samples_of(const Smooth_response& smooth) {
    Measured_response response;
    for (int k = -4; k <= 76; ++k) {
        const double f = 10 * std::pow(4000.0, k / 72.0);
        response.samples.push_back({f, smooth.Level(f), smooth.Phase(f)});
    }
    return response;
}

struct Sounding {
    std::size_t design = 0; // the case's index
    Design sounding_design;
    std::array<std::optional<Smooth_response>, max_drivers> responses;
};

// BA1 and most other drivers with a response, each with a shift of ±6 dB, an offset of
// ±300 mm and, half of them, a baffle of 100 to 600 mm.
std::vector<Sounding> Soundings_of(const std::vector<Case>& cases) {
    Random random(seed + 1);
    std::vector<Sounding> soundings;
    for (std::size_t k = 0; k < cases.size() && soundings.size() < sounding_count; ++k) {
        if (!cases[k].sample_frequencies.empty())
            continue;
        Sounding sounding{k, cases[k].design, {}};
        for (std::size_t i = 0; i < Driver_count(sounding.sounding_design); ++i) {
            if (i > 0 && !random.Chance(0.8))
                continue;
            const Smooth_response smooth{random.Uniform(70, 95),    random.Uniform(0, 6),
                                         random.Uniform(0.3, 2),    random.Uniform(0, 6),
                                         random.Uniform(-200, 200), random.Uniform(0, 60)};
            sounding.responses[i] = smooth;
            Driver_acoustics& acoustics = sounding.sounding_design.drivers[i].acoustics;
            acoustics.frd = Samples_of(smooth);
            acoustics.sensitivity_shift_db = random.Uniform(-6, 6);
            acoustics.offset_mm = random.Uniform(-300, 300);
            if (random.Chance(0.5))
                acoustics.baffle_width_mm = random.Uniform(100, 600);
            Prepare_acoustics(acoustics);
        }
        soundings.push_back(std::move(sounding));
    }
    return soundings;
}

// The pressure of driver `i` for the voltage `across` its terminals: the
// function, 10^(shift/20), the baffle step's (s + ω₃/√2)/(s + √2·ω₃) with
// ω₃ = 2π·115/W, the delay e^(−jω·offset/c) and the polarity.
std::complex<double> Expected_pressure(const Sounding& sounding, std::size_t i, double f,
                                       std::complex<double> across) {
    const Smooth_response& smooth = *sounding.responses[i];
    const Driver_acoustics& acoustics = sounding.sounding_design.drivers[i].acoustics;
    const double omega = 2 * pi * f;
    std::complex<double> p =
        std::polar(std::pow(10.0, smooth.Level(f) / 20), smooth.Phase(f) * pi / 180) * across *
        std::pow(10.0, acoustics.sensitivity_shift_db / 20);
    if (acoustics.baffle_width_mm) {
        const double omega_3 = 2 * pi * 115 / (*acoustics.baffle_width_mm / 1000);
        const std::complex<double> s(0, omega);
        p *= (s + omega_3 / std::sqrt(2.0)) / (s + std::sqrt(2.0) * omega_3);
    }
    p *= std::polar(1.0, -omega * acoustics.offset_mm / 1000 / 343);
    return sounding.sounding_design.reversed[i] ? -p : p;
}

struct Sound_errors {
    Worst level, phase;
    int points = 0;
};

// The sound against its expected pressure: the level to 0,001 dB, the phase
// to 0,01° (where the level lies within 100 dB of the loudest driver's).
void Compare_sound(const Sound& sound, std::complex<double> expected, double loudest,
                   double frequency, Sound_errors& errors) {
    const double level = Level_of(expected);
    if (level < loudest - 100)
        return;
    errors.level.Take(std::fabs(sound.level_db - level), frequency);
    const double phase = std::arg(expected) * 180 / pi;
    errors.phase.Take(std::fabs(std::remainder(sound.phase_degrees - phase, 360.0)), frequency);
    ++errors.points;
}

void Compare_sounding(const Sounding& sounding, const Acoustic_response& response,
                      const Probes& probes, const Row& row, double frequency,
                      Sound_errors& errors) {
    const Acoustic_point point = response.At(frequency);
    std::complex<double> sum = 0;
    double loudest = level_floor;
    std::vector<std::complex<double>> pressures(max_drivers);
    for (std::size_t i = 0; i < Driver_count(sounding.sounding_design); ++i) {
        if (!sounding.responses[i])
            continue;
        const std::complex<double> across =
            row.Voltage(probes.driver_hot[i]) - row.Voltage(probes.driver_cold[i]);
        pressures[i] = Expected_pressure(sounding, i, frequency, across);
        sum += pressures[i];
        loudest = std::max(loudest, Level_of(pressures[i] / across));
    }
    for (std::size_t i = 0; i < Driver_count(sounding.sounding_design); ++i)
        if (sounding.responses[i])
            Compare_sound(point.drivers[i]->filtered, pressures[i], loudest, frequency, errors);
    if (point.sum)
        Compare_sound(*point.sum, sum, loudest, frequency, errors);
}

class Spice_folder {
  public:
    Spice_folder() {
        std::string pattern = (fs::temp_directory_path() / "velmora-spice-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        path = pattern;
    }
    // Kept for a look when the test fails.
    ~Spice_folder() {
        if (::testing::Test::HasFailure())
            std::fprintf(stderr, "ngspice's files are kept in %s\n", path.c_str());
        else
            fs::remove_all(path);
    }
    fs::path path;
};

// What the seed gives: every circuit, model, network, pad and choice of
// parts, several times over.
TEST(Design_spice, SeedCoversEveryKindOfPart) {
    const std::vector<Case> cases = Random_cases();
    int circuits[circuit_count] = {}, models[3] = {};
    int resonance = 0, no_coil = 0, fitted = 0, zobel = 0, notch = 0, on_measured = 0, l_pad = 0,
        series_pad = 0, wire = 0, no_wire = 0, standard = 0, calculated = 0;
    for (const Case& c : cases) {
        ++circuits[c.design.circuit.number - 1];
        for (std::size_t i = 0; i < Driver_count(c.design); ++i) {
            const Driver_model& model = c.design.drivers[i].model;
            const bool parameters = model.kind == Driver_model_kind::parameters;
            const bool measured = model.kind == Driver_model_kind::measured;
            ++models[static_cast<int>(model.kind)];
            resonance += parameters && model.parameters.resonance;
            no_coil += parameters && model.parameters.le_mH == 0;
            fitted += measured && model.fitted;
            using enum Component_kind;
            const bool has_zobel = Find_part(c, Part_role::zobel, i, resistor);
            const bool has_notch = Find_part(c, Part_role::notch, i, inductor);
            const bool has_rs = Find_part(c, Part_role::pad_series, i, resistor);
            const bool has_rp = Find_part(c, Part_role::pad_parallel, i, resistor);
            zobel += has_zobel;
            notch += has_notch;
            on_measured += measured && (has_zobel || has_notch);
            l_pad += has_rp;
            series_pad += has_rs && !has_rp;
        }
        const bool wound = std::any_of(c.parts.begin(), c.parts.end(),
                                       [](const Design_part& p) { return p.wire_resistance > 0; });
        wire += wound;
        no_wire += !wound;
        standard += c.standard_parts && c.design.parts.series;
        calculated += !c.standard_parts || !c.design.parts.series;
    }
    for (const int count : circuits)
        EXPECT_GE(count, 10);
    for (const int count : models)
        EXPECT_GE(count, 20);
    const std::pair<const char*, int> kinds[] = {{"parameters with a resonance", resonance},
                                                 {"parameters without Le", no_coil},
                                                 {"measured with a fit", fitted},
                                                 {"Zobel networks", zobel},
                                                 {"notches", notch},
                                                 {"networks on measured drivers", on_measured},
                                                 {"L-pads", l_pad},
                                                 {"series resistors", series_pad},
                                                 {"designs with the coils' wire", wire},
                                                 {"designs without", no_wire},
                                                 {"designs with standard parts", standard},
                                                 {"designs with calculated parts", calculated}};
    for (const auto& [what, count] : kinds)
        EXPECT_GE(count, 5) << what;
}

TEST(Design_spice, DesignsMatchNgspicesAcAnalysis) {
    const auto ngspice = Ngspice();
    if (!ngspice)
        GTEST_SKIP() << "ngspice is not installed";
    const std::vector<Case> cases = Random_cases();

    Spice_folder folder;
    std::vector<Probes> probes(cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k)
        std::ofstream(folder.path / ("design" + std::to_string(k) + ".cir"))
            << Netlist_file(cases[k], k, probes[k]);
    std::ofstream(folder.path / "designs.cir") << Control_script(cases, probes);
    const std::string command = "cd '" + folder.path.string() + "' && LC_ALL=C '" +
                                ngspice->string() + "' -n -b designs.cir >ngspice.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << folder.path / "ngspice.log";
    const std::vector<Block> blocks = Read_blocks(folder.path / "response.txt");

    std::vector<Design_errors> errors(cases.size());
    const std::vector<Sounding> soundings = Soundings_of(cases);
    ASSERT_EQ(soundings.size(), sounding_count);
    std::vector<Sound_errors> sound_errors(soundings.size());
    std::size_t next = 0, next_sounding = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Design_network network(cases[k].design, cases[k].parts, cases[k].standard_parts);
        const Sounding* sounding =
            next_sounding < soundings.size() && soundings[next_sounding].design == k
                ? &soundings[next_sounding]
                : nullptr;
        std::optional<Design_network> sounding_network;
        std::optional<Acoustic_response> sound;
        if (sounding) {
            sounding_network.emplace(sounding->sounding_design, cases[k].parts,
                                     cases[k].standard_parts);
            sound.emplace(sounding->sounding_design, *sounding_network);
        }
        std::vector<std::string> names = {"frequency"};
        for (const std::string& vector : Vectors_of(probes[k]))
            names.insert(names.end(), 2, vector);
        for (const Analysis& analysis : Analyses_of(cases[k])) {
            ASSERT_LT(next, blocks.size()) << "ngspice wrote too few blocks";
            const Block& block = blocks[next++];
            ASSERT_EQ(block.names, names);
            if (analysis.frequency == 0) {
                ASSERT_GE(block.rows.size(), 70u); // 20 a decade over 3.6 decades
                for (const auto& values : block.rows) {
                    Compare(cases[k], network, probes[k], {block, values}, values[0], errors[k]);
                    if (sounding)
                        Compare_sounding(*sounding, *sound, probes[k], {block, values}, values[0],
                                         sound_errors[next_sounding]);
                }
                continue;
            }
            ASSERT_EQ(block.rows.size(), 1u);
            const double f = analysis.frequency;
            ASSERT_NEAR(block.rows[0][0], f, f * 1e-15);
            Compare(cases[k], network, probes[k], {block, block.rows[0]}, f, errors[k]);
        }
        next_sounding += sounding != nullptr;
    }
    EXPECT_EQ(next, blocks.size());
    for (std::size_t n = 0; n < soundings.size(); ++n) {
        const Sound_errors& e = sound_errors[n];
        SCOPED_TRACE("sound of " + Description(cases[soundings[n].design], soundings[n].design));
        EXPECT_GE(e.points, 70);
        EXPECT_LE(e.level.difference, 0.001) << "dB at " << e.level.frequency << " Hz";
        EXPECT_LE(e.phase.difference, 0.01) << "° at " << e.phase.frequency << " Hz";
        std::printf("sound of design %zu: %d points, largest differences %.3g dB, %.3g°\n",
                    soundings[n].design, e.points, e.level.difference, e.phase.difference);
    }

    int points = 0;
    Design_errors largest;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Design_errors& e = errors[k];
        points += e.points;
        SCOPED_TRACE(Description(cases[k], k));
        EXPECT_LE(e.level.difference, 0.001) << "dB at " << e.level.frequency << " Hz";
        EXPECT_LE(e.sum.difference, 0.001) << "dB at " << e.sum.frequency << " Hz";
        EXPECT_LE(e.impedance.difference, 1e-6) << "of |Z| at " << e.impedance.frequency << " Hz";
        EXPECT_LE(e.phase.difference, 0.01) << "° at " << e.phase.frequency << " Hz";
        EXPECT_LE(e.driver_impedance.difference, 1e-6)
            << "of a driver's |Z| at " << e.driver_impedance.frequency << " Hz";
        largest.level.Take(e.level.difference, e.level.frequency);
        largest.sum.Take(e.sum.difference, e.sum.frequency);
        largest.impedance.Take(e.impedance.difference, e.impedance.frequency);
        largest.phase.Take(e.phase.difference, e.phase.frequency);
        largest.driver_impedance.Take(e.driver_impedance.difference, e.driver_impedance.frequency);
    }
    std::printf("%zu designs, %d points, %zu analyses; largest differences: levels %.3g dB, "
                "sum %.3g dB, |Z| %.3g relative, phase %.3g°, a driver's |Z| %.3g relative\n",
                cases.size(), points, blocks.size(), largest.level.difference,
                largest.sum.difference, largest.impedance.difference, largest.phase.difference,
                largest.driver_impedance.difference);
}

} // namespace
