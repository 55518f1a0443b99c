// The sound of the three-way filter (circuit 6, 8 Ω, 450 Hz and 3500 Hz)
// with three drivers measured at 1/48 octave from 10 Hz to 40 kHz, swept at
// 500 points: the electrical sweep alone, then the sound (the same solve per
// frequency, the files interpolated, the sum) and its read-outs. Prints
// medians of 200 runs with the 10th to 90th percentile; asserts nothing.
// Usage: bench_acoustic_sweep
#include "Acoustic_response.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace velmora;

Measured_response Measured_band(double low_hz, double high_hz) {
    Measured_response response;
    for (double f = 10; f <= 40000; f *= std::pow(2.0, 1.0 / 48)) {
        const double x = f / low_hz, y = high_hz / f;
        const double level = 88 - 10 * std::log10((1 + 1 / (x * x * x * x)) * (1 + 1 / (y * y)));
        response.samples.push_back({f, level, -90 * std::log2(f / 10)});
    }
    return response;
}

void Print_times(const char* what, const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        ms.push_back(took.count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-48s %7.3f ms (%.3f–%.3f)\n", what, ms[100], ms[20], ms[180]);
}

} // namespace

int main() {
    Design design;
    design.circuit = *Calculated_circuit_of(6, {"8", "450", "3500"}, ".");
    const double bands[3][2] = {{40, 4000}, {200, 12000}, {1500, 30000}};
    for (std::size_t i = 0; i < 3; ++i) {
        Driver_acoustics& acoustics = design.drivers[i].acoustics;
        acoustics.frd = Measured_band(bands[i][0], bands[i][1]);
        acoustics.used = *acoustics.frd;
        acoustics.baffle_width_mm = 220;
        acoustics.offset_mm = 10.0 * static_cast<double>(i);
    }
    const auto parts = Parts_of(design);
    const Design_network network(design, parts, false);
    const Acoustic_response response(design, network);
    const auto frequencies = Log_spaced_frequencies(20, 20000, 500);
    double sink = 0;
    Print_times("electrical sweep, 500 points", [&] {
        for (const double f : frequencies)
            sink += network.At(f).sum_level;
    });
    Print_times("sound sweep, 500 points, 3 drivers",
                [&] { sink += Acoustic_sweep(response, frequencies).back().sum->level_db; });
    Print_times("sound sweep and its read-outs", [&] {
        const auto sweep = Acoustic_sweep(response, frequencies);
        sink += Analyse(response, sweep).sum_deviation_db.value_or(0);
    });
    const auto sweep = Acoustic_sweep(response, frequencies);
    const Acoustic_analysis analysis = Analyse(response, sweep);
    for (const auto& crossing : analysis.crossings)
        if (crossing)
            std::printf("crossing at %.1f Hz, %.2f dB\n", crossing->frequency, crossing->level);
    std::printf("the sum's deviation from 200 Hz to 10 kHz: %.2f dB (checksum %g)\n",
                analysis.sum_deviation_db.value_or(0), sink);
}
