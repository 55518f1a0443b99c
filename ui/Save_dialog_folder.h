// The folder the save dialog opens in.
#pragma once

#include <QString>

namespace velmora {

// While the dialog offers a name without a folder ("Save Velmora"), it opens
// in the current folder where that can be written. Where it cannot (after the
// help command, the current folder is the program's own), it opens in the
// user's documents folder, or in the home folder where there is none. Empty
// for the current folder, and for a name that has a folder of its own.
QString Save_dialog_folder(const QString& offered_name);

} // namespace velmora
