/*
 * Settles the path and format of a file to save, without writing it. The dialog's answer passes
 * through With_suffix before the check for an existing file, so the question concerns the final
 * path.
 */
#include "Save_in_format.h"

#include "Save_dialog_folder.h"
#include "Save_report.h"
#include "User_interaction.h"
#include "Window_texts.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

QString With_suffix(const QString& path, const QString& wanted, const QStringList& suffixes) {
    // Lower case for the comparison only: "a.PNG" stays as it is when "png" is wanted.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == wanted)
        return path;
    for (const QString& other : suffixes)
        if (suffix == other)
            return path.left(path.size() - suffix.size()) + wanted;
    // An unlisted ending counts as part of the name: "v1.2" becomes "v1.2.svg".
    return path + QLatin1Char('.') + wanted;
}

std::optional<Save_target> Ask_save_target(User_interaction& interaction, QWidget* parent,
                                           const File_formats& formats, const QString& offered_name,
                                           Last_save& last) {
    Save_dialog_settings settings;
    settings.title = formats.title;
    settings.filters = formats.filters;
    // The list of suffixes must not be empty, here and where the format indexes it below.
    settings.default_suffix = formats.suffixes.first();
    settings.file_name =
        last.folder.isEmpty() ? offered_name : QDir(last.folder).filePath(offered_name);
    settings.folder = Save_dialog_folder(settings.file_name);
    settings.filter = last.format;
    const Chosen_file chosen = interaction.Ask_save_file(parent, settings);
    if (chosen.path.isEmpty())
        return std::nullopt;
    // A filter index outside the suffixes falls back to the first format.
    last.format = chosen.filter >= 0 && chosen.filter < formats.suffixes.size() ? chosen.filter : 0;
    const QString path = With_suffix(chosen.path, formats.suffixes[last.format], formats.suffixes);
    last.folder = QFileInfo(path).absolutePath();
    if (QFileInfo(path).isFile() &&
        !interaction.Confirm(parent, QString::fromStdString(Overwrite_question(path.toStdString())),
                             QString::fromUtf8(attention_caption)))
        return std::nullopt;
    return Save_target{path, last.format};
}

} // namespace velmora
