// Opening the help at a page: each viewer's command line, which viewer is
// chosen, and the way from the desktop's choice (xdg-mime) to a started
// viewer, with stand-in viewers that write down their arguments.
#include "Help_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using velmora::Help_viewer;

// Lets QtTest keep a Help_viewer in a data column and fetch it again; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Help_viewer)

namespace {

// The spaces matter: they must be percent-encoded in a URL but stay as they are in a plain path
// argument.
const QString help_file = QStringLiteral("/opt/velmora/Help for Velmora.chm");

// False when the file can't be opened or is written short. The QFile closes on return, which a
// script needs before it can be run: Linux refuses to execute a file still open for writing.
bool Write(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

// QtTest runs each slot once per row of the slot with the same name plus _data, so the names of a
// pair must stay in step.
class Test_help_viewer : public QObject {
    Q_OBJECT
  private slots:
    void command_line_data();
    void command_line();
    void chosen_viewer_data();
    void chosen_viewer();
    void desktop_s_choice_starts_a_viewer_at_the_page_data();
    void desktop_s_choice_starts_a_viewer_at_the_page();
};

// The page forms are those the viewers were seen to open (xchm 1.35,
// kchmviewer 7.7): xchm wants "file:" before the file and the page from the
// root; kchmviewer opens no "file::/page" and takes -showPage.
void Test_help_viewer::command_line_data() {
    QTest::addColumn<Help_viewer>("viewer");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    const QString encoded = QStringLiteral("file:///opt/velmora/Help%20for%20Velmora.chm");
    QTest::newRow("xchm, a page") << Help_viewer::xchm << help_file << "response.html"
                                  << "xchm" << QStringList{encoded + "#xchm:/response.html"};
    // A page that already starts with a slash must not get a second one.
    QTest::newRow("xchm, a page from the root")
        << Help_viewer::xchm << help_file << "/response.html"
        << "xchm" << QStringList{encoded + "#xchm:/response.html"};
    // A bare # in the folder name would begin the fragment too early, and a bare % would read as
    // an escape, so they become %23 and %25. Cyrillic letters are encoded byte by byte from UTF-8:
    // П gives %D0%9F.
    QTest::newRow("xchm, a folder with Cyrillic, # and %")
        << Help_viewer::xchm << QStringLiteral("/tmp/Папка #1 100%/Help for Velmora.chm")
        << "winding.html"
        << "xchm"
        << QStringList{"file:///tmp/%D0%9F%D0%B0%D0%BF%D0%BA%D0%B0%20%231%20100%25/"
                       "Help%20for%20Velmora.chm#xchm:/winding.html"};
    // Without a page there is no fragment to add, and the file goes as a plain, unencoded path.
    QTest::newRow("xchm, the start page") << Help_viewer::xchm << help_file << ""
                                          << "xchm" << QStringList{help_file};
    // The page gets its leading slash here too, but the file stays a plain path and comes last.
    QTest::newRow("kchmviewer, a page")
        << Help_viewer::kchmviewer << help_file << "response.html"
        << "kchmviewer" << QStringList{"-showPage", "/response.html", help_file};
    QTest::newRow("kchmviewer, the start page") << Help_viewer::kchmviewer << help_file << ""
                                                << "kchmviewer" << QStringList{help_file};
}

void Test_help_viewer::command_line() {
    QFETCH(Help_viewer, viewer);
    QFETCH(QString, file);
    QFETCH(QString, page);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const velmora::Command_line command = velmora::Help_command(viewer, file, page);
    QCOMPARE(command.program, program);
    QCOMPARE(command.arguments, arguments);
}

void Test_help_viewer::chosen_viewer_data() {
    QTest::addColumn<QString>("desktop_default");
    // The viewers travel as ints, a list type QtTest columns already know, and are compared as
    // ints below.
    QTest::addColumn<QList<int>>("installed");
    QTest::addColumn<int>("chosen"); // -1: none, through the desktop
    const int xchm = static_cast<int>(Help_viewer::xchm);
    const int kchmviewer = static_cast<int>(Help_viewer::kchmviewer);
    QTest::newRow("desktop's xchm") << "xchm.desktop" << QList{xchm, kchmviewer} << xchm;
    QTest::newRow("desktop's kchmviewer")
        << "kchmviewer.desktop" << QList{xchm, kchmviewer} << kchmviewer;
    QTest::newRow("desktop's viewer not installed") << "kchmviewer.desktop" << QList{xchm} << xchm;
    QTest::newRow("another desktop viewer: the first installed")
        << "other-viewer.desktop" << QList{kchmviewer} << kchmviewer;
    // The order in this list is lost in the set that chosen_viewer builds, so xchm must win by the
    // preference of Chosen_help_viewer itself.
    QTest::newRow("no desktop viewer: xchm first") << "" << QList{kchmviewer, xchm} << xchm;
    QTest::newRow("none installed") << "xchm.desktop" << QList<int>{} << -1;
}

void Test_help_viewer::chosen_viewer() {
    QFETCH(QString, desktop_default);
    QFETCH(QList<int>, installed);
    QFETCH(int, chosen);
    const std::set<int> present(installed.begin(), installed.end());
    // The lambda takes the place of a look at the installed programs, so the result doesn't depend
    // on the machine. An empty result is mapped to -1 to fit the int column.
    const auto viewer = velmora::Chosen_help_viewer(
        desktop_default, [&](Help_viewer v) { return present.count(static_cast<int>(v)) > 0; });
    QCOMPARE(viewer ? static_cast<int>(*viewer) : -1, chosen);
}

void Test_help_viewer::desktop_s_choice_starts_a_viewer_at_the_page_data() {
    QTest::addColumn<QString>("desktop_default");
    QTest::addColumn<QString>("started");
    QTest::newRow("xchm") << "xchm.desktop"
                          << "xchm";
    QTest::newRow("kchmviewer") << "kchmviewer.desktop"
                                << "kchmviewer";
    QTest::newRow("another viewer: xchm") << "other-viewer.desktop"
                                          << "xchm";
}

// Both stand-ins lie first on PATH; the desktop's choice is made in a
// configuration of the test's own, with no desktop session to lead xdg-mime
// elsewhere.
void Test_help_viewer::desktop_s_choice_starts_a_viewer_at_the_page() {
    QFETCH(QString, desktop_default);
    QFETCH(QString, started);
    // Looked up before PATH is changed, and before anything is written to disk.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        QSKIP("xdg-mime (xdg-utils) is not installed");
    QTemporaryDir root;
    const QDir dir(root.path());
    for (const char* folder : {"bin", "received", "config", "data/applications", "Справка"})
        QVERIFY(dir.mkpath(QString::fromUtf8(folder)));
    for (const QString& viewer : {QStringLiteral("xchm"), QStringLiteral("kchmviewer")}) {
        const QString received = dir.filePath(QStringLiteral("received/") + viewer);
        const QString script = dir.filePath(QStringLiteral("bin/") + viewer);
        // The script writes one argument per line into a .part file and then renames it, so the
        // file waited for below appears only when complete. arg puts the path in place of each %1
        // and leaves %s alone.
        QVERIFY(Write(script, QStringLiteral("#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done "
                                             ">'%1.part' && mv '%1.part' '%1'\n")
                                  .arg(received)
                                  .toUtf8()));
        // The shell has to read the script as well as the system execute it, so both rights are
        // needed; a newly written file has no execute right.
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(Write(dir.filePath(QStringLiteral("data/applications/%1.desktop").arg(viewer)),
                      QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%1 %f\n"
                                     "MimeType=application/vnd.ms-htmlhelp;\n")
                          .arg(viewer)
                          .toUtf8()));
    }
    QVERIFY(Write(dir.filePath(QStringLiteral("data/applications/other-viewer.desktop")),
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\n"
                  "MimeType=application/vnd.ms-htmlhelp;\n"));
    // mimeapps.list under XDG_CONFIG_HOME names the default application for a MIME type, which is
    // how the row's choice reaches xdg-mime.
    QVERIFY(Write(dir.filePath(QStringLiteral("config/mimeapps.list")),
                  ("[Default Applications]\napplication/vnd.ms-htmlhelp=" + desktop_default + "\n")
                      .toUtf8()));
    const QString file = dir.filePath(QStringLiteral("Справка/Help for Velmora.chm"));
    QVERIFY(Write(file, "ITSF"));
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "XDG_SESSION_DESKTOP"})
        qunsetenv(name);
    const QByteArray path = qgetenv("PATH");
    // Put in front of the old PATH, not in its place: xdg-mime, sh and mv must still be found.
    qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + path);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));

    velmora::Open_help_page(file, QStringLiteral("response.html"));
    // Restored before the first check that could leave the function, so a failing row doesn't pass
    // its temporary folder on to the next. The two XDG variables are set anew in each row.
    qputenv("PATH", path);

    const QString received = dir.filePath(QStringLiteral("received/") + started);
    // The viewer is a process of its own, so its file may appear after the call has returned; the
    // check is repeated for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(received), 20000);
    QFile arguments(received);
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    // The text ends in a line feed, which would otherwise give an empty last entry.
    const QStringList lines =
        QString::fromUtf8(arguments.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const Help_viewer viewer =
        started == QStringLiteral("xchm") ? Help_viewer::xchm : Help_viewer::kchmviewer;
    // The expected arguments come from Help_command, whose exact forms command_line checks; here
    // it matters that they arrive unchanged, spaces and Cyrillic included.
    QCOMPARE(lines, velmora::Help_command(viewer, file, QStringLiteral("response.html")).arguments);
    // One file means that the other viewer has left nothing and that no .part file remains.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("received"))).entryList(QDir::Files).size(), 1);
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(Test_help_viewer)
#include "test_help_viewer.moc"
