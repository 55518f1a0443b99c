// The build sheet as a printable page: PDF written by Qt's own painter (no
// browser), A4, as many pages as it takes.
#pragma once

#include "Build_sheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

struct Sheet_page_content {
    QString title;                    // the circuit, R and the frequencies
    QString amplifier_line;           // how the resistors' power was found
    std::vector<Printed_part> parts;  // the table, in the parts list's order
    QStringList drivers;              // each driver in words (Driver_text)
    QByteArray circuit_svg;           // the filter's drawing with the drivers' "+"
    std::vector<QByteArray> networks; // each driver's networks and pad (Driver_network_svg)
    QStringList network_captions; // one per drawing: "BA2: между фильтром и головкой"
};

// The PDF's bytes: the title, the amplifier's line, the parts table (mark,
// purpose, calculated, standard, power or winding and wire), the drivers, and
// the drawing of the filter beside the drawings of the drivers' networks and
// pads. Empty when the page cannot be painted.
QByteArray Build_sheet_pdf(const Sheet_page_content& content);

} // namespace velmora
