/*
 * Picks the save dialog's starting folder by testing the candidates in order, where an empty
 * result means no folder needs to be imposed.
 */
#include "Save_dialog_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velmora {

QString Save_dialog_folder(const QString& offered_name) {
    if (QDir::isAbsolutePath(offered_name))
        return QString();
    const QFileInfo current(QDir::currentPath());
    if (current.isDir() && current.isWritable())
        return QString();
    // The location may be named without existing, hence the directory check.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace velmora
