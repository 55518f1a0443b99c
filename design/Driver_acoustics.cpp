/*
 * Works on a local copy of the file's samples and moves it into `used` at the very end, so an
 * exception from the check or the phase computation leaves the earlier `used` in place.
 */
#include "Driver_acoustics.h"

#include <stdexcept>

namespace velmora {

void Prepare_acoustics(Driver_acoustics& acoustics) {
    if (!acoustics.frd) {
        acoustics.used = {};
        return;
    }
    if (const auto problem = Response_problem(*acoustics.frd))
        throw std::invalid_argument(*problem);
    Measured_response used = *acoustics.frd;
    if (Phase_in_use(acoustics) == Phase_choice::minimum) {
        std::vector<double> frequencies, levels;
        frequencies.reserve(used.samples.size());
        levels.reserve(used.samples.size());
        for (const Response_sample& sample : used.samples) {
            frequencies.push_back(sample.frequency_hz);
            levels.push_back(sample.spl_db);
        }
        const std::vector<double> phases =
            Minimum_phase_degrees(frequencies, levels, acoustics.tails);
        for (std::size_t i = 0; i < used.samples.size(); ++i)
            used.samples[i].phase_degrees = phases[i];
        // Phase_in_use reads the flag in `frd`, so clearing it here marks these phases as computed
        // without changing later choices.
        used.measured_phase = false;
    }
    acoustics.used = std::move(used);
}

} // namespace velmora
