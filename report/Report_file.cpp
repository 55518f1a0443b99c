#include "Report_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace velmora {

namespace {

// A symbolic link stays a link: the file it finally names is replaced.
QString Final_target(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// Writes everything and forces it to the medium before the commit:
// QSaveFile::commit() renames the temporary file over the target even when
// its own final flush failed, which would replace a good file with a
// truncated one on a full medium.
bool Write_all(QSaveFile& file, const std::string& bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(bytes.data(), size) == size && file.flush() && ::fsync(file.handle()) == 0;
}

} // namespace

Save_outcome Save_report_file(const QString& path, const std::string& bytes) {
    const QString target = Final_target(path);
    if (QFileInfo(target).isDir())
        return Save_outcome::create_failed;

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return Save_outcome::create_failed;
    if (!Write_all(file, bytes)) {
        file.cancelWriting();
        return Save_outcome::write_failed;
    }
    return file.commit() ? Save_outcome::saved : Save_outcome::write_failed;
}

} // namespace velmora
