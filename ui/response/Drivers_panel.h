// The group "Головки": a page per driver of the shown circuit, each with its
// model, networks and pad, titled with the driver's role ("BA2 (ВЧ)"). The
// settings are the role's: a page whose role changes with the circuit shows
// the new role's.
#pragma once

#include <QGroupBox>

#include <array>

class QTabWidget;

namespace velmora {

class Driver_panel;
class Response_document;
class User_interaction;
struct Response_state;

class Drivers_panel : public QGroupBox {
    Q_OBJECT
  public:
    Drivers_panel(Response_document& document, User_interaction& interaction,
                  QWidget* parent = nullptr);

    // The page tabs, then the shown page's controls, for the window's Tab order.
    QList<QWidget*> Controls() const;
    // Fills every page's fields from the document, after a design was opened.
    void Fill_fields();

  signals:
    void pages_changed(); // the window's Tab order follows

  private:
    void Show(const Response_state& state);
    void Set_pages(const Response_state& state);

    Response_document& document;
    QTabWidget* tabs;
    std::array<Driver_panel*, 3> pages{};
    int pages_for = -1; // the circuit the tabs were set for
    int filled_for = 0; // the circuit whose drivers' roles the pages show
};

} // namespace velmora
