// The group "Детали": the choice of standard values for capacitors and
// resistors, whether the coils' wire is simulated, the table of every part
// with its calculated and standard value, and how to wind each coil.
#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace velmora {

class Response_document;
struct Response_state;

class Parts_panel : public QGroupBox {
    Q_OBJECT
  public:
    explicit Parts_panel(Response_document& document, QWidget* parent = nullptr);

    // The controls in reading order, for the window's Tab order.
    QList<QWidget*> Controls() const;
    QComboBox* Series_choice() const { return series_choice; }
    QComboBox* Parallel_choice() const { return parallel_choice; }
    QTableWidget* Table() const { return table; }

    // The build sheet's rows of the parts selected in the table, or of all
    // of them when none is, under the sheet's header: tab-separated lines
    // with the window's decimal separator, as Ctrl+C and "Копировать" put
    // them on the clipboard.
    QString Copied_text() const;

  protected:
    // Ctrl+C on the table copies the sheet's rows, not the current cell alone.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Show(const Response_state& state);
    void Copy_rows() const;

    Response_document& document;
    QComboBox* series_choice;
    QComboBox* parallel_choice;
    QComboBox* resistor_choice;
    QCheckBox* coil_resistance;
    QTableWidget* table;
    QLabel* coils;
    QLabel* notes; // what the pads are sized for, and the parts warned about
};

} // namespace velmora
