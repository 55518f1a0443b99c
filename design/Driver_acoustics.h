// What a driver sounds like in the design: its measured pressure response
// (an FRD file), the phase taken with it, and where and how it is mounted.
// No Qt.
#pragma once

#include "Measured_response.h"
#include "Minimum_phase.h"

#include <optional>
#include <string>

namespace velmora {

// Which phase goes with the file's level.
enum class Phase_choice {
    from_file, // the file's own phase column
    minimum    // the minimum phase derived from the level (Minimum_phase.h)
};

// The speed of sound, m/s: an offset of d metres delays a driver by d/c.
inline constexpr double speed_of_sound_m_per_s = 343;

struct Driver_acoustics {
    // The response as read, taken as measured with 2,83 V at the terminals;
    // nothing: the driver takes no part in the sound.
    std::optional<Measured_response> frd;
    std::string file_name; // where it was read from, as shown
    Phase_choice phase = Phase_choice::from_file;
    Phase_tails tails;                     // the level's continuation for the minimum phase
    double sensitivity_shift_db = 0;       // added to the file's level
    double offset_mm = 0;                  // along the axis: positive for a driver further
                                           // from the listener, delayed by offset/c
    std::optional<double> baffle_width_mm; // the baffle step's shelf for this width, mm > 0;
                                           // nothing: no baffle step
    // The file's samples with the phase chosen (Phase_in_use): what the sound
    // is computed from. Filled by Prepare_acoustics, never by evaluating.
    Measured_response used;
};

// The phase `acoustics.used` carries: the minimum phase where it is chosen
// or the file has no phase of its own, else the file's.
inline Phase_choice Phase_in_use(const Driver_acoustics& acoustics) {
    if (acoustics.frd && !acoustics.frd->measured_phase)
        return Phase_choice::minimum;
    return acoustics.phase;
}

// Sets `used` from `frd`, `phase` and `tails`: the file's samples, with the
// minimum phase computed here where Phase_in_use says so (the only place it
// is computed); `used` is emptied when there is no file. Call it when any of
// those three change, not when the shift, offset or baffle do. Throws
// std::invalid_argument when `frd` is unusable (Response_problem).
void Prepare_acoustics(Driver_acoustics& acoustics);

} // namespace velmora
