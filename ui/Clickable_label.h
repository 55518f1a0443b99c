// A picture or a text that reports a click of the left mouse button.
#pragma once

#include <QLabel>

namespace velmora {

class Clickable_label : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace velmora
