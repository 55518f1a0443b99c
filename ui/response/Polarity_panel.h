// The group "Полярность головок": the shown circuit with the "+" of each
// driver, the polarity that sums flat, and a box per driver after the first
// that reverses it in the sum.
#pragma once

#include <QGroupBox>

#include <vector>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace velmora {

class Circuit_schematic;
class Response_document;
struct Response_state;

class Polarity_panel : public QGroupBox {
    Q_OBJECT
  public:
    explicit Polarity_panel(Response_document& document, QWidget* parent = nullptr);

    const std::vector<QCheckBox*>& Boxes() const { return boxes; }

  signals:
    void boxes_rebuilt(); // the boxes changed: the window's Tab order follows

  private:
    void Show(const Response_state& state);
    void Rebuild_boxes(const Response_state& state);

    Response_document& document;
    Circuit_schematic* schematic;
    QLabel* advice;
    QVBoxLayout* box_layout;
    std::vector<QCheckBox*> boxes;
    int boxes_for = 0; // the circuit the boxes were made for
};

// What the polarity box says the circuit is best wired with.
QString Polarity_advice(const Response_state& state);

} // namespace velmora
