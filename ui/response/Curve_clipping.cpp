#include "Curve_clipping.h"

#include <cmath>
#include <optional>

namespace velmora {
namespace {

// An axis's coordinate as it is drawn: linear, or the decimal logarithm.
struct Scale {
    bool logarithmic;
    double lower, upper; // drawn

    explicit Scale(const QCPAxis& axis)
        : logarithmic(axis.scaleType() == QCPAxis::stLogarithmic), lower(Drawn(axis.range().lower)),
          upper(Drawn(axis.range().upper)) {}

    double Drawn(double value) const {
        if (!logarithmic)
            return value;
        return value > 0 ? std::log10(value) : qQNaN();
    }
    double Value(double drawn) const { return logarithmic ? std::pow(10.0, drawn) : drawn; }
};

struct Cut {
    double from, to; // parameters along the segment, 0 at its start, 1 at its end
};

// The part of the segment from (x0, y0) to (x1, y1) within the box (Liang and
// Barsky's clipping), or nothing when it runs outside.
std::optional<Cut> Inside_part(double x0, double y0, double x1, double y1, const Scale& x,
                               const Scale& y) {
    Cut cut{0, 1};
    // Keeps the part where p·t ≤ q.
    const auto keep = [&cut](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > cut.to)
                return false;
            cut.from = std::max(cut.from, t);
        } else {
            if (t < cut.from)
                return false;
            cut.to = std::min(cut.to, t);
        }
        return true;
    };
    const double dx = x1 - x0, dy = y1 - y0;
    if (keep(-dx, x0 - x.lower) && keep(dx, x.upper - x0) && keep(-dy, y0 - y.lower) &&
        keep(dy, y.upper - y0))
        return cut;
    return std::nullopt;
}

} // namespace

QSharedPointer<QCPGraphDataContainer> Clipped_to_axes(const QCPGraph& graph) {
    const Scale x(*graph.keyAxis()), y(*graph.valueAxis());
    const QVector<QCPGraphData> points(graph.data()->constBegin(), graph.data()->constEnd());
    QVector<QCPGraphData> kept;
    bool continuing = false; // the last point kept is the end of the segment before
    for (qsizetype i = 1; i < points.size(); ++i) {
        const double x0 = x.Drawn(points[i - 1].key), y0 = y.Drawn(points[i - 1].value);
        const double x1 = x.Drawn(points[i].key), y1 = y.Drawn(points[i].value);
        const auto cut =
            std::isnan(x0 + y0 + x1 + y1) ? std::nullopt : Inside_part(x0, y0, x1, y1, x, y);
        if (!cut || cut->to <= cut->from) { // outside, or touching an edge
            continuing = false;
            continue;
        }
        const auto at = [&](double t) {
            if (t == 0)
                return points[i - 1];
            if (t == 1)
                return points[i];
            return QCPGraphData(x.Value(x0 + t * (x1 - x0)), y.Value(y0 + t * (y1 - y0)));
        };
        if (!continuing) {
            const QCPGraphData start = at(cut->from);
            if (!kept.isEmpty()) // a gap where the curve ran outside
                kept.append(QCPGraphData((kept.last().key + start.key) / 2, qQNaN()));
            kept.append(start);
        }
        kept.append(at(cut->to));
        continuing = cut->to == 1;
    }
    auto clipped = QSharedPointer<QCPGraphDataContainer>::create();
    clipped->set(kept, true);
    return clipped;
}

Curves_cut_to_axes::Curves_cut_to_axes(QCustomPlot& plot) {
    for (int i = 0; i < plot.graphCount(); ++i) {
        QCPGraph* graph = plot.graph(i);
        whole.append({graph, graph->data()});
        graph->setData(Clipped_to_axes(*graph));
    }
}

Curves_cut_to_axes::~Curves_cut_to_axes() {
    for (const auto& [graph, data] : whole)
        graph->setData(data);
}

} // namespace velmora
