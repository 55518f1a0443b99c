// The main window: the input group, the six circuit buttons with their frame
// panels, the result group, the menu and the status bar. The texts and the
// visibility of its controls are the whole state of the program; every
// handler reads what it needs from them and leaves its results in them.
#pragma once

#include "ui_Unit_Velmora.h"

#include "Response_view.h"
#include "Save_report.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>

namespace velmora {
class Pictures_drawn_ahead;
class Remembered_geometry;
class User_interaction;
class Window_hints;
} // namespace velmora

class TBase_window : public QMainWindow,
                     public velmora::Main_window_fields,
                     private Ui::TBase_window {
    Q_OBJECT
  public:
    // `decimal_separator` is the one the calculations read and write, the
    // user's own in the program (System_decimal_separator()).
    TBase_window(velmora::User_interaction& interaction, const QString& decimal_separator,
                 QWidget* parent = nullptr);
    ~TBase_window() override;

    // The decimal separator of the user's regional settings.
    static QString System_decimal_separator();

    // The first show gives the window its icon.
    void setVisible(bool visible) override;

    // The hint of Edit2 is its tooltip and its status-bar text alike.
    void Set_edit2_hint(const QString& hint);

  public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void Edit1Change();
    void Clearing_of_data_MenuClick();
    void Calculation_of_two_way_acoustic_system_MenuClick();
    void Calculation_of_three_lane_acoustic_system_MenuClick();
    void Save_as_MenuClick();
    void File_of_the_information_MenuClick();
    void To_visit_a_site_MenuClick();
    void To_visit_a_forum_MenuClick();
    void About_the_program_MenuClick();
    void Exit_MenuClick();
    void Filter_response_MenuClick();

    // The response window opens a project: its inputs as if typed, then
    // the circuit's button.
    void Enter_and_calculate(int number, const QString& impedance, const QString& frequency,
                             const QString& mf_frequency) override;

  private:
    // One control per circuit; a list of another length does not compile.
    template <typename Control> using Per_circuit = std::array<Control, velmora::circuit_count>;
    template <typename Control, std::size_t count>
    static Per_circuit<Control> Per_circuit_of(Control (&&controls)[count]) {
        static_assert(count == velmora::circuit_count, "one control per circuit");
        return std::to_array(std::move(controls));
    }

    void Use_window_fonts();
    void Give_circuit_hints();
    void Colour_frame_panels();
    void Give_menu_hints_to_items();
    void Use_window_style();
    void Fix_size_and_centre();
    void Connect_handlers();

    void Run_calculation(int circuit);
    void Show_mode(const velmora::Circuit_mode& mode);
    void Apply_outcome(const velmora::Circuit_mode& mode,
                       const velmora::Calculation_outcome& outcome);
    void Hide_results_after_failed_check(const velmora::Circuit_mode& mode);
    void Show_results(const velmora::Circuit_mode& mode,
                      const velmora::Calculation_outcome& outcome);

    void Show_frame_panel(int circuit);
    void Hide_frame_panels();
    void Reset_results();
    void Write_value_text(QLabel* label, const QString& text);
    std::array<QLabel*, velmora::value_label_count> Value_labels() const;
    using Winding_label_sets =
        std::array<std::array<QLabel*, velmora::winding_item_count>, velmora::winding_set_count>;
    Winding_label_sets Winding_labels() const;
    velmora::Value_texts Value_label_texts() const;
    velmora::Winding_texts Winding_label_texts() const;
    Per_circuit<QPushButton*> Circuit_buttons() const;
    Per_circuit<QAction*> Circuit_menu_items() const;
    Per_circuit<QFrame*> Frame_panels() const;

    bool Estimate_windings_into_labels(int circuit);
    QString Ask_report_path();
    void Write_report_file(int circuit, const QString& path);
    void Show_save_failure(const velmora::Save_result& failure);

    // The response window follows Label_Flag and the texts it goes with.
    void Tell_response_view();
    // Where the user left it last, or beside this window the first time.
    void Place_response_window(QWidget& window);

    void Draw_circuit_pictures_ahead();

    velmora::User_interaction& interaction;
    bool shown_once = false;
    std::unique_ptr<velmora::Pictures_drawn_ahead> circuit_pictures_ahead;
    velmora::Window_hints* hints = nullptr;
    velmora::Response_view* response_view = nullptr;                 // made when first opened
    std::unique_ptr<velmora::Remembered_geometry> response_geometry; // with the response window
    QPoint centred_at; // where the window was put at start; elsewhere, the user moved it
    const QString decimal_separator;
    QString save_file_name = QStringLiteral("Save Velmora");
};

// The main window of the running program.
extern TBase_window* Base_window;
