// The colours the response window's plots draw with: each driver's, the
// sum's and the load's phase.
#pragma once

#include <QColor>

namespace velmora {

inline const QColor driver_colours[] = {QColor(0x1f, 0x5f, 0xd6), QColor(0xd2, 0x3a, 0x2a),
                                        QColor(0x1e, 0x9a, 0x3c)};
inline const QColor sum_colour(0x20, 0x20, 0x20);
inline const QColor phase_colour(0x8a, 0x4f, 0xc0);

} // namespace velmora
