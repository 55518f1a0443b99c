// The About window: what the program is, its system requirements, a link to
// the author's site and a running clock.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QString>

class QFrame;
class QPlainTextEdit;
class QTimer;
class QLocale;

namespace velmora {
class User_interaction;

// A picture or a text that reports a click of the left mouse button.
class Clickable_label : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A time format with its time-zone name taken out, with the space beside it.
QString Time_format_without_zone(const QString& format);
// The locale's long time format without its time-zone name.
QString Long_time_format_without_zone(const QLocale& locale);

} // namespace velmora

class TAbout_program : public QDialog {
    Q_OBJECT
  public:
    TAbout_program(QWidget* parent, velmora::User_interaction& interaction);

    QFrame* Bevel_About_program;
    QPlainTextEdit* Memo1_About_program;
    QPlainTextEdit* Memo2_About_program;
    QLabel* StaticText1_About_program;
    QTimer* Timer1_About_program;
    velmora::Clickable_label* Image1_About_program;
    velmora::Clickable_label* Image2_About_program;
    velmora::Clickable_label* StaticText2_About_program;

  public slots:
    void Timer1_About_programTimer();
    void Image1_About_programClick();
    void Image2_About_programClick();
    void StaticText2_About_programClick();

  private:
    velmora::User_interaction& interaction;
};

// The About window most recently created: the hidden one of start-up, or the
// one the menu command is showing (nullptr once that one is destroyed).
extern TAbout_program* About_program;

// The menu command: a fresh About window, shown modally and destroyed when it
// closes.
void Show_about_program(QWidget* parent, velmora::User_interaction& interaction);
