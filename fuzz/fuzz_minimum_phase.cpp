// The minimum phase of an arbitrary magnitude. Input: one byte for each
// tail (below 128 the default; otherwise a slope of -100 to 100 dB/octave,
// out of range on purpose), two bytes for the first frequency (1 µHz to
// 1 THz on a log scale), then four bytes a sample: the step to its
// frequency (a factor of 1 + 10⁻⁹ to 10⁶ on a log scale) and its level
// (-10⁶ to 10⁶ dB on a cubic scale, so that small levels come often), each
// from two bytes.
//
// Any such input gives one finite phase for each frequency.
#include "Fuzz_support.h"
#include "Minimum_phase.h"

namespace {

using namespace velmora;
using namespace velmora::fuzz;

double Unit(const std::uint8_t* bytes) {
    return (bytes[0] << 8 | bytes[1]) / 65535.0;
}

std::optional<double> Tail(std::uint8_t byte) {
    if (byte < 128)
        return std::nullopt;
    return -100 + 200 * (byte - 128) / 127.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const Phase_tails tails{Tail(data[0]), Tail(data[1])};
    std::vector<double> frequency_hz, level_db;
    double frequency = std::pow(10.0, -6 + 18 * Unit(data + 2));
    for (std::size_t at = 4; at + 4 <= size && frequency_hz.size() < 4000; at += 4) {
        const double step = std::pow(10.0, -9 + 15 * Unit(data + at));
        const double next = frequency * (1 + step);
        if (!std::isfinite(next) || next <= frequency)
            break;
        frequency = next;
        const double unit_level = 2 * Unit(data + at + 2) - 1;
        frequency_hz.push_back(frequency);
        level_db.push_back(1e6 * unit_level * unit_level * unit_level);
    }
    const auto phase = Minimum_phase_degrees(frequency_hz, level_db, tails);
    Expect(phase.size() == frequency_hz.size(), "one phase for each frequency");
    std::string shown;
    for (std::size_t i = 0; i < frequency_hz.size(); ++i)
        shown += Shown(frequency_hz[i]) + ' ' + Shown(level_db[i]) + '\n';
    for (const double value : phase)
        Expect(std::isfinite(value), "a finite phase for\n" + shown);
    return 0;
}
