// The curves of the sound pressure plot (Response_state::sound): each
// driver with a file through the crossover, its file unfiltered (thin and
// dotted, with its shift and baffle step), and the sum of those with a file.
#pragma once

#include <qcustomplot.h>

#include <optional>
#include <utility>

namespace velmora {

struct Response_state;

// The level range drawn, dB: 50 dB down from the top, the highest level of
// any curve rounded up to a multiple of 5 dB.
inline constexpr double sound_range_db = 50;

// Adds the curves to `rect` of `plot`, their names to `legend`.
void Plot_sound(QCustomPlot& plot, QCPAxisRect& rect, QCPLegend& legend,
                const Response_state& state);

// Adds the phases, −180° to 180°, of each driver with a file through the
// crossover (thin, dashed, in its colour) and of the sum (dashed), on the
// right axis of `rect`, each line broken where the phase wraps.
void Plot_sound_phase(QCustomPlot& plot, QCPAxisRect& rect, QCPLegend& legend,
                      const Response_state& state);

// The top of the level axis for the curves of `state.sound`, dB; 100 when
// there are none.
double Sound_axis_top(const Response_state& state);

// The frequencies each shown driver's FRD file covers, from its first to its
// last sample; nothing for a driver without a file.
std::optional<std::pair<double, double>> Sound_file_range(const Response_state& state,
                                                          std::size_t driver);

} // namespace velmora
