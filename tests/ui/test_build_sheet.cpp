// The build sheet from the response window: "Лист сборки..." saves a PDF
// page or CSV as the plots are saved, at the power typed in "Усилитель, Вт";
// the parts table copies its rows; the saved plots name the drivers.
#include "Build_sheet.h"
#include "Filter_response_window.h"
#include "Parts_panel.h"
#include "Response_document.h"
#include "Test_files.h"
#include "Window_under_test.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the response window's build sheet through its own controls and checks the files, the
// clipboard and the messages that come out. Before each test a new window and a new temporary
// folder are made. Each test then opens the same three-way circuit, which also sets the `response`
// pointer that the look-ups go through. A save is set up by queueing a path and a filter on the
// recorded interaction; the button is then clicked and the file read back from disk, so what is
// checked is what was really written.
velmora::Response_view* Make_window(velmora::User_interaction& interaction,
                                    velmora::Main_window_fields& fields, QWidget* parent) {
    return new velmora::Filter_response_window(interaction, fields, parent);
}

// The CSV's records, without their line ends.
QStringList Records(const QByteArray& csv) {
    // Text that ends in a line end splits into one string too many: "a\r\nb\r\n" gives "a", "b"
    // and "". A file without its last line end would lose a real record below, and the record
    // count in the PDF and CSV test would show it.
    QStringList records = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
    records.removeLast(); // after the last line end
    return records;
}

} // namespace

class Test_build_sheet : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pdf_has_pages_and_the_csv_a_record_per_part();
    void csv_powers_follow_the_amplifier_field();
    void unreadable_amplifier_field_saves_nothing();
    void saving_over_a_file_asks_first();
    void table_copies_its_chosen_rows_or_all();
    void mnemonics_reach_the_field_and_the_command();
    void saved_plots_name_the_drivers();

  private:
    // With no type given, a look-up is by name alone; with one, the control must be of that class
    // too.
    template <class Control = QWidget> Control* Find(const QString& name) const;
    velmora::Response_document& Document() const;
    void Open_three_way_with_networks();
    QByteArray Saved(const QString& name, int filter);

    std::unique_ptr<Window_under_test> w;
    // Not owned: it is found inside the main window's tree. It is set by
    // Open_three_way_with_networks and not cleared in cleanup, so a test must open the window
    // before it uses Find, Document or Saved.
    QWidget* response = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
};

void Test_build_sheet::initTestCase() {
    // QtTest calls this once, ahead of the first init, so the maker is in place before any main
    // window is built.
    velmora::Use_response_view_maker(&Make_window);
}

void Test_build_sheet::init() {
    w = std::make_unique<Window_under_test>();
    folder = std::make_unique<QTemporaryDir>();
    // A relative path would also land in the temporary folder. If this fails, QtTest does not run
    // the test function.
    QVERIFY(QDir::setCurrent(folder->path()));
}

void Test_build_sheet::cleanup() {
    // The window goes before the folder whose files it was working with.
    w.reset();
    folder.reset();
}

template <class Control> Control* Test_build_sheet::Find(const QString& name) const {
    auto* control = response->findChild<Control*>(name);
    // findChild also gives null for a control of another class. QVERIFY cannot be used here, as it
    // returns without a value, so a missing control ends the whole run.
    if (!control)
        qFatal("The response window has no %s", qPrintable(name));
    return control;
}

velmora::Response_document& Test_build_sheet::Document() const {
    // The cast is unchecked. It holds because Make_window creates this very class and `response`
    // is looked up by that window's name.
    return static_cast<velmora::Filter_response_window*>(response)->Document();
}

// Circuit 6 with a woofer of parameters carrying a Zobel network and a
// notch, and a tweeter behind a 6 dB L-pad.
void Test_build_sheet::Open_three_way_with_networks() {
    w->interaction.answers = {true};
    w->Action("Calculation_of_three_lane_acoustic_system_Menu")->trigger();
    w->Button("BitBtn6")->click();
    w->Action("Filter_response_Menu")->trigger();
    response = w->window->findChild<QWidget*>("Filter_response_window");
    QVERIFY(response);
    // The designs go straight into the document, without typing. Drivers count from 0, so 0 is BA1
    // and 2 is BA3; BA2 is not set and stays the 8 Ω resistor that the plots' test expects. The
    // woofer is Re 5.6 Ω, Le 0.45 mH, fs 38 Hz, Qes 0.42, Qms 3.1, with a Zobel network of k = 1
    // and a notch.
    velmora::Driver_design woofer;
    woofer.model.kind = velmora::Driver_model_kind::parameters;
    woofer.model.parameters = {5.6, 0.45, velmora::Resonance{38, 0.42, 3.1}};
    woofer.networks = {true, 1, true};
    Document().Set_driver(0, woofer);
    velmora::Driver_design tweeter;
    tweeter.pad = {velmora::Pad_kind::l_pad, 6};
    Document().Set_driver(2, tweeter);
}

// The bytes "Лист сборки..." writes for a file name and the dialog's filter.
QByteArray Test_build_sheet::Saved(const QString& name, int filter) {
    // Assigned, not appended, so nothing queued for an earlier save is left over. Both must be set
    // before the click, which takes them.
    w->interaction.chosen_paths = {folder->filePath(name)};
    w->interaction.chosen_filters = {filter};
    Find<QPushButton>("Save_sheet")->click();
    // The file read is the one the filter calls for, whatever suffix was asked: "sheet.pdf" with
    // filter 1 is looked for as "sheet.csv". The base name is cut at its first point, so names
    // given here must have no other.
    const QString suffix = filter == 1 ? QStringLiteral(".csv") : QStringLiteral(".pdf");
    return Contents(folder->filePath(name.section(QLatin1Char('.'), 0, 0) + suffix));
}

void Test_build_sheet::pdf_has_pages_and_the_csv_a_record_per_part() {
    Open_three_way_with_networks();
    const QByteArray pdf = Saved(QStringLiteral("sheet"), 0);
    QVERIFY(pdf.startsWith("%PDF-"));
    // The character after "/Page" matters: without it the page tree's "/Type /Pages" would match,
    // and a PDF with no page would pass.
    QVERIFY(pdf.contains("/Type /Page\n") || pdf.contains("/Type /Page\r") ||
            pdf.contains("/Type /Page "));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    if (const QString look = qEnvironmentVariable("VELMORA_SHEET_COPY"); !look.isEmpty())
        QFile::copy(folder->filePath(QStringLiteral("sheet.pdf")), look); // to look at it
    // A CSV asked for under a PDF name: the chosen filter must win over the typed suffix.
    const QStringList records = Records(Saved(QStringLiteral("sheet.pdf"), 1));
    const int rows = Find<QTableWidget>("Parts_table")->rowCount();
    // The one record above the table's rows is the header.
    QCOMPARE(records.size(), rows + 1);
    QVERIFY(records[0].startsWith(QStringLiteral("Обозначение,Назначение,")));
    QVERIFY(records.last().startsWith(QStringLiteral("Rp3,аттенюатор,BA3,")));
    // The first dialog is the PDF's; its offered name is made from the circuit, the resistance and
    // both frequencies.
    QCOMPARE(w->interaction.dialogs.first().file_name,
             QStringLiteral("Схема 6, 8 Ом, 450 и 3500 Гц, лист сборки.pdf"));
    QCOMPARE(w->interaction.Count(Recorded_call::error), 0);
}

// A resistor's power (the field before the warnings) goes with the
// amplifier's: 50 W give half of 100 W.
void Test_build_sheet::csv_powers_follow_the_amplifier_field() {
    Open_three_way_with_networks();
    auto* field = Find<QLineEdit>("Amplifier_power");
    QCOMPARE(field->text(), QStringLiteral("100"));
    // Counted from the end, the power is the last field but one. Commas inside earlier quoted
    // fields then do not shift it, while one in the warnings would.
    const QString full =
        Records(Saved(QStringLiteral("at100.csv"), 1)).last().section(QLatin1Char(','), -2, -2);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("50"));
    const QString half =
        Records(Saved(QStringLiteral("at50.csv"), 1)).last().section(QLatin1Char(','), -2, -2);
    QVERIFY2(full.toDouble() > 1, qPrintable(full));
    // Both powers are rounded in the file. With two decimals, for example, the halves may differ
    // by up to 0.005 + 0.0025 = 0.0075 W.
    QVERIFY2(std::abs(half.toDouble() - full.toDouble() / 2) <= 0.01,
             qPrintable(full + " " + half));
}

void Test_build_sheet::unreadable_amplifier_field_saves_nothing() {
    Open_three_way_with_networks();
    auto* field = Find<QLineEdit>("Amplifier_power");
    // Not a number, a number out of range, and nothing at all: each must be refused in the same
    // way.
    for (const QString& text : {QStringLiteral("1x"), QStringLiteral("0"), QString()}) {
        field->selectAll();
        // Deleted first, because typing the empty text sends no keys and would leave the old value
        // standing.
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        // A path is ready, so a save that went ahead would leave a file for the last check to
        // find.
        w->interaction.chosen_paths = {folder->filePath(QStringLiteral("sheet.pdf"))};
        Find<QPushButton>("Save_sheet")->click();
        QVERIFY(w->interaction.Texts(Recorded_call::error)
                    .last()
                    .contains(QStringLiteral("«Усилитель, Вт»")));
        Find<QPushButton>("Save_project")->click(); // refused as a driver's unread field
        QCOMPARE(w->interaction.Texts(Recorded_call::error).last(),
                 QStringLiteral("Проект не сохранён. Поле «Усилитель, Вт» не прочитано: введите "
                                "мощность больше 0, например 100."));
    }
    // Counted over all three texts and both buttons: the refusal comes before any file dialog is
    // shown.
    QCOMPARE(w->interaction.dialogs.size(), 0);
    QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("sheet.pdf"))));
}

// Asked as the plots' save asks; "Нет" leaves the file as it was.
void Test_build_sheet::saving_over_a_file_asks_first() {
    Open_three_way_with_networks();
    const QString path = folder->filePath(QStringLiteral("sheet.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old contents");
    file.close();
    w->interaction.answers = {false};
    // Saved reads whatever is on disk after the click, so a refused overwrite shows up as the old
    // bytes.
    QCOMPARE(Saved(QStringLiteral("sheet.csv"), 1), QByteArray("old contents"));
    QCOMPARE(w->interaction.Texts(Recorded_call::confirmation).last(),
             QStringLiteral("Перезаписать существующий файл %1 ?").arg(path));
    w->interaction.answers = {true};
    QVERIFY(Saved(QStringLiteral("sheet.csv"), 1).startsWith("Обозначение"));
}

void Test_build_sheet::table_copies_its_chosen_rows_or_all() {
    Open_three_way_with_networks();
    auto* panel = response->findChild<velmora::Parts_panel*>();
    QTableWidget* table = panel->Table();
    // With nothing selected the whole table is copied under its header. Empty parts are skipped
    // because of the line end after the last row.
    const QStringList all = panel->Copied_text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(all.size(), table->rowCount() + 1);
    QVERIFY(all[0].startsWith(QStringLiteral("Обозначение\tНазначение\t")));
    // The current cell is in the second column, yet the copied line must begin with the part's
    // mark: whole rows are copied, whichever cell was chosen.
    table->setCurrentCell(0, 1);
    table->item(6, 0)->setSelected(true);
    const QStringList chosen = panel->Copied_text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header and the two chosen rows, 0 and 6, in the table's order.
    QCOMPARE(chosen.size(), 3);
    QVERIFY(chosen[1].startsWith(QStringLiteral("C1\tфильтр\t\t")));
    QVERIFY(chosen[2].startsWith(QStringLiteral("Rz1\tцепь Цобеля\tBA1\t5,60\tОм\t")));
    // Cleared so that text left from before cannot pass for the copy.
    QApplication::clipboard()->clear();
    QTest::keySequence(table, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), panel->Copied_text());
    QCOMPARE(table->actions().size(), 1); // the context menu's "Копировать"
}

void Test_build_sheet::mnemonics_reach_the_field_and_the_command() {
    Open_three_way_with_networks();
    // Mnemonics work only in the active window.
    QApplication::setActiveWindow(response);
    QVERIFY(QTest::qWaitForWindowActive(response));
    const auto press_alt = [this](const QString& letter) {
        // Qt's key code for a letter is the code of its capital: "у" is sent as key 0x423, with
        // the small letter as the event's text.
        QTest::sendKeyEvent(QTest::Click, response, Qt::Key(letter.toUpper()[0].unicode()), letter,
                            Qt::AltModifier);
    };
    press_alt(QStringLiteral("у"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Amplifier_power"));
    press_alt(QStringLiteral("л"));
    // A button pressed by its mnemonic is clicked a moment later, from a timer, so the dialog has
    // to be waited for.
    QTRY_COMPARE(w->interaction.dialogs.size(), 1);
    QCOMPARE(w->interaction.dialogs[0].title, QStringLiteral("Сохранение листа сборки"));
}

void Test_build_sheet::saved_plots_name_the_drivers() {
    Open_three_way_with_networks();
    w->interaction.chosen_paths = {folder->filePath(QStringLiteral("plots.svg"))};
    w->interaction.chosen_filters = {1};
    response->findChild<QPushButton*>("Save_plots")->click();
    const QString svg = QString::fromUtf8(Contents(folder->filePath(QStringLiteral("plots.svg"))));
    // Each driver's line must be in the SVG as one unbroken text; drawn in pieces it would not be
    // found.
    for (const QString& text :
         {QStringLiteral("BA1 (НЧ): Re 5,6 Ом, Le 0,45 мГн, fs 38 Гц, Qes 0,42, Qms 3,1; цепь "
                         "Цобеля, k = 1; режекторный контур"),
          QStringLiteral("BA2 (СЧ): резистор R = 8 Ом"),
          QStringLiteral("BA3 (ВЧ): резистор R = 8 Ом; L-аттенюатор 6 дБ")})
        QVERIFY2(svg.contains(text), qPrintable(text));
}

// The class has Q_OBJECT in a source file, so its generated code must be included at the end,
// after the class is declared.
QTEST_MAIN(Test_build_sheet)
#include "test_build_sheet.moc"
