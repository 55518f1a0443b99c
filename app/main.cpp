// Start-up: the application object, the main window and the hidden About
// window, then the event loop until the user quits.
#include "Dialogs.h"
#include "Guarded_application.h"
#include "Svg_picture.h"
#include "Unit_About_program.h"
#include "Unit_Velmora.h"
#include "Window_style.h"

#include <QFont>

#include <fontconfig/fontconfig.h>

#include <malloc.h>
#include <memory>
#include <thread>

namespace {

// The program's font for every window, boxes and dialogs included. Made the
// application's font before any control exists, no control lays out its
// text in another font first.
void Use_program_font() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

} // namespace

int main(int argc, char* argv[]) {
    // One heap for both threads: the font thread's own would stay, mostly
    // empty, for the life of the program.
    mallopt(M_ARENA_MAX, 1);
    // Reading the font configuration takes milliseconds that the first text
    // of the window waits for; it runs beside the toolkit's own start-up.
    // The thread is joined before the first text, and on every way out.
    std::jthread font_configuration([] { FcInit(); });
    velmora::Dialog_user_interaction interaction;
    velmora::Guarded_application application(argc, argv, interaction);
    return velmora::Run_guarded(interaction, [&] {
        // The name only: a display name would be appended to the captions of
        // the other windows ("Внимание!", "О программе").
        QApplication::setApplicationName(QString::fromUtf8(velmora::application_title));
        QApplication::setDesktopFileName(QStringLiteral(VELMORA_APP_ID));
        QApplication::setStyle(new velmora::Application_style);
        Use_program_font();

        // The toolkit would read the configuration a second time if it
        // came to the first text before the thread is done.
        font_configuration.join();
        const auto main_window =
            std::make_unique<TBase_window>(interaction, TBase_window::System_decimal_separator());
        Base_window = main_window.get();
        const auto hidden_about = std::make_unique<TAbout_program>(nullptr, interaction);
        About_program = hidden_about.get();

        main_window->show();
        // The icon of the boxes and dialogs; the main window has its own.
        QApplication::setWindowIcon(velmora::Svg_picture(QStringLiteral(":/pictures/icon.svg"),
                                                         velmora::Drawings::handed_over));
        QApplication::exec();
    });
}
