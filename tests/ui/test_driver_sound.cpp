// The sound of the drivers in the response window: an FRD file on a driver's
// page, the fields that place it, the sound pressure plot, the drivers left
// out of the sum and the read-outs of the sound.
#include "Driver_pages.h"
#include "Filter_response_window.h"
#include "Frd_reader.h"
#include "Response_document.h"
#include "Response_plots.h"
#include "Response_texts.h"
#include "Window_under_test.h"
#include "Zma_reader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// State() casts the window without a check, so the maker must go on returning a
// Filter_response_window.
velmora::Response_view* Make_window(velmora::User_interaction& interaction,
                                    velmora::Main_window_fields& fields, QWidget* parent) {
    return new velmora::Filter_response_window(interaction, fields, parent);
}

// 90 dB at every frequency from 10 Hz to 40 kHz, with the phase given, or
// without a phase column: a minimum-phase system of flat level has 0° phase.
QByteArray Flat_frd(const char* phase = " 90") {
    // FRD text: a line starting with an asterisk is a comment, then one row per frequency holding
    // frequency, level and, unless phase is empty, phase. The argument brings its own leading
    // space, so an empty one leaves plain two-column rows such as "100 90".
    QByteArray text = "* flat\n";
    for (const char* f : {"10", "100", "1000", "10000", "40000"})
        text += QByteArray(f) + " 90" + phase + '\n';
    return text;
}

} // namespace

// Tests the response window from outside, through its named controls. A test opens the two-way
// filter, loads FRD files into driver 0 (BA1, the woofer) or driver 1 (BA2, the tweeter), edits
// fields, and then compares the document's state, the plots, the labels or the exported files.
// Dialogs, errors and questions go through the recorded interaction of Window_under_test, so their
// answers are queued before the click that needs them.
class Test_driver_sound : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void no_file_no_sound_plot();
    void a_file_shows_the_sound_plot_with_its_curves_named();
    void sound_axis_follows_the_highest_curve();
    void phases_of_the_sound_are_drawn_when_chosen();
    void bad_file_is_named_and_changes_nothing();
    void fields_take_a_comma_or_a_point_data();
    void fields_take_a_comma_or_a_point();
    void field_not_read_takes_the_driver_out_and_blocks_saving_data();
    void field_not_read_takes_the_driver_out_and_blocks_saving();
    void phase_choice_prepares_the_phase_again();
    void a_file_without_phase_takes_the_minimum_phase();
    void driver_without_file_is_named_as_left_out();
    void readouts_show_the_sound_crossing_and_the_sums_deviation();
    void every_sound_control_has_a_working_key();
    void export_writes_the_kind_chosen_data();
    void export_writes_the_kind_chosen();
    void export_asks_before_replacing();

  private:
    // Sets response, which the other helpers read, so a test calls this before any of them.
    void Open_two_way();
    QWidget* Page(int driver) const;
    template <class Control> Control* In_page(int driver, const QString& name) const;
    void Load(int driver, const QByteArray& frd, const QString& name = "driver.frd");
    void Type(int driver, const QString& field, const QString& text) const;
    const velmora::Response_state& State() const;
    velmora::Response_plots* Plots() const;
    QString Status() const;

    // Built anew for each test function and each data row, so no file or edit carries over to the
    // next one.
    std::unique_ptr<Window_under_test> w;
    // A plain pointer that this class does not delete. cleanup leaves it as it is, so it is usable
    // only after Open_two_way has set it again in the current test.
    QWidget* response = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
};

void Test_driver_sound::initTestCase() {
    // Registered once, before the first test, because the window opened by Open_two_way is to be
    // made by Make_window.
    velmora::Use_response_view_maker(&Make_window);
}

void Test_driver_sound::init() {
    w = std::make_unique<Window_under_test>();
    folder = std::make_unique<QTemporaryDir>();
}

void Test_driver_sound::cleanup() {
    // The window goes before the folder, so the files outlive the window that was given their
    // paths.
    w.reset();
    folder.reset();
}

// Circuit 5, a two-way filter of 8 ohm at 1000 Hz.
void Test_driver_sound::Open_two_way() {
    response = Response_after(*w, 5, "8", "1000");
}

QWidget* Test_driver_sound::Page(int driver) const {
    return Driver_page(response, driver);
}

template <class Control>
Control* Test_driver_sound::In_page(int driver, const QString& name) const {
    // Both drivers' pages use the same object names, for example Sound_field_0, so the search is
    // kept to one driver's page.
    return In_driver_page<Control>(response, driver, name);
}

void Test_driver_sound::Load(int driver, const QByteArray& frd, const QString& name) {
    // The path is set before the click, because the click asks for a file and the recorded
    // interaction answers with this list.
    w->interaction.chosen_open_paths = {Write_in(*folder, name, frd)};
    In_page<QPushButton>(driver, "Frd_file")->click();
}

// As pasted over the field's text: one edit by the user.
void Test_driver_sound::Type(int driver, const QString& field, const QString& text) const {
    Type_over(In_page<QLineEdit>(driver, field), text);
}

const velmora::Response_state& Test_driver_sound::State() const {
    // Returns a reference to the document's own state, not a copy. A value to be compared across
    // an edit has to be copied out first, as the phase tests do with their doubles.
    return static_cast<velmora::Filter_response_window*>(response)->Document().State();
}

velmora::Response_plots* Test_driver_sound::Plots() const {
    return response->findChild<velmora::Response_plots*>("Response_plots");
}

QString Test_driver_sound::Status() const {
    return response->findChild<QLabel*>("Status_line")->text();
}

void Test_driver_sound::no_file_no_sound_plot() {
    Open_two_way();
    QVERIFY(!Plots()->Sound_shown());
    // isVisibleTo asks whether the widget would show if the response window did, so the check does
    // not depend on the window being on the screen.
    QVERIFY(!response->findChild<QTabBar*>("Plot_choice")->isVisibleTo(response));
    QVERIFY(State().sound.empty());
    // The note on drivers left out of the sum appears only once some driver has a file. With no
    // file at all there is no sum to be left out of.
    QVERIFY(!Status().contains("FRD"));
}

void Test_driver_sound::a_file_shows_the_sound_plot_with_its_curves_named() {
    Open_two_way();
    Load(0, Flat_frd(), "woofer.frd");
    Load(1, Flat_frd(), "tweeter.frd");
    QVERIFY(Plots()->Sound_shown());
    QStringList names;
    for (QCPGraph* graph : Plots()->Graphs_of(Plots()->Sound()))
        names << graph->name();
    // The order counts: the filtered and the unfiltered curve of each driver, then the sum, so 2 ×
    // 2 + 1 = 5 names. The outer parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    QCOMPARE(names, (QStringList{"BA1 (НЧ)", "BA1 (НЧ), без фильтра", "BA2 (ВЧ)",
                                 "BA2 (ВЧ), без фильтра", "Сумма"}));
    QCOMPARE(In_page<QLabel>(1, "Frd_file_name")->text(), QStringLiteral("tweeter.frd"));
    // Above the load, in place of the levels, until the levels are chosen.
    auto* choice = response->findChild<QTabBar*>("Plot_choice");
    QVERIFY(choice->isVisibleTo(response));
    // Tab 0 is the levels and tab 1 the sound. Loading a file has moved the choice to 1 without a
    // click on the tab.
    QCOMPARE(choice->currentIndex(), 1);
    QVERIFY(Plots()->Sound()->visible() && !Plots()->Levels()->visible());
    choice->setCurrentIndex(0);
    QVERIFY(!Plots()->Sound()->visible() && Plots()->Levels()->visible());
    QVERIFY(!Status().contains("FRD"));
}

// The woofer's file alone: 90 dB unfiltered, no higher through the low-pass
// filter, so the plot spans 50 dB from 90 down; 3 dB more tops it at 95.
void Test_driver_sound::sound_axis_follows_the_highest_curve() {
    Open_two_way();
    Load(0, Flat_frd());
    // A lambda, so that the range is read again after the edit below.
    const auto range = [this] { return Plots()->Sound()->axis(QCPAxis::atLeft)->range(); };
    QCOMPARE(range().upper, 90.0);
    QCOMPARE(range().lower, 40.0);
    // Field 0 is the sensitivity shift: 90 + 3 = 93 dB, and the axis ends at the next step of 5,
    // which is 95, with its foot at 95 − 50 = 45. The 90 dB before it already lay on a step and
    // got no extra room.
    Type(0, "Sound_field_0", "3");
    QCOMPARE(range().upper, 95.0);
    QCOMPARE(range().lower, 45.0);
}

// A file whose phase is 90° everywhere, through no filter at all below the
// crossover's reach: the woofer's phase line starts near 90°.
void Test_driver_sound::phases_of_the_sound_are_drawn_when_chosen() {
    Open_two_way();
    Load(0, Flat_frd());
    const auto names = [this] {
        QStringList graphs;
        for (QCPGraph* graph : Plots()->Graphs_of(Plots()->Sound()))
            graphs << graph->name();
        return graphs;
    };
    QVERIFY(!names().contains("Фаза суммы"));
    // Shortcuts reach only the active window, so the window is made active and waited for before
    // the key is sent.
    QApplication::setActiveWindow(response);
    QVERIFY(QTest::qWaitForWindowActive(response));
    // Alt+я: the key code is the code point of the capital letter, 0x42f, and the text is the
    // small letter as typed.
    QTest::sendKeyEvent(QTest::Click, response, Qt::Key(0x42f), QStringLiteral("я"),
                        Qt::AltModifier);
    QTRY_VERIFY(response->findChild<QCheckBox*>("Sound_phase")->isChecked());
    // One loaded driver gives three level curves, at 0 to 2: filtered, unfiltered and sum. The
    // phases follow from 3, which is also why the woofer's phase is read at index 3 below.
    QCOMPARE(names().mid(3), (QStringList{"Фаза BA1 (НЧ)", "Фаза суммы"}));
    QVERIFY(Plots()->Sound()->axis(QCPAxis::atRight)->visible());
    // A graph keeps its points sorted by frequency, so the first one is the lowest. There the
    // low-pass filter turns the phase only a little, hence the 2° allowed around the file's 90°.
    const double lowest = Plots()->Graphs_of(Plots()->Sound())[3]->data()->constBegin()->value;
    QVERIFY2(std::abs(lowest - 90) < 2, qPrintable(QString::number(lowest)));
}

void Test_driver_sound::bad_file_is_named_and_changes_nothing() {
    Open_two_way();
    Load(0, "100 90 0\n200 91\n", "mixed.frd");
    QCOMPARE(w->interaction.Count(Recorded_call::error), 1);
    const QString error = w->interaction.Texts(Recorded_call::error)[0];
    QVERIFY2(error.startsWith(QStringLiteral("Файл «mixed.frd» не прочитан.")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("Строка 2")), qPrintable(error));
    QVERIFY(!State().driver_designs[0].acoustics.frd);
    QVERIFY(!Plots()->Sound_shown());
}

void Test_driver_sound::fields_take_a_comma_or_a_point_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // The digit that ends the field's name is also the index by which the test finds the value
    // read, so a new row needs a matching entry in its array.
    QTest::newRow("shift, comma") << "Sound_field_0"
                                  << "-1,5" << -1.5;
    QTest::newRow("offset, point") << "Sound_field_1"
                                   << "-12.5" << -12.5;
    QTest::newRow("low tail") << "Sound_field_2"
                              << "12,5" << 12.5;
    QTest::newRow("high tail") << "Sound_field_3"
                               << "24" << 24.0;
}

void Test_driver_sound::fields_take_a_comma_or_a_point() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(double, value);
    Open_two_way();
    Load(0, Flat_frd());
    Type(0, field, text);
    const velmora::Driver_acoustics& acoustics = State().driver_designs[0].acoustics;
    // Listed in the order of the fields: Sound_field_2 ends in 2 and picks the low tail. A tail
    // left unset becomes NAN, which does not equal the expected number, so the test fails instead
    // of reading an empty optional.
    const double read[] = {acoustics.sensitivity_shift_db, acoustics.offset_mm,
                           acoustics.tails.low_db_per_octave.value_or(NAN),
                           acoustics.tails.high_db_per_octave.value_or(NAN)};
    QCOMPARE(read[field.back().digitValue()], value);
    QVERIFY(!State().unread_fields[0]);
}

void Test_driver_sound::field_not_read_takes_the_driver_out_and_blocks_saving_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("shown"); // on the page
    // One message states both limits of a tail, so the row above 48 and the row below 0 share it.
    const QString tails = "Спад: от 0 до 48 дБ/окт; пустое поле продолжает наклон файла.";
    const struct {
        const char *row, *field, *text, *named;
        QString shown;
    } cases[] = {
        {"shift not a number", "Sound_field_0", "abc", "чувствительность",
         "Поле «чувствительность»: введите число, например 3."},
        {"offset beyond 2 m", "Sound_field_1", "2500", "смещение",
         "Смещение: от −2000 до 2000 мм."},
        {"tail too steep", "Sound_field_2", "60", "спад ниже", tails},
        {"tail below 0", "Sound_field_3", "-6", "спад выше", tails},
        {"baffle too narrow", "Sound_field_4", "10", "ширина", "Ширина экрана: от 50 до 2000 мм."},
    };
    for (const auto& each : cases)
        QTest::newRow(each.row) << QString(each.field) << QString(each.text) << QString(each.named)
                                << each.shown;
}

void Test_driver_sound::field_not_read_takes_the_driver_out_and_blocks_saving() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, named);
    QFETCH(QString, shown);
    Open_two_way();
    Load(0, Flat_frd());
    // The last row types the baffle's width, so the baffle step is on; the other rows run with it
    // on as well.
    In_page<QCheckBox>(0, "Baffle_step")->setChecked(true);
    Type(0, field, text);
    QCOMPARE(State().unread_fields[0]->field, named);
    // Driver 0 is the only one with a file, so taking it out leaves no sound at all, not just a
    // smaller sum.
    QVERIFY(State().sound.empty());
    const QString problem = In_page<QLabel>(0, "Driver_problem")->text();
    QCOMPARE(problem, shown);
    // One unread field is enough to stop the saving, with a single error that names both the field
    // and the driver.
    response->findChild<QPushButton*>("Save_project")->click();
    const QStringList errors = w->interaction.Texts(Recorded_call::error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(
                 QStringLiteral("Проект не сохранён. Поле «%1» BA1 (НЧ) не прочитано").arg(named)),
             qPrintable(errors[0]));
}

// A flat level has a minimum phase of 0°; the file says 90°.
void Test_driver_sound::phase_choice_prepares_the_phase_again() {
    Open_two_way();
    Load(0, Flat_frd());
    const auto used_phase = [this] {
        // Index 2 is the 1000 Hz row of Flat_frd, away from both ends of the file.
        return State().driver_designs[0].acoustics.used.samples[2].phase_degrees;
    };
    QCOMPARE(used_phase(), 90.0);
    // Copied as a number, because the choice below recalculates the state behind the reference.
    const double from_file = State().sound[200].drivers[0]->filtered.phase_degrees;
    // Choice 0 is the file's own phase, 1 the minimum phase calculated from the level.
    In_page<QComboBox>(0, "Phase_choice")->setCurrentIndex(1);
    QVERIFY(std::abs(used_phase()) < 0.5);
    const double minimum = State().sound[200].drivers[0]->filtered.phase_degrees;
    // Phases may be wrapped, so the difference is taken modulo 360. With −170° from the file and
    // 100° as minimum, −170 − 100 − 90 = −360, whose remainder is 0, as it should be for a 90°
    // change.
    QVERIFY2(std::abs(std::remainder(from_file - minimum - 90, 360)) < 0.5,
             qPrintable(QStringLiteral("%1 and %2").arg(from_file).arg(minimum)));
}

void Test_driver_sound::a_file_without_phase_takes_the_minimum_phase() {
    Open_two_way();
    Load(0, Flat_frd(""));
    auto* choice = In_page<QComboBox>(0, "Phase_choice");
    // With no phase column there is nothing to choose: the box stands at the minimum phase and is
    // disabled, and a note on the page is shown.
    QVERIFY(!choice->isEnabled());
    QCOMPARE(choice->currentIndex(), 1);
    QVERIFY(In_page<QLabel>(0, "Phase_note")->isVisibleTo(Page(0)));
    QVERIFY(std::abs(State().driver_designs[0].acoustics.used.samples[2].phase_degrees) < 0.5);
    // A file with a phase after it: its own phase, as the choice shows.
    Load(0, Flat_frd());
    QVERIFY(choice->isEnabled());
    QCOMPARE(choice->currentIndex(), 0);
    QCOMPARE(State().driver_designs[0].acoustics.used.samples[2].phase_degrees, 90.0);
}

void Test_driver_sound::driver_without_file_is_named_as_left_out() {
    Open_two_way();
    Load(0, Flat_frd());
    // The note is the last line of the status, after whatever the status says of the filter
    // itself.
    QVERIFY2(Status().endsWith(QStringLiteral("\nБез файла FRD в сумме не участвуют: BA2 (ВЧ)")),
             qPrintable(Status()));
    Load(1, Flat_frd());
    QVERIFY(!Status().contains("FRD"));
}

// With the same flat file on both drivers the sound crosses where the
// voltages do, 90 dB higher; with the woofer's alone the sum is the woofer's
// level, whose spread from 200 Hz to 10 kHz the electrical curve gives.
void Test_driver_sound::readouts_show_the_sound_crossing_and_the_sums_deviation() {
    Open_two_way();
    // A phase of 0° leaves the phase to the filter alone, so the sound can be compared with the
    // electrical curves.
    Load(0, Flat_frd(" 0"));
    // Both start beyond any real level, so the first point in the band replaces them.
    double lowest = 1e9, highest = -1e9;
    for (const velmora::Response_point& point : State().calculated)
        if (point.frequency >= 200 && point.frequency <= 10000) {
            // The flat file adds the same 90 dB at each frequency, which cancels in highest −
            // lowest, so the electrical spread equals that of the sound.
            lowest = std::min(lowest, point.driver_level[0]);
            highest = std::max(highest, point.driver_level[0]);
        }
    const auto readouts = [this] { return response->findChild<QLabel*>("Readouts")->text(); };
    QVERIFY2(readouts().endsWith(QStringLiteral("Неравномерность суммы 200 Гц – 10 кГц: %1 дБ")
                                     .arg(velmora::Number_text(highest - lowest, 1, ","))),
             qPrintable(readouts()));
    Load(1, Flat_frd(" 0"));
    const auto& electrical = *State().calculated_readouts.crossings[0];
    // The crossing's frequency is the electrical one and only its level moves: a crossing at −6 dB
    // would read as 84 dB. Frequency is written with one decimal, level with two, and a comma as
    // the decimal sign.
    const QString line = QStringLiteral("Звуковое давление:\nBA1 (НЧ) и BA2 (ВЧ): %1 Гц, %2 дБ")
                             .arg(velmora::Number_text(electrical.frequency, 1, ","),
                                  velmora::Number_text(electrical.level + 90, 2, ","));
    QVERIFY2(readouts().contains(line), qPrintable(readouts()));
}

void Test_driver_sound::every_sound_control_has_a_working_key() {
    Open_two_way();
    // The page returned is not used. The call is made so that the keys below act on the second
    // driver's controls.
    Page(1);
    QApplication::setActiveWindow(response);
    QVERIFY(QTest::qWaitForWindowActive(response));
    // The key code comes from the capital letter and the text from the small one, which works
    // alike for Cyrillic letters and for the Latin d.
    const auto press = [this](QChar letter) {
        QTest::sendKeyEvent(QTest::Click, response, Qt::Key(letter.toUpper().unicode()),
                            QString(letter), Qt::AltModifier);
    };
    // The toggle and the baffle step are switched on before the keys that move the focus, since a
    // hidden or disabled control cannot take it.
    press(QChar(0x432)); // в
    QTRY_VERIFY(In_page<QToolButton>(1, "Sound_toggle")->isChecked());
    press(QChar(0x44d)); // э
    QTRY_VERIFY(In_page<QCheckBox>(1, "Baffle_step")->isChecked());
    // The letters are ч, щ, з, б, ы and и. These keys change no value; they only move the focus to
    // the control named.
    const std::pair<QChar, QString> focusing[] = {
        {QChar(0x447), "Sound_field_0"}, {QChar(0x449), "Sound_field_1"},
        {QChar(0x437), "Phase_choice"},  {QChar(0x431), "Sound_field_2"},
        {QChar(0x44b), "Sound_field_3"}, {QChar(0x438), "Sound_field_4"}};
    for (const auto& [letter, focused] : focusing) {
        press(letter);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }
    press(QLatin1Char('d'));
    QTRY_COMPARE(w->interaction.Count(Recorded_call::open_dialog), 1);
}

// Each kind read back as other programs would: the woofer's and the sum's
// sound, the load, at the plotted frequencies.
void Test_driver_sound::export_writes_the_kind_chosen_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("suffix");
    // The number is the position in the export dialog's list of kinds: with both files loaded, 0
    // is the woofer, 2 the sum, 3 the load and 4 the table.
    QTest::newRow("woofer FRD") << 0 << "frd";
    QTest::newRow("sum FRD") << 2 << "frd";
    QTest::newRow("ZMA") << 3 << "zma";
    QTest::newRow("CSV") << 4 << "csv";
}

void Test_driver_sound::export_writes_the_kind_chosen() {
    QFETCH(int, filter);
    QFETCH(QString, suffix);
    Open_two_way();
    Load(0, Flat_frd(" 0"));
    Load(1, Flat_frd(" 0"));
    // The name is given without a suffix, and the file is then looked for as export.frd,
    // export.zma or export.csv, so the export has to add the suffix of the kind chosen.
    w->interaction.chosen_paths = {folder->filePath("export")};
    w->interaction.chosen_filters = {filter};
    response->findChild<QPushButton*>("Export")->click();
    // Five kinds with both files loaded. Without any file the list is shorter, and CSV stands at 1
    // instead of 4, as the next test uses it.
    QCOMPARE(w->interaction.dialogs.last().filters.size(), 5);
    QFile file(folder->filePath("export." + suffix));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();
    const std::size_t at = 200; // about 1 kHz
    const auto& state = State();
    // FRD and ZMA files go back through the program's own readers. If a reader returns an error
    // instead of samples, std::get throws and the test fails. The CSV is only counted: one line
    // per calculated point and one more.
    if (suffix == "frd") {
        const auto read = std::get<velmora::Measured_response>(velmora::Read_frd(bytes));
        QCOMPARE(read.samples.size(), state.sound.size());
        const double level = filter == 0 ? state.sound[at].drivers[0]->filtered.level_db
                                         : state.sound[at].sum->level_db;
        // The file holds decimal text, so the level read back may differ by rounding; 0.001 dB is
        // allowed.
        QVERIFY(std::abs(read.samples[at].spl_db - level) < 1e-3);
    } else if (suffix == "zma") {
        const auto read = std::get<velmora::Measured_impedance>(velmora::Read_zma(bytes));
        QCOMPARE(read.samples.size(), state.calculated.size());
        QVERIFY(std::abs(read.samples[at].magnitude_ohm - state.calculated[at].impedance) < 1e-3);
    } else
        QCOMPARE(std::count(bytes.begin(), bytes.end(), '\n'),
                 static_cast<long>(state.calculated.size() + 1));
}

void Test_driver_sound::export_asks_before_replacing() {
    Open_two_way();
    // A file the user already has, with contents that no export would write.
    const QString path = Write_in(*folder, "kept.csv", "mine");
    w->interaction.chosen_paths = {path};
    w->interaction.chosen_filters = {1}; // CSV, without a file
    // The answer to the question about replacing: no. The question must come once, and the file
    // must keep its bytes.
    w->interaction.answers = {false};
    response->findChild<QPushButton*>("Export")->click();
    QCOMPARE(w->interaction.Count(Recorded_call::confirmation), 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("mine"));
}

// Makes the QApplication that the widgets need and runs the private slots. The class with Q_OBJECT
// is defined in this .cpp, so its moc output has to be included below it.
QTEST_MAIN(Test_driver_sound)
#include "test_driver_sound.moc"
