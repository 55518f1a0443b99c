// One minimum-phase call for a 1/48-octave measurement of 10 Hz to 40 kHz
// (575 points): the median and the 10th to 90th percentile of 200 calls,
// and the processor time a call (which a busy machine changes less).
// Prints figures, asserts nothing.
#include "Minimum_phase.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

int main() {
    std::vector<double> frequency_hz, level_db;
    for (int k = 0; 10 * std::pow(2.0, k / 48.0) <= 40000; ++k) {
        const double f = 10 * std::pow(2.0, k / 48.0);
        frequency_hz.push_back(f);
        level_db.push_back(-10 * std::log10(1 + std::pow(50 / f, 4)) + std::sin(k * 0.1));
    }
    velmora::Minimum_phase_degrees(frequency_hz, level_db); // the FFT's plans made
    std::vector<double> ms;
    const std::clock_t cpu_start = std::clock();
    for (int run = 0; run < 200; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto phase = velmora::Minimum_phase_degrees(frequency_hz, level_db);
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count() + 0 * phase[0]);
    }
    const double cpu_ms = 1000.0 * double(std::clock() - cpu_start) / CLOCKS_PER_SEC / 200;
    std::sort(ms.begin(), ms.end());
    std::printf("minimum phase, %zu points of 10 Hz to 40 kHz: median %.2f ms (%.2f-%.2f ms), "
                "processor time %.2f ms a call\n",
                frequency_hz.size(), ms[100], ms[20], ms[180], cpu_ms);
}
