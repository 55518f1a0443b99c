// Where the program keeps what it remembers between runs (the places of its
// windows): one file of the user's, ~/.config/Velmora/Velmora.conf
// ($XDG_CONFIG_HOME/Velmora/Velmora.conf when that is set).
#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace velmora {

// The settings, organization "Velmora" and application "Velmora" whatever
// the application object is called. Reading a file that cannot be read gives
// no values; a failed write leaves the file as it was (QSettings::status()).
std::unique_ptr<QSettings> Program_settings();

// Tests: the settings go to the INI file `path` instead, so that nothing of
// the user's is read or written; an empty path goes back to the user's file.
void Use_settings_file(const QString& path);

} // namespace velmora
