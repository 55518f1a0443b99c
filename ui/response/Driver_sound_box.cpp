/*
 * Builds a folding group of controls for a driver's acoustic settings, fills them from a
 * Driver_acoustics and reads them back into one. Fill writes the texts and choices and ends in
 * Show, which updates what depends on the file. Read checks the texts against field_rules and
 * writes to the caller's structure once they have all passed. The table, the edits and the
 * captions share the Field enum as their index. What the user changes leaves as the edited signal,
 * while filling from code stays silent, so a fill does not come back as an edit.
 */
#include "Driver_sound_box.h"

#include "Driver_acoustics.h"
#include "Response_document.h"
#include "Response_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {
namespace {

// Each field's caption with its key, its name in a message, the range it
// takes, an example, and whether it may be left empty.
struct Field_rule {
    const char* caption;
    const char* name;
    double lowest, highest;
    const char* example;
    // An empty field accepted this way reaches the acoustics as an unset optional, not as zero.
    bool may_be_empty;
    // Returned whole as the message, so its numbers must be kept equal to lowest and highest by
    // hand.
    const char* range_text;
};
// Indexed by Field, so the rows must stay in the order of that enum: shift, offset, low_tail,
// high_tail, width. Both ends of a range are accepted.
constexpr Field_rule field_rules[] = {
    {"&Чувствительность, дБ:", "чувствительность", -40, 40, "3", false,
     "Сдвиг чувствительности: от −40 до 40 дБ."},
    {"Сме&щение, мм:", "смещение", -2000, 2000, "25", false, "Смещение: от −2000 до 2000 мм."},
    {"Спад ниже файла, д&Б/окт:", "спад ниже", 0, 48, "12", true,
     "Спад: от 0 до 48 дБ/окт; пустое поле продолжает наклон файла."},
    {"Спад в&ыше файла, дБ/окт:", "спад выше", 0, 48, "12", true,
     "Спад: от 0 до 48 дБ/окт; пустое поле продолжает наклон файла."},
    {"Шир&ина экрана, мм:", "ширина", 50, 2000, "200", false, "Ширина экрана: от 50 до 2000 мм."},
};

// Problem_text knows a "not a number" message by the words before %1, so the literal in Read must
// begin with the same words.
const QString enter_a_number = QStringLiteral("Введите число, например %1.");

const QString no_phase_note = QStringLiteral("В файле нет фазы: берётся минимальная.");

} // namespace

Driver_sound_box::Driver_sound_box(QWidget* parent) : QWidget(parent) {
    toggle = new QToolButton;
    toggle->setObjectName(QStringLiteral("Sound_toggle"));
    toggle->setText(QStringLiteral("Звуковое да&вление"));
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(Qt::RightArrow);
    connect(toggle, &QToolButton::toggled, this, &Driver_sound_box::Open);

    box = new QWidget;
    file_button = new QPushButton(QStringLiteral("Файл FR&D..."));
    file_button->setObjectName(QStringLiteral("Frd_file"));
    file_name = new QLabel;
    file_name->setObjectName(QStringLiteral("Frd_file_name"));
    connect(file_button, &QPushButton::clicked, this, &Driver_sound_box::file_wanted);
    phase_choice = new QComboBox;
    phase_choice->setObjectName(QStringLiteral("Phase_choice"));
    phase_choice->addItems({QStringLiteral("из файла"), QStringLiteral("минимальная")});
    auto* phase_label = new QLabel(QStringLiteral("Фа&за:"));
    phase_label->setBuddy(phase_choice);
    phase_note = new QLabel(no_phase_note);
    phase_note->setObjectName(QStringLiteral("Phase_note"));
    phase_note->setWordWrap(true);
    // Connected after addItems: the first item added to an empty combo box becomes current, which
    // would emit edited during construction.
    connect(phase_choice, &QComboBox::currentIndexChanged, this, &Driver_sound_box::edited);
    baffle = new QCheckBox(QStringLiteral("Ступенька &экрана"));
    baffle->setObjectName(QStringLiteral("Baffle_step"));
    // Fill blocks this signal, and therefore sets the width field's enabled state itself.
    connect(baffle, &QCheckBox::toggled, this, [this](bool on) {
        fields[width]->setEnabled(on);
        emit edited();
    });
    for (int field = 0; field < field_count; ++field)
        Make_field(static_cast<Field>(field));
    // Matches the baffle box, which starts unchecked and so has sent no toggled signal.
    fields[width]->setEnabled(false);

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(file_button, 0, 0);
    grid->addWidget(file_name, 0, 1, 1, 2);
    int row = 1;
    const auto add_field = [&](Field field) {
        grid->addWidget(captions[field], row, 0);
        grid->addWidget(fields[field], row++, 1);
    };
    add_field(shift);
    add_field(offset);
    grid->addWidget(phase_label, row, 0);
    grid->addWidget(phase_choice, row++, 1, 1, 2);
    grid->addWidget(phase_note, row++, 0, 1, 3);
    add_field(low_tail);
    add_field(high_tail);
    grid->addWidget(baffle, row++, 0, 1, 3);
    add_field(width);
    // The number fields end in column 1; the stretch in column 2 takes the spare width and keeps
    // them beside their captions.
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(toggle);
    layout->addWidget(box);
    box->hide();
    phase_note->hide();
}

QLineEdit* Driver_sound_box::Make_field(Field field) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("Sound_field_%1").arg(field));
    edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000,000")) + 12);
    auto* caption = new QLabel(QString::fromUtf8(field_rules[field].caption));
    caption->setBuddy(edit);
    fields[field] = edit;
    captions[field] = caption;
    // textEdited comes from typing and not from setText, which is what lets Fill write the texts
    // without a blocker.
    connect(edit, &QLineEdit::textEdited, this, &Driver_sound_box::edited);
    return edit;
}

// Serves both the toggle's signal and calls from code. Open(true) on a folded box checks the
// toggle, whose signal runs Open(true) again; the inner call finds the states equal and goes no
// deeper, and the outer one repeats the same settings without effect.
void Driver_sound_box::Open(bool open) {
    if (toggle->isChecked() != open)
        toggle->setChecked(open); // comes back here
    box->setVisible(open);
    toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
}

QList<QWidget*> Driver_sound_box::Controls() const {
    return {toggle,           file_button,       fields[shift], fields[offset], phase_choice,
            fields[low_tail], fields[high_tail], baffle,        fields[width]};
}

void Driver_sound_box::Fill(const Driver_acoustics& acoustics, const QString& separator) {
    const auto tail_text = [&](const std::optional<double>& slope) {
        return slope ? Field_text(*slope, separator) : QString();
    };
    fields[shift]->setText(Field_text(acoustics.sensitivity_shift_db, separator));
    fields[offset]->setText(Field_text(acoustics.offset_mm, separator));
    fields[low_tail]->setText(tail_text(acoustics.tails.low_db_per_octave));
    fields[high_tail]->setText(tail_text(acoustics.tails.high_db_per_octave));
    // Without a baffle width the field shows 250 but is disabled, and Read skips it, so 250 enters
    // the acoustics after the user checks the box.
    fields[width]->setText(Field_text(acoustics.baffle_width_mm.value_or(250), separator));
    // Unblocked, the phase setter would emit edited while the baffle box still held its previous
    // state.
    const QSignalBlocker quiet_phase(phase_choice), quiet_baffle(baffle);
    phase_choice->setCurrentIndex(static_cast<int>(acoustics.phase));
    baffle->setChecked(acoustics.baffle_width_mm.has_value());
    fields[width]->setEnabled(baffle->isChecked());
    // A driver without a file leaves the box as it stands, open or folded.
    if (acoustics.frd)
        Open(true);
    Show(acoustics);
}

void Driver_sound_box::Show(const Driver_acoustics& acoustics) {
    file_name->setText(acoustics.frd ? QString::fromStdString(acoustics.file_name)
                                     : QStringLiteral("нет файла"));
    // With no file the phase can still be chosen; a file without measured phase locks the choice
    // and shows the note.
    const bool phase_in_file = !acoustics.frd || acoustics.frd->measured_phase;
    phase_choice->setEnabled(phase_in_file);
    phase_note->setVisible(!phase_in_file);
    const QSignalBlocker quiet(phase_choice);
    // This may differ from the stored choice. When the box is disabled Read leaves the stored
    // phase alone, so showing another one here does not overwrite it.
    phase_choice->setCurrentIndex(static_cast<int>(Phase_in_use(acoustics)));
}

QString Driver_sound_box::Problem_text(const Unread_field& unread) {
    // For the field "ширина" the reason "Введите число, например 200." matches and becomes "Поле
    // «ширина»: введите число, например 200."; a range text does not match and is returned as it
    // is.
    if (!unread.reason.startsWith(enter_a_number.left(enter_a_number.indexOf('%'))))
        return unread.reason;
    QString reason = unread.reason;
    reason[0] = reason[0].toLower();
    return QStringLiteral("Поле «%1»: %2").arg(unread.field, reason);
}

std::optional<Unread_field> Driver_sound_box::Read(Driver_acoustics& acoustics) const {
    // Values are gathered here first, so a refusal at a later field leaves the acoustics
    // unchanged.
    std::optional<double> values[field_count];
    for (int field = 0; field < field_count; ++field) {
        const Field_rule& rule = field_rules[field];
        // With the box off, even unreadable text in the width is ignored, and the unset value
        // clears baffle_width_mm below.
        if (field == width && !baffle->isChecked())
            continue;
        const QString text = fields[field]->text().trimmed();
        if (text.isEmpty() && rule.may_be_empty)
            continue;
        const auto value = Window_field_number(text);
        const QString name = QString::fromUtf8(rule.name);
        if (!value)
            return Unread_field{
                name,
                QStringLiteral("Введите число, например %1.").arg(QString::fromUtf8(rule.example))};
        // Written as a negation so that a NaN, for which both comparisons are false, is refused
        // too.
        if (!(*value >= rule.lowest && *value <= rule.highest))
            return Unread_field{name, QString::fromUtf8(rule.range_text)};
        values[field] = value;
    }
    // Shift and offset may not be empty, so the loop has either set both or returned already.
    acoustics.sensitivity_shift_db = *values[shift];
    acoustics.offset_mm = *values[offset];
    acoustics.tails = {values[low_tail], values[high_tail]};
    acoustics.baffle_width_mm = values[width];
    if (phase_choice->isEnabled())
        acoustics.phase = static_cast<Phase_choice>(phase_choice->currentIndex());
    return std::nullopt;
}

} // namespace velmora
