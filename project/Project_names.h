// The names the project file gives a driver's role, its model, a pad's kind
// the parts series and a response's phase: one table each, read and written alike.
#pragma once

#include "Circuit_table.h"
#include "Design.h"

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

template <typename Value> struct Named {
    Value value;
    std::string_view name;
};

// In the order the roles are numbered.
inline constexpr std::array<Named<Driver_role>, role_count> role_names{{
    {Driver_role::low, "low"},
    {Driver_role::mid, "mid"},
    {Driver_role::high, "high"},
}};

inline constexpr std::array<Named<Driver_model_kind>, 3> model_names{{
    {Driver_model_kind::resistor, "resistor"},
    {Driver_model_kind::parameters, "parameters"},
    {Driver_model_kind::measured, "measured"},
}};

inline constexpr std::array<Named<Pad_kind>, 3> pad_names{{
    {Pad_kind::none, "none"},
    {Pad_kind::l_pad, "l_pad"},
    {Pad_kind::series_resistor, "series_resistor"},
}};

inline constexpr std::array<Named<Coil_model>, 2> voice_coil_names{{
    {Coil_model::lossy, "lossy"},
    {Coil_model::plain, "plain"},
}};

inline constexpr std::array<Named<Phase_choice>, 2> phase_names{{
    {Phase_choice::from_file, "file"},
    {Phase_choice::minimum, "minimum"},
}};

// Nothing: the calculated values.
inline constexpr std::array<Named<std::optional<E_series>>, 4> series_names{{
    {std::nullopt, "calculated"},
    {E_series::E6, "E6"},
    {E_series::E12, "E12"},
    {E_series::E24, "E24"},
}};

// The name of `value` in `table`; every value of the enumerations has one.
template <typename Value, std::size_t n>
std::string_view Name_in(const std::array<Named<Value>, n>& table, const Value& value) {
    for (const Named<Value>& entry : table)
        if (entry.value == value)
            return entry.name;
    return {};
}

inline std::string_view Name_of(Driver_role role) {
    return Name_in(role_names, role);
}
inline std::string_view Name_of(Driver_model_kind kind) {
    return Name_in(model_names, kind);
}
inline std::string_view Name_of(Pad_kind kind) {
    return Name_in(pad_names, kind);
}
inline std::string_view Name_of(Coil_model coil) {
    return Name_in(voice_coil_names, coil);
}
inline std::string_view Name_of(Phase_choice phase) {
    return Name_in(phase_names, phase);
}
inline std::string_view Name_of(const std::optional<E_series>& series) {
    return Name_in(series_names, series);
}

} // namespace velmora
