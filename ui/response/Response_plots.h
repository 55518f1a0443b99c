// The two plots of the response window in one drawing that shares its
// frequency axis: the levels of the drivers and their sum above, the load the
// amplifier sees (|Z| and its phase) below. Calculated parts are drawn solid,
// standard ones dashed.
#pragma once

#include <qcustomplot.h>

namespace velmora {

struct Response_state;

enum class Picture_format { png, svg };

class Response_plots : public QCustomPlot {
    Q_OBJECT
  public:
    explicit Response_plots(QWidget* parent = nullptr);

    void Show(const Response_state& state);

    QCPAxisRect* Levels() const { return levels; }
    QCPAxisRect* Impedance() const { return impedance; }
    // The graphs drawn in an axis rectangle, in the order they were added.
    QList<QCPGraph*> Graphs_of(QCPAxisRect* rect) const;

    // Both plots under `title` on a white ground, as the file's bytes: PNG at
    // twice the size, or SVG. Empty when the picture cannot be made.
    QByteArray Picture(Picture_format format, const QString& title);

  private:
    void Set_up_axes(QCPAxisRect* rect);
    void Plot_levels(const Response_state& state, bool standard);
    void Plot_impedance(const Response_state& state, bool standard);

    QCPAxisRect* levels;
    QCPAxisRect* impedance;
    QCPLegend* levels_legend;
    QCPLegend* impedance_legend;
};

} // namespace velmora
