/*
 * Composes a one-line description of a driver from left to right: mark, band, model, then those
 * networks and the pad that apply. Driver_text uses one index for both the circuit's wiring and
 * the design's settings, so the two must list the drivers in the same order. The helpers each word
 * one portion and pass the decimal separator down to Number.
 */
#include "Driver_texts.h"

#include "Network_values.h"
#include "Response.h"

#include <cstdio>

namespace velmora {
namespace {

// Four significant digits at most, without trailing zeros: "5,6", "1235".
std::string Number(double value, std::string_view decimal_separator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    std::string text = buffer;
    // %.4g turns to exponent form from 10000 up: 12346 gives "1.235e+04", which is printed again
    // without decimals as "12346".
    if (text.find('e') != std::string::npos) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        text = buffer;
    }
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimal_separator);
    return text;
}

std::string Parameters_text(const Driver_parameters& parameters, std::string_view sep) {
    std::string text = "Re " + Number(parameters.re_ohm, sep) + " Ом, Le " +
                       Number(parameters.le_mH, sep) + " мГн";
    if (const auto& resonance = parameters.resonance)
        text += ", fs " + Number(resonance->fs_hz, sep) + " Гц, Qes " +
                Number(resonance->qes, sep) + ", Qms " + Number(resonance->qms, sep);
    return text;
}

std::string Model_text(const Design& design, const Driver_model& model, std::string_view sep) {
    // The plain resistor takes its ohms from the circuit's impedance, not from the model.
    switch (model.kind) {
    case Driver_model_kind::resistor:
        return "резистор R = " + Number(design.circuit.impedance, sep) + " Ом";
    case Driver_model_kind::parameters:
        return Parameters_text(model.parameters, sep);
    case Driver_model_kind::measured:
        break;
    }
    const std::string file = "файл «" + model.file_name + "»";
    // A fit may be absent; then the text says so and `fitted` is not dereferenced.
    return model.fitted ? file + ", по файлу " + Parameters_text(*model.fitted, sep)
                        : file + ", параметры не подобраны";
}

std::string Pad_text(const Driver_pad& pad, std::string_view sep) {
    const std::string kind =
        pad.kind == Pad_kind::l_pad ? "L-аттенюатор " : "резистор последовательно, ";
    return kind + Number(pad.attenuation_db, sep) + " дБ";
}

} // namespace

std::string Driver_text(const Design& design, std::size_t driver,
                        std::string_view decimal_separator) {
    // at() throws std::out_of_range for an index past the last driver.
    const Wired_element& wired = *Drivers_of_circuit(design.circuit.number).at(driver);
    const Driver_design& setup = design.drivers.at(driver);
    std::string text = wired.mark;
    if (*wired.band != '\0')
        text += std::string(" (") + wired.band + ")";
    text += ": " + Model_text(design, setup.model, decimal_separator);
    // The setting may stay on while the model cannot support the network, so both are checked; the
    // notch below does the same.
    if (setup.networks.zobel && !Zobel_unavailable(setup.model))
        text += "; цепь Цобеля, k = " + Number(setup.networks.zobel_k, decimal_separator);
    if (setup.networks.notch && !Notch_unavailable(setup.model))
        text += "; режекторный контур";
    // The first driver's pad is never named, even if one is set.
    if (driver > 0 && Has_pad(setup.pad))
        text += "; " + Pad_text(setup.pad, decimal_separator);
    return text;
}

} // namespace velmora
