// Bringing a project file of an older format version up to the current one,
// JSON to JSON, one version at a time, before it is read.
//
// To release format version N + 1: raise project_format_version
// (Project_file.h); change the reader and the writer to the new shape; add
// a step {N, Version_N_to_N_plus_1} to Format_steps() that turns a version N
// document into the new shape (it leaves alone what it does not recognise,
// and throws nothing: the reader refuses that later, naming the field); keep
// tests/project/fixtures/project_vN.json, add project_vN+1.json and list it
// in the test's goldens; describe the change in docs/project-format.md.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <span>

namespace velmora {

struct Format_step {
    int from_version;                                   // turns a document of this version
    nlohmann::json (*to_next)(nlohmann::json document); // into one of from_version + 1
};

// The steps of this program, one for each version before
// project_format_version: from 1 to 2, the drivers by role (Version_1_to_2);
// from 2 to 3, each driver's acoustics (Version_2_to_3).
std::span<const Format_step> Format_steps();

// Version 1 kept the drivers by position, "drivers": [BA1, BA2, BA3];
// version 2 keeps them by role, "drivers": {"low": ..., "mid": ..., "high":
// ...}. The circuit's drivers take their roles in it (Circuit_mode::roles);
// the positions it has no driver at take the roles it leaves free, from low
// to high, so nothing of the file is lost (circuit 1: BA1 high, BA2 low, BA3
// mid; circuits 2 to 5: BA3 mid). A circuit that is not one of the program's
// takes circuit 6's order, and the reader refuses its number. Drivers that
// are not a list of three are left as they are, for the reader to refuse.
nlohmann::json Version_1_to_2(nlohmann::json document);

// Version 3 gives each driver "acoustics": a version 2 driver gets none,
// no response and the defaults ({"frd": null, "phase": "file", "tails":
// {both null}, "sensitivity_shift_db": 0, "offset_mm": 0,
// "baffle_width_mm": null}). Drivers that are not an object of objects are
// left as they are, for the reader to refuse.
nlohmann::json Version_2_to_3(nlohmann::json document);

// `document`, of format version `version`, turned into version `current` by
// the steps of `steps` from `version` on, in order, with "format_version" set
// after each step. Nothing when a version on the way has no step (a version
// below the first); `document` unchanged when `version` is `current`.
std::optional<nlohmann::json> Migrated(nlohmann::json document, int version, int current,
                                       std::span<const Format_step> steps);

} // namespace velmora
