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
    QString default_suffix; // "txt": for a filter without a suffix of its own ("*.*")
    QString file_name;      // offered name: "Save Velmora", later the last chosen path
    QString folder;         // where the dialog opens; empty: the current folder
    int filter = 0;         // the filter chosen as the dialog opens, an index into filters
};

// The file chosen in the save dialog: its full path, empty when cancelled,
// and the filter the user left chosen, an index into the settings' filters.
struct Chosen_file {
    QString path;
    int filter = 0;
};

struct Open_dialog_settings {
    QString title;
    QStringList filters; // "Измерения импеданса (*.zma)", "Все файлы (*)"
    QString folder;      // where the dialog opens; empty: the current folder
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
    // The save dialog. A file name typed without a suffix gets the suffix of
    // the filter chosen at that moment ("*.svg": "svg"), or the settings'
    // default suffix under a filter that has none ("*.*"). It asks nothing
    // when the file exists: the caller does.
    virtual Chosen_file Ask_save_file(QWidget* parent, const Save_dialog_settings& settings) = 0;
    // The open dialog for an existing file; its full path, or an empty text
    // when cancelled.
    virtual QString Ask_open_file_name(QWidget* parent, const Open_dialog_settings& settings) = 0;
    // Hands a file or an address to the desktop without waiting; outcome ignored.
    virtual void Open(const QUrl& url) = 0;
    // Opens the compiled help file `help_file` at `page`, a page inside it
    // ("response.html"; empty for its start page), with a viewer that can go
    // there, or at its start page through the desktop. Without waiting; the
    // caller checks that the file exists.
    virtual void Open_help(const QString& help_file, const QString& page) = 0;
};

} // namespace velmora
