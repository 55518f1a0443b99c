/*
 * Asks the user and tells him things through modal Qt boxes and file dialogs, and passes addresses
 * and help pages on to the desktop and the help viewer. Message, question and error boxes share
 * one helper; the two file dialogs are built on the stack for each call and gone when it returns.
 * Each of these first has Qt's Russian texts installed, so that the standard buttons can appear in
 * Russian. Calls block until the user answers, and a cancelled file dialog gives a
 * default-constructed result.
 */
#include "Dialogs.h"

#include "Desktop_open.h"
#include "Help_viewer.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTranslator>

namespace velmora {

const char* const application_title = "Velmora";

// Read once; the translator lives as long as the application.
void Use_russian_toolkit_texts() {
    static bool read = false;
    if (read)
        return;
    // Set before the load: if the translation cannot be loaded, later dialogs don't try again and
    // keep Qt's built-in texts.
    read = true;
    auto* texts = new QTranslator(QCoreApplication::instance());
    if (texts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts);
}

namespace {

// Runs its own event loop until the box is closed and returns the button that closed it. Escape
// counts as the only button, or as No beside Yes.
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

// Enter answers Yes, the default button; Escape or closing the box gives No, hence false.
bool Dialog_user_interaction::Confirm(QWidget* parent, const QString& text,
                                      const QString& caption) {
    return Run_box(parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes) == QMessageBox::Yes;
}

void Dialog_user_interaction::Show_error(QWidget* parent, const QString& text) {
    Run_box(parent, QMessageBox::Critical, QString::fromUtf8(application_title), text,
            QMessageBox::Ok, QMessageBox::Ok);
}

namespace {

// The suffix a name typed without one gets under `filter`: that of its first
// pattern ("Изображения SVG (*.svg)": "svg"), or `fallback` for a pattern
// that names no single suffix ("*.*", "*").
QString Suffix_of_filter(const QString& filter, const QString& fallback) {
    static const QRegularExpression patterns(QStringLiteral(R"(\(([^)]*)\))"));
    const QRegularExpressionMatch match = patterns.match(filter);
    // A filter without parentheses is itself taken as the list of patterns.
    const QString list = match.hasMatch() ? match.captured(1) : filter;
    // Of "*.svg *.svgz" this takes "*.svg"; an empty list gives an empty string, which matches no
    // suffix below and so ends in `fallback`.
    const QString first = list.split(u' ', Qt::SkipEmptyParts).value(0);
    // Wildcards after the dot are refused, further dots are not: "*.tar.gz" gives "tar.gz".
    static const QRegularExpression one_suffix(QStringLiteral(R"(^\*\.([^*?\[\]]+)$)"));
    const QRegularExpressionMatch suffix = one_suffix.match(first);
    return suffix.hasMatch() ? suffix.captured(1) : fallback;
}

} // namespace

// The dialog is built only when the command asks for it, and asks nothing
// itself when the chosen file exists: the command does that. The default
// suffix follows the filter the user chooses.
Chosen_file Dialog_user_interaction::Ask_save_file(QWidget* parent,
                                                   const Save_dialog_settings& settings) {
    Use_russian_toolkit_texts();
    QFileDialog dialog(parent, settings.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(settings.filters);
    // An index outside the list gives an empty string: no filter is preselected and the suffix is
    // `default_suffix`.
    const QString first_filter = settings.filters.value(settings.filter);
    if (!first_filter.isEmpty())
        dialog.selectNameFilter(first_filter);
    dialog.setDefaultSuffix(Suffix_of_filter(first_filter, settings.default_suffix));
    // The signal reports the user's choices, so the suffix for the initial filter is set
    // separately above. The captured references stay valid because the dialog runs and ends within
    // this call.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &settings](const QString& filter) {
                         dialog.setDefaultSuffix(Suffix_of_filter(filter, settings.default_suffix));
                     });
    if (!settings.folder.isEmpty())
        dialog.setDirectory(settings.folder);
    // Comes after the folder is set, so that a bare name is proposed there.
    dialog.selectFile(settings.file_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // A filter not found in the list gives -1, reported as 0, so the index is never negative.
    const qsizetype filter = settings.filters.indexOf(dialog.selectedNameFilter());
    return {dialog.selectedFiles().constFirst(), filter < 0 ? 0 : static_cast<int>(filter)};
}

// Returns a null string when the user cancels; otherwise the one existing file chosen.
QString Dialog_user_interaction::Ask_open_file_name(QWidget* parent,
                                                    const Open_dialog_settings& settings) {
    Use_russian_toolkit_texts();
    QFileDialog dialog(parent, settings.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(settings.filters);
    if (!settings.folder.isEmpty())
        dialog.setDirectory(settings.folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void Dialog_user_interaction::Open(const QUrl& url) {
    Open_with_desktop(url);
}

void Dialog_user_interaction::Open_help(const QString& help_file, const QString& page) {
    Open_help_page(help_file, page);
}

} // namespace velmora
