// A curve cut to its plot's rectangle, for painters that do not clip: an SVG
// file keeps every point it is given, so a curve beyond its axes' ranges would
// run over the axes, the labels and the other plot.
#pragma once

#include <qcustomplot.h>

namespace velmora {

// The points of `graph` within its key and value axes' ranges: points inside
// as they are, a point on the edge where the curve leaves or enters, and a gap
// (a NaN value) where it runs outside. Each segment is cut where it crosses
// the edge as the axes draw it: straight on a logarithmic scale too. Points
// with a NaN value stay gaps; on a logarithmic axis values at or below zero
// count as outside.
QSharedPointer<QCPGraphDataContainer> Clipped_to_axes(const QCPGraph& graph);

// Every graph of the plot cut to its axes while this lives, whole again after.
class Curves_cut_to_axes {
  public:
    explicit Curves_cut_to_axes(QCustomPlot& plot);
    ~Curves_cut_to_axes();
    Curves_cut_to_axes(const Curves_cut_to_axes&) = delete;
    Curves_cut_to_axes& operator=(const Curves_cut_to_axes&) = delete;

  private:
    QList<QPair<QCPGraph*, QSharedPointer<QCPGraphDataContainer>>> whole;
};

} // namespace velmora
