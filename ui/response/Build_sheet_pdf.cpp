/*
 * Lays out a sheet of parts, drivers and drawings as an A4 PDF in memory and returns its bytes.
 * Build_sheet_pdf sets up the writer, fonts and spacing, then feeds the blocks in reading order to
 * Page_painter. That class keeps one vertical position, y, which each block moves down and a page
 * break sets back to zero. Blocks are therefore measured first, then given room, and only then
 * drawn at the y that results.
 */
#include "Build_sheet_pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <array>

namespace velmora {
namespace {

constexpr int dots_per_inch = 300;
// The shares add up to 1. Their order is that of the titles and of the cells that Table passes to
// Row.
const std::array<double, 5> column_shares{0.09, 0.23, 0.15, 0.19, 0.34};
const std::array<const char*, 5> column_titles{"Деталь", "Назначение", "Расчётная", "Стандартная",
                                               "Мощность, намотка"};

// Paints down the page, starting a new one where the next block does not fit.
class Page_painter {
  public:
    // The viewport is the page inside its margins, in device pixels: 180 mm of width at 300 dots
    // per inch is about 2125. It is read once, so resolution and layout must be set beforehand.
    Page_painter(QPdfWriter& writer, QPainter& painter)
        : writer(writer), painter(painter), width(painter.viewport().width()),
          height(painter.viewport().height()) {}

    // At the top of a page no new one is started, however tall the block, as that would only leave
    // a blank page behind.
    void Room_for(int block) {
        if (y + block > height && y > 0) {
            writer.newPage();
            y = 0;
        }
    }

    void Paragraph(const QString& text, const QFont& font, int space_after) {
        painter.setFont(font);
        const QRect room(0, y, width, height);
        const QRect used = painter.boundingRect(room, Qt::TextWordWrap, text);
        // May reset y, so the text is drawn in a new rectangle and not in the one it was measured
        // in.
        Room_for(used.height());
        painter.drawText(QRect(0, y, width, used.height()), Qt::TextWordWrap, text);
        y += used.height() + space_after;
    }

    void Table(const std::vector<Printed_part>& parts, const QFont& font) {
        QFont bold = font;
        bold.setBold(true);
        const QStringList header = [] {
            QStringList titles;
            for (const char* title : column_titles)
                titles << QString::fromUtf8(title);
            return titles;
        }();
        // The header is drawn once, above the first part; it is not repeated after a page break.
        Row(header, bold, true);
        for (const Printed_part& part : parts)
            Row({QString::fromStdString(part.mark), QString::fromStdString(part.purpose),
                 QString::fromStdString(part.calculated), QString::fromStdString(part.standard),
                 QString::fromStdString(part.rating)},
                font, false);
    }

    // Drawings side by side, each under its caption, scaled alike: `unit`
    // device pixels to a user unit of the SVGs.
    void Drawings(const std::vector<QByteArray>& svgs, const QStringList& captions,
                  const QFont& font, double unit) {
        painter.setFont(font);
        // Two lines are set aside under every caption's text; a shorter one is aligned to the
        // bottom, next to its drawing.
        const int caption_height = painter.fontMetrics().height() * 2;
        const int gap = painter.fontMetrics().height();
        int x = 0, row_height = 0;
        for (std::size_t i = 0; i < svgs.size(); ++i) {
            QSvgRenderer renderer(svgs[i]);
            // A drawing that cannot be read is left out with its caption; the others keep theirs,
            // as captions go by index.
            if (!renderer.isValid())
                continue;
            const QSizeF size = QSizeF(renderer.defaultSize()) * unit;
            // Starts a new row when the drawing would pass the right edge, but not for the first
            // in a row, which is drawn even if wider than the page.
            if (x > 0 && x + size.width() > width)
                y += row_height + gap, x = 0, row_height = 0;
            // Asked only at the start of a row: a page break further on would tear apart drawings
            // that share one y.
            if (x == 0)
                Room_for(static_cast<int>(size.height()) + caption_height);
            const QRect caption(x, y, static_cast<int>(size.width()), caption_height);
            painter.drawText(caption, Qt::TextWordWrap | Qt::AlignBottom,
                             i < static_cast<std::size_t>(captions.size()) ? captions[i]
                                                                           : QString());
            renderer.render(&painter, QRectF(QPointF(x, y + caption_height), size));
            x += static_cast<int>(size.width()) + gap * 2;
            row_height = std::max(row_height, static_cast<int>(size.height()) + caption_height);
        }
        y += row_height + gap;
    }

  private:
    // Works in two passes: the first finds the tallest cell, which sets the row's height, the
    // second draws. Needs a cell for each column, as cells are taken by column index.
    void Row(const QStringList& cells, const QFont& font, bool header) {
        painter.setFont(font);
        const int pad = painter.fontMetrics().height() / 4;
        std::array<QRect, column_shares.size()> rooms;
        int row_height = 0, x = 0;
        for (std::size_t c = 0; c < rooms.size(); ++c) {
            // Rounded down, so the columns can end short of the page's edge: a width of 2125 gives
            // 191 + 488 + 318 + 403 + 722 = 2122. The border and the header's background use this
            // sum, x, to end with the last column.
            const int column_width = static_cast<int>(width * column_shares[c]);
            rooms[c] = QRect(x + pad, 0, column_width - 2 * pad, height);
            row_height = std::max(
                row_height,
                painter.boundingRect(rooms[c], Qt::TextWordWrap, cells[static_cast<int>(c)])
                    .height());
            x += column_width;
        }
        row_height += 2 * pad;
        Room_for(row_height);
        // Filled before the border and the texts, which it would otherwise cover.
        if (header)
            painter.fillRect(QRect(0, y, x, row_height), QColor(230, 230, 230));
        painter.drawRect(QRect(0, y, x, row_height));
        for (std::size_t c = 0; c < rooms.size(); ++c) {
            const QRect cell(rooms[c].x(), y + pad, rooms[c].width(), row_height - 2 * pad);
            painter.drawText(cell, Qt::TextWordWrap, cells[static_cast<int>(c)]);
            if (c > 0)
                painter.drawLine(rooms[c].x() - pad, y, rooms[c].x() - pad, y + row_height);
        }
        y += row_height;
    }

    QPdfWriter& writer;
    QPainter& painter;
    int width, height;
    int y = 0;
};

} // namespace

QByteArray Build_sheet_pdf(const Sheet_page_content& content) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(dots_per_inch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setTitle(content.title);
        writer.setCreator(QStringLiteral("Velmora"));
        QPainter painter;
        // No document can be started: the caller gets an empty array.
        if (!painter.begin(&writer))
            return {};
        QFont text(QStringLiteral("Liberation Sans"));
        text.setPointSizeF(9);
        QFont heading = text;
        heading.setPointSizeF(13);
        heading.setBold(true);
        QFont section = text;
        section.setPointSizeF(10.5);
        section.setBold(true);
        // Set before measuring, so that the spacing below follows the line height of the body
        // text.
        painter.setFont(text);
        const int space = painter.fontMetrics().height();
        Page_painter page(writer, painter);
        page.Paragraph(content.title, heading, space / 2);
        page.Paragraph(content.amplifier_line, text, space);
        page.Paragraph(QStringLiteral("Детали"), section, space / 3);
        page.Table(content.parts, text);
        // Empty text prints nothing, so this paragraph only adds space.
        page.Paragraph(QString(), text, space / 2);
        page.Paragraph(QStringLiteral("Головки"), section, space / 3);
        for (const QString& driver : content.drivers)
            page.Paragraph(driver, text, space / 4);
        page.Paragraph(QString(), text, space / 2);
        page.Paragraph(QStringLiteral("Схема"), section, space / 3);
        // The circuit comes first, as does its caption below; the networks and their captions must
        // follow in matching order.
        std::vector<QByteArray> drawings{content.circuit_svg};
        drawings.insert(drawings.end(), content.networks.begin(), content.networks.end());
        QStringList captions{QStringLiteral("Фильтр")};
        captions << content.network_captions;
        // Makes 420 SVG units span the page: at a width of 2125 one unit is about 5.06 pixels.
        page.Drawings(drawings, captions, text, painter.viewport().width() / 420.0);
        // Completes the document while writer and buffer still exist; the bytes are returned only
        // after that.
        painter.end();
    }
    return bytes;
}

} // namespace velmora
