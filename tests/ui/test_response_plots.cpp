// The plots of "Характеристики фильтра" as a builder reads them off: one
// frequency axis over both plots, its labels, the signs and scales of the
// side axes, legends clear of the curves, and a saved SVG that keeps the
// curves inside their plots. The circuits are calculated in the main window;
// the plots are drawn on their own at the sizes a test asks for.
#include "Curve_clipping.h"
#include "Filter_response_window.h"
#include "Frequency_ticker.h"
#include "Response_document.h"
#include "Response_plots.h"
#include "Window_under_test.h"

#include <QSvgRenderer>
#include <QTest>

#include <cmath>

namespace {

velmora::Response_view* Make_window(velmora::User_interaction& interaction,
                                    velmora::Main_window_fields& fields, QWidget* parent) {
    // The window becomes a descendant of the main window, and Window() relies on that when it
    // looks it up by name with findChild().
    return new velmora::Filter_response_window(interaction, fields, parent);
}

// Expected labels need this very character between number and unit; an ordinary space would fail
// the comparison.
const QString thin_space = QStringLiteral("\u2009");

QString Kilo(const QString& number) {
    return number + thin_space + QStringLiteral("к");
}

// Reads the labels of the latest replot, so the plots must have been drawn at the size in question
// before this is called.
QStringList Labels_of(const QCPAxis* axis) {
    const QVector<QString> labels = axis->tickVectorLabels();
    return QStringList(labels.begin(), labels.end());
}

} // namespace

class Test_response_plots : public QObject {
    Q_OBJECT

  private slots:
    // The maker is registered once for the run and shared by all main windows made afterwards;
    // without it the menu item would go looking for a separately loaded module.
    void initTestCase() { velmora::Use_response_view_maker(&Make_window); }
    // Runs before each test function and each data row, so no field text, result or choice passes
    // from one row to the next.
    void init() { w = std::make_unique<Window_under_test>(); }
    void cleanup() { w.reset(); }
    void both_plots_span_the_same_pixels_data();
    void both_plots_span_the_same_pixels();
    void frequency_labels_data();
    void frequency_labels();
    void frequency_labels_never_overlap();
    void frequencies_are_written_in_hertz_or_kilohertz();
    void level_axis_writes_true_minus_signs();
    void lone_driver_has_no_sum_and_its_load_is_cut_at_five_r_data();
    void lone_driver_has_no_sum_and_its_load_is_cut_at_five_r();
    void legends_lie_outside_both_plots();
    void side_axis_labels_keep_a_line_apart();
    void zero_phase_lies_between_the_z_grid_lines();
    void curves_are_cut_where_they_cross_the_edge();
    void saved_svg_keeps_the_curves_inside_their_plots();
    void own_load_is_dotted_only_for_modelled_drivers();

  private:
    velmora::Filter_response_window* Window() const;
    // Returns a reference to the state held by the window's document, not a copy: it follows later
    // calculations and must not be used after w is reset.
    const velmora::Response_state& Calculated(int circuit, const QString& r,
                                              const QString& f = QStringLiteral("1000"));
    // The plots have no parent widget, so the returned pointer is their only owner and they go at
    // the end of the calling scope.
    std::unique_ptr<velmora::Response_plots> Drawn(const velmora::Response_state& state,
                                                   QSize size);

    std::unique_ptr<Window_under_test> w;
};

// The circuit as the main window calculates it, followed by the window's
// document (the three-way with 3000 Hz between mid and high).
const velmora::Response_state& Test_response_plots::Calculated(int circuit, const QString& r,
                                                               const QString& f) {
    w->Set_text("Edit1", r);
    w->Set_text("Edit2", f);
    w->Set_text("Edit3", "3000");
    // The click calculates from the fields as they stand, so all three must be filled before it.
    w->Button(QStringLiteral("BitBtn%1").arg(circuit))->click();
    w->Action("Filter_response_Menu")->trigger();
    // An empty circuit means that the calculation ended without results. Stopping here keeps the
    // tests from dereferencing it later.
    if (!Window()->Document().State().circuit)
        qFatal("Circuit %d was not calculated", circuit);
    return Window()->Document().State();
}

velmora::Filter_response_window* Test_response_plots::Window() const {
    auto* window = w->window->findChild<velmora::Filter_response_window*>("Filter_response_window");
    // QVERIFY cannot be used in a function that returns a value, since on failure it executes a
    // plain return; qFatal ends the run instead.
    if (!window)
        qFatal("F6 opened no window");
    return window;
}

std::unique_ptr<velmora::Response_plots>
Test_response_plots::Drawn(const velmora::Response_state& state, QSize size) {
    auto plots = std::make_unique<velmora::Response_plots>();
    plots->resize(size);
    plots->show();
    plots->Show(state);
    // The replot lays out the axis rects and fills the tick vectors at the given size. Callers
    // read pixel positions and labels straight after this, without an event loop.
    plots->replot();
    return plots;
}

void Test_response_plots::both_plots_span_the_same_pixels_data() {
    QTest::addColumn<int>("circuit");
    QTest::addColumn<QSize>("size");
    QTest::newRow("circuit 1, narrow") << 1 << QSize(360, 300);
    QTest::newRow("three-way, wide") << 6 << QSize(1234, 777);
}

// The level axis and the |Z| axis label differently wide, and the phase axis
// stands on the right of the lower plot alone.
void Test_response_plots::both_plots_span_the_same_pixels() {
    QFETCH(int, circuit);
    QFETCH(QSize, size);
    // Drawn at one size and then resized, so the margins have to be matched again on a later
    // layout and not just on the first.
    const auto plots = Drawn(Calculated(circuit, "8"), QSize(700, 500));
    plots->resize(size);
    plots->replot();
    QCOMPARE(plots->Levels()->left(), plots->Impedance()->left());
    QCOMPARE(plots->Levels()->right(), plots->Impedance()->right());
    // Two plots squeezed to nothing would also have equal edges. At 360 pixels wide each must
    // therefore be more than 180 wide.
    QVERIFY(plots->Levels()->width() > size.width() / 2);
    // The range is set on the lower plot and read back from the upper one, which shows that a
    // change made below reaches the axis above.
    plots->Impedance()->axis(QCPAxis::atBottom)->setRange(20, 20000); // one axis
    QVERIFY(plots->Levels()->axis(QCPAxis::atBottom)->range() == QCPRange(20, 20000));
}

void Test_response_plots::frequency_labels_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("labels");
    // With room enough each decade is labelled at 1, 2, 3 and 5, up to 30 kHz; at 300 pixels just
    // the decades themselves remain.
    QTest::newRow("wide") << 1400
                          << QStringList{"10",      "20",      "30",       "50",       "100",
                                         "200",     "300",     "500",      Kilo("1"),  Kilo("2"),
                                         Kilo("3"), Kilo("5"), Kilo("10"), Kilo("20"), Kilo("30")};
    QTest::newRow("narrow") << 300 << QStringList{"10", "100", Kilo("1"), Kilo("10")};
}

void Test_response_plots::frequency_labels() {
    QFETCH(int, width);
    QFETCH(QStringList, labels);
    // The labels depend on the width the axis gets, so the height stays at 600 in both rows.
    const auto plots = Drawn(Calculated(6, "8", "500"), QSize(width, 600));
    for (QCPAxisRect* rect : {plots->Levels(), plots->Impedance()})
        QCOMPARE(Labels_of(rect->axis(QCPAxis::atBottom)), labels);
}

// At every width, in pixels as drawn: each label clear of the next one.
void Test_response_plots::frequency_labels_never_overlap() {
    const auto plots = Drawn(Calculated(6, "8", "500"), QSize(700, 500));
    const QCPAxis* axis = plots->Impedance()->axis(QCPAxis::atBottom);
    const QFontMetricsF metrics(axis->tickLabelFont());
    QSet<int> counts;
    // 141 widths in steps of 10 pixels. One widget is resized throughout, so the ticks have to be
    // chosen anew on each replot.
    for (int width = 200; width <= 1600; width += 10) {
        plots->resize(width, 500);
        plots->replot();
        // Ticks and labels are parallel vectors: labels[i] is the text written at ticks[i].
        const QVector<double> ticks = axis->tickVector();
        const QVector<QString> labels = axis->tickVectorLabels();
        counts.insert(ticks.size());
        for (qsizetype i = 1; i < ticks.size(); ++i) {
            // A label is centred on its tick, so half its width reaches to each side. With ticks
            // at 100 and 125 pixels and labels 20 and 30 wide, the first ends at 110 and the
            // second starts at 110: touching already fails.
            const double left_end =
                axis->coordToPixel(ticks[i - 1]) + metrics.horizontalAdvance(labels[i - 1]) / 2;
            const double right_start =
                axis->coordToPixel(ticks[i]) - metrics.horizontalAdvance(labels[i]) / 2;
            QVERIFY2(
                left_end < right_start,
                qPrintable(
                    QStringLiteral("%1 px: %2 and %3").arg(width).arg(labels[i - 1], labels[i])));
        }
    }
    // A ticker that wrote two labels at all widths would pass the overlap check, so at least four
    // different tick counts must have turned up in the sweep.
    QVERIFY(counts.size() >= 4); // the labels thin out step by step
}

void Test_response_plots::frequencies_are_written_in_hertz_or_kilohertz() {
    // The unit changes at exactly 1000: 999 stays in hertz and 1000 becomes 1 with the unit. The
    // separator replaces the decimal point in both units, as 2,5 and 3,5 show.
    const struct {
        double hertz;
        const char* separator;
        QString text;
    } cases[] = {{10, ",", "10"},          {200, ",", "200"},          {999, ",", "999"},
                 {1000, ",", Kilo("1")},   {3500, ",", Kilo("3,5")},   {3500, ".", Kilo("3.5")},
                 {20000, ",", Kilo("20")}, {12500, ",", Kilo("12,5")}, {2.5, ",", "2,5"}};
    for (const auto& each : cases)
        QCOMPARE(velmora::Frequency_label(each.hertz, each.separator), each.text);
}

void Test_response_plots::level_axis_writes_true_minus_signs() {
    const auto plots = Drawn(Calculated(4, "8"), QSize(700, 500));
    // The expected strings carry U+2212. A label written with the ASCII hyphen would look much the
    // same on screen but fail here.
    QCOMPARE(Labels_of(plots->Levels()->axis(QCPAxis::atLeft)),
             (QStringList{"\u221240", "\u221230", "\u221220", "\u221210", "0", "10"}));
    QVERIFY(Labels_of(plots->Impedance()->axis(QCPAxis::atRight)).contains("\u221290"));
}

void Test_response_plots::lone_driver_has_no_sum_and_its_load_is_cut_at_five_r_data() {
    QTest::addColumn<QString>("r");
    // The top is five times R and the labels step by R: 5 · 8 = 40, and 5 · 4,5 = 22,5 by way of
    // 4,5, 9, 13,5 and 18. The second row also takes the decimal comma through input and labels.
    QTest::addColumn<double>("top");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("8 Ω") << "8" << 40.0 << QStringList{"0", "8", "16", "24", "32", "40"};
    QTest::newRow("4,5 Ω") << "4,5" << 22.5 << QStringList{"0", "4,5", "9", "13,5", "18", "22,5"};
}

void Test_response_plots::lone_driver_has_no_sum_and_its_load_is_cut_at_five_r() {
    QFETCH(QString, r);
    QFETCH(double, top);
    QFETCH(QStringList, labels);
    const velmora::Response_state& state = Calculated(1, r);
    const auto plots = Drawn(state, QSize(700, 500));
    QStringList names;
    for (const QCPGraph* graph : plots->Graphs_of(plots->Levels()))
        names << graph->name();
    // The whole list is compared, so a sum or other extra curve in the level plot fails, not just
    // a missing BA1.
    QCOMPARE(names, QStringList{"BA1"});
    const QCPLegend* legend = plots->Legend_of(plots->Levels());
    QVERIFY(legend->hasItemWithPlottable(plots->Graphs_of(plots->Levels())[0]));
    // Together with the check above, a count of one means that the legend holds this curve's item
    // and nothing else.
    QCOMPARE(legend->itemCount(), 1);
    const QCPAxis* magnitude = plots->Impedance()->axis(QCPAxis::atLeft);
    QCOMPARE(magnitude->range().upper, top);
    QCOMPARE(Labels_of(magnitude), labels);
    // The one place where the load leaves the top is marked there.
    QCOMPARE(plots->Off_scale_marks().size(), 1);
    // The mark's x is a frequency in hertz and its y an impedance in ohms, because its position is
    // read in plot coordinates.
    const QPointF mark = plots->Off_scale_marks()[0]->position->coords();
    QCOMPARE(mark.y(), top);
    // Part values are held in microfarads, the load formula needs farads.
    const double farads = state.circuit->shown[velmora::value_C1] * 1e-6;
    // Resistor and capacitor in series: |Z| = √(R² + (1/(2πfC))²). For 8 Ω and 19,89 µF it reaches
    // 40 Ω where the reactance is √(1600 − 64) ≈ 39,2 Ω, at about 204 Hz, so the mark has to stand
    // near there.
    const double load_at_mark =
        std::hypot(state.circuit->impedance, 1 / (2 * M_PI * mark.x() * farads));
    // Compared as a ratio, so the same 2 % applies to a top of 40 and of 22,5 Ω.
    QVERIFY2(std::abs(load_at_mark / top - 1) < 0.02, qPrintable(QString::number(load_at_mark)));
}

// With the dashed curves' item too, each item as wide as its text needs.
void Test_response_plots::legends_lie_outside_both_plots() {
    for (const int circuit : {1, 3, 6})
        for (const bool standard : {false, true}) {
            // The returned reference is dropped on purpose: the series is chosen next, and the
            // state is read again after that.
            Calculated(circuit, "8");
            // The window lives through all the passes, so the series is set each time; nullopt
            // takes back the E12 of the pass before.
            Window()->Document().Set_series(standard ? std::optional(velmora::E_series::E12)
                                                     : std::nullopt);
            const auto plots = Drawn(Window()->Document().State(), QSize(700, 500));
            for (const QSize size : {QSize(360, 300), QSize(1200, 800)}) {
                plots->resize(size);
                plots->replot();
                const QString where = QStringLiteral("circuit %1%2, %3 px wide")
                                          .arg(circuit)
                                          .arg(standard ? ", E12" : "")
                                          .arg(size.width());
                for (const QCPAxisRect* legend_of : {plots->Levels(), plots->Impedance()}) {
                    const QCPLegend* legend = plots->Legend_of(legend_of);
                    // contains() asks for the whole legend, so one running over the widget's edge
                    // fails.
                    QVERIFY2(plots->rect().contains(legend->outerRect()), qPrintable(where));
                    // Each legend is held against both plots, since the one of the lower plot
                    // could also reach up into the upper.
                    for (const QCPAxisRect* plot : {plots->Levels(), plots->Impedance()})
                        QVERIFY2(!legend->outerRect().intersects(plot->rect()), qPrintable(where));
                    // QCPLegend counts the cells of its grid, and a cell without an item gives
                    // null, hence the test on item(i).
                    for (int i = 0; i < legend->itemCount(); ++i)
                        if (const QCPAbstractLegendItem* item = legend->item(i))
                            QVERIFY2(item->outerRect().width() >=
                                         item->minimumOuterSizeHint().width(),
                                     qPrintable(where));
                }
            }
        }
}

// A low window: the side axes label every second, third, ... step instead
// (at 300 pixels the impedance plot is 50 high).
void Test_response_plots::side_axis_labels_keep_a_line_apart() {
    const auto plots = Drawn(Calculated(1, "8"), QSize(700, 500));
    // One widget goes from low to high, so labels dropped at 300 pixels may come back at 900.
    for (const int height : {300, 420, 900}) {
        plots->resize(700, height);
        plots->replot();
        for (const QCPAxis* axis :
             {plots->Levels()->axis(QCPAxis::atLeft), plots->Impedance()->axis(QCPAxis::atLeft),
              plots->Impedance()->axis(QCPAxis::atRight)}) {
            const QVector<double> ticks = axis->tickVector();
            // With fewer than two ticks the loop below would compare nothing and the scale could
            // not be read.
            QVERIFY(ticks.size() >= 2);
            // The distance needed is a full line of the axis's own tick font, so the check follows
            // a change of font.
            const double line = QFontMetricsF(axis->tickLabelFont()).height();
            for (qsizetype i = 1; i < ticks.size(); ++i)
                QVERIFY2(std::abs(axis->coordToPixel(ticks[i]) - axis->coordToPixel(ticks[i - 1])) >
                             line,
                         qPrintable(QStringLiteral("%1 px high: %2").arg(height).arg(ticks[i])));
        }
    }
}

// Each circuit, flat or rising load, with the calculated and the standard
// parts: the 0° line must not hide under a grid line of |Z|.
void Test_response_plots::zero_phase_lies_between_the_z_grid_lines() {
    for (const int circuit : {1, 2, 3, 4, 5, 6})
        for (const char* r : {"8", "3,3"}) {
            const auto plots = Drawn(Calculated(circuit, r), QSize(700, 600));
            const QCPAxis* magnitude = plots->Impedance()->axis(QCPAxis::atLeft);
            // Both side axes belong to the same rect, so pixel heights from the phase axis and the
            // |Z| axis can be compared directly. With 0° at 200, a grid line at 203 fails and one
            // at 204 passes.
            const double zero = plots->Impedance()->axis(QCPAxis::atRight)->coordToPixel(0);
            for (const double tick : magnitude->tickVector())
                QVERIFY2(std::abs(magnitude->coordToPixel(tick) - zero) >= 4,
                         qPrintable(QStringLiteral("circuit %1, R = %2, tick %3")
                                        .arg(circuit)
                                        .arg(r)
                                        .arg(tick)));
        }
}

// 5 → 20 from 10 to 100 Hz crosses 10 a third of the way as drawn on the
// logarithmic axis, at 10^(4/3) Hz; it comes back at 10^(8/3) Hz; beyond
// 1000 Hz nothing is left.
void Test_response_plots::curves_are_cut_where_they_cross_the_edge() {
    QCustomPlot plot;
    plot.xAxis->setScaleType(QCPAxis::stLogarithmic);
    plot.xAxis->setRange(10, 1000);
    plot.yAxis->setRange(0, 10);
    // The first crossing is (10 − 5) / (20 − 5) = 1/3 of a decade, about 21,5 Hz; interpolating in
    // hertz would put it at 40 Hz. The way back needs 10/15 of a decade from 100 Hz, about 464 Hz.
    plot.addGraph()->setData({10, 100, 1000, 2000}, {5, 20, 5, 5});
    const auto clipped = velmora::Clipped_to_axes(*plot.graph(0));
    // The 0 is a filler for the gap: its point may have any key between its neighbours, so that
    // entry is never compared.
    const double keys[] = {10, std::pow(10, 4.0 / 3), 0, std::pow(10, 8.0 / 3), 1000};
    const double values[] = {5, 10, qQNaN(), 10, 5};
    // Checked before the loop, which would otherwise read past the end of a shorter result.
    QCOMPARE(clipped->size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QCPGraphData point = *(clipped->constBegin() + i);
        if (std::isnan(values[i])) {
            // A NaN value breaks the drawn line, which keeps the two cut ends from being joined
            // along the edge. NaN equals nothing, itself included, so it needs isnan().
            QVERIFY(std::isnan(point.value));
            QVERIFY(point.key > keys[i - 1] && point.key < keys[i + 1]);
        } else {
            // Keys run over two decades and are compared by ratio, values by difference.
            QVERIFY2(
                std::abs(point.key / keys[i] - 1) < 1e-12 &&
                    std::abs(point.value - values[i]) < 1e-12,
                qPrintable(QStringLiteral("%1: %2, %3").arg(i).arg(point.key).arg(point.value)));
        }
    }
}

// SVG has no clipping, so a curve drawn whole would run on below the level
// plot, through its frequency labels, down to the impedance plot's legend.
void Test_response_plots::saved_svg_keeps_the_curves_inside_their_plots() {
    const QSize plots_size(800, 640);
    const auto plots = Drawn(Calculated(4, "8"), plots_size);
    const QRect levels = plots->Levels()->rect();
    const int legend_top = plots->Legend_of(plots->Impedance())->outerRect().top();
    QSvgRenderer svg(plots->Picture(velmora::Picture_format::svg, QStringLiteral("Схема 4")));
    QVERIFY(svg.isValid());
    // The image has the size of the view box, so one unit of the picture is one pixel and
    // positions in the widget can be used after a shift.
    QImage image(svg.viewBox().size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill they could be counted as curve
    // colours.
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    // The picture is taller than the widget by its title line, and a row y of the widget is row
    // title_height + y of the picture. A picture 670 high would give a shift of 30.
    const int title_height = image.height() - plots_size.height();
    QVERIFY(title_height > 0);
    // Grey has three equal channels and gives 0, while 200, 60, 60 gives 140, well over the limit
    // of 60.
    const auto coloured = [](QRgb pixel) { // a driver's colour, not the grey of text or grid
        return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                   std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >
               60;
    };
    int inside = 0, below = 0;
    // The scan stays two pixels inside the plot, away from its frame.
    for (int x = levels.left() + 2; x < levels.right() - 2; ++x) {
        for (int y = levels.top() + 2; y < levels.bottom() - 2; ++y)
            inside += coloured(image.pixel(x, title_height + y));
        // Covers the band with the frequency labels and stops at the legend, whose line samples
        // have the curves' colours themselves.
        for (int y = levels.bottom() + 3; y < legend_top; ++y)
            below += coloured(image.pixel(x, title_height + y));
    }
    // An empty picture would also have nothing below the plot, so this count has to come first to
    // give the zero a meaning.
    QVERIFY(inside > 500); // the curves are there
    QCOMPARE(below, 0);
}

QTEST_MAIN(Test_response_plots)
// A modelled woofer beside a tweeter left a resistor: only the woofer's own
// |Z| is drawn, dotted; the tweeter's would lie flat on R.
void Test_response_plots::own_load_is_dotted_only_for_modelled_drivers() {
    // Calculated for its effect on the document; the state is read after the driver has been set.
    Calculated(5, QStringLiteral("8"));
    velmora::Driver_design woofer;
    woofer.model.kind = velmora::Driver_model_kind::parameters;
    woofer.model.parameters.re_ohm = 5.6;
    woofer.model.parameters.le_mH = 0.45;
    // Index 0 is BA1. BA2 is not touched, so it stays the resistor it is after a calculation.
    Window()->Document().Set_driver(0, woofer);
    const auto plots = Drawn(Window()->Document().State(), QSize(640, 660));
    QStringList dotted;
    // graphCount() runs over the curves of both plots, so a dotted line for BA2 would appear in
    // the list wherever it was drawn.
    for (int i = 0; i < plots->graphCount(); ++i)
        if (plots->graph(i)->pen().style() == Qt::DotLine)
            dotted << plots->graph(i)->name();
    QCOMPARE(dotted, QStringList{QStringLiteral("|Z| BA1 (НЧ)")});
}

#include "test_response_plots.moc"
