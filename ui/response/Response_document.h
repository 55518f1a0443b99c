// The response window's state without its widgets: the circuit the main
// window shows, the user's choices, and the curves, read-outs and parts they
// give. Panels change it through its setters and show it when it announces
// the change with changed(), once per change.
#pragma once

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

// One part of the filter with its standard value.
struct Part_entry {
    const Wired_element* element = nullptr;
    double shown = 0;                      // µF or mH, as the main window shows it
    double unrounded = 0;                  // as calculated
    std::optional<Standard_choice> choice; // with a series, for a capacitor in its range
    bool out_of_series = false;            // with a series, a capacitor outside its range
};

struct Readouts {
    std::optional<double> half_power;               // a lone driver's −3 dB frequency
    std::vector<std::optional<Crossing>> crossings; // each pair of neighbouring drivers
};

struct Response_state {
    std::optional<Shown_results> circuit; // nothing before a calculation
    QString nothing_line;                 // what the window says while there is nothing
    QString decimal_separator = QStringLiteral(",");
    std::vector<const Wired_element*> drivers;
    std::array<bool, 3> reversed{};
    std::array<bool, 3> recommended{};
    std::optional<E_series> series; // nothing for the calculated values
    bool capacitor_pairs = false;
    Response_curves calculated;
    std::optional<Response_curves> standard; // with a series
    Readouts calculated_readouts, standard_readouts;
    std::vector<Part_entry> parts; // capacitors first, then coils, each by mark
};

class Response_document : public QObject {
    Q_OBJECT
  public:
    explicit Response_document(QObject* parent = nullptr);

    const Response_state& State() const { return state; }

    void Follow(const Shown_circuit& shown);
    void Set_series(std::optional<E_series> series);
    void Set_capacitor_pairs(bool pairs);
    void Set_reversed(std::size_t driver, bool reversed);

  signals:
    void changed();

  private:
    void Recompute();
    std::optional<Standard_choice> Standard_for(double unrounded) const;
    Part_values With_standard_parts() const;
    Response_curves Sweep_of(const Part_values& values) const;
    Readouts Readouts_of(const Part_values& values, const Response_curves& curves) const;
    void Fill_parts();

    Response_state state;
    // The polarities chosen for each circuit, kept while the program runs.
    std::map<int, std::array<bool, 3>> reversed_by_circuit;
};

} // namespace velmora
