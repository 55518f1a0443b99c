#include "Circuit_schematic.h"

#include "Circuit_table.h"
#include "Response.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace velmora {
namespace {

// Where the "+" of each driver goes, in the picture's coordinates: beside the
// driver's upper or lower lead, whichever the signal reaches first.
struct Plus_mark {
    double x, y;
};
using Marks = std::array<Plus_mark, 3>;

// A mark left of the lead, above the driver's body (its top y) or below it
// (its bottom y).
constexpr Plus_mark Above(double body_x, double body_top) {
    return {body_x - 2, body_top - 2};
}
constexpr Plus_mark Below(double body_x, double body_bottom) {
    return {body_x - 2, body_bottom + 9};
}

// The bodies' places are those of the drawings in resources/pictures.
const std::array<Marks, circuit_count> plus_marks{{
    {Above(105.5, 51.5)},                                          // 1: C1 to the top of BA1
    {Above(73.5, 32.5), Above(73.5, 83.5)},                        // 2: both from above
    {Above(109.5, 32.5), Below(109.5, 92.5)},                      // 3: BA2 fed from below by C1
    {Above(97.5, 32.5), Above(97.5, 83.5)},                        // 4: BA2 from the junction
    {Above(119.5, 31.5), Below(119.5, 93.5)},                      // 5: BA2 from the bottom rail
    {Above(109.5, 28.5), Below(109.5, 77.5), Below(109.5, 109.5)}, // 6: BA2, BA3 from below
}};

QByteArray Picture_svg(int number) {
    QFile file(QStringLiteral(":/pictures/circuit%1.svg").arg(number));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QByteArray Marked_circuit_svg(int number) {
    QByteArray svg = Picture_svg(number);
    const qsizetype group_end = svg.lastIndexOf("</g>");
    if (group_end < 0)
        return svg;
    QByteArray marks;
    const std::size_t drivers = Drivers_of_circuit(number).size();
    for (std::size_t i = 0; i < drivers; ++i) {
        const Plus_mark& mark = plus_marks[number - 1][i];
        marks += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\" fill=\"#c00000\" "
                                "stroke=\"none\" font-weight=\"bold\" font-size=\"11\">+</text>\n")
                     .arg(mark.x)
                     .arg(mark.y)
                     .toUtf8();
    }
    svg.insert(group_end, marks);
    return svg;
}

Circuit_schematic::Circuit_schematic(QWidget* parent)
    : QWidget(parent), renderer(new QSvgRenderer(this)) {
    setObjectName(QStringLiteral("Circuit_schematic"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

Circuit_schematic::~Circuit_schematic() = default;

void Circuit_schematic::Show_circuit(int number) {
    if (number == shown)
        return;
    shown = number;
    renderer->load(number >= 1 && number <= circuit_count ? Marked_circuit_svg(number)
                                                          : QByteArray());
    updateGeometry();
    update();
}

QSize Circuit_schematic::sizeHint() const {
    return renderer->isValid() ? renderer->defaultSize() * 1.25 : QSize(0, 0);
}

int Circuit_schematic::heightForWidth(int width) const {
    const QSize size = sizeHint();
    return size.isEmpty() ? 0 : std::min(size.height(), width * size.height() / size.width());
}

// Drawn as vectors at the screen's own resolution, crisp at any scale.
void Circuit_schematic::paintEvent(QPaintEvent*) {
    if (!renderer->isValid())
        return;
    QSize size = renderer->defaultSize();
    size.scale(this->size().boundedTo(sizeHint()), Qt::KeepAspectRatio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter, QRectF(QPointF((width() - size.width()) / 2.0, 0), size));
}

} // namespace velmora
