// The window of the filter's frequency response, as the main window sees it.
// Its code lives in a module of its own, loaded when the window first opens,
// so that the plotting library costs the main window nothing at start-up.
#pragma once

#include <QString>

#include <array>

class QWidget;

namespace velmora {

class User_interaction;

// What the main window shows: the circuit number of Label_Flag (0 before a
// successful calculation), the texts of Edit1, Edit2 and Edit3 and the four
// value texts.
struct Shown_circuit {
    int number = 0;
    QString impedance;
    QString frequency;
    QString mf_frequency;
    std::array<QString, 4> values;
    QString decimal_separator;
};

class Response_view {
  public:
    virtual ~Response_view() = default;
    virtual QWidget* Window() = 0;
    // Shows the response of the circuit, or the line that says what to do.
    virtual void Follow(const Shown_circuit& shown) = 0;
};

// What the response window may ask of the main window.
class Main_window_fields {
  public:
    virtual ~Main_window_fields() = default;
    // Types R, f and (for the three-way filter) f_MF into the fields and
    // calculates circuit `number`, as the user would with its button.
    virtual void Enter_and_calculate(int number, const QString& impedance, const QString& frequency,
                                     const QString& mf_frequency) = 0;
};

using Response_view_maker = Response_view* (*)(User_interaction& interaction,
                                               Main_window_fields& fields, QWidget* parent);

// The name of the maker the module exports.
inline constexpr char response_view_maker_name[] = "velmora_make_response_view";

// Makes the window, loading its module from beside the executable the first
// time; nothing when the module cannot be loaded.
Response_view* Make_response_view(User_interaction& interaction, Main_window_fields& fields,
                                  QWidget* parent);

// Makes the windows with `maker` instead of the module's (for tests, which
// link the window's code directly).
void Use_response_view_maker(Response_view_maker maker);

} // namespace velmora
