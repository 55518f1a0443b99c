/*
 * Moves the design between the window and project files: those the user names and one last-design
 * file. Saving joins the document's design and role settings with the numbers read from the last
 * calculated circuit's texts. Opening goes the other way, through a trial calculation, then the
 * document and the driver fields, then the main window. The kept inputs tie the two together: they
 * follow each calculated circuit, outlive it when it goes, and can also come from the restored
 * file. Restoring applies the drivers and choices but leaves the main window's fields alone.
 */
#include "Project_panel.h"

#include "Calculation.h"
#include "Circuit_table.h"
#include "Drivers_panel.h"
#include "Program_settings.h"
#include "Project_file.h"
#include "Report_file.h"
#include "Response_document.h"
#include "Response_texts.h"
#include "Save_dialog_folder.h"
#include "Save_report.h"
#include "StrToFloat.h"
#include "User_interaction.h"
#include "Window_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {
namespace {

const QStringList project_filters{QStringLiteral("Проекты Velmora (*.velmora)"),
                                  QStringLiteral("Все файлы (*)")};
const QString not_saved = QStringLiteral("Не удалось сохранить файл \"%1\".");
const QString not_opened = QStringLiteral("Проект «%1» не открыт. %2");
const QString unread_not_saved = QStringLiteral("Проект не сохранён. %1");

// Goes through Qt's own file name encoding, so the standard library gets the bytes Qt itself would
// use for a name with Cyrillic letters.
std::filesystem::path File_path(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A field's text as the number it reads as: as typed where it is a plain
// number, else as the calculation read it.
double Number_of(const QString& text, const QString& separator) {
    if (const auto value = Field_number(text, separator))
        return *value;
    return static_cast<double>(Read_float(text.toStdString(), separator.toStdString()));
}

Project_inputs Inputs_of(const Shown_results& circuit, const QString& separator) {
    Project_inputs inputs;
    inputs.circuit = circuit.number;
    inputs.impedance_ohm = Number_of(circuit.impedance_text, separator);
    inputs.frequency_hz = Number_of(circuit.frequency_text, separator);
    // For other circuits the middle frequency stays absent rather than zero, and its text is not
    // read at all.
    if (Mode_of_circuit(circuit.number).three_way)
        inputs.mf_frequency_hz = Number_of(circuit.mf_frequency_text, separator);
    return inputs;
}

// The fields' texts of a project's inputs, in the separator in force.
Input_texts Texts_of(const Project_inputs& inputs, const QString& separator) {
    // An absent middle frequency becomes the text of 0 here, since three texts are passed on
    // whatever the circuit.
    return {Field_text(inputs.impedance_ohm, separator).toStdString(),
            Field_text(inputs.frequency_hz, separator).toStdString(),
            Field_text(inputs.mf_frequency_hz.value_or(0), separator).toStdString()};
}

} // namespace

QString Last_design_path() {
    return QFileInfo(Program_settings()->fileName())
        .dir()
        .filePath(QStringLiteral("last-design.velmora"));
}

Project_panel::Project_panel(Response_document& document, Drivers_panel& drivers,
                             User_interaction& interaction, Main_window_fields& fields,
                             QWidget* parent)
    : QWidget(parent), document(document), drivers(drivers), interaction(interaction),
      fields(fields) {
    save_button = new QPushButton(QStringLiteral("Со&хранить проект..."));
    save_button->setObjectName(QStringLiteral("Save_project"));
    open_button = new QPushButton(QStringLiteral("Открыть про&ект..."));
    open_button->setObjectName(QStringLiteral("Open_project"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(save_button);
    layout->addWidget(open_button);
    connect(save_button, &QPushButton::clicked, this, &Project_panel::Save_project_MenuClick);
    connect(open_button, &QPushButton::clicked, this, &Project_panel::Open_project_MenuClick);
    // The inputs are kept when the circuit goes, so the last design can still be written when the
    // window closes; only the button depends on a circuit being shown now.
    connect(&document, &Response_document::changed, this, [this] {
        const Response_state& state = this->document.State();
        if (state.circuit)
            last_inputs = Inputs_of(*state.circuit, state.decimal_separator);
        save_button->setEnabled(state.circuit.has_value());
    });
    // The state is not read at construction, so the button waits for the first change that brings
    // a circuit.
    save_button->setEnabled(false);
}

QList<QWidget*> Project_panel::Controls() const {
    return {save_button, open_button};
}

// Empty until a circuit has been calculated or a last design restored. The drivers and choices are
// the document's at this moment, even where the inputs date from an earlier circuit.
std::optional<Project> Project_panel::Shown_project() const {
    if (!last_inputs)
        return std::nullopt;
    return Project_of(document.Current_design(), *last_inputs, document.Roles());
}

bool Project_panel::Write(const QString& path, const Project& project) const {
    return Save_report_file(path, Project_to_text(project)) == Save_outcome::saved;
}

void Project_panel::Save_project_MenuClick() {
    const auto project = Shown_project();
    // A project can exist with no circuit shown, because its inputs outlive the circuit; the file
    // name offered below needs the circuit itself.
    if (!project || !document.State().circuit)
        return;
    // A project holds every driver, shown or not: none may keep a value that
    // its page no longer shows.
    if (const QString unread = Unread_field_text(document.State(), false); !unread.isEmpty()) {
        interaction.Show_error(this, unread_not_saved.arg(unread));
        return;
    }
    // Checked before the dialog, so that nobody picks a name for a project that will then be
    // refused.
    if (const auto problem = Project_problem(*project)) {
        interaction.Show_error(this, QString::fromStdString(*problem));
        return;
    }
    const QString name = Offered_file_name(*document.State().circuit) + QStringLiteral(".velmora");
    Save_dialog_settings settings;
    settings.title = QStringLiteral("Сохранение проекта");
    settings.filters = project_filters;
    settings.default_suffix = QStringLiteral("velmora");
    // Until a project folder is known the bare name is passed on, and Save_dialog_folder settles
    // the folder from it.
    settings.file_name = project_folder.isEmpty() ? name : QDir(project_folder).filePath(name);
    settings.folder = Save_dialog_folder(settings.file_name);
    const QString path = interaction.Ask_save_file(this, settings).path;
    if (path.isEmpty())
        return;
    // Remembered even if the overwrite is then declined or the write fails, so the next dialog
    // starts where the user last went.
    project_folder = QFileInfo(path).absolutePath();
    if (QFileInfo(path).isFile() &&
        !interaction.Confirm(this, QString::fromStdString(Overwrite_question(path.toStdString())),
                             QString::fromUtf8(attention_caption)))
        return;
    if (!Write(path, *project))
        interaction.Show_error(this, not_saved.arg(path));
}

// A project is opened whole or not at all: a file that cannot be read, or
// whose inputs the main window would refuse, says so and changes nothing.
void Project_panel::Open_project_MenuClick() {
    Open_dialog_settings settings{QStringLiteral("Открытие проекта"), project_filters,
                                  project_folder};
    const QString path = interaction.Ask_open_file_name(this, settings);
    if (path.isEmpty())
        return;
    project_folder = QFileInfo(path).absolutePath();
    const QString name = QFileInfo(path).fileName();
    const auto read = Read_project_file(File_path(path));
    if (const auto* error = std::get_if<Text_error>(&read)) {
        interaction.Show_error(this, not_opened.arg(name, QString::fromStdString(error->message)));
        return;
    }
    const Project& project = std::get<Project>(read);
    const QString separator = document.State().decimal_separator;
    const Input_texts texts = Texts_of(project.inputs, separator);
    // A trial run of which only the success counts: inputs are refused while the document and the
    // main window are still untouched.
    const Calculation_outcome outcome =
        Calculate(project.inputs.circuit, texts, separator.toStdString());
    if (outcome.kind != Calculation_outcome::Kind::success) {
        interaction.Show_error(this, not_opened.arg(name, QString::fromStdString(outcome.message)));
        return;
    }
    // The document comes first: Set_choices files the project's polarity under its circuit number,
    // where Follow looks for it, so the circuit finds that polarity on arrival instead of the
    // recommended one.
    Apply(project);
    fields.Enter_and_calculate(project.inputs.circuit, QString::fromStdString(texts.impedance),
                               QString::fromStdString(texts.frequency),
                               QString::fromStdString(texts.mf_frequency));
}

void Project_panel::Apply(const Project& project) {
    const Role_settings roles = Role_settings_of(project);
    // The current design is the base, and it gets the project's circuit number before Set_choices,
    // which uses the number to decide which role each driver belongs to.
    Design design = document.Current_design();
    design.circuit.number = project.inputs.circuit;
    document.Set_choices(Design_with(project, roles, design), roles);
    // Must come after Set_choices, so that the pages can be filled from the new drivers.
    drivers.Fill_fields();
}

// A design with a field that cannot be read is not the one on the screen,
// and is not written: the last design written whole stays in its place.
void Project_panel::Save_last_design() const {
    if (!Unread_field_text(document.State(), false).isEmpty())
        return;
    // Unlike the save command this gives no message: a project with a problem is simply not
    // written.
    if (const auto project = Shown_project(); project && !Project_problem(*project))
        Write(Last_design_path(), *project);
}

// A last design that cannot be read is left alone: the next one replaces it.
void Project_panel::Restore_last_design() {
    const QString path = Last_design_path();
    if (!QFileInfo(path).isFile())
        return;
    const auto read = Read_project_file(File_path(path));
    if (const auto* project = std::get_if<Project>(&read)) {
        // Lets a window that is closed without a calculation still have a project to write. If a
        // circuit is already shown, the change signal raised by Apply puts that circuit's inputs
        // back.
        last_inputs = project->inputs;
        Apply(*project);
    }
}

} // namespace velmora
