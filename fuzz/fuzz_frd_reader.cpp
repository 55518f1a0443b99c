// Reading a measured sound pressure from arbitrary bytes as from an FRD file.
//
// Any input gives a measurement or an error, never a crash. A measurement has
// at least two samples, strictly increasing positive finite frequencies,
// finite levels and phases (phases of 0 when it has no phase), no more
// samples than the input has lines, and reads back the same when written
// out again as a plain FRD text, with or without its phase column. An error
// names a line the input has (0 for the whole file), with a message in valid
// UTF-8 that begins "Строка N: " when it names a line.
#include "Frd_reader.h"
#include "Fuzz_support.h"
#include "Text_error_check.h"

namespace {

using namespace velmora;
using namespace velmora::fuzz;

void Check_measurement(const Measured_response& measured, std::string_view input) {
    const auto& samples = measured.samples;
    Expect(samples.size() >= 2, "at least two samples from " + Quoted(input));
    Expect(samples.size() <= Line_count(input), "no more samples than lines");
    Expect(!Response_problem(measured), "a usable response from " + Quoted(input));
    std::string written;
    for (const Response_sample& s : samples) {
        Expect(measured.measured_phase || s.phase_degrees == 0, "phases of 0 without a phase");
        written += Number(s.frequency_hz) + ' ' + Number(s.spl_db) +
                   (measured.measured_phase ? ' ' + Number(s.phase_degrees) : "") + '\n';
    }
    const auto again = Read_frd(written);
    const auto* read = std::get_if<Measured_response>(&again);
    Expect(read && read->samples.size() == samples.size() &&
               read->measured_phase == measured.measured_phase,
           "reads back: " + Quoted(written));
    for (std::size_t i = 0; i < samples.size(); ++i)
        Expect(read->samples[i].frequency_hz == samples[i].frequency_hz &&
                   read->samples[i].spl_db == samples[i].spl_db &&
                   read->samples[i].phase_degrees == samples[i].phase_degrees,
               "reads back the same at line " + std::to_string(i + 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = As_text(data, size);
    const auto result = Read_frd(input);
    if (const auto* measured = std::get_if<Measured_response>(&result))
        Check_measurement(*measured, input);
    else
        Check_text_error(std::get<Text_error>(result), input, Line_count(input), ": ");
    return 0;
}
