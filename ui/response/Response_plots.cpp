#include "Response_plots.h"

#include "Curve_clipping.h"
#include "Frequency_ticker.h"
#include "Number_ticker.h"
#include "Response_document.h"
#include "Response_texts.h"

#include <QBuffer>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {
namespace {

constexpr double lowest_frequency = 10;
constexpr double highest_frequency = 40000;
constexpr double lowest_level = -40, highest_level = 10, level_step = 10; // dB
constexpr double phase_limit = 90, phase_step = 30;                       // degrees
constexpr double load_limit = 5; // times R: a load beyond it is cut

const QColor driver_colours[] = {QColor(0x1f, 0x5f, 0xd6), QColor(0xd2, 0x3a, 0x2a),
                                 QColor(0x1e, 0x9a, 0x3c)};
const QColor sum_colour(0x20, 0x20, 0x20);
const QColor phase_colour(0x8a, 0x4f, 0xc0);
const QColor grid_colour(0xc8, 0xc8, 0xc8);
const QColor sub_grid_colour(0xe6, 0xe6, 0xe6);
const QString standard_suffix = QStringLiteral(", стандартные");
const QString off_scale_arrow = QStringLiteral("↑");

QPen Curve_pen(const QColor& colour, bool dashed, double width = 1.6) {
    QPen pen(colour, width);
    if (dashed)
        pen.setStyle(Qt::DashLine);
    return pen;
}

// A row of the layout that takes the left and right margins of its margin
// group, so that what it holds lines up with the plots, without widening them.
class Margin_follower : public QCPLayoutGrid {
  protected:
    int calculateAutoMargin(QCP::MarginSide) override { return 0; }
};

// A legend in a row of its own at `row`, starting at the plots' left edge.
QCPLegend* Add_legend_row(QCustomPlot* plot, int row, QCPMarginGroup* margins) {
    auto* line = new Margin_follower;
    plot->plotLayout()->addElement(row, 0, line);
    plot->plotLayout()->setRowStretchFactor(row, 0.001); // as high as the legend needs
    line->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
    auto* legend = new QCPLegend;
    line->addElement(0, 0, legend);
    line->addElement(0, 1, new QCPLayoutElement(plot)); // the rest of the row
    line->setColumnStretchFactor(0, 0.001);
    legend->setLayer(QStringLiteral("legend"));
    legend->setBorderPen(Qt::NoPen);
    legend->setBrush(Qt::NoBrush);
    legend->setFont(plot->font());
    legend->setMargins(QMargins(0, 4, 0, 2));
    legend->setColumnSpacing(18);
    legend->setIconSize(28, 12);
    legend->setIconTextPadding(11); // the icon's line runs 5 pixels beyond it
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    return legend;
}

// The legend's items in their order (a wrapped legend's grid has empty cells).
QList<const QCPAbstractLegendItem*> Items_of(const QCPLegend& legend) {
    QList<const QCPAbstractLegendItem*> items;
    for (int i = 0; i < legend.itemCount(); ++i)
        if (const QCPAbstractLegendItem* item = legend.item(i))
            items.append(item);
    return items;
}

// The most columns of the legend's items, in their order, within `width`.
int Columns_fitting(const QCPLegend& legend, int width) {
    const QList<const QCPAbstractLegendItem*> items = Items_of(legend);
    for (qsizetype columns = items.size(); columns > 1; --columns) {
        qsizetype needed = legend.margins().left() + legend.margins().right() +
                           (columns - 1) * legend.columnSpacing();
        for (qsizetype column = 0; column < columns; ++column) {
            int widest = 0;
            for (qsizetype i = column; i < items.size(); i += columns)
                widest = std::max(widest, items[i]->minimumOuterSizeHint().width());
            needed += widest;
        }
        if (needed <= width)
            return static_cast<int>(columns);
    }
    return 1;
}

void Set_grid_pens(QCPGrid* grid) {
    grid->setPen(QPen(grid_colour, 0));
    grid->setSubGridPen(QPen(sub_grid_colour, 0));
    grid->setZeroLinePen(Qt::NoPen);
}

// A straight line across the rectangle at `value` of `axis`: vertical at a
// frequency of the bottom axis, horizontal at a value of a side axis.
QCPItemStraightLine* Add_line(QCustomPlot* plot, QCPAxisRect* rect, QCPAxis* axis, double value,
                              const QPen& pen) {
    auto* line = new QCPItemStraightLine(plot);
    line->setClipAxisRect(rect);
    const bool vertical = axis->orientation() == Qt::Horizontal;
    for (QCPItemPosition* end : {line->point1, line->point2})
        end->setAxes(rect->axis(QCPAxis::atBottom), vertical ? rect->axis(QCPAxis::atLeft) : axis);
    line->point1->setCoords(vertical ? value : 1, vertical ? 0 : value);
    line->point2->setCoords(vertical ? value : 10, vertical ? 1 : value);
    line->setPen(pen);
    return line;
}

struct Axis_scale {
    double top, step;
};

// 0 to above `highest` in 3, 5 or 7 steps of 1, 2 or 5 times a power of ten,
// the lowest such top (with a little room above the curve), five steps before
// three or seven on a tie; or, when `highest` passes load_limit·`nominal`,
// five steps of `nominal`.
Axis_scale Load_scale(double highest, double nominal) {
    if (highest > load_limit * nominal)
        return {load_limit * nominal, nominal};
    const double needed = std::max(highest, 1e-3) * 1.05;
    Axis_scale best{std::numeric_limits<double>::infinity(), 1};
    for (const int count : {5, 3, 7}) {
        const int power = static_cast<int>(std::floor(std::log10(needed / count)));
        for (const int exponent : {power, power + 1})
            for (const double mantissa : {1.0, 2.0, 5.0}) {
                const double step = mantissa * std::pow(10.0, exponent);
                if (count * step >= needed && count * step < best.top)
                    best = {count * step, step};
            }
    }
    return best;
}

// `font` scaled by `factor`, in pixels or points as it is given.
QFont Scaled(QFont font, double factor) {
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

} // namespace

Response_plots::Response_plots(QWidget* parent) : QCustomPlot(parent) {
    setObjectName(QStringLiteral("Response_plots"));
    // The family found, not an alias such as "Sans Serif": a saved SVG names
    // it for the program that shows the file.
    QFont family_named = font();
    family_named.setFamily(QFontInfo(family_named).family());
    setFont(family_named);
    plotLayout()->clear();
    plotLayout()->setMargins(QMargins(2, 0, 6, 2)); // room for the phase's rotated label
    auto* margins = new QCPMarginGroup(this);
    levels_legend = Add_legend_row(this, 0, margins);
    levels = new QCPAxisRect(this);
    plotLayout()->addElement(1, 0, levels);
    impedance_legend = Add_legend_row(this, 2, margins);
    impedance = new QCPAxisRect(this);
    plotLayout()->addElement(3, 0, impedance);
    plotLayout()->setRowStretchFactor(1, 3);
    plotLayout()->setRowStretchFactor(3, 2);
    plotLayout()->setRowSpacing(0);
    level_frequencies = Set_up_frequency_axis(levels);
    load_frequencies = Set_up_frequency_axis(impedance);
    impedance->axis(QCPAxis::atBottom)->setLabel(QStringLiteral("Частота, Гц"));
    for (QCPAxisRect* rect : {levels, impedance}) {
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
        // Dotted lines at 20 Hz and 20 kHz, the band a listener hears.
        for (const double frequency : {20.0, 20000.0})
            Add_line(this, rect, rect->axis(QCPAxis::atBottom), frequency,
                     QPen(QColor(0x80, 0x80, 0x80), 1.2, Qt::DashDotLine));
    }
    Set_up_level_axis();
    Set_up_load_axes();
    setAntialiasedElements(QCP::aePlottables | QCP::aeItems);
    setNotAntialiasedElements(QCP::aeGrid | QCP::aeSubGrid | QCP::aeAxes);
    setAutoAddPlottableToLegend(false);
}

QSharedPointer<Frequency_ticker> Response_plots::Set_up_frequency_axis(QCPAxisRect* rect) {
    QCPAxis* axis = rect->axis(QCPAxis::atBottom);
    axis->setScaleType(QCPAxis::stLogarithmic);
    const auto ticker = QSharedPointer<Frequency_ticker>::create(*axis);
    axis->setTicker(ticker);
    axis->setRange(lowest_frequency, highest_frequency);
    axis->grid()->setSubGridVisible(true);
    for (QCPAxis* each : rect->axes()) {
        each->grid()->setLayer(QStringLiteral("grid"));
        Set_grid_pens(each->grid());
    }
    return ticker;
}

void Response_plots::Set_up_level_axis() {
    QCPAxis* axis = levels->axis(QCPAxis::atLeft);
    level_ticker = QSharedPointer<Number_ticker>::create(level_step);
    axis->setTicker(level_ticker);
    axis->setSubTicks(false);
    axis->setRange(lowest_level, highest_level);
    axis->setLabel(QStringLiteral("Уровень, дБ"));
    // 0 dB, the level the drivers are rated at, a little darker than the grid.
    axis->grid()->setZeroLinePen(QPen(QColor(0x90, 0x90, 0x90), 0));
}

void Response_plots::Set_up_load_axes() {
    QCPAxis* magnitude = impedance->axis(QCPAxis::atLeft);
    magnitude_ticker = QSharedPointer<Number_ticker>::create(1);
    magnitude->setTicker(magnitude_ticker);
    magnitude->setSubTicks(false);
    magnitude->setLabel(QStringLiteral("|Z|, Ом"));
    QCPAxis* phase = impedance->axis(QCPAxis::atRight);
    phase_ticker = QSharedPointer<Number_ticker>::create(phase_step);
    phase->setTicker(phase_ticker);
    phase->setSubTicks(false);
    phase->setVisible(true);
    phase->setTickLabels(true);
    phase->grid()->setVisible(false); // the |Z| grid is the one drawn
    phase->setRange(-phase_limit, phase_limit);
    phase->setLabel(QStringLiteral("Фаза, °"));
    // The phase's 0°, between the |Z| grid lines: the load is resistive there.
    Add_line(this, impedance, phase, 0, QPen(phase_colour, 1, Qt::DashLine))
        ->setLayer(QStringLiteral("grid"));
}

QCPLegend* Response_plots::Legend_of(const QCPAxisRect* rect) const {
    return rect == levels ? levels_legend : impedance_legend;
}

QList<QCPGraph*> Response_plots::Graphs_of(QCPAxisRect* rect) const {
    return rect->graphs();
}

void Response_plots::showEvent(QShowEvent* event) {
    QCustomPlot::showEvent(event);
    setBufferDevicePixelRatio(devicePixelRatioF()); // sharp on the screen it is shown on
}

void Response_plots::Show(const Response_state& state) {
    clearGraphs();
    calculated_load = nullptr;
    for (QCPItemText* mark : off_scale_marks)
        removeItem(mark);
    off_scale_marks.clear();
    levels_legend->clearItems();
    impedance_legend->clearItems();
    for (const auto& ticker : {level_frequencies, load_frequencies})
        ticker->Set_decimal_separator(state.decimal_separator);
    for (const auto& ticker : {level_ticker, magnitude_ticker, phase_ticker})
        ticker->Set_decimal_separator(state.decimal_separator);
    if (state.circuit) {
        Plot_levels(state, false);
        Plot_load(state, false);
        if (state.standard) {
            Plot_levels(state, true);
            Plot_load(state, true);
        }
        Scale_load_axis(state);
        Mark_off_scale(*calculated_load);
    }
    replot(QCustomPlot::rpQueuedReplot);
}

// Each driver, and their sum when there are several: a lone driver's level
// is the response.
void Response_plots::Plot_levels(const Response_state& state, bool standard) {
    const Response_curves& curves = standard ? *state.standard : state.calculated;
    const auto add = [&](const QString& name, QPen pen, auto level_of) {
        QCPGraph* graph = addGraph(levels->axis(QCPAxis::atBottom), levels->axis(QCPAxis::atLeft));
        graph->setName(standard ? name + standard_suffix : name);
        graph->setPen(pen);
        for (const Response_point& point : curves)
            graph->addData(point.frequency, level_of(point));
        if (!standard)
            graph->addToLegend(levels_legend);
    };
    for (std::size_t i = 0; i < state.drivers.size(); ++i)
        add(Driver_name(*state.drivers[i]), Curve_pen(driver_colours[i % 3], standard),
            [i](const Response_point& point) { return point.driver_level[i]; });
    if (state.drivers.size() > 1)
        add(QStringLiteral("Сумма"), Curve_pen(sum_colour, standard, 2.2),
            [](const Response_point& point) { return point.sum_level; });
}

void Response_plots::Plot_load(const Response_state& state, bool standard) {
    const Response_curves& curves = standard ? *state.standard : state.calculated;
    QCPGraph* magnitude =
        addGraph(impedance->axis(QCPAxis::atBottom), impedance->axis(QCPAxis::atLeft));
    QCPGraph* phase =
        addGraph(impedance->axis(QCPAxis::atBottom), impedance->axis(QCPAxis::atRight));
    magnitude->setName(QStringLiteral("|Z|") + (standard ? standard_suffix : QString()));
    phase->setName(QStringLiteral("Фаза") + (standard ? standard_suffix : QString()));
    magnitude->setPen(Curve_pen(sum_colour, standard, 2));
    phase->setPen(Curve_pen(phase_colour, standard));
    for (const Response_point& point : curves) {
        magnitude->addData(point.frequency, point.impedance);
        phase->addData(point.frequency, point.phase);
    }
    if (!standard) {
        magnitude->addToLegend(impedance_legend);
        phase->addToLegend(impedance_legend);
        calculated_load = magnitude;
    }
}

// The scale of the load, calculated and with standard parts.
void Response_plots::Scale_load_axis(const Response_state& state) {
    double highest = 0;
    for (const Response_curves* curves :
         {&state.calculated, state.standard ? &*state.standard : nullptr})
        if (curves)
            for (const Response_point& point : *curves)
                highest = std::max(highest, point.impedance);
    const Axis_scale scale = Load_scale(highest, state.circuit->impedance);
    magnitude_ticker->Set_step(scale.step);
    impedance->axis(QCPAxis::atLeft)->setRange(0, scale.top);
}

// "↑" beside each point where the load crosses the top of its axis, on the
// side where it runs above.
void Response_plots::Mark_off_scale(const QCPGraph& load) {
    const double top = load.valueAxis()->range().upper;
    const auto data = load.data();
    if (data->size() < 2)
        return;
    for (auto next = data->constBegin() + 1; next < data->constEnd(); ++next) {
        const auto point = next - 1;
        if ((point->value > top) == (next->value > top))
            continue;
        const double share = (top - point->value) / (next->value - point->value);
        const double crossing =
            point->key * std::pow(next->key / point->key, std::clamp(share, 0.0, 1.0));
        auto* mark = new QCPItemText(this);
        mark->setClipAxisRect(impedance);
        mark->position->setAxes(impedance->axis(QCPAxis::atBottom), load.valueAxis());
        mark->position->setCoords(crossing, top);
        mark->setPositionAlignment(Qt::AlignTop |
                                   (point->value > top ? Qt::AlignRight : Qt::AlignLeft));
        mark->setPadding(QMargins(6, 0, 6, 0));
        mark->setText(off_scale_arrow);
        mark->setColor(load.pen().color());
        QFont font = Scaled(this->font(), 1.5);
        font.setBold(true);
        mark->setFont(font);
        off_scale_marks.append(mark);
    }
}

bool Response_plots::Fit_legends() {
    bool changed = false;
    for (QCPLegend* legend : {levels_legend, impedance_legend}) {
        const int columns = Columns_fitting(*legend, levels->width());
        if (columns != legend->wrap()) {
            legend->setWrap(columns);
            legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
            changed = true;
        }
    }
    return changed;
}

bool Response_plots::Frequency_labels_stale() const {
    return level_frequencies->Pixels_used() != levels->width() ||
           load_frequencies->Pixels_used() != impedance->width();
}

void Response_plots::updateLayout() {
    QCustomPlot::updateLayout();
    const bool legends_changed = Fit_legends();
    if (legends_changed || Frequency_labels_stale())
        QCustomPlot::updateLayout();
}

void Response_plots::Lay_out_at(const QSize& size) {
    setViewport(QRect(QPoint(0, 0), size));
    updateLayout();
}

// The title wrapped from the plots' left edge to the right edge of the
// picture, half a line above and below it; its height.
int Response_plots::Paint_title(QPainter& painter, const QString& title, int width,
                                bool measure_only) {
    QFont title_font = Scaled(font(), 1.15);
    title_font.setBold(true);
    const QFontMetrics metrics(title_font, painter.device());
    const int space = metrics.height() / 2;
    const QRect room(levels->left(), space, width - levels->left() - space, 10000);
    const QRect used = metrics.boundingRect(room, Qt::TextWordWrap, title);
    if (!measure_only) {
        painter.setFont(title_font);
        painter.setPen(Qt::black);
        painter.drawText(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
    }
    return used.height() + 2 * space;
}

QByteArray Response_plots::Picture(Picture_format format, const QString& title) {
    const QSize plots_size(std::max(width(), 640), std::max(height(), 600));
    Lay_out_at(plots_size);
    QImage measure(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter measuring(&measure);
    const int title_height = Paint_title(measuring, title, plots_size.width(), true);
    measuring.end();
    const QSize picture_size(plots_size.width(), title_height + plots_size.height());

    // Points beyond the axes cut away: an SVG painter does not clip.
    QList<QPair<QCPGraph*, QSharedPointer<QCPGraphDataContainer>>> whole;
    for (int i = 0; i < graphCount(); ++i) {
        whole.append({graph(i), graph(i)->data()});
        graph(i)->setData(Clipped_to_axes(*graph(i)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const auto paint = [&](QCPPainter& painter) {
        painter.fillRect(QRect(QPoint(0, 0), picture_size), Qt::white);
        Paint_title(painter, title, picture_size.width(), false);
        painter.translate(0, title_height);
        toPainter(&painter, plots_size.width(), plots_size.height());
    };
    bool painted = false;
    if (format == Picture_format::svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(picture_size);
        generator.setViewBox(QRect(QPoint(0, 0), picture_size));
        generator.setResolution(logicalDpiX()); // text as large as on the screen
        generator.setTitle(title);
        QCPPainter painter;
        if (painter.begin(&generator)) {
            painter.setMode(QCPPainter::pmVectorized);
            painter.setMode(QCPPainter::pmNonCosmetic);
            paint(painter);
            painted = painter.end();
        }
    } else {
        constexpr int scale = 2; // sharp when viewed at twice the size
        QImage image(picture_size * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        {
            QCPPainter painter(&image);
            paint(painter);
        }
        painted = image.save(&buffer, "PNG");
    }
    for (const auto& [graph, data] : whole)
        graph->setData(data);
    Lay_out_at(size());
    replot(QCustomPlot::rpQueuedReplot);
    return painted ? bytes : QByteArray();
}

} // namespace velmora
