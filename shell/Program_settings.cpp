/*
 * Hands out a fresh QSettings on each call, backed by an INI file while a non-empty path is
 * stored, otherwise by the user's own settings.
 */
#include "Program_settings.h"

namespace velmora {
namespace {

QString& Settings_file() {
    static QString path;
    return path;
}

} // namespace

std::unique_ptr<QSettings> Program_settings() {
    if (!Settings_file().isEmpty())
        return std::make_unique<QSettings>(Settings_file(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
}

void Use_settings_file(const QString& path) {
    Settings_file() = path;
}

} // namespace velmora
