// A design as a file, from the response window: saved whole and asked over
// an existing file, opened into the main window's fields as if typed, refused
// whole when it cannot be used, and the last design back at the next start.
#include "Filter_response_window.h"
#include "Project_file.h"
#include "Project_panel.h"
#include "Response_document.h"
#include "Test_files.h"
#include "Window_under_test.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Matches the maker that the main window calls to create its response view. State() relies on this
// function creating exactly this type.
velmora::Response_view* Make_window(velmora::User_interaction& interaction,
                                    velmora::Main_window_fields& fields, QWidget* parent) {
    return new velmora::Filter_response_window(interaction, fields, parent);
}

// PROJECT_FIXTURES must be a string literal set by the build, because it is joined with the file
// name at compile time.
const QString golden_project = QStringLiteral(PROJECT_FIXTURES "/project_v1.json");

} // namespace

// The tests work through the widgets of both windows, found by object name, and check the outcome
// in the recorder, in the saved files or in the response document's state.
class Test_project_commands : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first test. The maker has to be registered before any Open_window(),
    // since the menu action creates the response window through it.
    void initTestCase() { velmora::Use_response_view_maker(&Make_window); }
    void init();
    void cleanup();
    void saved_project_holds_the_design();
    void capacitor_pairs_stay_chosen_wherever_they_show();
    void saving_over_a_file_asks_first();
    void saved_project_keeps_every_role();
    void opened_project_fills_the_main_window_and_calculates();
    void unusable_project_changes_nothing_data();
    void unusable_project_changes_nothing();
    void last_design_comes_back_at_the_next_start();
    void last_design_is_not_written_with_a_field_not_read();

  private:
    QWidget* Open_window();
    const velmora::Response_state& State() const;
    void Use_woofer_model();
    void Use_parameters(int driver, const QString& re, const QString& le);
    void Type_power(const QString& text);

    std::unique_ptr<Window_under_test> w;
    // Not owned: it points into the window held by w and is set only by Open_window(). Each test
    // calls that before using it, and again after replacing w.
    QWidget* response = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
};

void Test_project_commands::init() {
    w = std::make_unique<Window_under_test>();
    folder = std::make_unique<QTemporaryDir>();
}

void Test_project_commands::cleanup() {
    w.reset();
    folder.reset();
}

// Opens the response window as a user would and finds it among the main window's children. A
// missing window ends the whole run, as the other helpers use the pointer without checking it.
QWidget* Test_project_commands::Open_window() {
    w->Action("Filter_response_Menu")->trigger();
    response = w->window->findChild<QWidget*>("Filter_response_window");
    if (!response)
        qFatal("F6 opened no window");
    return response;
}

// The cast is unchecked and holds because Make_window() is the registered maker.
const velmora::Response_state& Test_project_commands::State() const {
    return static_cast<velmora::Filter_response_window*>(response)->Document().State();
}

void Test_project_commands::Use_woofer_model() {
    Use_parameters(0, "5,6", "0,45");
}

// driver counts from 0 while the panels are named from 1, so 0 selects Driver_panel_BA1. The model
// is switched to parameters before the values are entered.
void Test_project_commands::Use_parameters(int driver, const QString& re, const QString& le) {
    auto* page = response->findChild<QWidget*>(QStringLiteral("Driver_panel_BA%1").arg(driver + 1));
    page->findChild<QComboBox*>("Model_choice")->setCurrentIndex(1);
    // Only the first element names its type; the second braces take the same pair type from it.
    for (const auto& [field, text] : {std::pair{"Re", re}, {"Le", le}}) {
        auto* edit = page->findChild<QLineEdit*>(field);
        // Selecting all and inserting replaces the text as typing does and emits textEdited(),
        // which setText() would not.
        edit->selectAll();
        edit->insert(text);
    }
}

void Test_project_commands::Type_power(const QString& text) {
    auto* field = response->findChild<QLineEdit*>("Amplifier_power");
    field->selectAll();
    field->insert(text);
}

// Goes through a file and back: the design is saved and read with the project parser, then one
// value is changed and the file opened to bring the old value back.
void Test_project_commands::saved_project_holds_the_design() {
    w->Set_text("Edit1", "8");
    w->Set_text("Edit2", "2500");
    w->Button("BitBtn5")->click();
    Open_window();
    Use_woofer_model();
    response->findChild<QComboBox*>("Parts_choice")->setCurrentText(QStringLiteral("E12"));
    Type_power("60");
    // The chosen name has no extension, and the file is read back under exactly this name, so the
    // project is saved without adding one.
    w->interaction.chosen_paths = {folder->filePath("woofer")};
    response->findChild<QPushButton*>("Save_project")->click();
    // The suggested name is built from the circuit, the resistance and the frequency of the
    // calculation.
    QCOMPARE(w->interaction.dialogs.last().file_name,
             QStringLiteral("Схема 5, 8 Ом, 2500 Гц.velmora"));
    const auto read =
        velmora::Project_from_text(Contents(folder->filePath("woofer")).toStdString());
    // The parser returns either a project or something else; get_if() gives null for the latter.
    // The pointer refers into read, which therefore has to stay alive.
    const auto* project = std::get_if<velmora::Project>(&read);
    QVERIFY(project);
    QCOMPARE(project->inputs.circuit, 5);
    QCOMPARE(project->inputs.frequency_hz, 2500.0);
    const velmora::Project_driver& woofer = project->Role(velmora::Driver_role::low);
    QCOMPARE(woofer.model, velmora::Driver_model_kind::parameters);
    QCOMPARE(woofer.parameters->re_ohm, 5.6);
    QVERIFY(project->Role(velmora::Driver_role::high).reversed); // BA2, as circuit 5 opened
    QCOMPARE(*project->parts.series, velmora::E_series::E12);
    QCOMPARE(project->amplifier_power_w, 60.0);

    // 75 differs from the saved 60, so the field and the state can only show 60 again if opening
    // the file really set them.
    Type_power("75");
    w->interaction.chosen_open_paths = {folder->filePath("woofer")};
    response->findChild<QPushButton*>("Open_project")->click();
    QCOMPARE(response->findChild<QLineEdit*>("Amplifier_power")->text(), QStringLiteral("60"));
    QCOMPARE(State().amplifier_power_w, 60.0);
}

// "два параллельно" stays the capacitors' choice through other changes, with
// one resistor each: in its box, in the table, in a saved picture's title and
// in a saved project.
void Test_project_commands::capacitor_pairs_stay_chosen_wherever_they_show() {
    w->Set_text("Edit1", "8");
    w->Set_text("Edit2", "450");
    w->Set_text("Edit3", "3500");
    w->Button("BitBtn6")->click();
    Open_window();
    auto* parallel = response->findChild<QComboBox*>("Parallel_choice");
    response->findChild<QComboBox*>("Parts_choice")->setCurrentText(QStringLiteral("E12"));
    // The pair choice is made before the resistor choice and the power are changed, so the checks
    // below show that these later changes do not reset it.
    parallel->setCurrentIndex(1);
    response->findChild<QComboBox*>("Resistor_choice")->setCurrentIndex(0);
    Type_power("60");
    QCOMPARE(parallel->currentText(), QStringLiteral("два параллельно"));
    // The calculated capacitor is 31,26 µF. Capacitors in parallel add up, so 27 + 3,9 = 30,9 µF
    // comes within about 1,2 %, closer than the nearest single E12 value, 33 µF.
    QCOMPARE(response->findChild<QTableWidget*>("Parts_table")->item(0, 2)->text(),
             QStringLiteral("27+3,9 мкФ"));

    // The paths are used in the order of the dialogs: the picture first, then the project. The
    // chosen filter belongs to the picture's dialog, and "plots" becomes plots.svg.
    w->interaction.chosen_paths = {folder->filePath("plots"), folder->filePath("pairs")};
    w->interaction.chosen_filters = {1};
    response->findChild<QPushButton*>("Save_plots")->click();
    // The title is found as UTF-8 text in the SVG, so it must be written as text and not as
    // outlines.
    QVERIFY(Contents(folder->filePath("plots.svg")).contains("конденсаторы E12, два параллельно"));
    response->findChild<QPushButton*>("Save_project")->click();
    const auto read = velmora::Project_from_text(Contents(folder->filePath("pairs")).toStdString());
    const auto* project = std::get_if<velmora::Project>(&read);
    QVERIFY(project);
    // Capacitors and resistors keep separate flags, so choosing pairs for one must not set the
    // other.
    QVERIFY(project->parts.capacitor_pairs);
    QVERIFY(!project->parts.resistor_pairs);
}

// Answering "no" has to leave the old bytes as they were; the question is worded as it is for
// saving a report.
void Test_project_commands::saving_over_a_file_asks_first() {
    w->Set_text("Edit1", "8");
    w->Set_text("Edit2", "2500");
    w->Button("BitBtn5")->click();
    Open_window();
    const QString path = folder->filePath("kept.velmora");
    Write(path, "old");
    w->interaction.chosen_paths = {path};
    w->interaction.answers = {false};
    response->findChild<QPushButton*>("Save_project")->click();
    QCOMPARE(w->interaction.Texts(Recorded_call::confirmation).last(),
             QStringLiteral("Перезаписать существующий файл %1 ?").arg(path));
    QCOMPARE(Contents(path), QByteArray("old"));
}

// Saved from circuit 5 after circuit 6: BA2 is the tweeter, and the
// midrange, which circuit 5 does not use, is kept, not reversed.
void Test_project_commands::saved_project_keeps_every_role() {
    w->Set_text("Edit1", "8");
    w->Set_text("Edit2", "450");
    w->Set_text("Edit3", "3500");
    w->Button("BitBtn6")->click();
    Open_window();
    // Under circuit 6, driver 1 is the midrange and driver 2 the tweeter. Their values differ, so
    // a mix-up of the two would show below.
    Use_parameters(1, "6,2", "0,25");
    Use_parameters(2, "4,8", "0,04");
    // Circuit 5 is calculated while the response window stays open, so the window has to follow
    // the change and move the tweeter from the third place to BA2.
    w->Set_text("Edit2", "2500");
    w->Button("BitBtn5")->click();
    w->interaction.chosen_paths = {folder->filePath("two-way")};
    response->findChild<QPushButton*>("Save_project")->click();
    const auto read =
        velmora::Project_from_text(Contents(folder->filePath("two-way")).toStdString());
    const auto* project = std::get_if<velmora::Project>(&read);
    QVERIFY(project);
    QCOMPARE(project->inputs.circuit, 5);
    // The project is asked by role and not by place: 6,2 entered as driver 1 must come back as the
    // midrange, and 4,8 entered as driver 2 as the tweeter.
    const velmora::Project_driver& midrange = project->Role(velmora::Driver_role::mid);
    const velmora::Project_driver& tweeter = project->Role(velmora::Driver_role::high);
    QCOMPARE(midrange.model, velmora::Driver_model_kind::parameters);
    QCOMPARE(midrange.parameters->re_ohm, 6.2);
    QVERIFY(!midrange.reversed);
    QCOMPARE(tweeter.parameters->re_ohm, 4.8);
    QVERIFY(tweeter.reversed);
    // The woofer was never edited, so it keeps the plain resistor model.
    QCOMPARE(project->Role(velmora::Driver_role::low).model, velmora::Driver_model_kind::resistor);
}

// Nothing is typed or calculated beforehand, so the values in the fields come from the file.
// Label_Flag at 6 and the capacitor of 31,26 µF show that opening also ran the calculation.
void Test_project_commands::opened_project_fills_the_main_window_and_calculates() {
    Open_window();
    w->interaction.chosen_open_paths = {golden_project};
    response->findChild<QPushButton*>("Open_project")->click();
    QCOMPARE(w->interaction.Count(Recorded_call::error), 0);
    QCOMPARE(w->Text("Edit1"), QStringLiteral("8"));
    QCOMPARE(w->Text("Edit2"), QStringLiteral("450"));
    QCOMPARE(w->Text("Edit3"), QStringLiteral("3500"));
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("6"));
    QCOMPARE(w->Text("Label_C"), QStringLiteral("31,26"));
    QVERIFY(State().circuit);
    QCOMPARE(State().driver_designs[2].model.kind, velmora::Driver_model_kind::measured);
    // The third driver's model is a measured one, so its measured range has to be filled in as
    // well.
    QVERIFY(State().measured_ranges[2]);
    auto* page = response->findChild<QWidget*>("Driver_panel_BA1");
    // The fields show a decimal comma, the separator of this window, although numbers in the file
    // are written with a point.
    QCOMPARE(page->findChild<QLineEdit*>("Re")->text(), QStringLiteral("5,6"));
    QCOMPARE(page->findChild<QLineEdit*>("Zobel_k")->text(), QStringLiteral("1,25"));
}

// Each row fails at a different stage: text that breaks off halfway, well-formed JSON that is not
// a project, and a readable project whose values the main window rejects. The second column is a
// word that the error has to contain.
void Test_project_commands::unusable_project_changes_nothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QByteArray golden = Contents(golden_project);
    QTest::newRow("cut short") << golden.left(golden.size() / 2) << "Строка";
    QTest::newRow("foreign") << QByteArray("{\"name\": 1}\n") << "velmora";
    QByteArray refused = golden;
    // The replacement matches the exact spelling in the fixture. If that changed, the bytes would
    // stay valid and the row would open a good project.
    refused.replace("\"impedance_ohm\": 8.0", "\"impedance_ohm\": 2000.0"); // R above 1000
    QTest::newRow("inputs the main window refuses") << refused << "Сопротивление";
}

void Test_project_commands::unusable_project_changes_nothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // Gives the window a design of its own, different from the file's, so that even a partly
    // applied project would be noticed.
    w->Set_text("Edit1", "4");
    w->Set_text("Edit2", "800");
    w->Button("BitBtn2")->click();
    Open_window();
    const QString path = folder->filePath("bad.velmora");
    Write(path, bytes);
    w->interaction.chosen_open_paths = {path};
    response->findChild<QPushButton*>("Open_project")->click();
    QCOMPARE(w->interaction.Count(Recorded_call::error), 1);
    const QString error = w->interaction.Texts(Recorded_call::error)[0];
    // The error names the file without its folder, then gives the reason.
    QVERIFY2(error.startsWith(QStringLiteral("Проект «bad.velmora» не открыт.")),
             qPrintable(error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // This matters most for the row with refused inputs: the file itself is read without error
    // there, so neither the fields nor the drivers may be changed before the main window has
    // accepted the values.
    QCOMPARE(w->Text("Edit1"), QStringLiteral("4"));
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("2"));
    QCOMPARE(State().driver_designs[0].model.kind, velmora::Driver_model_kind::resistor);
}

void Test_project_commands::last_design_comes_back_at_the_next_start() {
    w->Set_text("Edit1", "8");
    w->Set_text("Edit2", "2500");
    w->Button("BitBtn5")->click();
    Open_window();
    Use_woofer_model();
    Type_power("60");
    // The new window is built first and the assignment then destroys the old one, so response
    // points to a destroyed window until Open_window() finds the new one. Last_design::kept is
    // passed so that the stored design is still there for this second start.
    w = std::make_unique<Window_under_test>(QStringLiteral(","), Last_design::kept);
    Open_window();
    QCOMPARE(State().amplifier_power_w, 60.0);
    QCOMPARE(State().driver_designs[0].model.kind, velmora::Driver_model_kind::parameters);
    QCOMPARE(State().driver_designs[0].model.parameters.le_mH, 0.45);
    auto* page = response->findChild<QWidget*>("Driver_panel_BA1");
    QCOMPARE(page->findChild<QLineEdit*>("Re")->text(), QStringLiteral("5,6"));
}

// The window closed while a field cannot be read leaves the last design
// written whole before, instead of one with a value the page does not show.
void Test_project_commands::last_design_is_not_written_with_a_field_not_read() {
    w->Set_text("Edit1", "8");
    w->Set_text("Edit2", "2500");
    w->Button("BitBtn5")->click();
    Open_window();
    Use_woofer_model();
    // Closing the window writes the last design. This first one is complete and serves as the
    // reference for the two attempts below.
    response->close();
    const QByteArray written = Contents(velmora::Last_design_path());
    // Typed as "0,45" but stored with a point, so the file does not depend on the window's
    // separator.
    QVERIFY(written.contains("0.45"));
    Open_window();
    auto* le = response->findChild<QWidget*>("Driver_panel_BA1")->findChild<QLineEdit*>("Le");
    le->selectAll();
    // "0,5x" is not a number. If closing wrote the design anyway, the file would no longer match
    // the bytes kept above.
    le->insert(QStringLiteral("0,5x"));
    response->close();
    QCOMPARE(Contents(velmora::Last_design_path()), written);
    Open_window();
    // The field is looked up again after reopening instead of relying on the pointer from before
    // the close.
    le = response->findChild<QWidget*>("Driver_panel_BA1")->findChild<QLineEdit*>("Le");
    le->selectAll();
    le->insert(QStringLiteral("0,5"));
    // Now the inductance can be read but a power of 0 is not accepted. The valid 0,5 must not
    // reach the file on its own, so the comparison still expects the bytes with 0.45.
    Type_power("0");
    response->close();
    QCOMPARE(Contents(velmora::Last_design_path()), written);
}

// Provides the QApplication that the widgets need and runs the private slots as tests.
QTEST_MAIN(Test_project_commands)
#include "test_project_commands.moc"
