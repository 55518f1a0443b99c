/*
 * Turns the document's current state into a numbered list of export formats, then into the text of
 * the chosen one. The number is the only link between the steps: the save dialog returns it, and
 * the text builder makes the list again from the same document to interpret it, so the document
 * must not change in between.
 */
#include "Response_export.h"

#include "Acoustic_export.h"
#include "Report_file.h"
#include "Response_document.h"
#include "Response_texts.h"
#include "User_interaction.h"

namespace velmora {
namespace {

const QString export_not_saved = QStringLiteral("Не удалось сохранить файл \"%1\".");

} // namespace

Export_choices Export_choices_of(const Response_document& document) {
    const Response_state& state = document.State();
    Export_choices choices;
    choices.formats.title = QStringLiteral("Экспорт характеристик");
    bool any_file = false;
    for (std::size_t i = 0; i < state.drivers.size(); ++i) {
        if (!state.driver_designs[i].acoustics.frd)
            continue;
        any_file = true;
        choices.formats.filters << QStringLiteral("Звуковое давление %1, FRD (*.frd)")
                                       .arg(Driver_name(*state.drivers[i]));
        choices.formats.suffixes << QStringLiteral("frd");
        // The position in the circuit, which can differ from the filter's index: if only the
        // second driver has a file, filter 0 holds driver 1.
        choices.frd_drivers.push_back(i);
    }
    if (any_file) {
        choices.formats.filters << QStringLiteral("Звуковое давление суммы, FRD (*.frd)");
        choices.formats.suffixes << QStringLiteral("frd");
        choices.frd_drivers.push_back(std::nullopt);
    }
    // These two stay last, in this order: Export_text finds them by counting on from the FRD
    // entries.
    choices.formats.filters << QStringLiteral("Входной импеданс, ZMA (*.zma)")
                            << QStringLiteral("Все характеристики, CSV (*.csv)");
    choices.formats.suffixes << QStringLiteral("zma") << QStringLiteral("csv");
    return choices;
}

std::optional<std::string> Export_text(const Response_document& document, int format) {
    const Response_state& state = document.State();
    if (!state.circuit || state.calculated.empty() || format < 0)
        return std::nullopt;
    const Export_choices choices = Export_choices_of(document);
    std::vector<double> frequencies;
    for (const Response_point& point : state.calculated)
        frequencies.push_back(point.frequency);
    try {
        // The sweep is computed anew from the design; the curves on show give only its
        // frequencies.
        const Sweep_export sweep =
            Sweep_export_of(document.Current_design(), state.parts, frequencies);
        const auto frd_count = static_cast<int>(choices.frd_drivers.size());
        if (format < frd_count)
            return Frd_text(sweep, choices.frd_drivers[static_cast<std::size_t>(format)]);
        // With two drivers' files, 0 and 1 are the drivers, 2 the sum, 3 ZMA and 4 CSV; a higher
        // number gives nothing.
        if (format == frd_count)
            return Zma_text(sweep);
        if (format == frd_count + 1)
            return Csv_text(sweep);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void Export_response(User_interaction& interaction, QWidget* parent,
                     const Response_document& document, Last_save& last) {
    const Response_state& state = document.State();
    if (!state.circuit || state.calculated.empty())
        return;
    const Export_choices choices = Export_choices_of(document);
    // The list shortens when a driver loses its file, so a remembered index may lie past its end
    // and could not pick a suffix below.
    if (last.format >= choices.formats.suffixes.size())
        last.format = 0;
    const QString name = Offered_file_name(*state.circuit) + QLatin1Char('.') +
                         choices.formats.suffixes[last.format];
    const auto target = Ask_save_target(interaction, parent, choices.formats, name, last);
    if (!target)
        return;
    const auto text = Export_text(document, target->format);
    // The text is tested first, so a failed sweep never reaches the file; both failures show the
    // same message.
    if (!text || Save_report_file(target->path, *text) != Save_outcome::saved)
        interaction.Show_error(parent, export_not_saved.arg(target->path));
}

} // namespace velmora
