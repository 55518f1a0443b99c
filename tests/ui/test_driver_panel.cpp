// The drivers' pages of the response window: a model typed or read from a
// file, the networks it allows, the pad, and what every edit does to the
// curves and the parts; a field that cannot be read changes nothing.
#include "Driver_parameters.h"
#include "Filter_response_window.h"
#include "Response.h"
#include "Response_document.h"
#include "Window_under_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <complex>

namespace {

velmora::Response_view* Make_window(velmora::User_interaction& interaction,
                                    velmora::Main_window_fields& fields, QWidget* parent) {
    return new velmora::Filter_response_window(interaction, fields, parent);
}

// A woofer's impedance by its parameters, as a measuring program writes it.
QByteArray Woofer_zma() {
    const velmora::Driver_parameters woofer{5.6, 0.45, velmora::Resonance{38, 0.42, 3.1}};
    QByteArray text = "* measured woofer\r\nFreq(Hz)\tZ(ohm)\tPhase(deg)\r\n";
    for (double f = 10; f <= 20000; f *= 1.05) {
        const std::complex<double> z = velmora::Impedance_at(woofer, f);
        text += QByteArray::number(f, 'f', 3) + '\t' + QByteArray::number(std::abs(z), 'f', 4) +
                '\t' + QByteArray::number(std::arg(z) * 180 / M_PI, 'f', 3) + "\r\n";
    }
    return text;
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    return file.fileName();
}

} // namespace

class Test_driver_panel : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void drivers_start_as_resistors_of_r();
    void typed_parameters_change_the_curves_and_turn_the_wire_on();
    void both_networks_unavailable_give_both_reasons();
    void winding_lines_break_only_between_their_groups();
    void fields_that_cannot_be_read_change_nothing_data();
    void fields_that_cannot_be_read_change_nothing();
    void networks_bring_their_parts_or_say_why_not();
    void pad_takes_its_decibels_off_the_driver();
    void measured_file_is_read_and_fitted();
    void bad_file_is_named_and_changes_nothing();
    void drivers_are_kept_by_position_across_circuits();
    void every_control_of_a_page_has_a_working_key();

  private:
    void Open_after(int circuit, const QString& r, const QString& f, const QString& f_mf = "0");
    QWidget* Page(int driver) const;
    template <class Control> Control* In_page(int driver, const QString& name) const;
    void Type(int driver, const QString& field, const QString& text) const;
    void Choose_model(int driver, int model) const;
    const velmora::Response_state& State() const;
    QStringList Part_marks() const;

    std::unique_ptr<Window_under_test> w;
    QWidget* response = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
};

void Test_driver_panel::initTestCase() {
    velmora::Use_response_view_maker(&Make_window);
}

void Test_driver_panel::init() {
    w = std::make_unique<Window_under_test>();
    folder = std::make_unique<QTemporaryDir>();
}

void Test_driver_panel::cleanup() {
    w.reset();
    folder.reset();
}

void Test_driver_panel::Open_after(int circuit, const QString& r, const QString& f,
                                   const QString& f_mf) {
    w->Set_text("Edit1", r);
    w->Set_text("Edit2", f);
    w->Set_text("Edit3", f_mf);
    w->Button(QStringLiteral("BitBtn%1").arg(circuit))->click();
    w->Action("Filter_response_Menu")->trigger();
    response = w->window->findChild<QWidget*>("Filter_response_window");
    if (!response)
        qFatal("F6 opened no window");
}

QWidget* Test_driver_panel::Page(int driver) const {
    auto* page = response->findChild<QWidget*>(QStringLiteral("Driver_panel_BA%1").arg(driver + 1));
    if (!page)
        qFatal("no page for driver %d", driver + 1);
    response->findChild<QTabWidget*>("Driver_pages")->setCurrentWidget(page);
    return page;
}

template <class Control>
Control* Test_driver_panel::In_page(int driver, const QString& name) const {
    auto* control = Page(driver)->findChild<Control*>(name);
    if (!control)
        qFatal("driver %d has no %s", driver + 1, qPrintable(name));
    return control;
}

// As pasted over the field's text: one edit by the user.
void Test_driver_panel::Type(int driver, const QString& field, const QString& text) const {
    auto* edit = In_page<QLineEdit>(driver, field);
    edit->selectAll();
    if (text.isEmpty())
        edit->del();
    else
        edit->insert(text);
}

void Test_driver_panel::Choose_model(int driver, int model) const {
    In_page<QComboBox>(driver, "Model_choice")->setCurrentIndex(model);
}

const velmora::Response_state& Test_driver_panel::State() const {
    return static_cast<velmora::Filter_response_window*>(response)->Document().State();
}

QStringList Test_driver_panel::Part_marks() const {
    auto* table = response->findChild<QTableWidget*>("Parts_table");
    QStringList marks;
    for (int row = 0; row < table->rowCount(); ++row)
        marks << table->item(row, 0)->text();
    return marks;
}

void Test_driver_panel::drivers_start_as_resistors_of_r() {
    Open_after(6, "8", "450", "3500");
    QCOMPARE(response->findChild<QTabWidget*>("Driver_pages")->count(), 3);
    for (int driver = 0; driver < 3; ++driver)
        QCOMPARE(In_page<QComboBox>(driver, "Model_choice")->currentText(),
                 QStringLiteral("резистор R"));
    QVERIFY(!In_page<QCheckBox>(0, "Zobel")->isVisible()); // a resistor has nothing to
    QVERIFY(!In_page<QCheckBox>(0, "Notch")->isVisible()); // compensate
    QVERIFY(!response->findChild<QCheckBox*>("Coil_resistance")->isChecked());
}

void Test_driver_panel::typed_parameters_change_the_curves_and_turn_the_wire_on() {
    Open_after(5, "8", "1000");
    const auto plain = State().calculated;
    Choose_model(0, 1);
    QVERIFY(In_page<QLineEdit>(0, "Re")->isVisibleTo(Page(0))); // empty, to be typed into
    QVERIFY(In_page<QLabel>(0, "Driver_problem")->isVisibleTo(Page(0)));
    Type(0, "Re", "5,6");
    Type(0, "Le", "0,45");
    QCOMPARE(State().driver_designs[0].model.parameters.re_ohm, 5.6);
    QCOMPARE(State().driver_designs[0].model.parameters.le_mH, 0.45);
    QVERIFY(!In_page<QLabel>(0, "Driver_problem")->isVisible());
    QVERIFY(State().calculated[200].driver_level[0] != plain[200].driver_level[0]);
    QVERIFY(response->findChild<QCheckBox*>("Coil_resistance")->isChecked());
    QVERIFY(
        response->findChild<QLabel*>("Coil_windings")->text().contains(QStringLiteral("L1: h")));
    QVERIFY(In_page<QCheckBox>(0, "Zobel")->isEnabled());
    QVERIFY(!In_page<QCheckBox>(0, "Notch")->isEnabled()); // no fs, Qes, Qms
    QVERIFY(In_page<QLabel>(0, "Networks_note")->text().contains(QStringLiteral("fs, Qes и Qms")));
}

// Le of 0 leaves the Zobel nothing to do, and no fs, Qes, Qms leave the notch
// no resonance: the note gives both reasons.
void Test_driver_panel::both_networks_unavailable_give_both_reasons() {
    Open_after(5, "8", "1000");
    Choose_model(0, 1);
    Type(0, "Re", "5,6");
    Type(0, "Le", "0");
    QVERIFY(!In_page<QCheckBox>(0, "Zobel")->isEnabled());
    QVERIFY(!In_page<QCheckBox>(0, "Notch")->isEnabled());
    const QString note = In_page<QLabel>(0, "Networks_note")->text();
    QVERIFY2(note.contains(QStringLiteral("Цепь Цобеля недоступна")) &&
                 note.contains(QStringLiteral("Le равна нулю")) &&
                 note.contains(QStringLiteral("Режекторный контур недоступен")) &&
                 note.contains(QStringLiteral("fs, Qes и Qms")),
             qPrintable(note));
}

// "L1: h 34 мм, l 69,1 м, ...": wrapped, a line breaks after a coil's mark or
// a comma, never between a value and its name or unit.
void Test_driver_panel::winding_lines_break_only_between_their_groups() {
    Open_after(5, "8", "1000");
    Choose_model(0, 1);
    Type(0, "Re", "5,6");
    Type(0, "Le", "0,45");
    const QStringList lines =
        response->findChild<QLabel*>("Coil_windings")->text().split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 1);
    for (const QString& line : lines.mid(1)) {
        const QStringList groups =
            line.section(QStringLiteral(": "), 1).split(QStringLiteral(", "));
        QVERIFY2(groups.size() >= 4, qPrintable(line));
        for (const QString& group : groups)
            QVERIFY2(!group.contains(QLatin1Char(' ')), qPrintable(line));
    }
}

void Test_driver_panel::fields_that_cannot_be_read_change_nothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a point where the separator is a comma")
        << "Re"
        << "5.6"
        << "Поле «Re»: введите число, например 5,6.";
    QTest::newRow("letters") << "Le"
                             << "abc"
                             << "Поле «Le»: введите число, например 0,45.";
    QTest::newRow("an empty Re") << "Re"
                                 << ""
                                 << "Поле «Re»: введите число, например 5,6.";
    QTest::newRow("Re of zero") << "Re"
                                << "0"
                                << "Re";
    QTest::newRow("fs alone") << "fs"
                              << "38"
                              << "Заполните fs, Qes и Qms вместе";
}

void Test_driver_panel::fields_that_cannot_be_read_change_nothing() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    Open_after(5, "8", "1000");
    Choose_model(0, 1);
    Type(0, "Re", "5,6");
    Type(0, "Le", "0,45");
    const auto before = State().calculated;
    Type(0, field, text);
    auto* shown = In_page<QLabel>(0, "Driver_problem");
    QVERIFY(shown->isVisible());
    QVERIFY2(shown->text().contains(problem), qPrintable(shown->text()));
    QCOMPARE(State().driver_designs[0].model.parameters.re_ohm, 5.6);
    QCOMPARE(State().calculated[100].driver_level, before[100].driver_level);
    Type(0, field, field == "fs" ? "" : field == "Re" ? "5,6" : "0,45"); // mended
    QVERIFY(!shown->isVisible());
}

void Test_driver_panel::networks_bring_their_parts_or_say_why_not() {
    Open_after(5, "8", "1000");
    Choose_model(0, 1);
    for (const auto& [field, text] :
         {std::pair{"Re", "5,6"}, {"Le", "0,45"}, {"fs", "38"}, {"Qes", "0,42"}, {"Qms", "3,1"}})
        Type(0, field, text);
    In_page<QCheckBox>(0, "Zobel")->setChecked(true);
    In_page<QCheckBox>(0, "Notch")->setChecked(true);
    QCOMPARE(Part_marks(),
             (QStringList{"C1", "C2", "L1", "L2", "Rz1", "Cz1", "Rn1", "Ln1", "Cn1"}));
    QVERIFY(response->findChild<QLabel*>("Coil_windings")->text().contains(QStringLiteral("Ln1:")));
    // The woofer's own |Z| with both networks stays near Re over the band.
    for (const auto& point : State().calculated)
        if (point.frequency >= 10 && point.frequency <= 20000)
            QVERIFY2(std::abs(point.driver_impedance[0] / 5.6 - 1) < 0.1,
                     qPrintable(QString::number(point.frequency)));
    Type(0, "Zobel_k", "1,25");
    QCOMPARE(State().driver_designs[0].networks.zobel_k, 1.25);
    QCOMPARE(State().parts[4].calculated, 7.0);
}

// An L-pad into its load leaves the filter as it was and takes A dB off.
void Test_driver_panel::pad_takes_its_decibels_off_the_driver() {
    Open_after(5, "8", "3000");
    const auto plain = State().calculated;
    QVERIFY(!In_page<QComboBox>(0, "Pad_choice")->isVisible()); // BA1 sets the level
    In_page<QComboBox>(1, "Pad_choice")->setCurrentIndex(1);
    Type(1, "Pad_db", "6");
    QCOMPARE(Part_marks().mid(4), (QStringList{"Rs2", "Rp2"}));
    for (std::size_t i = 0; i < plain.size(); i += 40)
        QVERIFY(std::abs(State().calculated[i].driver_level[1] - (plain[i].driver_level[1] - 6)) <
                1e-9);
    Type(1, "Pad_db", "31");
    QVERIFY(In_page<QLabel>(1, "Driver_problem")->text().contains(QStringLiteral("от 0 до 30")));
}

void Test_driver_panel::measured_file_is_read_and_fitted() {
    Open_after(5, "8", "1000");
    w->interaction.chosen_open_paths = {Write(*folder, "woofer.zma", Woofer_zma())};
    Choose_model(0, 2); // the file is asked for at once
    QCOMPARE(In_page<QLabel>(0, "Zma_file_name")->text(), QStringLiteral("woofer.zma"));
    const auto& model = State().driver_designs[0].model;
    QCOMPARE(model.kind, velmora::Driver_model_kind::measured);
    QVERIFY(model.fitted && model.fitted->resonance);
    QVERIFY(std::abs(model.fitted->resonance->fs_hz / 38 - 1) < 0.02);
    QVERIFY(In_page<QLabel>(0, "Fitted_parameters")
                ->text()
                .startsWith(QStringLiteral("По файлу: Re 5,6")));
    QVERIFY(In_page<QCheckBox>(0, "Notch")->isEnabled()); // networks from the fitted values
    QCOMPARE(State().measured_ranges[0]->low, 10.0);
    Choose_model(0, 1); // the parameters start from the fitted ones
    QVERIFY(In_page<QLineEdit>(0, "Re")->text().startsWith(QStringLiteral("5,6")));
}

void Test_driver_panel::bad_file_is_named_and_changes_nothing() {
    Open_after(5, "8", "1000");
    w->interaction.chosen_open_paths = {Write(*folder, "no phase.zma", "20 7.1\n30 7.4\n40 8.0\n")};
    Choose_model(0, 2);
    QCOMPARE(w->interaction.Count(Recorded_call::error), 1);
    const QString error = w->interaction.Texts(Recorded_call::error)[0];
    QVERIFY2(error.startsWith(QStringLiteral("Файл «no phase.zma» не прочитан.")),
             qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("1")), qPrintable(error)); // the line
    QCOMPARE(State().driver_designs[0].model.kind, velmora::Driver_model_kind::resistor);
    QCOMPARE(In_page<QComboBox>(0, "Model_choice")->currentIndex(), 0);
}

void Test_driver_panel::drivers_are_kept_by_position_across_circuits() {
    Open_after(5, "8", "1000");
    Choose_model(1, 1);
    Type(1, "Re", "3,2");
    Type(1, "Le", "0,05");
    w->Set_text("Edit2", "3000");
    w->Button("BitBtn4")->click();
    QCOMPARE(In_page<QComboBox>(1, "Model_choice")->currentIndex(), 1);
    QCOMPARE(In_page<QLineEdit>(1, "Re")->text(), QStringLiteral("3,2"));
    QCOMPARE(State().driver_designs[1].model.parameters.re_ohm, 3.2);
}

// Latin keys for the fields named in Latin, Russian ones for the rest.
void Test_driver_panel::every_control_of_a_page_has_a_working_key() {
    Open_after(5, "8", "1000");
    Choose_model(1, 1);
    for (const auto& [field, text] :
         {std::pair{"Re", "6"}, {"Le", "0,05"}, {"fs", "800"}, {"Qes", "1,2"}, {"Qms", "3"}})
        Type(1, field, text);
    In_page<QComboBox>(1, "Pad_choice")->setCurrentIndex(1);
    QApplication::setActiveWindow(response);
    QVERIFY(QTest::qWaitForWindowActive(response));
    const std::pair<QString, QString> focusing[] = {
        {"м", "Model_choice"}, {"r", "Re"},      {"l", "Le"},         {"f", "fs"},    {"e", "Qes"},
        {"m", "Qms"},          {"k", "Zobel_k"}, {"а", "Pad_choice"}, {"д", "Pad_db"}};
    for (const auto& [letter, focused] : focusing) {
        QTest::sendKeyEvent(QTest::Click, response, Qt::Key(letter.toUpper()[0].unicode()), letter,
                            Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }
    QTest::sendKeyEvent(QTest::Click, response, Qt::Key(0x426), QStringLiteral("ц"),
                        Qt::AltModifier);
    QTRY_VERIFY(In_page<QCheckBox>(1, "Zobel")->isChecked());
    QTest::sendKeyEvent(QTest::Click, response, Qt::Key(0x416), QStringLiteral("ж"),
                        Qt::AltModifier);
    QTRY_VERIFY(In_page<QCheckBox>(1, "Notch")->isChecked());
}

QTEST_MAIN(Test_driver_panel)
#include "test_driver_panel.moc"
