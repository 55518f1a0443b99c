// The group "Отсчёты": where neighbouring drivers cross and at what level, or
// a lone driver's −3 dB frequency, with the calculated parts and, with a
// series chosen, with the standard ones; and where a driver has an FRD
// file, where the drivers' sound crosses and how flat the sum is.
#pragma once

#include <QGroupBox>

class QLabel;

namespace velmora {

class Response_document;
struct Response_state;

class Readouts_panel : public QGroupBox {
    Q_OBJECT
  public:
    explicit Readouts_panel(Response_document& document, QWidget* parent = nullptr);

  private:
    Response_document& document;
    QLabel* text;
};

// The read-outs as the panel writes them; empty while nothing is shown.
QString Readouts_text(const Response_state& state);

} // namespace velmora
