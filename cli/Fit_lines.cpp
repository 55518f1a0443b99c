/*
 * Turns a fit into text, one line per quantity: each number gets as many decimals as its size
 * calls for, and the optional groups of the fit decide which lines appear. The point does not
 * depend on the locale, which std::to_chars ignores.
 */
#include "Fit_lines.h"

#include <charconv>
#include <cmath>

namespace velmora {
namespace {

// Four significant digits in fixed notation, trailing zeros dropped.
std::string Number(double value) {
    // The power of ten of the leading digit sets the decimals: 0.05123 gives magnitude -2, so 5
    // decimals and "0.05123". Zero is set apart because its logarithm is minus infinity, which has
    // no int value.
    const int magnitude =
        value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, 3 - magnitude);
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
            .ptr;
    std::string text(buffer, end);
    // Only zeros after a point may go: 1200 has no decimals and must not become 12.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

void Line(std::string& out, const char* name, double value) {
    out += name;
    out += ' ';
    out += Number(value);
    out += '\n';
}

} // namespace

std::string Format_fit(const Fit_result& fit) {
    std::string out;
    if (!fit.parameters)
        return out;
    const Driver_parameters& p = *fit.parameters;
    Line(out, "re", p.re_ohm);
    Line(out, "le", p.le_mH);
    if (p.losses) {
        Line(out, "l2", p.losses->l2_mH);
        Line(out, "r2", p.losses->r2_ohm);
    }
    if (p.resonance) {
        Line(out, "fs", p.resonance->fs_hz);
        Line(out, "qes", p.resonance->qes);
        Line(out, "qms", p.resonance->qms);
    }
    if (p.box) {
        Line(out, "fb", p.box->fb_hz);
        Line(out, "alpha", p.box->alpha);
        Line(out, "ql", p.box->ql);
    }
    char misfit[32]; // a tenth of a percent, as the window shows it
    const auto end =
        std::to_chars(misfit, misfit + sizeof misfit, 100 * fit.misfit, std::chars_format::fixed, 1)
            .ptr;
    out += "misfit " + std::string(misfit, end) + '\n';
    return out;
}

} // namespace velmora
