// Start-up: the application object, the main window and the hidden About
// window, then the event loop until the user quits.
#include "Dialogs.h"
#include "Guarded_application.h"
#include "Unit_About_program.h"
#include "Unit_Velmora.h"

#include <QIcon>

#include <memory>

int main(int argc, char* argv[]) {
    velmora::Dialog_user_interaction interaction;
    velmora::Guarded_application application(argc, argv, interaction);
    return velmora::Run_guarded(interaction, [&] {
        // The name only: a display name would be appended to every other
        // window's caption ("Внимание!", "О программе").
        QApplication::setApplicationName(QString::fromUtf8(velmora::application_title));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));

        const auto main_window =
            std::make_unique<TBase_window>(interaction, TBase_window::System_decimal_separator());
        Base_window = main_window.get();
        const auto hidden_about = std::make_unique<TAbout_program>(nullptr, interaction);
        About_program = hidden_about.get();

        main_window->show();
        QApplication::exec();
    });
}
