// The response window's state without its widgets: the circuit the main
// window shows, the drivers with their networks and pads, the user's
// choices, and the curves, read-outs and parts they give. Panels change it
// through its setters and show it when it announces the change with
// changed(), once per change.
#pragma once

#include "Acoustic_response.h"
#include "Design_parts.h"
#include "Design_response.h"
#include "Response_analysis.h"
#include "Response_view.h"
#include "Role_settings.h"
#include "Standard_values.h"

#include <QObject>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace velmora {

// The circuit as the main window shows it.
struct Shown_results {
    int number = 0;
    double impedance = 0;    // R, ohm
    Part_values shown{};     // as the result texts show them: what the builder assembles
    Part_values unrounded{}; // as the formulas give them, before rounding for display
    QString impedance_text, frequency_text, mf_frequency_text; // as typed
};

// "Схема 6, 8 Ом, 450 и 3500 Гц": a file name that tells circuits apart, from
// the circuit, R and the frequencies as typed.
QString Offered_file_name(const Shown_results& circuit);

// A field of a driver's page that cannot be read, or whose value cannot be
// used: until it can, the driver takes no part in anything.
struct Unread_field {
    QString field; // as the page names it: "Re", "Qes", "k", "ослабление"
    QString reason; // a sentence: "Введите число, например 0,42." or the rule the value breaks
};

struct Readouts {
    std::optional<double> half_power;               // a lone driver's −3 dB frequency
    std::vector<std::optional<Crossing>> crossings; // each pair of neighbouring drivers
};

struct Response_state {
    std::optional<Shown_results> circuit; // nothing before a calculation
    QString nothing_line;                 // what the window says while there is nothing
    QString decimal_separator = QStringLiteral(",");
    std::vector<const Wired_element*> drivers; // the shown circuit's
    std::array<bool, max_drivers> reversed{};
    std::array<bool, max_drivers> recommended{};
    std::optional<E_series> series; // nothing for the calculated values
    bool capacitor_pairs = false;
    bool resistor_pairs = false;
    bool coil_resistance = false; // in force: chosen, or by default
    // The drivers of circuit drivers_circuit by position, from their roles'
    // settings: the circuit shown, or the last one when none is.
    std::array<Driver_design, max_drivers> driver_designs;
    int drivers_circuit = circuit_count;
    bool real_drivers = false; // a driver of the shown circuit is not a resistor
    Response_curves calculated;
    std::optional<Response_curves> standard; // with a series
    Readouts calculated_readouts, standard_readouts;
    std::vector<Design_part> parts; // every part, networks and pads included
    // The frequencies each shown driver's measurement covers.
    std::array<std::optional<Frequency_range>, max_drivers> measured_ranges;
    // Each shown measured driver's fitted model, as |Z| in ohms with the
    // driver's networks across it at the frequencies of `calculated`; empty
    // for a driver without a fit.
    std::array<std::vector<double>, max_drivers> fitted_impedance;
    // By driver, whatever the circuit: the field that cannot be read.
    std::array<std::optional<Unread_field>, max_drivers> unread_fields;
    // What the window says of a shown driver's unread field; empty when every
    // field of the shown drivers is read. While it is not, no curves and no
    // read-outs are computed (the sum and the load depend on every driver),
    // and the parts of that driver are not listed.
    QString unread_line;
    // The sound on the axis at the frequencies of `calculated`, with the
    // calculated parts: empty unless a shown driver has an FRD file.
    std::vector<Acoustic_point> sound;
    Acoustic_analysis sound_analysis; // read off `sound`
    // "Без файла FRD в сумме не участвуют: BA2 (ВЧ)": the shown drivers
    // without a file while another has one; empty otherwise.
    QString silent_line;
    // W into R for the resistors' power; nothing while the field cannot be read.
    std::optional<double> amplifier_power_w = 100;
};

// "Поле «Qes» BA2 (ВЧ) не прочитано: введите число, например 0,42.": the
// first driver's field that cannot be read, among the shown circuit's
// drivers where `shown_only`, else among all three (a project holds them
// all) and then the amplifier's power; empty when there is none.
QString Unread_field_text(const Response_state& state, bool shown_only);

class Response_document : public QObject {
    Q_OBJECT
  public:
    explicit Response_document(QObject* parent = nullptr);

    const Response_state& State() const { return state; }
    // The design shown, as velmora-calc and a project file take it.
    Design Current_design() const;
    // Every role's driver, those the circuit shown does not use included.
    const Role_settings& Roles() const { return roles; }

    void Follow(const Shown_circuit& shown);
    void Set_series(std::optional<E_series> series);
    void Set_capacitor_pairs(bool pairs);
    void Set_resistor_pairs(bool pairs);
    void Set_reversed(std::size_t driver, bool reversed);
    void Set_coil_resistance(bool on);
    // The driver at a position of the circuit the drivers are placed for,
    // kept in its role, and, where a field of its page cannot be read, which
    // one: the design then holds what could be read and is not used.
    void Set_driver(std::size_t driver, const Driver_design& design,
                    std::optional<Unread_field> unread = std::nullopt);
    // Everything a project holds but the main window's inputs, at once: the
    // drivers of the design's circuit in their roles, the other roles'
    // settings from `other_roles`, the amplifier's power (nothing where it is
    // not positive and finite); the pages are then filled from it, and no
    // driver's field is left unread.
    void Set_choices(const Design& design, const Role_settings& other_roles);
    // The amplifier's power as typed: nothing when it cannot be read. Changes
    // no curve, so it announces nothing.
    void Set_amplifier_power(std::optional<double> watts);

  signals:
    void changed();

  private:
    void Recompute();
    Response_curves Sweep_of(const Design_network& network) const;
    Readouts Readouts_of(const Design_network& network, const Response_curves& curves) const;
    void Compute_response(const Design& design);
    void Compute_parts_without_unread(const Design& design);
    void Compute_fitted_impedance(const Design& design);
    void Compute_sound(const Design& design, const Design_network& network);

    Response_state state;
    std::optional<Shown_results> followed;      // the main window's circuit, solvable or not
    QString followed_line;                      // what to say when it is none
    std::optional<bool> coil_resistance_choice; // nothing: the default
    Role_settings roles;
    // The polarities chosen for each circuit, kept while the program runs.
    std::map<int, std::array<bool, max_drivers>> reversed_by_circuit;
};

} // namespace velmora
