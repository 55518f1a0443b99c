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

Save_result Write_report_file(const QString& path, const std::string& bytes) {
    using Kind = Save_result::Kind;
    switch (Save_report_file(path, bytes)) {
    case Save_outcome::saved:
        return {};
    case Save_outcome::create_failed:
        return {Kind::create_failed, create_failed_message};
    case Save_outcome::write_failed:
        break;
    }
    return {Kind::write_failed, write_failed_message};
}

Save_result Save_report(const QString& path, int circuit, const Input_texts& inputs,
                        const Value_texts& values, std::string_view decimal_separator) {
    Winding_texts windings;
    for (auto& set : windings)
        set.fill("0");
    Save_result result =
        Estimate_into(circuit, inputs.impedance, values, decimal_separator, windings);
    if (!result.Saved())
        return result;
    std::string bytes;
    result = Encode_report(Texts_of_report(circuit, inputs, values, windings), bytes);
    if (!result.Saved())
        return result;
    return Write_report_file(path, bytes);
}

} // namespace velmora
