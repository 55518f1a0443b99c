/*
 * Builds one driver's panel of fields, fills it from the document and turns each edit into a new
 * design for the document. An edit runs Apply, which copies the driver's design, lays the widgets'
 * choices over it and passes it to Submit; Submit has Read_fields check the typed numbers,
 * prepares the acoustics where needed and calls Set_driver. The file choosers and the voice coil
 * choice change the copy themselves and join the same path at Submit. The document's changed
 * signal comes back to Show, which updates texts and visibility but leaves the typed fields alone,
 * so typing is not disturbed.
 */
#include "Driver_panel.h"

#include "Driver_sound_box.h"
#include "Frd_reader.h"
#include "Impedance_fit.h"
#include "Network_values.h"
#include "Response_document.h"
#include "Response_texts.h"
#include "User_interaction.h"
#include "Zma_reader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {
namespace {

// The captions of the fields, with their keys, and what a field that cannot
// be read is called in its message.
struct Field_caption {
    // The letter after & becomes the Alt shortcut that moves the focus to the field, through the
    // label's buddy.
    const char* caption;
    const char* name;
};
// Indexed by Field, so the rows must stand in the order of that enum: re, le, fs, qes, qms,
// zobel_k, pad_db. A row out of place would put the wrong caption on a field and the wrong name in
// its message.
constexpr Field_caption field_captions[] = {
    {"&Re, Ом:", "Re"}, {"&Le, мГн:", "Le"}, {"&fs, Гц:", "fs"},     {"Q&es:", "Qes"},
    {"Q&ms:", "Qms"},   {"&k:", "k"},        {"&дБ:", "ослабление"},
};

// A box as narrow as ten characters where the column is narrow.
void Let_shrink(QComboBox* choice) {
    // With this policy the size hint follows the minimum length set below instead of the longest
    // item, so long item texts do not widen the panel.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(10);
}

// The panel's own message names the field. The shorter one goes into Unread_field, which carries
// the name separately.
const QString not_a_number = QStringLiteral("Поле «%1»: введите число, например %2.");
const QString enter_a_number = QStringLiteral("Введите число, например %1.");

// "расхождение 3,2 %": how far the fitted model misses the file, as
// 100·Fit_misfit, the root mean square of |ln(Z_fit / Z_measured)|: about the
// per cent by which |Z| misses, a phase error of 0,01 rad counting as 1 %.
QString Misfit_text(const Driver_model& model, const QString& separator) {
    // The fitted parameters are dereferenced unchecked, so the caller must know that the fit
    // succeeded. A misfit of 0.032 gives "3,2 %" with a comma as separator; one that is not finite
    // adds no text at all.
    const double misfit = Fit_misfit(*model.fitted, model.measured);
    if (!std::isfinite(misfit))
        return QString();
    return QStringLiteral("; расхождение %1 %").arg(Number_text(100 * misfit, 1, separator));
}

// What the file gave, in one line. Empty unless the document's model is a measured one with
// samples, and Show hides the label then. A failed fit gives its reason instead of the values.
QString Fitted_text(const Driver_model& model, const QString& separator) {
    if (model.kind != Driver_model_kind::measured || model.measured.samples.empty())
        return QString();
    // The general refusal, or none, is replaced by a fixed sentence; a more particular refusal is
    // shown as it is, followed by the note that the networks are unavailable.
    if (!model.fitted)
        return model.fit_refusal.empty() || model.fit_refusal == fit_refusal
                   ? QStringLiteral("По файлу параметры не подобраны: цепи недоступны.")
                   : QString::fromStdString(model.fit_refusal) +
                         QStringLiteral(" Цепи недоступны.");
    const Driver_parameters& p = *model.fitted;
    QString text =
        QStringLiteral("По файлу: Re %1 Ом, Le %2 мГн")
            .arg(Number_text(p.re_ohm, 2, separator), Number_text(p.le_mH, 3, separator));
    if (p.resonance)
        text += QStringLiteral(", fs %1 Гц, Qes %2, Qms %3")
                    .arg(Number_text(p.resonance->fs_hz, 1, separator),
                         Number_text(p.resonance->qes, 2, separator),
                         Number_text(p.resonance->qms, 2, separator));
    // The two peaks are read by index, so the enclosure is described just when exactly two were
    // found.
    if (p.box && model.peaks_hz.size() == 2)
        text += QStringLiteral(", фазоинвертор fb %1 Гц (пики %2 и %3 Гц)")
                    .arg(Number_text(p.box->fb_hz, 1, separator),
                         Number_text(model.peaks_hz[0], 1, separator),
                         Number_text(model.peaks_hz[1], 1, separator));
    return text + Misfit_text(model, separator);
}

} // namespace

// The field of the first value Parameters_problem refuses, in its order.
Driver_panel::Field Driver_panel::Refused_parameter(const Driver_parameters& p) {
    // NaN and infinity are refused along with zero and negatives. Le alone may be 0. The last
    // return is reached without a check of Qms, so call this for parameters already refused: Re
    // 5.6, Le 0, fs 38 and Qes -0.4 give qes, while faultless ones would give qms.
    const auto positive = [](double value) { return std::isfinite(value) && value > 0; };
    if (!positive(p.re_ohm))
        return re;
    if (!(std::isfinite(p.le_mH) && p.le_mH >= 0))
        return le;
    if (p.resonance && !positive(p.resonance->fs_hz))
        return fs;
    if (p.resonance && !positive(p.resonance->qes))
        return qes;
    return qms;
}

// The document and the interaction are held by reference and must outlive the panel. Build comes
// first, since both Show and Fill_fields use the widgets it makes.
Driver_panel::Driver_panel(Response_document& document, User_interaction& interaction,
                           std::size_t driver, QWidget* parent)
    : QWidget(parent), document(document), interaction(interaction), driver(driver) {
    setObjectName(QStringLiteral("Driver_panel_BA%1").arg(driver + 1));
    Build();
    // Show alone is connected, not Fill_fields: rewriting the fields at each change would replace
    // the text under the user's cursor.
    connect(&document, &Response_document::changed, this, [this] { Show(this->document.State()); });
    Fill_fields();
}

// Makes a field with its label and records both under `field`; the caller places them in a layout,
// which gives them their parent. textEdited is emitted for the user's typing and not for setText,
// so filling a field from code does not run Apply.
QLineEdit* Driver_panel::Make_field(Field field, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromUtf8(name));
    edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000,000")) + 12);
    auto* caption = new QLabel(QString::fromUtf8(field_captions[field].caption));
    caption->setBuddy(edit);
    fields[field] = edit;
    captions[field] = caption;
    connect(edit, &QLineEdit::textEdited, this, &Driver_panel::Apply);
    return edit;
}

// Makes the widgets, lays them out and connects them. Each combo box gets its items before its
// signal is connected: the first item added moves the index from -1 to 0, which would otherwise
// run a handler on a half-built panel.
void Driver_panel::Build() {
    model_choice = new QComboBox;
    model_choice->setObjectName(QStringLiteral("Model_choice"));
    // The index is cast to Driver_model_kind and back, so the items must keep that enum's order.
    model_choice->addItems(
        {QStringLiteral("резистор R"), QStringLiteral("параметры"), QStringLiteral("файл ZMA")});
    Let_shrink(model_choice);
    auto* model_label = new QLabel(QStringLiteral("&Модель:"));
    model_label->setBuddy(model_choice);

    parameters_box = new QWidget;
    auto* grid = new QGridLayout(parameters_box);
    grid->setContentsMargins(0, 0, 0, 0);
    const std::pair<Field, const char*> parameter_fields[] = {
        {re, "Re"}, {le, "Le"}, {fs, "fs"}, {qes, "Qes"}, {qms, "Qms"}};
    int at = 0;
    // Two fields to a row, each taking a label column and an edit column. Le, at 1, goes to row 0,
    // columns 2 and 3; fs, at 2, to row 1, columns 0 and 1; Qms, at 4, stands alone in row 2.
    for (const auto& [field, name] : parameter_fields) {
        QLineEdit* edit = Make_field(field, name);
        grid->addWidget(captions[field], at / 2, (at % 2) * 2);
        grid->addWidget(edit, at / 2, (at % 2) * 2 + 1);
        ++at;
    }

    file_box = new QWidget;
    file_button = new QPushButton(QStringLiteral("&Файл ZMA..."));
    file_button->setObjectName(QStringLiteral("Zma_file"));
    file_name = new QLabel;
    file_name->setObjectName(QStringLiteral("Zma_file_name"));
    fitted = new QLabel;
    fitted->setObjectName(QStringLiteral("Fitted_parameters"));
    fitted->setWordWrap(true);
    voice_coil_choice = new QComboBox;
    voice_coil_choice->setObjectName(QStringLiteral("Voice_coil_choice"));
    // In the order of Coil_model, to which Choose_voice_coil casts the index.
    voice_coil_choice->addItems(
        {QStringLiteral("с потерями (Le, L2, R2)"), QStringLiteral("без потерь (Le)")});
    Let_shrink(voice_coil_choice);
    auto* voice_coil_label = new QLabel(QStringLiteral("Кату&шка:"));
    voice_coil_label->setBuddy(voice_coil_choice);
    auto* file_layout = new QGridLayout(file_box);
    file_layout->setContentsMargins(0, 0, 0, 0);
    file_layout->addWidget(file_button, 0, 0);
    file_layout->addWidget(file_name, 0, 1);
    file_layout->addWidget(voice_coil_label, 1, 0);
    file_layout->addWidget(voice_coil_choice, 1, 1);
    file_layout->addWidget(fitted, 2, 0, 1, 2);
    connect(file_button, &QPushButton::clicked, this, &Driver_panel::Choose_file);
    connect(voice_coil_choice, &QComboBox::currentIndexChanged, this,
            &Driver_panel::Choose_voice_coil);

    zobel = new QCheckBox(QStringLiteral("Цепь &Цобеля"));
    zobel->setObjectName(QStringLiteral("Zobel"));
    notch = new QCheckBox(QStringLiteral("Ре&жекторный контур"));
    notch->setObjectName(QStringLiteral("Notch"));
    networks_note = new QLabel;
    networks_note->setObjectName(QStringLiteral("Networks_note"));
    networks_note->setWordWrap(true);
    auto* zobel_row = new QHBoxLayout;
    zobel_row->addWidget(zobel);
    zobel_row->addStretch(1);
    Make_field(zobel_k, "Zobel_k");
    zobel_row->addWidget(captions[zobel_k]);
    zobel_row->addWidget(fields[zobel_k]);

    pad_box = new QWidget;
    pad_choice = new QComboBox;
    pad_choice->setObjectName(QStringLiteral("Pad_choice"));
    // In the order of Pad_kind; Show also relies on index 0 being the item without a pad.
    pad_choice->addItems({QStringLiteral("нет"), QStringLiteral("L-аттенюатор"),
                          QStringLiteral("резистор последовательно")});
    Let_shrink(pad_choice);
    auto* pad_label = new QLabel(QStringLiteral("&Аттенюатор:"));
    pad_label->setBuddy(pad_choice);
    Make_field(pad_db, "Pad_db");
    auto* pad_row = new QHBoxLayout(pad_box);
    pad_row->setContentsMargins(0, 0, 0, 0);
    pad_row->addWidget(pad_label);
    pad_row->addWidget(pad_choice, 1);
    pad_row->addWidget(captions[pad_db]);
    pad_row->addWidget(fields[pad_db]);

    sound_box = new Driver_sound_box;
    sound_box->setObjectName(QStringLiteral("Sound_box"));
    connect(sound_box, &Driver_sound_box::edited, this, &Driver_panel::Apply);
    connect(sound_box, &Driver_sound_box::file_wanted, this, &Driver_panel::Choose_frd_file);

    problem = new QLabel;
    problem->setObjectName(QStringLiteral("Driver_problem"));
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #b00000"));
    problem->hide();

    auto* model_row = new QHBoxLayout;
    model_row->addWidget(model_label);
    model_row->addWidget(model_choice, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(model_row);
    layout->addWidget(parameters_box);
    layout->addWidget(file_box);
    layout->addLayout(zobel_row);
    layout->addWidget(notch);
    layout->addWidget(networks_note);
    layout->addWidget(pad_box);
    layout->addWidget(sound_box);
    layout->addWidget(problem);

    // The box has already moved when this runs. Choose_file therefore either completes the change
    // to the measured model or puts the box back to the document's kind.
    connect(model_choice, &QComboBox::currentIndexChanged, this, [this](int index) {
        const Driver_model& model = this->document.State().driver_designs[this->driver].model;
        if (index == static_cast<int>(Driver_model_kind::measured) &&
            model.measured.samples.empty()) {
            Choose_file(); // a measured model needs its file first
            return;
        }
        // An empty Re marks parameters not yet entered, so values the user has typed are not
        // overwritten. The fields are filled before Apply, which reads them.
        if (index == static_cast<int>(Driver_model_kind::parameters) &&
            fields[re]->text().isEmpty() && model.fitted)
            Fill_parameters(*model.fitted); // start from what the file gave
        Apply();
    });
    for (QCheckBox* box : {zobel, notch})
        connect(box, &QCheckBox::toggled, this, &Driver_panel::Apply);
    connect(pad_choice, &QComboBox::currentIndexChanged, this, &Driver_panel::Apply);
}

// The controls from top to bottom as they are laid out, hidden and disabled ones included.
QList<QWidget*> Driver_panel::Controls() const {
    QList<QWidget*> controls{model_choice};
    for (const Field field : {re, le, fs, qes, qms})
        controls << fields[field];
    controls << file_button << voice_coil_choice << zobel << fields[zobel_k] << notch << pad_choice
             << fields[pad_db] << sound_box->Controls();
    return controls;
}

// Writes the fields and submits nothing; a caller that wants the values in the document must run
// Apply after it.
void Driver_panel::Fill_parameters(const Driver_parameters& p) {
    const QString& separator = document.State().decimal_separator;
    // A value not given leaves its field empty instead of showing 0. The arguments are evaluated
    // before the call, so the resonance is tested at each use below as well, to keep an empty
    // optional from being read.
    const auto text = [&](double value, bool given) {
        return given ? Field_text(value, separator) : QString();
    };
    fields[re]->setText(text(p.re_ohm, p.re_ohm > 0));
    // Whether Le was given is judged by Re: 0 is a usable Le and cannot itself mean "not given".
    fields[le]->setText(text(p.le_mH, p.re_ohm > 0));
    fields[fs]->setText(text(p.resonance ? p.resonance->fs_hz : 0, p.resonance.has_value()));
    fields[qes]->setText(text(p.resonance ? p.resonance->qes : 0, p.resonance.has_value()));
    fields[qms]->setText(text(p.resonance ? p.resonance->qms : 0, p.resonance.has_value()));
}

// Overwrites every field and choice with the document's design, text that could not be read
// included.
void Driver_panel::Fill_fields() {
    const Response_state& state = document.State();
    const Driver_design& design = state.driver_designs[driver];
    const QString& separator = state.decimal_separator;
    Fill_parameters(design.model.parameters);
    fields[zobel_k]->setText(Field_text(design.networks.zobel_k, separator));
    fields[pad_db]->setText(Field_text(design.pad.attenuation_db, separator));
    // Without the blockers the first choice set would run Apply, which would read the widgets not
    // yet set and write their old values back to the document. They hold to the end of the
    // function.
    const QSignalBlocker quiet_model(model_choice), quiet_zobel(zobel), quiet_notch(notch),
        quiet_pad(pad_choice), quiet_coil(voice_coil_choice);
    model_choice->setCurrentIndex(static_cast<int>(design.model.kind));
    voice_coil_choice->setCurrentIndex(static_cast<int>(design.model.voice_coil));
    zobel->setChecked(design.networks.zobel);
    notch->setChecked(design.networks.notch);
    pad_choice->setCurrentIndex(static_cast<int>(design.pad.kind));
    sound_box->Fill(design.acoustics, separator);
    Show_problem(QString()); // every field as the design has it, and read
    Show(state);
}

// Shows what goes with the model chosen and which networks it allows.
void Driver_panel::Show(const Response_state& state) {
    // The kind comes from the box, the values and the networks' availability from the document. A
    // caller that puts the box back must do so before calling Show.
    const Driver_design& design = state.driver_designs[driver];
    const auto kind = static_cast<Driver_model_kind>(model_choice->currentIndex());
    parameters_box->setVisible(kind == Driver_model_kind::parameters);
    file_box->setVisible(kind == Driver_model_kind::measured);
    file_name->setText(QString::fromStdString(design.model.file_name));
    fitted->setText(Fitted_text(design.model, state.decimal_separator));
    fitted->setVisible(!fitted->text().isEmpty());
    // Each is empty when the network can be used and otherwise holds the reason why not.
    const auto zobel_unavailable = Zobel_unavailable(design.model);
    const auto notch_unavailable = Notch_unavailable(design.model);
    const bool resistor = kind == Driver_model_kind::resistor; // nothing to compensate
    for (QWidget* control :
         {static_cast<QWidget*>(zobel), static_cast<QWidget*>(notch),
          static_cast<QWidget*>(captions[zobel_k]), static_cast<QWidget*>(fields[zobel_k])})
        control->setVisible(!resistor);
    // Disabling leaves the check mark as it is, and Apply still takes it into the design.
    zobel->setEnabled(!zobel_unavailable);
    fields[zobel_k]->setEnabled(!zobel_unavailable);
    notch->setEnabled(!notch_unavailable);
    QStringList notes; // each network's reason, once where both give the same
    // Both must hold a reason before the two texts are compared.
    if (zobel_unavailable && notch_unavailable && *zobel_unavailable == *notch_unavailable)
        notes << QStringLiteral("Цепь Цобеля и режекторный контур недоступны. ") +
                     QString::fromStdString(*zobel_unavailable);
    else {
        if (zobel_unavailable)
            notes << QStringLiteral("Цепь Цобеля недоступна. ") +
                         QString::fromStdString(*zobel_unavailable);
        if (notch_unavailable)
            notes << QStringLiteral("Режекторный контур недоступен. ") +
                         QString::fromStdString(*notch_unavailable);
    }
    networks_note->setText(notes.join(QLatin1Char('\n')));
    networks_note->setVisible(!resistor && !notes.isEmpty());
    pad_box->setVisible(driver > 0); // the first driver sets the level of the others
    sound_box->Show(design.acoustics);
    // Without a pad there is no attenuation to enter, and Read_fields leaves the field unread.
    fields[pad_db]->setEnabled(pad_choice->currentIndex() != 0);
}

void Driver_panel::Show_problem(const QString& text) {
    problem->setText(text);
    problem->setVisible(!text.isEmpty());
}

// Reads the fields the choices use into `design`, with a comma or a point;
// the first that cannot be used is shown and returned, with `design` holding
// what was read before it.
std::optional<Unread_field> Driver_panel::Read_fields(Driver_design& design) {
    // Stops at the first field that fails, so one problem is shown at a time. Fields that the
    // choices do not use are skipped and keep the design's former values, even if their text is
    // not a number.
    const QString& separator = document.State().decimal_separator;
    std::optional<Unread_field> unread;
    // For text that is missing or a number out of range: the panel and the document get the same
    // reason. `read` below is for text that is not a number.
    const auto refuse = [&](Field field, const QString& reason) {
        unread = Unread_field{QString::fromUtf8(field_captions[field].name), reason};
        Show_problem(reason);
    };
    const auto read = [&](Field field, const char* example) -> std::optional<double> {
        const auto value = Window_field_number(fields[field]->text());
        if (!value) {
            const QString name = QString::fromUtf8(field_captions[field].name);
            // The example follows the user's separator: "5.6" is shown as "5,6" where that is a
            // comma.
            const QString number = QString::fromUtf8(example).replace('.', separator);
            unread = Unread_field{name, enter_a_number.arg(number)};
            Show_problem(not_a_number.arg(name, number));
        }
        return value;
    };
    if (design.model.kind == Driver_model_kind::parameters) {
        const auto re_value = read(re, "5.6");
        // Le is read just when Re was. Reading it regardless could replace the message about Re
        // with one about Le. The resonance fields below are chained for the same reason.
        const auto le_value = re_value ? read(le, "0.45") : std::nullopt;
        if (!le_value)
            return unread;
        // The resonance starts out empty, so clearing fs, Qes and Qms removes the one the design
        // had.
        design.model.parameters = {*re_value, *le_value, std::nullopt};
        // Spaces alone count as empty.
        const bool given[] = {!fields[fs]->text().trimmed().isEmpty(),
                              !fields[qes]->text().trimmed().isEmpty(),
                              !fields[qms]->text().trimmed().isEmpty()};
        // The three describe one resonance and are taken together or not at all. With fs and Qms
        // filled the count is 2, and Qes, the first empty one, is named.
        const int count = given[0] + given[1] + given[2];
        if (count != 0 && count != 3) {
            const Field first_empty = !given[0] ? fs : !given[1] ? qes : qms;
            refuse(first_empty, QStringLiteral("Заполните fs, Qes и Qms вместе или оставьте все "
                                               "три поля пустыми."));
            return unread;
        }
        if (count == 3) {
            const auto f = read(fs, "38"), q_e = f ? read(qes, "0.42") : std::nullopt;
            const auto q_m = q_e ? read(qms, "3.1") : std::nullopt;
            if (!q_m)
                return unread;
            design.model.parameters.resonance = Resonance{*f, *q_e, *q_m};
        }
        // Checked once the numbers are all read. Parameters_problem gives the reason but not the
        // field; Refused_parameter finds that, and must test in the same order for the two to
        // agree.
        if (const auto wrong = Parameters_problem(design.model.parameters)) {
            refuse(Refused_parameter(design.model.parameters), QString::fromStdString(*wrong));
            return unread;
        }
    }
    if (design.networks.zobel) {
        const auto k = read(zobel_k, "1.25");
        if (!k)
            return unread;
        // Written as a negation so that NaN, for which every comparison is false, is refused too.
        if (!(*k > 0)) {
            refuse(zobel_k, QStringLiteral("Коэффициент k цепи Цобеля должен быть больше 0."));
            return unread;
        }
        design.networks.zobel_k = *k;
    }
    if (design.pad.kind != Pad_kind::none) {
        const auto db = read(pad_db, "6");
        if (!db)
            return unread;
        // Both ends are allowed, and NaN is refused. The message has its limit as a literal, so a
        // change to largest_pad_db must be made there as well.
        if (!(*db >= 0 && *db <= largest_pad_db)) {
            refuse(pad_db, QStringLiteral("Ослабление аттенюатора: от 0 до 30 дБ."));
            return unread;
        }
        design.pad.attenuation_db = *db;
    }
    // Read last, so a problem in the fields above is reported before one in the sound box.
    if (auto sound_unread = sound_box->Read(design.acoustics)) {
        Show_problem(Driver_sound_box::Problem_text(*sound_unread));
        return sound_unread;
    }
    return std::nullopt;
}

// A field that cannot be read takes no part: the document is told which, so
// that nothing goes on with the value it held before.
void Driver_panel::Apply() {
    // Starts from the document's copy so that what has no widget here, such as the measured
    // samples and the fit, is carried over.
    Driver_design design = document.State().driver_designs[driver];
    design.model.kind = static_cast<Driver_model_kind>(model_choice->currentIndex());
    design.networks.zobel = zobel->isChecked();
    design.networks.notch = notch->isChecked();
    design.pad.kind = static_cast<Pad_kind>(pad_choice->currentIndex());
    Submit(design);
}

// Reads the fields into `design` and gives it to the document. The file's
// phase is prepared again only when what it depends on has changed: the
// minimum phase takes a few milliseconds, too long for every keystroke of the
// other fields.
void Driver_panel::Submit(Driver_design& design) {
    // Refers to the document's state, not to a copy: the comparison with it must be done before
    // Set_driver replaces the design.
    const Driver_acoustics& before = document.State().driver_designs[driver].acoustics;
    const auto unread = Read_fields(design);
    // Read_fields has shown the problem if there was one; an old message is cleared once every
    // field in use can be read.
    if (!unread)
        Show_problem(QString());
    Driver_acoustics& acoustics = design.acoustics;
    const bool changed = acoustics.phase != before.phase ||
                         acoustics.tails.low_db_per_octave != before.tails.low_db_per_octave ||
                         acoustics.tails.high_db_per_octave != before.tails.high_db_per_octave;
    // Without a sound pressure file there is nothing to prepare. Empty samples mean that the
    // present file has not been prepared yet, as after Choose_frd_file.
    if (acoustics.frd && (changed || acoustics.used.samples.empty()))
        Prepare_acoustics(acoustics);
    // The design is handed over even with an unread field; `unread` tells the document which one.
    document.Set_driver(driver, design, unread);
}

// The file fitted again with the voice coil chosen.
void Driver_panel::Choose_voice_coil(int index) {
    // Without samples there is nothing to fit, but the choice is still stored, and Choose_file
    // fits with it once a file is read.
    Driver_design design = document.State().driver_designs[driver];
    design.model.voice_coil = static_cast<Coil_model>(index);
    if (!design.model.measured.samples.empty())
        Fit_measured(design.model);
    Submit(design);
}

// Reads a measured impedance and fits the parameters to it; a file that
// cannot be used is named with its problem and changes nothing.
void Driver_panel::Choose_file() {
    // Reached from the button and from the model box. In the second case the box already shows the
    // file model, which is why each way out without a file sets it back.
    const QString path = interaction.Ask_open_file_name(
        this, {QStringLiteral("Файл импеданса головки"),
               {QStringLiteral("Измерения импеданса (*.zma *.ZMA *.txt)"),
                QStringLiteral("Все файлы (*)")},
               QString()});
    // Taken after the dialog closes, so that it is the document's present design.
    Driver_design design = document.State().driver_designs[driver];
    if (path.isEmpty()) {
        // Blocked, as going back is not an edit and must not run Apply. The handler does not run
        // then, so Show is called by hand to bring back the fields of the former kind.
        const QSignalBlocker quiet(model_choice);
        model_choice->setCurrentIndex(static_cast<int>(design.model.kind));
        Show(document.State());
        return;
    }
    const QString name = QFileInfo(path).fileName();
    // encodeName turns the path into the system's file name encoding, so names with Cyrillic
    // letters can be opened where that encoding has them.
    const auto read = Read_zma_file(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (const auto* error = std::get_if<Text_error>(&read)) {
        interaction.Show_error(this, QStringLiteral("Файл «%1» не прочитан. %2")
                                         .arg(name, QString::fromStdString(error->message)));
        const QSignalBlocker quiet(model_choice);
        model_choice->setCurrentIndex(static_cast<int>(design.model.kind));
        Show(document.State());
        return;
    }
    design.model.kind = Driver_model_kind::measured;
    design.model.measured = std::get<Measured_impedance>(read);
    // The samples must be in the model before the fit, which works on them.
    Fit_measured(design.model);
    design.model.file_name = name.toStdString();
    {
        // The document has no samples yet if this is its first file; a signal from the box would
        // then find none and ask for a file again.
        const QSignalBlocker quiet(model_choice);
        model_choice->setCurrentIndex(static_cast<int>(Driver_model_kind::measured));
    }
    Submit(design);
}

// Reads a driver's measured sound pressure; a file that cannot be used is
// named with its problem and changes nothing.
void Driver_panel::Choose_frd_file() {
    const QString path = interaction.Ask_open_file_name(
        this, {QStringLiteral("Файл звукового давления головки"),
               {QStringLiteral("Измерения звукового давления (*.frd *.FRD *.txt)"),
                QStringLiteral("Все файлы (*)")},
               QString()});
    // No choice in the panel was moved to get here, so a cancelled dialog has nothing to put back.
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    // Not const, so that the samples can be moved into the design below instead of copied.
    auto read = Read_frd_file(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (const auto* error = std::get_if<Text_error>(&read)) {
        interaction.Show_error(this, QStringLiteral("Файл «%1» не прочитан. %2")
                                         .arg(name, QString::fromStdString(error->message)));
        return;
    }
    Driver_design design = document.State().driver_designs[driver];
    design.model.kind = static_cast<Driver_model_kind>(model_choice->currentIndex());
    design.networks.zobel = zobel->isChecked();
    design.networks.notch = notch->isChecked();
    design.pad.kind = static_cast<Pad_kind>(pad_choice->currentIndex());
    design.acoustics.frd = std::move(std::get<Measured_response>(read));
    design.acoustics.file_name = name.toStdString();
    // The phase and the tails may be the same as before, and Submit would then keep the curve of
    // the former file; emptying it makes Submit prepare the new one.
    design.acoustics.used = {}; // prepared anew for the new file
    sound_box->Open(true);
    Submit(design);
}

} // namespace velmora
