// Asking where to save a file that can be written in one of several formats
// (pictures as PNG or SVG, the build sheet as PDF or CSV): the save dialog
// with the formats as its filters, the name given the chosen format's
// suffix, and the question before a file is replaced. The last folder and
// format are remembered for the next time while the program runs.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace velmora {

class User_interaction;

struct File_formats {
    QString title;        // the dialog's
    QStringList filters;  // "Изображения PNG (*.png)", one per format
    QStringList suffixes; // "png", in the order of the filters; the first is the default
};

// Where the last file was saved, and in which format (an index of the filters).
struct Last_save {
    QString folder;
    int format = 0;
};

struct Save_target {
    QString path; // with the suffix of its format
    int format = 0;
};

// The path with `wanted` as its suffix: another of `suffixes` is replaced,
// any other name gets it added.
QString With_suffix(const QString& path, const QString& wanted, const QStringList& suffixes);

// Asks for a file to save, offering `offered_name` in the last folder (or the
// folder Save_dialog_folder gives) and the last format, and asks before an
// existing file is replaced. Nothing when the user cancels either question;
// `last` then keeps the choice made in the dialog.
std::optional<Save_target> Ask_save_target(User_interaction& interaction, QWidget* parent,
                                           const File_formats& formats, const QString& offered_name,
                                           Last_save& last);

} // namespace velmora
