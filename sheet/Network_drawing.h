// A drawing of what stands between the filter and one driver, in the style
// of the circuits' pictures, for the build sheet.
#pragma once

#include "Design_parts.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

// An SVG (in user units, about the circuits' pictures' scale) of driver
// `driver`'s (0 for BA1) terminals as the filter feeds them: the pad's Rs
// along the upper wire, then across the driver the pad's Rp, the Zobel
// network (Rz over Cz), the notch (Rn over Ln over Cn) and the driver with a
// "+" at its hot end (the upper wire's), each part marked as the parts list
// marks it. Nothing when the parts hold
// no pad or network part of that driver.
std::optional<std::string> Driver_network_svg(const std::vector<Design_part>& parts,
                                              std::size_t driver);

} // namespace velmora
