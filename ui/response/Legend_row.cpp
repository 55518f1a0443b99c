#include "Legend_row.h"

#include <algorithm>

namespace velmora {
namespace {

// A row of the layout that takes the left and right margins of its margin
// group, so that what it holds lines up with the plots, without widening them.
class Margin_follower : public QCPLayoutGrid {
  protected:
    int calculateAutoMargin(QCP::MarginSide) override { return 0; }
};

// The legend's items in their order (a wrapped legend's grid has empty cells).
QList<const QCPAbstractLegendItem*> Items_of(const QCPLegend& legend) {
    QList<const QCPAbstractLegendItem*> items;
    for (int i = 0; i < legend.itemCount(); ++i)
        if (const QCPAbstractLegendItem* item = legend.item(i))
            items.append(item);
    return items;
}

int Columns_fitting(const QCPLegend& legend, int width) {
    const QList<const QCPAbstractLegendItem*> items = Items_of(legend);
    for (qsizetype columns = items.size(); columns > 1; --columns) {
        qsizetype needed = legend.margins().left() + legend.margins().right() +
                           (columns - 1) * legend.columnSpacing();
        for (qsizetype column = 0; column < columns; ++column) {
            int widest = 0;
            for (qsizetype i = column; i < items.size(); i += columns)
                widest = std::max(widest, items[i]->minimumOuterSizeHint().width());
            needed += widest;
        }
        if (needed <= width)
            return static_cast<int>(columns);
    }
    return 1;
}

} // namespace

QCPLegend* Add_legend_row(QCustomPlot* plot, int row, QCPMarginGroup* margins) {
    auto* line = new Margin_follower;
    plot->plotLayout()->addElement(row, 0, line);
    plot->plotLayout()->setRowStretchFactor(row, 0.001); // as high as the legend needs
    line->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
    auto* legend = new QCPLegend;
    line->addElement(0, 0, legend);
    line->addElement(0, 1, new QCPLayoutElement(plot)); // the rest of the row
    line->setColumnSpacing(0);
    line->setColumnStretchFactor(0, 0.001);
    legend->setLayer(QStringLiteral("legend"));
    legend->setFont(plot->font());
    legend->setBorderPen(Qt::NoPen);
    legend->setBrush(Qt::NoBrush);
    legend->setMargins(QMargins(0, 4, 0, 2));
    legend->setColumnSpacing(18);
    legend->setIconSize(28, 12);
    legend->setIconTextPadding(11); // a graph's icon line runs 5 pixels beyond the icon
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    return legend;
}

bool Fit_legend(QCPLegend& legend, int width) {
    const int columns = Columns_fitting(legend, width);
    if (columns == legend.wrap())
        return false;
    legend.setWrap(columns);
    legend.setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
    return true;
}

Line_style_legend_item::Line_style_legend_item(QCPLegend* legend, const QPen& pen,
                                               const QString& text)
    : QCPAbstractLegendItem(legend), pen(pen), text(text) {}

QSize Line_style_legend_item::Text_size() const {
    const QSize icon = mParentLegend->iconSize();
    return QFontMetrics(mFont).boundingRect(0, 0, 0, icon.height(), Qt::TextDontClip, text).size();
}

// Laid out as the legend lays out a graph's item.
void Line_style_legend_item::draw(QCPPainter* painter) {
    const QSize icon = mParentLegend->iconSize();
    const QSize text_size = Text_size();
    painter->setFont(mFont);
    painter->setPen(mTextColor);
    painter->drawText(mRect.x() + icon.width() + mParentLegend->iconTextPadding(), mRect.y(),
                      text_size.width(), std::max(text_size.height(), icon.height()),
                      Qt::TextDontClip, text);
    const double middle = mRect.y() + icon.height() / 2.0;
    painter->setPen(pen);
    painter->drawLine(QLineF(mRect.x(), middle, mRect.x() + icon.width(), middle));
}

QSize Line_style_legend_item::minimumOuterSizeHint() const {
    const QSize icon = mParentLegend->iconSize();
    const QSize text_size = Text_size();
    return QSize(icon.width() + mParentLegend->iconTextPadding() + text_size.width(),
                 std::max(text_size.height(), icon.height())) +
           QSize(mMargins.left() + mMargins.right(), mMargins.top() + mMargins.bottom());
}

} // namespace velmora
