// "Характеристики фильтра": the levels of the drivers and their sum, the load
// the amplifier sees, the polarity of the drivers and the standard capacitors
// with their errors, for the circuit the main window last calculated. The
// window composes its panels; the state they show is the document's.
#pragma once

#include "Response_view.h"
#include "Save_in_format.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTabBar;

namespace velmora {

class Drivers_panel;
class Parts_panel;
class Polarity_panel;
class Project_panel;
class Readouts_panel;
class Response_document;
class Response_plots;
class Sheet_panel;
enum class Picture_format;

class Filter_response_window : public QWidget, public Response_view {
    Q_OBJECT
  public:
    Filter_response_window(User_interaction& interaction, Main_window_fields& fields,
                           QWidget* parent = nullptr);
    ~Filter_response_window() override;

    QWidget* Window() override;
    void Follow(const Shown_circuit& shown) override;

    Response_document& Document() const { return *document; }

    // Writes both plots under their title line, completely or not at all.
    // False when the file cannot be written.
    bool Save_plots(const QString& path, Picture_format format);

  public slots:
    void Save_plots_MenuClick();

  protected:
    void keyPressEvent(QKeyEvent* event) override; // Esc closes, F1 opens the help
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Build_layout();
    QWidget* Build_side_panel();
    void Fit_column_width();
    void Redraw();
    void Open_help_page();
    void Order_tab_chain();
    QString Status_text() const;
    QString Picture_title() const;
    QString Drivers_title() const;

    User_interaction& interaction;
    Main_window_fields& fields;
    Response_document* document;
    bool stale = true;   // changed while hidden
    QSplitter* splitter; // the plots | the column
    QScrollArea* column_area;
    QLabel* status_line;
    QStackedWidget* plot_area;
    QTabBar* plot_choice;   // the levels or the sound above the load, while a driver has a file
    QCheckBox* sound_phase; // the sound's phases drawn too
    bool had_sound = false;
    Response_plots* plots;
    Polarity_panel* polarity_panel;
    Project_panel* project_panel;
    Drivers_panel* drivers_panel;
    Parts_panel* parts_panel;
    Readouts_panel* readouts_panel;
    Sheet_panel* sheet_panel;
    QPushButton* save_button;
    QPushButton* export_button;
    Last_save last_export;  // where the last export was saved, and which kind
    Last_save last_picture; // where the last picture was saved, and in which format
};

} // namespace velmora
