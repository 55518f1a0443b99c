#include "Help_viewer.h"

#include "Desktop_open.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <array>

namespace velmora {
namespace {

struct Known_viewer {
    Help_viewer viewer;
    const char* program;
    const char* desktop_entry;
};

// In the order they are tried when the desktop has none of them as its own.
constexpr std::array<Known_viewer, 2> known_viewers{{
    {Help_viewer::xchm, "xchm", "xchm.desktop"},
    {Help_viewer::kchmviewer, "kchmviewer", "kchmviewer.desktop"},
}};

const Known_viewer& Known(Help_viewer viewer) {
    for (const Known_viewer& known : known_viewers)
        if (known.viewer == viewer)
            return known;
    return known_viewers[0];
}

// Both viewers want the page as a path from the root of the file.
QString Rooted(const QString& page) {
    return page.startsWith(u'/') ? page : u'/' + page;
}

// The desktop entry of the desktop's opener of compiled help; empty when
// there is none or xdg-mime cannot say.
QString Desktop_default_for_help() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/vnd.ms-htmlhelp")});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished();
        return QString();
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

bool Installed(Help_viewer viewer) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(Known(viewer).program)).isEmpty();
}

} // namespace

std::optional<Help_viewer> Viewer_of_desktop_entry(const QString& desktop_entry) {
    for (const Known_viewer& known : known_viewers)
        if (desktop_entry == QLatin1String(known.desktop_entry))
            return known.viewer;
    return std::nullopt;
}

std::optional<Help_viewer> Chosen_help_viewer(const QString& desktop_default,
                                              const std::function<bool(Help_viewer)>& installed) {
    const std::optional<Help_viewer> own = Viewer_of_desktop_entry(desktop_default);
    if (own && installed(*own))
        return own;
    for (const Known_viewer& known : known_viewers)
        if (installed(known.viewer))
            return known.viewer;
    return std::nullopt;
}

// xchm reads "file:" and the file's address, then "#xchm:" and the page;
// kchmviewer takes the page as an option before the file.
Command_line Help_command(Help_viewer viewer, const QString& help_file, const QString& page) {
    const QString program = QString::fromLatin1(Known(viewer).program);
    if (page.isEmpty())
        return {program, {help_file}};
    switch (viewer) {
    case Help_viewer::xchm:
        return {program,
                {QUrl::fromLocalFile(help_file).toString(QUrl::FullyEncoded) +
                 QStringLiteral("#xchm:") + Rooted(page)}};
    case Help_viewer::kchmviewer:
        return {program, {QStringLiteral("-showPage"), Rooted(page), help_file}};
    }
    return {program, {help_file}};
}

void Open_help_page(const QString& help_file, const QString& page) {
    const QString path = QFileInfo(help_file).absoluteFilePath();
    const std::optional<Help_viewer> viewer =
        Chosen_help_viewer(Desktop_default_for_help(), &Installed);
    if (viewer) {
        const Command_line command = Help_command(*viewer, path, page);
        if (QProcess::startDetached(command.program, command.arguments))
            return;
    }
    Open_with_desktop(QUrl::fromLocalFile(path));
}

} // namespace velmora
