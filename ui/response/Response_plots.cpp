#include "Response_plots.h"

#include "Response_document.h"
#include "Response_texts.h"

#include <QBuffer>
#include <QSvgGenerator>

#include <algorithm>

namespace velmora {
namespace {

constexpr double lowest_frequency = 10;
constexpr double highest_frequency = 40000;

const QColor driver_colours[] = {QColor(0x1f, 0x5f, 0xd6), QColor(0xd2, 0x3a, 0x2a),
                                 QColor(0x1e, 0x9a, 0x3c)};
const QColor sum_colour(0x20, 0x20, 0x20);
const QColor phase_colour(0x8a, 0x4f, 0xc0);

QPen Curve_pen(const QColor& colour, bool dashed, double width = 1.6) {
    QPen pen(colour, width);
    if (dashed)
        pen.setStyle(Qt::DashLine);
    return pen;
}

void Use_frequency_axis(QCPAxis* axis) {
    axis->setScaleType(QCPAxis::stLogarithmic);
    QSharedPointer<QCPAxisTickerLog> ticker(new QCPAxisTickerLog);
    ticker->setLogBase(10);
    ticker->setSubTickCount(8);
    axis->setTicker(ticker);
    axis->setNumberFormat(QStringLiteral("f"));
    axis->setNumberPrecision(0);
    axis->setRange(lowest_frequency, highest_frequency);
    axis->grid()->setSubGridVisible(true);
}

// Dotted lines at 20 Hz and 20 kHz, the band a listener hears.
void Mark_audible_band(QCustomPlot* plot, QCPAxisRect* rect) {
    for (const double frequency : {20.0, 20000.0}) {
        auto* line = new QCPItemStraightLine(plot);
        line->setClipAxisRect(rect);
        for (QCPItemPosition* end : {line->point1, line->point2})
            end->setAxes(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
        line->point1->setCoords(frequency, 0);
        line->point2->setCoords(frequency, 1);
        line->setPen(QPen(QColor(0x80, 0x80, 0x80), 1.2, Qt::DashDotLine));
    }
}

} // namespace

Response_plots::Response_plots(QWidget* parent) : QCustomPlot(parent) {
    setObjectName(QStringLiteral("Response_plots"));
    plotLayout()->clear();
    levels = new QCPAxisRect(this);
    impedance = new QCPAxisRect(this);
    plotLayout()->addElement(0, 0, levels);
    plotLayout()->addElement(1, 0, impedance);
    plotLayout()->setRowStretchFactor(0, 3);
    plotLayout()->setRowStretchFactor(1, 2);
    auto* margins = new QCPMarginGroup(this);
    for (QCPAxisRect* rect : {levels, impedance}) {
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
        Set_up_axes(rect);
        Mark_audible_band(this, rect);
    }
    levels->axis(QCPAxis::atLeft)->setRange(-40, 10);
    levels->axis(QCPAxis::atLeft)->setLabel(QStringLiteral("Уровень, дБ"));
    impedance->axis(QCPAxis::atLeft)->setLabel(QStringLiteral("|Z|, Ом"));
    impedance->axis(QCPAxis::atBottom)->setLabel(QStringLiteral("Частота, Гц"));
    QCPAxis* phase = impedance->axis(QCPAxis::atRight);
    phase->setVisible(true);
    phase->setTickLabels(true);
    phase->setRange(-90, 90);
    phase->setLabel(QStringLiteral("Фаза, °"));
    levels_legend = new QCPLegend;
    levels->insetLayout()->addElement(levels_legend, Qt::AlignBottom | Qt::AlignLeft);
    impedance_legend = new QCPLegend;
    impedance->insetLayout()->addElement(impedance_legend, Qt::AlignBottom | Qt::AlignRight);
    for (QCPLegend* legend : {levels_legend, impedance_legend})
        legend->setLayer(QStringLiteral("legend"));
    setAntialiasedElements(QCP::aeAll);
    setNoAntialiasingOnDrag(false);
    setAutoAddPlottableToLegend(false);
}

void Response_plots::Set_up_axes(QCPAxisRect* rect) {
    Use_frequency_axis(rect->axis(QCPAxis::atBottom));
    for (QCPAxis* axis : rect->axes())
        axis->grid()->setLayer(QStringLiteral("grid"));
}

QList<QCPGraph*> Response_plots::Graphs_of(QCPAxisRect* rect) const {
    return rect->graphs();
}

void Response_plots::Show(const Response_state& state) {
    clearGraphs();
    levels_legend->clearItems();
    impedance_legend->clearItems();
    impedance->axis(QCPAxis::atLeft)->setRange(0, 20);
    if (state.circuit) {
        Plot_levels(state, false);
        Plot_impedance(state, false);
        if (state.standard) {
            Plot_levels(state, true);
            Plot_impedance(state, true);
        }
    }
    replot(QCustomPlot::rpQueuedReplot);
}

void Response_plots::Plot_levels(const Response_state& state, bool standard) {
    const Response_curves& curves = standard ? *state.standard : state.calculated;
    const auto add = [&](const QString& name, QPen pen, auto level_of) {
        QCPGraph* graph = addGraph(levels->axis(QCPAxis::atBottom), levels->axis(QCPAxis::atLeft));
        graph->setName(standard ? name + QStringLiteral(", стандартные") : name);
        graph->setPen(pen);
        for (const Response_point& point : curves)
            graph->addData(point.frequency, level_of(point));
        if (!standard)
            graph->addToLegend(levels_legend);
    };
    for (std::size_t i = 0; i < state.drivers.size(); ++i)
        add(Driver_name(*state.drivers[i]), Curve_pen(driver_colours[i % 3], standard),
            [i](const Response_point& point) { return point.driver_level[i]; });
    add(QStringLiteral("Сумма"), Curve_pen(sum_colour, standard, 2.2),
        [](const Response_point& point) { return point.sum_level; });
}

void Response_plots::Plot_impedance(const Response_state& state, bool standard) {
    const Response_curves& curves = standard ? *state.standard : state.calculated;
    QCPGraph* magnitude =
        addGraph(impedance->axis(QCPAxis::atBottom), impedance->axis(QCPAxis::atLeft));
    QCPGraph* phase =
        addGraph(impedance->axis(QCPAxis::atBottom), impedance->axis(QCPAxis::atRight));
    magnitude->setName(standard ? QStringLiteral("|Z|, стандартные") : QStringLiteral("|Z|"));
    phase->setName(standard ? QStringLiteral("Фаза, стандартные") : QStringLiteral("Фаза"));
    magnitude->setPen(Curve_pen(sum_colour, standard, 2));
    phase->setPen(Curve_pen(phase_colour, standard));
    double highest = 0;
    for (const Response_point& point : curves) {
        magnitude->addData(point.frequency, point.impedance);
        phase->addData(point.frequency, point.phase);
        highest = std::max(highest, point.impedance);
    }
    if (!standard) {
        magnitude->addToLegend(impedance_legend);
        phase->addToLegend(impedance_legend);
    }
    QCPAxis* axis = impedance->axis(QCPAxis::atLeft);
    axis->setRange(0, std::max(axis->range().upper, highest * 1.15));
}

QByteArray Response_plots::Picture(Picture_format format, const QString& title) {
    const int width = std::max(this->width(), 640);
    const int plots_height = std::max(this->height(), 600);
    const int title_height = QFontMetrics(font()).height() * 2;
    const QSize size(width, title_height + plots_height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const auto paint = [&](QCPPainter& painter) {
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(QRect(8, 0, width - 16, title_height), Qt::AlignVCenter | Qt::AlignLeft,
                         title);
        painter.translate(0, title_height);
        toPainter(&painter, width, plots_height);
    };
    if (format == Picture_format::svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(title);
        QCPPainter painter;
        if (!painter.begin(&generator))
            return QByteArray();
        paint(painter);
        painter.end();
        return bytes;
    }
    constexpr int scale = 2; // sharp when viewed at twice the size
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    {
        QCPPainter painter(&image);
        paint(painter);
    }
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

} // namespace velmora
