/*
 * Chooses the labelled and unlabelled frequencies of a logarithmic axis from its pixel length and
 * label font. generate() measures the axis and hands Marks_for a function that gives a text's
 * width; Marks_for builds a candidate set for each entry of label_choices in turn and takes the
 * first one Labels_fit accepts. When one label per decade is still too crowded, it labels only
 * every second decade, every third and so on. A frequency that loses its label stays as an
 * unlabelled mark, which generate() returns as a sub-tick.
 */
#include "Frequency_ticker.h"

#include "Response_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace velmora {
namespace {

const QString thin_space = QStringLiteral("\u2009");

// The multiples of a decade that carry labels, densest choice first.
const std::vector<std::vector<int>> label_choices = {{1, 2, 3, 5}, {1, 2, 5}, {1, 3}, {1}};

bool Inside(double frequency, const QCPRange& range) {
    constexpr double slack = 1e-9; // a decade computed a hair beyond an end is still in
    return frequency >= range.lower * (1 - slack) && frequency <= range.upper * (1 + slack);
}

// m·10^k for each m of `multiples` within the range, ascending.
QVector<double> Multiples_within(const QCPRange& range, const std::vector<int>& multiples) {
    QVector<double> found;
    // Starts at the decade that holds the lower end: 20 Hz gives floor(1.30) = 1, so 10, 20, 30...
    // are tried and Inside drops the 10. The logarithm needs both ends above zero.
    const int first = static_cast<int>(std::floor(std::log10(range.lower)));
    const int last = static_cast<int>(std::floor(std::log10(range.upper)));
    for (int power = first; power <= last; ++power) {
        const double decade = std::pow(10.0, power);
        for (const int multiple : multiples)
            if (Inside(multiple * decade, range))
                found.append(multiple * decade);
    }
    return found;
}

// Whether the labels, centred on their frequencies, keep `gap` pixels apart.
bool Labels_fit(const Frequency_marks& marks, const QCPRange& range, double pixels,
                const std::function<double(const QString&)>& width_of, double gap) {
    const double decades = std::log10(range.upper / range.lower);
    // Minus infinity lets the first label pass whatever its width.
    double previous_end = -std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < marks.labelled.size(); ++i) {
        // Pixel position on the logarithmic axis: from 20 to 20 000 Hz over 900 pixels there are 3
        // decades, so 200 Hz lies at 900 · 1 / 3 = 300.
        const double centre = pixels * std::log10(marks.labelled[i] / range.lower) / decades;
        const double half_width = width_of(marks.labels[i]) / 2;
        if (centre - half_width < previous_end + gap)
            return false;
        previous_end = centre + half_width;
    }
    return true;
}

Frequency_marks Labelled_at(const QCPRange& range, const std::vector<int>& multiples,
                            const QString& decimal_separator) {
    Frequency_marks marks;
    marks.labelled = Multiples_within(range, multiples);
    for (const double frequency : marks.labelled)
        marks.labels.append(Frequency_label(frequency, decimal_separator));
    // The exact comparison in contains() works because both lists compute multiple * decade in the
    // same way.
    for (const double frequency : Multiples_within(range, {1, 2, 3, 4, 5, 6, 7, 8, 9}))
        if (!marks.labelled.contains(frequency))
            marks.unlabelled.append(frequency);
    return marks;
}

} // namespace

QString Frequency_label(double hertz, const QString& decimal_separator) {
    const bool kilo = hertz >= 1000;
    const double value = kilo ? hertz / 1000 : hertz;
    // Adds decimals until the value is whole within 1e-6, two at most: 3500 Hz becomes 3.5 and
    // takes one, 1234 Hz becomes 1.234 and stops at two.
    int decimals = 0;
    while (decimals < 2 && std::abs(value * std::pow(10.0, decimals) -
                                    std::round(value * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    const QString number = Number_text(value, decimals, decimal_separator);
    return kilo ? number + thin_space + QStringLiteral("к") : number;
}

Frequency_marks Marks_for(const QCPRange& range, double pixels,
                          const std::function<double(const QString&)>& width_of,
                          const QString& decimal_separator) {
    const double gap = width_of(QStringLiteral("0"));
    Frequency_marks marks;
    for (const std::vector<int>& multiples : label_choices) {
        marks = Labelled_at(range, multiples, decimal_separator);
        if (Labels_fit(marks, range, pixels, width_of, gap))
            return marks;
    }
    // Every second decade, every third, ... until they fit; the rest unlabelled.
    const Frequency_marks decades = marks;
    for (qsizetype stride = 2; stride < decades.labelled.size(); ++stride) {
        // Each stride starts again from the full set of decades, so no frequency is added to the
        // unlabelled ones twice. With 10, 100, 1000 and 10 000, stride 2 labels 10 and 1000.
        marks = decades;
        marks.labelled.clear();
        marks.labels.clear();
        for (qsizetype i = 0; i < decades.labelled.size(); ++i)
            if (i % stride == 0) {
                marks.labelled.append(decades.labelled[i]);
                marks.labels.append(decades.labels[i]);
            } else {
                marks.unlabelled.append(decades.labelled[i]);
            }
        if (Labels_fit(marks, range, pixels, width_of, gap))
            break;
    }
    // The decades that lost their labels were appended after the other multiples, so the ascending
    // order has to be restored.
    std::sort(marks.unlabelled.begin(), marks.unlabelled.end());
    return marks;
}

void Frequency_ticker::generate(const QCPRange& range, const QLocale&, QChar, int,
                                QVector<double>& ticks, QVector<double>* sub_ticks,
                                QVector<QString>* tick_labels) {
    pixels_used = axis.axisRect()->width();
    const QFontMetricsF metrics(axis.tickLabelFont());
    const Frequency_marks marks = Marks_for(
        range, pixels_used,
        [&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
        decimal_separator);
    ticks = marks.labelled;
    // QCustomPlot may pass null for the sub-ticks or the labels when it doesn't need them.
    if (sub_ticks)
        *sub_ticks = marks.unlabelled;
    if (tick_labels)
        *tick_labels = marks.labels;
}

} // namespace velmora
