/*
 * Puts ticks at multiples of a base step on a linear axis and widens the spacing until the labels
 * have room. The base class asks getTickStep for the spacing, then getTickLabel for each text,
 * whose decimals are capped by what Set_step found for the base step.
 */
#include "Number_ticker.h"

#include "Response_texts.h"

#include <cmath>

namespace velmora {
namespace {

// The fewest decimals, up to `most`, that write `value` whole.
int Decimals_of(double value, int most) {
    int decimals = 0;
    while (decimals < most && std::abs(value * std::pow(10.0, decimals) -
                                       std::round(value * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    return decimals;
}

} // namespace

Number_ticker::Number_ticker(const QCPAxis& axis, double step) : axis(axis) {
    setScaleStrategy(ssMultiples);
    Set_step(step);
}

void Number_ticker::Set_step(double step) {
    setTickStep(step);
    decimals = Decimals_of(step, 3);
}

// A label every line and a half at most.
double Number_ticker::getTickStep(const QCPRange& range) {
    const QCPAxisRect* rect = axis.axisRect();
    pixels_used = axis.orientation() == Qt::Vertical ? rect->height() : rect->width();
    const double room = QFontMetricsF(axis.tickLabelFont()).height() * 1.5;
    for (const int multiple : {1, 2, 3, 5, 10, 20, 50}) {
        // With a range of 60, a base step of 3 and 20 pixels of room, 200 pixels are too short for
        // step 3 (400 needed) but enough for step 6.
        const double step = multiple * tickStep();
        if (range.size() / step * room <= pixels_used)
            return step;
    }
    return range.size();
}

QString Number_ticker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return Number_text(tick, Decimals_of(tick, decimals), decimal_separator);
}

} // namespace velmora
