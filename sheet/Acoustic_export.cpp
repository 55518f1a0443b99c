/*
 * Runs one frequency sweep through the electrical network and the acoustic response, then writes
 * the stored result as FRD, ZMA or CSV text. Sweep_export_of fills a Sweep_export and the writers
 * only read it, so one sweep can serve several texts. A driver is given by its index in wiring
 * order, and an empty optional stands for the sum. Whether a curve exists is judged from the first
 * acoustic point alone; the writers then dereference it at each later point, so the points must
 * agree on which drivers have sound.
 */
#include "Acoustic_export.h"

#include "Csv.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace velmora {
namespace {

constexpr int export_decimals = 6;

// The buffer holds even the largest double: 309 digits, a sign, a point and six decimals make 317
// characters.
std::string Fixed(double value, int decimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // Drops the minus when only zeros are left after rounding: -0.0000001 prints as "-0.000000"
    // and becomes "0.000000", while "-0.000001" keeps its sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string Frequency_text(double hz) {
    char buffer[64];
    // Without a precision to_chars gives the shortest text that reads back as the same double. It
    // writes no terminating zero, so the string is built from the two ends.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, hz).ptr;
    return std::string(buffer, end);
}

std::string Level_text(double db) {
    return Fixed(db, export_decimals);
}

std::string Phase_text(double degrees) {
    return Wrapped_phase_text(degrees, export_decimals);
}

// The sound of driver `driver` (nothing: the sum) at one point, if it has one.
const Sound* Sound_at(const Acoustic_point& point, std::optional<std::size_t> driver) {
    // The returned pointer leads into `point` itself and holds only while the sweep is left
    // unchanged.
    if (!driver)
        return point.sum ? &*point.sum : nullptr;
    // An index past the end and an empty slot both count as no sound.
    if (*driver >= point.drivers.size() || !point.drivers[*driver])
        return nullptr;
    return &point.drivers[*driver]->filtered;
}

bool Has_sound(const Sweep_export& sweep, std::optional<std::size_t> driver) {
    // The emptiness test must come first, as front() of an empty vector is undefined. A sweep of
    // no frequencies thus has no sound columns and no FRD text.
    return !sweep.sound.empty() && Sound_at(sweep.sound.front(), driver) != nullptr;
}

// The drivers with a file, then the sum (nothing) when any has one.
std::vector<std::optional<std::size_t>> Sounding(const Sweep_export& sweep) {
    std::vector<std::optional<std::size_t>> sounding;
    for (std::size_t i = 0; i < sweep.driver_marks.size(); ++i)
        if (Has_sound(sweep, i))
            sounding.emplace_back(i);
    if (Has_sound(sweep, std::nullopt))
        sounding.emplace_back(std::nullopt);
    return sounding;
}

std::string Name_of(const Sweep_export& sweep, std::optional<std::size_t> driver) {
    return driver ? sweep.driver_marks[*driver] : "sum";
}

} // namespace

Sweep_export Sweep_export_of(const Design& design, const std::vector<Design_part>& parts,
                             std::span<const double> frequencies) {
    const Design_network network(design, parts, design.parts.series.has_value());
    const Acoustic_response response(design, network);
    Sweep_export sweep;
    for (const Wired_element* driver : Drivers_of_circuit(design.circuit.number))
        sweep.driver_marks.emplace_back(driver->mark);
    // Both halves of the sweep walk the same frequencies, so electrical[i] and sound[i] belong
    // together; Csv_text indexes both with one row number.
    for (const double frequency : frequencies)
        sweep.electrical.push_back(network.At(frequency));
    sweep.sound = Acoustic_sweep(response, frequencies);
    return sweep;
}

std::string Wrapped_phase_text(double degrees, int decimals) {
    // Takes off the nearest multiple of 360: 190 becomes −170. A tie goes to the even multiple, so
    // 540 becomes −180, which the next test turns into 180.
    double wrapped = std::remainder(degrees, 360.0); // [−180, 180]
    const double scale = std::pow(10.0, decimals);
    // Compares after rounding to the printed precision: with two decimals −179.996 scales to
    // −17999.6, rounds to −18000 and is moved to 180.004, printed "180.00". A plain comparison
    // with −180 would let "-180.00" through.
    if (std::round(wrapped * scale) <= -180 * scale)
        wrapped += 360;
    return Fixed(wrapped, decimals);
}

std::optional<std::string> Frd_text(const Sweep_export& sweep, std::optional<std::size_t> driver) {
    if (!Has_sound(sweep, driver))
        return std::nullopt;
    std::string out = driver ? "* Velmora: " + Name_of(sweep, driver) + " through the crossover\n"
                             : std::string("* Velmora: the sum of the drivers\n");
    out += "* on axis at 1 m for 2.83 V at the input; SPL in dB, phase in degrees\n"
           "* frequency spl phase\n";
    for (const Acoustic_point& point : sweep.sound) {
        const Sound& sound = *Sound_at(point, driver);
        out += Frequency_text(point.frequency_hz) + ' ' + Level_text(sound.level_db) + ' ' +
               Phase_text(sound.phase_degrees) + '\n';
    }
    return out;
}

std::string Zma_text(const Sweep_export& sweep) {
    std::string out = "* Velmora: the crossover's input impedance with its drivers\n"
                      "* frequency |Z| phase (ohm, degrees)\n";
    for (const Response_point& point : sweep.electrical)
        out += Frequency_text(point.frequency) + ' ' + Fixed(point.impedance, export_decimals) +
               ' ' + Phase_text(point.phase) + '\n';
    return out;
}

std::string Csv_text(const Sweep_export& sweep) {
    // Found once and used for both the header and the rows, which keeps the columns aligned.
    const auto sounding = Sounding(sweep);
    std::vector<std::string> header{"frequency_hz"};
    // Each driver gets an electrical column, but only those with sound get the later pair: if just
    // the second of two has it, BA1 and BA2 are both here, then spl_BA2 and phase_BA2 follow
    // Z_phase.
    header.insert(header.end(), sweep.driver_marks.begin(), sweep.driver_marks.end());
    header.insert(header.end(), {"sum", "Z", "Z_phase"});
    for (const auto& driver : sounding) {
        header.push_back("spl_" + Name_of(sweep, driver));
        header.push_back("phase_" + Name_of(sweep, driver));
    }
    std::string out = Csv_record(header);
    for (std::size_t row = 0; row < sweep.electrical.size(); ++row) {
        const Response_point& point = sweep.electrical[row];
        std::vector<std::string> fields{Frequency_text(point.frequency)};
        // Adds one field per level, so driver_level must be as long as driver_marks and in the
        // same order.
        for (const double level : point.driver_level)
            fields.push_back(Level_text(level));
        fields.insert(fields.end(),
                      {Level_text(point.sum_level), Fixed(point.impedance, export_decimals),
                       Phase_text(point.phase)});
        for (const auto& driver : sounding) {
            const Sound& sound = *Sound_at(sweep.sound[row], driver);
            fields.push_back(Level_text(sound.level_db));
            fields.push_back(Phase_text(sound.phase_degrees));
        }
        out += Csv_record(fields);
    }
    return out;
}

} // namespace velmora
