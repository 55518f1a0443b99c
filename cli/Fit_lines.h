// velmora-calc --fit=FILE: the model fitted to a measured impedance, one
// "name value" line per fitted quantity.
#pragma once

#include "Impedance_fit.h"

#include <string>

namespace velmora {

// The lines of a fit that was not refused, each "name value" with a point
// and four significant digits (trailing zeros dropped), in this order and
// only where the fit gives them: re (ohm), le (mH), l2 (mH) and r2 (ohm) of
// a lossy coil, fs (Hz), qes, qms, fb (Hz), alpha and ql of a vented box,
// and misfit (percent, to a tenth).
std::string Format_fit(const Fit_result& fit);

} // namespace velmora
