/*
 * Writes the document's read-outs as text and keeps one label in step with them. Readouts_text
 * joins up to three blocks, for the calculated parts, the standard parts and the sound; the first
 * two come from the same helper, so they read alike. On each change of the document the panel
 * takes the whole text anew and hides itself when it is empty.
 */
#include "Readouts_panel.h"

#include "Response_document.h"
#include "Response_texts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {
namespace {

QString Lines_of(const Response_state& state, const Readouts& readouts) {
    const QString& separator = state.decimal_separator;
    QStringList lines;
    // A lone driver has no neighbour to cross, so it gets its half-power frequency; with more
    // drivers this line is left out and the crossings below take over.
    if (state.drivers.size() == 1)
        lines << (readouts.half_power ? QStringLiteral("Частота среза (−3 дБ): %1 Гц")
                                            .arg(Number_text(*readouts.half_power, 1, separator))
                                      : QStringLiteral("Уровень −3 дБ не достигается"));
    // Crossing i lies between drivers i and i + 1: three drivers give two lines, 0 with 1 and 1
    // with 2.
    for (std::size_t i = 0; i < readouts.crossings.size(); ++i) {
        const QString pair = Driver_name(*state.drivers[i]) + QStringLiteral(" и ") +
                             Driver_name(*state.drivers[i + 1]) + QStringLiteral(": ");
        const auto& crossing = readouts.crossings[i];
        lines << pair + (crossing ? QStringLiteral("%1 Гц, %2 дБ")
                                        .arg(Number_text(crossing->frequency, 1, separator),
                                             Number_text(crossing->level, 2, separator))
                                  : QStringLiteral("не пересекаются"));
    }
    return lines.join(QLatin1Char('\n'));
}

// The crossings of the drivers' sound, where a file gives them, and the
// sum's flatness.
QString Sound_lines(const Response_state& state) {
    const QString& separator = state.decimal_separator;
    QStringList lines{QStringLiteral("Звуковое давление:")};
    const Acoustic_analysis& analysis = state.sound_analysis;
    // A pair without a crossing is left out here, where Lines_of says so in words. The second
    // bound keeps i + 1 inside the drivers whatever the length of the analysis.
    for (std::size_t i = 0; i < analysis.crossings.size() && i + 1 < state.drivers.size(); ++i)
        if (const auto& crossing = analysis.crossings[i])
            lines << Driver_name(*state.drivers[i]) + QStringLiteral(" и ") +
                         Driver_name(*state.drivers[i + 1]) +
                         QStringLiteral(": %1 Гц, %2 дБ")
                             .arg(Number_text(crossing->frequency, 1, separator),
                                  Number_text(crossing->level, 2, separator));
    if (analysis.sum_deviation_db)
        lines << QStringLiteral("Неравномерность суммы 200 Гц – 10 кГц: %1 дБ")
                     .arg(Number_text(*analysis.sum_deviation_db, 1, separator));
    // A single line means the heading alone, so the whole block is dropped.
    return lines.size() > 1 ? lines.join(QLatin1Char('\n')) : QString();
}

} // namespace

QString Readouts_text(const Response_state& state) {
    if (!state.circuit || state.calculated.empty()) // nothing solved: a field not read
        return QString();
    QString text =
        QStringLiteral("Расчётные детали:\n") + Lines_of(state, state.calculated_readouts);
    if (state.standard)
        text +=
            QStringLiteral("\nСтандартные детали:\n") + Lines_of(state, state.standard_readouts);
    if (const QString sound = Sound_lines(state); !sound.isEmpty())
        text += QLatin1Char('\n') + sound;
    return text;
}

Readouts_panel::Readouts_panel(Response_document& document, QWidget* parent)
    : QGroupBox(QStringLiteral("&Отсчёты"), parent), document(document) {
    text = new QLabel;
    text->setObjectName(QStringLiteral("Readouts"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow the interaction flags: setting those gives a selectable label click focus only,
    // and Tab would pass it by.
    text->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    connect(&document, &Response_document::changed, this, [this] {
        const QString readouts = Readouts_text(this->document.State());
        text->setText(readouts);
        setVisible(!readouts.isEmpty());
    });
    // No text is fetched at construction; the first change signal decides whether the group
    // appears.
    setVisible(false);
}

} // namespace velmora
