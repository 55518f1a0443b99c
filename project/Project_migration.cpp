#include "Project_migration.h"

#include <algorithm>

namespace velmora {

std::span<const Format_step> Format_steps() {
    return {};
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
        document["format_version"] = ++version;
    }
    return document;
}

} // namespace velmora
