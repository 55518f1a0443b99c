#include "Unit_Velmora.h"

#include "Calculation.h"
#include "Field_entry_selection.h"
#include "Menu_shortcuts_first.h"
#include "Pictures_drawn_ahead.h"
#include "Report_file.h"
#include "Response_view.h"
#include "Save_dialog_folder.h"
#include "Save_report.h"
#include "Site_settings.h"
#include "Svg_picture.h"
#include "Unit_About_program.h"
#include "User_interaction.h"
#include "Window_hints.h"
#include "Window_placement.h"
#include "Window_style.h"
#include "Window_texts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLayout>
#include <QLocale>
#include <QUrl>

#include <string>

TBase_window* Base_window = nullptr;

namespace {

const QString attention_caption = QString::fromUtf8(velmora::attention_caption);
const QString clearing_question = QString::fromUtf8(velmora::clearing_question);
const QString example_question = QString::fromUtf8(velmora::example_question);

const QString help_file_name = QString::fromUtf8(velmora::help_file_name);
const QString help_file_missing = QString::fromUtf8(velmora::help_file_missing);

const QString save_dialog_title = QString::fromUtf8(velmora::save_dialog_title);
const QString report_not_encodable = QString::fromUtf8(velmora::report_not_encodable);
const QString response_module_missing = QString::fromUtf8(velmora::response_module_missing);
const QString response_geometry_key = QStringLiteral("Filter_response/geometry");

// The background of the frame panel behind the chosen circuit's button.
const QColor frame_panel_colour(192, 220, 192);

constexpr Qt::WindowFlags window_flags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

QFont Pixel_font(int pixel_size) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixel_size);
    return font;
}

QString From_utf8(const std::string& text) {
    return QString::fromStdString(text);
}

void Hide(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls)
        control->setVisible(false);
}

} // namespace

TBase_window::TBase_window(velmora::User_interaction& interaction, const QString& decimal_separator,
                           QWidget* parent)
    : QMainWindow(parent, window_flags), interaction(interaction),
      decimal_separator(decimal_separator) {
    setupUi(this);
    velmora::Show_form_pictures(*this);
    Use_window_fonts();
    Give_circuit_hints();
    Give_menu_hints_to_items();
    Colour_frame_panels();
    Use_window_style();
    for (QLabel* value : Value_labels())
        value->adjustSize();
    Fix_size_and_centre();
    Connect_handlers();
    hints = new velmora::Window_hints(*this);
    new velmora::Menu_shortcuts_first(*this, {Edit1, Edit2, Edit3});
    new velmora::Field_entry_selection(*this, {Edit1, Edit2, Edit3});
    Edit1->setFocus();
}

// "В&ыход" leaves the response window open: its place is kept here.
TBase_window::~TBase_window() {
    if (response_geometry)
        response_geometry->Save();
}

// What the first paint needs is started, and the icon drawn at the sizes the
// desktop is offered, once the window has been asked to appear, so that
// neither holds up its appearance.
void TBase_window::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
    if (visible && !shown_once) {
        shown_once = true;
        Draw_circuit_pictures_ahead();
        velmora::Show_form_picture(*this);
    }
}

// The first paint would draw the six circuit pictures one after another, the
// first of them setting up the SVG renderer's text as well. Once the window
// has been asked to appear, a thread draws them in the order the paint asks
// for them, while the window goes on with its appearance.
void TBase_window::Draw_circuit_pictures_ahead() {
    std::vector<velmora::Picture_request> requests;
    for (QPushButton* button : Circuit_buttons())
        requests.push_back({button->property("picture").toString(),
                            button->iconSize() * button->devicePixelRatio()});
    circuit_pictures_ahead = std::make_unique<velmora::Pictures_drawn_ahead>(std::move(requests));
}

QString TBase_window::System_decimal_separator() {
    return QLocale::system().decimalPoint();
}

// The window's font, which the menus take as well; the box "C1 = C2" uses a
// larger one.
void TBase_window::Use_window_fonts() {
    for (QMenu* menu : findChildren<QMenu*>())
        menu->setAttribute(Qt::WA_WindowPropagation);
    setFont(Pixel_font(11));
    Label1->setFont(Pixel_font(13));
    Label2->setFont(Pixel_font(13));
}

// Each circuit's button and menu item take the circuit's name as their hint;
// Edit2 starts with the hint of the one-frequency circuits.
void TBase_window::Give_circuit_hints() {
    const auto buttons = Circuit_buttons();
    const auto items = Circuit_menu_items();
    for (int i = 0; i < velmora::circuit_count; ++i) {
        const QString name = QString::fromUtf8(velmora::Mode_of_circuit(i + 1).name);
        buttons[i]->setStatusTip(name);
        items[i]->setStatusTip(name);
    }
    Set_edit2_hint(QString::fromUtf8(velmora::one_frequency_hint));
}

// The frame panels share one background colour.
void TBase_window::Colour_frame_panels() {
    QPalette palette;
    palette.setBrush(QPalette::Window, QBrush(frame_panel_colour, Qt::SolidPattern));
    for (QFrame* panel : Frame_panels())
        panel->setPalette(palette);
}

// A menu's hint belongs to the item that opens it.
void TBase_window::Give_menu_hints_to_items() {
    for (QMenu* menu : findChildren<QMenu*>()) {
        menu->menuAction()->setStatusTip(menu->statusTip());
        menu->setStatusTip(QString());
    }
}

// The menu bar shows pictures beside captions; group boxes have the etched
// frame with the caption on its top line.
void TBase_window::Use_window_style() {
    auto* style = new velmora::Window_style(QApplication::style()->name());
    style->setParent(this);
    for (QWidget* control : std::initializer_list<QWidget*>{MainMenu1, GroupBox1, GroupBox2})
        control->setStyle(style);
}

// The central area has its fixed size; the window takes the menu bar's
// height above it and the status bar's below it, and nothing more.
void TBase_window::Fix_size_and_centre() {
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    velmora::Centre_on_screen(*this);
    centred_at = pos();
}

void TBase_window::Connect_handlers() {
    const auto clicks = std::to_array<void (TBase_window::*)()>(
        {&TBase_window::BitBtn1Click, &TBase_window::BitBtn2Click, &TBase_window::BitBtn3Click,
         &TBase_window::BitBtn4Click, &TBase_window::BitBtn5Click, &TBase_window::BitBtn6Click});
    static_assert(clicks.size() == velmora::circuit_count, "one handler per circuit");
    const auto buttons = Circuit_buttons();
    const auto items = Circuit_menu_items();
    for (int i = 0; i < velmora::circuit_count; ++i) {
        connect(buttons[i], &QPushButton::clicked, this, clicks[i]);
        connect(items[i], &QAction::triggered, this, clicks[i]);
    }
    for (QLineEdit* field : {Edit1, Edit2, Edit3})
        connect(field, &QLineEdit::textChanged, this, &TBase_window::Edit1Change);
    connect(Filter_response_Menu, &QAction::triggered, this,
            &TBase_window::Filter_response_MenuClick);

    const std::array<std::pair<QAction*, void (TBase_window::*)()>, 9> commands{{
        {Clearing_of_data_Menu, &TBase_window::Clearing_of_data_MenuClick},
        {Calculation_of_two_way_acoustic_system_Menu,
         &TBase_window::Calculation_of_two_way_acoustic_system_MenuClick},
        {Calculation_of_three_lane_acoustic_system_Menu,
         &TBase_window::Calculation_of_three_lane_acoustic_system_MenuClick},
        {Save_as_Menu, &TBase_window::Save_as_MenuClick},
        {File_of_the_information_Menu, &TBase_window::File_of_the_information_MenuClick},
        {To_visit_a_site_Menu, &TBase_window::To_visit_a_site_MenuClick},
        {To_visit_a_forum_Menu, &TBase_window::To_visit_a_forum_MenuClick},
        {About_the_program_Menu, &TBase_window::About_the_program_MenuClick},
        {Exit_Menu, &TBase_window::Exit_MenuClick},
    }};
    for (const auto& [action, handler] : commands)
        connect(action, &QAction::triggered, this, handler);
}

void TBase_window::Set_edit2_hint(const QString& hint) {
    Edit2->setToolTip(hint);
    Edit2->setStatusTip(hint);
    if (hints != nullptr) // the hints are watched once the window is built
        hints->Refresh();
}

// ---- The controls that the handlers treat as groups ----

std::array<QLabel*, velmora::value_label_count> TBase_window::Value_labels() const {
    return {Label_C, Label_L, Label_C3, Label_L3};
}

// The controls of each circuit, in the table's order; the .ui file has one
// of each per row.
TBase_window::Per_circuit<QPushButton*> TBase_window::Circuit_buttons() const {
    return Per_circuit_of<QPushButton*>({BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6});
}

TBase_window::Per_circuit<QAction*> TBase_window::Circuit_menu_items() const {
    return Per_circuit_of<QAction*>({
        Inclusion_of_a_head_through_the_dividing_condenser_Menu,
        The_filter_of_1_order_with_consecutive_inclusion_of_heads_Menu,
        The_filter_of_1_order_with_parallel_inclusion_of_heads_Menu,
        The_filter_2_orders_with_consecutive_inclusion_of_heads_Menu,
        The_filter_2_orders_with_parallel_inclusion_of_heads_Menu,
        The_three_lane_filter_Menu,
    });
}

TBase_window::Per_circuit<QFrame*> TBase_window::Frame_panels() const {
    return Per_circuit_of<QFrame*>({Panel2, Panel3, Panel4, Panel5, Panel6, Panel7});
}

// The value labels size themselves to their text.
void TBase_window::Write_value_text(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// The texts of the value labels and then the circuit number become "0".
void TBase_window::Reset_results() {
    for (QLabel* value : Value_labels())
        Write_value_text(value, QStringLiteral("0"));
    Label_Flag->setText(QStringLiteral("0"));
    Tell_response_view();
}

void TBase_window::Show_frame_panel(int circuit) {
    const auto panels = Frame_panels();
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i]->setVisible(static_cast<int>(i) + 1 == circuit);
}

void TBase_window::Hide_frame_panels() {
    Show_frame_panel(0);
}

// ---- Calculations ----

void TBase_window::BitBtn1Click() {
    Run_calculation(1);
}
void TBase_window::BitBtn2Click() {
    Run_calculation(2);
}
void TBase_window::BitBtn3Click() {
    Run_calculation(3);
}
void TBase_window::BitBtn4Click() {
    Run_calculation(4);
}
void TBase_window::BitBtn5Click() {
    Run_calculation(5);
}
void TBase_window::BitBtn6Click() {
    Run_calculation(6);
}

// The frame every circuit follows: its mode display, the reset of the
// results, then the validation and calculation, whose outcome the window
// shows. The circuit number is written last, and only on success.
void TBase_window::Run_calculation(int circuit) {
    const velmora::Circuit_mode& mode = velmora::Mode_of_circuit(circuit);
    Show_mode(mode);
    Reset_results();
    try {
        const velmora::Input_texts inputs{Edit1->text().toStdString(), Edit2->text().toStdString(),
                                          Edit3->text().toStdString()};
        Apply_outcome(mode, velmora::Calculate(circuit, inputs, decimal_separator.toStdString()));
    } catch (...) {
        interaction.Show_message(this, QString::fromUtf8(velmora::validation_error_message));
    }
}

void TBase_window::Show_mode(const velmora::Circuit_mode& mode) {
    Set_edit2_hint(QString::fromUtf8(mode.edit2_hint));
    Edit3->setVisible(mode.three_way);
    Label3->setVisible(!mode.three_way);
    Label5->setVisible(mode.results[velmora::value_C1]);
    Label6->setVisible(mode.results[velmora::value_L1]);
    Label7->setVisible(mode.three_way);
    Label8->setVisible(mode.results[velmora::value_C3]);
    Label9->setVisible(mode.results[velmora::value_L3]);
    Label10->setVisible(mode.three_way);
    for (QLabel* value : Value_labels())
        value->setVisible(false);
    Show_frame_panel(mode.number);
}

void TBase_window::Apply_outcome(const velmora::Circuit_mode& mode,
                                 const velmora::Calculation_outcome& outcome) {
    using Kind = velmora::Calculation_outcome::Kind;
    switch (outcome.kind) {
    case Kind::success:
        Show_results(mode, outcome);
        return;
    case Kind::failed_check:
        Hide_results_after_failed_check(mode);
        break;
    case Kind::validation_error:
    case Kind::calculation_error:
        break;
    }
    interaction.Show_message(this, From_utf8(outcome.message));
}

// The three-way layout keeps Label7 and Label10: they caption its fields.
void TBase_window::Hide_results_after_failed_check(const velmora::Circuit_mode& mode) {
    Hide({Label5, Label6, Label8, Label9, Label_C, Label_L, Label_C3, Label_L3});
    if (!mode.three_way)
        Hide({Label7, Label10});
}

void TBase_window::Show_results(const velmora::Circuit_mode& mode,
                                const velmora::Calculation_outcome& outcome) {
    const auto values = Value_labels();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (mode.results[i])
            Write_value_text(values[i], From_utf8(outcome.texts[i]));
    for (std::size_t i = 0; i < values.size(); ++i)
        if (mode.results[i])
            values[i]->setVisible(true);
    Label_Flag->setText(QString::number(mode.number));
    Tell_response_view();
}

// ---- Editing, clearing and the examples ----

void TBase_window::Edit1Change() {
    Hide({Label5, Label6, Label8, Label9, Label_C, Label_L, Label_C3, Label_L3});
    Reset_results();
}

void TBase_window::Clearing_of_data_MenuClick() {
    if (!interaction.Confirm(this, clearing_question, attention_caption))
        return;
    Edit1->setText(QString::number(0));
    Edit2->setText(QString::number(0));
    Edit3->setText(QString::number(0));
    Set_edit2_hint(QString::fromUtf8(velmora::one_frequency_hint));
    Edit3->setVisible(false);
    Label3->setVisible(true);
    Hide({Label5, Label6, Label7, Label8, Label9, Label10, Label_C, Label_L, Label_C3, Label_L3});
    Hide_frame_panels();
    Reset_results();
}

void TBase_window::Calculation_of_two_way_acoustic_system_MenuClick() {
    if (!interaction.Confirm(this, example_question, attention_caption))
        return;
    Edit1->setText(QString::number(4));
    Edit2->setText(QString::number(800));
    Edit3->setText(QString::number(0));
    Set_edit2_hint(QString::fromUtf8(velmora::one_frequency_hint));
    Edit3->setVisible(false);
    Label3->setVisible(true);
    Hide({Label7, Label10});
    Hide_frame_panels();
    Reset_results();
}

void TBase_window::Calculation_of_three_lane_acoustic_system_MenuClick() {
    if (!interaction.Confirm(this, example_question, attention_caption))
        return;
    Edit1->setText(QString::number(8));
    Edit2->setText(QString::number(450));
    Edit3->setText(QString::number(3500));
    Set_edit2_hint(QString::fromUtf8(velmora::three_way_frequency_hint));
    Edit3->setVisible(true);
    Label3->setVisible(false);
    Label7->setVisible(true);
    Label10->setVisible(true);
    Hide_frame_panels();
    Reset_results();
}

// ---- The report ----

void TBase_window::Save_as_MenuClick() {
    const std::optional<int> circuit =
        velmora::Circuit_to_save(Label_Flag->text().toStdString(), decimal_separator.toStdString());
    if (!circuit) {
        interaction.Show_message(this, QString::fromUtf8(velmora::not_calculated_message));
        return;
    }
    if (!Estimate_windings_into_labels(*circuit))
        return;
    const QString path = Ask_report_path();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).isFile() &&
        !interaction.Confirm(this, From_utf8(velmora::Overwrite_question(path.toStdString())),
                             attention_caption))
        return;
    Write_report_file(*circuit, path);
}

// The estimates go into the hidden winding labels before the dialog opens;
// an estimate that fails stops the command with nothing written.
bool TBase_window::Estimate_windings_into_labels(int circuit) {
    velmora::Winding_texts windings = Winding_label_texts();
    const velmora::Save_result estimated =
        velmora::Estimate_into(circuit, Edit1->text().toStdString(), Value_label_texts(),
                               decimal_separator.toStdString(), windings);
    if (!estimated.Saved()) {
        Show_save_failure(estimated);
        return false;
    }
    const auto labels = Winding_labels();
    for (std::size_t set = 0; set < labels.size(); ++set)
        for (std::size_t item = 0; item < labels[set].size(); ++item)
            labels[set][item]->setText(From_utf8(windings[set][item]));
    return true;
}

// The dialog offers "Save Velmora" first and afterwards the last path chosen.
QString TBase_window::Ask_report_path() {
    const velmora::Save_dialog_settings settings{
        save_dialog_title,
        {QStringLiteral("Текстовые документы (*.txt)"), QStringLiteral("Все файлы (*.*)")},
        QStringLiteral("txt"),
        save_file_name,
        velmora::Save_dialog_folder(save_file_name)};
    const QString path = interaction.Ask_save_file(this, settings).path;
    if (!path.isEmpty())
        save_file_name = path;
    return path;
}

void TBase_window::Write_report_file(int circuit, const QString& path) {
    const velmora::Input_texts inputs{Edit1->text().toStdString(), Edit2->text().toStdString(),
                                      Edit3->text().toStdString()};
    std::string bytes;
    velmora::Save_result result = velmora::Encode_report(
        velmora::Texts_of_report(circuit, inputs, Value_label_texts(), Winding_label_texts()),
        bytes);
    if (result.Saved())
        result = velmora::Write_report_file(path, bytes);
    if (!result.Saved())
        Show_save_failure(result);
}

// The estimate's and the encoding's failures are errors; a file that cannot
// be created or written gets a plain message.
void TBase_window::Show_save_failure(const velmora::Save_result& failure) {
    using Kind = velmora::Save_result::Kind;
    switch (failure.kind) {
    case Kind::saved:
        return;
    case Kind::zero_inductance:
        interaction.Show_error(this, From_utf8(failure.message));
        return;
    case Kind::not_encodable:
        interaction.Show_error(this, report_not_encodable);
        return;
    case Kind::create_failed:
    case Kind::write_failed:
        interaction.Show_message(this, From_utf8(failure.message));
        return;
    }
}

// The texts of the value labels and of the hidden winding labels.
velmora::Value_texts TBase_window::Value_label_texts() const {
    velmora::Value_texts texts;
    const auto labels = Value_labels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        texts[i] = labels[i]->text().toStdString();
    return texts;
}

velmora::Winding_texts TBase_window::Winding_label_texts() const {
    velmora::Winding_texts texts;
    const auto labels = Winding_labels();
    for (std::size_t set = 0; set < labels.size(); ++set)
        for (std::size_t item = 0; item < labels[set].size(); ++item)
            texts[set][item] = labels[set][item]->text().toStdString();
    return texts;
}

TBase_window::Winding_label_sets TBase_window::Winding_labels() const {
    return {{{Label_h, Label_lprov, Label_N, Label_d, Label_m},
             {Label_h_L3, Label_lprov_L3, Label_N_L3, Label_d_L3, Label_m_L3}}};
}

// ---- Help, web links, About and exit ----

// The help file is looked for beside the executable only; that folder stays
// the current one afterwards.
void TBase_window::File_of_the_information_MenuClick() {
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    const QFileInfo help(help_file_name);
    if (help.isFile())
        interaction.Open(QUrl::fromLocalFile(help.absoluteFilePath()));
    else
        interaction.Show_message(this, help_file_missing);
}

void TBase_window::To_visit_a_site_MenuClick() {
    interaction.Open(QUrl(QString::fromUtf8(velmora::site_address)));
}

void TBase_window::To_visit_a_forum_MenuClick() {
    interaction.Open(QUrl(QString::fromUtf8(velmora::forum_address)));
}

void TBase_window::About_the_program_MenuClick() {
    Show_about_program(this, interaction);
}

// The event loop ends once this event is done; nothing is asked or saved.
void TBase_window::Exit_MenuClick() {
    QCoreApplication::exit(0);
}

// ---- The response window ----

void TBase_window::Filter_response_MenuClick() {
    if (!response_view) {
        response_view = velmora::Make_response_view(interaction, *this, this);
        if (!response_view) {
            interaction.Show_error(this, response_module_missing);
            return;
        }
        Place_response_window(*response_view->Window());
        Tell_response_view();
    }
    velmora::Bring_to_front(*response_view->Window());
}

void TBase_window::Place_response_window(QWidget& window) {
    response_geometry =
        std::make_unique<velmora::Remembered_geometry>(window, response_geometry_key);
    if (response_geometry->Restore())
        return;
    // Where the user has not moved this window, it makes room for the other.
    if (pos() == centred_at)
        velmora::Place_beside_moving_parent(window, *this);
    else
        velmora::Place_beside(window, *this);
}

void TBase_window::Enter_and_calculate(int number, const QString& impedance,
                                       const QString& frequency, const QString& mf_frequency) {
    Edit1->setText(impedance);
    Edit2->setText(frequency);
    if (velmora::Mode_of_circuit(number).three_way)
        Edit3->setText(mf_frequency);
    Run_calculation(number);
}

void TBase_window::Tell_response_view() {
    if (!response_view)
        return;
    velmora::Shown_circuit shown;
    shown.number = Label_Flag->text().toInt();
    shown.impedance = Edit1->text();
    shown.frequency = Edit2->text();
    shown.mf_frequency = Edit3->text();
    const auto values = Value_labels();
    for (std::size_t i = 0; i < values.size(); ++i)
        shown.values[i] = values[i]->text();
    shown.decimal_separator = decimal_separator;
    response_view->Follow(shown);
}
