// Fitting a driver's parameters to an arbitrary measurement. Input: two
// bytes for the first frequency (1 mHz to 1 GHz on a log scale), then six
// bytes a sample: the step to its frequency (a factor of 1 to 17, 1 giving a
// repeated frequency), |Z| (1 µΩ to 1 MΩ on a log scale) and the phase
// (-180 to 180°), each from two bytes.
//
// A measurement that breaks its contract gives no fit. A fit has usable
// parameters, fs within the measured range, a finite impedance with a
// positive real part at every sample, and misses the measurement by no more
// than largest_fit_misfit.
#include "Fuzz_support.h"
#include "Impedance_fit.h"

namespace {

using namespace velmora;
using namespace velmora::fuzz;

double Scaled(const std::uint8_t* bytes, double low, double high) {
    const double unit = (bytes[0] << 8 | bytes[1]) / 65535.0;
    return low + (high - low) * unit;
}

Measured_impedance Measurement_of(const std::uint8_t* data, std::size_t size) {
    Measured_impedance measured;
    double frequency = std::pow(10.0, Scaled(data, -3, 9));
    for (std::size_t at = 2; at + 6 <= size && measured.samples.size() < 2000; at += 6) {
        frequency *= Scaled(data + at, 1, 17);
        measured.samples.push_back({frequency, std::pow(10.0, Scaled(data + at + 2, -6, 6)),
                                    Scaled(data + at + 4, -180, 180)});
    }
    return measured;
}

std::string Described(const Measured_impedance& measured) {
    std::string text;
    for (const Impedance_sample& s : measured.samples)
        text += Shown(s.frequency_hz) + ' ' + Shown(s.magnitude_ohm) + ' ' +
                Shown(s.phase_degrees) + '\n';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const Measured_impedance measured = Measurement_of(data, size);
    const auto fitted = Fit_parameters(measured);
    if (Samples_problem(measured)) {
        Expect(!fitted, "no fit for a measurement that breaks its contract");
        return 0;
    }
    if (!fitted)
        return 0;
    const std::string shown = Described(measured);
    Expect(!Parameters_problem(*fitted), "usable parameters for\n" + shown);
    Expect(!fitted->resonance || Covers(measured, fitted->resonance->fs_hz),
           "fs within the range for\n" + shown);
    for (const Impedance_sample& s : measured.samples) {
        const auto z = Impedance_at(*fitted, s.frequency_hz);
        Expect(std::isfinite(z.real()) && std::isfinite(z.imag()) && z.real() > 0,
               "a finite impedance at " + Shown(s.frequency_hz) + " for\n" + shown);
    }
    Expect(Fit_misfit(*fitted, measured) <= largest_fit_misfit,
           "no worse than the largest misfit for\n" + shown);
    return 0;
}
