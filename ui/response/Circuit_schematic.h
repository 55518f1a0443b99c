// A small drawing of the shown circuit as the main window draws it, with a
// "+" at the end of each driver that the signal from the upper terminal
// reaches first, so that a reversed driver can be wired by it.
#pragma once

#include <QByteArray>
#include <QWidget>

class QSvgRenderer;

namespace velmora {

class Circuit_schematic : public QWidget {
    Q_OBJECT
  public:
    explicit Circuit_schematic(QWidget* parent = nullptr);
    ~Circuit_schematic() override;

    // Circuit 1 to 6; anything else draws nothing.
    void Show_circuit(int number);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSvgRenderer* renderer;
    int shown = 0;
};

// The SVG of circuit `number`'s picture with the "+" marks added.
QByteArray Marked_circuit_svg(int number);

} // namespace velmora
