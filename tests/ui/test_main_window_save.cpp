// "Со&хранить как...": the refusal, the winding estimates in the hidden
// labels, the save dialog's settings, the overwrite question and the outcomes
// of writing the file.
#include "Save_report.h"
#include "Test_files.h"
#include "Window_under_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// The order matters: Texts() returns the labels' texts in this order, and the expected lists below
// are compared position by position.
const QStringList winding_l1{"Label_h", "Label_lprov", "Label_N", "Label_d", "Label_m"};
const QStringList winding_l3{"Label_h_L3", "Label_lprov_L3", "Label_N_L3", "Label_d_L3",
                             "Label_m_L3"};

// The message constants come as UTF-8 bytes, so they are decoded here before being compared with
// the recorded QString texts.
QString Message(const char* text) {
    return QString::fromUtf8(text);
}

// A folder that this user cannot write. File modes do not stop root, who gets
// a read-only file system mounted on the folder instead.
class Read_only_folder {
  public:
    // The members are initialised before this body runs, so Path() already names an existing
    // folder. Neither branch reports a failure here; a caller asks Unwritable() whether it worked.
    Read_only_folder() {
        if (::geteuid() == 0)
            mounted = ::mount("tmpfs", QFile::encodeName(Path()).constData(), "tmpfs", MS_RDONLY,
                              "size=4k") == 0;
        else
            QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ExeOwner);
    }
    // The body runs before the member folder is destroyed, so the mount is gone and the owner's
    // write permission is back by the time QTemporaryDir removes the folder. MNT_DETACH lets the
    // unmount succeed even if something still uses the folder.
    ~Read_only_folder() {
        if (mounted)
            ::umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
        QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Path() const { return folder.path(); }
    // Asks the file system for the result instead of relying on the constructor, so a mount
    // refused to root, as in a container without that right, shows up as a folder that is still
    // writable.
    bool Unwritable() const { return !QFileInfo(Path()).isWritable(); }

  private:
    QTemporaryDir folder;
    bool mounted = false;
};

} // namespace

// The tests drive a real main window whose dialogs and messages are replaced by a recorder:
// chosen_paths and answers are filled in beforehand, and calls and dialogs are read afterwards. Qt
// Test runs init() and cleanup() around every test function and every data row, so nothing carries
// over between them.
class Test_main_window_save : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void refuses_without_a_calculation();
    void refuses_after_an_edit();
    void saves_the_report_of_circuit_2();
    void dialog_offers_the_last_path_and_overwriting_asks_first();
    void cancelled_dialog_keeps_the_new_estimates();
    void first_dialog_opens_in_a_writable_folder_data();
    void first_dialog_opens_in_a_writable_folder();
    void three_way_report_estimates_both_coils();
    void decoupling_capacitor_has_no_estimate();
    void zero_inductance_stops_before_the_dialog();
    void unwritable_paths_report_the_failure_data();
    void unwritable_paths_report_the_failure();
    void text_outside_windows_1251_is_refused();

  private:
    // f_mf goes into Edit3 and stays "0" for the circuits that are calculated here from one
    // frequency; the three-way circuit 6 passes its second frequency in it.
    void Calculate(int circuit, const QString& r, const QString& f, const QString& f_mf = "0");
    QStringList Texts(const QStringList& labels) const;

    std::unique_ptr<Window_under_test> w;
    std::unique_ptr<QTemporaryDir> folder;
};

void Test_main_window_save::init() {
    w = std::make_unique<Window_under_test>();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void Test_main_window_save::cleanup() {
    w.reset();
    folder.reset();
}

// Brings the window to the state a save needs. Label_Flag holds the number of the calculated
// circuit, so comparing it with the requested one shows that the inputs were accepted and not
// refused.
void Test_main_window_save::Calculate(int circuit, const QString& r, const QString& f,
                                      const QString& f_mf) {
    // The fields are filled before the click because an edit after it makes the result stale, as
    // refuses_after_an_edit() shows.
    w->Set_text("Edit1", r);
    w->Set_text("Edit2", f);
    w->Set_text("Edit3", f_mf);
    w->Button(QStringLiteral("BitBtn%1").arg(circuit))->click();
    QCOMPARE(w->Text("Label_Flag"), QString::number(circuit));
    // Forgets what was recorded so far, so that the counts in the tests cover the save alone.
    w->interaction.calls.clear();
}

QStringList Test_main_window_save::Texts(const QStringList& labels) const {
    QStringList texts;
    for (const QString& label : labels)
        texts += w->Text(label);
    return texts;
}

// Exactly one call, a message, also proves that no dialog was opened and no file was asked for.
void Test_main_window_save::refuses_without_a_calculation() {
    w->window->Save_as_MenuClick();
    QCOMPARE(w->interaction.calls.size(), 1);
    QCOMPARE(w->interaction.Texts(Recorded_call::message),
             QStringList({Message(velmora::not_calculated_message)}));
}

// Changing 800 to 8000 leaves a finished calculation that no longer matches the fields, so it must
// be refused like a missing one. The save goes through the menu action here, which also covers its
// connection to the slot.
void Test_main_window_save::refuses_after_an_edit() {
    Calculate(2, "4", "800");
    w->Set_text("Edit2", QStringLiteral("8000"));
    w->Action("Save_as_Menu")->trigger();
    QCOMPARE(w->interaction.Texts(Recorded_call::message),
             QStringList({Message(velmora::not_calculated_message)}));
    QCOMPARE(w->interaction.Count(Recorded_call::save_dialog), 0);
    // The labels still hold "0", so the refusal comes before the winding estimates are made.
    QCOMPARE(Texts(winding_l1), QStringList({"0", "0", "0", "0", "0"}));
}

// The expected parts follow from 4 Ohm and 800 Hz: 1/(2π·800·4) is 49,74 µF and 4/(2π·800) is
// 0,796 mH. The winding values are read from the labels and then looked for in the file, so both
// must agree.
void Test_main_window_save::saves_the_report_of_circuit_2() {
    Calculate(2, "4", "800");
    const QString path = folder->filePath(QStringLiteral("report.txt"));
    w->interaction.chosen_paths = {path};
    w->window->Save_as_MenuClick();

    QCOMPARE(w->interaction.Count(Recorded_call::save_dialog), 1);
    QCOMPARE(w->interaction.calls.size(), 1); // a successful save says nothing
    const velmora::Save_dialog_settings& dialog = w->interaction.dialogs[0];
    QCOMPARE(dialog.title, QStringLiteral("Сохранение исходных данных и результатов расчёта"));
    QCOMPARE(dialog.filters, QStringList({"Текстовые документы (*.txt)", "Все файлы (*.*)"}));
    QCOMPARE(dialog.default_suffix, QStringLiteral("txt"));
    QCOMPARE(dialog.file_name, QStringLiteral("Save Velmora"));

    QCOMPARE(Texts(winding_l1), QStringList({"21", "24,2", "122", "1,60", "0,43"}));
    // This circuit leaves the second set of labels alone; only the three-way report fills it.
    QCOMPARE(Texts(winding_l3), QStringList({"0", "0", "0", "0", "0"}));
    const QByteArray report = Contents(path);
    // Counting "\r\n" in the raw bytes fixes both the number of lines and the Windows line ends.
    // The next check fixes the last line as 65 dashes that end with a line break too.
    QCOMPARE(report.count("\r\n"), 20);
    QVERIFY(report.endsWith(QByteArray(65, '-') + "\r\n"));
    // The spaces around the values keep a short one from matching inside a longer one: " 4 " is
    // not found in "24,2" or "49,74". The values are plain ASCII, so the search does not depend on
    // how the Cyrillic text is encoded.
    for (const char* value :
         {" 4 ", " 800 ", " 49,74 ", " 0,796 ", " 21 ", " 24,2 ", " 122\r\n", " 1,60 ", " 0,43 "})
        QVERIFY2(report.contains(value), value);
}

// Three saves to one path: the first creates the file, the second is answered "no" and the third
// "yes".
void Test_main_window_save::dialog_offers_the_last_path_and_overwriting_asks_first() {
    Calculate(2, "4", "800");
    const QString path = folder->filePath(QStringLiteral("report.txt"));
    w->interaction.chosen_paths = {path, path, path};
    w->window->Save_as_MenuClick();
    const QByteArray report = Contents(path);
    // Replaces the report with other contents, so that a file left alone and a file written again
    // can be told apart.
    Write(path, "older contents");

    w->interaction.answers = {false};
    w->window->Save_as_MenuClick();
    // After a successful save the dialog offers the full path, no longer the default name.
    QCOMPARE(w->interaction.dialogs[1].file_name, path);
    QCOMPARE(w->interaction.calls.last().kind, Recorded_call::confirmation);
    QCOMPARE(w->interaction.calls.last().text,
             QStringLiteral("Перезаписать существующий файл %1 ?").arg(path));
    QCOMPARE(w->interaction.calls.last().caption, QStringLiteral("Внимание!"));
    QCOMPARE(Contents(path), QByteArray("older contents"));

    w->interaction.answers = {true};
    w->window->Save_as_MenuClick();
    // Two questions for three saves: the first one, with no file in the way, asked nothing.
    QCOMPARE(w->interaction.Count(Recorded_call::confirmation), 2);
    // The same calculation gives the same bytes, and nothing of the older contents is left behind.
    QCOMPARE(Contents(path), report);
    QCOMPARE(w->interaction.Count(Recorded_call::message), 0);
}

// No path is queued, which the recorder treats as a cancelled dialog. The labels are filled all
// the same, because the estimates are made before the dialog opens.
void Test_main_window_save::cancelled_dialog_keeps_the_new_estimates() {
    Calculate(3, "4", "800");
    w->window->Save_as_MenuClick();
    QCOMPARE(w->interaction.Count(Recorded_call::save_dialog), 1);
    QCOMPARE(w->interaction.calls.size(), 1);
    QCOMPARE(Texts(winding_l1), QStringList({"21", "24,2", "122", "1,60", "0,43"}));
    QVERIFY(QDir(folder->path()).isEmpty());
    w->window->Save_as_MenuClick();
    // A cancelled dialog sets no last path, so the default name is offered again.
    QCOMPARE(w->interaction.dialogs[1].file_name, QStringLiteral("Save Velmora"));
}

void Test_main_window_save::first_dialog_opens_in_a_writable_folder_data() {
    QTest::addColumn<bool>("current_writable");
    QTest::addColumn<bool>("has_documents");
    QTest::addColumn<QString>("expected"); // "", "documents" or "home"
    // The documents folder exists in this row too, which shows that it is not preferred while the
    // current folder can be written. An empty expectation means that the dialog is given no folder
    // of its own.
    QTest::newRow("writable current folder") << true << true << "";
    QTest::newRow("read-only current folder") << false << true << "documents";
    QTest::newRow("read-only, no documents folder") << false << false << "home";
}

// The first dialog offers "Save Velmora" in the current folder where it can be
// written; else in the user's documents folder, or home. A chosen path is
// offered with its own folder afterwards.
void Test_main_window_save::first_dialog_opens_in_a_writable_folder() {
    QFETCH(bool, current_writable);
    QFETCH(bool, has_documents);
    QFETCH(QString, expected);
    QTemporaryDir home;
    Read_only_folder read_only;
    // Restored before the folders go.
    const auto keep_variable = [](const char* name) {
        // qgetenv() gives an empty value both for an unset variable and for an empty one, so this
        // is remembered separately and an unset variable is removed again, not left set to "".
        const bool was_set = qEnvironmentVariableIsSet(name);
        const QByteArray value = qgetenv(name);
        return qScopeGuard([=] { was_set ? qputenv(name, value) : qunsetenv(name); });
    };
    const auto keep_home = keep_variable("HOME");
    const auto keep_config = keep_variable("XDG_CONFIG_HOME");
    // The capture reads the current folder now, before it is changed below.
    const auto keep_current = qScopeGuard([old = QDir::currentPath()] { QDir::setCurrent(old); });
    qputenv("HOME", QFile::encodeName(home.path()));
    // Qt looks in this folder for the user-dirs.dirs file that may name another documents folder.
    // None exists here, so the settings of the user running the tests cannot redirect the lookup
    // away from the temporary home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    if (has_documents)
        QVERIFY(QDir().mkdir(documents));
    // Only the rows that need a read-only folder are skipped; the first one runs anywhere.
    if (!current_writable && !read_only.Unwritable())
        QSKIP("no folder here that this user cannot write");
    // init() built the window before the variables and the current folder were changed, so the
    // expected folders are met only if they are looked up when saving.
    QVERIFY(QDir::setCurrent(current_writable ? folder->path() : read_only.Path()));

    Calculate(2, "4", "800");
    const QString path = folder->filePath(QStringLiteral("report.txt"));
    // The empty path cancels the first dialog and the second one saves. Nothing is left for the
    // third, where only the offered settings matter.
    w->interaction.chosen_paths = {QString(), path};
    w->window->Save_as_MenuClick(); // cancelled
    w->window->Save_as_MenuClick();
    w->window->Save_as_MenuClick();
    const QString folder_of_first = expected == QLatin1String("documents") ? documents
                                    : expected == QLatin1String("home")    ? home.path()
                                                                           : QString();
    const QList<velmora::Save_dialog_settings>& dialogs = w->interaction.dialogs;
    QCOMPARE(dialogs.size(), 3);
    // The second dialog offers the same as the first, since a cancelled one leaves nothing to
    // remember.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(dialogs[i].file_name, QStringLiteral("Save Velmora"));
        QCOMPARE(dialogs[i].folder, folder_of_first);
    }
    QCOMPARE(dialogs[2].file_name, path);
    // The offered path already contains its folder, so none is passed beside it.
    QCOMPARE(dialogs[2].folder, QString());
    QVERIFY(QFileInfo(path).isFile());
}

// The expected parts follow from 8 Ohm: at 450 Hz, 1/(2π·450·8) = 44,21 µF times √½ gives 31,26,
// and 2,829 mH times √2 gives 4,001; at 3500 Hz the plain values 5,68 µF and 0,364 mH are used.
void Test_main_window_save::three_way_report_estimates_both_coils() {
    Calculate(6, "8", "450", "3500");
    const QString path = folder->filePath(QStringLiteral("three-way.txt"));
    w->interaction.chosen_paths = {path};
    w->window->Save_as_MenuClick();
    QCOMPARE(w->interaction.calls.size(), 1);
    // contains() on a string list compares whole entries, so "0,43" passes and only a label still
    // at "0" fails.
    QVERIFY(!Texts(winding_l1).contains(QStringLiteral("0")));
    QVERIFY(!Texts(winding_l3).contains(QStringLiteral("0")));
    const QByteArray report = Contents(path);
    QCOMPARE(report.count("\r\n"), 28);
    for (const char* value : {" 8 ", " 450 ", " 3500 ", " 31,26 ", " 4,001 ", " 5,68 ", " 0,364 "})
        QVERIFY2(report.contains(value), value);
}

// Circuit 1 has no coil to estimate, so the save neither fills nor clears the winding labels, and
// its report is shorter: 14 lines against 20 for circuit 2.
void Test_main_window_save::decoupling_capacitor_has_no_estimate() {
    w->Label("Label_h")->setText(QStringLiteral("35")); // left by an earlier save
    Calculate(1, "4", "800");
    const QString path = folder->filePath(QStringLiteral("c1.txt"));
    w->interaction.chosen_paths = {path};
    w->window->Save_as_MenuClick();
    QCOMPARE(w->Text("Label_h"), QStringLiteral("35"));
    QCOMPARE(Contents(path).count("\r\n"), 14);
}

// 0,001 Ohm at 20000 Hz gives 0,001/(2π·20000) H, about 0,000008 mH, which is shown as "0,000".
// The calculation itself succeeds; it is the save that stops, with an error and before any
// estimate reaches the labels.
void Test_main_window_save::zero_inductance_stops_before_the_dialog() {
    Calculate(3, "0,001", "20000");
    QCOMPARE(w->Text("Label_L"), QStringLiteral("0,000"));
    w->window->Save_as_MenuClick();
    QCOMPARE(w->interaction.calls.size(), 1);
    QCOMPARE(w->interaction.Texts(Recorded_call::error),
             QStringList({Message(velmora::zero_inductance_message)}));
    QCOMPARE(Texts(winding_l1), QStringList({"0", "0", "0", "0", "0"}));
}

// Both paths fail whoever runs the tests, root included, because neither depends on file
// permissions.
void Test_main_window_save::unwritable_paths_report_the_failure_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("in a missing folder") << "missing/report.txt";
}

// A folder's name is no existing file, so nothing is asked before the
// creation fails.
void Test_main_window_save::unwritable_paths_report_the_failure() {
    QFETCH(QString, name);
    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("folder")));
    Calculate(2, "4", "800");
    w->interaction.chosen_paths = {folder->filePath(name)};
    w->window->Save_as_MenuClick();
    QCOMPARE(w->interaction.Count(Recorded_call::confirmation), 0);
    QCOMPARE(w->interaction.Texts(Recorded_call::message),
             QStringList({Message(velmora::create_failed_message)}));
}

// A decimal separator that Windows-1251 lacks (the Arabic one) cannot be
// written into the report: the save stops with an error and writes nothing.
void Test_main_window_save::text_outside_windows_1251_is_refused() {
    // U+066B serves both as the window's separator and inside the typed number, so "4٫5" is read
    // as valid and the calculation succeeds. Only the encoding of the report can then fail.
    const QString arabic_separator(QChar(0x066B));
    Window_under_test arabic(arabic_separator);
    arabic.Set_text("Edit1", QStringLiteral("4") + arabic_separator + QStringLiteral("5"));
    arabic.Set_text("Edit2", QStringLiteral("800"));
    arabic.window->BitBtn2Click();
    QCOMPARE(arabic.Text("Label_Flag"), QStringLiteral("2"));
    const QString path = folder->filePath(QStringLiteral("report.txt"));
    arabic.interaction.chosen_paths = {path};
    arabic.window->Save_as_MenuClick();
    QCOMPARE(arabic.interaction.Count(Recorded_call::error), 1);
    QVERIFY(arabic.interaction.Texts(Recorded_call::error)[0].contains("Windows-1251"));
    // The text has to be encoded before the file is created, or an empty or partial file would
    // remain here.
    QVERIFY(!QFile::exists(path));
}

// The class is declared in this source file, so the moc output has to be included below it for the
// meta-object to be built.
QTEST_MAIN(Test_main_window_save)
#include "test_main_window_save.moc"
