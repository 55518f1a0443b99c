// A plot's legend in a row of its own above the plot, so that it never covers
// a curve: it starts at the plots' left edge and wraps its items into as many
// lines as the plots' width needs.
#pragma once

#include <qcustomplot.h>

namespace velmora {

// Adds a legend in a row at `row` of the plot's layout, as high as the legend
// needs, its left and right margins those of `margins`, which it follows
// without widening them.
QCPLegend* Add_legend_row(QCustomPlot* plot, int row, QCPMarginGroup* margins);

// Wraps the legend's items, in their order, into the most columns that fit
// in `width` pixels (one at least); whether that changed the legend.
bool Fit_legend(QCPLegend& legend, int width);

// A legend item that tells what a line style means: a short line drawn with
// `pen`, then `text`.
class Line_style_legend_item : public QCPAbstractLegendItem {
  public:
    Line_style_legend_item(QCPLegend* legend, const QPen& pen, const QString& text);

    QString Text() const { return text; }

  protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;

  private:
    QSize Text_size() const;

    QPen pen;
    QString text;
};

} // namespace velmora
