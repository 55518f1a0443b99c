// A Project as the JSON document of the current format version, and back.
// Used by Project_file.cpp; the names of the fields are written down in
// docs/project-format.md.
#pragma once

#include "Project.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace velmora {

// A document that is not the current shape, with the Russian message that
// names the field: "Поле drivers/high/pad/kind: ...", "Нет поля inputs/circuit.".
class Field_refused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Every field of the current format version, "format" and "format_version"
// included.
nlohmann::json Json_of(const Project& project);

// The project a document of the current shape holds, its values unchecked
// beyond their types and names (Project_problem checks the rest). Throws
// Field_refused for a field that is missing, of the wrong type, not one of
// the format's or holding a name the format does not know.
Project Project_from_json(const nlohmann::json& document);

} // namespace velmora
