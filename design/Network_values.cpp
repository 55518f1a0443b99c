#include "Network_values.h"

#include <cmath>
#include <numbers>

namespace velmora {

Zobel_values Zobel_for(const Driver_parameters& driver, double k) {
    const double rz = k * driver.re_ohm;
    return {rz, driver.le_mH * 1e-3 / (rz * rz) * 1e6};
}

Notch_values Notch_for(const Driver_parameters& driver) {
    const Resonance& resonance = *driver.resonance;
    const double two_pi_fs = 2 * std::numbers::pi * resonance.fs_hz;
    return {driver.re_ohm * (1 + resonance.qes / resonance.qms),
            resonance.qes * driver.re_ohm / two_pi_fs * 1e3,
            1 / (two_pi_fs * resonance.qes * driver.re_ohm) * 1e6};
}

Pad_values L_pad_for(double impedance, double attenuation_db) {
    const double k = std::pow(10.0, -attenuation_db / 20);
    return {impedance * (1 - k), k * impedance / (1 - k)};
}

double Series_resistor_for(double impedance, double attenuation_db) {
    const double k = std::pow(10.0, -attenuation_db / 20);
    return impedance * (1 / k - 1);
}

std::optional<Driver_parameters> Network_parameters(const Driver_model& model) {
    switch (model.kind) {
    case Driver_model_kind::resistor:
        return std::nullopt;
    case Driver_model_kind::parameters:
        return model.parameters;
    case Driver_model_kind::measured:
        break;
    }
    return model.fitted;
}

namespace {

std::optional<std::string> Without_parameters(const Driver_model& model) {
    switch (model.kind) {
    case Driver_model_kind::resistor:
        return "Головка задана резистором: у неё нет параметров, по которым рассчитывается цепь.";
    case Driver_model_kind::parameters:
        return std::nullopt;
    case Driver_model_kind::measured:
        break;
    }
    if (!model.fitted)
        return "Параметры головки по файлу импеданса не подобраны.";
    return std::nullopt;
}

} // namespace

std::optional<std::string> Zobel_unavailable(const Driver_model& model) {
    if (auto missing = Without_parameters(model))
        return missing;
    if (!(Network_parameters(model)->le_mH > 0))
        return "Индуктивность звуковой катушки Le равна нулю: компенсировать нечего.";
    return std::nullopt;
}

std::optional<std::string> Notch_unavailable(const Driver_model& model) {
    if (auto missing = Without_parameters(model))
        return missing;
    if (!Network_parameters(model)->resonance)
        return "Не заданы fs, Qes и Qms: резонанс головки неизвестен.";
    return std::nullopt;
}

bool Has_pad(const Driver_pad& pad) {
    return pad.kind != Pad_kind::none && pad.attenuation_db > 0;
}

} // namespace velmora
