/*
 * Puts the warnings and pad data stored with each part into Russian sentences. Part_notes_text
 * goes through the parts once and writes a part's pad note before its warnings, adding the mark
 * and value to each warning; Warnings_text gives the bare warnings of a single part. Both take the
 * wording from Warning_text.
 */
#include "Part_notes.h"

#include "Response_texts.h"

#include <QStringList>

namespace velmora {
namespace {

// A resistor leaves the switch for the final return. Its three decimals matter because the
// resistor warning concerns values below 0.1 Ω, where 0.047 would be blurred by two.
QString Value_text(const Design_part& part, const QString& separator) {
    switch (part.kind) {
    case Component_kind::capacitor:
        return Number_text(part.calculated, 0, separator) + QStringLiteral(" мкФ");
    case Component_kind::inductor:
        return Number_text(part.calculated, 2, separator) + QStringLiteral(" мГн");
    case Component_kind::resistor:
        break;
    }
    return Number_text(part.calculated, 3, separator) + QStringLiteral(" Ом");
}

// Finds the parallel resistor of the same driver's pad; null means that the pad is a series
// resistor alone, and Pad_note then uses its other sentence.
const Design_part* Partner(const std::vector<Design_part>& parts, const Design_part& rs) {
    for (const Design_part& part : parts)
        if (part.role == Part_role::pad_parallel && part.driver == rs.driver)
            return &part;
    return nullptr;
}

// Needs rs.pad_basis to be set, which Part_notes_text checks before the call. Drivers are counted
// from zero, so driver 1 is written BA2.
QString Pad_note(const std::vector<Design_part>& parts, const Design_part& rs,
                 const QString& separator) {
    const Pad_basis& basis = *rs.pad_basis;
    const QString driver = QStringLiteral("BA%1").arg(rs.driver + 1);
    const QString load = Number_text(basis.load_ohm, 1, separator);
    const QString low = Number_text(basis.band_low_hz, 0, separator);
    const QString high = Number_text(basis.band_high_hz, 0, separator);
    const QString middle = Number_text(basis.middle_hz, 0, separator);
    const QString db = Field_text(basis.attenuation_db, separator);
    // The texts go into one arg() call, which fills the places in a single pass, so a percent sign
    // inside a mark can't be taken for a place.
    if (const Design_part* rp = Partner(parts, rs))
        return QStringLiteral("%1 и %2 рассчитаны на сопротивление головки %3 с её цепями "
                              "%4 Ом (среднее |Z| от %5 до %6 Гц); на %7 Гц, в середине полосы, "
                              "головка тише на %8 дБ, чем без аттенюатора.")
            .arg(QString::fromStdString(rs.mark), QString::fromStdString(rp->mark), driver, load,
                 low, high, middle, db);
    return QStringLiteral("%1 рассчитан на сопротивление головки %2 с её цепями %3 Ом "
                          "(среднее |Z| от %4 до %5 Гц); на %6 Гц, в середине полосы, головка "
                          "тише на %7 дБ, чем без резистора.")
        .arg(QString::fromStdString(rs.mark), driver, load, low, high, middle, db);
}

} // namespace

// Gives a clause without a full stop, because Part_notes_text sets it after a colon and adds the
// stop itself.
QString Warning_text(Part_warning warning) {
    switch (warning) {
    case Part_warning::capacitor_too_large:
        return QStringLiteral("больше 1000 мкФ — такой конденсатор трудно купить и разместить "
                              "на плате");
    case Part_warning::coil_too_large:
        return QStringLiteral("больше 20 мГн — такая катушка слишком велика и тяжела для "
                              "платы");
    case Part_warning::resistor_too_small:
        return QStringLiteral("меньше 0,1 Ом — такой резистор не купить, его заменит отрезок "
                              "провода");
    case Part_warning::wire_over_notch_total:
        break;
    }
    return QStringLiteral("провод катушки больше всего сопротивления контура — резистор Rn "
                          "не нужен, но контур гасит резонанс слабее расчётного");
}

QString Warnings_text(const Design_part& part) {
    QStringList lines;
    for (const Part_warning warning : part.warnings)
        lines << Warning_text(warning);
    return lines.join(QLatin1Char('\n'));
}

QString Part_notes_text(const std::vector<Design_part>& parts, const QString& decimal_separator) {
    QStringList lines;
    for (const Design_part& part : parts) {
        // Only the series resistor brings a pad note, since that note already names the parallel
        // one; a note for each would say the same twice.
        if (part.role == Part_role::pad_series && part.pad_basis)
            lines << Pad_note(parts, part, decimal_separator);
        // A part with two warnings gets two lines, each repeating its mark and value.
        for (const Part_warning warning : part.warnings)
            lines << QStringLiteral("%1 (%2): %3.")
                         .arg(QString::fromStdString(part.mark),
                              Value_text(part, decimal_separator), Warning_text(warning));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace velmora
