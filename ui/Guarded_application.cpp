/*
 * Catches exceptions at two levels: around the delivery of each event, and around the whole
 * start-up call for what is thrown outside event delivery.
 */
#include "Guarded_application.h"

#include "Dialogs.h"
#include "User_interaction.h"

#include <stdexcept>

namespace velmora {

// The pointer must hold an exception, because rethrowing it is how its type is found; `what()` is
// read as UTF-8.
QString Exception_message(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QString();
    }
}

Guarded_application::Guarded_application(int& argc, char** argv, User_interaction& interaction)
    : QApplication(argc, argv), interaction(interaction) {}

bool Guarded_application::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::ContextMenu)
        Use_russian_toolkit_texts();
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        interaction.Show_error(activeWindow(), Exception_message(std::current_exception()));
        // The receiver did not finish with the event, so it is reported as unhandled.
        return false;
    }
}

int Run_guarded(User_interaction& interaction, const std::function<void()>& start_up) {
    try {
        start_up();
    } catch (...) {
        interaction.Show_error(nullptr, Exception_message(std::current_exception()));
    }
    return 0;
}

} // namespace velmora
