// The application object and the start-up guard: an exception is shown in an
// error box with its message and the program goes on.
#include "Fake_user_interaction.h"
#include "Guarded_application.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {

// A handler that fails the way a platform failure would.
class Failing_receiver : public QObject {
  public:
    int handled = 0;

    // The event type picks the outcome: User throws a std::exception with a message, User + 1
    // throws an int, which has no message to show, and User + 2 is counted as proof that events
    // still arrive.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Сбой обработчика");
        if (event->type() == QEvent::User + 1)
            throw 42;
        if (event->type() == QEvent::User + 2) {
            ++handled;
            return true;
        }
        return QObject::event(event);
    }
};

} // namespace

class Test_application : public QObject {
    Q_OBJECT
  public:
    explicit Test_application(Fake_user_interaction& interaction) : interaction(interaction) {}

  private slots:
    // QtTest calls init before each test function, so the calls checked there are that test's own.
    void init() { interaction.calls.clear(); }
    void handler_exception_is_shown_and_the_loop_goes_on();
    void exception_of_another_kind_shows_an_empty_message();
    void exception_from_a_clicked_button_is_shown();
    void start_up_guard_shows_the_exception_and_returns_0();
    void start_up_without_exception_shows_nothing();

  private:
    Fake_user_interaction& interaction;
};

void Test_application::handler_exception_is_shown_and_the_loop_goes_on() {
    Failing_receiver receiver;
    // Posted events belong to the queue, which deletes them, so they must come from new. They are
    // delivered in order within one processEvents, so `handled` reaches 1 only if the first
    // event's exception did not break off the loop.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 2)));
    QCoreApplication::processEvents();
    QCOMPARE(interaction.Texts(Recorded_call::error), QStringList({"Сбой обработчика"}));
    QCOMPARE(receiver.handled, 1);
}

void Test_application::exception_of_another_kind_shows_an_empty_message() {
    Failing_receiver receiver;
    QEvent event(QEvent::Type(QEvent::User + 1));
    // A sent event is delivered at once and stays the caller's, so it can live on the stack. The
    // handler that threw counts as not having handled it, hence false.
    QVERIFY(!QCoreApplication::sendEvent(&receiver, &event));
    QCOMPARE(interaction.Texts(Recorded_call::error), QStringList({QString()}));
}

// A command started by a button, its handler run from the event loop.
void Test_application::exception_from_a_clicked_button_is_shown() {
    QPushButton button;
    QObject handler;
    // The queued connection needs a receiver object and runs the lambda from processEvents, not
    // inside click(), where the exception would pass through the button's own code.
    connect(
        &button, &QPushButton::clicked, &handler, [] { throw std::runtime_error("Сбой кнопки"); },
        Qt::QueuedConnection);
    int clicks = 0;
    QPushButton other;
    // This connection is direct, so the count rises within click() itself, with no further
    // processEvents.
    connect(&other, &QPushButton::clicked, [&] { ++clicks; });
    button.click();
    QCoreApplication::processEvents();
    QCOMPARE(interaction.Texts(Recorded_call::error), QStringList({"Сбой кнопки"}));
    other.click();
    QCOMPARE(clicks, 1);
}

void Test_application::start_up_guard_shows_the_exception_and_returns_0() {
    const int result =
        velmora::Run_guarded(interaction, [] { throw std::runtime_error("Сбой при запуске"); });
    // The result is 0 after an exception too, the same as after a normal run, so only the error
    // box tells them apart.
    QCOMPARE(result, 0);
    QCOMPARE(interaction.Texts(Recorded_call::error), QStringList({"Сбой при запуске"}));
}

void Test_application::start_up_without_exception_shows_nothing() {
    bool ran = false;
    QCOMPARE(velmora::Run_guarded(interaction, [&] { ran = true; }), 0);
    QVERIFY(ran);
    QVERIFY(interaction.calls.isEmpty());
}

// The interaction is declared first because the application and the test are handed references to
// it and must be gone before it is. The test needs its own main to run under Guarded_application;
// qExec returns the number of failures, which becomes the exit code.
int main(int argc, char* argv[]) {
    Fake_user_interaction interaction;
    velmora::Guarded_application application(argc, argv, interaction);
    Test_application test(interaction);
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
