// The response window's state without its widgets: the circuit the main
// window shows, the drivers with their networks and pads, the user's
// choices, and the curves, read-outs and parts they give. Panels change it
// through its setters and show it when it announces the change with
// changed(), once per change.
#pragma once

#include "Design_parts.h"
#include "Design_response.h"
#include "Response_analysis.h"
#include "Response_view.h"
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
    bool coil_resistance = false;                          // in force: chosen, or by default
    std::array<Driver_design, max_drivers> driver_designs; // kept whatever the circuit
    bool real_drivers = false; // a driver of the shown circuit is not a resistor
    Response_curves calculated;
    std::optional<Response_curves> standard; // with a series
    Readouts calculated_readouts, standard_readouts;
    std::vector<Design_part> parts; // every part, networks and pads included
    // The frequencies each shown driver's measurement covers.
    std::array<std::optional<Frequency_range>, max_drivers> measured_ranges;
    // W into R for the resistors' power; nothing while the field cannot be read.
    std::optional<double> amplifier_power_w = 100;
};

class Response_document : public QObject {
    Q_OBJECT
  public:
    explicit Response_document(QObject* parent = nullptr);

    const Response_state& State() const { return state; }
    // The design shown, as velmora-calc and a project file take it.
    Design Current_design() const;

    void Follow(const Shown_circuit& shown);
    void Set_series(std::optional<E_series> series);
    void Set_capacitor_pairs(bool pairs);
    void Set_resistor_pairs(bool pairs);
    void Set_reversed(std::size_t driver, bool reversed);
    void Set_coil_resistance(bool on);
    void Set_driver(std::size_t driver, const Driver_design& design);
    // The amplifier's power as typed: nothing when it cannot be read. Changes
    // no curve, so it announces nothing.
    void Set_amplifier_power(std::optional<double> watts);
    // Everything a project holds but the main window's inputs, at once.
    void Set_choices(const Design& design);

  signals:
    void changed();

  private:
    void Recompute();
    Response_curves Sweep_of(const Design_network& network) const;
    Readouts Readouts_of(const Design_network& network, const Response_curves& curves) const;

    Response_state state;
    std::optional<Shown_results> followed;      // the main window's circuit, solvable or not
    QString followed_line;                      // what to say when it is none
    std::optional<bool> coil_resistance_choice; // nothing: the default
    // The polarities chosen for each circuit, kept while the program runs.
    std::map<int, std::array<bool, max_drivers>> reversed_by_circuit;
};

} // namespace velmora
