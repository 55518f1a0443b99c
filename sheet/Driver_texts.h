// The drivers of a design in words, for the build sheet and the saved plots'
// title: each driver's model, the networks across it and the pad before it.
#pragma once

#include "Design.h"

#include <string>
#include <string_view>

namespace velmora {

// "BA1 (НЧ): Re 5,6 Ом, Le 0,45 мГн, fs 38 Гц, Qes 0,42, Qms 3,1; цепь
// Цобеля, k = 1; режекторный контур" or "BA2 (ВЧ): резистор R = 8 Ом;
// L-аттенюатор 4 дБ": the driver `driver` of the design's circuit (0 for
// BA1, below Driver_count), numbers with `decimal_separator` and four
// significant digits at most. A measured driver names its file and the
// parameters fitted to it. Only the networks and the pad that have parts are
// named: a network the model cannot support is left out.
std::string Driver_text(const Design& design, std::size_t driver,
                        std::string_view decimal_separator);

} // namespace velmora
