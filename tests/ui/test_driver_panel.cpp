// The drivers' pages of the response window: a model typed or read from a
// file, the networks it allows, the pad, and what every edit does to the
// curves and the parts; fields that take a comma or a point, and a field
// that cannot be read, which takes its driver out of everything.
#include "Driver_pages.h"
#include "Driver_parameters.h"
#include "Filter_response_window.h"
#include "Impedance_fit.h"
#include "Response.h"
#include "Response_document.h"
#include "Response_plots.h"
#include "Window_under_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <complex>
#include <functional>

namespace {

// Checks that what a user does on the drivers' pages reaches the calculated state, the parts
// table, the curves and the messages. Each test calculates a circuit through the main window and
// opens the response window, then types into a page's fields and reads the results from both the
// widgets and the document's state. Measured drivers come from impedance files computed here from
// known parameters, so the right fit is known beforehand. A file's path must be queued before the
// measured model is chosen, because that choice asks for the file at once.
velmora::Response_view* Make_window(velmora::User_interaction& interaction,
                                    velmora::Main_window_fields& fields, QWidget* parent) {
    return new velmora::Filter_response_window(interaction, fields, parent);
}

// An impedance as a measuring program writes it, from 10 Hz to 20 kHz.
QByteArray Zma_of(const std::function<std::complex<double>(double, int)>& impedance_at) {
    // The text has a remark line, a line of column names, then frequency, |Z| and phase in
    // degrees, separated by tabs.
    QByteArray text = "* measured\r\nFreq(Hz)\tZ(ohm)\tPhase(deg)\r\n";
    int line = 0;
    // Steps of 5 % give 156 points. The last is near 19.2 kHz, since the next step would pass 20
    // kHz.
    for (double f = 10; f <= 20000; f *= 1.05) {
        // The row number goes along with the frequency so that a caller can treat odd and even
        // rows differently.
        const std::complex<double> z = impedance_at(f, line++);
        text += QByteArray::number(f, 'f', 3) + '\t' + QByteArray::number(std::abs(z), 'f', 4) +
                '\t' + QByteArray::number(std::arg(z) * 180 / M_PI, 'f', 3) + "\r\n";
    }
    return text;
}

// Re, Le, then fs, Qes and Qms. At resonance |Z| rises to about Re·(1 + Qms/Qes) = 5.6·(1 +
// 3.1/0.42) = 47 Ω. Tests look for these very numbers in the fitted texts, so a change here must
// be carried over to them.
const velmora::Driver_parameters woofer{5.6, 0.45, velmora::Resonance{38, 0.42, 3.1}};

// A woofer's impedance by its parameters.
QByteArray Woofer_zma() {
    return Zma_of([](double f, int) { return velmora::Impedance_at(woofer, f); });
}

// The woofer with every phase 0,05 rad (2,9°) ahead and behind by turns: its
// own parameters miss every point by |ln| = 0,05, 5 %. The fit keeps Re under
// the file's smallest resistance, |Z|·cos φ, which the turned phase lowers a
// little, and so misses by a little more: 5,1 %.
QByteArray Woofer_zma_5_percent_off() {
    // Multiplying by e^(±0.05j) turns the phase and leaves |Z| as it was. Row 0 is turned behind,
    // row 1 ahead, and so on.
    return Zma_of([](double f, int line) {
        return velmora::Impedance_at(woofer, f) *
               std::exp(std::complex<double>(0, line % 2 ? 0.05 : -0.05));
    });
}

// A 100 µF capacitor, which no driver's parameters fit.
QByteArray Capacitor_zma() {
    // -j/(2πfC) is 159 Ω at 10 Hz and 1.6 Ω at 1 kHz, with a phase of -90° throughout: there is no
    // resistive part from which a positive Re could be taken.
    return Zma_of(
        [](double f, int) { return std::complex<double>(0, -1 / (2 * M_PI * f * 1e-4)); });
}

} // namespace

// QtTest pairs the slots by name: one that ends in _data fills a table, and the slot without that
// ending then runs once for each row, with init and cleanup around every run.
class Test_driver_panel : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void drivers_start_as_resistors_of_r();
    void typed_parameters_change_the_curves_and_turn_the_wire_on();
    void fields_that_cannot_be_read_say_why_data();
    void fields_that_cannot_be_read_say_why();
    void fields_take_a_comma_or_a_point_data();
    void fields_take_a_comma_or_a_point();
    void field_not_read_takes_its_driver_out_data();
    void field_not_read_takes_its_driver_out();
    void field_not_read_of_a_driver_not_shown_keeps_the_project_unsaved();
    void both_networks_unavailable_give_both_reasons();
    void winding_lines_break_only_between_their_groups();
    void networks_bring_their_parts_or_say_why_not();
    void pad_takes_its_decibels_off_the_driver();
    void parts_say_what_a_pad_is_sized_for_and_warn_of_what_cannot_be_bought();
    void measured_file_is_read_and_fitted();
    void vented_box_file_names_its_tuning_and_both_peaks();
    void plain_voice_coil_is_fitted_when_chosen();
    void only_frequencies_outside_the_file_are_hatched();
    void load_axis_takes_in_each_drivers_own_peak();
    void fitted_curve_lies_over_a_measured_driver_only_data();
    void fitted_curve_lies_over_a_measured_driver_only();
    void misfit_is_shown_beside_the_fitted_values_data();
    void misfit_is_shown_beside_the_fitted_values();
    void bad_file_is_named_and_changes_nothing();
    void drivers_are_kept_across_circuits_of_the_same_roles();
    void settings_follow_the_drivers_role_across_circuits();
    void every_control_of_a_page_has_a_working_key();

  private:
    // The second frequency is needed by the three-way circuit alone; the other calls leave it at
    // "0".
    void Open_after(int circuit, const QString& r, const QString& f, const QString& f_mf = "0");
    QWidget* Page(int driver) const;
    template <class Control> Control* In_page(int driver, const QString& name) const;
    void Type(int driver, const QString& field, const QString& text) const;
    void Choose_model(int driver, int model) const;
    const velmora::Response_state& State() const;
    QStringList Part_marks() const;
    QCPGraph* Load_curve(const QString& name) const;
    void Type_woofer(int driver, QChar separator) const;

    // Built in init with the default decimal separator. A test that needs another one replaces it,
    // and must do so before Open_after.
    std::unique_ptr<Window_under_test> w;
    // Not owned, and not cleared in cleanup: valid from Open_after until `w` is reset or replaced.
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
    // Every other helper works on the window stored here, so a test calls this before any of them.
    response = Response_after(*w, circuit, r, f, f_mf);
}

QWidget* Test_driver_panel::Page(int driver) const {
    return Driver_page(response, driver);
}

template <class Control>
Control* Test_driver_panel::In_page(int driver, const QString& name) const {
    return In_driver_page<Control>(response, driver, name);
}

// As pasted over the field's text: one edit by the user.
void Test_driver_panel::Type(int driver, const QString& field, const QString& text) const {
    Type_over(In_page<QLineEdit>(driver, field), text);
}

void Test_driver_panel::Choose_model(int driver, int model) const {
    // 0 is the resistor, 1 the typed parameters, 2 the measured file. Setting the index already
    // shown sends no change signal.
    In_page<QComboBox>(driver, "Model_choice")->setCurrentIndex(model);
}

const velmora::Response_state& Test_driver_panel::State() const {
    // A reference to the live state, not a snapshot. To compare before and after, a test copies
    // the part it needs, as `const auto plain = State().calculated` does.
    return static_cast<velmora::Filter_response_window*>(response)->Document().State();
}

QStringList Test_driver_panel::Part_marks() const {
    auto* table = response->findChild<QTableWidget*>("Parts_table");
    QStringList marks;
    // Marks come in the table's row order, so comparing lists checks the order of the parts as
    // well as their presence.
    for (int row = 0; row < table->rowCount(); ++row)
        marks << table->item(row, 0)->text();
    return marks;
}

// The curve of that name drawn on the |Z| plot; null when there is none.
QCPGraph* Test_driver_panel::Load_curve(const QString& name) const {
    auto* plots = response->findChild<velmora::Response_plots*>("Response_plots");
    // Names are compared whole: "|Z| BA1 (НЧ)" does not find the fitted curve, whose name goes on
    // with ", подбор".
    for (QCPGraph* graph : plots->Graphs_of(plots->Impedance()))
        if (graph->name() == name)
            return graph;
    return nullptr;
}

// The woofer's parameters typed with `separator` between whole and fraction.
void Test_driver_panel::Type_woofer(int driver, QChar separator) const {
    // Each field is a separate edit, so the driver passes through unreadable states on the way: fs
    // without Qes and Qms is refused, and the driver is complete only after Qms. The texts hold
    // commas, which are replaced by the separator asked for.
    Choose_model(driver, 1);
    for (const auto& [field, text] :
         {std::pair{"Re", "5,6"}, {"Le", "0,45"}, {"fs", "38,5"}, {"Qes", "0,42"}, {"Qms", "3,1"}})
        Type(driver, field, QString::fromUtf8(text).replace(',', separator));
}

void Test_driver_panel::drivers_start_as_resistors_of_r() {
    Open_after(6, "8", "450", "3500");
    // One page for each driver of the three-way circuit.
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
    // Copied, because the edits below recalculate the state.
    const auto plain = State().calculated;
    Choose_model(0, 1);
    // isVisibleTo asks whether the field would show once its page does, so the answer does not
    // depend on which tab is in front.
    QVERIFY(In_page<QLineEdit>(0, "Re")->isVisibleTo(Page(0))); // empty, to be typed into
    // Choosing the model is enough to raise the problem: the empty Re cannot be read.
    QVERIFY(In_page<QLabel>(0, "Driver_problem")->isVisibleTo(Page(0)));
    Type(0, "Re", "5,6");
    Type(0, "Le", "0,45");
    QCOMPARE(State().driver_designs[0].model.parameters.re_ohm, 5.6);
    QCOMPARE(State().driver_designs[0].model.parameters.le_mH, 0.45);
    QVERIFY(!In_page<QLabel>(0, "Driver_problem")->isVisible());
    // One point of the frequency grid stands for the whole curve; both calculations are compared
    // at the same index.
    QVERIFY(State().calculated[200].driver_level[0] != plain[200].driver_level[0]);
    // Nobody ticked the box: giving a driver real parameters turns the coils' wire resistance on,
    // while with resistors alone it starts off.
    QVERIFY(response->findChild<QCheckBox*>("Coil_resistance")->isChecked());
    QVERIFY(
        response->findChild<QLabel*>("Coil_windings")->text().contains(QStringLiteral("L1: h")));
    QVERIFY(In_page<QCheckBox>(0, "Zobel")->isEnabled());
    // The Zobel network needs only Re and Le, which are typed. The notch is made from the
    // resonance, so it stays closed and the note names the values it waits for.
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
    // Both reasons must stand in the one label; the second may not replace the first.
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
    // The first line is left out, as it does not describe a coil.
    for (const QString& line : lines.mid(1)) {
        // The coil's mark is cut off at ": " and the rest is split at comma and space. A decimal
        // comma has no space after it, so "l 69,1 м" stays one group.
        const QStringList groups =
            line.section(QStringLiteral(": "), 1).split(QStringLiteral(", "));
        QVERIFY2(groups.size() >= 4, qPrintable(line));
        // An ordinary space is where a wrapped label may break. A no-break space is a different
        // character and passes, so values can still be set apart from their units.
        for (const QString& group : groups)
            QVERIFY2(!group.contains(QLatin1Char(' ')), qPrintable(line));
    }
}

// Each row spoils one field of a driver that is otherwise complete. For Re of zero only the
// field's name is looked for in the message, not its full wording.
void Test_driver_panel::fields_that_cannot_be_read_say_why_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a comma and a point") << "Re"
                                         << "5,6.1"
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

void Test_driver_panel::fields_that_cannot_be_read_say_why() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    Open_after(5, "8", "1000");
    Choose_model(0, 1);
    Type(0, "Re", "5,6");
    Type(0, "Le", "0,45");
    // Typed over good values of Re and Le, with the resonance fields empty, so the field under
    // test is the only thing wrong.
    Type(0, field, text);
    auto* shown = In_page<QLabel>(0, "Driver_problem");
    QVERIFY(shown->isVisible());
    QVERIFY2(shown->text().contains(problem), qPrintable(shown->text()));
    QVERIFY(State().calculated.empty()); // not drawn with the value before
    // fs is mended by emptying it: all three resonance fields empty is a complete driver without a
    // resonance. The others get their first values back.
    Type(0, field, field == "fs" ? "" : field == "Re" ? "5,6" : "0,45"); // mended
    QVERIFY(!shown->isVisible());
    QVERIFY(!State().calculated.empty());
}

// Whatever the main window's separator, a comma and a point both read.
void Test_driver_panel::fields_take_a_comma_or_a_point_data() {
    // The separator the window is set to and the one typed are crossed, which gives four rows.
    QTest::addColumn<QString>("decimal_separator");
    QTest::addColumn<QChar>("typed");
    QTest::newRow("a comma where the separator is a comma") << "," << QChar(',');
    QTest::newRow("a point where the separator is a comma") << "," << QChar('.');
    QTest::newRow("a point where the separator is a point") << "." << QChar('.');
    QTest::newRow("a comma where the separator is a point") << "." << QChar(',');
}

void Test_driver_panel::fields_take_a_comma_or_a_point() {
    QFETCH(QString, decimal_separator);
    QFETCH(QChar, typed);
    // Replaces the window that init made; the separator is given when the window is built, so it
    // has to come before the circuit is opened.
    w = std::make_unique<Window_under_test>(decimal_separator);
    Open_after(5, "8", "1000");
    // BA2 is used because the page of BA1 does not offer a pad.
    Type_woofer(1, typed);
    In_page<QCheckBox>(1, "Zobel")->setChecked(true);
    // The texts are written with a comma and changed to the row's separator, so one expected
    // number serves every row.
    Type(1, "Zobel_k", QStringLiteral("1,25").replace(',', typed));
    In_page<QComboBox>(1, "Pad_choice")->setCurrentIndex(1);
    Type(1, "Pad_db", QStringLiteral("3,5").replace(',', typed));
    QVERIFY2(!In_page<QLabel>(1, "Driver_problem")->isVisible(),
             qPrintable(In_page<QLabel>(1, "Driver_problem")->text()));
    const velmora::Driver_design& design = State().driver_designs[1];
    QCOMPARE(design.model.parameters.re_ohm, 5.6);
    QCOMPARE(design.model.parameters.le_mH, 0.45);
    QCOMPARE(design.model.parameters.resonance->fs_hz, 38.5);
    QCOMPARE(design.model.parameters.resonance->qes, 0.42);
    QCOMPARE(design.model.parameters.resonance->qms, 3.1);
    QCOMPARE(design.networks.zobel_k, 1.25);
    QCOMPARE(design.pad.attenuation_db, 3.5);
    QVERIFY(!State().calculated.empty());
    // The filter's own parts come first, then BA2's Zobel network, then its pad, each marked with
    // the driver's number.
    QCOMPARE(Part_marks(), (QStringList{"C1", "C2", "L1", "L2", "Rz2", "Cz2", "Rs2", "Rp2"}));
}

// BA2 with a Zobel network and a pad: a field that cannot be read takes the
// curves, the read-outs and BA2's parts away, names itself above the plots,
// and keeps the project from being saved; mended, all comes back.
void Test_driver_panel::field_not_read_takes_its_driver_out_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    // %1 takes the field's name as the user sees it, %2 the reason. The finished text is used
    // twice: as the start of the status line and inside the refusal to save.
    const QString field_of_ba2 = QStringLiteral("Поле «%1» BA2 (ВЧ) не прочитано: %2");
    QTest::newRow("both separators")
        << "Re"
        << "5,6.1" << field_of_ba2.arg("Re", "введите число, например 5,6.");
    QTest::newRow("letters") << "Qes"
                             << "abc" << field_of_ba2.arg("Qes", "введите число, например 0,42.");
    QTest::newRow("emptied") << "Le"
                             << "" << field_of_ba2.arg("Le", "введите число, например 0,45.");
    QTest::newRow("a value refused")
        << "Re"
        << "0"
        << field_of_ba2.arg("Re", "сопротивление катушки Re должно быть положительным числом.");
    QTest::newRow("fs emptied alone")
        << "fs"
        << ""
        << field_of_ba2.arg("fs",
                            "заполните fs, Qes и Qms вместе или оставьте все три поля пустыми.");
    // The object is called Zobel_k but the message must say "k"; likewise Pad_db is named by its
    // label, "ослабление".
    QTest::newRow("Zobel's k") << "Zobel_k"
                               << "k" << field_of_ba2.arg("k", "введите число, например 1,25.");
    // 31 reads as a number but lies above the pad's limit of 30 dB, so it must be treated like
    // text that cannot be read.
    QTest::newRow("the pad's dB") << "Pad_db"
                                  << "31"
                                  << field_of_ba2.arg("ослабление",
                                                      "ослабление аттенюатора: от 0 до 30 дБ.");
}

void Test_driver_panel::field_not_read_takes_its_driver_out() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, named);
    Open_after(5, "8", "1000");
    Type_woofer(1, ',');
    In_page<QCheckBox>(1, "Zobel")->setChecked(true);
    In_page<QComboBox>(1, "Pad_choice")->setCurrentIndex(1);
    Type(1, "Pad_db", "3");
    // Kept to restore the field at the end, whichever field the row spoils.
    const QString typed = In_page<QLineEdit>(1, field)->text();
    const auto status = [this] { return response->findChild<QLabel*>("Status_line")->text(); };
    // Taken while the curves are drawn, to prove that mending the field brings back the same
    // status and not merely some other one.
    const QString drawn_status = status();

    Type(1, field, text);
    QVERIFY2(status().startsWith(named), qPrintable(status()));
    auto* plots = response->findChild<velmora::Response_plots*>("Response_plots");
    QVERIFY(!plots->isVisible());
    QVERIFY(State().calculated.empty());
    QVERIFY(!response->findChild<QLabel*>("Readouts")->isVisible());
    QCOMPARE(Part_marks(), (QStringList{"C1", "C2", "L1", "L2"})); // the filter's own
    QVERIFY(!response->findChild<QPushButton*>("Save_plots")->isEnabled());
    // With a path queued, a save that was not refused would write into the folder, which is
    // checked to be empty below.
    w->interaction.chosen_paths = {folder->filePath("project.velmora")};
    response->findChild<QPushButton*>("Save_project")->click();
    // The whole list is compared, so exactly one error may be shown.
    QCOMPARE(w->interaction.Texts(Recorded_call::error),
             QStringList{QStringLiteral("Проект не сохранён. ") + named});
    QCOMPARE(w->interaction.Count(Recorded_call::save_dialog), 0);
    QVERIFY(QDir(folder->path()).isEmpty());

    Type(1, field, typed); // mended
    QCOMPARE(status(), drawn_status);
    QVERIFY(plots->isVisible());
    QCOMPARE(Part_marks(), (QStringList{"C1", "C2", "L1", "L2", "Rz2", "Cz2", "Rs2", "Rp2"}));
}

void Test_driver_panel::networks_bring_their_parts_or_say_why_not() {
    Open_after(5, "8", "1000");
    Choose_model(0, 1);
    // Re and Le open the Zobel network, fs, Qes and Qms the notch, so all five are typed before
    // the boxes are ticked.
    for (const auto& [field, text] :
         {std::pair{"Re", "5,6"}, {"Le", "0,45"}, {"fs", "38"}, {"Qes", "0,42"}, {"Qms", "3,1"}})
        Type(0, field, text);
    In_page<QCheckBox>(0, "Zobel")->setChecked(true);
    In_page<QCheckBox>(0, "Notch")->setChecked(true);
    // Network parts follow the filter's four: the Zobel pair, then the three of the notch.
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
    // Parts 0 to 3 are the filter's, so part 4 is Rz1. Its value before rounding is k·Re =
    // 1.25·5.6 = 7.0 Ω.
    QCOMPARE(State().parts[4].calculated, 7.0);
}

// An L-pad into its load leaves the filter as it was and takes A dB off.
void Test_driver_panel::pad_takes_its_decibels_off_the_driver() {
    // Why the filter is not disturbed, for 6 dB into 8 Ω: the gain is 10^(-6/20) = 0.501, so the
    // series resistor is 8·(1 - 0.501) = 3.99 Ω and the shunt one 8·0.501/0.499 = 8.04 Ω. The
    // shunt beside the driver makes 4.01 Ω, and with 3.99 Ω in series the filter again sees 8 Ω.
    Open_after(5, "8", "3000");
    const auto plain = State().calculated;
    QVERIFY(!In_page<QComboBox>(0, "Pad_choice")->isVisible()); // BA1 sets the level
    In_page<QComboBox>(1, "Pad_choice")->setCurrentIndex(1);
    Type(1, "Pad_db", "6");
    // The first four marks are the filter's and are skipped.
    QCOMPARE(Part_marks().mid(4), (QStringList{"Rs2", "Rp2"}));
    // Every 40th point is enough, as the drop is the same at all frequencies. The tiny tolerance
    // leaves room for rounding in the arithmetic only.
    for (std::size_t i = 0; i < plain.size(); i += 40)
        QVERIFY(std::abs(State().calculated[i].driver_level[1] - (plain[i].driver_level[1] - 6)) <
                1e-9);
    Type(1, "Pad_db", "31");
    QVERIFY(In_page<QLabel>(1, "Driver_problem")->text().contains(QStringLiteral("от 0 до 30")));
}

// The woofer's notch needs 1781 µF, more than a builder buys; a series
// resistor before the tweeter names the resistance it was sized for.
void Test_driver_panel::parts_say_what_a_pad_is_sized_for_and_warn_of_what_cannot_be_bought() {
    Open_after(5, "8", "3000");
    Choose_model(0, 1);
    for (const auto& [field, text] :
         {std::pair{"Re", "5,6"}, {"Le", "0,45"}, {"fs", "38"}, {"Qes", "0,42"}, {"Qms", "3,1"}})
        Type(0, field, text);
    // The notch's capacitor comes to 1/(2π·fs·Qes·Re) = 1/(2π·38·0.42·5.6) = 1781 µF, over the
    // 1000 µF at which the warning is given.
    In_page<QCheckBox>(0, "Notch")->setChecked(true);
    // Index 2 is the series resistor alone: it adds Rs2 but no Rp2.
    In_page<QComboBox>(1, "Pad_choice")->setCurrentIndex(2);
    Type(1, "Pad_db", "6");
    QCOMPARE(Part_marks(), (QStringList{"C1", "C2", "L1", "L2", "Rn1", "Ln1", "Cn1", "Rs2"}));
    auto* table = response->findChild<QTableWidget*>("Parts_table");
    QVERIFY(table->item(4, 0)->icon().isNull()); // Rn1 is bought as it is
    // Row 6 is Cn1. The warning has to appear in three places: an icon at the mark, a tooltip in
    // the next column, and the notes under the table.
    QVERIFY(!table->item(6, 0)->icon().isNull());
    QVERIFY(table->item(6, 1)->toolTip().contains(QStringLiteral("больше 1000 мкФ")));
    const QString notes = response->findChild<QLabel*>("Part_notes")->text();
    QVERIFY2(notes.contains(QStringLiteral("Cn1 (1781 мкФ): больше 1000 мкФ")), qPrintable(notes));
    // The averaging band starts at the crossover frequency of 3000 Hz. The expected text stops
    // before the band's upper end, so that number is not checked here.
    QVERIFY2(notes.contains(QStringLiteral("Rs2 рассчитан на сопротивление головки BA2 с её цепями "
                                           "8,0 Ом (среднее |Z| от 3000 до ")),
             qPrintable(notes));
}

void Test_driver_panel::measured_file_is_read_and_fitted() {
    Open_after(5, "8", "1000");
    w->interaction.chosen_open_paths = {Write_in(*folder, "woofer.zma", Woofer_zma())};
    Choose_model(0, 2); // the file is asked for at once
    QCOMPARE(In_page<QLabel>(0, "Zma_file_name")->text(), QStringLiteral("woofer.zma"));
    const auto& model = State().driver_designs[0].model;
    QCOMPARE(model.kind, velmora::Driver_model_kind::measured);
    // Both are optional: a file may have no fit at all, and a fit may come without a resonance.
    QVERIFY(model.fitted && model.fitted->resonance);
    // The frequency is fitted, not copied from the parameters the file was made of, so 2 % is
    // allowed: 37.2 to 38.8 Hz.
    QVERIFY(std::abs(model.fitted->resonance->fs_hz / 38 - 1) < 0.02);
    QVERIFY(In_page<QLabel>(0, "Fitted_parameters")
                ->text()
                .startsWith(QStringLiteral("По файлу: Re 5,6")));
    QVERIFY(In_page<QCheckBox>(0, "Notch")->isEnabled()); // networks from the fitted values
    // The range starts at the file's first row, 10 Hz.
    QCOMPARE(State().measured_ranges[0]->low, 10.0);
    // Switching from the file to typed parameters must not leave empty fields.
    Choose_model(0, 1); // the parameters start from the fitted ones
    QVERIFY(In_page<QLineEdit>(0, "Re")->text().startsWith(QStringLiteral("5,6")));
}

// A woofer measured in a vented box: two peaks, the box's tuning between them.
void Test_driver_panel::vented_box_file_names_its_tuning_and_both_peaks() {
    Open_after(5, "8", "1000");
    // A copy, since the woofer is shared by the tests; only the box is added to it.
    velmora::Driver_parameters boxed = woofer;
    boxed.box = velmora::Vented_box{35, 1.5, 7};
    // The lambda holds `boxed` by reference, which is enough because the file is written before
    // the statement ends.
    w->interaction.chosen_open_paths = {Write_in(*folder, "vented.zma", Zma_of([&](double f, int) {
        return velmora::Impedance_at(boxed, f);
    }))};
    Choose_model(0, 2);
    const auto& model = State().driver_designs[0].model;
    QVERIFY(model.fitted && model.fitted->box);
    QCOMPARE(model.peaks_hz.size(), std::size_t(2));
    // The box's tuning of 35 Hz, given above, must lie between the two peaks.
    QVERIFY(model.peaks_hz[0] < 35 && model.peaks_hz[1] > 35);
    const QString text = In_page<QLabel>(0, "Fitted_parameters")->text();
    QVERIFY2(text.contains(QStringLiteral(", фазоинвертор fb 35,0 Гц (пики ")), qPrintable(text));
}

// A real coil's file keeps its losses by default; "без потерь" fits Le alone,
// which misses the file by more, and the choice goes with the driver.
void Test_driver_panel::plain_voice_coil_is_fitted_when_chosen() {
    Open_after(5, "8", "1000");
    velmora::Driver_parameters lossy = woofer;
    lossy.losses = velmora::Coil_losses{0.6, 8};
    w->interaction.chosen_open_paths = {Write_in(*folder, "lossy.zma", Zma_of([&](double f, int) {
        return velmora::Impedance_at(lossy, f);
    }))};
    Choose_model(0, 2);
    // Held by reference on purpose: the checks after the coil choice read the new fit through it.
    const auto& model = State().driver_designs[0].model;
    QVERIFY(model.fitted && model.fitted->losses);
    const QString with_losses = In_page<QLabel>(0, "Fitted_parameters")->text();
    // The misfit is shown with one decimal, so 0,0 % still allows for the rounding of the numbers
    // in the file.
    QVERIFY2(with_losses.endsWith(QStringLiteral("расхождение 0,0 %")), qPrintable(with_losses));
    // The file is not chosen again: changing the coil model alone must make a new fit.
    In_page<QComboBox>(0, "Voice_coil_choice")->setCurrentIndex(1);
    QCOMPARE(model.voice_coil, velmora::Coil_model::plain);
    QVERIFY(model.fitted && !model.fitted->losses);
    const QString plain = In_page<QLabel>(0, "Fitted_parameters")->text();
    QVERIFY2(!plain.endsWith(QStringLiteral("расхождение 0,0 %")), qPrintable(plain));
}

// A file from 50 Hz to 5 kHz: 10–50 Hz and 5–40 kHz are hatched on both
// plots, and nothing between.
void Test_driver_panel::only_frequencies_outside_the_file_are_hatched() {
    Open_after(5, "8", "1000");
    QByteArray file = "Freq(Hz)\tZ(ohm)\tPhase(deg)\n";
    QList<double> frequencies;
    // Twelve steps to the octave end near 4795 Hz. The limit of 4999 keeps a step from landing
    // beside the exact 5000 added below, which the hatching's edge is compared with.
    for (double f = 50; f < 4999; f *= std::pow(2.0, 1.0 / 12))
        frequencies << f;
    frequencies << 5000;
    for (const double f : frequencies) {
        const std::complex<double> z = velmora::Impedance_at(woofer, f);
        file += QByteArray::number(f, 'f', 3) + '\t' + QByteArray::number(std::abs(z), 'f', 4) +
                '\t' + QByteArray::number(std::arg(z) * 180 / M_PI, 'f', 3) + '\n';
    }
    w->interaction.chosen_open_paths = {Write_in(*folder, "band.zma", file)};
    Choose_model(0, 2);
    auto* plots = response->findChild<velmora::Response_plots*>("Response_plots");
    // Shaded rectangles are gathered by the plot they are clipped to, each as its left and right
    // frequency.
    QMap<QCPAxisRect*, QList<QPair<double, double>>> hatched;
    for (int i = 0; i < plots->itemCount(); ++i)
        if (auto* shade = qobject_cast<QCPItemRect*>(plots->item(i)))
            hatched[shade->clipAxisRect()].append(
                {shade->topLeft->coords().x(), shade->bottomRight->coords().x()});
    // The plots run from 10 Hz to 40 kHz, so the file leaves one range uncovered on each side.
    const QList<QPair<double, double>> outside{{10, 50}, {5000, 40000}};
    for (QCPAxisRect* rect : {plots->Levels(), plots->Impedance()}) {
        // value() does not add a missing plot to the map as [] would, so the count of plots at the
        // end stays true.
        QList<QPair<double, double>> ranges = hatched.value(rect);
        // The order in which the rectangles were added does not matter.
        std::sort(ranges.begin(), ranges.end());
        QCOMPARE(ranges.size(), outside.size());
        for (qsizetype k = 0; k < ranges.size(); ++k) {
            QCOMPARE(ranges[k].first, outside[k].first);
            // Compared to a thousandth of a hertz, so a right edge that was calculated may differ
            // in its last digits.
            QCOMPARE(qRound(ranges[k].second * 1000), qRound(outside[k].second * 1000));
        }
    }
    // Just the level and impedance plots carry hatching.
    QCOMPARE(hatched.size(), 2);
}

// A tweeter whose own |Z| peaks at Re·(1 + Qms/Qes) = 36 Ω at its
// resonance, far above the load of 8 Ω: the axis shows the peak whole, and
// nothing is marked as running off it.
void Test_driver_panel::load_axis_takes_in_each_drivers_own_peak() {
    Open_after(3, "8", "1000");
    Choose_model(1, 1);
    for (const auto& [field, text] :
         {std::pair{"Re", "6"}, {"Le", "0,05"}, {"fs", "1500"}, {"Qes", "0,6"}, {"Qms", "3"}})
        Type(1, field, text);
    const QCPGraph* own = Load_curve(QStringLiteral("|Z| BA2 (ВЧ)"));
    QVERIFY(own);
    // The highest drawn point may fall a little short of 36 Ω if no grid point meets the resonance
    // exactly. Le adds almost nothing: 0.47 Ω of reactance at 1500 Hz makes 36 Ω into 36.003 Ω,
    // under the upper limit of 36.1.
    double peak = 0;
    for (const QCPGraphData& point : *own->data())
        peak = std::max(peak, point.value);
    QVERIFY2(peak > 35 && peak < 36.1, qPrintable(QString::number(peak)));
    auto* plots = response->findChild<velmora::Response_plots*>("Response_plots");
    QVERIFY(plots->Impedance()->axis(QCPAxis::atLeft)->range().upper >= peak);
    // No text item of any kind may be on the plots, as a mark for a curve that leaves the axis
    // would be one.
    for (int i = 0; i < plots->itemCount(); ++i)
        QVERIFY(!qobject_cast<QCPItemText*>(plots->item(i)));
}

// Over a measured driver's dotted |Z|, the fitted model's with the same
// networks; a driver typed in, or a file no parameters fit, has none.
// A driver the shown circuit lacks takes no part in its curves, but a project
// holds it too: its field is named, by number, and nothing is saved.
void Test_driver_panel::field_not_read_of_a_driver_not_shown_keeps_the_project_unsaved() {
    Open_after(5, "8", "1000");
    // The circuit has two drivers, but the third one's page still exists and can be edited.
    Choose_model(2, 1); // BA3, as left from the three-way, with Re still empty
    // The two shown drivers are complete, so the curves stay and the status has no unread field to
    // report.
    QVERIFY(!State().calculated.empty());
    QVERIFY(State().unread_line.isEmpty());
    w->interaction.chosen_paths = {folder->filePath("project.velmora")};
    response->findChild<QPushButton*>("Save_project")->click();
    // Named as plain BA3: this circuit gives it no role to put in brackets.
    QCOMPARE(w->interaction.Texts(Recorded_call::error),
             QStringList{QStringLiteral("Проект не сохранён. Поле «Re» BA3 не прочитано: введите "
                                        "число, например 5,6.")});
    QCOMPARE(w->interaction.Count(Recorded_call::save_dialog), 0);
}

void Test_driver_panel::fitted_curve_lies_over_a_measured_driver_only_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("fitted");
    QTest::newRow("a woofer's file") << Woofer_zma() << true;
    QTest::newRow("a capacitor's file") << Capacitor_zma() << false;
    // An empty file stands for a driver typed in by hand.
    QTest::newRow("parameters typed") << QByteArray() << false;
}

void Test_driver_panel::fitted_curve_lies_over_a_measured_driver_only() {
    QFETCH(QByteArray, file);
    QFETCH(bool, fitted);
    Open_after(5, "8", "1000");
    if (file.isEmpty()) {
        Type_woofer(0, ',');
    } else {
        w->interaction.chosen_open_paths = {Write_in(*folder, "driver.zma", file)};
        Choose_model(0, 2);
    }
    // Set in every row, so the fitted curve has to include the network too. With the capacitor's
    // file nothing was fitted that the network could be made from.
    In_page<QCheckBox>(0, "Zobel")->setChecked(true); // where it is available
    const QCPGraph* measured = Load_curve(QStringLiteral("|Z| BA1 (НЧ)"));
    const QCPGraph* fit = Load_curve(QStringLiteral("|Z| BA1 (НЧ), подбор"));
    QVERIFY(measured);
    // The capacitor's file still gets its measured curve; only the fitted one is absent.
    QCOMPARE(fit != nullptr, fitted);
    if (!fitted)
        return;
    auto* plots = response->findChild<velmora::Response_plots*>("Response_plots");
    QVERIFY(plots->Legend_of(plots->Impedance())->hasItemWithPlottable(fit));
    QCOMPARE(fit->pen().style(), Qt::SolidLine); // the measured one is dotted
    // The loop below walks both curves together and tests only one for its end, so their lengths
    // must be equal.
    QCOMPARE(fit->data()->size(), measured->data()->size());
    for (auto at = fit->data()->constBegin(), over = measured->data()->constBegin();
         at != fit->data()->constEnd(); ++at, ++over)
        if (at->key >= 10 && at->key <= 20000)
            QVERIFY2(std::abs(at->value / over->value - 1) < 0.01,
                     qPrintable(QString::number(at->key)));
}

void Test_driver_panel::misfit_is_shown_beside_the_fitted_values_data() {
    QTest::addColumn<QString>("decimal_separator");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("misfit");
    // The rows at 5,1 % use the same file and differ only in the window's separator, which the
    // shown misfit must follow. An empty text stands for no fit at all.
    QTest::newRow("the model itself") << "," << Woofer_zma() << "; расхождение 0,0 %";
    QTest::newRow("5 % off") << "," << Woofer_zma_5_percent_off() << "; расхождение 5,1 %";
    QTest::newRow("5 % off, point") << "." << Woofer_zma_5_percent_off() << "; расхождение 5.1 %";
    QTest::newRow("nothing fitted") << "," << Capacitor_zma() << "";
}

void Test_driver_panel::misfit_is_shown_beside_the_fitted_values() {
    QFETCH(QString, decimal_separator);
    QFETCH(QByteArray, file);
    QFETCH(QString, misfit);
    w = std::make_unique<Window_under_test>(decimal_separator);
    Open_after(5, "8", "1000");
    w->interaction.chosen_open_paths = {Write_in(*folder, "driver.zma", file)};
    Choose_model(0, 2);
    const QString fitted = In_page<QLabel>(0, "Fitted_parameters")->text();
    // With nothing fitted the label may say something else, but it must not give a misfit.
    if (misfit.isEmpty())
        QVERIFY2(!fitted.contains(QStringLiteral("расхождение")), qPrintable(fitted));
    else
        QVERIFY2(fitted.startsWith(QStringLiteral("По файлу: Re ")) && fitted.endsWith(misfit),
                 qPrintable(fitted));
}

void Test_driver_panel::bad_file_is_named_and_changes_nothing() {
    Open_after(5, "8", "1000");
    w->interaction.chosen_open_paths = {
        Write_in(*folder, "mixed.zma", "20 7.1 12\n30 7.4\n40 8.0 -3\n")};
    Choose_model(0, 2);
    QCOMPARE(w->interaction.Count(Recorded_call::error), 1);
    const QString error = w->interaction.Texts(Recorded_call::error)[0];
    QVERIFY2(error.startsWith(QStringLiteral("Файл «mixed.zma» не прочитан.")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("Строка 2")), qPrintable(error));
    // The choice was already switched to the file when reading failed, so both the state and the
    // list have to go back to the resistor.
    QCOMPARE(State().driver_designs[0].model.kind, velmora::Driver_model_kind::resistor);
    QCOMPARE(In_page<QComboBox>(0, "Model_choice")->currentIndex(), 0);
}

void Test_driver_panel::drivers_are_kept_across_circuits_of_the_same_roles() {
    Open_after(5, "8", "1000");
    Choose_model(1, 1);
    Type(1, "Re", "3,2");
    Type(1, "Le", "0,05");
    // Recalculated from the main window while the response window stays open; it must follow the
    // new circuit and keep what was typed for the tweeter.
    w->Set_text("Edit2", "3000");
    w->Button("BitBtn4")->click();
    QCOMPARE(In_page<QComboBox>(1, "Model_choice")->currentIndex(), 1);
    QCOMPARE(In_page<QLineEdit>(1, "Re")->text(), QStringLiteral("3,2"));
    QCOMPARE(State().driver_designs[1].model.parameters.re_ohm, 3.2);
}

// What one driver's page shows.
struct Page_settings {
    QString re;
    bool zobel;
    QString zobel_k;
    bool notch;
    // Used both as the index in the list of pads and as the value of the pad's kind, so the two
    // must keep the same order.
    int pad;
    QString pad_db;
};

// Circuits 6, 5, 1 and 6 again: the woofer, the midrange and the tweeter keep
// their own model, networks and pad wherever the circuit puts them; the
// midrange waits, unused, for the three-way circuit, and circuit 1's lone
// driver is the tweeter, without the woofer's notch.
void Test_driver_panel::settings_follow_the_drivers_role_across_circuits() {
    // These names hide the woofer's parameters declared at the top of the file. Each driver has
    // its own Re, 5,6, 6,2 or 4,8, so settings that land on the wrong page are noticed.
    const Page_settings woofer{"5,6", false, "1", true, 0, "0"};
    const Page_settings midrange{"6,2", false, "1", false, 1, "2"};
    const Page_settings tweeter{"4,8", true, "1,25", false, 1, "3,5"};
    // The tweeter as it must look after the edit made in the two-way circuit.
    Page_settings tweeter_edited = tweeter;
    tweeter_edited.zobel_k = "1,5";
    Open_after(6, "8", "450", "3500");
    const Page_settings* typed[] = {&woofer, &midrange, &tweeter};
    for (int driver = 0; driver < 3; ++driver) {
        const Page_settings& settings = *typed[driver];
        Choose_model(driver, 1);
        // Le and the resonance are the same for all three drivers; they only have to be complete
        // so that both networks can be ticked.
        for (const auto& [field, text] : {std::pair{"Re", settings.re},
                                          {"Le", "0,3"},
                                          {"fs", "50"},
                                          {"Qes", "0,5"},
                                          {"Qms", "3"}})
            Type(driver, field, text);
        In_page<QCheckBox>(driver, "Zobel")->setChecked(settings.zobel);
        Type(driver, "Zobel_k", settings.zobel_k);
        In_page<QCheckBox>(driver, "Notch")->setChecked(settings.notch);
        // BA1 is offered no pad, so the woofer's expected pad is simply the one it starts with.
        if (driver > 0) {
            In_page<QComboBox>(driver, "Pad_choice")->setCurrentIndex(settings.pad);
            Type(driver, "Pad_db", settings.pad_db);
        }
    }
    // Checks the page and the document's state alike, as either could be left behind. A failed
    // comparison returns from this lambda only, and the test goes on to its next step.
    const auto shows = [this](int driver, const Page_settings& settings) {
        QCOMPARE(In_page<QComboBox>(driver, "Model_choice")->currentIndex(), 1);
        QCOMPARE(In_page<QLineEdit>(driver, "Re")->text(), settings.re);
        QCOMPARE(In_page<QCheckBox>(driver, "Zobel")->isChecked(), settings.zobel);
        QCOMPARE(In_page<QLineEdit>(driver, "Zobel_k")->text(), settings.zobel_k);
        QCOMPARE(In_page<QCheckBox>(driver, "Notch")->isChecked(), settings.notch);
        QCOMPARE(In_page<QComboBox>(driver, "Pad_choice")->currentIndex(), settings.pad);
        QCOMPARE(In_page<QLineEdit>(driver, "Pad_db")->text(), settings.pad_db);
        const velmora::Driver_design& design = State().driver_designs[driver];
        // replace() changes its string in place, so it works on a copy of the constant settings.
        QCOMPARE(design.model.parameters.re_ohm, QString(settings.re).replace(',', '.').toDouble());
        QCOMPARE(design.networks.zobel, settings.zobel);
        QCOMPARE(design.networks.notch, settings.notch);
        QCOMPARE(static_cast<int>(design.pad.kind), settings.pad);
    };
    const auto titles = [this] {
        auto* tabs = response->findChild<QTabWidget*>("Driver_pages");
        QStringList shown;
        for (int i = 0; i < tabs->count(); ++i)
            shown << tabs->tabText(i);
        return shown;
    };
    QCOMPARE(titles(), (QStringList{"BA1 (НЧ)", "BA2 (СЧ)", "BA3 (ВЧ)"}));

    w->Set_text("Edit2", "2500");
    // Two-way: the tweeter moves from the third page to the second and must bring its settings
    // along.
    w->Button("BitBtn5")->click();
    QCOMPARE(titles(), (QStringList{"BA1 (НЧ)", "BA2 (ВЧ)"}));
    shows(0, woofer);
    shows(1, tweeter);
    Type(1, "Zobel_k", "1,5"); // an edit of the tweeter as BA2

    // The lone driver's page is the one the woofer had; it must now show the tweeter, with the
    // edit made while it was BA2.
    w->Button("BitBtn1")->click();
    QCOMPARE(titles(), (QStringList{"BA1 (ВЧ)"}));
    shows(0, tweeter_edited); // its pad kept, though BA1 takes none

    // Both frequencies are set again, as the three-way circuit needs two.
    w->Set_text("Edit2", "450");
    w->Set_text("Edit3", "3500");
    w->Button("BitBtn6")->click();
    QCOMPARE(titles(), (QStringList{"BA1 (НЧ)", "BA2 (СЧ)", "BA3 (ВЧ)"}));
    shows(0, woofer);
    // Unchanged after two circuits in which it had no page.
    shows(1, midrange);
    shows(2, tweeter_edited);
}

// Latin keys for the fields named in Latin, Russian ones for the rest.
void Test_driver_panel::every_control_of_a_page_has_a_working_key() {
    Open_after(5, "8", "1000");
    Choose_model(1, 1);
    // All five values are typed so that both networks are open: a disabled box does not answer its
    // key. The pad is chosen for its decibel field.
    for (const auto& [field, text] :
         {std::pair{"Re", "6"}, {"Le", "0,05"}, {"fs", "800"}, {"Qes", "1,2"}, {"Qms", "3"}})
        Type(1, field, text);
    In_page<QComboBox>(1, "Pad_choice")->setCurrentIndex(1);
    QApplication::setActiveWindow(response);
    QVERIFY(QTest::qWaitForWindowActive(response));
    // Cyrillic "м" and Latin "m" look alike but are different keys, one for the model and one for
    // Qms.
    const std::pair<QString, QString> focusing[] = {
        {"м", "Model_choice"}, {"r", "Re"},      {"l", "Le"},         {"f", "fs"},    {"e", "Qes"},
        {"m", "Qms"},          {"k", "Zobel_k"}, {"а", "Pad_choice"}, {"д", "Pad_db"}};
    for (const auto& [letter, focused] : focusing) {
        // The key code is the capital's, the event's text the small letter, as a real key press
        // would give them.
        QTest::sendKeyEvent(QTest::Click, response, Qt::Key(letter.toUpper()[0].unicode()), letter,
                            Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }
    // 0x426 is the capital Ц and 0x416 below is Ж. Their mnemonics tick a box instead of moving
    // the focus, and the click comes after a short delay, so the result is waited for.
    QTest::sendKeyEvent(QTest::Click, response, Qt::Key(0x426), QStringLiteral("ц"),
                        Qt::AltModifier);
    QTRY_VERIFY(In_page<QCheckBox>(1, "Zobel")->isChecked());
    QTest::sendKeyEvent(QTest::Click, response, Qt::Key(0x416), QStringLiteral("ж"),
                        Qt::AltModifier);
    QTRY_VERIFY(In_page<QCheckBox>(1, "Notch")->isChecked());
}

// The slots are found through the class's generated code, which has to be included in this source
// file, after the class.
QTEST_MAIN(Test_driver_panel)
#include "test_driver_panel.moc"
