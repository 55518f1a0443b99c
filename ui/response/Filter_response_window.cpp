#include "Filter_response_window.h"

#include "Circuit_wiring.h"
#include "StrToFloat.h"
#include "User_interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace velmora {
namespace {

const QString window_title = QStringLiteral("Характеристики фильтра");
const QString what_to_do = QStringLiteral(
    "Рассчитайте фильтр в главном окне: здесь появятся его частотные характеристики.");
const QString unsolvable = QStringLiteral(
    "Характеристики не рассчитываются: номинал детали равен нулю. Измените исходные данные.");
const QString dashed_note = QStringLiteral("Штриховые линии — со стандартными конденсаторами.");

constexpr double lowest_frequency = 10;
constexpr double highest_frequency = 40000;
constexpr int frequency_count = 400;

const QColor driver_colours[] = {QColor(0x1f, 0x5f, 0xd6), QColor(0xd2, 0x3a, 0x2a),
                                 QColor(0x1e, 0x9a, 0x3c)};
const QColor sum_colour(0x20, 0x20, 0x20);
const QColor phase_colour(0x8a, 0x4f, 0xc0);

QString Driver_name(const Wired_element& driver) {
    const QString band = QString::fromUtf8(driver.band);
    return band.isEmpty() ? QString::fromUtf8(driver.mark)
                          : QStringLiteral("%1 (%2)").arg(QString::fromUtf8(driver.mark), band);
}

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
    axis->setLabel(QStringLiteral("Частота, Гц"));
}

// Dotted lines at 20 Hz and 20 kHz, the band a listener hears.
void Mark_audible_band(QCustomPlot* plot) {
    for (const double frequency : {20.0, 20000.0}) {
        auto* line = new QCPItemStraightLine(plot);
        line->point1->setCoords(frequency, 0);
        line->point2->setCoords(frequency, 1);
        line->setPen(QPen(QColor(0x80, 0x80, 0x80), 1.2, Qt::DashDotLine));
        auto* label = new QCPItemText(plot);
        label->position->setTypeX(QCPItemPosition::ptPlotCoords);
        label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        label->position->setCoords(frequency, 0.02);
        label->setPositionAlignment(Qt::AlignTop |
                                    (frequency < 100 ? Qt::AlignLeft : Qt::AlignRight));
        label->setPadding(QMargins(4, 0, 4, 0));
        label->setColor(QColor(0x60, 0x60, 0x60));
        label->setText(frequency < 100 ? QStringLiteral("20 Гц") : QStringLiteral("20 кГц"));
    }
}

// Where f(x) changes sign between a and b (x on a log scale), by bisection.
double Root_between(const std::function<double(double)>& f, double a, double b) {
    double fa = f(a);
    for (int i = 0; i < 60; ++i) {
        const double middle = std::sqrt(a * b);
        const double fm = f(middle);
        if ((fm < 0) == (fa < 0))
            a = middle, fa = fm;
        else
            b = middle;
    }
    return std::sqrt(a * b);
}

// The first frequency of the curves' grid where `grid_value` changes sign,
// refined on `f`, which gives the same value at any frequency.
std::optional<double> First_root(const std::vector<Response_point>& curves,
                                 const std::function<double(const Response_point&)>& grid_value,
                                 const std::function<double(double)>& f) {
    for (std::size_t i = 1; i < curves.size(); ++i)
        if ((grid_value(curves[i - 1]) < 0) != (grid_value(curves[i]) < 0))
            return Root_between(f, curves[i - 1].frequency, curves[i].frequency);
    return std::nullopt;
}

// SVG output is not clipped to the axis rectangle, so while the plot is
// written the points of the curves beyond the level range are left out (a
// gap), and those next to a point within it are moved to the range's edge.
void Leave_out_points_beyond_range(QCustomPlot* plot) {
    const QCPRange range = plot->yAxis->range();
    for (int i = 0; i < plot->graphCount(); ++i) {
        QCPGraph* graph = plot->graph(i);
        QVector<QCPGraphData> points(graph->data()->constBegin(), graph->data()->constEnd());
        const auto inside = [&](qsizetype j) {
            return j >= 0 && j < points.size() && range.contains(points[j].value);
        };
        std::vector<bool> keep(points.size());
        for (qsizetype j = 0; j < points.size(); ++j)
            keep[j] = inside(j - 1) || inside(j) || inside(j + 1);
        for (qsizetype j = 0; j < points.size(); ++j)
            points[j].value =
                keep[j] ? std::clamp(points[j].value, range.lower, range.upper) : qQNaN();
        graph->data()->set(points, true);
    }
}

} // namespace

Filter_response_window::Filter_response_window(User_interaction& interaction, QWidget* parent)
    : QWidget(parent, Qt::Window), interaction(interaction) {
    setWindowTitle(window_title);
    setObjectName(QStringLiteral("Filter_response_window"));
    Build_layout();
    Set_up_plots();
    resize(1000, 700);
    Show_nothing(what_to_do);
}

void Filter_response_window::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

QWidget* Filter_response_window::Window() {
    return this;
}

void Filter_response_window::Build_layout() {
    status_line = new QLabel;
    status_line->setObjectName(QStringLiteral("Status_line"));
    levels_plot = new QCustomPlot;
    levels_plot->setObjectName(QStringLiteral("Levels_plot"));
    impedance_plot = new QCustomPlot;
    impedance_plot->setObjectName(QStringLiteral("Impedance_plot"));
    levels_plot->setMinimumSize(420, 260);
    impedance_plot->setMinimumSize(420, 170);
    auto* plots = new QVBoxLayout;
    plots->addWidget(status_line);
    plots->addWidget(levels_plot, 3);
    plots->addWidget(impedance_plot, 2);

    parts_choice = new QComboBox;
    parts_choice->setObjectName(QStringLiteral("Parts_choice"));
    parts_choice->addItems({QStringLiteral("расчётные"), QStringLiteral("E6"),
                            QStringLiteral("E12"), QStringLiteral("E24")});
    parallel_choice = new QComboBox;
    parallel_choice->setObjectName(QStringLiteral("Parallel_choice"));
    parallel_choice->addItems(
        {QStringLiteral("один конденсатор"), QStringLiteral("два параллельно")});
    parts_table = new QTableWidget(0, 4);
    parts_table->setObjectName(QStringLiteral("Parts_table"));
    parts_table->setHorizontalHeaderLabels({QStringLiteral("Деталь"), QStringLiteral("Расчётная"),
                                            QStringLiteral("Стандартная"),
                                            QStringLiteral("Ошибка, %")});
    parts_table->verticalHeader()->hide();
    parts_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    parts_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    parts_table->horizontalHeader()->setStretchLastSection(true);
    parts_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    parts_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parts_table->setMinimumHeight(7 * (fontMetrics().height() + 6) + 8);
    auto* parts_form = new QFormLayout;
    parts_form->addRow(QStringLiteral("Номиналы:"), parts_choice);
    parts_form->addRow(QStringLiteral("Конденсатор:"), parallel_choice);
    auto* parts_layout = new QVBoxLayout;
    parts_layout->addLayout(parts_form);
    parts_layout->addWidget(parts_table);
    auto* parts_group = new QGroupBox(QStringLiteral("Детали"));
    parts_group->setLayout(parts_layout);

    polarity_layout = new QVBoxLayout;
    auto* polarity_group = new QGroupBox(QStringLiteral("Полярность головок"));
    polarity_group->setLayout(polarity_layout);

    readouts = new QLabel;
    readouts->setObjectName(QStringLiteral("Readouts"));
    readouts->setWordWrap(true);
    readouts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* readouts_layout = new QVBoxLayout;
    readouts_layout->addWidget(readouts);
    auto* readouts_group = new QGroupBox(QStringLiteral("Отсчёты"));
    readouts_group->setLayout(readouts_layout);

    auto* save = new QPushButton(QStringLiteral("&Сохранить графики..."));
    save->setObjectName(QStringLiteral("Save_plots"));
    connect(save, &QPushButton::clicked, this, &Filter_response_window::Save_plots_MenuClick);

    auto* side = new QVBoxLayout;
    side->addWidget(parts_group);
    side->addWidget(polarity_group);
    side->addWidget(readouts_group);
    side->addStretch(1);
    side->addWidget(save);
    auto* side_panel = new QWidget;
    side_panel->setLayout(side);
    side_panel->setFixedWidth(380);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(plots, 1);
    layout->addWidget(side_panel);

    connect(parts_choice, &QComboBox::currentIndexChanged, this, &Filter_response_window::Redraw);
    connect(parallel_choice, &QComboBox::currentIndexChanged, this,
            &Filter_response_window::Redraw);
}

void Filter_response_window::Set_up_plots() {
    for (QCustomPlot* plot : {levels_plot, impedance_plot}) {
        Use_frequency_axis(plot->xAxis);
        Mark_audible_band(plot);
        plot->setAntialiasedElements(QCP::aeAll);
        plot->setNoAntialiasingOnDrag(false);
    }
    levels_plot->yAxis->setRange(-40, 10);
    levels_plot->yAxis->setLabel(QStringLiteral("Уровень, дБ"));
    levels_plot->legend->setVisible(true);
    levels_plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignLeft);
    impedance_plot->yAxis->setLabel(QStringLiteral("|Z|, Ом"));
    impedance_plot->yAxis2->setVisible(true);
    impedance_plot->yAxis2->setRange(-90, 90);
    impedance_plot->yAxis2->setLabel(QStringLiteral("Фаза, °"));
    impedance_plot->legend->setVisible(true);
    impedance_plot->axisRect()->insetLayout()->setInsetAlignment(0,
                                                                 Qt::AlignBottom | Qt::AlignRight);
}

void Filter_response_window::Follow(const Shown_circuit& shown) {
    decimal_separator = shown.decimal_separator;
    circuit.reset();
    if (shown.number < 1 || shown.number > circuit_count) {
        Show_nothing(what_to_do);
        return;
    }
    const std::string separator = shown.decimal_separator.toStdString();
    Circuit_data data;
    data.number = shown.number;
    try {
        data.impedance = static_cast<double>(Read_float(shown.impedance.toStdString(), separator));
        std::array<std::string, value_label_count> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = shown.values[i].toStdString();
        data.calculated = Part_values_of_texts(texts, separator);
        Response_at(data.number, data.impedance, data.calculated, 1000);
    } catch (const std::exception&) {
        Show_nothing(unsolvable);
        return;
    }
    circuit = data;
    Rebuild_polarity_boxes();
    Redraw();
}

void Filter_response_window::Show_nothing(const QString& line) {
    status_line->setText(line);
    Rebuild_polarity_boxes();
    Redraw();
}

void Filter_response_window::Rebuild_polarity_boxes() {
    for (QCheckBox* box : polarity_boxes)
        delete box;
    polarity_boxes.clear();
    if (!circuit)
        return;
    const auto drivers = Drivers_of_circuit(circuit->number);
    for (std::size_t i = 1; i < drivers.size(); ++i) {
        auto* box =
            new QCheckBox(QStringLiteral("Обратная полярность ") + Driver_name(*drivers[i]));
        box->setObjectName(QStringLiteral("Reverse_") + QString::fromUtf8(drivers[i]->mark));
        const QString key = QStringLiteral("%1 %2").arg(circuit->number).arg(drivers[i]->mark);
        box->setChecked(reversed_by_driver[key]);
        connect(box, &QCheckBox::toggled, this, [this, key](bool checked) {
            reversed_by_driver[key] = checked;
            Redraw();
        });
        polarity_layout->addWidget(box);
        polarity_boxes.push_back(box);
    }
}

std::vector<bool> Filter_response_window::Reversed() const {
    std::vector<bool> reversed{false};
    for (const QCheckBox* box : polarity_boxes)
        reversed.push_back(box->isChecked());
    return reversed;
}

std::optional<Standard_choice> Filter_response_window::Standard_for(double calculated) const {
    const auto series = static_cast<E_series>(parts_choice->currentIndex() - 1);
    return parallel_choice->currentIndex() == 0 ? Nearest_single(series, calculated)
                                                : Nearest_pair(series, calculated);
}

// The part values with standard capacitors; a capacitor outside the series'
// range keeps its calculated value. Nothing while "расчётные" is chosen.
std::optional<Part_values> Filter_response_window::Standard_part_values() const {
    if (!circuit || parts_choice->currentIndex() == 0)
        return std::nullopt;
    Part_values values = circuit->calculated;
    for (const int label : {value_C1, value_C3})
        if (const auto choice = Standard_for(values[label]))
            values[label] = choice->Microfarads();
    return values;
}

Filter_response_window::Curves Filter_response_window::Compute(const Part_values& values) const {
    const std::vector<bool> reversed_flags = Reversed();
    const std::unique_ptr<bool[]> reversed(new bool[reversed_flags.size()]);
    std::copy(reversed_flags.begin(), reversed_flags.end(), reversed.get());
    Curves curves;
    for (const double frequency :
         Log_spaced_frequencies(lowest_frequency, highest_frequency, frequency_count))
        curves.push_back(Response_at(circuit->number, circuit->impedance, values, frequency,
                                     {reversed.get(), reversed_flags.size()}));
    return curves;
}

void Filter_response_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale)
        Redraw();
}

// A hidden window is drawn when it is next shown.
void Filter_response_window::Redraw() {
    stale = !isVisible();
    if (stale)
        return;
    for (QCustomPlot* plot : {levels_plot, impedance_plot}) {
        plot->clearGraphs();
        if (plot == impedance_plot)
            plot->yAxis->setRange(0, 20);
    }
    Fill_parts_table();
    if (circuit) {
        const auto standard = Standard_part_values();
        const Curves calculated = Compute(circuit->calculated);
        Plot_levels(calculated, false);
        Plot_impedance(calculated, false);
        Curves with_standard;
        if (standard) {
            with_standard = Compute(*standard);
            Plot_levels(with_standard, true);
            Plot_impedance(with_standard, true);
        }
        status_line->setText(QString::fromUtf8(Mode_of_circuit(circuit->number).name) +
                             QStringLiteral(", R = ") + Number(circuit->impedance, 2) +
                             QStringLiteral(" Ом") +
                             (standard ? QStringLiteral(". ") + dashed_note : QString()));
        QString text =
            QStringLiteral("Расчётные детали:\n") + Readouts_of(circuit->calculated, calculated);
        if (standard)
            text +=
                QStringLiteral("\nСтандартные детали:\n") + Readouts_of(*standard, with_standard);
        readouts->setText(text);
    } else {
        readouts->clear();
    }
    levels_plot->replot(QCustomPlot::rpQueuedReplot);
    impedance_plot->replot(QCustomPlot::rpQueuedReplot);
}

void Filter_response_window::Plot_levels(const Curves& curves, bool dashed) {
    const auto drivers = Drivers_of_circuit(circuit->number);
    const auto add = [&](const QString& name, QPen pen, auto level_of) {
        QCPGraph* graph = levels_plot->addGraph();
        graph->setName(dashed ? name + QStringLiteral(", стандартные") : name);
        graph->setPen(pen);
        for (const Response_point& point : curves)
            graph->addData(point.frequency, level_of(point));
        if (dashed)
            graph->removeFromLegend();
    };
    for (std::size_t i = 0; i < drivers.size(); ++i)
        add(Driver_name(*drivers[i]), Curve_pen(driver_colours[i % 3], dashed),
            [i](const Response_point& point) { return point.driver_level[i]; });
    add(QStringLiteral("Сумма"), Curve_pen(sum_colour, dashed, 2.2),
        [](const Response_point& point) { return point.sum_level; });
}

void Filter_response_window::Plot_impedance(const Curves& curves, bool dashed) {
    QCPGraph* magnitude = impedance_plot->addGraph();
    QCPGraph* phase = impedance_plot->addGraph(impedance_plot->xAxis, impedance_plot->yAxis2);
    magnitude->setName(QStringLiteral("|Z|"));
    phase->setName(QStringLiteral("Фаза"));
    magnitude->setPen(Curve_pen(sum_colour, dashed, 2));
    phase->setPen(Curve_pen(phase_colour, dashed));
    double highest = 0;
    for (const Response_point& point : curves) {
        magnitude->addData(point.frequency, point.impedance);
        phase->addData(point.frequency, point.phase);
        highest = std::max(highest, point.impedance);
    }
    if (dashed) {
        magnitude->removeFromLegend();
        phase->removeFromLegend();
    }
    const double top = std::max(impedance_plot->yAxis->range().upper, highest * 1.15);
    impedance_plot->yAxis->setRange(0, top);
}

void Filter_response_window::Fill_parts_table() {
    parts_table->setRowCount(0);
    if (!circuit)
        return;
    const bool standard = parts_choice->currentIndex() != 0;
    const std::string separator = decimal_separator.toStdString();
    std::vector<const Wired_element*> parts;
    for (const Wired_element& element : Wiring_of_circuit(circuit->number))
        if (element.kind != Element_kind::driver)
            parts.push_back(&element);
    std::stable_sort(parts.begin(), parts.end(), [](const auto* a, const auto* b) {
        return a->kind != b->kind ? a->kind == Element_kind::capacitor
                                  : std::string_view(a->mark) < std::string_view(b->mark);
    });
    for (const Wired_element* part : parts) {
        const double value = circuit->calculated[part->value];
        const bool capacitor = part->kind == Element_kind::capacitor;
        QStringList cells{QString::fromUtf8(part->mark),
                          Number(value, capacitor ? 2 : 3) +
                              (capacitor ? QStringLiteral(" мкФ") : QStringLiteral(" мГн")),
                          QStringLiteral("—"), QStringLiteral("—")};
        if (capacitor && standard) {
            if (const auto choice = Standard_for(value)) {
                cells[2] = QString::fromStdString(Choice_text(*choice, separator)) +
                           QStringLiteral(" мкФ");
                cells[3] =
                    QString::fromStdString(Error_text(choice->Error_percent(value), separator));
            } else {
                cells[2] = QStringLiteral("вне ряда");
            }
        }
        const int row = parts_table->rowCount();
        parts_table->insertRow(row);
        for (int column = 0; column < cells.size(); ++column)
            parts_table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

QString Filter_response_window::Readouts_of(const Part_values& values, const Curves& curves) const {
    const auto drivers = Drivers_of_circuit(circuit->number);
    const auto level = [&](double frequency, std::size_t driver) {
        return Response_at(circuit->number, circuit->impedance, values, frequency)
            .driver_level[driver];
    };
    QStringList lines;
    if (drivers.size() == 1) {
        // Half the power: −3,01 dB, where R equals the capacitor's reactance.
        const double half_power = -10 * std::log10(2.0);
        const auto cut = First_root(
            curves, [&](const Response_point& p) { return p.driver_level[0] - half_power; },
            [&](double f) { return level(f, 0) - half_power; });
        lines << (cut ? QStringLiteral("Частота среза (−3 дБ): %1 Гц").arg(Number(*cut, 1))
                      : QStringLiteral("Уровень −3 дБ не достигается"));
    }
    for (std::size_t i = 1; i < drivers.size(); ++i) {
        const auto crossing = First_root(
            curves,
            [&](const Response_point& p) { return p.driver_level[i - 1] - p.driver_level[i]; },
            [&](double f) { return level(f, i - 1) - level(f, i); });
        const QString pair = Driver_name(*drivers[i - 1]) + QStringLiteral(" и ") +
                             Driver_name(*drivers[i]) + QStringLiteral(": ");
        lines << pair + (crossing ? QStringLiteral("%1 Гц, %2 дБ")
                                        .arg(Number(*crossing, 1), Number(level(*crossing, i), 2))
                                  : QStringLiteral("не пересекаются"));
    }
    return lines.join(QLatin1Char('\n'));
}

QString Filter_response_window::Number(double value, int decimals) const {
    QString text = QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), decimal_separator);
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, QStringLiteral("−"));
    return text;
}

void Filter_response_window::Save_plots_MenuClick() {
    Save_dialog_settings settings;
    settings.title = QStringLiteral("Сохранение графиков");
    settings.filters = {QStringLiteral("Изображения PNG (*.png)"),
                        QStringLiteral("Изображения SVG (*.svg)")};
    settings.default_suffix = QStringLiteral("png");
    settings.file_name = window_title;
    const QString path = interaction.Ask_save_file(this, settings).path;
    if (path.isEmpty())
        return;
    if (!Save_plots(path))
        interaction.Show_error(this, QStringLiteral("Не удалось сохранить файл \"%1\".").arg(path));
}

bool Filter_response_window::Save_plots(const QString& path) {
    const int width = std::max(levels_plot->width(), 640);
    const int levels_height = std::max(levels_plot->height(), 360);
    const int impedance_height = std::max(impedance_plot->height(), 240);
    const auto paint = [&](QCPPainter& painter) {
        painter.fillRect(QRect(0, 0, width, levels_height + impedance_height), Qt::white);
        levels_plot->toPainter(&painter, width, levels_height);
        painter.translate(0, levels_height);
        impedance_plot->toPainter(&painter, width, impedance_height);
    };
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator generator;
        generator.setFileName(path);
        generator.setSize(QSize(width, levels_height + impedance_height));
        generator.setViewBox(QRect(0, 0, width, levels_height + impedance_height));
        generator.setTitle(window_title);
        QCPPainter painter;
        if (!painter.begin(&generator))
            return false;
        Leave_out_points_beyond_range(levels_plot);
        paint(painter);
        Redraw(); // the curves whole again
        return painter.end() && QFileInfo(path).size() > 0;
    }
    constexpr int scale = 2; // sharp when viewed at twice the size
    QImage image(width * scale, (levels_height + impedance_height) * scale,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QCPPainter painter(&image);
    paint(painter);
    painter.end();
    return image.save(path, "PNG");
}

} // namespace velmora
