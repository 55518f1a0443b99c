/*
 * Shows a filter's response plots in a window of their own, beside a scrolling column of panels,
 * and saves or exports them. The window creates the Response_document that the panels share;
 * Follow hands it the shown circuit, and its changed signal leads to Redraw, which sets the status
 * line, the buttons and the plots. While the window is hidden the plots are left stale, and
 * showEvent or Save_plots brings them up to date. The last design is restored at the end of
 * construction and saved on hiding and on destruction.
 */
#include "Filter_response_window.h"

#include "Circuit_table.h"
#include "Driver_texts.h"
#include "Drivers_panel.h"
#include "Parts_panel.h"
#include "Polarity_panel.h"
#include "Program_settings.h"
#include "Project_panel.h"
#include "Readouts_panel.h"
#include "Report_file.h"
#include "Response_document.h"
#include "Response_export.h"
#include "Response_plots.h"
#include "Response_texts.h"
#include "Save_in_format.h"
#include "Sheet_panel.h"
#include "User_interaction.h"
#include "Window_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora {
namespace {

const QString window_title = QStringLiteral("Характеристики фильтра");
// Beside the window's place (Filter_response/geometry): the column's width.
const QString splitter_key = QStringLiteral("Filter_response/splitter");
const QString dashed_note = QStringLiteral("Штриховые линии — со стандартными деталями.");
// Follows the document's own line about the unread field in Status_text.
const QString unread_note =
    QStringLiteral("Графиков, отсчётов и деталей этой головки нет, пока поле не прочитано.");
const QString plots_not_saved = QStringLiteral("Не удалось сохранить файл \"%1\".");

// Save_plots_MenuClick takes index 1 as SVG, so PNG must stay first in both lists.
const File_formats picture_formats{
    QStringLiteral("Сохранение графиков"),
    {QStringLiteral("Изображения PNG (*.png)"), QStringLiteral("Изображения SVG (*.svg)")},
    {QStringLiteral("png"), QStringLiteral("svg")}};

} // namespace

// With Qt::Window the widget is a separate window although it has a parent, which still deletes
// it. The document is created before the body runs because the panels built there take references
// to it.
Filter_response_window::Filter_response_window(User_interaction& interaction,
                                               Main_window_fields& fields, QWidget* parent)
    : QWidget(parent, Qt::Window), interaction(interaction), fields(fields),
      document(new Response_document(this)) {
    setWindowTitle(window_title);
    setObjectName(QStringLiteral("Filter_response_window"));
    Build_layout();
    // Connected after the panels are built. Slots run in the order of connection, so the drivers
    // panel, which connects in its constructor, has taken the new state by the time Redraw
    // measures the column.
    connect(document, &Response_document::changed, this, &Filter_response_window::Redraw);
    Order_tab_chain();
    resize(1000, 700);
    // Needs the panels in place, and the connection above so that changes made by restoring reach
    // Redraw.
    project_panel->Restore_last_design();
    // Fills the status line and the buttons even if restoring changed nothing. The window is not
    // visible yet, so the plots wait for showEvent.
    Redraw();
}

// The last design is kept when the window is closed, and when the program
// ends with it open.
Filter_response_window::~Filter_response_window() {
    // The panel still exists here, as child widgets are deleted by QWidget's destructor after this
    // body. That destructor can no longer reach this class's hideEvent, so a window destroyed
    // while open saves here.
    project_panel->Save_last_design();
}

// Closing the window hides it, so this also covers Escape and the close button.
void Filter_response_window::hideEvent(QHideEvent* event) {
    project_panel->Save_last_design();
    Program_settings()->setValue(splitter_key, splitter->saveState());
    QWidget::hideEvent(event);
}

void Filter_response_window::keyPressEvent(QKeyEvent* event) {
    // With a modifier held, as in Shift+F1, the key goes to the base class and neither closes the
    // window nor opens help.
    if (event->modifiers() != Qt::NoModifier)
        QWidget::keyPressEvent(event);
    else if (event->key() == Qt::Key_Escape)
        close();
    else if (event->key() == Qt::Key_F1)
        Open_help_page();
    else
        QWidget::keyPressEvent(event);
}

QWidget* Filter_response_window::Window() {
    return this;
}

void Filter_response_window::Build_layout() {
    status_line = new QLabel;
    status_line->setObjectName(QStringLiteral("Status_line"));
    status_line->setWordWrap(true); // a long line wraps instead of widening the window
    status_line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    plots = new Response_plots;
    plots->setMinimumSize(360, 300);
    // Page 0 is the blank one and page 1 the plots; Redraw chooses between them by these numbers.
    plot_area = new QStackedWidget;
    plot_area->addWidget(new QWidget); // nothing to show: no empty frames
    plot_area->addWidget(plots);
    plot_choice = new QTabBar;
    plot_choice->setObjectName(QStringLiteral("Plot_choice"));
    // The order matters: index 1 stands for the sound pressure both in the handler below and in
    // Redraw.
    plot_choice->addTab(QStringLiteral("Уровень"));
    plot_choice->addTab(QStringLiteral("Звуковое давление"));
    plot_choice->setDrawBase(false);
    plot_choice->setExpanding(false); // room beside the tabs for the phase's box
    plot_choice->hide();
    connect(plot_choice, &QTabBar::currentChanged, this, [this](int index) {
        plots->Show_upper(index == 1 ? Upper_plot::sound : Upper_plot::levels);
    });
    sound_phase = new QCheckBox(QStringLiteral("Фаза звукового давлени&я"));
    sound_phase->setObjectName(QStringLiteral("Sound_phase"));
    sound_phase->hide();
    // The checkbox does not change the document, so no changed signal follows and the plots must
    // be shown again here.
    connect(sound_phase, &QCheckBox::toggled, this, [this](bool on) {
        plots->Set_sound_phase(on);
        plots->Show(document->State());
    });
    auto* choice_row = new QHBoxLayout;
    choice_row->addWidget(plot_choice, 1);
    choice_row->addWidget(sound_phase);
    auto* left = new QWidget;
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 0, 0, 0);
    left_layout->addWidget(status_line);
    left_layout->addLayout(choice_row);
    left_layout->addWidget(plot_area, 1);

    // The user drags the column wider; the plots take what the window gains.
    splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("Plots_and_column"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(left);
    splitter->addWidget(Build_side_panel());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    // Comes after both widgets are in the splitter, since the saved sizes apply to the widgets it
    // holds. With nothing saved the byte array is empty, restoreState fails and the default sizes
    // stay.
    splitter->restoreState(Program_settings()->value(splitter_key).toByteArray());
}

// The panels in a column that scrolls where the screen is too low for it.
QWidget* Filter_response_window::Build_side_panel() {
    polarity_panel = new Polarity_panel(*document);
    drivers_panel = new Drivers_panel(*document, interaction);
    parts_panel = new Parts_panel(*document);
    readouts_panel = new Readouts_panel(*document);
    save_button = new QPushButton(QStringLiteral("&Сохранить графики..."));
    save_button->setObjectName(QStringLiteral("Save_plots"));
    connect(save_button, &QPushButton::clicked, this,
            &Filter_response_window::Save_plots_MenuClick);
    export_button = new QPushButton(QStringLiteral("Экспорт в FRD, ZMA, &CSV..."));
    export_button->setObjectName(QStringLiteral("Export"));
    connect(export_button, &QPushButton::clicked, this,
            [this] { Export_response(this->interaction, this, *document, last_export); });
    // Takes the drivers panel by reference, so that panel must be created first.
    project_panel = new Project_panel(*document, *drivers_panel, interaction, fields);
    sheet_panel = new Sheet_panel(*document, interaction);
    // These two panels can change which controls they offer, so the Tab order is built again after
    // each such signal.
    connect(polarity_panel, &Polarity_panel::boxes_rebuilt, this,
            &Filter_response_window::Order_tab_chain);
    connect(drivers_panel, &Drivers_panel::pages_changed, this,
            &Filter_response_window::Order_tab_chain);

    auto* column = new QWidget;
    auto* side = new QVBoxLayout(column);
    side->addWidget(polarity_panel);
    side->addWidget(drivers_panel);
    side->addWidget(parts_panel, 1); // its table takes the height the column gains
    side->addWidget(readouts_panel);
    side->addWidget(save_button);
    side->addWidget(export_button);
    side->addWidget(sheet_panel);
    side->addWidget(project_panel);
    column_area = new QScrollArea;
    column_area->setObjectName(QStringLiteral("Side_panel"));
    column_area->setWidget(column);
    column_area->setWidgetResizable(true);
    column_area->setFrameShape(QFrame::NoFrame);
    // Must follow setWidget, because the width is measured from the scroll area's widget.
    Fit_column_width();
    return column_area;
}

// At least as wide as about 52 characters of the window's font, room for
// every caption beside its field (longer texts wrap), and as the panels shown
// ask (the driver pages appear with a circuit); wider as the user drags the
// splitter.
void Filter_response_window::Fit_column_width() {
    const int text_width = fontMetrics().averageCharWidth() * 52;
    // With an average character of 7 pixels the text asks for 7 * 52 = 364. If the panels ask for
    // 400, the larger wins, and a scroll bar of 16 gives 400 + 16 + 4 = 420. The scroll bar is
    // counted in even when hidden, so its appearance does not cover the fields.
    column_area->setMinimumWidth(
        std::max(column_area->widget()->minimumSizeHint().width(), text_width) +
        style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

// Tab goes down the column as it reads: the polarity boxes, the choices,
// the table, the read-outs, the save button.
void Filter_response_window::Order_tab_chain() {
    // Called first from the constructor after Build_layout, because setTabOrder needs both widgets
    // in the same window.
    QList<QWidget*> chain{plot_choice, sound_phase};
    for (QCheckBox* box : polarity_panel->Boxes())
        chain << box;
    chain << drivers_panel->Controls() << parts_panel->Controls()
          << readouts_panel->findChild<QLabel*>() << save_button << export_button
          << sheet_panel->Controls() << project_panel->Controls();
    // Each call puts the second widget after the first, so the pairs have to be linked from front
    // to back.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void Filter_response_window::Follow(const Shown_circuit& shown) {
    document->Follow(shown);
}

void Filter_response_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window already counts as visible when this event arrives, so Redraw clears stale and
    // draws the plots.
    if (stale)
        Redraw();
}

// A hidden window is drawn when it is next shown.
void Filter_response_window::Redraw() {
    // Apart from the plots, everything below is updated in a hidden window too, so the status and
    // the buttons are current when it opens.
    stale = !isVisible();
    // Repeated at each redraw because the panels' minimum width changes with the circuit, as when
    // driver pages appear.
    Fit_column_width();
    const Response_state& state = document->State();
    status_line->setText(Status_text());
    // No circuit, or a field that cannot be read, leaves the blank page and disables saving and
    // export.
    const bool drawn = state.circuit && state.unread_line.isEmpty();
    plot_area->setCurrentIndex(drawn ? 1 : 0);
    save_button->setEnabled(drawn);
    export_button->setEnabled(drawn);
    // The sound comes on top as the first file is read.
    const bool sound = drawn && !state.sound.empty();
    // Switches at the moment sound appears, not while it lasts, so a user who goes back to the
    // levels tab stays there through later edits. When the sound goes, had_sound drops too, and
    // its return brings the tab up again.
    if (sound && !had_sound)
        plot_choice->setCurrentIndex(1);
    had_sound = sound;
    plot_choice->setVisible(sound);
    sound_phase->setVisible(sound);
    // Last, so that the plots are drawn after the tab above has chosen the upper plot.
    if (!stale)
        plots->Show(state);
}

// A missing circuit comes first, then an unread field, then the description of the circuit. The
// last may gain the note on dashed lines and, on a second line, the silent_line.
QString Filter_response_window::Status_text() const {
    const Response_state& state = document->State();
    if (!state.circuit)
        return state.nothing_line;
    if (!state.unread_line.isEmpty())
        return state.unread_line + QLatin1Char(' ') + unread_note;
    return QString::fromUtf8(Mode_of_circuit(state.circuit->number).name) +
           QStringLiteral(", R = ") +
           Number_text(state.circuit->impedance, 2, state.decimal_separator) +
           QStringLiteral(" Ом") +
           (state.standard ? QStringLiteral(". ") + dashed_note : QString()) +
           (state.silent_line.isEmpty() ? QString() : QLatin1Char('\n') + state.silent_line);
}

// The circuit, R, the frequencies and the parts, above the plots of a saved
// picture, so that it means something on its own.
QString Filter_response_window::Picture_title() const {
    // The circuit must be present, as it is dereferenced at once; Save_plots checks this before
    // calling.
    const Response_state& state = document->State();
    const Shown_results& circuit = *state.circuit;
    QString frequencies = circuit.frequency_text;
    // A three-way circuit has two frequencies, so 500 and 5000 read "500 и 5000".
    if (Mode_of_circuit(circuit.number).three_way)
        frequencies += QStringLiteral(" и ") + circuit.mf_frequency_text;
    QString parts = QStringLiteral("детали расчётные");
    if (state.series)
        parts = QStringLiteral("конденсаторы ") + parts_panel->Series_choice()->currentText() +
                QStringLiteral(", ") + parts_panel->Parallel_choice()->currentText();
    // The number fills %1 first. The four texts then go in through a single arg call, which
    // replaces in one pass, so a percent sign inside one of them is not taken for a place marker.
    return QStringLiteral("Схема %1. %2, R = %3 Ом, f = %4 Гц, %5")
               .arg(circuit.number)
               .arg(QString::fromUtf8(Mode_of_circuit(circuit.number).name), circuit.impedance_text,
                    frequencies, parts) +
           Drivers_title();
}

// ". BA1 (НЧ): Re 5,6 Ом, …; BA2 (ВЧ): …": the drivers' models, networks and
// pads, once any driver is more than the resistor R.
QString Filter_response_window::Drivers_title() const {
    const Response_state& state = document->State();
    // One part with a role other than filter, such as a network or pad part, is enough to list the
    // drivers, even if they are all plain resistors.
    bool plain = !state.real_drivers;
    for (const Design_part& part : state.parts)
        plain &= part.role == Part_role::filter;
    if (plain)
        return QString();
    const Design design = document->Current_design();
    QStringList drivers;
    // Once the list is given it names each driver of the circuit, the plain ones included, in the
    // order of the driver pages.
    for (std::size_t i = 0; i < state.drivers.size(); ++i)
        drivers << QString::fromStdString(
            Driver_text(design, i, state.decimal_separator.toStdString()));
    return QStringLiteral(". ") + drivers.join(QStringLiteral(". "));
}

void Filter_response_window::Save_plots_MenuClick() {
    // The same condition that enables the button in Redraw, tested again before the state's
    // circuit is dereferenced.
    if (!document->State().circuit || !document->State().unread_line.isEmpty())
        return;
    const QString name = Offered_file_name(*document->State().circuit) + QStringLiteral(".png");
    const auto target = Ask_save_target(interaction, this, picture_formats, name, last_picture);
    // No target means there is nowhere to save, so it ends without an error message.
    if (!target)
        return;
    const auto format = target->format == 1 ? Picture_format::svg : Picture_format::png;
    if (!Save_plots(target->path, format))
        interaction.Show_error(this, plots_not_saved.arg(target->path));
}

// Returns false when there is nothing to show, when the picture comes out empty and when the file
// cannot be saved; the caller shows one message for these.
bool Filter_response_window::Save_plots(const QString& path, Picture_format format) {
    if (!document->State().circuit || !document->State().unread_line.isEmpty())
        return false;
    const bool drawn = !stale;
    // In a hidden window the plots may hold an earlier state, so they are given the current one
    // before the picture is made. The stale flag stays set, and the next show draws them again.
    if (!drawn)
        plots->Show(document->State());
    const QByteArray bytes = plots->Picture(format, Picture_title());
    // An empty picture stops the expression before Save_report_file, so no file is written for it.
    return !bytes.isEmpty() && Save_report_file(path, bytes.toStdString()) == Save_outcome::saved;
}

// Looks for the help file in the program's own folder, not the current directory, and shows a
// message when it is not there.
void Filter_response_window::Open_help_page() {
    const QFileInfo help(
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(help_file_name)));
    if (help.isFile())
        interaction.Open_help(help.absoluteFilePath(), QStringLiteral("response.html"));
    else
        interaction.Show_message(this, QString::fromUtf8(help_file_missing));
}

} // namespace velmora
