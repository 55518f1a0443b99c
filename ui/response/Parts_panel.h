// The group "Детали": the choice of standard values and the table of the
// filter's parts with their calculated and standard values.
#pragma once

#include <QGroupBox>

class QComboBox;
class QTableWidget;

namespace velmora {

class Response_document;
struct Response_state;

class Parts_panel : public QGroupBox {
    Q_OBJECT
  public:
    explicit Parts_panel(Response_document& document, QWidget* parent = nullptr);

    QComboBox* Series_choice() const { return series_choice; }
    QComboBox* Parallel_choice() const { return parallel_choice; }
    QTableWidget* Table() const { return table; }

  private:
    void Show(const Response_state& state);

    Response_document& document;
    QComboBox* series_choice;
    QComboBox* parallel_choice;
    QTableWidget* table;
};

} // namespace velmora
