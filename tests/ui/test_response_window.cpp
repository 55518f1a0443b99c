// The window "Характеристики фильтра" beside the main window (its menu item is
// checked with the other menu items): opened by the item, following
// calculations and clearing, its polarity boxes and parts choices, its
// keyboard, and the saved plots.
#include "Filter_response_window.h"
#include "Response.h"
#include "Response_document.h"
#include "Response_plots.h"
#include "Test_files.h"
#include "Window_under_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

velmora::Response_view* Make_window(velmora::User_interaction& interaction,
                                    velmora::Main_window_fields& fields, QWidget* parent) {
    return new velmora::Filter_response_window(interaction, fields, parent);
}

// The data container is sorted by key, so the values come in rising frequency and entry i belongs
// to entry i of Frequencies_of() for the same curve.
QVector<double> Values_of(const QCPGraph* graph) {
    QVector<double> values;
    for (auto point = graph->data()->constBegin(); point != graph->data()->constEnd(); ++point)
        values.append(point->value);
    return values;
}

QVector<double> Frequencies_of(const QCPGraph* graph) {
    QVector<double> keys;
    for (auto point = graph->data()->constBegin(); point != graph->data()->constEnd(); ++point)
        keys.append(point->key);
    return keys;
}

// The lines of the help's example of the read-outs, as the window writes them.
QString Readouts_the_help_quotes() {
    // HELP_PAGES_DIR is a string literal set by the build and joins with the file name at compile
    // time.
    const QString page =
        QString::fromUtf8(Contents(QStringLiteral(HELP_PAGES_DIR "/response.html")));
    // The group takes all up to the next tag, line breaks included. Without such a block
    // captured(1) is an empty string, which the calling test checks for.
    const QRegularExpression block(QStringLiteral("<pre>(Расчётные детали:[^<]*)</pre>"));
    QString text = block.match(page).captured(1);
    // Just this entity is translated; any other one inside the quoted block would stay as written
    // and fail the comparison.
    text.replace(QStringLiteral("&minus;"), QStringLiteral("\u2212"));
    return text;
}

} // namespace

class Test_response_window : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void says_what_to_do_before_a_calculation();
    void follows_calculations_failures_and_clearing();
    void opens_with_the_polarity_that_sums_flat_data();
    void opens_with_the_polarity_that_sums_flat();
    void each_box_reverses_its_own_driver_in_the_sum();
    void boxes_keep_their_choice_across_calculations();
    void standard_parts_fill_the_table_and_draw_dashed_curves();
    void small_capacitors_are_chosen_and_shown_in_nanofarads();
    void dashed_curves_are_the_response_with_the_standard_parts();
    void read_outs_are_the_ones_the_help_quotes();
    void standard_read_outs_are_those_of_the_standard_parts();
    void capacitor_outside_the_series_is_out_of_series();
    void circuit_1_reads_out_its_minus_3_db_frequency();
    void offers_a_name_that_tells_circuits_apart();
    void saving_over_a_file_asks_first();
    void chosen_filter_decides_the_format();
    void unwritable_file_is_reported();
    void tab_runs_down_the_column_and_leaves_the_table();
    void every_control_has_a_working_mnemonic();
    void f1_opens_the_window_s_help_page();
    void escape_closes_it();
    void missing_module_is_reported();
    void driver_tabs_are_as_tall_as_the_page_shown_data();
    void driver_tabs_are_as_tall_as_the_page_shown();

  private:
    // Sets response, which Find(), Graph(), Plots() and State() dereference, so a test has to call
    // this before any of them.
    QWidget* Open();
    template <class Control = QWidget> Control* Find(const QString& name) const;
    velmora::Response_plots* Plots() const {
        return Find<velmora::Response_plots>("Response_plots");
    }
    // Ends the run when no curve has that name, so a call with its result unused is itself a check
    // that the curve exists.
    QCPGraph* Graph(const QString& name) const;
    const velmora::Response_state& State() const;
    void Calculate(int circuit, const QString& r, const QString& f, const QString& f_mf = "0");
    void Calculate_three_way();

    std::unique_ptr<Window_under_test> w;
    // Null until Open(). The main window owns the window, so the pointer dangles once w is reset,
    // and init() sets it back to null.
    QWidget* response = nullptr;
    // Holds the files a test saves and removes them with itself; made anew for each test.
    std::unique_ptr<QTemporaryDir> folder;
};

void Test_response_window::initTestCase() {
    velmora::Use_response_view_maker(&Make_window);
}

void Test_response_window::init() {
    w = std::make_unique<Window_under_test>();
    response = nullptr;
    folder = std::make_unique<QTemporaryDir>();
    // The working directory moves into the temporary folder, so a file saved under a bare name
    // lands there too.
    QVERIFY(QDir::setCurrent(folder->path()));
}

void Test_response_window::cleanup() {
    // The windows go first, while the folder still exists.
    w.reset();
    folder.reset();
}

QWidget* Test_response_window::Open() {
    // Can be called again in the same test: the item then shows the window that is already there,
    // and response gets the same pointer.
    w->Action("Filter_response_Menu")->trigger();
    response = w->window->findChild<QWidget*>("Filter_response_window");
    if (!response)
        qFatal("F6 opened no window");
    return response;
}

template <class Control> Control* Test_response_window::Find(const QString& name) const {
    // Takes a match from anywhere below the window. Names that occur on more than one driver page,
    // such as Model_choice, are therefore looked up below their page when the page matters.
    auto* control = response->findChild<Control*>(name);
    if (!control)
        qFatal("The response window has no %s", qPrintable(name));
    return control;
}

QCPGraph* Test_response_window::Graph(const QString& name) const {
    // Searches the curves of both plots by their exact name, so level curves, |Z| and phase share
    // one set of names.
    for (int i = 0; i < Plots()->graphCount(); ++i)
        if (Plots()->graph(i)->name() == name)
            return Plots()->graph(i);
    qFatal("No curve %s", qPrintable(name));
}

const velmora::Response_state& Test_response_window::State() const {
    // response is kept as a plain QWidget; the cast holds because Open() finds it under the name
    // of this window.
    return static_cast<velmora::Filter_response_window*>(response)->Document().State();
}

void Test_response_window::Calculate(int circuit, const QString& r, const QString& f,
                                     const QString& f_mf) {
    // An edit clears earlier results, so the fields are all written before the button calculates.
    w->Set_text("Edit1", r);
    w->Set_text("Edit2", f);
    w->Set_text("Edit3", f_mf);
    w->Button(QStringLiteral("BitBtn%1").arg(circuit))->click();
}

void Test_response_window::Calculate_three_way() {
    // The menu item asks for confirmation, so the answer has to be waiting before the trigger. The
    // item fills in the example, 8 Ω with 450 and 3500 Hz, and the button then calculates it.
    w->interaction.answers = {true};
    w->Action("Calculation_of_three_lane_acoustic_system_Menu")->trigger();
    w->Button("BitBtn6")->click();
}

void Test_response_window::says_what_to_do_before_a_calculation() {
    // Opened on purpose with nothing calculated, the one state in which there is no circuit to
    // draw.
    Open();
    QVERIFY(response->isVisible());
    QVERIFY(!response->isModal());
    QCOMPARE(response->windowTitle(), QStringLiteral("Характеристики фильтра"));
    QVERIFY(Find<QLabel>("Status_line")->text().startsWith(QStringLiteral("Рассчитайте")));
    QVERIFY(!Plots()->isVisible()); // no empty frames
    QCOMPARE(Plots()->graphCount(), 0);
    QCOMPARE(Find<QTableWidget>("Parts_table")->rowCount(), 0);
    QVERIFY(!Find<QPushButton>("Save_plots")->isEnabled());
}

void Test_response_window::follows_calculations_failures_and_clearing() {
    Open();
    // The window is already open here, so what follows shows that it is told of new results and
    // does not merely read them on opening.
    Calculate_three_way();
    QVERIFY(Find<QLabel>("Status_line")->text().startsWith(QStringLiteral("Трёхполосный фильтр")));
    QVERIFY(Plots()->isVisible());
    // The three drivers, their sum, |Z| and phase; Graph() stops the run if one is missing.
    for (const char* name : {"BA1 (НЧ)", "BA2 (СЧ)", "BA3 (ВЧ)", "Сумма", "|Z|", "Фаза"})
        Graph(QString::fromUtf8(name));
    QCOMPARE(Find<QTableWidget>("Parts_table")->rowCount(), 6);
    QVERIFY(Find<QLabel>("Readouts")->text().contains(QStringLiteral("BA2 (СЧ) и BA3 (ВЧ)")));

    w->Set_text("Edit1", "8,5"); // an edit resets the results
    QCOMPARE(Plots()->graphCount(), 0);
    QVERIFY(Find<QLabel>("Status_line")->text().startsWith(QStringLiteral("Рассчитайте")));

    // A new calculation has to bring the curves back after the reset above.
    Calculate(2, "8", "3000");
    Graph("BA2 (ВЧ)");
    // Text that is no number: the calculation fails, and the curves of the circuit before must not
    // come back.
    w->Set_text("Edit1", "x");
    w->Button("BitBtn2")->click(); // ends in a message
    QCOMPARE(Plots()->graphCount(), 0);

    w->Button("BitBtn5")->click();
    w->interaction.answers = {true};
    w->Action("Clearing_of_data_Menu")->trigger();
    QCOMPARE(Plots()->graphCount(), 0);
    QVERIFY(Find<QLabel>("Status_line")->text().startsWith(QStringLiteral("Рассчитайте")));
}

void Test_response_window::opens_with_the_polarity_that_sums_flat_data() {
    // The ticked boxes are given as sorted object names joined by spaces, and an empty string
    // means none. The advice is a piece of the sentence shown, not the whole of it.
    QTest::addColumn<int>("circuit");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("advice");
    QTest::newRow("first order, series") << 2 << ""
                                         << "при любой полярности";
    QTest::newRow("first order, parallel") << 3 << ""
                                           << "при любой полярности";
    QTest::newRow("second order, series") << 4 << "Reverse_BA2"
                                          << "включить BA2 (ВЧ) в обратной";
    QTest::newRow("second order, parallel") << 5 << "Reverse_BA2"
                                            << "включить BA2 (ВЧ) в обратной";
    QTest::newRow("three-way") << 6 << "Reverse_BA2 Reverse_BA3"
                               << "включить BA2 (СЧ) и BA3 (ВЧ) в обратной";
}

void Test_response_window::opens_with_the_polarity_that_sums_flat() {
    QFETCH(int, circuit);
    QFETCH(QString, ticked);
    QFETCH(QString, advice);
    Open();
    // The second frequency is passed for each circuit, though it is the three-way that needs it.
    Calculate(circuit, "8", "1000", "3000");
    QStringList checked;
    // Goes through all the check boxes of the window, so an unexpected tick elsewhere, for example
    // in Coil_resistance, fails as well.
    for (const QCheckBox* box : response->findChildren<QCheckBox*>())
        if (box->isChecked())
            checked << box->objectName();
    // findChildren() returns the boxes in the order of the widget tree, so they are sorted to
    // compare with the fixed text.
    checked.sort();
    QCOMPARE(checked.join(' '), ticked);
    QVERIFY2(Find<QLabel>("Polarity_advice")->text().contains(advice),
             qPrintable(Find<QLabel>("Polarity_advice")->text()));
    // The sum as drawn is flat within 0 to about +3 dB.
    for (const double level : Values_of(Graph("Сумма")))
        QVERIFY2(level > -0.05 && level < 3.05, qPrintable(QString::number(level)));
}

// The sum with one box ticked is the solver's sum with that driver reversed.
void Test_response_window::each_box_reverses_its_own_driver_in_the_sum() {
    // Calculated before the window opens, so it has to take up results that exist already.
    Calculate_three_way();
    Open();
    const auto& circuit = *State().circuit;
    for (const char* only : {"Reverse_BA2", "Reverse_BA3"}) {
        // All the other boxes are unticked, the other driver's and Coil_resistance among them, so
        // the polarity of one driver is the only difference.
        for (QCheckBox* box : response->findChildren<QCheckBox*>())
            box->setChecked(box->objectName() == only);
        // Index 0 is BA1, which is not reversed in either pass; 1 and 2 follow the two boxes.
        const bool reversed[3] = {false, QByteArray(only) == "Reverse_BA2",
                                  QByteArray(only) == "Reverse_BA3"};
        // Looked up after the boxes have been set, so the data are those of the new polarity.
        const QCPGraph* sum = Graph("Сумма");
        // The solver is asked at the frequencies the curve was drawn with, so its levels can be
        // compared point by point without interpolation.
        const QVector<double> frequencies = Frequencies_of(sum), levels = Values_of(sum);
        for (qsizetype i = 0; i < frequencies.size(); ++i)
            QCOMPARE(levels[i], velmora::Response_at(6, circuit.impedance, circuit.shown,
                                                     frequencies[i], reversed)
                                    .sum_level);
    }
}

void Test_response_window::boxes_keep_their_choice_across_calculations() {
    Open();
    Calculate(5, "8", "1000");
    // Circuit 5 opens with this box ticked, so unticking it is a real choice against the default.
    Find<QCheckBox>("Reverse_BA2")->setChecked(false);
    Calculate(5, "4", "2000"); // the same circuit again
    QVERIFY(!Find<QCheckBox>("Reverse_BA2")->isChecked());
    Calculate(4, "8", "1000"); // another circuit keeps its own
    QVERIFY(Find<QCheckBox>("Reverse_BA2")->isChecked());
    // Circuit 4 was ticked in between; coming back has to restore the choice made for circuit 5,
    // not carry over the last one seen.
    Calculate(5, "8", "1000");
    QVERIFY(!Find<QCheckBox>("Reverse_BA2")->isChecked());
    // The box and the state the curves are drawn from have to agree; index 1 is BA2.
    QVERIFY(!State().reversed[1]);
}

void Test_response_window::standard_parts_fill_the_table_and_draw_dashed_curves() {
    Calculate_three_way();
    Open();
    auto* table = Find<QTableWidget>("Parts_table");
    // Columns: 0 the part, 1 its calculated value, 2 the standard value, 3 the deviation in per
    // cent. Before a series is chosen column 2 holds a dash.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("C1"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("31,26 мкФ"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("—"));
    // Counted before the choice, because each calculated curve then gets a second one and the
    // total doubles.
    const int calculated_graphs = Plots()->graphCount();

    Find<QComboBox>("Parts_choice")->setCurrentText(QStringLiteral("E12"));
    // E12 has 27 and 33 around 31,26, and 33 is the nearer.
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("33 мкФ"));
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("C3"));
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("5,6 мкФ"));
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("4,001 мГн")); // coils as calculated
    QCOMPARE(table->item(3, 2)->text(), QStringLiteral("—"));
    QCOMPARE(Plots()->graphCount(), 2 * calculated_graphs);
    for (const char* name : {"Сумма", "BA1 (НЧ)", "|Z|", "Фаза"}) {
        const QString solid = QString::fromUtf8(name);
        // Both names have to exist at once: the dashed curve is added to the solid one and does
        // not replace it.
        QCOMPARE(Graph(solid)->pen().style(), Qt::SolidLine);
        QCOMPARE(Graph(solid + QStringLiteral(", стандартные"))->pen().style(), Qt::DashLine);
    }
    QVERIFY(Find<QLabel>("Readouts")->text().contains(QStringLiteral("Стандартные детали")));

    Find<QComboBox>("Parallel_choice")->setCurrentIndex(1);
    // Two capacitors add up in parallel: 27 + 3,9 = 30,9 µF, closer to 31,26 than 33 is. The
    // deviation is (30,9 − 31,26) / 31,26 ≈ −1,15 %.
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("27+3,9 мкФ"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("\u22121,15")); // a true minus
}

// The choice is made from the calculated value, which the main window's
// "0,01" hides: 7,96 nF, whose nearest E12 value is 8,2 nF.
void Test_response_window::small_capacitors_are_chosen_and_shown_in_nanofarads() {
    // 1/(2π · 20000 · 1000) is 7,958 nF, small enough for the rounding of the main window to
    // matter.
    Calculate(1, "1000", "20000");
    Open();
    auto* table = Find<QTableWidget>("Parts_table");
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("7,96 нФ"));
    Find<QComboBox>("Parts_choice")->setCurrentText(QStringLiteral("E12"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("8,2 нФ"));
    // Tells which value the deviation was taken from: 8,2 / 7,958 gives +3,04 %, while the rounded
    // 7,96 would give +3,02 and 0,01 µF would have led to 10 nF.
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("+3,04"));
}

// F5 with E12: C1 = C2 = 33 µF and C3 = 5,6 µF in place of the calculated ones.
void Test_response_window::dashed_curves_are_the_response_with_the_standard_parts() {
    Calculate_three_way();
    Open();
    Find<QComboBox>("Parts_choice")->setCurrentText(QStringLiteral("E12"));
    // Capacitors and coils alternate. The capacitors are the E12 values, the coils stay as
    // calculated, because the series is applied to capacitors alone.
    const velmora::Part_values standard{33, 4.001, 5.6, 0.364};
    // The polarity the three-way opens with, as no box is touched here: BA2 and BA3 reversed.
    const bool reversed[3] = {false, true, true};
    const auto curve = [&](const char* name) {
        return Values_of(Graph(QString::fromUtf8(name) + QStringLiteral(", стандартные")));
    };
    // Taken from the sum and used for all four curves below, so index i has to mean the same
    // frequency in each of them.
    const QVector<double> frequencies = Frequencies_of(Graph("Сумма, стандартные"));
    for (qsizetype i = 0; i < frequencies.size(); ++i) {
        const auto point = velmora::Response_at(6, 8, standard, frequencies[i], reversed);
        QCOMPARE(curve("Сумма")[i], point.sum_level);
        // Index 2 is the third driver, BA3.
        QCOMPARE(curve("BA3 (ВЧ)")[i], point.driver_level[2]);
        QCOMPARE(curve("|Z|")[i], point.impedance);
        QCOMPARE(curve("Фаза")[i], point.phase);
    }
}

void Test_response_window::read_outs_are_the_ones_the_help_quotes() {
    Calculate_three_way();
    Open();
    const QString quoted = Readouts_the_help_quotes();
    // If the page cannot be found or has lost its block, the quote is empty; this tells that case
    // from a real difference in the text.
    QVERIFY(!quoted.isEmpty());
    // The whole text is compared, line breaks included, so a change of wording or number
    // formatting in the window needs the same change in the help page.
    QCOMPARE(Find<QLabel>("Readouts")->text(), quoted);
}

// E12 moves the three-way example's crossings to where a hand reduction of
// the standard parts puts them (tests/calc: ThreeWayStandardPartsCross...).
void Test_response_window::standard_read_outs_are_those_of_the_standard_parts() {
    Calculate(6, "8", "500", "5000");
    Open();
    Find<QComboBox>("Parts_choice")->setCurrentText(QStringLiteral("E12"));
    const QString text = Find<QLabel>("Readouts")->text();
    // Cut at the heading so that a figure of the calculated parts cannot satisfy the checks below.
    const QString standard = text.mid(text.indexOf(QStringLiteral("Стандартные детали:")));
    // Without the heading indexOf() gives −1 and mid() returns the full text; equal sizes
    // therefore mean that there was nothing to cut.
    QVERIFY2(standard.size() < text.size(), qPrintable(text));
    for (const char* figure : {"511,7 Гц", "−3,21 дБ", "5046,8 Гц", "−3,06 дБ"})
        QVERIFY2(standard.contains(QString::fromUtf8(figure)), qPrintable(text));
}

// 1/(2π·20·0,5) F is about 15 900 µF, above the largest standard value.
void Test_response_window::capacitor_outside_the_series_is_out_of_series() {
    Calculate(1, "0,5", "20");
    Open();
    Find<QComboBox>("Parts_choice")->setCurrentText(QStringLiteral("E12"));
    QCOMPARE(Find<QTableWidget>("Parts_table")->item(0, 2)->text(), QStringLiteral("вне ряда"));
}

void Test_response_window::circuit_1_reads_out_its_minus_3_db_frequency() {
    // The exact capacitor is 19,894 µF. The read-out is that of the value rounded to 19,89, which
    // is why it differs from the 1000 Hz typed in.
    Calculate(1, "8", "1000");
    Open();
    // 19,89 µF for 8 Ω: 1/(2π·8·19,89·10⁻⁶) = 1000,2 Hz.
    QVERIFY2(Find<QLabel>("Readouts")->text().contains(QStringLiteral("1000,2 Гц")),
             qPrintable(Find<QLabel>("Readouts")->text()));
}

void Test_response_window::offers_a_name_that_tells_circuits_apart() {
    Calculate(5, "8", "1000");
    Open();
    Find<QPushButton>("Save_plots")->click();
    // The window stays open while another circuit is calculated, so the name has to be made at the
    // time of saving.
    Calculate_three_way();
    Find<QPushButton>("Save_plots")->click();
    QCOMPARE(w->interaction.dialogs.size(), 2);
    // One frequency for a two-way circuit, both of them for the three-way, and the suffix of the
    // first format.
    QCOMPARE(w->interaction.dialogs[0].file_name, QStringLiteral("Схема 5, 8 Ом, 1000 Гц.png"));
    QCOMPARE(w->interaction.dialogs[1].file_name,
             QStringLiteral("Схема 6, 8 Ом, 450 и 3500 Гц.png"));
    QCOMPARE(w->interaction.dialogs[0].filters.size(), 2);
}

// Asked exactly as the report's save asks; "Нет" leaves the file as it was.
void Test_response_window::saving_over_a_file_asks_first() {
    Calculate_three_way();
    Open();
    const QString path = folder->filePath("plots.png");
    QFile file(path);
    // The question is asked just for a file that exists, so one is written first, with contents
    // that are not an image.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old contents");
    file.close();
    w->interaction.chosen_paths = {path, path};
    // Set after Calculate_three_way(), which assigns the answers itself. The first save takes
    // false, the second true.
    w->interaction.answers = {false, true};
    Find<QPushButton>("Save_plots")->click();
    QCOMPARE(w->interaction.Texts(Recorded_call::confirmation).last(),
             QStringLiteral("Перезаписать существующий файл %1 ?").arg(path));
    QCOMPARE(w->interaction.calls.last().caption, QStringLiteral("Внимание!"));
    QCOMPARE(Contents(path), QByteArray("old contents"));
    Find<QPushButton>("Save_plots")->click();
    // Loading reads the file back from disk. The old contents would give a null image of width 0,
    // so the width also shows that the file was replaced.
    QImage image(path);
    QVERIFY(image.width() >= 1280); // drawn at twice the size
    // A refusal is no failure: neither save may report an error.
    QCOMPARE(w->interaction.Count(Recorded_call::error), 0);
}

void Test_response_window::chosen_filter_decides_the_format() {
    Calculate_three_way();
    Open();
    w->interaction.chosen_paths = {folder->filePath("plots.png"), folder->filePath("plots")};
    // The filter wins over the name: index 1 is SVG and turns plots.png into plots.svg, index 0 is
    // PNG and adds its suffix to the bare name.
    w->interaction.chosen_filters = {1, 0};
    Find<QPushButton>("Save_plots")->click();
    Find<QPushButton>("Save_plots")->click();
    const QByteArray svg = Contents(folder->filePath("plots.svg"));
    QVERIFY(svg.contains("<svg"));
    // The title has to be in the file as readable UTF-8 text, so letters turned into outlines
    // would fail.
    QVERIFY(svg.contains("Трёхполосный фильтр, R = 8 Ом, f = 450 и 3500 Гц")); // the title line
    // The first four bytes of the PNG signature; a suffix alone would not prove the format.
    QCOMPARE(Contents(folder->filePath("plots.png")).left(4), QByteArray("\x89PNG"));
    // Exactly two files: no bare plots without a suffix, and nothing written under both names.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files).size(), 2);
}

void Test_response_window::unwritable_file_is_reported() {
    Calculate_three_way();
    Open();
    // The folders in the path do not exist, so writing fails whatever rights the user running the
    // tests has.
    w->interaction.chosen_paths = {folder->filePath("no/such/folder/plots.png")};
    Find<QPushButton>("Save_plots")->click();
    QCOMPARE(w->interaction.Count(Recorded_call::error), 1);
}

void Test_response_window::tab_runs_down_the_column_and_leaves_the_table() {
    Calculate_three_way();
    Open();
    QApplication::setActiveWindow(response);
    // Keyboard focus works in an active window only; before that focusWidget() could be null and
    // the loop would dereference it.
    QVERIFY(QTest::qWaitForWindowActive(response));
    // A fixed starting point, so the order does not depend on what has the focus when the window
    // opens.
    Find<QCheckBox>("Reverse_BA2")->setFocus();
    QStringList visited;
    // Twelve steps for the twelve names expected. The name is noted before Tab is pressed, so the
    // first is the starting box.
    for (int i = 0; i < 12; ++i) {
        visited << QApplication::focusWidget()->objectName();
        // Sent to whatever has the focus at that moment. Parts_table appearing once shows that Tab
        // leaves it and does not walk through its cells.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // BA1 is a resistor of R: its page has the model alone to choose, and
    // its sound folded.
    QCOMPARE(visited,
             (QStringList{"Reverse_BA2", "Reverse_BA3", "Driver_tabs", "Model_choice",
                          "Sound_toggle", "Parts_choice", "Parallel_choice", "Resistor_choice",
                          "Coil_resistance", "Parts_table", "Readouts", "Save_plots"}));
}

void Test_response_window::every_control_has_a_working_mnemonic() {
    Calculate_three_way();
    Open();
    QApplication::setActiveWindow(response);
    QVERIFY(QTest::qWaitForWindowActive(response));
    const auto press_alt = [this](const QString& letter) {
        // The key code is that of the capital Cyrillic letter and the text is the letter itself,
        // with Alt held, as a Russian keyboard layout would send them.
        QTest::sendKeyEvent(QTest::Click, response, Qt::Key(letter.toUpper()[0].unicode()), letter,
                            Qt::AltModifier);
    };
    // These letters move the focus at once, so the result is compared directly; those further down
    // click a button and have to be waited for.
    const std::pair<QString, QString> focusing[] = {
        {"г", "Driver_tabs"},     {"м", "Model_choice"},    {"н", "Parts_choice"},
        {"к", "Parallel_choice"}, {"р", "Resistor_choice"}, {"т", "Parts_table"},
        {"о", "Readouts"}};
    for (const auto& [letter, focused] : focusing) {
        press_alt(letter);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }
    press_alt("2"); // a button's mnemonic clicks it a moment later, as a click shows
    // The three-way opens with both boxes ticked, so a click unticks them.
    QTRY_VERIFY(!Find<QCheckBox>("Reverse_BA2")->isChecked());
    press_alt("3");
    QTRY_VERIFY(!Find<QCheckBox>("Reverse_BA3")->isChecked());
    press_alt("п");
    QTRY_VERIFY(Find<QCheckBox>("Coil_resistance")->isChecked());
    press_alt("с");
    QTRY_COMPARE(w->interaction.Count(Recorded_call::save_dialog), 1);
    press_alt("х");
    // The count goes on from the save above: this letter belongs to a second control that opens a
    // save dialog.
    QTRY_COMPARE(w->interaction.Count(Recorded_call::save_dialog), 2);
    press_alt("е");
    QTRY_COMPARE(w->interaction.Count(Recorded_call::open_dialog), 1);
}

void Test_response_window::f1_opens_the_window_s_help_page() {
    Open();
    const QString help = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("Help for Velmora.chm"));
    QTest::keyClick(response, Qt::Key_F1);
    // The first press comes before the file is made, so the window has to say that there is no
    // help.
    QCOMPARE(w->interaction.Count(Recorded_call::message), 1); // no help file beside the tests
    QFile file(help);
    // An empty file is enough, since the recorded call shows which file and page were asked for
    // and nothing is opened.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QTest::keyClick(response, Qt::Key_F1);
    // Removed before the comparisons, which leave the function on failure; a file left behind
    // would upset the first half of the test in the next run.
    QFile::remove(help);
    QCOMPARE(w->interaction.Texts(Recorded_call::help),
             QStringList{QFileInfo(help).absoluteFilePath()});
    // The page within the help file is recorded as the caption of the call.
    QCOMPARE(w->interaction.calls.last().caption, QStringLiteral("response.html"));
}

void Test_response_window::escape_closes_it() {
    Open();
    QTest::keyClick(response, Qt::Key_Escape);
    // Closing hides the window without deleting it, so the pointer is still good here.
    QVERIFY(!response->isVisible());
    Open(); // the same window again
    QVERIFY(response->isVisible());
    // Opening again has to show the hidden window; a second one would make the count two.
    QCOMPARE(w->window->findChildren<velmora::Filter_response_window*>().size(), 1);
}

void Test_response_window::driver_tabs_are_as_tall_as_the_page_shown_data() {
    QTest::addColumn<QSize>("size");
    // An index into Model_choice: 0 is the resistor, 1 the driver given by its parameters, whose
    // page is the taller.
    QTest::addColumn<int>("other_model"); // of BA2, while BA1's page is shown
    QTest::newRow("800×600, all resistors") << QSize(800 - 8, 600 - 32) << 0;
    QTest::newRow("800×600, BA2 by parameters") << QSize(800 - 8, 600 - 32) << 1;
    QTest::newRow("1600×1200, BA2 by parameters") << QSize(1600 - 8, 1200 - 32) << 1;
}

// A page shorter than another (BA1 a resistor of R, without an attenuator)
// leaves no empty band below its controls, nor is it or a taller one cut;
// the column widens with the pages and so never scrolls sideways.
void Test_response_window::driver_tabs_are_as_tall_as_the_page_shown() {
    QFETCH(QSize, size);
    QFETCH(int, other_model);
    Calculate_three_way();
    Open();
    response->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(response));
    auto* tabs = Find<QTabWidget>("Driver_pages");
    // BA2 is set first and then left, so its taller page is hidden while the page of BA1 is
    // measured.
    tabs->setCurrentIndex(1);
    // Each driver page has its own Model_choice, so the search starts from the panel of BA2.
    Find<QWidget>("Driver_panel_BA2")
        ->findChild<QComboBox*>("Model_choice")
        ->setCurrentIndex(other_model);
    tabs->setCurrentIndex(0);
    // Layout changes are posted as events; without this the sizes measured below would be the old
    // ones.
    QApplication::processEvents();
    const QWidget* page = tabs->currentWidget();
    QCOMPARE(page->objectName(), QStringLiteral("Driver_panel_BA1"));
    // No more than 4 pixels over what the controls ask for, which rules out the empty band.
    QVERIFY2(page->height() <= page->layout()->sizeHint().height() + 4,
             qPrintable(QStringLiteral("page %1, its controls %2")
                            .arg(page->height())
                            .arg(page->layout()->sizeHint().height())));
    // The other bound: below the minimum size of its layout the page would be cut.
    QVERIFY(page->height() >= page->layout()->minimumSize().height());
    const auto* column = Find<QScrollArea>("Side_panel");
    // The contents of the column are no wider than the part in view, so there is nothing to scroll
    // sideways to.
    QVERIFY(column->widget()->width() <= column->viewport()->width());
    const auto settled_page_is_whole = [tabs] {
        for (int i = 0; i < 3; ++i) // the column's layouts settle a step at a time
            QApplication::processEvents();
        // Read inside the lambda, since the two calls below have different pages in front.
        const QWidget* shown = tabs->currentWidget();
        return shown->height() >= shown->layout()->minimumSize().height();
    };
    tabs->setCurrentIndex(1); // the taller page grows the tabs again
    QVERIFY(settled_page_is_whole());
    tabs->setCurrentIndex(0); // and so does a page whose model asks more
    // Here BA1 itself goes from resistor to parameters while shown, so the tabs have to grow
    // without a change of page.
    tabs->currentWidget()->findChild<QComboBox*>("Model_choice")->setCurrentIndex(1);
    QVERIFY(settled_page_is_whole());
}

// The tests run beside no module, so the main window's own loader finds none.
void Test_response_window::missing_module_is_reported() {
    // Null puts the main window's own loader back in charge in place of the maker set for the
    // tests.
    velmora::Use_response_view_maker(nullptr);
    w->Action("Filter_response_Menu")->trigger();
    // Put back before the comparisons, as a failing one leaves the function and later tests would
    // have no window to open.
    velmora::Use_response_view_maker(&Make_window);
    QCOMPARE(w->interaction.Count(Recorded_call::error), 1);
    // The count was checked just above, so there is a first text to read.
    QVERIFY(w->interaction.Texts(Recorded_call::error)[0].contains("velmora-response.so"));
}

QTEST_MAIN(Test_response_window)
#include "test_response_window.moc"
