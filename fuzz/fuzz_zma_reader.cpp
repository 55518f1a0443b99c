// Reading a measured impedance from arbitrary bytes as from a ZMA file.
//
// Any input gives a measurement or an error, never a crash. A measurement has
// at least two samples, strictly increasing positive finite frequencies,
// positive finite |Z| and finite phases within -180..180, no more samples
// than the input has lines, and reads back the same when written out again
// as a plain ZMA text. An error names a line the input has (0 for the whole
// file), with a message in valid UTF-8 that begins "Строка N: " when it names
// a line.
#include "Fuzz_support.h"
#include "Text_error_check.h"
#include "Zma_reader.h"

namespace {

using namespace velmora;
using namespace velmora::fuzz;

void Check_measurement(const Measured_impedance& measured, std::string_view input) {
    const auto& samples = measured.samples;
    Expect(samples.size() >= 2, "at least two samples from " + Quoted(input));
    Expect(samples.size() <= Line_count(input), "no more samples than lines");
    std::string written;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Impedance_sample& s = samples[i];
        Expect(std::isfinite(s.frequency_hz) && s.frequency_hz > 0,
               "a positive finite frequency " + Shown(s.frequency_hz));
        Expect(i == 0 || s.frequency_hz > samples[i - 1].frequency_hz,
               "frequencies strictly increasing at " + Shown(s.frequency_hz));
        Expect(std::isfinite(s.magnitude_ohm) && s.magnitude_ohm > 0,
               "a positive finite |Z| " + Shown(s.magnitude_ohm));
        Expect(std::isfinite(s.phase_degrees) && std::fabs(s.phase_degrees) <= 180,
               "a phase within -180..180: " + Shown(s.phase_degrees));
        written += Number(s.frequency_hz) + ' ' + Number(s.magnitude_ohm) + ' ' +
                   Number(s.phase_degrees) + '\n';
    }
    const auto again = Read_zma(written);
    const auto* read = std::get_if<Measured_impedance>(&again);
    Expect(read && read->samples.size() == samples.size(), "reads back: " + Quoted(written));
    for (std::size_t i = 0; i < samples.size(); ++i)
        Expect(read->samples[i].frequency_hz == samples[i].frequency_hz &&
                   read->samples[i].magnitude_ohm == samples[i].magnitude_ohm &&
                   read->samples[i].phase_degrees == samples[i].phase_degrees,
               "reads back the same at line " + std::to_string(i + 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = As_text(data, size);
    const auto result = Read_zma(input);
    if (const auto* measured = std::get_if<Measured_impedance>(&result))
        Check_measurement(*measured, input);
    else
        Check_text_error(std::get<Text_error>(result), input, Line_count(input), ": ");
    return 0;
}
