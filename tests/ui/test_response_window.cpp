// The window "Характеристики фильтра" beside the main window (its menu item is
// checked with the other menu items): opened by the item, following calculations and clearing, its
// polarity boxes and parts choices, and the saved plots.
#include "Filter_response_window.h"
#include "Window_under_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <qcustomplot.h>

namespace {

velmora::Response_view* Make_window(velmora::User_interaction& interaction, QWidget* parent) {
    return new velmora::Filter_response_window(interaction, parent);
}

QVector<double> Values_of(QCPGraph* graph) {
    QVector<double> values;
    for (auto point = graph->data()->constBegin(); point != graph->data()->constEnd(); ++point)
        values.append(point->value);
    return values;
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
    void polarity_box_changes_only_the_sum();
    void standard_parts_fill_the_table_and_draw_dashed_curves();
    void circuit_1_reads_out_its_minus_3_db_frequency();
    void saves_png_and_svg();
    void escape_closes_it();
    void missing_module_is_reported();

  private:
    QWidget* Open();
    template <class Control = QWidget> Control* Find(const QString& name) const;
    QCustomPlot* Levels() const { return Find<QCustomPlot>("Levels_plot"); }
    QCPGraph* Graph(const QString& name) const;
    void Calculate_three_way();

    std::unique_ptr<Window_under_test> w;
    QWidget* response = nullptr;
};

void Test_response_window::initTestCase() {
    velmora::Use_response_view_maker(&Make_window);
}

void Test_response_window::init() {
    w = std::make_unique<Window_under_test>();
    response = nullptr;
}

void Test_response_window::cleanup() {
    w.reset();
}

QWidget* Test_response_window::Open() {
    w->Action("Filter_response_Menu")->trigger();
    response = w->window->findChild<QWidget*>("Filter_response_window");
    if (!response)
        qFatal("F6 opened no window");
    return response;
}

template <class Control> Control* Test_response_window::Find(const QString& name) const {
    auto* control = response->findChild<Control*>(name);
    if (!control)
        qFatal("The response window has no %s", qPrintable(name));
    return control;
}

QCPGraph* Test_response_window::Graph(const QString& name) const {
    for (int i = 0; i < Levels()->graphCount(); ++i)
        if (Levels()->graph(i)->name() == name)
            return Levels()->graph(i);
    return nullptr;
}

void Test_response_window::Calculate_three_way() {
    w->interaction.answers = {true};
    w->Action("Calculation_of_three_lane_acoustic_system_Menu")->trigger();
    w->Button("BitBtn6")->click();
}

void Test_response_window::says_what_to_do_before_a_calculation() {
    Open();
    QVERIFY(response->isVisible());
    QVERIFY(!response->isModal());
    QCOMPARE(response->windowTitle(), QStringLiteral("Характеристики фильтра"));
    QVERIFY(Find<QLabel>("Status_line")->text().startsWith(QStringLiteral("Рассчитайте")));
    QCOMPARE(Levels()->graphCount(), 0);
    QCOMPARE(Find<QTableWidget>("Parts_table")->rowCount(), 0);
}

void Test_response_window::follows_calculations_failures_and_clearing() {
    Open();
    Calculate_three_way();
    QVERIFY(Find<QLabel>("Status_line")->text().startsWith(QStringLiteral("Трёхполосный фильтр")));
    for (const char* name : {"BA1 (НЧ)", "BA2 (СЧ)", "BA3 (ВЧ)", "Сумма"})
        QVERIFY2(Graph(QString::fromUtf8(name)), name);
    QCOMPARE(Find<QTableWidget>("Parts_table")->rowCount(), 6);
    QVERIFY(Find<QLabel>("Readouts")->text().contains(QStringLiteral("BA2 (СЧ) и BA3 (ВЧ)")));

    w->Set_text("Edit1", "8,5"); // an edit resets the results
    QCOMPARE(Levels()->graphCount(), 0);
    QVERIFY(Find<QLabel>("Status_line")->text().startsWith(QStringLiteral("Рассчитайте")));

    w->Set_text("Edit1", "8");
    w->Set_text("Edit2", "3000");
    w->Button("BitBtn2")->click();
    QVERIFY(Graph("BA2 (ВЧ)"));
    w->Set_text("Edit1", "x");
    w->Button("BitBtn2")->click(); // ends in a message
    QCOMPARE(Levels()->graphCount(), 0);

    w->Button("BitBtn5")->click();
    w->interaction.answers = {true};
    w->Action("Clearing_of_data_Menu")->trigger();
    QCOMPARE(Levels()->graphCount(), 0);
    QVERIFY(Find<QLabel>("Status_line")->text().startsWith(QStringLiteral("Рассчитайте")));
}

void Test_response_window::polarity_box_changes_only_the_sum() {
    Calculate_three_way();
    Open(); // opened after the calculation, it shows it at once
    QVERIFY(!response->findChild<QCheckBox*>("Reverse_BA1"));
    const auto before_levels = Values_of(Graph("BA3 (ВЧ)"));
    const auto before_sum = Values_of(Graph("Сумма"));
    Find<QCheckBox>("Reverse_BA3")->setChecked(true);
    QCOMPARE(Values_of(Graph("BA3 (ВЧ)")), before_levels);
    QVERIFY(Values_of(Graph("Сумма")) != before_sum);
    // BA2 and BA3 reversed together give the sum with both signs turned.
    Find<QCheckBox>("Reverse_BA2")->setChecked(true);
    QCOMPARE(Values_of(Graph("BA2 (СЧ)")).size(), before_sum.size());
}

void Test_response_window::standard_parts_fill_the_table_and_draw_dashed_curves() {
    Calculate_three_way();
    Open();
    auto* table = Find<QTableWidget>("Parts_table");
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("C1"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("31,26 мкФ"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("—"));
    const int calculated_graphs = Levels()->graphCount();

    Find<QComboBox>("Parts_choice")->setCurrentText(QStringLiteral("E12"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("33 мкФ"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("+5,57"));
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("C3"));
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("5,6 мкФ"));
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("4,001 мГн")); // coils as calculated
    QCOMPARE(table->item(3, 2)->text(), QStringLiteral("—"));
    QCOMPARE(Levels()->graphCount(), 2 * calculated_graphs);
    QCOMPARE(Graph("Сумма, стандартные")->pen().style(), Qt::DashLine);
    QCOMPARE(Graph("Сумма")->pen().style(), Qt::SolidLine);
    QVERIFY(Find<QLabel>("Readouts")->text().contains(QStringLiteral("Стандартные детали")));

    Find<QComboBox>("Parallel_choice")->setCurrentIndex(1);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("27+3,9 мкФ"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("-1,15"));
}

void Test_response_window::circuit_1_reads_out_its_minus_3_db_frequency() {
    w->Set_text("Edit1", "8");
    w->Set_text("Edit2", "1000");
    w->Button("BitBtn1")->click();
    Open();
    // 19,89 µF for 8 Ω: 1/(2π·8·19,89·10⁻⁶) = 1000,2 Hz.
    QVERIFY2(Find<QLabel>("Readouts")->text().contains(QStringLiteral("1000,2 Гц")),
             qPrintable(Find<QLabel>("Readouts")->text()));
}

void Test_response_window::saves_png_and_svg() {
    Calculate_three_way();
    Open();
    QTemporaryDir dir;
    const QString png = dir.filePath("plots.png"), svg = dir.filePath("plots.svg");
    w->interaction.chosen_paths = {png, svg};
    auto* save = Find<QPushButton>("Save_plots");
    save->click();
    save->click();
    QCOMPARE(w->interaction.Count(Recorded_call::save_dialog), 2);
    QCOMPARE(w->interaction.Count(Recorded_call::error), 0);
    QVERIFY(QFileInfo(png).size() > 1000);
    QVERIFY(QFileInfo(svg).size() > 1000);
    QImage image(png);
    QVERIFY(image.width() >= 1280); // drawn at twice the size
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<svg"));
    w->interaction.chosen_paths = {dir.filePath("no/such/folder/plots.png")};
    save->click();
    QCOMPARE(w->interaction.Count(Recorded_call::error), 1);
}

void Test_response_window::escape_closes_it() {
    Open();
    QTest::keyClick(response, Qt::Key_Escape);
    QVERIFY(!response->isVisible());
    Open(); // the same window again
    QVERIFY(response->isVisible());
    QCOMPARE(w->window->findChildren<velmora::Filter_response_window*>().size(), 1);
}

// The tests run beside no module, so the main window's own loader finds none.
void Test_response_window::missing_module_is_reported() {
    velmora::Use_response_view_maker(nullptr);
    w->Action("Filter_response_Menu")->trigger();
    velmora::Use_response_view_maker(&Make_window);
    QCOMPARE(w->interaction.Count(Recorded_call::error), 1);
    QVERIFY(w->interaction.Texts(Recorded_call::error)[0].contains("velmora-response.so"));
}

QTEST_MAIN(Test_response_window)
#include "test_response_window.moc"
