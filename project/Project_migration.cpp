/*
 * Raises a parsed project document to a newer format by running one step per version. Migrated
 * looks up the step for the version at hand, hands the document over and stamps the new number,
 * until the wanted version is reached. The steps check the JSON types before they touch anything
 * and return a document of unexpected shape as it came.
 */
#include "Project_migration.h"

#include "Circuit_table.h"
#include "Project_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace velmora {

namespace {

using nlohmann::json;

// The circuit a version 1 document names, where it is one of the program's.
std::optional<int> Circuit_of(const json& document) {
    const auto inputs = document.find("inputs");
    if (inputs == document.end() || !inputs->is_object())
        return std::nullopt;
    const auto circuit = inputs->find("circuit");
    if (circuit == inputs->end() || !circuit->is_number_integer())
        return std::nullopt;
    // Read as 64 bits so that the range check sees the real number: 4294967297 narrowed to a
    // 32-bit int first could pass as circuit 1.
    const auto number = circuit->get<std::int64_t>();
    if (number < 1 || number > circuit_count)
        return std::nullopt;
    return static_cast<int>(number);
}

// The role each of version 1's positions BA1, BA2, BA3 takes.
std::array<Driver_role, max_drivers> Roles_of_positions(int circuit) {
    const auto used = Mode_of_circuit(circuit).roles;
    std::array<Driver_role, max_drivers> roles{};
    std::copy(used.begin(), used.end(), roles.begin());
    // Filling goes on behind the circuit's own roles: with low and high in use, position starts at
    // 2 and mid lands there. A circuit's roles must be distinct, since a repeated one would leave
    // more free roles than places.
    std::size_t position = used.size();
    for (const auto& [role, name] : role_names)
        if (std::find(used.begin(), used.end(), role) == used.end())
            roles[position++] = role;
    return roles;
}

} // namespace

json Version_1_to_2(json document) {
    const auto drivers = document.find("drivers");
    if (drivers == document.end() || !drivers->is_array() || drivers->size() != max_drivers)
        return document;
    const auto roles = Roles_of_positions(Circuit_of(document).value_or(circuit_count));
    // The new object is filled apart because its values are moved out of the old list, which is
    // replaced only afterwards.
    json by_role = json::object();
    for (std::size_t position = 0; position < max_drivers; ++position)
        by_role[std::string(Name_of(roles[position]))] = std::move((*drivers)[position]);
    *drivers = std::move(by_role);
    return document;
}

json Version_2_to_3(json document) {
    const auto drivers = document.find("drivers");
    if (drivers == document.end() || !drivers->is_object())
        return document;
    // These literals fix the shape of version 3. A later format gets a step of its own, so this
    // one keeps producing what the next step expects.
    const json none = {{"frd", nullptr},
                       {"phase", "file"},
                       {"tails", {{"low_db_per_octave", nullptr}, {"high_db_per_octave", nullptr}}},
                       {"sensitivity_shift_db", 0.0},
                       {"offset_mm", 0.0},
                       {"baffle_width_mm", nullptr}};
    for (auto& [role, driver] : drivers->items())
        if (driver.is_object() && !driver.contains("acoustics"))
            driver["acoustics"] = none;
    return document;
}

std::span<const Format_step> Format_steps() {
    // Static, because the returned span only points at the array.
    static constexpr Format_step steps[] = {{1, Version_1_to_2}, {2, Version_2_to_3}};
    return steps;
}

std::optional<nlohmann::json> Migrated(nlohmann::json document, int version, int current,
                                       std::span<const Format_step> steps) {
    while (version < current) {
        const auto step = std::find_if(steps.begin(), steps.end(), [&](const Format_step& s) {
            return s.from_version == version;
        });
        if (step == steps.end())
            return std::nullopt;
        document = step->to_next(std::move(document));
        // The number rises by exactly one whatever the step did, so a step may not skip a version.
        // From 1 to 3, the stamps are 2 and then 3. The document has to be an object for this key
        // to be set.
        document["format_version"] = ++version;
    }
    return document;
}

} // namespace velmora
