// Everything the windows ask of the user or hand to the desktop goes through
// this interface, so that tests can answer and record it without modal boxes.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace velmora {

struct Save_dialog_settings {
    QString title;
    QStringList filters; // "Текстовые документы (*.txt)", "Все файлы (*.*)"
    QString default_suffix; // "txt"
    QString file_name;      // offered name: "Save Velmora", later the last chosen path
    QString folder;         // where the dialog opens; empty: the current folder
};

// The file a save dialog chose, and the filter chosen with it.
struct Chosen_file {
    QString path;   // empty when cancelled
    int filter = 0; // index in Save_dialog_settings::filters
};

class User_interaction {
  public:
    virtual ~User_interaction() = default;
    // Notice box: caption "Velmora", one OK button, no icon.
    virtual void Show_message(QWidget* parent, const QString& text) = 0;
    // Confirmation box with a question icon, Yes (default) and No; true for Yes.
    virtual bool Confirm(QWidget* parent, const QString& text, const QString& caption) = 0;
    // Error box with an error icon, caption "Velmora", one OK button.
    virtual void Show_error(QWidget* parent, const QString& text) = 0;
    // The save dialog; the chosen full path, or an empty text when cancelled.
    virtual QString Ask_save_file_name(QWidget* parent, const Save_dialog_settings& settings) = 0;
    virtual Chosen_file Ask_save_file(QWidget* parent, const Save_dialog_settings& settings) = 0;
    // Opens the compiled help file at one of its pages.
    virtual void Open_help(const QString& help_file, const QString& page) = 0;
    // Hands a file or an address to the desktop without waiting; outcome ignored.
    virtual void Open(const QUrl& url) = 0;
};

} // namespace velmora
