// The help file beside the executable, the two web addresses and the About
// window, as the main window's menu commands hand them on.
#include "Site_settings.h"
#include "Unit_About_program.h"
#include "Window_under_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The name contains spaces, which matters where it becomes part of a URL.
const QString help_name = QStringLiteral("Help for Velmora.chm");
const QString help_missing = QStringLiteral(
    "Файл справки \"Help for Velmora.chm\" в папке с исполняемым файлом не найден. Для "
    "исправления данной ситуации либо переустановите программу, либо найдите файл \"Help for "
    "Velmora.chm\" и самостоятельно поместите его в папку с данной программой.");

// Makes an empty file, closed when the QFile goes out of scope; its existence is what the tests
// need. The function returns void because QVERIFY leaves it with a plain return on failure.
void Create(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class Test_main_window_help : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void help_file_beside_the_executable_opens();
    void help_file_elsewhere_is_not_found();
    void web_addresses_open_data();
    void web_addresses_open();
    void about_window_is_shown_modally_and_destroyed();

  private:
    QString Help_beside_the_executable() const;

    std::unique_ptr<Window_under_test> w;
    // Deleted from disk with its contents when the pointer is reset.
    std::unique_ptr<QTemporaryDir> start_folder;
};

// The test starts from a working folder of its own, as a user may start the
// program from anywhere.
void Test_main_window_help::init() {
    w = std::make_unique<Window_under_test>();
    start_folder = std::make_unique<QTemporaryDir>();
    // The working folder belongs to the whole process and the help command changes it, so it is
    // set again before each test.
    QVERIFY(QDir::setCurrent(start_folder->path()));
}

// The help file beside the executable lies outside the temporary folder and has to be removed
// here; left behind, it would be found by the test that expects it missing. Where no file was
// created, the removal simply fails.
void Test_main_window_help::cleanup() {
    QFile::remove(Help_beside_the_executable());
    w.reset();
    start_folder.reset();
}

QString Test_main_window_help::Help_beside_the_executable() const {
    return QDir(QCoreApplication::applicationDirPath()).filePath(help_name);
}

void Test_main_window_help::help_file_beside_the_executable_opens() {
    Create(Help_beside_the_executable());
    w->Action("File_of_the_information_Menu")->trigger();
    QCOMPARE(w->interaction.calls.size(), 1);
    QCOMPARE(w->interaction.calls[0].kind, Recorded_call::open);
    // Compared as URLs, not as texts, so it makes no difference whether the spaces in the name are
    // written as %20.
    QCOMPARE(QUrl(w->interaction.calls[0].text), QUrl::fromLocalFile(Help_beside_the_executable()));
    // The command also moves the working folder from the temporary one to that of the executable.
    QCOMPARE(QDir::current(), QDir(QCoreApplication::applicationDirPath()));
}

// The file exists in the working folder only, so a search by bare name from there would find it.
// The message has to be the single call, and the working folder changes even though nothing is
// opened.
void Test_main_window_help::help_file_elsewhere_is_not_found() {
    Create(QDir(start_folder->path()).filePath(help_name));
    w->window->File_of_the_information_MenuClick();
    QCOMPARE(w->interaction.Texts(Recorded_call::message), QStringList({help_missing}));
    QCOMPARE(w->interaction.calls.size(), 1);
    QCOMPARE(QDir::current(), QDir(QCoreApplication::applicationDirPath()));
}

void Test_main_window_help::web_addresses_open_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QUrl>("address");
    QTest::newRow("site") << "To_visit_a_site_Menu"
                          << QUrl(QString::fromUtf8(velmora::site_address));
    QTest::newRow("forum") << "To_visit_a_forum_Menu"
                           << QUrl(QString::fromUtf8(velmora::forum_address));
}

void Test_main_window_help::web_addresses_open() {
    QFETCH(QString, item);
    QFETCH(QUrl, address);
    w->Action(item)->trigger();
    QCOMPARE(w->interaction.calls.size(), 1);
    QCOMPARE(w->interaction.calls[0].kind, Recorded_call::open);
    QCOMPARE(QUrl(w->interaction.calls[0].text), address);
    // Both sides of the comparison above come from the same constants, so an empty or malformed
    // address would pass it; this check catches that.
    QVERIFY(address.isValid() && !address.host().isEmpty());
}

// A fresh About window is shown modally over the main window, replaces the
// one in About_program while it is open, and is gone afterwards.
void Test_main_window_help::about_window_is_shown_modally_and_destroyed() {
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    bool shown = false;
    bool referenced = false;
    // Becomes null by itself when the window is destroyed, which is how the end of its life is
    // seen.
    QPointer<QWidget> about;
    // The menu command does not return while the modal window is open, so the window has to be
    // inspected and closed from a timer that runs inside its event loop. A tick that finds no
    // modal window does nothing, and the next one looks again.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            about = modal;
            shown = qobject_cast<TAbout_program*>(modal) != nullptr;
            // Has to be read while the window is open: afterwards the pointer is expected to be
            // null.
            referenced = About_program == modal;
            modal->close();
        }
    });
    closer.start(10);
    w->Action("About_the_program_Menu")->trigger();
    closer.stop();
    // Checked before about.isNull(), which would also hold if no window had ever appeared.
    QVERIFY(shown);
    QVERIFY(referenced);
    QVERIFY(about.isNull());
    QCOMPARE(About_program, nullptr);
    QVERIFY(w->interaction.calls.isEmpty());
}

QTEST_MAIN(Test_main_window_help)
#include "test_main_window_help.moc"
