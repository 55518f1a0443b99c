/*
 * Builds the FRD, ZMA and CSV exports of a design in memory, then writes them to disk. The two
 * steps are separate: the first touches no file and yields paths with their contents, the second
 * takes that list. Both report failure as a message.
 */
#include "Export_files.h"

#include "Acoustic_export.h"
#include "Report_file.h"

#include <filesystem>
#include <system_error>

namespace velmora {

std::variant<std::vector<Export_file>, std::string> Export_files_of(const Options& options,
                                                                    const Design& design) {
    const auto frequencies =
        Log_spaced_frequencies(options.range.low, options.range.high, options.range.count);
    // One sweep feeds all the exports, so they share the same frequencies.
    const Sweep_export sweep = Sweep_export_of(design, Parts_of(design), frequencies);
    std::vector<Export_file> files;
    if (options.export_frd_dir) {
        const std::filesystem::path folder(*options.export_frd_dir);
        // Drivers without a response are skipped; only a missing sum is an error, and it drops the
        // files gathered so far.
        for (std::size_t i = 0; i < sweep.driver_marks.size(); ++i)
            if (auto text = Frd_text(sweep, i))
                files.push_back({(folder / (sweep.driver_marks[i] + ".frd")).string(), *text});
        if (auto text = Frd_text(sweep, std::nullopt))
            files.push_back({(folder / "sum.frd").string(), *text});
        else
            return std::string("--export-frd: no driver has a response (--frd)");
    }
    if (options.export_zma_file)
        files.push_back({*options.export_zma_file, Zma_text(sweep)});
    if (options.export_csv_file)
        files.push_back({*options.export_csv_file, Csv_text(sweep)});
    return files;
}

std::optional<std::string> Write_export_files(const std::vector<Export_file>& files,
                                              bool overwrite) {
    // All paths are checked before anything is written, so one existing file stops the whole
    // export. Folders may already have been made by then.
    for (const Export_file& file : files) {
        std::error_code error;
        if (!overwrite && std::filesystem::exists(file.path, error))
            return file.path + ": the file exists; --overwrite replaces it";
        const auto folder = std::filesystem::path(file.path).parent_path();
        // create_directories returns false for a folder that already exists, hence the
        // is_directory test first. A bare file name has no folder to make.
        if (!folder.empty() && !std::filesystem::is_directory(folder, error) &&
            !std::filesystem::create_directories(folder, error))
            return folder.string() + ": the folder cannot be made";
    }
    for (const Export_file& file : files) {
        const Save_result saved = Write_report_file(QString::fromStdString(file.path), file.bytes);
        if (!saved.Saved())
            return file.path + ": " + saved.message;
    }
    return std::nullopt;
}

} // namespace velmora
