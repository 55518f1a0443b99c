// Writing the report's bytes to a file without ever leaving an existing file
// half written: a temporary file beside the target replaces it only once all
// bytes are written and flushed. Uses QtCore (QSaveFile); the core libraries
// do not.
#pragma once

#include "Save_report.h"

#include <QString>
#include <string>

namespace velmora {

enum class Save_outcome {
    saved,
    create_failed, // read-only file, a folder's name, a folder where nothing can be created
    write_failed   // writing, flushing or committing failed; the target is untouched
};

Save_outcome Save_report_file(const QString& path, const std::string& bytes);

// The report's bytes written to `path`, with the message of a failure.
Save_result Write_report_file(const QString& path, const std::string& bytes);

// The whole save of calculated results with no window: the estimates of the
// circuit's coils, the report's texts (winding labels that are not estimated
// keep their start text "0"), its bytes and the file.
Save_result Save_report(const QString& path, int circuit, const Input_texts& inputs,
                        const Value_texts& values, std::string_view decimal_separator);

} // namespace velmora
