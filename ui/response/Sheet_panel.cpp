/*
 * Keeps the amplifier power field and the document in step, and turns the design shown into a
 * saved sheet. Typing goes from the field to the document, and the document's changed signal
 * brings its state back to the field and the button. A click checks that state, asks for a target
 * and hands path and format to Save_sheet, which reads the design afresh from the document. The
 * panel keeps no power of its own, so the field's text reaches the sheet only through the
 * document.
 */
#include "Sheet_panel.h"

#include "Build_sheet.h"
#include "Build_sheet_pdf.h"
#include "Circuit_schematic.h"
#include "Circuit_table.h"
#include "Driver_texts.h"
#include "Network_drawing.h"
#include "Report_file.h"
#include "Resistor_power.h"
#include "Response_document.h"
#include "Response_texts.h"
#include "Save_in_format.h"
#include "User_interaction.h"
#include "Window_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora {
namespace {

const QString amplifier_caption = QStringLiteral("Усилитель, Вт");
const QString amplifier_unread =
    QStringLiteral("Поле «Усилитель, Вт»: введите мощность больше 0, например 100.");
const QString sheet_not_saved = QStringLiteral("Не удалось сохранить файл \"%1\".");
// Descriptions and suffixes pair up by position, and Save_sheet_MenuClick takes position 1 for
// CSV, so adding or moving a format needs a change there too.
const File_formats sheet_formats{
    QStringLiteral("Сохранение листа сборки"),
    {QStringLiteral("Документы PDF (*.pdf)"), QStringLiteral("Таблицы CSV (*.csv)")},
    {QStringLiteral("pdf"), QStringLiteral("csv")}};

} // namespace

Sheet_panel::Sheet_panel(Response_document& document, User_interaction& interaction,
                         QWidget* parent)
    : QWidget(parent), document(document), interaction(interaction) {
    // The widgets are created without a parent; the layouts hand them to the panel, which then
    // deletes them.
    amplifier = new QLineEdit;
    amplifier->setObjectName(QStringLiteral("Amplifier_power"));
    amplifier->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000,000")) + 12);
    sheet_button = new QPushButton(QStringLiteral("&Лист сборки..."));
    sheet_button->setObjectName(QStringLiteral("Save_sheet"));
    auto* label = new QLabel(QStringLiteral("&Усилитель, Вт:"));
    label->setBuddy(amplifier);
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(label, amplifier);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(sheet_button);

    // textEdited fires for the user's typing but not for setText, so the write in Show does not
    // come back here as an edit. Zero, negative or unreadable text clears the power instead of
    // leaving the former one in force: when 100 is replaced by 0, no power is stored.
    connect(amplifier, &QLineEdit::textEdited, this, [this](const QString& text) {
        const auto watts = Field_number(text, this->document.State().decimal_separator);
        this->document.Set_amplifier_power(watts && *watts > 0 ? *watts : std::optional<double>());
    });
    connect(sheet_button, &QPushButton::clicked, this, &Sheet_panel::Save_sheet_MenuClick);
    connect(&document, &Response_document::changed, this, &Sheet_panel::Show);
    Show();
}

QList<QWidget*> Sheet_panel::Controls() const {
    return {amplifier, sheet_button};
}

// The field shows the power in force unless it holds what the user is typing:
// a power set otherwise (an opened project) replaces the text.
void Sheet_panel::Show() {
    const Response_state& state = document.State();
    sheet_button->setEnabled(state.circuit.has_value());
    const auto typed = Field_number(amplifier->text(), state.decimal_separator);
    // Comparing numbers, not text, lets a focused field keep its own spelling of the power in
    // force: 100 typed with the state at 100 stays, while a project that brings 50 replaces it.
    // With no power in force the text is left alone, so unreadable input remains there to be
    // corrected.
    if (state.amplifier_power_w && (!amplifier->hasFocus() || typed != state.amplifier_power_w)) {
        const QSignalBlocker quiet(amplifier);
        amplifier->setText(Field_text(*state.amplifier_power_w, state.decimal_separator));
    }
}

// Needs a circuit in the state, which is dereferenced here without a test; Save_sheet checks for
// it, and for the power, before calling.
Sheet_page_content Sheet_panel::Page_content() const {
    const Response_state& state = document.State();
    const Design design = document.Current_design();
    const std::string separator = state.decimal_separator.toStdString();
    const Sheet_parts sheet = Sheet_parts_of(design);
    const Shown_results& circuit = *state.circuit;
    Sheet_page_content content;
    QString frequencies = circuit.frequency_text;
    if (Mode_of_circuit(circuit.number).three_way)
        frequencies += QStringLiteral(" и ") + circuit.mf_frequency_text;
    // The three strings go in through a single arg call, so a percent sign inside one of them is
    // not taken for a place marker.
    content.title = QStringLiteral("Лист сборки. Схема %1. %2, R = %3 Ом, f = %4 Гц")
                        .arg(circuit.number)
                        .arg(QString::fromUtf8(Mode_of_circuit(circuit.number).name),
                             circuit.impedance_text, frequencies);
    const double watts = design.amplifier_power_w;
    content.amplifier_line =
        QStringLiteral("Мощность резисторов — наибольшая на синусе %1 В (%2 Вт на %3 Ом) от "
                       "10 Гц до 40 кГц%4.")
            .arg(Number_text(Amplifier_voltage(design), 1, state.decimal_separator),
                 Field_text(watts, state.decimal_separator), circuit.impedance_text,
                 state.series ? QStringLiteral(", со стандартными деталями") : QString());
    // The two lists run in parallel: the power at i belongs to the part at i.
    for (std::size_t i = 0; i < sheet.parts.size(); ++i)
        content.parts.push_back(Printed_part_of(sheet.parts[i], sheet.powers[i], separator));
    content.circuit_svg = Marked_circuit_svg(circuit.number);
    for (std::size_t i = 0; i < Driver_count(design); ++i) {
        content.drivers << QString::fromStdString(Driver_text(design, i, separator));
        // A driver without a drawing is left out of both lists, so captions stay matched to
        // networks yet carry the driver's own number: if only the second driver has a drawing, the
        // single caption says BA2.
        if (const auto svg = Driver_network_svg(sheet.parts, i)) {
            content.networks.push_back(QByteArray::fromStdString(*svg));
            content.network_captions
                << QStringLiteral("BA%1: между фильтром и головкой").arg(i + 1);
        }
    }
    return content;
}

bool Sheet_panel::Save_sheet(const QString& path, Sheet_format format) const {
    if (!document.State().circuit || !document.State().amplifier_power_w)
        return false;
    const QByteArray bytes =
        format == Sheet_format::pdf
            ? Build_sheet_pdf(Page_content())
            : QByteArray::fromStdString(Parts_csv(Sheet_parts_of(document.Current_design())));
    // An empty result counts as a failure and stops before Save_report_file, so nothing is written
    // to the path.
    return !bytes.isEmpty() && Save_report_file(path, bytes.toStdString()) == Save_outcome::saved;
}

void Sheet_panel::Save_sheet_MenuClick() {
    const Response_state& state = document.State();
    if (!state.circuit)
        return;
    // Tested before asking for a file, so the user learns of the unread power without first
    // choosing a name.
    if (!state.amplifier_power_w) {
        interaction.Show_error(window(), amplifier_unread);
        return;
    }
    const QString name = Offered_file_name(*state.circuit) + QStringLiteral(", лист сборки.pdf");
    const auto target = Ask_save_target(interaction, window(), sheet_formats, name, last_sheet);
    if (!target)
        return;
    const auto format = target->format == 1 ? Sheet_format::csv : Sheet_format::pdf;
    if (!Save_sheet(target->path, format))
        interaction.Show_error(window(), sheet_not_saved.arg(target->path));
}

} // namespace velmora
