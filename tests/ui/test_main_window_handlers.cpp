// The handlers of the main window against its controls: the calculation
// frame with each outcome, the change reaction of the input fields, the
// clearing, the two examples and the exit.
#include "Calculation.h"
#include "Window_under_test.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Messages are compared in full, so a change of wording in the program has to be repeated here.
// This one answers an impedance of zero, such as the untouched "0" of a new window.
const QString m3 = QStringLiteral(
    "В поле ввода \"Сопротивление акустической системы на частоте разделения, Ом\" введено "
    "равное нулю значение сопротивления акустической системы, то есть имеет место короткое "
    "замыкание. Программа такие данные обрабатывать не будет. Пожалуйста, устраните короткое "
    "замыкание.");
// Expected for "abc", and also for a number written with the other decimal separator, such as
// "0,5" in a window that uses a point.
const QString m4 = QStringLiteral(
    "В поле ввода \"Сопротивление акустической системы на частоте разделения, Ом\" введены "
    "нечисловые данные. Введите, пожалуйста, число.");
const QString clearing_question = QStringLiteral("Все данные будут стёрты. Продолжить?");
const QString example_question = QStringLiteral("Все данные будут заменены на новые. Продолжить?");
const QString one_frequency_hint = QStringLiteral("Частота разделения фильтра, Гц");
const QString three_way_hint =
    QStringLiteral("Частота разделения низкочастотного звена фильтра, Гц");

// The order of both lists matters: Results_shown() and Values() walk them front to back, and the
// tests compare with lists written in that order, captions before values.
const QStringList result_captions{"Label5", "Label6", "Label8", "Label9"};
const QStringList value_labels{"Label_C", "Label_L", "Label_C3", "Label_L3"};

// The result captions and values on display, in window order.
QStringList Results_shown(const Window_under_test& w) {
    QStringList shown;
    // Pointers in the braces let one loop walk both lists without copying them.
    for (const QStringList* group : {&result_captions, &value_labels})
        for (const QString& name : *group)
            if (w.Shown(name))
                shown += name;
    return shown;
}

// Reads the texts whether or not the labels are visible, so hidden values count too: after a reset
// this gives "0" four times, while Results_shown() gives an empty list.
QStringList Values(const Window_under_test& w) {
    QStringList texts;
    for (const QString& name : value_labels)
        texts += w.Text(name);
    return texts;
}

// How many times the change reaction ran: once per changed field text.
class Change_count {
  public:
    // Counting starts at construction, so an object created after the fields are filled begins at
    // 0. textChanged, unlike textEdited, is also emitted for setText(), so assignments by the
    // program count as well as typing.
    explicit Change_count(const Window_under_test& w)
        : edit1(w.Field("Edit1"), &QLineEdit::textChanged),
          edit2(w.Field("Edit2"), &QLineEdit::textChanged),
          edit3(w.Field("Edit3"), &QLineEdit::textChanged) {}
    int operator()() const { return edit1.count() + edit2.count() + edit3.count(); }

  private:
    QSignalSpy edit1, edit2, edit3;
};

} // namespace

// Qt Test runs the private slots as tests, except init(), cleanup() and the functions ending in
// _data, which supply the rows. Some tests call a handler directly; others go through a button or
// a menu action, so that the connection to the handler is checked as well.
class Test_main_window_handlers : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void calculation_success_data();
    void calculation_success();
    void separator_is_the_window_s_own();
    void menu_item_runs_the_button_s_calculation();
    void failed_check_hides_the_results();
    void three_way_failed_check_keeps_its_field_captions();
    void failed_calculation_keeps_the_captions_without_values();
    void mode_display_comes_before_the_inputs_are_read();
    void field_change_reaction_runs_before_the_assignment_returns();
    void typing_hides_the_results_but_keeps_the_frame();
    void clearing_asks_first();
    void clearing_returns_to_the_start_state();
    void examples_load_their_data_data();
    void examples_load_their_data();
    void example_again_keeps_the_captions_with_zero_values();
    void example_answered_no_changes_nothing();
    void exit_ends_the_event_loop_without_a_question();

  private:
    std::unique_ptr<Window_under_test> w;
};

// Runs before each test function and again before each data row, so results, texts and recorded
// interactions of one case cannot reach the next.
void Test_main_window_handlers::init() {
    w = std::make_unique<Window_under_test>();
}

// Runs even after a failed check, so the window does not stay alive into the next test.
void Test_main_window_handlers::cleanup() {
    w.reset();
}

// A row holds the circuit, the three input texts, the names on display, the four value texts and
// the layout. The C1 values can be checked by hand: 4 ohms at 800 Hz give 1/(2π·800·4) = 49.74 µF,
// row 4 has √2 times that, 70.34, and row 5 has it divided by √2, 35.17.
void Test_main_window_handlers::calculation_success_data() {
    QTest::addColumn<int>("circuit");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("three_way");

    // The third text equals what Edit3 holds from the start; circuits 1 to 5 give their results
    // without a second frequency.
    const QStringList two_way{"4", "800", "0"};
    // Circuit 1 has no L1, so Label6 and Label_L stay hidden and the text of Label_L remains "0".
    const QStringList c1_only{"Label5", "Label_C"};
    const QStringList c1_l1{"Label5", "Label6", "Label_C", "Label_L"};
    QTest::newRow("1") << 1 << two_way << c1_only << QStringList{"49,74", "0", "0", "0"} << false;
    QTest::newRow("2") << 2 << two_way << c1_l1 << QStringList{"49,74", "0,796", "0", "0"} << false;
    QTest::newRow("3") << 3 << QStringList{"8", "3000", "0"} << c1_l1
                       << QStringList{"6,63", "0,424", "0", "0"} << false;
    QTest::newRow("4") << 4 << two_way << c1_l1 << QStringList{"70,34", "0,563", "0", "0"} << false;
    QTest::newRow("5") << 5 << two_way << c1_l1 << QStringList{"35,17", "1,125", "0", "0"} << false;
    // The one row with a second frequency and all eight labels. C1 and L1 follow from 450 Hz, C3
    // and L3 from 3500 Hz: 1/(2π·3500·8) = 5.68 µF.
    QTest::newRow("6") << 6 << QStringList{"8", "450", "3500"}
                       << QStringList{"Label5",  "Label6",  "Label8",   "Label9",
                                      "Label_C", "Label_L", "Label_C3", "Label_L3"}
                       << QStringList{"31,26", "4,001", "5,68", "0,364"} << true;
}

// The circuit's captions and values on display, its frame alone, its number
// last, and no message.
void Test_main_window_handlers::calculation_success() {
    QFETCH(int, circuit);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, values);
    QFETCH(bool, three_way);
    // The fields are filled before the click, because a later change of text would hide the
    // results and set Label_Flag back to "0".
    w->Set_text("Edit1", inputs[0]);
    w->Set_text("Edit2", inputs[1]);
    w->Set_text("Edit3", inputs[2]);

    // click() emits the button's own signal, so the rows also check that BitBtn1 to BitBtn6 each
    // start the circuit of the same number.
    w->Button(QStringLiteral("BitBtn%1").arg(circuit))->click();
    QVERIFY(w->interaction.calls.isEmpty());
    QCOMPARE(Results_shown(*w), shown);
    QCOMPARE(Values(*w), values);
    QCOMPARE(w->Text("Label_Flag"), QString::number(circuit));
    // The frame names run one ahead of the circuits: circuit 1 is framed by Panel2, circuit 6 by
    // Panel7.
    QCOMPARE(w->Frame_shown(), QStringLiteral("Panel%1").arg(circuit + 1));
    // Edit3, Label7 and Label10 belong to the three-way layout and Label3 to the one-frequency
    // layout, hence the opposite condition for Label3.
    QCOMPARE(w->Shown("Edit3"), three_way);
    QCOMPARE(w->Shown("Label3"), !three_way);
    QCOMPARE(w->Shown("Label7"), three_way);
    QCOMPARE(w->Shown("Label10"), three_way);
    QCOMPARE(w->Field("Edit2")->toolTip(), three_way ? three_way_hint : one_frequency_hint);
    for (const QString& value : value_labels) // each value label fits its text
        QCOMPARE(w->Label(value)->width(), w->Label(value)->sizeHint().width());
}

// Builds a second window with a point as its separator, beside the one from init() that writes a
// comma. It has to read "0.5" and write "15.92", which is 1/(2π·20000·0.5) in µF, and then refuse
// "0,5" as not numeric.
void Test_main_window_handlers::separator_is_the_window_s_own() {
    Window_under_test point(QStringLiteral("."));
    point.Set_text("Edit1", QStringLiteral("0.5"));
    point.Set_text("Edit2", QStringLiteral("20000"));
    point.window->BitBtn2Click();
    QCOMPARE(Values(point), QStringList({"15.92", "0.004", "0", "0"}));
    point.Set_text("Edit1", QStringLiteral("0,5"));
    point.window->BitBtn1Click();
    // One message in total also shows that the first calculation, with "0.5", was accepted
    // silently.
    QCOMPARE(point.interaction.Texts(Recorded_call::message), QStringList({m4}));
}

// Triggering the menu action has to end in the state BitBtn5 leaves: number 5 and its frame,
// Panel6.
void Test_main_window_handlers::menu_item_runs_the_button_s_calculation() {
    w->Set_text("Edit1", QStringLiteral("4"));
    w->Set_text("Edit2", QStringLiteral("800"));
    w->Action("The_filter_2_orders_with_parallel_inclusion_of_heads_Menu")->trigger();
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("5"));
    QCOMPARE(w->Frame_shown(), QStringLiteral("Panel6"));
}

void Test_main_window_handlers::failed_check_hides_the_results() {
    w->Set_text("Edit1", QStringLiteral("4"));
    w->Set_text("Edit2", QStringLiteral("800"));
    w->window->BitBtn2Click();
    // These changes already hide circuit 2's results, so the checks below find that the refused
    // run brings none back. Both fields are wrong, yet a single m4 is expected: the impedance is
    // checked first, and its failure ends the run before the frequency is reported.
    w->Set_text("Edit1", QStringLiteral("abc"));
    w->Set_text("Edit2", QStringLiteral("abc"));
    w->window->BitBtn4Click();
    QCOMPARE(w->interaction.Texts(Recorded_call::message), QStringList({m4}));
    QCOMPARE(Results_shown(*w), QStringList());
    QCOMPARE(Values(*w), QStringList({"0", "0", "0", "0"}));
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("0"));
    // The frame moves to circuit 4 although the check fails, because the mode is displayed before
    // the fields are read.
    QCOMPARE(w->Frame_shown(), QStringLiteral("Panel5"));
    QVERIFY(w->Shown("Label3") && !w->Shown("Label7") && !w->Shown("Label10"));
}

// The layout switches before the refusal and is not undone by it: Edit3, Label7, Label10 and the
// frame stay on display, while the result captions remain hidden.
void Test_main_window_handlers::three_way_failed_check_keeps_its_field_captions() {
    w->window->BitBtn6Click(); // an impedance of 0
    QCOMPARE(w->interaction.Texts(Recorded_call::message), QStringList({m3}));
    QCOMPARE(Results_shown(*w), QStringList());
    QVERIFY(w->Shown("Label7") && w->Shown("Label10") && w->Shown("Edit3"));
    QVERIFY(!w->Shown("Label3"));
    QCOMPARE(w->Frame_shown(), QStringLiteral("Panel7"));
}

// 1e-39 is a number and not zero, so it passes the input check and the failure comes from the
// calculation itself. By then the caption Label5 is on display, unlike after a failed check, but
// its value label stays hidden and reads "0".
void Test_main_window_handlers::failed_calculation_keeps_the_captions_without_values() {
    w->Set_text("Edit1", QStringLiteral("1e-39"));
    w->Set_text("Edit2", QStringLiteral("20"));
    w->window->BitBtn1Click();
    QCOMPARE(w->interaction.Texts(Recorded_call::message),
             QStringList({QString::fromUtf8(velmora::calculation_error_message)}));
    QCOMPARE(Results_shown(*w), QStringList({"Label5"}));
    QCOMPARE(Values(*w), QStringList({"0", "0", "0", "0"}));
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("0"));
    QCOMPARE(w->Frame_shown(), QStringLiteral("Panel2"));
}

// With circuit 2's results on display, circuit 1 moves the frame, hides the
// L1 caption and value and resets the values before it reads the fields:
// the message already finds the window so.
void Test_main_window_handlers::mode_display_comes_before_the_inputs_are_read() {
    w->Set_text("Edit1", QStringLiteral("4"));
    w->Set_text("Edit2", QStringLiteral("800"));
    w->window->BitBtn2Click();
    {
        // With the signals of Edit2 blocked, textChanged is not emitted and the change reaction
        // does not run, so circuit 2's results stay on display beside a text that will be refused.
        // The braces end the blocking before the handler is called.
        const QSignalBlocker unnoticed(w->Field("Edit2"));
        w->Field("Edit2")->setText(QStringLiteral("abc"));
    }
    // Confirms the setup: Label5, Label6, Label_C and Label_L are still shown.
    QCOMPARE(Results_shown(*w).size(), 4);
    QStringList at_message;
    // The hook takes its snapshot while the message is being given, in the middle of the handler.
    // After the return, the order of the handler's steps could no longer be told.
    w->interaction.when_asked = [&] {
        at_message = {w->Frame_shown(), w->Text("Label_L"), w->Text("Label_Flag")};
        at_message += Results_shown(*w);
    };
    w->window->BitBtn1Click();
    // Three entries and no more: the appended Results_shown() is empty, so the C1 caption and
    // value are off display at that moment too.
    QCOMPARE(at_message, QStringList({"Panel2", "0", "0"}));
    QCOMPARE(w->interaction.Count(Recorded_call::message), 1);
}

// Assigning the text a field already holds runs nothing; a different text
// runs the reaction before the assignment returns.
void Test_main_window_handlers::field_change_reaction_runs_before_the_assignment_returns() {
    w->Set_text("Edit1", QStringLiteral("4"));
    w->Set_text("Edit2", QStringLiteral("800"));
    w->window->BitBtn2Click();
    // Created after the setup, so the assignments above are not counted.
    const Change_count changes(*w);

    w->Set_text("Edit2", QStringLiteral("800"));
    QCOMPARE(changes(), 0);
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("2"));
    QCOMPARE(Results_shown(*w).size(), 4);

    // Circuit 2 is calculated anew in each pass, because the change in the pass before removed its
    // results. The texts become "41", "8001" and "01"; the change in Edit3 clears the results too,
    // although that field is not part of circuit 2's layout.
    for (const char* field : {"Edit1", "Edit2", "Edit3"}) {
        w->window->BitBtn2Click();
        QCOMPARE(w->Text("Label_Flag"), QStringLiteral("2"));
        w->Set_text(field, w->Text(field) + QStringLiteral("1"));
        QCOMPARE(w->Text("Label_Flag"), QStringLiteral("0"));
        QCOMPARE(Results_shown(*w), QStringList());
        QCOMPARE(Values(*w), QStringList({"0", "0", "0", "0"}));
    }
    // One change per pass: the calculations themselves alter no field text.
    QCOMPARE(changes(), 3);
}

// Typing has to cause the same reaction as an assignment. setText() leaves the caret at the end,
// so the key turns "450" into "4500". The results go, while the frame, the three-way fields and
// the hint of Edit2 remain.
void Test_main_window_handlers::typing_hides_the_results_but_keeps_the_frame() {
    w->Set_text("Edit1", QStringLiteral("8"));
    w->Set_text("Edit2", QStringLiteral("450"));
    w->Set_text("Edit3", QStringLiteral("3500"));
    w->window->BitBtn6Click();
    QTest::keyClicks(w->Field("Edit2"), QStringLiteral("0"));
    QCOMPARE(w->Text("Edit2"), QStringLiteral("4500"));
    QCOMPARE(Results_shown(*w), QStringList());
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("0"));
    QCOMPARE(w->Frame_shown(), QStringLiteral("Panel7"));
    QVERIFY(w->Shown("Edit3") && w->Shown("Label7") && w->Shown("Label10"));
    QCOMPARE(w->Field("Edit2")->toolTip(), three_way_hint);
}

// A refused question must leave no trace: the question is the one recorded call, and the field
// text, number, results and frame of circuit 2 are as before.
void Test_main_window_handlers::clearing_asks_first() {
    w->Set_text("Edit1", QStringLiteral("4"));
    w->Set_text("Edit2", QStringLiteral("800"));
    w->window->BitBtn2Click();
    w->interaction.answers = {false};
    w->window->Clearing_of_data_MenuClick();
    QCOMPARE(w->interaction.calls.size(), 1);
    QCOMPARE(w->interaction.calls[0].text, clearing_question);
    QCOMPARE(w->interaction.calls[0].caption, QStringLiteral("Внимание!"));
    QCOMPARE(w->Text("Edit1"), QStringLiteral("4"));
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("2"));
    QCOMPARE(Results_shown(*w).size(), 4);
    QCOMPARE(w->Frame_shown(), QStringLiteral("Panel3"));
}

void Test_main_window_handlers::clearing_returns_to_the_start_state() {
    // Two questions follow, one from loading the example and one from the clearing, and both need
    // a yes.
    w->interaction.answers = {true, true};
    w->window->Calculation_of_three_lane_acoustic_system_MenuClick();
    w->window->BitBtn6Click();
    w->Label("Label_h")->setText(QStringLiteral("21")); // as a save leaves it
    // The example has put 8, 450 and 3500 into the fields, so setting them back to "0" gives three
    // changes.
    const Change_count changes(*w);

    w->window->Clearing_of_data_MenuClick();
    QCOMPARE(changes(), 3);
    for (const char* field : {"Edit1", "Edit2", "Edit3"})
        QCOMPARE(w->Text(field), QStringLiteral("0"));
    QVERIFY(!w->Shown("Edit3") && w->Shown("Label3"));
    QVERIFY(!w->Shown("Label7") && !w->Shown("Label10"));
    // The tooltip and the status tip of Edit2 carry the same hint and have to switch back
    // together.
    QCOMPARE(w->Field("Edit2")->toolTip(), one_frequency_hint);
    QCOMPARE(w->Field("Edit2")->statusTip(), one_frequency_hint);
    // An empty name means that no circuit is framed.
    QCOMPARE(w->Frame_shown(), QString());
    QCOMPARE(Results_shown(*w), QStringList());
    QCOMPARE(Values(*w), QStringList({"0", "0", "0", "0"}));
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("0"));
    QCOMPARE(w->Text("Label_h"), QStringLiteral("21")); // winding labels are left alone
}

void Test_main_window_handlers::examples_load_their_data_data() {
    QTest::addColumn<bool>("three_way");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("changes"); // from the start state
    // Two changes, not three: Edit3 already holds "0", and assigning the same text emits no
    // signal.
    QTest::newRow("two-way") << false << QStringList{"4", "800", "0"} << 2;
    QTest::newRow("three-way") << true << QStringList{"8", "450", "3500"} << 3;
}

// Loading an example fills the fields and sets the layout but calculates nothing, so no frame, no
// result and no circuit number may appear. The question is the one interaction expected.
void Test_main_window_handlers::examples_load_their_data() {
    QFETCH(bool, three_way);
    QFETCH(QStringList, fields);
    QFETCH(int, changes);
    const Change_count change_count(*w);
    w->interaction.answers = {true};
    if (three_way)
        w->window->Calculation_of_three_lane_acoustic_system_MenuClick();
    else
        w->window->Calculation_of_two_way_acoustic_system_MenuClick();

    QCOMPARE(w->interaction.calls.size(), 1);
    QCOMPARE(w->interaction.calls[0].text, example_question);
    QCOMPARE(w->interaction.calls[0].caption, QStringLiteral("Внимание!"));
    QCOMPARE(change_count(), changes);
    QCOMPARE(QStringList({w->Text("Edit1"), w->Text("Edit2"), w->Text("Edit3")}), fields);
    QCOMPARE(w->Shown("Edit3"), three_way);
    QCOMPARE(w->Shown("Label3"), !three_way);
    QCOMPARE(w->Shown("Label7"), three_way);
    QCOMPARE(w->Shown("Label10"), three_way);
    QCOMPARE(w->Field("Edit2")->toolTip(), three_way ? three_way_hint : one_frequency_hint);
    QCOMPARE(w->Frame_shown(), QString());
    QCOMPARE(Results_shown(*w), QStringList());
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("0"));
}

// The fields already hold the example: no change reaction runs, so the C1
// and L1 captions and values stay on display, reading "0".
void Test_main_window_handlers::example_again_keeps_the_captions_with_zero_values() {
    w->interaction.answers = {true, true};
    w->window->Calculation_of_two_way_acoustic_system_MenuClick();
    w->window->BitBtn2Click();
    QCOMPARE(Values(*w), QStringList({"49,74", "0,796", "0", "0"}));
    // From here on the fields hold "4", "800" and "0", exactly what the second loading assigns.
    const Change_count changes(*w);

    w->window->Calculation_of_two_way_acoustic_system_MenuClick();
    QCOMPARE(changes(), 0);
    QCOMPARE(w->Frame_shown(), QString());
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("0"));
    // Loading resets the values, the frame and the number itself but leaves hiding the captions to
    // the change reaction, which has nothing to react to here.
    QCOMPARE(Results_shown(*w), QStringList({"Label5", "Label6", "Label_C", "Label_L"}));
    QCOMPARE(Values(*w), QStringList({"0", "0", "0", "0"}));
}

// Circuit 6 is framed first, so that there is something to lose: an accepted example would remove
// the frame and put "3500" into Edit3.
void Test_main_window_handlers::example_answered_no_changes_nothing() {
    w->Set_text("Edit1", QStringLiteral("4"));
    w->Set_text("Edit2", QStringLiteral("800"));
    w->window->BitBtn6Click();
    w->interaction.answers = {false};
    const Change_count changes(*w);
    w->window->Calculation_of_three_lane_acoustic_system_MenuClick();
    QCOMPARE(changes(), 0);
    QCOMPARE(w->Text("Edit3"), QStringLiteral("0"));
    QCOMPARE(w->Frame_shown(), QStringLiteral("Panel7"));
}

void Test_main_window_handlers::exit_ends_the_event_loop_without_a_question() {
    w->window->show();
    // The zero timer fires once the event loop is running, so the action finds a loop to end.
    // Triggered before the loop starts, it would have nothing to stop.
    QTimer::singleShot(0, w->Action("Exit_Menu"), &QAction::trigger);
    QCOMPARE(Exec_until_exit(), 0);
    QVERIFY(w->interaction.calls.isEmpty());
}

// Supplies main() with the application object. The class with Q_OBJECT is defined in a .cpp file,
// so its moc output has to be included after it.
QTEST_MAIN(Test_main_window_handlers)
#include "test_main_window_handlers.moc"
