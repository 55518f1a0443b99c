// Writing the report's bytes to a file without ever leaving an existing file
// half written: a temporary file beside the target replaces it only once all
// bytes are written and flushed. Uses QtCore (QSaveFile); the core libraries
// do not.
#pragma once

#include <QString>
#include <string>

namespace velmora {

enum class Save_outcome {
    saved,
    create_failed, // read-only file, a folder's name, a folder where nothing can be created
    write_failed   // writing, flushing or committing failed; the target is untouched
};

Save_outcome Save_report_file(const QString& path, const std::string& bytes);

} // namespace velmora
