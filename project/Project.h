// A saved crossover design: what the main window's fields held and, for each
// role (the low, mid and high driver, Role_settings.h), the driver's model
// with its data, the networks across it, the pad before it and its polarity;
// the coils' wire and the parts choice; and what each driver sounds like.
// Measured impedances and pressure responses are kept whole, so a project needs no other file;
// parameters fitted to a measurement are not kept (Design_with fits them
// again), nor is a minimum phase (Design_with prepares it again). The amplifier's power is kept for
// the resistors' ratings. No Qt.
#pragma once

#include "Design.h"
#include "Driver_parameters.h"
#include "Measured_impedance.h"
#include "Role_settings.h"

#include <array>
#include <optional>
#include <string>

namespace velmora {

// The main window's fields, each as the number its typed text reads as.
struct Project_inputs {
    int circuit = 1;                       // 1 to circuit_count
    double impedance_ohm = 0;              // R, > 0 and finite
    double frequency_hz = 0;               // f (circuit 6: the LF crossover), > 0 and finite
    std::optional<double> mf_frequency_hz; // f_MF, > 0 and finite: circuit 6 has it, no other does
};

struct Project_measurement {
    std::string file_name;        // where the samples were read from, as the window showed it
    Measured_impedance impedance; // as Samples_problem requires
    Coil_model voice_coil = Coil_model::lossy; // the voice coil fitted to it
};

// The largest offset of a driver along the axis, either way, and the
// narrowest and widest baffle, mm; the steepest tail, dB per octave.
inline constexpr double largest_offset_mm = 2000;
inline constexpr double narrowest_baffle_mm = 50;
inline constexpr double widest_baffle_mm = 2000;
inline constexpr double steepest_tail_db_per_octave = 48;

// A driver's pressure response as it was read (Measured_response.h).
struct Project_frd {
    std::string file_name;      // where it was read from, as the window showed it
    Measured_response response; // as Response_problem requires
};

// What a driver sounds like, as Driver_acoustics holds it but for the
// prepared samples.
struct Project_acoustics {
    std::optional<Project_frd> frd; // nothing: the driver takes no part in the sound
    Phase_choice phase = Phase_choice::from_file;
    Phase_tails tails;                     // each 0 to 48 dB/octave, or nothing
    double sensitivity_shift_db = 0;       // finite
    double offset_mm = 0;                  // within ±largest_offset_mm
    std::optional<double> baffle_width_mm; // 50 to 2000, or nothing
};

struct Project_driver {
    Driver_model_kind model = Driver_model_kind::resistor;
    std::optional<Driver_parameters> parameters;    // the parameters model needs them
    std::optional<Project_measurement> measurement; // the measured model needs it
    Driver_networks networks;                       // zobel_k > 0 and finite
    Driver_pad pad;                                 // attenuation 0 to largest_pad_db
    bool reversed = false; // in the sum, in the project's circuit; unused for a role it lacks
    Project_acoustics acoustics;
};

struct Project {
    Project_inputs inputs;
    std::array<Project_driver, role_count> drivers; // by role: low, mid, high
    std::optional<bool> coil_resistance;            // nothing: the default
    Parts_choice parts;
    double amplifier_power_w = 100; // W into R, > 0 and finite (Design::amplifier_power_w)

    Project_driver& Role(Driver_role role) { return drivers[static_cast<std::size_t>(role)]; }
    const Project_driver& Role(Driver_role role) const {
        return drivers[static_cast<std::size_t>(role)];
    }
};

// The project of `design`, whose drivers are placed for circuit
// inputs.circuit, with the main window's fields `inputs`: each driver of
// that circuit in its role with its polarity, the roles it does not use as in
// `other_roles` and not reversed. A driver keeps its parameters and its
// measurement where they are usable (Parameters_problem, Samples_problem),
// and always those its model uses, so that Project_problem names what is
// wrong with them. Throws std::out_of_range for a circuit outside 1 to
// circuit_count.
Project Project_of(const Design& design, const Project_inputs& inputs,
                   const Role_settings& other_roles = {});

// Every role's driver of the project; a driver without parameters or a
// measurement gets empty ones, a measured impedance gets its parameters
// fitted (Fit_parameters) and a pressure response is prepared
// (Prepare_acoustics). Throws std::invalid_argument for a response that
// Response_problem refuses (Project_problem names it first).
Role_settings Role_settings_of(const Project& project);

// `design` with the drivers of `roles` (Role_settings_of(project)) placed
// for the project's circuit, their polarities, and the coil choice and
// parts choice. The circuit is left as it is: the caller calculates it from
// project.inputs through the main window. The amplifier's power is the
// project's. Throws as Project_of.
Design Design_with(const Project& project, const Role_settings& roles, Design design);
Design Design_with(const Project& project, Design design);

// A Russian message naming the first field that breaks the contract of the
// structs above, by its place in the file ("Поле drivers/mid/parameters: ..."),
// or nothing. The file reader refuses exactly such projects.
std::optional<std::string> Project_problem(const Project& project);

// Whether the two hold the same, every number to the bit (0 and -0 differ).
bool Same_project(const Project& a, const Project& b);

} // namespace velmora
