// The design as a file: "Сохранить проект..." writes the circuit the main
// window calculated with the drivers, networks, pads and choices of this
// window; "Открыть проект..." reads one, fills the main window's fields and
// calculates as if they had been typed. The last design is kept beside the
// program's settings when the window goes, and comes back when it is made.
#pragma once

#include "Project.h"

#include <QWidget>

#include <optional>

class QPushButton;

namespace velmora {

class Drivers_panel;
class Main_window_fields;
class Response_document;
class User_interaction;

class Project_panel : public QWidget {
    Q_OBJECT
  public:
    Project_panel(Response_document& document, Drivers_panel& drivers,
                  User_interaction& interaction, Main_window_fields& fields,
                  QWidget* parent = nullptr);

    QList<QWidget*> Controls() const;

    // The design shown, once a circuit has been: written whole, or not at all;
    // not written while a driver's field cannot be read.
    void Save_last_design() const;
    // The drivers and choices of the last design, where there is one.
    void Restore_last_design();

  public slots:
    void Save_project_MenuClick();
    void Open_project_MenuClick();

  private:
    std::optional<Project> Shown_project() const;
    bool Write(const QString& path, const Project& project) const;
    void Apply(const Project& project);

    Response_document& document;
    Drivers_panel& drivers;
    User_interaction& interaction;
    Main_window_fields& fields;
    QPushButton* save_button;
    QPushButton* open_button;
    std::optional<Project_inputs> last_inputs; // of the last circuit shown
    QString project_folder;                    // where the last project was
};

// Where the last design is kept: beside the program's settings file.
QString Last_design_path();

} // namespace velmora
