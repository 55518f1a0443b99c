// Thousands of random user actions on the main window (offscreen): typing and
// deleting in the fields, every circuit by button, menu item and shortcut,
// clearing and the examples answered Yes and No, saving with every kind of
// answer, and the response window opened, closed and its choices changed. After each step the
// window state must keep its invariants (Window_state.h) and the step must have done what it
// should.
//
// Seeded: a failure prints the seed and the steps before it. Replay with
//   VELMORA_RANDOM_SEED=<seed> VELMORA_RANDOM_STEPS=<steps> test_random_use
#include "Filter_response_window.h"
#include "Response.h"
#include "Save_report.h"
#include "Window_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdint>
#include <optional>
#include <random>
#include <sys/resource.h>

#include <qcustomplot.h>

namespace {

using Kind = velmora::Calculation_outcome::Kind;
// The same separator goes to the window and to the expected calculations; with different ones the
// two would read the fields differently.
const QString separator = QStringLiteral(",");

// A file that cannot be opened gives a marker instead of an error. It differs from the old
// contents used in Save, so comparing a missing file with them yields false.
QByteArray Read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failure to prepare the file throws like a broken invariant, so it is reported with the seed
// and the step.
void Write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
            "cannot prepare " + path);
}

// While it lives, no file of the process grows beyond `bytes` (none when
// negative), as on a medium that is full; the signal for it is ignored.
class File_size_limit {
  public:
    explicit File_size_limit(qint64 bytes) : active(bytes >= 0) {
        if (!active)
            return;
        // The signal is ignored before the limit is set, because its default action ends the
        // process; ignored, it lets the write fail with an error the program can handle.
        old_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_limit);
        rlimit limit = old_limit;
        // Lowers the soft limit and keeps the hard one, so that the destructor may raise the soft
        // limit again without privileges.
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        Require(setrlimit(RLIMIT_FSIZE, &limit) == 0, "cannot limit the file size");
    }
    ~File_size_limit() {
        if (!active)
            return;
        // Undone in reverse order: the old handler comes back once the limit that could raise the
        // signal is gone.
        setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_handler);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another limit is
    // in force.
    File_size_limit(const File_size_limit&) = delete;
    File_size_limit& operator=(const File_size_limit&) = delete;

  private:
    bool active;
    rlimit old_limit{};
    void (*old_handler)(int) = SIG_DFL;
};

class Random_user {
  public:
    // Keeps a reference to the window, which must outlive this object. The seed alone fixes the
    // sequence of draws.
    Random_user(std::uint32_t seed, Window_under_test& w, const QString& folder)
        : random(seed), w(w), folder(folder) {}

    // One random action, checked; returns what it did.
    QString Step() {
        // Taken before anything is touched; the checks of the chosen action measure its effect
        // against this snapshot.
        const Window_state before = Window_state::Of(w);
        // Calls, answers and paths left from the previous step would be counted or used in this
        // one, so each step starts with none.
        w.interaction.calls.clear();
        w.interaction.answers.clear();
        w.interaction.chosen_paths.clear();
        // With results on display a user often saves them.
        const unsigned choice = before.Flag() != "0" && Pick(3) == 0 ? 99 : Pick(100);
        // The bounds are cumulative percentages: 25 for typing, 10 for deleting, 30 for
        // calculating, 5 for clearing, 10 for examples, 6 for the response window and 14 for
        // saving. With results on display a third of the steps are sent to saving first, which
        // makes it 1/3 + 2/3 * 14 %, about 43 %.
        QString done;
        if (choice < 25)
            done = Type(before);
        else if (choice < 35)
            done = Delete(before);
        else if (choice < 65)
            done = Calculate(before);
        else if (choice < 70)
            done = Clear(before);
        else if (choice < 80)
            done = Example(before);
        else if (choice < 86)
            done = Use_response_window();
        else
            done = Save(before);
        // The action has checked its own effect by now; these two hold whatever it was. Each takes
        // a fresh snapshot.
        Check_invariants(Window_state::Of(w), separator);
        Check_response_window(Window_state::Of(w));
        return done;
    }

  private:
    // Gives 0 to n - 1, so n must not be 0. Each call uses up one draw: adding, removing or
    // reordering calls changes what a given seed replays. The standard fixes the output of mt19937
    // but not that of its distributions, hence the plain remainder.
    unsigned Pick(unsigned n) { return random() % n; } // the same on every library

    // Looked up by object name at each use, not kept, since the window may not exist yet; then the
    // result is null.
    QWidget* Response_window() const {
        return w.window->findChild<QWidget*>("Filter_response_window");
    }

    // Opens the window, or changes one of its choices, or closes it.
    QString Use_response_window() {
        QWidget* window = Response_window();
        // A closed window may still exist as a hidden child, so visibility is tested as well as
        // null.
        if (!window || !window->isVisible()) {
            w.Action("Filter_response_Menu")->trigger();
            return "opening the response window";
        }
        const auto boxes = window->findChildren<QCheckBox*>();
        switch (Pick(4)) {
        case 0: {
            // Index 0 to 3. Drawing the current index again is possible and changes nothing in the
            // combo box.
            const int index = static_cast<int>(Pick(4));
            window->findChild<QComboBox*>("Parts_choice")->setCurrentIndex(index);
            return QStringLiteral("choosing parts %1").arg(index);
        }
        case 1: {
            const int index = static_cast<int>(Pick(2));
            window->findChild<QComboBox*>("Parallel_choice")->setCurrentIndex(index);
            // Index 0 stands for one capacitor, index 1 for two.
            return QStringLiteral("choosing %1 capacitor(s)").arg(index + 1);
        }
        case 2:
            // There may be no box, and Pick(0) would divide by zero.
            if (!boxes.isEmpty()) {
                QCheckBox* box = boxes[static_cast<int>(Pick(boxes.size()))];
                box->toggle();
                return "toggling " + box->objectName();
            }
            return "no polarity box to toggle";
        default:
            // The key goes to the response window itself, not to the main window, whose shortcuts
            // are tested elsewhere.
            QTest::keyClick(window, Qt::Key_Escape);
            Require(!window->isVisible(), "Esc left the response window open");
            return "closing the response window";
        }
    }

    // The open window shows curves exactly while a circuit is on display (or
    // says why it cannot), and one polarity box per driver after the first.
    void Check_response_window(const Window_state& s) {
        QWidget* window = Response_window();
        // A window not yet created or closed has nothing to check.
        if (!window || !window->isVisible())
            return;
        auto* levels = window->findChild<QCustomPlot*>("Response_plots");
        const QString status = window->findChild<QLabel*>("Status_line")->text();
        // Without a circuit the plot must be empty and the status line must begin with the request
        // to calculate first; Drivers_of_circuit is not asked about circuit 0.
        if (s.Flag() == "0") {
            Require(levels->graphCount() == 0 && status.startsWith("Рассчитайте"),
                    "the response window shows curves with no circuit on display");
            return;
        }
        // A refusal is accepted in place of curves and counted, so that the summary shows how
        // often the curves went unchecked.
        if (status.startsWith("Характеристики не рассчитываются")) {
            ++tally["response refused for a part of zero value"];
            return;
        }
        const auto drivers = velmora::Drivers_of_circuit(s.Flag().toInt());
        // At least one graph per driver and one more: three drivers need four graphs or more. The
        // bound is a lower one, so further curves do not fail the check.
        Require(levels->graphCount() >= static_cast<int>(drivers.size()) + 1,
                "the response window lacks curves of circuit " + s.Flag());
        // Found by the start of their object names, so other check boxes in the window do not
        // count. Three drivers need exactly two boxes.
        Require(window->findChildren<QCheckBox*>(QRegularExpression("^Reverse_")).size() ==
                    static_cast<qsizetype>(drivers.size()) - 1,
                "the response window has the wrong polarity boxes");
    }
    // An even chance, used both for the answers to questions and for choosing between two ways to
    // start an action.
    bool Yes() { return Pick(2) == 0; }

    // Edit3 is drawn only in the three-way layout; a user cannot type into a hidden field.
    QLineEdit* Visible_field(const Window_state& s) {
        const int count = s.Three_way() ? 3 : 2;
        return w.Field(fields[Pick(count)]);
    }

    // Keys that changed a field's text, even only on the way, hide the
    // results and reset the circuit number; keys that changed nothing leave
    // everything as it was.
    void Check_edit(const Window_state& before, const QSignalSpy& edits, const QString& what) {
        const Window_state after = Window_state::Of(w);
        // Typing must not touch the layout, whether or not it changed the text.
        Require(after.edit2_hint == before.edit2_hint && after.frame == before.frame &&
                    after.Three_way() == before.Three_way(),
                what + " changed the layout or the frame");
        // The spy counts signals, not differences: a character typed and then erased ends with the
        // same text but still counts as an edit, and the results must be gone.
        if (edits.isEmpty()) {
            Require(after.Same_apart_from_windings(before), what + " changed the window");
            return;
        }
        Require(after.Flag() == "0", what + " left Label_Flag " + after.Flag());
        Require_results_hidden(after, what);
        Require(w.interaction.calls.isEmpty(), what + " asked something");
    }

    // Mostly a number a user might enter in place of the field's text, now
    // and then a few keys anywhere in it.
    QString Type(const Window_state& before) {
        // Besides plain values the list has spaces around a number, a trailing separator, zero, a
        // negative number and a very large exponent, so that calculations are refused as well as
        // done.
        static const QStringList numbers{"4",   "8",    "4,5",   "0,5",   "1000", "1e-3", " 6 ",
                                         "2,",  "800",  "3000",  "20",    "450",  "5000", "20000",
                                         "500", "3500", "15000", "19,99", "0",    "-8",   "1e39"};
        // Twenty characters, three of them commas, so a comma comes up in 3 of 20 draws and
        // doubled separators are likely. The last one lies outside ASCII.
        static const QString keys = QStringLiteral("0123456789,,,.-+eE ж");
        QLineEdit* field = Visible_field(before);
        field->setFocus();
        // textEdited is sent for changes by the user and not for setText, so the spy sees the
        // keys' work and not what the program writes. It must exist before the first key.
        const QSignalSpy edits(field, &QLineEdit::textEdited);
        QString typed;
        if (Pick(3) != 0) {
            typed = numbers[Pick(numbers.size())];
            // With everything selected the first key replaces the old text.
            field->selectAll();
        } else {
            for (unsigned n = Pick(4) + 1; n > 0; --n)
                typed += keys[Pick(keys.size())];
            // One more than the length, so that the cursor can also stand behind the last
            // character; for an empty field this is Pick(1), which gives 0.
            field->setCursorPosition(Pick(field->text().size() + 1));
        }
        for (const QChar c : typed) {
            if (c.unicode() < 0x80) // QTest knows the keys of ASCII only
                QTest::keyClick(field, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        const QString what = "typing \"" + typed + "\" into " + field->objectName();
        Check_edit(before, edits, what);
        return what;
    }

    QString Delete(const Window_state& before) {
        QLineEdit* field = Visible_field(before);
        field->setFocus();
        const QSignalSpy edits(field, &QLineEdit::textEdited);
        QString what;
        // One time in four the whole field is erased, which leads to calculations with an empty
        // input.
        if (Pick(4) == 0) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            what = "erasing " + field->objectName();
        } else {
            // At position 0 a backspace removes nothing; then no edit is recorded and Check_edit
            // demands an unchanged window.
            field->setCursorPosition(Pick(field->text().size() + 1));
            const unsigned n = Pick(3) + 1;
            for (unsigned i = 0; i < n; ++i)
                QTest::keyClick(field, Qt::Key_Backspace);
            what = QStringLiteral("%1 backspaces in %2").arg(n).arg(field->objectName());
        }
        Check_edit(before, edits, what);
        return what;
    }

    QString Calculate(const Window_state& before) {
        // Circuits are numbered 1 to 6, as Circuit_action and Mode_of_circuit expect.
        const int circuit = static_cast<int>(Pick(6)) + 1;
        QString what;
        switch (Pick(3)) {
        case 0:
            QTest::mouseClick(w.Button(QStringLiteral("BitBtn%1").arg(circuit)), Qt::LeftButton);
            what = QStringLiteral("click on BitBtn%1").arg(circuit);
            break;
        case 1: {
            QLineEdit* field = Visible_field(before);
            field->setFocus();
            // Ctrl+A to Ctrl+F for circuits 1 to 6; circuit 3 gives Ctrl+C. The key is sent to a
            // focused field on purpose: a line edit has its own use for Ctrl+A and Ctrl+C, and the
            // circuit must be calculated all the same.
            QTest::keyClick(field, Qt::Key(Qt::Key_A + circuit - 1), Qt::ControlModifier);
            what = QStringLiteral("Ctrl+%1 in %2")
                       .arg(QChar('A' + circuit - 1))
                       .arg(field->objectName());
            break;
        }
        default:
            w.Find<QAction>(Circuit_action(circuit))->trigger();
            what = QStringLiteral("menu item of circuit %1").arg(circuit);
        }
        Check_calculation(before, circuit, what);
        return what;
    }

    static QString Circuit_action(int circuit) {
        // In the order of the circuit numbers, since the index is circuit - 1.
        static const QStringList actions{
            "Inclusion_of_a_head_through_the_dividing_condenser_Menu",
            "The_filter_of_1_order_with_consecutive_inclusion_of_heads_Menu",
            "The_filter_of_1_order_with_parallel_inclusion_of_heads_Menu",
            "The_filter_2_orders_with_consecutive_inclusion_of_heads_Menu",
            "The_filter_2_orders_with_parallel_inclusion_of_heads_Menu",
            "The_three_lane_filter_Menu"};
        return actions[circuit - 1];
    }

    void Check_calculation(const Window_state& before, int circuit, const QString& what) {
        const Window_state after = Window_state::Of(w);
        Require(after.Same_inputs(before), what + " changed an input field");
        // Calculated from the inputs before the action, apart from the window, so kind and message
        // can be compared with what the window made of them.
        const auto expected = velmora::Calculate(circuit, before.Inputs(), separator.toStdString());
        const auto messages = w.interaction.Texts(Recorded_call::message);
        // Frame and layout follow the chosen circuit even when the calculation is refused, so they
        // are checked before the outcome is looked at.
        Require(after.frame == QStringLiteral("Panel%1").arg(circuit + 1),
                what + ": frame " + after.frame);
        Require(after.Three_way() == (circuit == 6), what + " left the other input layout");
        if (expected.kind == Kind::success) {
            ++tally["calculations with results"];
            // Only the circuit number and the silence are checked here; Step has the result texts
            // compared by Check_invariants.
            Require(after.Flag() == QString::number(circuit) && w.interaction.calls.isEmpty(),
                    what + " did not show its results");
        } else {
            ++tally["calculations refused"];
            // Both counts are needed: one message, and no call of another kind beside it.
            Require(after.Flag() == "0" && messages.size() == 1 &&
                        w.interaction.calls.size() == 1 &&
                        messages[0] == QString::fromStdString(expected.message),
                    what + " did not fail with its one message");
        }
    }

    // The confirmation was asked once; No leaves the window as it was.
    Window_state After_question(const Window_state& before, bool yes, const QString& what) {
        Require(w.interaction.Count(Recorded_call::confirmation) == 1, what + ": no question");
        const Window_state after = Window_state::Of(w);
        if (!yes)
            Require(after.Same_apart_from_windings(before) && after.texts == before.texts,
                    what + " changed the window");
        return after;
    }

    void Require_results_hidden(const Window_state& after, const QString& what) {
        // Looks at visibility alone. That the values read "0" again follows from Check_invariants
        // once the circuit number is 0.
        for (const QStringList& names : {captions, values})
            for (const QString& name : names)
                Require(!after.shown[name], what + " left " + name + " shown");
    }

    QString Clear(const Window_state& before) {
        const bool yes = Yes();
        // Set before the key or menu item, because the question is asked and answered while that
        // event is being handled.
        w.interaction.answers = {yes};
        QString what = yes ? "clearing, Yes" : "clearing, No";
        if (Yes()) {
            QLineEdit* field = Visible_field(before);
            field->setFocus();
            // Sent to a field, where Del would otherwise remove one character; it must bring up
            // the question instead.
            QTest::keyClick(field, Qt::Key_Delete);
            what += " (Del in " + field->objectName() + ")";
        } else {
            w.Action("Clearing_of_data_Menu")->trigger();
        }
        const Window_state after = After_question(before, yes, what);
        if (!yes)
            return what;
        for (const QString& name : fields)
            Require(after.texts[name] == "0", what + " left " + name + " " + after.texts[name]);
        // The start layout is the two-way one, with no frame and no circuit, whatever was on
        // display before.
        Require(!after.Three_way() && after.frame.isEmpty() && after.Flag() == "0",
                what + " did not return to the start layout");
        Require_results_hidden(after, what);
        return what;
    }

    QString Example(const Window_state& before) {
        // Two separate draws: which example, then the answer to its question.
        const bool three = Yes();
        const bool yes = Yes();
        w.interaction.answers = {yes};
        QString what = QString(three ? "three" : "two") + "-way example, " + (yes ? "Yes" : "No");
        if (Yes())
            QTest::keyClick(Visible_field(before), three ? Qt::Key_F5 : Qt::Key_F4);
        else
            w.Action(three ? "Calculation_of_three_lane_acoustic_system_Menu"
                           : "Calculation_of_two_way_acoustic_system_Menu")
                ->trigger();
        const Window_state after = After_question(before, yes, what);
        if (!yes)
            return what;
        // The two-way example also sets the hidden third field, to "0".
        const QStringList example =
            three ? QStringList{"8", "450", "3500"} : QStringList{"4", "800", "0"};
        for (int i = 0; i < 3; ++i)
            Require(after.texts[fields[i]] == example[i],
                    what + " left " + fields[i] + " " + after.texts[fields[i]]);
        // An example fills the inputs and picks their layout but calculates nothing, so neither a
        // frame nor a circuit number may remain.
        Require(after.Three_way() == three && after.frame.isEmpty() && after.Flag() == "0",
                what + " did not set its layout");
        // Required only when the example changed an input. If the fields already held its numbers,
        // the labels are left to Check_invariants, which asks for "0" texts and for no value
        // without its caption.
        if (!after.Same_inputs(before))
            Require_results_hidden(after, what);
        return what;
    }

    // The order is that of the names array in Save, which is indexed by these values.
    enum Answer {
        cancel,
        new_file,
        overwrite_yes,
        overwrite_no,
        folder_name,
        missing_folder,
        full_medium
    };
    // Counts the answers from the last one, so full_medium must stay last for Pick to reach them
    // all.
    static constexpr unsigned answer_kinds = full_medium + 1;

    QString Save(const Window_state& before) {
        static const char* const names[] = {"cancelled",
                                            "new file",
                                            "existing file, Yes",
                                            "existing file, No",
                                            "a folder's name",
                                            "in a missing folder",
                                            "existing file, Yes, on a full medium"};
        const Answer answer = static_cast<Answer>(Pick(answer_kinds));
        // A new number for each save, so that no file of an earlier step can pass for the result
        // of this one.
        const QString path = folder + QStringLiteral("/report%1.txt").arg(++saves);
        const QByteArray old_bytes = "old contents\r\n";
        QString chosen = path;
        // The three answers that meet an existing file need it on disk before the dialog returns
        // its path.
        if (answer == overwrite_yes || answer == overwrite_no || answer == full_medium)
            Write_file(path, old_bytes);
        if (answer == folder_name)
            chosen = folder;
        if (answer == missing_folder)
            chosen = folder + "/missing/report.txt";
        // Cancelling is played by leaving no path to choose; Step has emptied the list.
        if (answer != cancel)
            w.interaction.chosen_paths = {chosen};
        // Yes on the full medium as well, so that the save gets past the overwrite question and as
        // far as writing.
        w.interaction.answers = {answer == overwrite_yes || answer == full_medium};
        const QString what = QStringLiteral("save, ") + names[answer];
        {
            // The limit is the size of the old contents, 14 bytes: the old file fits, a whole
            // report does not. The block ends the limit before the checks, so it holds for the
            // save alone.
            const File_size_limit medium(answer == full_medium ? old_bytes.size() : -1);
            if (Yes())
                QTest::keyClick(Visible_field(before), Qt::Key_S, Qt::ControlModifier);
            else
                w.Action("Save_as_Menu")->trigger();
        }

        const Window_state after = Window_state::Of(w);
        // The winding labels are left out because a successful save fills them in.
        Require(after.Same_apart_from_windings(before), what + " changed the window");
        const auto& calls = w.interaction.calls;
        // Judged by the state before the save, which is what the program had to go by.
        if (!Save_goes_through(before)) {
            ++tally[before.Flag() == "0" ? "saves refused" : "saves stopped by the estimate"];
            // The refusal must come before the dialog: one call, and not a dialog.
            Require(calls.size() == 1 && calls[0].kind != Recorded_call::save_dialog,
                    what + ": a save that cannot be made was not refused by one message");
            // Either there is no file and the marker of Read_file differs from the old contents,
            // or the file is there with exactly those contents.
            Require(QFile::exists(path) == (Read_file(path) == old_bytes), what + " wrote a file");
        } else {
            Require(!calls.isEmpty() && calls[0].kind == Recorded_call::save_dialog,
                    what + ": no dialog");
            Check_saved(answer, path, old_bytes, after, what);
        }
        // Does nothing when no file was written.
        QFile::remove(path);
        return what;
    }

    // Whether a save of the displayed results goes through: there are results,
    // and no coil whose winding it estimates (each inductance the circuit
    // shows) reads as 0.
    static bool Save_goes_through(const Window_state& s) {
        if (s.Flag() == "0")
            return false;
        for (const QString& inductance : {QStringLiteral("Label_L"), QStringLiteral("Label_L3")})
            if (s.shown[inductance] && s.texts[inductance].remove(',').remove('0').isEmpty())
                return false;
        return true;
    }

    // A written report has the lines of its circuit, each ended by CR LF, and
    // its value lines, in order, give the field texts and the labels' texts:
    // the inputs, the results shown and the winding of each inductance shown.
    static void Check_report(const QByteArray& bytes, const Window_state& s, const QString& what) {
        // Indexed by circuit - 1: 14 lines for circuit 1, 28 for circuit 6. A change to the
        // report's lines has to be repeated here.
        static const int lines_of_circuit[] = {14, 20, 20, 20, 20, 28};
        const int circuit = s.Flag().toInt();
        // Equal counts of LF and CR LF mean that no line ends in a bare LF.
        Require(bytes.endsWith("\r\n") && bytes.count("\n") == bytes.count("\r\n") &&
                    bytes.count("\r\n") == lines_of_circuit[circuit - 1],
                what + ": not the lines of circuit " + s.Flag());
        QStringList expected{s.texts["Edit1"], s.texts["Edit2"]};
        if (s.Three_way())
            expected << s.texts["Edit3"];
        for (const QString& name : values)
            if (s.shown[name])
                expected << s.texts[name];
        // Set 0 belongs to values[1] with winding labels 0 to 4, set 1 to values[3] with labels 5
        // to 9. A hidden inductance adds no winding lines.
        for (int set = 0; set < 2; ++set)
            if (s.shown[values[2 * set + 1]])
                for (int item = 0; item < 5; ++item)
                    expected << s.texts[winding_labels[5 * set + item]];
        QList<QByteArray> value_lines;
        // Splitting at LF leaves the CR on each line, which chopped(1) takes off. The empty piece
        // after the last LF has no ": " and drops out.
        for (const QByteArray& line : bytes.split('\n'))
            if (line.contains(": "))
                value_lines << line.chopped(1);
        Require(value_lines.size() == expected.size(), what + ": not the value lines expected");
        for (qsizetype i = 0; i < value_lines.size(); ++i) {
            // The value must follow ": " directly and end the line or stand before a space. For
            // "4" the endings ": 4" and ": 4 x" pass, while ": 14" and ": 4,5" do not.
            const QByteArray value = ": " + expected[i].toLatin1();
            Require(value_lines[i].endsWith(value) || value_lines[i].contains(value + ' '),
                    what + ": line " + QString::number(i) + " does not give " + expected[i]);
        }
    }

    void Check_saved(Answer answer, const QString& path, const QByteArray& old_bytes,
                     const Window_state& after, const QString& what) {
        // Save has already made sure that the first call is the dialog, so the checks below begin
        // with the second.
        const auto& calls = w.interaction.calls;
        switch (answer) {
        case cancel:
            Require(calls.size() == 1 && !QFile::exists(path), what + " did more than cancel");
            break;
        case new_file:
            ++tally["reports written"];
            Require(calls.size() == 1, what + ": more than the dialog");
            Check_report(Read_file(path), after, what);
            break;
        case overwrite_yes:
        case overwrite_no: {
            // The question must name the chosen path, so its whole text is compared with the one
            // built from that path.
            Require(calls.size() == 2 && calls[1].kind == Recorded_call::confirmation &&
                        calls[1].text ==
                            QString::fromStdString(velmora::Overwrite_question(path.toStdString())),
                    what + ": no overwrite question");
            tally[answer == overwrite_yes ? "reports written" : "overwrites declined"]++;
            if (answer == overwrite_yes)
                Check_report(Read_file(path), after, what);
            else
                Require(Read_file(path) == old_bytes, what + ": wrong bytes");
            break;
        }
        case full_medium:
            ++tally["full media"];
            // Dialog, overwrite question, then the message of the failed write.
            Require(calls.size() == 3 && calls[2].kind == Recorded_call::message &&
                        calls[2].text == QString::fromUtf8(velmora::write_failed_message),
                    what + ": no message that the file cannot be written");
            // A failed save must leave the old report byte for byte, so the file may not be
            // emptied before the new contents are known to fit.
            Require(Read_file(path) == old_bytes, what + " changed the old file");
            break;
        case folder_name:
        case missing_folder:
            // No overwrite question here: the dialog is followed at once by the message that the
            // file cannot be created.
            Require(calls.size() == 2 && calls[1].kind == Recorded_call::message &&
                        calls[1].text == QString::fromUtf8(velmora::create_failed_message),
                    what + ": no creation message");
            // The folder itself must survive being chosen as a file, and the missing one must not
            // be created for the user's sake.
            Require(QDir(folder).exists() && !QDir(folder + "/missing").exists(),
                    what + " made a folder");
            break;
        }
    }

  public:
    QMap<QString, int> tally; // how often the interesting outcomes came up

  private:
    // The single source of chance, drawn from through Pick; a second one would break the replay by
    // seed.
    std::mt19937 random;
    Window_under_test& w;
    QString folder;
    int saves = 0;
};

std::uint32_t Environment_number(const char* name, std::uint32_t fallback) {
    bool ok = false;
    // An unset variable, text that is no number and a number too large for 32 bits all leave ok
    // false and give the fallback.
    const std::uint32_t value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

// Qt Test calls the slot ending in _data first, to fill the table of seeds, and then runs the test
// slot once for each row. Both must be slots to be found by name.
class Test_random_use : public QObject {
    Q_OBJECT

  private slots:
    void random_actions_keep_the_window_state_sound_data();
    void random_actions_keep_the_window_state_sound();
};

void Test_random_use::random_actions_keep_the_window_state_sound_data() {
    // Registered here because the data slot runs before the first main window is built; the
    // response window can then be made whenever a step opens it.
    velmora::Use_response_view_maker([](velmora::User_interaction& interaction,
                                        velmora::Main_window_fields& fields,
                                        QWidget* parent) -> velmora::Response_view* {
        return new velmora::Filter_response_window(interaction, fields, parent);
    });
    // Name and type must match the QFETCH in the test slot.
    QTest::addColumn<std::uint32_t>("seed");
    // A given seed replaces the built-in ones, so a replay runs that sequence alone. A value that
    // is not a number gives seed 1.
    if (qEnvironmentVariableIsSet("VELMORA_RANDOM_SEED")) {
        const std::uint32_t seed = Environment_number("VELMORA_RANDOM_SEED", 1);
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
        return;
    }
    for (std::uint32_t seed : {1u, 2u, 3u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void Test_random_use::random_actions_keep_the_window_state_sound() {
    QFETCH(std::uint32_t, seed);
    const std::uint32_t steps = Environment_number("VELMORA_RANDOM_STEPS", 3000);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A new window for each seed: the steps of one row do not depend on those of another.
    Window_under_test w(separator);
    w.window->show();
    w.window->activateWindow();
    // Keyboard focus and shortcuts need an active window; without this wait the first key presses
    // could be lost.
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));

    Random_user user(seed, w, folder.path());
    QStringList recent;
    // Counted from 1, so the step in a failure report is also the number of steps that a replay
    // needs to reach it.
    for (std::uint32_t step = 1; step <= steps; ++step) {
        try {
            // Step throws before the append takes place, so a failing step is missing from the
            // list; its description is in the message of the exception.
            recent.append(QStringLiteral("%1: ").arg(step) + user.Step());
        } catch (const std::exception& broken) {
            const QString report =
                QStringLiteral("seed %1, step %2: %3\nLast steps:\n  %4\nReplay: "
                               "VELMORA_RANDOM_SEED=%1 VELMORA_RANDOM_STEPS=%2")
                    .arg(seed)
                    .arg(step)
                    .arg(QString::fromUtf8(broken.what()))
                    .arg(recent.join("\n  "));
            // QFAIL records the failure and returns from the function it stands in. It works here,
            // in the slot, which is why the nested checks throw instead of using it.
            QFAIL(qPrintable(report));
        }
        // Keeps the last 20 completed steps, enough for the report without letting it grow with
        // the run.
        if (recent.size() > 20)
            recent.removeFirst();
    }
    QStringList outcomes;
    // The map is sorted by key, so the outcomes come in the same order in each run. One that did
    // not occur is absent, not listed as 0.
    for (auto it = user.tally.cbegin(); it != user.tally.cend(); ++it)
        outcomes.append(QStringLiteral("%1 %2").arg(it.value()).arg(it.key()));
    qInfo("seed %u, %u steps: %s", seed, steps, qPrintable(outcomes.join(", ")));
}

// Supplies main with the application object that widgets need. The moc output is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(Test_random_use)
#include "test_random_use.moc"
