// Projects the tests build: the three-way example of the golden file and
// docs/project-format.md, and small changes of it.
#pragma once

#include "Project.h"

namespace velmora::test {

// 1/3-octave samples of a tweeter with Re 4.8 Ω, Le 0.04 mH, fs 1100 Hz,
// Qes 1.2, Qms 2.4, |Z| to 0.01 Ω and the phase to 0.1°.
inline Measured_impedance Tweeter_samples() {
    return {{{500, 5.79, 23.3},
             {630, 6.68, 28.5},
             {800, 8.88, 31.0},
             {1000, 13.31, 17.0},
             {1250, 12.42, -18.7},
             {1600, 7.87, -27.4},
             {2000, 6.20, -22.2},
             {2500, 5.47, -15.3},
             {3150, 5.11, -8.5},
             {4000, 4.95, -1.9},
             {5000, 4.90, 4.0},
             {6300, 4.93, 10.1},
             {8000, 5.05, 16.7},
             {10000, 5.25, 23.2},
             {12500, 5.56, 30.1},
             {16000, 6.09, 37.9},
             {20000, 6.80, 45.0}}};
}

// Circuit 6 with R 8 Ω, f 450 Hz and f_MF 3500 Hz: a woofer by its
// parameters with a Zobel network; a midrange as a resistor, reversed, its
// coil's parameters kept; a measured tweeter with a notch and a 3.5 dB L-pad;
// E12 parts, capacitors in pairs.
inline Project Three_way_example() {
    Project project;
    project.inputs = {6, 8, 450, 3500};
    Project_driver& woofer = project.Role(Driver_role::low);
    woofer.model = Driver_model_kind::parameters;
    woofer.parameters = Driver_parameters{5.6, 0.45, Resonance{38, 0.42, 3.1}};
    woofer.networks = {true, 1.25, false};
    Project_driver& midrange = project.Role(Driver_role::mid);
    midrange.parameters = Driver_parameters{6.2, 0.25, std::nullopt};
    midrange.reversed = true;
    Project_driver& tweeter = project.Role(Driver_role::high);
    tweeter.model = Driver_model_kind::measured;
    tweeter.measurement = Project_measurement{"tweeter.zma", Tweeter_samples()};
    tweeter.networks = {false, 1, true};
    tweeter.pad = {Pad_kind::l_pad, 3.5};
    project.parts = {E_series::E12, true, false};
    return project;
}

// A woofer's response with its own phase: 88 dB falling 12 dB/octave below
// 60 Hz and 12 dB/octave above 2 kHz, in whole dB and degrees at octaves.
inline Measured_response Woofer_response() {
    return {{{30, 76, 170},
             {60, 88, 90},
             {120, 88, 20},
             {250, 88, 0},
             {500, 88, -15},
             {1000, 88, -40},
             {2000, 88, -90},
             {4000, 76, -170},
             {8000, 64, -250}},
            true};
}

// The three-way example sounding: the woofer with its file's phase, 25 mm
// behind the tweeter, on a 240 mm baffle; the tweeter's file without phase,
// so its minimum phase with a 12 dB/octave low tail, 2.5 dB down.
inline Project Three_way_sounding_example() {
    Project project = Three_way_example();
    Project_acoustics& woofer = project.Role(Driver_role::low).acoustics;
    woofer.frd = Project_frd{"woofer.frd", Woofer_response()};
    woofer.offset_mm = 25;
    woofer.baffle_width_mm = 240;
    Project_acoustics& tweeter = project.Role(Driver_role::high).acoustics;
    tweeter.frd = Project_frd{
        "tweeter.frd",
        {{{1000, 80, 0}, {2000, 89, 0}, {4000, 91, 0}, {8000, 91, 0}, {16000, 88, 0}}, false}};
    tweeter.phase = Phase_choice::minimum;
    tweeter.tails.low_db_per_octave = 12;
    tweeter.sensitivity_shift_db = -2.5;
    return project;
}

} // namespace velmora::test
