// What the parts table says beside its rows: what each pad was sized for,
// and why a part is beyond what a builder can buy and fit.
#pragma once

#include "Design_parts.h"

#include <QString>

#include <vector>

namespace velmora {

// "больше 1000 мкФ — такой конденсатор трудно купить и разместить на плате".
QString Warning_text(Part_warning warning);

// The part's warnings, one a line; empty for none.
QString Warnings_text(const Design_part& part);

// One line per pad ("Rs2 и Rp2 рассчитаны на сопротивление головки BA2 6,3 Ом
// ...") and one per warned part ("Cn1 (1780 мкФ): больше 1000 мкФ — ..."),
// in the order of the parts; empty for none.
QString Part_notes_text(const std::vector<Design_part>& parts, const QString& decimal_separator);

} // namespace velmora
