// The message boxes, the save and open dialogs, the desktop's opener and the
// help viewer as the running program shows and uses them.
#pragma once

#include "User_interaction.h"

namespace velmora {

// The application title: the caption of notices and error boxes.
extern const char* const application_title;

// The toolkit's own texts (buttons of the boxes, the save dialog, the context
// menus of text fields) in Russian as the program's, where the system has
// them. Read when first needed, not at start-up: the main window shows none.
void Use_russian_toolkit_texts();

class Dialog_user_interaction : public User_interaction {
  public:
    void Show_message(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& text, const QString& caption) override;
    void Show_error(QWidget* parent, const QString& text) override;
    Chosen_file Ask_save_file(QWidget* parent, const Save_dialog_settings& settings) override;
    QString Ask_open_file_name(QWidget* parent, const Open_dialog_settings& settings) override;
    void Open(const QUrl& url) override;
    void Open_help(const QString& help_file, const QString& page) override;
};

} // namespace velmora
