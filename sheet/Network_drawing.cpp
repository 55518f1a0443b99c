/*
 * Draws the networks at one driver's terminals as SVG text, from left to right between two
 * horizontal wires. Driver_network_svg looks up the parts, sets the series resistor into the upper
 * wire, gives each complete branch a column and puts the driver in the last. Branch stacks symbol
 * functions: each appends its shape to the shared string and returns its lower end, where the wire
 * goes on. The long wires and the picture's width come last, as they depend on how many columns
 * were used.
 */
#include "Network_drawing.h"

#include <algorithm>
#include <cstdio>

namespace velmora {
namespace {

// In SVG y grows downward, so the upper wire has the smaller value.
constexpr double top = 10.5;     // the upper wire
constexpr double bottom = 110.5; // the lower wire
constexpr double branch_step = 40;

// printf into a std::string.
template <typename... Args> std::string Format(const char* format, Args... args) {
    // snprintf cuts anything past 511 characters, so marks and the collected drawing are joined
    // with + outside. The arguments are C varargs: each %g needs a double, and an int there is
    // undefined behaviour.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

std::string Wire(double x1, double y1, double x2, double y2) {
    return Format("<path d=\"M%g %g L%g %g\"/>\n", x1, y1, x2, y2);
}

std::string Label(double x, double y, const std::string& text) {
    // The enclosing group sets no fill and a black stroke; text reverses both to come out as solid
    // letters.
    return Format("<text x=\"%g\" y=\"%g\" fill=\"#000\" stroke=\"none\">", x, y) + text +
           "</text>\n";
}

// Each symbol stands on a vertical wire at x from y, and returns how far down it reaches.
double Resistor(std::string& svg, double x, double y, const std::string& mark) {
    svg += Format("<rect x=\"%g\" y=\"%g\" width=\"6\" height=\"16\"/>\n", x - 3, y);
    svg += Label(x + 6, y + 11, mark);
    return y + 16;
}

double Capacitor(std::string& svg, double x, double y, const std::string& mark) {
    svg += Format("<path d=\"M%g %g H%g M%g %g H%g\" stroke-width=\"2\"/>\n", x - 7, y, x + 7,
                  x - 7, y + 6, x + 7);
    svg += Label(x + 9, y + 6, mark);
    return y + 6;
}

double Inductor(std::string& svg, double x, double y, const std::string& mark) {
    std::string arcs = Format("<path d=\"M%g %g", x, y);
    // Four half circles of radius 3, each 6 high, bulge to the left and make a coil 24 high; the
    // line at x - 5 runs beside them.
    for (int i = 1; i <= 4; ++i)
        arcs += Format(" A3 3 0 0 0 %g %g", x, y + 6 * i);
    svg += arcs + "\"/>\n";
    svg += Wire(x - 5, y, x - 5, y + 24);
    svg += Label(x + 5, y + 15, mark);
    return y + 24;
}

// A branch of symbols in series from the upper wire to the lower one.
using Symbol = double (*)(std::string&, double, double, const std::string&);
void Branch(std::string& svg, double x,
            const std::vector<std::pair<Symbol, std::string>>& symbols) {
    // A lone resistor starts at 52.5, so its 16 units centre on 60.5. Longer branches start at
    // 25.5: in the notch the resistor ends at 41.5, the coil runs from 49.5 to 73.5 and the
    // capacitor from 81.5 to 87.5, which leaves wire down to 110.5.
    double y = symbols.size() == 1 ? (top + bottom) / 2 - 8 : top + 15; // one resistor centred
    svg += Wire(x, top, x, y);
    for (const auto& [symbol, mark] : symbols) {
        const double end = symbol(svg, x, y, mark);
        y = end + 8;
        svg += Wire(x, end, x, y);
    }
    svg += Wire(x, y, x, bottom);
    svg += Format("<circle cx=\"%g\" cy=\"%g\" r=\"1.8\" fill=\"#000\"/>\n", x, top);
    svg += Format("<circle cx=\"%g\" cy=\"%g\" r=\"1.8\" fill=\"#000\"/>\n", x, bottom);
}

const Design_part* Find(const std::vector<Design_part>& parts, std::size_t driver, Part_role role,
                        Component_kind kind) {
    // Gives the first match as a pointer into `parts`, valid while that vector is unchanged. A
    // negative part.driver, meaning no driver, matches no real index.
    for (const Design_part& part : parts)
        if (part.driver == static_cast<int>(driver) && part.role == role && part.kind == kind)
            return &part;
    return nullptr;
}

} // namespace

std::optional<std::string> Driver_network_svg(const std::vector<Design_part>& parts,
                                              std::size_t driver) {
    using enum Component_kind;
    const Design_part* rs = Find(parts, driver, Part_role::pad_series, resistor);
    const Design_part* rp = Find(parts, driver, Part_role::pad_parallel, resistor);
    const Design_part* rz = Find(parts, driver, Part_role::zobel, resistor);
    const Design_part* cz = Find(parts, driver, Part_role::zobel, capacitor);
    const Design_part* rn = Find(parts, driver, Part_role::notch, resistor);
    const Design_part* ln = Find(parts, driver, Part_role::notch, inductor);
    const Design_part* cn = Find(parts, driver, Part_role::notch, capacitor);
    // The resistors alone decide whether there is anything to draw.
    if (!rs && !rp && !rz && !rn)
        return std::nullopt;
    const std::string name = "BA" + std::to_string(driver + 1);
    std::string svg;
    svg += Format("<text text-anchor=\"middle\" fill=\"#000\" stroke=\"none\" "
                  "transform=\"translate(9 %g) rotate(-90)\">От фильтра</text>\n",
                  (top + bottom) / 2);
    svg += Wire(13, top, 20, top) + Wire(13, bottom, 20, bottom);
    double x = 20;
    if (rs) {
        svg += Format("<rect x=\"%g\" y=\"%g\" width=\"16\" height=\"6\"/>\n", x + 8, top - 3);
        svg += Format("<text x=\"%g\" y=\"%g\" text-anchor=\"middle\" fill=\"#000\" "
                      "stroke=\"none\">",
                      x + 16, top + 14) +
               rs->mark + "</text>\n";
        // With Rs the wire covers 20 to 28 and the symbol 28 to 44; x then moves to 44, so that
        // the long upper wire drawn at the end starts behind the resistor and does not cross it.
        svg += Wire(x, top, x + 8, top);
        x += 24;
    }
    double branch = x + 20;
    if (rp) {
        Branch(svg, branch, {{Resistor, rp->mark}});
        branch += branch_step;
    }
    // A network lacking one of its parts is not drawn and takes no column.
    if (rz && cz) {
        Branch(svg, branch, {{Resistor, rz->mark}, {Capacitor, cz->mark}});
        branch += branch_step;
    }
    if (rn && ln && cn) {
        Branch(svg, branch, {{Resistor, rn->mark}, {Inductor, ln->mark}, {Capacitor, cn->mark}});
        branch += branch_step;
    }
    // The driver as the circuits draw it, its hot end up.
    const double body = (top + bottom) / 2 - 5;
    // The wires stop at 55.5 and go on from 65.5, around the driver's box, which is 10 high and
    // centred between the long wires.
    svg += Wire(branch, top, branch, body) + Wire(branch, body + 10, branch, bottom);
    svg += Format("<rect x=\"%g\" y=\"%g\" width=\"6\" height=\"10\"/>\n", branch - 3, body);
    svg += Format("<path d=\"M%g %g L%g %g V%g L%g %g\"/>\n", branch + 3, body, branch + 10,
                  body - 5, body + 15, branch + 3, body + 10);
    svg += Label(branch + 13, body + 8, name);
    svg += Format("<text x=\"%g\" y=\"%g\" text-anchor=\"end\" fill=\"#c00000\" stroke=\"none\" "
                  "font-weight=\"bold\" font-size=\"11\">+</text>\n",
                  branch - 2, body - 2);
    // The lower wire has no symbol in it and starts at 20 in either case.
    svg += Wire(x, top, branch, top) + Wire(20, bottom, branch, bottom);
    // With Rs and all three branches the columns stand at 64, 104 and 144 and the driver at 184,
    // so the width is 224; the 40 units leave room for the driver's label.
    const double width = branch + 40;
    return Format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "
                  "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
                  "width=\"%g\" height=\"%g\" viewBox=\"0 0 %g %g\">\n",
                  width, bottom + 10, width, bottom + 10) +
           "<g fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-linecap=\"square\" "
           "font-family=\"Liberation Sans\" font-size=\"9\">\n" +
           svg + "</g>\n</svg>\n";
}

} // namespace velmora
