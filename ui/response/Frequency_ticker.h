// The marks of a logarithmic frequency axis: a label at each decade and, where
// the axis is wide enough, at 2, 3 and 5 times it; a grid line at every whole
// multiple of a decade. Labels are written in hertz up to 999 and in
// kilohertz from 1000 ("200", "2 к", "3,5 к"), and never overlap.
#pragma once

#include <qcustomplot.h>

#include <functional>

namespace velmora {

// `hertz` as a frequency label: "20", "500", "1 к", "3,5 к", "10 к", with a
// thin space before "к" and `decimal_separator` in a fraction.
QString Frequency_label(double hertz, const QString& decimal_separator);

struct Frequency_marks {
    QVector<double> labelled; // Hz, ascending
    QVector<QString> labels;  // one for each labelled frequency
    QVector<double> unlabelled;
};

// The marks of an axis from `range.lower` to `range.upper` (Hz, both above
// zero) drawn `pixels` long, a label being `width_of(label)` pixels wide: the
// densest choice of labels (1, 2, 3, 5 per decade; then 1, 2, 5; 1, 3; 1)
// whose neighbours stay a digit's width apart; where even the decades crowd,
// every second decade, every third, and so on.
Frequency_marks Marks_for(const QCPRange& range, double pixels,
                          const std::function<double(const QString&)>& width_of,
                          const QString& decimal_separator);

// The ticker of one logarithmic frequency axis: it chooses its labels for
// the axis's length as last laid out and its tick label font.
class Frequency_ticker : public QCPAxisTicker {
  public:
    explicit Frequency_ticker(const QCPAxis& axis) : axis(axis) {}

    void Set_decimal_separator(const QString& separator) { decimal_separator = separator; }
    // The axis length, in pixels, the last labels were chosen for.
    int Pixels_used() const { return pixels_used; }

    void generate(const QCPRange& range, const QLocale& locale, QChar format, int precision,
                  QVector<double>& ticks, QVector<double>* sub_ticks,
                  QVector<QString>* tick_labels) override;

  private:
    const QCPAxis& axis;
    QString decimal_separator = QStringLiteral(",");
    int pixels_used = -1;
};

} // namespace velmora
