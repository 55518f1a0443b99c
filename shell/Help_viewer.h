// Opening the compiled help at a page inside it. Of the viewers of compiled
// help, xchm and kchmviewer take a page on their command line; any other
// viewer gets the file alone, through the desktop, and shows its start page.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora {

enum class Help_viewer { xchm, kchmviewer };

struct Command_line {
    QString program;
    QStringList arguments;
    friend bool operator==(const Command_line&, const Command_line&) = default;
};

// The viewer that a desktop entry of its Debian package starts
// ("xchm.desktop", "kchmviewer.desktop"); nothing for any other entry and for
// an empty text.
std::optional<Help_viewer> Viewer_of_desktop_entry(const QString& desktop_entry);

// The desktop's own opener of compiled help when it is one of the viewers
// above and is installed; otherwise the first of them that is installed,
// xchm before kchmviewer; nothing when neither is.
std::optional<Help_viewer> Chosen_help_viewer(const QString& desktop_default,
                                              const std::function<bool(Help_viewer)>& installed);

// The command that opens `help_file` (an absolute path) at `page`, a path
// inside the file such as "response.html" or "/response.html"; an empty page
// is the file's start page. `program` is the viewer's name, looked up on
// PATH when started.
Command_line Help_command(Help_viewer viewer, const QString& help_file, const QString& page);

// Opens `help_file` at `page` with the chosen viewer, started detached so
// that it outlives the program. With no such viewer, or when it cannot be
// started, the desktop opens the file at its start page. Returns at once
// (after asking the desktop which viewer is its own, `xdg-mime`, at most a
// few seconds); what the viewer then does is not reported. The caller
// checks that the file exists.
void Open_help_page(const QString& help_file, const QString& page);

} // namespace velmora
