/*
 * Turns the computed points of a response state into graphs on a plot and works out the level axis
 * that fits them. Levels go on the left axis and phases on the right, over the same bottom
 * frequency axis. Sound_file_range decides for both kinds of curve which drivers are drawn, and a
 * driver has the same colour in both. Graphs are added and never removed here, so a caller that
 * redraws has to clear the old ones first.
 */
#include "Sound_curves.h"

#include "Plot_colours.h"
#include "Response_document.h"
#include "Response_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {
namespace {

const QString unfiltered_suffix = QStringLiteral(", без фильтра");

// The rect must belong to the plot, since addGraph returns null for axes of another one. The plot
// owns the graph returned.
QCPGraph* Add_graph(QCustomPlot& plot, QCPAxisRect& rect, const QString& name, const QPen& pen) {
    QCPGraph* graph = plot.addGraph(rect.axis(QCPAxis::atBottom), rect.axis(QCPAxis::atLeft));
    graph->setName(name);
    graph->setPen(pen);
    return graph;
}

} // namespace

void Plot_sound(QCustomPlot& plot, QCPAxisRect& rect, QCPLegend& legend,
                const Response_state& state) {
    for (std::size_t i = 0; i < state.drivers.size(); ++i) {
        if (!Sound_file_range(state, i))
            continue;
        const QString name = Driver_name(*state.drivers[i]);
        // Colours repeat after three drivers: index 3 gets the colour of index 0.
        const QColor colour = driver_colours[i % 3];
        QCPGraph* filtered = Add_graph(plot, rect, name, QPen(colour, 1.6));
        QCPGraph* unfiltered =
            Add_graph(plot, rect, name + unfiltered_suffix, QPen(colour, 1, Qt::DotLine));
        for (const Acoustic_point& point : state.sound) {
            const auto& sound = point.drivers[i];
            // A point without this driver's sound adds nothing, so the line runs straight between
            // its neighbours.
            if (!sound)
                continue;
            filtered->addData(point.frequency_hz, sound->filtered.level_db);
            unfiltered->addData(point.frequency_hz, sound->unfiltered_level_db);
        }
        filtered->addToLegend(&legend);
        unfiltered->addToLegend(&legend);
    }
    // The sum gets its graph and legend entry even when no point holds a sum.
    QCPGraph* sum = Add_graph(plot, rect, QStringLiteral("Сумма"), QPen(sum_colour, 2.2));
    for (const Acoustic_point& point : state.sound)
        if (point.sum)
            sum->addData(point.frequency_hz, point.sum->level_db);
    sum->addToLegend(&legend);
}

void Plot_sound_phase(QCustomPlot& plot, QCPAxisRect& rect, QCPLegend& legend,
                      const Response_state& state) {
    const auto add = [&](const QString& name, const QPen& pen, auto phase_of) {
        QCPGraph* graph = plot.addGraph(rect.axis(QCPAxis::atBottom), rect.axis(QCPAxis::atRight));
        graph->setName(name);
        graph->setPen(pen);
        double last = std::numeric_limits<double>::quiet_NaN();
        for (const Acoustic_point& point : state.sound) {
            const std::optional<double> phase = phase_of(point);
            if (!phase)
                continue;
            // The first comparison is with NaN and so false, which means no break before the first
            // point. From 170 to −175 the jump is 345, so a NaN at the same frequency goes in
            // first and splits the line; from 100 to −60 it is 160 and the line goes on.
            if (std::abs(*phase - last) > 180) // wrapped: no line across the plot
                graph->addData(point.frequency_hz, std::numeric_limits<double>::quiet_NaN());
            graph->addData(point.frequency_hz, *phase);
            last = *phase;
        }
        graph->addToLegend(&legend);
    };
    for (std::size_t i = 0; i < state.drivers.size(); ++i)
        if (Sound_file_range(state, i))
            add(QStringLiteral("Фаза ") + Driver_name(*state.drivers[i]),
                QPen(driver_colours[i % 3], 1, Qt::DashLine),
                [i](const Acoustic_point& point) -> std::optional<double> {
                    if (!point.drivers[i])
                        return std::nullopt;
                    return point.drivers[i]->filtered.phase_degrees;
                });
    add(QStringLiteral("Фаза суммы"), QPen(sum_colour, 1.4, Qt::DashLine),
        [](const Acoustic_point& point) -> std::optional<double> {
            if (!point.sum)
                return std::nullopt;
            return point.sum->phase_degrees;
        });
}

double Sound_axis_top(const Response_state& state) {
    double highest = -std::numeric_limits<double>::infinity();
    for (const Acoustic_point& point : state.sound) {
        for (const auto& sound : point.drivers)
            if (sound)
                highest = std::max({highest, sound->filtered.level_db, sound->unfiltered_level_db});
        if (point.sum)
            highest = std::max(highest, point.sum->level_db);
    }
    // Still minus infinity when no point held a level.
    if (!std::isfinite(highest))
        return 100;
    // For example, 87.3 dB gives 17.46, rounded up to 18, so the top is 90; 90.01 dB gives 95.
    return 5 * std::ceil(highest / 5 - 1e-9); // 90 dB within rounding tops at 90
}

std::optional<std::pair<double, double>> Sound_file_range(const Response_state& state,
                                                          std::size_t driver) {
    if (driver >= state.drivers.size())
        return std::nullopt;
    // The index was checked against drivers alone, so driver_designs must have an entry for each
    // shown driver.
    const auto& frd = state.driver_designs[driver].acoustics.frd;
    if (!frd || frd->samples.empty())
        return std::nullopt;
    // The ends are taken as stored, so they are the lowest and highest frequency only while the
    // samples run in ascending order.
    return std::pair{frd->samples.front().frequency_hz, frd->samples.back().frequency_hz};
}

} // namespace velmora
