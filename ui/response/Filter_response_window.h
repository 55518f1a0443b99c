// "Характеристики фильтра": the levels of the drivers and their sum, the load
// the amplifier sees, and the standard capacitors with their errors, for the
// circuit the main window last calculated.
#pragma once

#include "Response.h"
#include "Response_view.h"
#include "Standard_values.h"

#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace velmora {

class Filter_response_window : public QWidget, public Response_view {
    Q_OBJECT
  public:
    Filter_response_window(User_interaction& interaction, QWidget* parent = nullptr);

    QWidget* Window() override;
    void Follow(const Shown_circuit& shown) override;

    // Saves both plots, one above the other; PNG, or SVG for a name ending in
    // ".svg". False when the file cannot be written.
    bool Save_plots(const QString& path);

  public slots:
    void Save_plots_MenuClick();

  protected:
    void keyPressEvent(QKeyEvent* event) override; // Esc closes the window
    void showEvent(QShowEvent* event) override;

  private:
    struct Circuit_data {
        int number = 0;
        double impedance = 0;
        Part_values calculated{};
    };
    using Curves = std::vector<Response_point>;

    void Build_layout();
    void Set_up_plots();
    void Show_nothing(const QString& line);
    void Redraw();
    void Rebuild_polarity_boxes();
    std::optional<Part_values> Standard_part_values() const;
    std::optional<Standard_choice> Standard_for(double calculated) const;
    Curves Compute(const Part_values& values) const;
    void Plot_levels(const Curves& curves, bool dashed);
    void Plot_impedance(const Curves& curves, bool dashed);
    void Fill_parts_table();
    QString Readouts_of(const Part_values& values, const Curves& curves) const;
    QString Number(double value, int decimals) const;
    std::vector<bool> Reversed() const;

    User_interaction& interaction;
    std::optional<Circuit_data> circuit;
    bool stale = true; // changed while hidden
    QString decimal_separator = QStringLiteral(",");
    QLabel* status_line;
    QCustomPlot* levels_plot;
    QCustomPlot* impedance_plot;
    QComboBox* parts_choice;
    QComboBox* parallel_choice;
    QTableWidget* parts_table;
    QVBoxLayout* polarity_layout;
    std::vector<QCheckBox*> polarity_boxes;
    std::map<QString, bool> reversed_by_driver; // kept across calculations, by "6 BA2"
    QLabel* readouts;
};

} // namespace velmora
