// Keyboard and mouse on the main window: the tab order of both input
// layouts, buttons clicked from the keyboard, menu shortcuts that win over a
// focused input field, the whole text selected in a field entered from the
// keyboard and left alone when the focus only comes back to it, and the hints
// in the status bar and in tooltips.
#include "Window_under_test.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

namespace {

// The status bar hint of BitBtn4, the button on which the pointer rests in several tests.
const QString circuit4 = QStringLiteral("Фильтр 2 порядка с последовательным включением головок");
const QString clearing_question = QStringLiteral("Все данные будут стёрты. Продолжить?");
const QString input_group_hint = QStringLiteral("Исходные данные");
const QString one_frequency_hint = QStringLiteral("Частота разделения фильтра, Гц");
const QString three_way_hint =
    QStringLiteral("Частота разделения низкочастотного звена фильтра, Гц");
// The hint of Edit3, a field on display in the three-way layout.
const QString mf_hint = QStringLiteral("Частота разделения среднечастотного звена фильтра, Гц");

} // namespace

class Test_main_window_input : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void tab_order_of_the_one_frequency_layout();
    void tab_order_of_the_three_way_layout();
    void focused_button_is_clicked_from_the_keyboard_data();
    void focused_button_is_clicked_from_the_keyboard();
    void keys_in_a_focused_field_data();
    void keys_in_a_focused_field();
    void delete_opens_the_clearing_question_and_deletes_nothing();
    void copy_key_calculates_circuit_3_and_copies_nothing();
    void status_bar_shows_the_hint_under_the_pointer();
    void only_the_input_fields_show_tooltips();
    void status_bar_shows_the_highlighted_menu_item();
    void hint_returns_when_a_menu_closes_from_the_keyboard_data();
    void hint_returns_when_a_menu_closes_from_the_keyboard();
    void new_hint_under_the_pointer_shows_at_once();
    void hint_follows_controls_appearing_under_the_pointer();
    void first_key_replaces_the_start_text();
    void tab_and_backtab_select_the_whole_text();
    void program_moving_the_focus_selects_the_whole_text();
    void mouse_click_places_the_caret();
    void focus_coming_back_keeps_the_caret_data();
    void focus_coming_back_keeps_the_caret();

  private:
    void Show();
    QStringList Tab_round(int steps) const;

    std::unique_ptr<Window_under_test> w;
};

void Test_main_window_input::init() {
    w = std::make_unique<Window_under_test>();
}

void Test_main_window_input::cleanup() {
    w.reset();
}

// Focus, Tab and menu shortcuts work in the active window, so tests that send keys call this
// first. Waiting is necessary because the window system activates a window some time after the
// request.
void Test_main_window_input::Show() {
    w->window->show();
    w->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->window.get()));
}

// The focused control's name after each Tab, starting from Edit1.
QStringList Test_main_window_input::Tab_round(int steps) const {
    w->Field("Edit1")->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int step = 0; step < steps; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order += QApplication::focusWidget()->objectName();
    }
    return order;
}

// Two fields and six buttons make eight stops, so the eighth Tab has to arrive at Edit1 again. The
// hidden Edit3 is passed over.
void Test_main_window_input::tab_order_of_the_one_frequency_layout() {
    Show();
    QCOMPARE(Tab_round(8), QStringList({"Edit1", "Edit2", "BitBtn1", "BitBtn2", "BitBtn3",
                                        "BitBtn4", "BitBtn5", "BitBtn6", "Edit1"}));
}

void Test_main_window_input::tab_order_of_the_three_way_layout() {
    Show();
    // The yes is for the question that comes before the example is loaded.
    w->interaction.answers = {true};
    w->window->Calculation_of_three_lane_acoustic_system_MenuClick();
    // With Edit3 on display there are nine stops, so it takes nine steps to get back to Edit1.
    QCOMPARE(Tab_round(9), QStringList({"Edit1", "Edit2", "Edit3", "BitBtn1", "BitBtn2", "BitBtn3",
                                        "BitBtn4", "BitBtn5", "BitBtn6", "Edit1"}));
}

// Qt reports the main Enter key and the one on the keypad as different keys, so each has a row of
// its own.
void Test_main_window_input::focused_button_is_clicked_from_the_keyboard_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void Test_main_window_input::focused_button_is_clicked_from_the_keyboard() {
    QFETCH(int, key);
    Show();
    QPushButton* button = w->Button("BitBtn5");
    button->setFocus();
    QTest::keyClick(button, Qt::Key(key));
    // The frame tells that circuit 5 was started, and the single message that it was started once.
    QCOMPARE(w->Frame_shown(), QStringLiteral("Panel6"));
    QCOMPARE(w->interaction.Count(Recorded_call::message), 1); // an impedance of 0 is refused
}

// What a key does in Edit1 holding "12" with the caret between the digits:
// the menu's shortcut keys run their command and leave the field alone, the
// others edit as usual.
void Test_main_window_input::keys_in_a_focused_field_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text_after");
    QTest::addColumn<QString>("frame_after");
    QTest::addColumn<int>("questions");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // Del asks the clearing question. No answer is prepared for it, and the text has to stay "12"
    // with no frame on display.
    QTest::newRow("Del") << int(Qt::Key_Delete) << none << "12"
                         << "" << 1;
    // Ctrl+A to Ctrl+F start circuits 1 to 6, shown by Panel2 to Panel7. Within a line edit,
    // Ctrl+A would normally select the text and Ctrl+C copy it.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "12"
                            << "Panel2" << 0;
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << ctrl << "12"
                            << "Panel3" << 0;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "12"
                            << "Panel4" << 0;
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << "12"
                            << "Panel5" << 0;
    QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl << "12"
                            << "Panel6" << 0;
    QTest::newRow("Ctrl+F") << int(Qt::Key_F) << ctrl << "12"
                            << "Panel7" << 0;
    QTest::newRow("keypad Del") << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << "12"
                                << "" << 1;
    // F4 loads the two-way example, which also asks first, hence one question and an unchanged
    // text.
    QTest::newRow("F4") << int(Qt::Key_F4) << none << "12"
                        << "" << 1;
    // The first of the keys left to the field: with the caret between the digits it removes the
    // "1" before it.
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "2"
                               << "" << 0;
    // With Shift the key is a cut, not the clearing command; as nothing is selected, the text does
    // not change and no question comes.
    QTest::newRow("Shift+Del") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << "12"
                               << "" << 0;
    // The clipboard text goes in at the caret: "1", "pasted", "2".
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "1pasted2"
                            << "" << 0;
    QTest::newRow("digit") << int(Qt::Key_5) << none << "152"
                           << "" << 0;
}

void Test_main_window_input::keys_in_a_focused_field() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text_after);
    QFETCH(QString, frame_after);
    QFETCH(int, questions);
    Show();
    // A known clipboard text serves two purposes: Ctrl+V has something to insert, and the last
    // check can tell whether a key has overwritten it.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QLineEdit* field = w->Field("Edit1");
    field->setText(QStringLiteral("12"));
    field->setFocus();
    // Has to follow setFocus(), because entering the field selects its whole text; placing the
    // caret removes that selection. Otherwise the digit would replace "12" instead of giving
    // "152".
    field->setCursorPosition(1);

    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->text(), text_after);
    QCOMPARE(w->Frame_shown(), frame_after);
    QCOMPARE(w->interaction.Count(Recorded_call::confirmation), questions);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
}

// With the caret in front of "12" an ordinary Delete would remove the "1". Text and caret both
// have to stay as they were while the clearing question, and nothing else, is recorded.
void Test_main_window_input::delete_opens_the_clearing_question_and_deletes_nothing() {
    Show();
    QLineEdit* field = w->Field("Edit1");
    field->setText(QStringLiteral("12"));
    field->setFocus();
    field->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(w->interaction.calls.size(), 1);
    QCOMPARE(w->interaction.calls[0].text, clearing_question);
    QCOMPARE(w->interaction.calls[0].caption, QStringLiteral("Внимание!"));
    QCOMPARE(field->text(), QStringLiteral("12"));
    QCOMPARE(field->cursorPosition(), 0);
}

void Test_main_window_input::copy_key_calculates_circuit_3_and_copies_nothing() {
    Show();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w->Set_text("Edit1", QStringLiteral("4"));
    w->Set_text("Edit2", QStringLiteral("800"));
    QLineEdit* field = w->Field("Edit2");
    field->setFocus();
    // Gives an ordinary Ctrl+C something to copy: "800" would then replace "before" on the
    // clipboard.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    // The number 3 and a calculated value show that the key went to the menu command, while
    // clipboard and field remain untouched.
    QCOMPARE(w->Text("Label_Flag"), QStringLiteral("3"));
    QCOMPARE(w->Text("Label_C"), QStringLiteral("49,74"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(field->text(), QStringLiteral("800"));
}

// The pointer moves from control to control; leaving one for the area around
// it shows that area's hint.
void Test_main_window_input::status_bar_shows_the_hint_under_the_pointer() {
    Show();
    // The example supplies 4 ohms and 800 Hz, so that the next calculation succeeds and puts
    // Label_C on display for the pointer to visit.
    w->interaction.answers = {true};
    w->window->Calculation_of_two_way_acoustic_system_MenuClick();
    w->window->BitBtn4Click(); // shows Panel5 and the C1 and L1 results
    // The point is relative to the control named. The status text is read straight after the move,
    // without a retry, so the hint has to be there at once.
    const auto hover = [this](const char* control, QPoint at) {
        QTest::mouseMove(w->Find(QString::fromLatin1(control)), at);
        return w->Status_text();
    };
    const QString window_hint = QStringLiteral("Расчёт Velmora");
    QCOMPARE(hover("BitBtn4", {80, 60}), circuit4);
    // A point near the corner of Panel5, the frame around BitBtn4. The frame has to show the
    // window's hint, not the button's, and going back to the button has to bring its hint back.
    QCOMPARE(hover("Panel5", {3, 3}), window_hint);
    QCOMPARE(hover("BitBtn4", {80, 60}), circuit4);
    QCOMPARE(hover("Client_area", {565, 300}), window_hint);
    QCOMPARE(hover("Edit1", {40, 8}),
             QStringLiteral("Сопротивление акустической системы на частоте разделения, Ом"));
    // Group box and panel hints are checked right after or before a control inside the same area,
    // so a hint left over from that control would be noticed.
    QCOMPARE(hover("GroupBox1", {200, 66}), QStringLiteral("Исходные данные"));
    QCOMPARE(hover("Label4", {20, 6}),
             QStringLiteral("Сопротивление акустической системы на частоте разделения, Ом"));
    QCOMPARE(hover("Panel1", {2, 20}), QStringLiteral("Результаты расчёта"));
    QCOMPARE(hover("Label_C", {2, 6}), QStringLiteral("Ёмкость конденсатора C1, мкФ"));
    QCOMPARE(hover("GroupBox2", {400, 45}), QStringLiteral("Результаты расчёта"));
    QCOMPARE(hover("Label1", {36, 8}),
             QStringLiteral("Для фильтров 2 порядка и трёхполосного фильтра C1 = C2; L1 = L2"));
    QCOMPARE(hover("Bevel1", {36, 24}),
             QStringLiteral("Для фильтров 2 порядка и трёхполосного фильтра C1 = C2; L1 = L2"));
    QCOMPARE(hover("StatusBar1", {300, 10}), window_hint);
    QCOMPARE(hover("Edit2", {40, 8}), QStringLiteral("Частота разделения фильтра, Гц"));
}

void Test_main_window_input::only_the_input_fields_show_tooltips() {
    Show();
    // Sends the tooltip event directly instead of waiting for the pointer to rest. An empty result
    // means that no tooltip is on display.
    const auto tooltip_at = [](QWidget* target, QPoint at) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const auto tooltip_of = [&](const char* control) {
        QWidget* target = w->Find(QString::fromLatin1(control));
        return tooltip_at(target, target->rect().center());
    };
    // A button, a caption and a menu title are asked first, before a tooltip has been shown, so
    // none left from a field can be taken for theirs. BitBtn4 and Label4 do have status bar hints.
    QCOMPARE(tooltip_of("BitBtn4"), QString());
    QCOMPARE(tooltip_of("Label4"), QString());
    QMenuBar* bar = w->window->menuBar();
    QCOMPARE(tooltip_at(bar, bar->actionGeometry(bar->actions().constFirst()).center()), QString());
    QCOMPARE(tooltip_of("Edit1"),
             QStringLiteral("Сопротивление акустической системы на частоте разделения, Ом"));
    // The fields still hold "0", so the calculation is refused, but the switch to the three-way
    // layout comes first and gives Edit2 its other hint.
    w->window->BitBtn6Click();
    const QString three_way_hint =
        QStringLiteral("Частота разделения низкочастотного звена фильтра, Гц");
    QCOMPARE(tooltip_of("Edit2"), three_way_hint);
    QCOMPARE(w->Field("Edit2")->statusTip(), three_way_hint);
    QCOMPARE(tooltip_of("Edit3"),
             QStringLiteral("Частота разделения среднечастотного звена фильтра, Гц"));
    QToolTip::hideText();
}

void Test_main_window_input::status_bar_shows_the_highlighted_menu_item() {
    Show();
    QMenuBar* bar = w->window->menuBar();
    auto* calculation = w->Find<QMenu>("Calculation_Menu");
    // Starts from the hint of another control, so the text found after the click must come from
    // the menu.
    QTest::mouseMove(w->Field("Edit1"));
    // actionGeometry() is relative to the menu bar, which is why the click is sent to the bar and
    // not to the menu.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(calculation->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(calculation));
    QCOMPARE(w->Status_text(), QStringLiteral("Расчёт"));
    QTest::mouseMove(calculation, calculation->actionGeometry(w->Action("Save_as_Menu")).center());
    // Repeats the comparison until it holds or time runs out, since the menu may take up the
    // pointer's move with a delay.
    QTRY_COMPARE(w->Status_text(),
                 QStringLiteral("Сохранить исходные данные и результаты расчёта в текстовый файл"));
    QTest::mouseMove(
        calculation,
        calculation->actionGeometry(w->Find<QMenu>("To_calculate_Menu")->menuAction()).center());
    QTRY_COMPARE(w->Status_text(), QStringLiteral("Рассчитать"));
    // An open popup would keep taking mouse and keyboard input, so it is closed before the test
    // ends.
    calculation->close();
}

// The pointer rests on a button while a menu opens by its Alt key and closes
// from the keyboard: the button's hint comes back.
void Test_main_window_input::hint_returns_when_a_menu_closes_from_the_keyboard_data() {
    QTest::addColumn<int>("menu_key");       // with Alt
    QTest::addColumn<QString>("menu_hint");  // of the first item, highlighted on opening
    QTest::addColumn<QList<int>>("closing"); // keys to the open menu
    QTest::addColumn<int>("questions");
    // The first Escape closes the menu but leaves the menu bar in keyboard mode; the second ends
    // that mode. No command runs, hence no question.
    QTest::newRow("Escape twice") << 0x401 /* Ё */ << "Рассчитать"
                                  << QList<int>{Qt::Key_Escape, Qt::Key_Escape} << 0;
    // Enter runs the highlighted first item, the clearing, so one question is expected.
    QTest::newRow("item chosen by Enter")
        << 0x426 /* Ц */ << "Очистка данных" << QList<int>{Qt::Key_Return} << 1;
}

void Test_main_window_input::hint_returns_when_a_menu_closes_from_the_keyboard() {
    QFETCH(int, menu_key);
    QFETCH(QString, menu_hint);
    QFETCH(QList<int>, closing);
    QFETCH(int, questions);
    Show();
    // The pointer does not move after this, so the hint that returns at the end cannot come from a
    // new mouse movement.
    w->Point_at("BitBtn4", {80, 60});
    QCOMPARE(w->Status_text(), circuit4);

    const QChar letter(menu_key); // no Latin key: sent with its text
    QTest::sendKeyEvent(QTest::Click, w->Field("Edit1"), Qt::Key(menu_key), QString(letter),
                        Qt::AltModifier);
    QVERIFY(QApplication::activePopupWidget() != nullptr);
    QCOMPARE(w->Status_text(), menu_hint);
    for (int key : closing) // to the open menu, else to the menu bar in keyboard mode
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key));
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    // No highlighted title means that the menu bar has left keyboard mode; until then its own hint
    // could still be on display.
    QCOMPARE(w->window->menuBar()->activeAction(), nullptr);
    QCOMPARE(w->Status_text(), circuit4);
    QCOMPARE(w->interaction.Count(Recorded_call::confirmation), questions);
}

// F5 and F4 give Edit2 the hint of their layout while the pointer rests on it.
void Test_main_window_input::new_hint_under_the_pointer_shows_at_once() {
    Show();
    w->Point_at("Edit2", {40, 8});
    QCOMPARE(w->Status_text(), one_frequency_hint);
    // One yes for F5, which loads the three-way example, and one for F4, which loads the two-way
    // one.
    w->interaction.answers = {true, true};
    // The key goes to Edit1 while the pointer stays on Edit2. No mouse event follows, so the
    // status bar has to take up the changed hint by itself.
    QTest::keyClick(w->Field("Edit1"), Qt::Key_F5);
    QCOMPARE(w->Field("Edit2")->statusTip(), three_way_hint);
    QCOMPARE(w->Status_text(), three_way_hint);
    QTest::keyClick(w->Field("Edit1"), Qt::Key_F4);
    QCOMPARE(w->Status_text(), one_frequency_hint);
}

// The pointer rests where Edit3, the LF caption and a result value appear and
// disappear again.
void Test_main_window_input::hint_follows_controls_appearing_under_the_pointer() {
    Show();
    const QString c1_hint = QStringLiteral("Ёмкость конденсатора C1, мкФ");
    w->Point_at("GroupBox1", {420, 56}); // where Edit3 appears
    QCOMPARE(w->Status_text(), input_group_hint);
    // One yes for the example on F5 and one for the clearing on Delete.
    w->interaction.answers = {true, true};
    QTest::keyClick(w->Field("Edit1"), Qt::Key_F5);
    QCOMPARE(w->Status_text(), mf_hint);
    QTest::keyClick(w->Field("Edit1"), Qt::Key_Delete);
    QCOMPARE(w->Status_text(), input_group_hint);

    w->Point_at("GroupBox1", {250, 39}); // beyond Label3, within Label7
    QCOMPARE(w->Status_text(), input_group_hint);
    // After the clearing the impedance is "0" and the calculation is refused, but Label7 comes on
    // display all the same, with the hint Edit2 has in this layout.
    w->window->BitBtn6Click();
    QCOMPARE(w->Status_text(), three_way_hint);
    // Circuit 1 returns to the one-frequency layout. Label7 goes, and the shorter Label3 does not
    // reach the pointer.
    w->window->BitBtn1Click();
    QCOMPARE(w->Status_text(), input_group_hint);

    // Label_C appears only after a successful calculation, so the fields need usable numbers from
    // here on.
    w->Set_text("Edit1", QStringLiteral("4"));
    w->Set_text("Edit2", QStringLiteral("800"));
    w->Point_at("GroupBox2", {196, 22}); // where Label_C appears
    QCOMPARE(w->Status_text(), QStringLiteral("Результаты расчёта"));
    w->window->BitBtn2Click();
    QCOMPARE(w->Status_text(), c1_hint);
    // The change of text hides the results, which uncovers the group box under the pointer.
    w->Set_text("Edit2", QStringLiteral("900"));
    QCOMPARE(w->Status_text(), QStringLiteral("Результаты расчёта"));
}

// A new window has the focus in Edit1 with "0" selected, so the first digit typed replaces it.
// Without the selection the result would be "08" or "80".
void Test_main_window_input::first_key_replaces_the_start_text() {
    Show();
    QLineEdit* field = w->Field("Edit1");
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), QStringLiteral("0"));
    QTest::keyClick(field, Qt::Key_8);
    QCOMPARE(field->text(), QStringLiteral("8"));
}

void Test_main_window_input::tab_and_backtab_select_the_whole_text() {
    Show();
    w->interaction.answers = {true};
    w->window->Calculation_of_three_lane_acoustic_system_MenuClick();
    QLineEdit* edit1 = w->Field("Edit1");
    // Removes any selection from Edit1, so the one found there after the way back must come from
    // entering the field.
    edit1->setCursorPosition(0);
    QTest::keyClick(edit1, Qt::Key_Tab);
    QCOMPARE(w->Field("Edit2")->selectedText(), QStringLiteral("450"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(w->Field("Edit3")->selectedText(), QStringLiteral("3500"));
    // Two steps back, from Edit3 over Edit2 to Edit1. Shift is sent along, as a keyboard does with
    // this key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), edit1);
    QCOMPARE(edit1->selectedText(), QStringLiteral("8"));
    // The selected "8" is replaced; the new digit is not added to it.
    QTest::keyClick(edit1, Qt::Key_4);
    QCOMPARE(edit1->text(), QStringLiteral("4"));
}

// QLineEdit by itself selects its text on entry by Tab or a shortcut, but not after a plain
// setFocus(). The fields here have to select in that case too.
void Test_main_window_input::program_moving_the_focus_selects_the_whole_text() {
    Show();
    w->Set_text("Edit2", QStringLiteral("800"));
    // Takes the focus away first, so that the next call really enters the field.
    w->Button("BitBtn3")->setFocus();
    w->Field("Edit2")->setFocus();
    QCOMPARE(w->Field("Edit2")->selectedText(), QStringLiteral("800"));
}

// Entering by mouse is the exception to the selection: the caret goes where the click was. Two
// pixels from the left edge lies before the first digit, so typing "1" turns "800" into "1800".
void Test_main_window_input::mouse_click_places_the_caret() {
    Show();
    QLineEdit* field = w->Field("Edit2");
    w->Set_text("Edit2", QStringLiteral("800"));
    w->Button("BitBtn3")->setFocus();
    QTest::mouseClick(field, Qt::LeftButton, {}, {2, field->height() / 2});
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(!field->hasSelectedText());
    QCOMPARE(field->cursorPosition(), 0);
    QTest::keyClick(field, Qt::Key_1);
    QCOMPARE(field->text(), QStringLiteral("1800"));
}

// The focus leaves a field for a while and comes back to it: the field keeps
// its caret and selects nothing, so the next key goes where the caret was.
void Test_main_window_input::focus_coming_back_keeps_the_caret_data() {
    QTest::addColumn<QString>("away"); // where the focus goes meanwhile
    QTest::newRow("message box") << "message box";
    QTest::newRow("another window") << "window";
    QTest::newRow("context menu") << "context menu";
}

void Test_main_window_input::focus_coming_back_keeps_the_caret() {
    QFETCH(QString, away);
    Show();
    QLineEdit* field = w->Field("Edit2");
    w->Set_text("Edit2", QStringLiteral("800"));
    field->setFocus();
    // setFocus() has selected the text; this removes the selection and puts the caret after the
    // "8", a place that neither selecting nor a caret at either end could imitate.
    field->setCursorPosition(1);
    QVERIFY(!field->hasSelectedText());

    if (away == "context menu") {
        // A context menu asked for from the keyboard opens at the middle of the field. It is a
        // popup and not an active window, so it is looked up and closed differently from the other
        // two cases.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, field->rect().center(),
                                field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &event);
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu != nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    } else {
        std::unique_ptr<QWidget> other;
        if (away == "message box")
            other = std::make_unique<QMessageBox>(
                QMessageBox::Information, QStringLiteral("Velmora"), QStringLiteral("Сообщение"),
                QMessageBox::Ok, w->window.get());
        else
            other = std::make_unique<QWidget>();
        // show() returns at once, unlike exec(), so the test can go on to wait for the activation
        // and close the box itself.
        other->show();
        other->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), other.get());
        // Makes sure that the focus really left the field; otherwise the checks at the end would
        // prove nothing.
        QVERIFY(QApplication::focusWidget() != field);
        other->close();
        w->window->activateWindow(); // as the desktop does when the box or window goes
        QTRY_COMPARE(QApplication::activeWindow(), w->window.get());
    }
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(!field->hasSelectedText());
    QCOMPARE(field->cursorPosition(), 1);
    // The key lands at the kept caret: "8", "5", "00". With the text selected the result would be
    // "5".
    QTest::keyClick(field, Qt::Key_5);
    QCOMPARE(field->text(), QStringLiteral("8500"));
}

QTEST_MAIN(Test_main_window_input)
#include "test_main_window_input.moc"
