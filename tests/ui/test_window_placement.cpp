// Where F6 puts the window "Характеристики фильтра": beside the main window
// the first time, fitted to the screen, and afterwards where the user left
// it, also after "В&ыход" and in a later run; a minimised window comes back.
// A stand-in window of known sizes takes the response window's place, except
// where the real window's own minimum size is checked.
#include "Filter_response_window.h"
#include "Program_settings.h"
#include "Window_placement.h"
#include "Window_under_test.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <optional>

using velmora::Centred;

namespace {

// The sizes the next stand-in window asks for.
QSize requested_size(200, 300);
QSize minimum_size(100, 100);

class Stand_in_window : public QWidget, public velmora::Response_view {
  public:
    explicit Stand_in_window(QWidget* parent) : QWidget(parent, Qt::Window) {
        setObjectName(QStringLiteral("Filter_response_window"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* body = new QWidget;
        body->setMinimumSize(minimum_size);
        layout->addWidget(body);
        resize(requested_size);
    }
    QWidget* Window() override { return this; }
    void Follow(const velmora::Shown_circuit&) override {}
};

velmora::Response_view* Make_stand_in(velmora::User_interaction&, velmora::Main_window_fields&,
                                      QWidget* parent) {
    return new Stand_in_window(parent);
}

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class Test_window_placement : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void placed_beside_data();
    void placed_beside();
    void moved_aside_data();
    void moved_aside();
    void first_opening_goes_beside_the_main_window();
    void first_opening_moves_the_centred_main_window_aside();
    void first_opening_leaves_a_main_window_the_user_moved();
    void first_opening_fits_the_window_to_the_screen_data();
    void first_opening_fits_the_window_to_the_screen();
    void next_run_restores_the_place_left_on_closing();
    void place_survives_exit_with_the_window_open();
    void f6_brings_a_minimised_window_back();
    void settings_go_to_velmora_s_own_file();
    void response_window_fits_800_by_600();
    void parts_table_shows_six_rows_and_whole_headers_data();
    void parts_table_shows_six_rows_and_whole_headers();

  private:
    QWidget* Press_f6();

    std::unique_ptr<Window_under_test> w;
};

// Before the first QSettings of the process: Qt's own settings (and the
// program's, in the one test that asks for the user's file) go to a test
// folder.
void Test_window_placement::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    velmora::Use_response_view_maker(&Make_stand_in);
}

void Test_window_placement::init() {
    requested_size = QSize(200, 300);
    minimum_size = QSize(100, 100);
    w = std::make_unique<Window_under_test>();
    velmora::Program_settings()->clear();
}

void Test_window_placement::cleanup() {
    w.reset();
}

QWidget* Test_window_placement::Press_f6() {
    w->Action("Filter_response_Menu")->trigger();
    auto* response = w->window->findChild<QWidget*>("Filter_response_window");
    if (!response)
        qFatal("F6 opened no window");
    return response;
}

void Test_window_placement::placed_beside_data() {
    QTest::addColumn<QRect>("parent");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1000, 800);
    QTest::newRow("right, more room there")
        << QRect(100, 50, 300, 200) << QSize(400, 300) << screen << QPoint(400, 50);
    QTest::newRow("left, more room there")
        << QRect(600, 50, 300, 200) << QSize(400, 300) << screen << QPoint(200, 50);
    QTest::newRow("equal room: right")
        << QRect(350, 50, 300, 200) << QSize(300, 300) << screen << QPoint(650, 50);
    QTest::newRow("top level, moved up to stay inside")
        << QRect(100, 600, 300, 150) << QSize(400, 300) << screen << QPoint(400, 500);
    // Right: 100 px over the parent; left would be 150 px.
    QTest::newRow("neither side fits: roomier side, at the edge")
        << QRect(250, 100, 450, 600) << QSize(400, 700) << screen << QPoint(600, 100);
    // Beside, it would cover 400×500 of the parent; below, nothing.
    QTest::newRow("neither side fits, room below") << QRect(100, 100, 600, 500) << QSize(500, 600)
                                                   << QRect(0, 0, 800, 1400) << QPoint(300, 600);
    QTest::newRow("taller than the screen: from its top")
        << QRect(100, 100, 300, 200) << QSize(400, 900) << screen << QPoint(400, 0);
    QTest::newRow("wider than the screen: from its left, below")
        << QRect(100, 100, 300, 200) << QSize(1200, 300) << screen << QPoint(0, 300);
    QTest::newRow("larger than the screen: its top-left corner")
        << QRect(100, 100, 300, 200) << QSize(1200, 900) << screen << QPoint(0, 0);
    QTest::newRow("second screen to the right") << QRect(2000, 100, 500, 400) << QSize(600, 500)
                                                << QRect(1920, 0, 1280, 1024) << QPoint(2500, 100);
    QTest::newRow("screen at negative coordinates, left of the first")
        << QRect(-1200, 0, 500, 400) << QSize(600, 500) << QRect(-1280, -200, 1280, 1024)
        << QPoint(-700, 0);
    // Right and left cover 400 and 420 px of the width; below covers 176 px
    // of the height, level 500 and above 400.
    QTest::newRow("second screen, neither side fits: kept on that screen")
        << QRect(2200, 100, 700, 600) << QSize(700, 500) << QRect(1920, 0, 1280, 1024)
        << QPoint(2500, 524);
}

void Test_window_placement::placed_beside() {
    QFETCH(QRect, parent);
    QFETCH(QSize, size);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(velmora::Placed_beside(parent, size, available), expected);
}

// The frames measured under openbox at 1×: the main window, and the response
// window at the size it first asks for; at 2× they keep these sizes in
// logical pixels while the screen's logical size halves.
const QSize main_frame(571, 513);
const QSize response_frame(1002, 725);

void Test_window_placement::moved_aside_data() {
    QTest::addColumn<QRect>("screen"); // in the screen's own pixels
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("main_x"); // of the main window's frame, logical
    QTest::addColumn<std::optional<QPoint>>("expected");
    const auto row = [](const char* name, QRect screen, int scale, std::optional<int> main_x,
                        std::optional<int> expected_x) {
        const QRect available(screen.topLeft() / scale, screen.size() / scale);
        const int centred = Centred(available, main_frame).x();
        const int y = Centred(available, main_frame).y();
        QTest::newRow(name) << screen << scale << main_x.value_or(centred)
                            << (expected_x ? std::optional(QPoint(*expected_x, y)) : std::nullopt);
    };
    using std::nullopt;
    // Centred, 514 px free on each side: moved left until the response
    // window's frame fits on its right, flush with the screen's edge.
    row("1600×1200 at 1×", QRect(0, 0, 1600, 1200), 1, nullopt, 1600 - 1002 - 571);
    row("1920×1080 at 1×", QRect(0, 0, 1920, 1080), 1, nullopt, 1920 - 1002 - 571);
    row("3840×2160 at 2×", QRect(0, 0, 3840, 2160), 2, nullopt, 1920 - 1002 - 571);
    row("2560×1440 at 1×: 994 px free, 8 too few", QRect(0, 0, 2560, 1440), 1, nullopt,
        2560 - 1002 - 571);
    row("3840×2160 at 1×: room enough already", QRect(0, 0, 3840, 2160), 1, nullopt, nullopt);
    row("exactly as wide as both", QRect(0, 0, 1573, 900), 1, nullopt, 0);
    // Side by side they need 1573 px.
    row("1600×1200 at 2×: too narrow", QRect(0, 0, 1600, 1200), 2, nullopt, nullopt);
    row("2560×1440 at 2×: too narrow", QRect(0, 0, 2560, 1440), 2, nullopt, nullopt);
    row("1366×768 at 1×: too narrow", QRect(0, 0, 1366, 768), 1, nullopt, nullopt);
    row("1572 px: one too few", QRect(0, 0, 1572, 900), 1, nullopt, nullopt);
    // The left side roomier: the window goes there, the main window right.
    row("main window right of the middle", QRect(0, 0, 1600, 1200), 1, 900, 1002);
    row("second screen to the right", QRect(1920, 0, 1600, 1200), 1, nullopt,
        1920 + 1600 - 1002 - 571);
}

void Test_window_placement::moved_aside() {
    QFETCH(QRect, screen);
    QFETCH(int, scale);
    QFETCH(int, main_x);
    QFETCH(std::optional<QPoint>, expected);
    const QRect available(screen.topLeft() / scale, screen.size() / scale);
    const QRect parent(QPoint(main_x, Centred(available, main_frame).y()), main_frame);
    QCOMPARE(velmora::Moved_aside(parent, response_frame, available), expected);
}

// The main window, where it was centred at start, leaves too little room on
// either side; together they fit the screen: the main window moves sideways
// just as far as the window needs, and the window, level with it, covers
// none of it.
void Test_window_placement::first_opening_moves_the_centred_main_window_aside() {
    const QRect available = Available();
    w->window->show();
    const QRect main_before = w->window->frameGeometry();
    const int room =
        std::max(main_before.left() - available.left(), available.right() - main_before.right());
    const int frame_width = main_before.width() - w->window->width(); // the window's the same
    requested_size = QSize(room + 40 - frame_width, 300);
    QVERIFY(main_before.width() + room + 40 <= available.width());
    const QRect response = Press_f6()->frameGeometry();
    const QRect main_after = w->window->frameGeometry();
    QCOMPARE(std::abs(main_after.x() - main_before.x()), 40);
    QCOMPARE(main_after.y(), main_before.y());
    QVERIFY(!response.intersects(main_after));
    QVERIFY(response.left() == main_after.right() + 1 || response.right() + 1 == main_after.left());
    QCOMPARE(response.top(), main_after.top());
    QVERIFY(available.contains(response) && available.contains(main_after));
}

// Moved by the user, the main window stays where it is, even where the
// window then covers part of it.
void Test_window_placement::first_opening_leaves_a_main_window_the_user_moved() {
    const QRect available = Available();
    w->window->move(w->window->pos() + QPoint(10, 0));
    w->window->show();
    const QRect main_before = w->window->frameGeometry();
    requested_size = QSize(available.right() - main_before.right() + 40, 300);
    Press_f6();
    QCOMPARE(w->window->frameGeometry(), main_before);
}

// The main window is moved to the screen's left edge, as a user might, so
// that the window fits on its right; the main window itself stays put.
void Test_window_placement::first_opening_goes_beside_the_main_window() {
    w->window->move(Available().topLeft() + QPoint(0, 40));
    w->window->show();
    const QRect main_before = w->window->frameGeometry();
    QWidget* response = Press_f6();
    QVERIFY(response->isVisible());
    QCOMPARE(response->size(), requested_size);
    QCOMPARE(response->frameGeometry().topLeft(), main_before.topRight() + QPoint(1, 0));
    QCOMPARE(w->window->frameGeometry(), main_before);
}

void Test_window_placement::first_opening_fits_the_window_to_the_screen_data() {
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("minimum");
    const QSize screen = Available().size();
    QTest::newRow("fits") << QSize(200, 300) << QSize(100, 100);
    QTest::newRow("larger than the screen") << screen + QSize(200, 100) << QSize(300, 200);
    QTest::newRow("taller than the screen") << QSize(300, screen.height() + 100) << QSize(100, 100);
    QTest::newRow("minimum larger than the screen")
        << screen + QSize(200, 100) << screen + QSize(100, 50);
}

// Each side keeps the length asked for, or its minimum, or is cut to the
// screen with its frame. The frame lies inside the screen wherever its size
// lets it; otherwise it starts at the screen's top-left corner, so that its
// title bar can be reached.
void Test_window_placement::first_opening_fits_the_window_to_the_screen() {
    QFETCH(QSize, requested);
    QFETCH(QSize, minimum);
    requested_size = requested;
    minimum_size = minimum;
    w->window->show();
    QWidget* response = Press_f6();
    const QSize size = response->size();
    const QRect frame = response->frameGeometry();
    const QRect available = Available();
    QVERIFY(size.width() == requested.width() || size.width() == minimum.width() ||
            frame.width() == available.width());
    QVERIFY(size.height() == requested.height() || size.height() == minimum.height() ||
            frame.height() == available.height());
    QVERIFY(size.width() >= minimum.width() && size.height() >= minimum.height());
    if (frame.width() <= available.width() && frame.height() <= available.height())
        QVERIFY(available.contains(frame));
    else
        QCOMPARE(frame.topLeft(), available.topLeft());
}

// Closing hides the window, which keeps its place; the next run's F6 puts
// it back there rather than beside the main window.
void Test_window_placement::next_run_restores_the_place_left_on_closing() {
    const QRect left_at(Available().topLeft() + QPoint(40, 30), QSize(300, 250));
    w->window->show();
    QWidget* response = Press_f6();
    response->setGeometry(left_at);
    response->close();
    QVERIFY(velmora::Program_settings()->contains(QStringLiteral("Filter_response/geometry")));

    w = std::make_unique<Window_under_test>();
    w->window->show();
    QCOMPARE(Press_f6()->geometry(), left_at);
}

// "В&ыход" ends the event loop with the window still open: no hide event
// saves its place, yet the next run finds it.
void Test_window_placement::place_survives_exit_with_the_window_open() {
    const QRect left_at(Available().topLeft() + QPoint(60, 20), QSize(320, 240));
    w->window->show();
    QWidget* response = Press_f6();
    response->setGeometry(left_at);
    QTimer::singleShot(0, w->Action("Exit_Menu"), &QAction::trigger);
    QCOMPARE(Exec_until_exit(), 0);
    QVERIFY(response->isVisible());
    QVERIFY(!velmora::Program_settings()->contains(QStringLiteral("Filter_response/geometry")));
    w.reset(); // as the program does once the loop has ended

    w = std::make_unique<Window_under_test>();
    w->window->show();
    QCOMPARE(Press_f6()->geometry(), left_at);
}

void Test_window_placement::f6_brings_a_minimised_window_back() {
    w->window->show();
    QWidget* response = Press_f6();
    const QRect normal = response->geometry();
    response->showMinimized();
    QVERIFY(response->isMinimized());
    w->window->activateWindow();
    QTRY_VERIFY(w->window->isActiveWindow());

    QCOMPARE(Press_f6(), response);
    QVERIFY(!response->isMinimized());
    QVERIFY(response->isVisible());
    QCOMPARE(response->geometry(), normal);
    QTRY_VERIFY(response->isActiveWindow());
}

// The application object is named after the test and has no organization,
// yet the file is Velmora's own.
void Test_window_placement::settings_go_to_velmora_s_own_file() {
    velmora::Use_settings_file(QString());
    const auto settings = velmora::Program_settings();
    Use_scratch_settings(Last_design::forgotten);
    QCOMPARE(settings->fileName(),
             QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/Velmora/Velmora.conf"));
    QCOMPARE(settings->organizationName(), QStringLiteral("Velmora"));
    QCOMPARE(settings->applicationName(), QStringLiteral("Velmora"));
}

// At twice the size on a 1600×1200 screen the window has 800×600 logical
// pixels, less the desktop's title bar and borders, for every control.
void Test_window_placement::response_window_fits_800_by_600() {
    const QSize room(800 - 8, 600 - 32);
    velmora::Filter_response_window window(w->interaction, *w->window);
    window.layout()->activate();
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());
    QVERIFY2(
        minimum.width() <= room.width() && minimum.height() <= room.height(),
        qPrintable(QStringLiteral("minimum %1×%2").arg(minimum.width()).arg(minimum.height())));
}

void Test_window_placement::parts_table_shows_six_rows_and_whole_headers_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800×600, less the frame") << QSize(800 - 8, 600 - 32);
    QTest::newRow("1600×1200, less the frame") << QSize(1600 - 8, 1200 - 32);
}

// Wherever the column is scrolled to it, the table has room for its header,
// six rows and a sideways scroll bar; no header is cut: a column narrower
// than the table's texts scrolls sideways.
void Test_window_placement::parts_table_shows_six_rows_and_whole_headers() {
    QFETCH(QSize, size);
    velmora::Filter_response_window window(w->interaction, *w->window);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* table = window.findChild<QTableView*>(QStringLiteral("Parts_table"));
    QVERIFY(table);
    const QHeaderView* header = table->horizontalHeader();
    QVERIFY(table->height() >= header->height() +
                                   6 * table->verticalHeader()->defaultSectionSize() +
                                   table->horizontalScrollBar()->sizeHint().height());
    for (int i = 0; i < header->count(); ++i)
        QVERIFY2(header->sectionSize(i) >= header->sectionSizeHint(i),
                 qPrintable(QString::number(i)));
    if (header->length() > table->viewport()->width())
        QVERIFY(table->horizontalScrollBar()->isVisible());
}

QTEST_MAIN(Test_window_placement)
#include "test_window_placement.moc"
