// The build sheet's controls: the amplifier's power that the resistors are
// rated at ("Усилитель, Вт") and the command "Лист сборки...", which saves
// the sheet as a printable PDF or as CSV, completely or not at all, asking
// before it replaces a file.
#pragma once

#include "Save_in_format.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace velmora {

class Response_document;
class User_interaction;
struct Sheet_page_content;

enum class Sheet_format { pdf, csv };

class Sheet_panel : public QWidget {
    Q_OBJECT
  public:
    Sheet_panel(Response_document& document, User_interaction& interaction,
                QWidget* parent = nullptr);

    QList<QWidget*> Controls() const;

    // Writes the sheet of the design shown. False when there is no circuit,
    // the amplifier's field cannot be read or the file cannot be written.
    bool Save_sheet(const QString& path, Sheet_format format) const;

  public slots:
    void Save_sheet_MenuClick();

  private:
    void Show();
    Sheet_page_content Page_content() const;

    Response_document& document;
    User_interaction& interaction;
    QLineEdit* amplifier;
    QPushButton* sheet_button;
    Last_save last_sheet; // where the last sheet was saved, and in which format
};

} // namespace velmora
