#include "Dialogs.h"

#include "Desktop_open.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace velmora {

const char* const application_title = "Velmora";

// Read once; the translator lives as long as the application.
void Use_russian_toolkit_texts() {
    static bool read = false;
    if (read)
        return;
    read = true;
    auto* texts = new QTranslator(QCoreApplication::instance());
    if (texts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts);
}

namespace {

QMessageBox::StandardButton Run_box(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton default_button) {
    Use_russian_toolkit_texts();
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setDefaultButton(default_button);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void Dialog_user_interaction::Show_message(QWidget* parent, const QString& text) {
    Run_box(parent, QMessageBox::NoIcon, QString::fromUtf8(application_title), text,
            QMessageBox::Ok, QMessageBox::Ok);
}

bool Dialog_user_interaction::Confirm(QWidget* parent, const QString& text,
                                      const QString& caption) {
    return Run_box(parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes) == QMessageBox::Yes;
}

void Dialog_user_interaction::Show_error(QWidget* parent, const QString& text) {
    Run_box(parent, QMessageBox::Critical, QString::fromUtf8(application_title), text,
            QMessageBox::Ok, QMessageBox::Ok);
}

// The dialog is built only when the command asks for it, and asks nothing
// itself when the chosen file exists: the command does that.
QString Dialog_user_interaction::Ask_save_file_name(QWidget* parent,
                                                    const Save_dialog_settings& settings) {
    Use_russian_toolkit_texts();
    QFileDialog dialog(parent, settings.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(settings.filters);
    dialog.setDefaultSuffix(settings.default_suffix);
    if (!settings.folder.isEmpty())
        dialog.setDirectory(settings.folder);
    dialog.selectFile(settings.file_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

Chosen_file Dialog_user_interaction::Ask_save_file(QWidget* parent,
                                                   const Save_dialog_settings& settings) {
    return {Ask_save_file_name(parent, settings), 0};
}

void Dialog_user_interaction::Open_help(const QString& help_file, const QString&) {
    Open_with_desktop(QUrl::fromLocalFile(help_file));
}

void Dialog_user_interaction::Open(const QUrl& url) {
    Open_with_desktop(url);
}

} // namespace velmora
