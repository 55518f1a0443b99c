// The ticker of a linear axis with ticks a fixed step apart, labelled as the
// window writes numbers (Number_text): a true minus sign, a thin space between
// thousands from 10 000 up, the window's decimal separator, and the decimals
// each tick needs, no more than the step needs ("0", "4,5", "9", "−30").
#pragma once

#include <qcustomplot.h>

namespace velmora {

class Number_ticker : public QCPAxisTickerFixed {
  public:
    // `step` above zero.
    explicit Number_ticker(double step);

    void Set_step(double step);
    void Set_decimal_separator(const QString& separator) { decimal_separator = separator; }

  protected:
    QString getTickLabel(double tick, const QLocale& locale, QChar format, int precision) override;

  private:
    QString decimal_separator = QStringLiteral(",");
    int decimals = 0; // the step's
};

} // namespace velmora
