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

Number_ticker::Number_ticker(double step) {
    setScaleStrategy(ssNone);
    Set_step(step);
}

void Number_ticker::Set_step(double step) {
    setTickStep(step);
    decimals = Decimals_of(step, 3);
}

QString Number_ticker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return Number_text(tick, Decimals_of(tick, decimals), decimal_separator);
}

} // namespace velmora
