/*
 * Works out the pressure each driver gives on the axis, with its phase, and how the drivers add
 * up. Acoustic_response turns the fixed settings of each driver into a Mounting once. At then
 * takes the driver voltages from one solve of the network, passes each through Sound_of and adds
 * the complex pressures. Acoustic_sweep repeats this over a list of frequencies and joins the
 * phases from point to point, and Analyse reads the crossings and the flatness of the sum off such
 * a sweep. Driver indices follow the wiring order throughout, so a driver without a file keeps an
 * empty place.
 */
#include "Acoustic_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace velmora {
namespace {

using Pressure = std::complex<double>;
constexpr double pi = std::numbers::pi;

Sound Sound_of_pressure(Pressure pressure) {
    const double magnitude = std::abs(pressure);
    double degrees = std::arg(pressure) * 180 / pi;
    // std::arg gives −π for a negative real pressure whose imaginary part is −0.0; adding a turn
    // makes that 180, so the range stays (−180, 180].
    if (degrees <= -180)
        degrees += 360;
    // Silence has no logarithm to show and takes level_floor, as does a NaN magnitude, since its
    // comparison with 0 is false.
    const double level =
        magnitude > 0 ? std::max(20 * std::log10(magnitude), level_floor) : level_floor;
    return {pressure, level, degrees, degrees};
}

bool Finite(double value) {
    return std::isfinite(value);
}

// The phase continued from `previous` (unwrapped) to `wrapped`, taking the
// step between them as less than half a turn.
double Unwrapped(double previous, double wrapped) {
    // Adds the whole number of turns that brings `wrapped` nearest to `previous`: from 170 to
    // −170, round(340 / 360) = 1, which gives 190, a step of 20 degrees and not of −340.
    return wrapped + 360 * std::round((previous - wrapped) / 360);
}

void Unwrap(Sound& sound, const Sound& previous) {
    sound.unwrapped_degrees = Unwrapped(previous.unwrapped_degrees, sound.phase_degrees);
}

} // namespace

// The width must not be 0, as it divides; Sound_of skips the call then. A baffle of 230 mm has f₃
// = 115 / 0.23 = 500 Hz, where the shelf's magnitude is √(1.5 / 3) = 0.707, or −3.01 dB.
Pressure Baffle_step(double width_mm, double frequency_hz) {
    const double omega_3 = 2 * pi * 115 / (width_mm / 1000);
    const Pressure s(0, 2 * pi * frequency_hz);
    return (s + omega_3 / std::numbers::sqrt2) / (s + std::numbers::sqrt2 * omega_3);
}

// Shift, offset, width and polarity are read here once, so a change to them in the design needs a
// new Acoustic_response. The samples are read from the design at each call of Sound_of.
Acoustic_response::Acoustic_response(const Design& design, const Design_network& network)
    : design(design), network(network) {
    for (std::size_t i = 0; i < Driver_count(design); ++i) {
        const Driver_acoustics& acoustics = design.drivers[i].acoustics;
        Mounting mounting;
        if (acoustics.frd) {
            if (acoustics.used.samples.empty())
                throw std::domain_error("a driver's response is not prepared");
            if (!Finite(acoustics.sensitivity_shift_db) || !Finite(acoustics.offset_mm))
                throw std::domain_error("a driver's shift or offset is not finite");
            // Without a width the stand-by of 1 passes the check; a given width of 0 is refused,
            // so 0 in Mounting can mean that there is no baffle step.
            const double width = acoustics.baffle_width_mm.value_or(1);
            if (!Finite(width) || width <= 0)
                throw std::domain_error("the baffle's width must be positive");
            mounting.present = true;
            // The shift is in dB of pressure, hence the 20: a shift of −6 dB gives a gain of
            // 0.501.
            mounting.gain = std::pow(10.0, acoustics.sensitivity_shift_db / 20);
            mounting.sign = design.reversed[i] ? -1 : 1;
            mounting.delay_s = acoustics.offset_mm / 1000 / speed_of_sound_m_per_s;
            mounting.baffle_width = acoustics.baffle_width_mm.value_or(0);
        }
        // A driver without a file is added too, with `present` false, so that the index matches
        // the driver's voltage.
        mountings.push_back(mounting);
    }
}

Driver_sound Acoustic_response::Sound_of(std::size_t driver, const Mounting& mounting,
                                         double frequency_hz, Pressure voltage) const {
    const Measured_response& used = design.drivers[driver].acoustics.used;
    Pressure unfiltered = Pressure_at(used, frequency_hz) * mounting.gain;
    if (mounting.baffle_width > 0)
        unfiltered *= Baffle_step(mounting.baffle_width, frequency_hz);
    // A later arrival turns the phase back in proportion to frequency: 0.1 ms at 1000 Hz gives
    // −0.628 rad, or −36 degrees. A negative offset turns it forward.
    const double delay_radians = -2 * pi * frequency_hz * mounting.delay_s;
    const Pressure delay(std::cos(delay_radians), std::sin(delay_radians));
    Driver_sound sound;
    sound.filtered = Sound_of_pressure(unfiltered * voltage * delay * mounting.sign);
    // Delay and polarity are left out because they have magnitude 1 and cannot change a level.
    sound.unfiltered_level_db = Sound_of_pressure(unfiltered).level_db;
    sound.covered = Covers(used, frequency_hz);
    return sound;
}

Acoustic_point Acoustic_response::At(double frequency_hz) const {
    const std::vector<Pressure> voltages = network.Driver_voltages(frequency_hz);
    Acoustic_point point;
    point.frequency_hz = frequency_hz;
    Pressure sum = 0;
    bool any = false;
    for (std::size_t i = 0; i < mountings.size(); ++i) {
        if (!mountings[i].present) {
            point.drivers.emplace_back();
            continue;
        }
        const Driver_sound sound = Sound_of(i, mountings[i], frequency_hz, voltages[i]);
        // Complex pressures are added, not levels: two equal ones in phase give +6.02 dB, and in
        // opposite phase they cancel.
        sum += sound.filtered.pressure;
        any = true;
        point.drivers.emplace_back(sound);
    }
    // With no driver present the sum stays empty, which differs from a sum that cancels to
    // level_floor.
    if (any)
        point.sum = Sound_of_pressure(sum);
    return point;
}

std::vector<std::size_t> Drivers_without_response(const Design& design) {
    std::vector<std::size_t> without;
    for (std::size_t i = 0; i < Driver_count(design); ++i)
        if (!design.drivers[i].acoustics.frd)
            without.push_back(i);
    return without;
}

std::vector<Acoustic_point> Acoustic_sweep(const Acoustic_response& response,
                                           std::span<const double> frequencies) {
    std::vector<Acoustic_point> sweep;
    sweep.reserve(frequencies.size());
    for (const double frequency : frequencies) {
        Acoustic_point point = response.At(frequency);
        if (!sweep.empty()) {
            const Acoustic_point& previous = sweep.back();
            // Whether a driver is present depends on the mountings alone, so it is the same at
            // each point of the sweep and `previous` can be read unchecked. The first point keeps
            // its wrapped phase, and later ones build on the unwrapped phase before them, so turns
            // accumulate.
            for (std::size_t i = 0; i < point.drivers.size(); ++i)
                if (point.drivers[i])
                    Unwrap(point.drivers[i]->filtered, previous.drivers[i]->filtered);
            if (point.sum)
                Unwrap(*point.sum, *previous.sum);
        }
        sweep.push_back(std::move(point));
    }
    return sweep;
}

namespace {

// The filtered levels as the electrical analysis reads a response.
Response_point Levels_of(const Acoustic_point& point) {
    Response_point levels;
    levels.frequency = point.frequency_hz;
    // The floor fills the place of a driver without a file to keep the indices aligned; Analyse
    // does not ask for a crossing with it.
    for (const auto& driver : point.drivers)
        levels.driver_level.push_back(driver ? driver->filtered.level_db : level_floor);
    return levels;
}

std::optional<double> Sum_deviation(const std::vector<Acoustic_point>& sweep) {
    std::optional<double> lowest, highest;
    int count = 0;
    for (const Acoustic_point& point : sweep)
        if (point.sum && point.frequency_hz >= flatness_low_hz &&
            point.frequency_hz <= flatness_high_hz) {
            // The first level in the band seeds both extremes through value_or. Levels of 84, 87
            // and 85 dB give a deviation of 3 dB.
            lowest = std::min(lowest.value_or(point.sum->level_db), point.sum->level_db);
            highest = std::max(highest.value_or(point.sum->level_db), point.sum->level_db);
            ++count;
        }
    if (count < 2)
        return std::nullopt;
    return *highest - *lowest;
}

} // namespace

Acoustic_analysis Analyse(const Acoustic_response& response,
                          const std::vector<Acoustic_point>& sweep) {
    Acoustic_analysis analysis;
    analysis.sum_deviation_db = Sum_deviation(sweep);
    // Must come before sweep.front() below.
    if (sweep.empty())
        return analysis;
    Response_curves curves;
    curves.reserve(sweep.size());
    for (const Acoustic_point& point : sweep)
        curves.push_back(Levels_of(point));
    // Lets First_crossing ask for levels between the sweep's frequencies; each call costs a full
    // solve of the network.
    const Response_function at = [&response](double f) { return Levels_of(response.At(f)); };
    const auto& drivers = sweep.front().drivers;
    // Written as lower + 1 < size because size − 1 would wrap round for an empty list. One entry
    // is added per pair, empty or not, so that an index in `crossings` names the lower driver.
    for (std::size_t lower = 0; lower + 1 < drivers.size(); ++lower) {
        if (drivers[lower] && drivers[lower + 1])
            analysis.crossings.push_back(First_crossing(curves, at, lower));
        else
            analysis.crossings.emplace_back();
    }
    return analysis;
}

} // namespace velmora
