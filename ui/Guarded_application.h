// The application object and the start-up guard: an exception is shown in an
// error box with its message, never left to end the program unannounced.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

namespace velmora {

class User_interaction;

// The message an error box shows for an exception: the text of a standard
// exception, an empty text for anything else.
QString Exception_message(std::exception_ptr exception);

// An exception that escapes an event handler is shown in an error box and the
// event loop goes on with the next event. A context menu, whose items are the
// toolkit's texts, first has those read in Russian.
class Guarded_application : public QApplication {
  public:
    Guarded_application(int& argc, char** argv, User_interaction& interaction);
    bool notify(QObject* receiver, QEvent* event) override;

  private:
    User_interaction& interaction;
};

// Runs `start_up` (creating the windows and running the event loop); an
// exception that reaches this guard is shown in an error box. Returns 0.
int Run_guarded(User_interaction& interaction, const std::function<void()>& start_up);

} // namespace velmora
