#include "Response_plots.h"

#include "Curve_clipping.h"
#include "Frequency_ticker.h"
#include "Legend_row.h"
#include "Number_ticker.h"
#include "Plot_colours.h"
#include "Response_document.h"
#include "Response_texts.h"
#include "Sound_curves.h"

#include <QBuffer>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace velmora {
namespace {

constexpr double lowest_frequency = 10;
constexpr double highest_frequency = 40000;
constexpr double lowest_level = -40, highest_level = 10, level_step = 10; // dB
constexpr double phase_limit = 90, phase_step = 30;                       // degrees
constexpr double load_limit = 5; // times R: a load beyond it is cut

const QColor grid_colour(0xc8, 0xc8, 0xc8);
const QColor sub_grid_colour(0xe6, 0xe6, 0xe6);
const QString standard_suffix = QStringLiteral(", стандартные");
const QString fitted_suffix = QStringLiteral(", подбор"); // the fitted model's |Z|
const QString off_scale_arrow = QStringLiteral("↑");
const QString dashed_meaning = QStringLiteral("стандартные"); // as the dashed graphs are named

QPen Curve_pen(const QColor& colour, bool dashed, double width = 1.6) {
    QPen pen(colour, width);
    if (dashed)
        pen.setStyle(Qt::DashLine);
    return pen;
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

using Painting = std::function<void(QCPPainter&)>;

// The SVG file's bytes, or nothing when it cannot be painted.
QByteArray Svg_picture(const QSize& size, const QString& title, int dpi, const Painting& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(dpi); // text as large as on the screen
    generator.setTitle(title);
    QCPPainter painter;
    if (!painter.begin(&generator))
        return QByteArray();
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNonCosmetic); // lines that scale with the picture
    paint(painter);
    return painter.end() ? bytes : QByteArray();
}

// The PNG file's bytes at twice the size, sharp when viewed so; nothing when
// it cannot be written.
QByteArray Png_picture(const QSize& size, const Painting& paint) {
    constexpr int scale = 2;
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    {
        QCPPainter painter(&image);
        paint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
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
    sound_legend = Add_legend_row(this, 2, margins);
    sound = new QCPAxisRect(this);
    plotLayout()->addElement(3, 0, sound);
    impedance_legend = Add_legend_row(this, 4, margins);
    impedance = new QCPAxisRect(this);
    plotLayout()->addElement(5, 0, impedance);
    plotLayout()->setRowStretchFactor(1, 3);
    plotLayout()->setRowStretchFactor(3, 3);
    plotLayout()->setRowStretchFactor(5, 2);
    plotLayout()->setRowSpacing(0);
    level_frequencies = Set_up_frequency_axis(levels);
    sound_frequencies = Set_up_frequency_axis(sound);
    load_frequencies = Set_up_frequency_axis(impedance);
    impedance->axis(QCPAxis::atBottom)->setLabel(QStringLiteral("Частота, Гц"));
    // One frequency axis: a range given to any plot is given to the others.
    const auto changed = qOverload<const QCPRange&>(&QCPAxis::rangeChanged);
    const auto set = qOverload<const QCPRange&>(&QCPAxis::setRange);
    for (const auto& [one, other] : {std::pair{levels, sound}, std::pair{sound, impedance}}) {
        connect(one->axis(QCPAxis::atBottom), changed, other->axis(QCPAxis::atBottom), set);
        connect(other->axis(QCPAxis::atBottom), changed, one->axis(QCPAxis::atBottom), set);
    }
    for (QCPAxisRect* rect : {levels, sound, impedance}) {
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
        // Dotted lines at 20 Hz and 20 kHz, the band a listener hears.
        for (const double frequency : {20.0, 20000.0}) {
            Add_line(this, rect, rect->axis(QCPAxis::atBottom), frequency,
                     QPen(QColor(0x80, 0x80, 0x80), 1.2, Qt::DashDotLine));
        }
    }
    Set_up_level_axis();
    Set_up_sound_axis();
    Arrange_shown();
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
    level_ticker = QSharedPointer<Number_ticker>::create(*axis, level_step);
    axis->setTicker(level_ticker);
    axis->setSubTicks(false);
    axis->setRange(lowest_level, highest_level);
    axis->setLabel(QStringLiteral("Уровень, дБ"));
    // 0 dB, the level the drivers are rated at, a little darker than the grid.
    axis->grid()->setZeroLinePen(QPen(QColor(0x90, 0x90, 0x90), 0));
}

void Response_plots::Set_up_sound_axis() {
    QCPAxis* axis = sound->axis(QCPAxis::atLeft);
    sound_ticker = QSharedPointer<Number_ticker>::create(*axis, level_step);
    axis->setTicker(sound_ticker);
    axis->setSubTicks(false);
    axis->setLabel(QStringLiteral("Звуковое давление, дБ"));
    QCPAxis* phase = sound->axis(QCPAxis::atRight);
    sound_phase_ticker = QSharedPointer<Number_ticker>::create(*phase, 90);
    phase->setTicker(sound_phase_ticker);
    phase->setSubTicks(false);
    phase->grid()->setVisible(false); // the level's grid is the one drawn
    phase->setRange(-180, 180);
    phase->setLabel(QStringLiteral("Фаза, °"));
}

void Response_plots::Set_sound_phase(bool shown) {
    sound_phase = shown;
}

// The plots in the layout from the top, each under its legend, the load's
// always last; a plot left out is hidden with its lines and shades.
void Response_plots::Arrange(bool with_levels, bool with_sound) {
    struct Row {
        QCPLayoutElement* legend_row;
        QCPAxisRect* rect;
        bool in;
        double stretch;
    };
    const Row rows[] = {{levels_legend->layout(), levels, with_levels, 3},
                        {sound_legend->layout(), sound, with_sound, 3},
                        {impedance_legend->layout(), impedance, true, 2}};
    for (const Row& row : rows)
        for (QCPLayoutElement* element : {row.legend_row, static_cast<QCPLayoutElement*>(row.rect)})
            if (element->layout() == plotLayout())
                plotLayout()->take(element);
    plotLayout()->simplify();
    int at = 0;
    for (const Row& row : rows) {
        row.legend_row->setVisible(row.in);
        row.rect->setVisible(row.in);
        if (!row.in)
            continue;
        plotLayout()->addElement(at, 0, row.legend_row);
        plotLayout()->setRowStretchFactor(at, 0.001); // as high as the legend needs
        plotLayout()->addElement(at + 1, 0, row.rect);
        plotLayout()->setRowStretchFactor(at + 1, row.stretch);
        at += 2;
    }
    for (int i = 0; i < itemCount(); ++i)
        if (QCPAxisRect* rect = item(i)->clipAxisRect())
            item(i)->setVisible(rect->visible());
}

// The levels or the sound above the load, as chosen; the levels while no
// driver has a file.
void Response_plots::Arrange_shown() {
    const bool sound_on_top = sound_shown && upper == Upper_plot::sound;
    Arrange(!sound_on_top, sound_on_top);
}

void Response_plots::Show_upper(Upper_plot plot) {
    upper = plot;
    Arrange_shown();
    replot(QCustomPlot::rpQueuedReplot);
}

void Response_plots::Set_up_load_axes() {
    QCPAxis* magnitude = impedance->axis(QCPAxis::atLeft);
    magnitude_ticker = QSharedPointer<Number_ticker>::create(*magnitude, 1);
    magnitude->setTicker(magnitude_ticker);
    magnitude->setSubTicks(false);
    magnitude->setLabel(QStringLiteral("|Z|, Ом"));
    QCPAxis* phase = impedance->axis(QCPAxis::atRight);
    phase_ticker = QSharedPointer<Number_ticker>::create(*phase, phase_step);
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
    if (rect == sound)
        return sound_legend;
    return rect == levels ? levels_legend : impedance_legend;
}

QList<QCPGraph*> Response_plots::Graphs_of(QCPAxisRect* rect) const {
    return rect->graphs();
}

void Response_plots::showEvent(QShowEvent* event) {
    QCustomPlot::showEvent(event);
    setBufferDevicePixelRatio(devicePixelRatioF()); // sharp on the screen it is shown on
}

// The plots' size arrives before they are first shown: then they are laid out
// and drawn once, by a queued replot, instead of at once and again for the
// curves. Shown, they redraw at once as the window's edge is dragged.
void Response_plots::resizeEvent(QResizeEvent* event) {
    if (isVisible()) {
        QCustomPlot::resizeEvent(event);
        return;
    }
    setViewport(rect());
    replot(QCustomPlot::rpQueuedReplot);
}

void Response_plots::Show(const Response_state& state) {
    clearGraphs();
    calculated_load = nullptr;
    for (QCPItemText* mark : off_scale_marks)
        removeItem(mark);
    off_scale_marks.clear();
    for (QCPItemRect* range : unmeasured)
        removeItem(range);
    unmeasured.clear();
    levels_legend->clearItems();
    sound_legend->clearItems();
    impedance_legend->clearItems();
    for (const auto& ticker : {level_frequencies, sound_frequencies, load_frequencies})
        ticker->Set_decimal_separator(state.decimal_separator);
    for (const auto& ticker :
         {level_ticker, sound_ticker, sound_phase_ticker, magnitude_ticker, phase_ticker})
        ticker->Set_decimal_separator(state.decimal_separator);
    if (state.circuit && !state.calculated.empty()) { // nothing solved while a field is not read
        Plot_levels(state, false);
        Plot_load(state, false);
        if (state.standard) {
            Plot_levels(state, true);
            Plot_load(state, true);
            // What the dashed curves are, in the saved picture too; the row
            // under the levels has room for it.
            impedance_legend->addItem(new Line_style_legend_item(
                impedance_legend, Curve_pen(sum_colour, true, 1.2), dashed_meaning));
        }
        if (state.real_drivers) {
            Plot_driver_loads(state);
            Plot_fitted_loads(state);
        }
        Scale_load_axis(state);
        Mark_off_scale(*calculated_load);
        Shade_unmeasured(state);
    }
    sound_shown = state.circuit && !state.sound.empty();
    sound->axis(QCPAxis::atRight)->setVisible(sound_shown && sound_phase);
    if (sound_shown) {
        Plot_sound(*this, *sound, *sound_legend, state);
        if (sound_phase)
            Plot_sound_phase(*this, *sound, *sound_legend, state);
        const double top = Sound_axis_top(state);
        sound->axis(QCPAxis::atLeft)->setRange(top - sound_range_db, top);
        for (std::size_t i = 0; i < state.drivers.size(); ++i)
            if (const auto range = Sound_file_range(state, i))
                Shade_outside(sound, range->first, range->second, i);
    }
    Arrange_shown();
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

// Each modelled driver's own |Z| with the networks across it, thin and
// dotted in the driver's colour, so that what a Zobel network or a notch
// does to it shows; a resistor's would be a flat line at its R.
void Response_plots::Plot_driver_loads(const Response_state& state) {
    for (std::size_t i = 0; i < state.drivers.size(); ++i) {
        if (state.driver_designs[i].model.kind == Driver_model_kind::resistor)
            continue;
        QCPGraph* graph =
            addGraph(impedance->axis(QCPAxis::atBottom), impedance->axis(QCPAxis::atLeft));
        graph->setName(QStringLiteral("|Z| ") + Driver_name(*state.drivers[i]));
        QPen pen(driver_colours[i % 3], 1.2, Qt::DotLine);
        graph->setPen(pen);
        for (const Response_point& point : state.calculated)
            graph->addData(point.frequency, point.driver_impedance[i]);
        graph->addToLegend(impedance_legend);
    }
}

// Over a measured driver's own |Z|, thin, solid and paler in its colour: the
// model fitted to the file with the same networks across it, which follows
// the dotted curve as closely as the fit does.
void Response_plots::Plot_fitted_loads(const Response_state& state) {
    for (std::size_t i = 0; i < state.drivers.size(); ++i) {
        const std::vector<double>& fitted = state.fitted_impedance[i];
        if (fitted.size() != state.calculated.size())
            continue;
        QCPGraph* graph =
            addGraph(impedance->axis(QCPAxis::atBottom), impedance->axis(QCPAxis::atLeft));
        graph->setName(QStringLiteral("|Z| ") + Driver_name(*state.drivers[i]) + fitted_suffix);
        QColor colour = driver_colours[i % 3];
        colour.setAlpha(150);
        graph->setPen(QPen(colour, 1));
        for (std::size_t at = 0; at < fitted.size(); ++at)
            graph->addData(state.calculated[at].frequency, fitted[at]);
        graph->addToLegend(impedance_legend);
    }
}

// Hatched in the driver's colour across both plots: the frequencies below
// and above what its measurement covers, where its end values hold.
void Response_plots::Shade_unmeasured(const Response_state& state) {
    for (std::size_t i = 0; i < state.drivers.size(); ++i)
        if (const auto& range = state.measured_ranges[i])
            for (QCPAxisRect* rect : {levels, impedance})
                Shade_outside(rect, range->low, range->high, i);
}

// Hatches `rect` in the colour of `driver` below `low` and above `high`.
void Response_plots::Shade_outside(QCPAxisRect* rect, double low, double high, std::size_t driver) {
    const std::pair<double, double> outside[] = {{lowest_frequency, low},
                                                 {high, highest_frequency}};
    for (const auto& [from, to] : outside) {
        if (!(std::max(from, lowest_frequency) < std::min(to, highest_frequency)))
            continue;
        auto* shade = new QCPItemRect(this);
        shade->setClipAxisRect(rect);
        for (QCPItemPosition* corner : {shade->topLeft, shade->bottomRight}) {
            corner->setAxisRect(rect);
            corner->setAxes(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
            corner->setTypeX(QCPItemPosition::ptPlotCoords);
            corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
        }
        shade->topLeft->setCoords(std::max(from, lowest_frequency), 0);
        shade->bottomRight->setCoords(std::min(to, highest_frequency), 1);
        QColor colour = driver_colours[driver % 3];
        colour.setAlpha(70);
        shade->setBrush(QBrush(colour, Qt::BDiagPattern));
        shade->setPen(Qt::NoPen);
        shade->setLayer(QStringLiteral("background"));
        unmeasured.append(shade);
    }
}

// The scale of the load, calculated and with standard parts, and of the
// drivers' own |Z| and their fits where they are drawn.
void Response_plots::Scale_load_axis(const Response_state& state) {
    double highest = 0;
    for (const Response_curves* curves :
         {&state.calculated, state.standard ? &*state.standard : nullptr})
        if (curves)
            for (const Response_point& point : *curves) {
                highest = std::max(highest, point.impedance);
                if (state.real_drivers)
                    for (const double own : point.driver_impedance)
                        highest = std::max(highest, own);
            }
    for (const std::vector<double>& fitted : state.fitted_impedance)
        for (const double own : fitted)
            highest = std::max(highest, own);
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
    const bool levels_changed = levels->visible() && Fit_legend(*levels_legend, levels->width());
    const bool sound_changed = sound->visible() && Fit_legend(*sound_legend, sound->width());
    return Fit_legend(*impedance_legend, impedance->width()) || levels_changed || sound_changed;
}

bool Response_plots::Tick_labels_stale() const {
    if (sound->visible() && (sound_frequencies->Pixels_used() != sound->width() ||
                             sound_ticker->Pixels_used() != sound->height() ||
                             (sound_phase && sound_phase_ticker->Pixels_used() != sound->height())))
        return true;
    if (levels->visible() && (level_frequencies->Pixels_used() != levels->width() ||
                              level_ticker->Pixels_used() != levels->height()))
        return true;
    return load_frequencies->Pixels_used() != impedance->width() ||
           magnitude_ticker->Pixels_used() != impedance->height() ||
           phase_ticker->Pixels_used() != impedance->height();
}

// Each pass chooses the labels for the sizes the pass before laid out; a
// change of labels can change the margins once more.
void Response_plots::updateLayout() {
    QCustomPlot::updateLayout();
    for (int pass = 0; pass < 3; ++pass) {
        const bool legends_changed = Fit_legends();
        if (!legends_changed && !Tick_labels_stale())
            break;
        QCustomPlot::updateLayout();
    }
}

void Response_plots::Lay_out_at(const QSize& size) {
    setViewport(QRect(QPoint(0, 0), size));
    updateLayout();
}

// The title wrapped from the plots' left edge to the right edge of a picture
// `width` wide, half a line above and below it.
Response_plots::Title_block Response_plots::Title_for(const QString& title, int width) const {
    Title_block block{Scaled(font(), 1.15), {}, 0};
    block.font.setBold(true);
    const QFontMetrics metrics(block.font);
    const int space = metrics.height() / 2;
    block.room = QRect(levels->left(), space, width - levels->left() - space, 10000);
    block.height = metrics.boundingRect(block.room, Qt::TextWordWrap, title).height() + 2 * space;
    return block;
}

QByteArray Response_plots::Picture(Picture_format format, const QString& title) {
    // Every plot drawn, the sound's too, each as high as two would be.
    const int height_needed = sound_shown ? 900 : 600;
    const QSize plots_size(std::max(width(), 640),
                           std::max(height() * height_needed / 600, height_needed));
    Arrange(true, sound_shown);
    Lay_out_at(plots_size);
    const Title_block block = Title_for(title, plots_size.width());
    const QSize picture_size(plots_size.width(), block.height + plots_size.height());
    const auto paint = [&](QCPPainter& painter) {
        painter.fillRect(QRect(QPoint(0, 0), picture_size), Qt::white);
        painter.setFont(block.font);
        painter.setPen(Qt::black);
        painter.drawText(block.room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
        painter.translate(0, block.height);
        toPainter(&painter, plots_size.width(), plots_size.height());
    };
    QByteArray bytes;
    {
        const Curves_cut_to_axes cut(*this); // an SVG painter does not clip
        bytes = format == Picture_format::svg
                    ? Svg_picture(picture_size, title, logicalDpiX(), paint)
                    : Png_picture(picture_size, paint);
    }
    Arrange_shown();
    Lay_out_at(size());
    replot(QCustomPlot::rpQueuedReplot);
    return bytes;
}

} // namespace velmora
