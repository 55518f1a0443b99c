// One driver's panel: its model (a resistor of R, its parameters, or its
// measured impedance from a ZMA file with the parameters fitted to it, with
// a lossy voice coil where it fits clearly better, or a plain one), the
// networks across it with the reason one is unavailable, and the pad before
// it. Every edit re-solves at once. Fields take a comma or a point; one that
// cannot be read says why, and the driver takes no part in anything until it
// can.
#pragma once

#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class Driver_sound_box;
class Response_document;
class User_interaction;
struct Driver_design;
struct Driver_parameters;
struct Response_state;
struct Unread_field;

class Driver_panel : public QWidget {
    Q_OBJECT
  public:
    Driver_panel(Response_document& document, User_interaction& interaction, std::size_t driver,
                 QWidget* parent = nullptr);

    // The controls in reading order, for the window's Tab order.
    QList<QWidget*> Controls() const;

    // Fills the fields from the document's design of this driver.
    void Fill_fields();

  private:
    enum Field { re, le, fs, qes, qms, zobel_k, pad_db, field_count };

    void Build();
    void Fill_parameters(const Driver_parameters& parameters);
    QLineEdit* Make_field(Field field, const char* name);
    void Show(const Response_state& state);
    void Apply();
    std::optional<Unread_field> Read_fields(Driver_design& design);
    static Field Refused_parameter(const Driver_parameters& parameters);
    void Choose_file();
    void Choose_frd_file();
    void Submit(Driver_design& design);
    void Choose_voice_coil(int index);
    void Show_problem(const QString& text);

    Response_document& document;
    User_interaction& interaction;
    std::size_t driver;
    QComboBox* model_choice;
    std::array<QLineEdit*, field_count> fields{};
    std::array<QLabel*, field_count> captions{};
    QPushButton* file_button;
    QLabel* file_name;
    QLabel* fitted;
    QComboBox* voice_coil_choice;
    QCheckBox* zobel;
    QCheckBox* notch;
    QLabel* networks_note;
    QComboBox* pad_choice;
    QLabel* problem;
    QWidget* parameters_box;
    QWidget* file_box;
    QWidget* pad_box;
    Driver_sound_box* sound_box;
};

} // namespace velmora
