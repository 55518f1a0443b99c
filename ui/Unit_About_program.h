// The About window: what the program is, its system requirements, a link to
// the author's site and a running clock. Its form is Unit_About_program.ui;
// the window object exists from start-up, its controls from its first show.
#pragma once

#include "Clickable_label.h"
#include "ui_Unit_About_program.h"

#include <QDialog>
#include <QString>

class QTimer;
class QLocale;

namespace velmora {
class User_interaction;

// A time format with its time-zone name taken out, with the space beside it.
QString Time_format_without_zone(const QString& format);
// The locale's long time format without its time-zone name.
QString Long_time_format_without_zone(const QLocale& locale);

} // namespace velmora

class TAbout_program : public QDialog, private Ui::TAbout_program {
    Q_OBJECT
  public:
    TAbout_program(QWidget* parent, velmora::User_interaction& interaction);

    // The first show builds the controls of the form.
    void setVisible(bool visible) override;

    // The controls: null until the window is first shown.
    using Ui::TAbout_program::Bevel_About_program;
    using Ui::TAbout_program::Image1_About_program;
    using Ui::TAbout_program::Image2_About_program;
    using Ui::TAbout_program::Memo1_About_program;
    using Ui::TAbout_program::Memo2_About_program;
    using Ui::TAbout_program::StaticText1_About_program;
    using Ui::TAbout_program::StaticText2_About_program;
    // The clock's timer; it runs from the first show.
    QTimer* Timer1_About_program;

  public slots:
    void Timer1_About_programTimer();
    void Image1_About_programClick();
    void Image2_About_programClick();
    void StaticText2_About_programClick();

  private:
    void Build_form();
    void Connect_handlers();

    velmora::User_interaction& interaction;
};

// The About window most recently created: the hidden one of start-up, or the
// one the menu command is showing (nullptr once that one is destroyed).
extern TAbout_program* About_program;

// The menu command: a fresh About window, shown modally and destroyed when it
// closes.
void Show_about_program(QWidget* parent, velmora::User_interaction& interaction);
