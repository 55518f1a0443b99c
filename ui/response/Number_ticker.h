// The ticker of a linear side axis with ticks at multiples of a step,
// labelled as the window writes numbers (Number_text): a true minus sign, a
// thin space between thousands from 10 000 up, the window's decimal
// separator, and the decimals each tick needs, no more than the step needs
// ("0", "4,5", "9", "−30"). Where the axis is too short for a label every
// step, the labels go 2, 3, 5, 10, ... steps apart.
#pragma once

#include <qcustomplot.h>

namespace velmora {

class Number_ticker : public QCPAxisTickerFixed {
  public:
    // `step` above zero.
    Number_ticker(const QCPAxis& axis, double step);

    void Set_step(double step);
    void Set_decimal_separator(const QString& separator) { decimal_separator = separator; }
    // The axis length, in pixels, the last ticks were chosen for.
    int Pixels_used() const { return pixels_used; }

  protected:
    double getTickStep(const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar format, int precision) override;

  private:
    const QCPAxis& axis;
    QString decimal_separator = QStringLiteral(",");
    int decimals = 0; // the step's
    int pixels_used = -1;
};

} // namespace velmora
