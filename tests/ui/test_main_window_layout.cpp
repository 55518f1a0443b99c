// The main window as it opens: its size, every control's place, text, hint and
// visibility, the circuit buttons with their frames, the menu, and the fonts
// the captions are measured in.
#include "Window_under_test.h"

#include "Pictures_drawn_ahead.h"
#include "Svg_picture.h"

#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

namespace {

// The order is that of BitBtn1 to BitBtn6. Entry i is the hint of button i + 1 in
// control_table_data and of the matching calculation item in menu_items_data, so reordering the
// list shifts the expected hints in both tables.
const QString circuit_names[] = {
    QStringLiteral("Включение головки через разделительный конденсатор"),
    QStringLiteral("Фильтр 1 порядка с последовательным включением головок"),
    QStringLiteral("Фильтр 1 порядка с параллельным включением головок"),
    QStringLiteral("Фильтр 2 порядка с последовательным включением головок"),
    QStringLiteral("Фильтр 2 порядка с параллельным включением головок"),
    QStringLiteral("Трёхполосный фильтр"),
};

// Stands in a row's width where the label sizes itself to its text. A real widget is never -1
// wide, so the mark cannot be confused with an expected width.
constexpr int auto_size = -1;

// QIcon has no equality operator, so menu icons are compared by the pixels they give at 16 × 16.
QImage Picture(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage();
}

// The pixels a picture paints, whatever format it is kept in.
QImage Painted(const QPixmap& picture) {
    // QImage's comparison treats images in different formats as unequal. The circuit icons are
    // kept as Alpha8, so without this common format they would differ from the toolkit's drawing
    // even where both paint the same pixels.
    return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot whose name ends in _data fills the
// table for the test named before the suffix and runs ahead of it. Tests that need a window build
// their own Window_under_test, so a change made to one window does not reach the next test or the
// next row.
class Test_main_window_layout : public QObject {
    Q_OBJECT

  private slots:
    void window_has_a_fixed_client_area_below_the_menu();
    void window_opens_centred_without_a_maximise_button();
    // The name must stay control_table plus _data: Qt Test pairs the two by name alone and then
    // calls control_table once for each row.
    void control_table_data();
    void control_table();
    void captions_fit_their_controls();
    void circuit_buttons_lie_in_front_of_their_frames();
    void circuit_pictures_drawn_ahead_of_the_first_paint();
    void pictures_drawn_ahead_are_taken_once();
    void pictures_drawn_ahead_are_taken_only_at_their_size();
    void never_shown_labels_hold_zero();
    void start_state();
    void menu_structure();
    void menu_items_data();
    void menu_items();
};

// The heights add up from the top: the menu, 452 pixels of client area, then 19 of status bar,
// which makes the menu height plus 471. With a menu 22 pixels high, for example, the client area
// starts at 22, the status bar at 474, and the window is 493 high.
void Test_main_window_layout::window_has_a_fixed_client_area_below_the_menu() {
    Window_under_test w;
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));

    // The menu bar's height depends on the style and font, so it is measured and the other
    // positions are derived from it. The check that it is positive keeps a collapsed menu from
    // satisfying the sums below.
    const int menu_height = w.window->menuBar()->height();
    QVERIFY(menu_height > 0);
    QCOMPARE(w.window->menuBar()->geometry(), QRect(0, 0, 569, menu_height));
    QCOMPARE(w.window->centralWidget()->geometry(), QRect(0, menu_height, 569, 452));
    QCOMPARE(w.Find<QStatusBar>("StatusBar1")->geometry(), QRect(0, menu_height + 452, 569, 19));
    QCOMPARE(w.window->size(), QSize(569, menu_height + 471));
    // Equal minimum, maximum and current sizes are what make the window impossible to resize.
    QCOMPARE(w.window->minimumSize(), w.window->size());
    QCOMPARE(w.window->maximumSize(), w.window->size());

    QCOMPARE(w.window->windowTitle(), QStringLiteral("Расчёт Velmora"));
    QCOMPARE(w.window->statusTip(), QStringLiteral("Расчёт Velmora"));
    QVERIFY(!w.window->windowIcon().isNull());
    // QFontInfo tells which family the system really matched, while the font itself would only
    // repeat the family that was asked for. If the font is not installed, this fails here and
    // explains differing text widths in other tests.
    QCOMPARE(QFontInfo(w.window->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(w.window->font().pixelSize(), 11);
}

void Test_main_window_layout::window_opens_centred_without_a_maximise_button() {
    Window_under_test w;
    const Qt::WindowFlags flags = w.window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    // Both centres are in whole pixels, so halving odd and even sizes can put them a pixel apart
    // on each axis. The limit applies to the sum of the two distances: an offset of (1, 1) gives 2
    // and passes, (2, 1) gives 3 and fails.
    const QPoint offset =
        w.window->geometry().center() - w.window->screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

void Test_main_window_layout::control_table_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // width auto_size: the label fits its text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("visible");

    // A control's geometry is relative to its parent: rows with g1 or g2 count from the corner of
    // that group box, rows with w from the corner of the central widget. Moving a group box
    // therefore changes its own row and leaves those of its contents alone.
    const QString w = QStringLiteral("Client_area");
    const QString g1 = QStringLiteral("GroupBox1");
    const QString g2 = QStringLiteral("GroupBox2");
    const QString impedance =
        QStringLiteral("Сопротивление акустической системы на частоте разделения, Ом");
    const QString frequency = QStringLiteral("Частота разделения фильтра, Гц");
    const QString lf = QStringLiteral("Частота разделения низкочастотного звена фильтра, Гц");
    const QString mf = QStringLiteral("Частота разделения среднечастотного звена фильтра, Гц");
    const QString c1 = QStringLiteral("Ёмкость конденсатора C1, мкФ");
    const QString l1 = QStringLiteral("Индуктивность катушки L1, мГн");
    const QString c3 = QStringLiteral("Ёмкость конденсатора C3, мкФ");
    const QString l3 = QStringLiteral("Индуктивность катушки L3, мГн");
    const QString equal =
        QStringLiteral("Для фильтров 2 порядка и трёхполосного фильтра C1 = C2; L1 = L2");

    // The row's name does double duty: it labels the row in the test output and is the object name
    // by which control_table finds the control. It must match the control's name exactly.
    const auto row = [](const char* name, const char* kind, const QString& parent, QRect geometry,
                        const QString& text, const QString& hint, bool visible) {
        // The values must follow the order and the exact types of the addColumn calls above, which
        // is why kind is turned into a QString first. Qt Test stops on a value whose type differs
        // from its column's.
        QTest::newRow(name) << QString::fromLatin1(kind) << parent << geometry << text << hint
                            << visible;
    };
    row("GroupBox1", "QGroupBox", w, {8, 317, 471, 72}, "  Исходные данные  ", "Исходные данные",
        true);
    row("Label4", "QLabel", g1, {8, 16, 340, 13}, impedance, impedance, true);
    row("Label3", "QLabel", g1, {8, 33, 169, 13}, frequency, frequency, true);
    // Label7 lies on the same spot as Label3, and only Label3 is visible when the window opens.
    // Making both visible would print one caption over the other.
    row("Label7", "QLabel", g1, {8, 33, 291, 13}, lf, lf, false);
    row("Label10", "QLabel", g1, {8, 51, 297, 13}, mf, mf, false);
    row("Edit1", "QLineEdit", g1, {380, 12, 85, 17}, "0", impedance, true);
    row("Edit2", "QLineEdit", g1, {380, 30, 85, 17}, "0", frequency, true);
    row("Edit3", "QLineEdit", g1, {380, 48, 85, 17}, "0", mf, false);
    row("GroupBox2", "QGroupBox", w, {8, 393, 553, 52}, "  Результаты расчёта  ",
        "Результаты расчёта", true);
    row("Label5", "QLabel", g2, {8, 16, 165, 13}, c1, c1, false);
    row("Label6", "QLabel", g2, {8, 32, 163, 13}, l1, l1, false);
    // For an auto_size row only the corner is compared with the table. The size is checked against
    // the label's own size hint, so the row does not depend on how wide a "0" is in the font.
    row("Label_C", "QLabel", g2, {192, 16, auto_size, 13}, "0", c1, false);
    row("Label_L", "QLabel", g2, {192, 32, auto_size, 13}, "0", l1, false);
    row("Panel1", "QFrame", g2, {274, 8, 5, 41}, "", "", true);
    row("Label8", "QLabel", g2, {284, 16, 165, 13}, c3, c3, false);
    row("Label9", "QLabel", g2, {284, 32, 163, 13}, l3, l3, false);
    row("Label_C3", "QLabel", g2, {464, 16, auto_size, 13}, "0", c3, false);
    row("Label_L3", "QLabel", g2, {464, 32, auto_size, 13}, "0", l3, false);
    row("Bevel1", "QFrame", w, {488, 322, 72, 66}, "", equal, true);
    row("Label1", "QLabel", w, {488, 334, 73, 16}, "C1 = C2", equal, true);
    row("Label2", "QLabel", w, {488, 363, 73, 16}, "L1 = L2", equal, true);
    // Three columns 184 pixels apart and two rows 152 apart. Each frame reaches 8 pixels beyond
    // its button on every side, hence 169 + 16 = 185 by 137 + 16 = 153. The first frame covers x
    // from 8 to 192 and the second starts at 200 - 8 = 192, so neighbouring frames share a
    // one-pixel border line.
    const QPoint buttons[] = {{16, 16}, {200, 16}, {384, 16}, {16, 168}, {200, 168}, {384, 168}};
    for (int i = 0; i < 6; ++i) {
        const QByteArray button = "BitBtn" + QByteArray::number(i + 1);
        // The frame numbers run one ahead of the button numbers, because Panel1 is the narrow bar
        // inside GroupBox2: BitBtn1 goes with Panel2, BitBtn6 with Panel7.
        const QByteArray panel = "Panel" + QByteArray::number(i + 2);
        row(button, "QPushButton", w, {buttons[i], QSize(169, 137)}, "", circuit_names[i], true);
        row(panel, "QFrame", w, {buttons[i] - QPoint(8, 8), QSize(185, 153)}, "", "", false);
    }
}

void Test_main_window_layout::control_table() {
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, visible);
    Window_under_test w;
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QWidget* control = w.Find(name);

    // The class name must match exactly. A cast would be looser: QLabel derives from QFrame, so a
    // label would pass where a plain frame is expected.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    if (geometry.width() == auto_size) {
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->size(), control->sizeHint());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    // Each kind of control keeps its text under a different accessor. A plain QFrame matches none
    // of these casts, so the empty text in its row is not compared with anything.
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), text);
    else if (auto* field = qobject_cast<QLineEdit*>(control))
        QCOMPARE(field->text(), text);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        QCOMPARE(box->title(), text);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), text);
    QCOMPARE(control->statusTip(), hint);
    // Only the input fields show their hint as a tooltip.
    QCOMPARE(control->toolTip(), kind == QLatin1String("QLineEdit") ? hint : QString());
    // This test does not show the window, and isVisible is false for every child of a window that
    // is not shown. isHidden tells whether the control itself is hidden, whatever the state of its
    // window.
    QCOMPARE(!control->isHidden(), visible);
}

// Every fixed caption fits its control in the font the window uses, and the
// box "C1 = C2" / "L1 = L2" has its larger, centred text.
void Test_main_window_layout::captions_fit_their_controls() {
    Window_under_test w;
    for (QLabel* label : w.window->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (name.startsWith(QLatin1String("Label_")))
            continue; // sized to their texts, or never shown
        // Measured with the label's own font, since Label1 and Label2 use a larger one than the
        // rest. Label3, for example, is 169 pixels wide: a caption of 169 still fits, one of 170
        // fails and is reported with both numbers.
        const int advance = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(
            advance <= label->width(),
            qPrintable(QStringLiteral("%1: %2 > %3").arg(name).arg(advance).arg(label->width())));
        QVERIFY2(label->fontMetrics().height() <= label->height(), qPrintable(name));
    }
    for (QGroupBox* box : w.window->findChildren<QGroupBox*>()) {
        const int advance = box->fontMetrics().horizontalAdvance(box->title());
        // A title must leave 16 pixels of the box's width free: GroupBox1, 471 wide, takes a title
        // of up to 455 pixels.
        QVERIFY2(advance + 16 <= box->width(), qPrintable(box->objectName()));
    }
    for (const char* name : {"Label1", "Label2"}) {
        QLabel* label = w.Label(name);
        QCOMPARE(label->font().pixelSize(), 13);
        // The alignment also carries a vertical flag. The mask drops it, so only the horizontal
        // centring is checked.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    QCOMPARE(w.Label("Label4")->font().pixelSize(), 11);
    QCOMPARE(QFontInfo(w.Label("Label4")->font()).family(), QStringLiteral("Liberation Sans"));
}

void Test_main_window_layout::circuit_buttons_lie_in_front_of_their_frames() {
    Window_under_test w;
    // The size of each circuit picture in button order. They differ from one another but all fit
    // inside the 169 × 137 button.
    const QSize pictures[] = {{153, 114}, {120, 127}, {152, 124},
                              {143, 126}, {161, 125}, {147, 128}};
    // Qt keeps sibling widgets in this list from back to front, so a lower index means lying
    // further behind.
    const QObjectList& stacking = w.window->centralWidget()->children();
    for (int i = 0; i < 6; ++i) {
        QPushButton* button = w.Button(QStringLiteral("BitBtn%1").arg(i + 1));
        auto* panel = w.Find<QFrame>(QStringLiteral("Panel%1").arg(i + 2));
        // The frame encloses the button and fills its own background, so if it came later in the
        // list it would cover the button when shown.
        QVERIFY(stacking.indexOf(panel) < stacking.indexOf(button));
        QCOMPARE(panel->geometry(), button->geometry().adjusted(-8, -8, 8, 8));
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(0xC0, 0xDC, 0xC0));
        // Without this flag the palette colour checked above would be set but not painted by the
        // widget.
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->frameShape(), QFrame::Box);
        QCOMPARE(panel->lineWidth(), 1);

        QCOMPARE(button->iconSize(), pictures[i]);
        QVERIFY(!button->icon().isNull());
        // Drawn as the toolkit draws the SVG file, at any pixel ratio.
        const QIcon drawing(QStringLiteral(":/pictures/circuit%1.svg").arg(i + 1));
        // At ratio 2.0 the 153 × 114 picture has 306 × 228 pixels. Comparing at several ratios
        // shows that the drawing is made anew for each one; a picture drawn once and stretched
        // would differ from the toolkit's.
        for (const qreal ratio : {1.0, 1.5, 2.0})
            QCOMPARE(Painted(button->icon().pixmap(pictures[i], ratio)),
                     Painted(drawing.pixmap(pictures[i], ratio)));
        // A black line drawing keeps one byte a pixel.
        QCOMPARE(button->icon().pixmap(pictures[i]).toImage().format(), QImage::Format_Alpha8);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(button->autoDefault()); // Enter clicks it as Space does
    }
    // A picture in colour keeps its colours.
    QCOMPARE(
        velmora::Draw_svg_image(QStringLiteral(":/pictures/menu/help.svg"), QSize(16, 16)).format(),
        QImage::Format_ARGB32_Premultiplied);
    auto* bevel = w.Find<QFrame>("Bevel1");
    QCOMPARE(bevel->frameShape(), QFrame::Panel);
    QCOMPARE(bevel->frameShadow(), QFrame::Raised);
}

// The shown window's first paint takes its circuit pictures from the thread
// that draws them meanwhile, or draws them itself: either way, as the toolkit
// draws the files.
void Test_main_window_layout::circuit_pictures_drawn_ahead_of_the_first_paint() {
    Window_under_test w;
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    // The comparison waits until the window is exposed and asks for each picture at its button's
    // own icon size. It cannot tell which of the two ways produced the picture, and need not,
    // because both must give the same pixels.
    for (int i = 1; i <= 6; ++i) {
        QPushButton* button = w.Button(QStringLiteral("BitBtn%1").arg(i));
        const QIcon drawing(QStringLiteral(":/pictures/circuit%1.svg").arg(i));
        QCOMPARE(Painted(button->icon().pixmap(button->iconSize())),
                 Painted(drawing.pixmap(button->iconSize())));
    }
}

// A requested picture is handed out once, drawn as the file is, or not at all
// if its drawing had not begun; nothing else is handed out; and the drawing
// can be given up at any point.
void Test_main_window_layout::pictures_drawn_ahead_are_taken_once() {
    const QString first = QStringLiteral(":/pictures/circuit1.svg");
    const QString last = QStringLiteral(":/pictures/circuit6.svg");
    const QSize size(150, 130);
    {
        // Take is static and finds the requested pictures without being handed this object, so the
        // object has to stay alive, as a named variable, for as long as pictures are to be taken.
        velmora::Pictures_drawn_ahead ahead({{first, size}, {last, size}});
        // The last picture is asked for first, when its drawing may not have begun. Either result
        // is allowed, so the pixels are compared only if an image came back. The second Take must
        // give nothing in both cases.
        for (const QString& path : {last, first}) {
            if (const auto image = velmora::Pictures_drawn_ahead::Take(path, size))
                QCOMPARE(*image, velmora::Draw_svg_image(path, size));
            QVERIFY(!velmora::Pictures_drawn_ahead::Take(path, size));
        }
        // Two requests that were never made: a known path at another size, 75 × 65, and a path
        // that is not in the list.
        QVERIFY(!velmora::Pictures_drawn_ahead::Take(first, size / 2));
        QVERIFY(!velmora::Pictures_drawn_ahead::Take(QStringLiteral(":/pictures/icon.svg"), size));
    }
    // The object went out of scope with the block above, and nothing may be handed out after that.
    QVERIFY(!velmora::Pictures_drawn_ahead::Take(first, size));
    // The unnamed object is destroyed at the end of its own statement, right after the drawing was
    // requested. Twenty rounds let the destruction meet the thread at different points of its
    // work.
    for (int i = 0; i < 20; ++i) // given up while drawing, or before it began
        velmora::Pictures_drawn_ahead({{first, size}, {last, size}});
}

// A picture drawn ahead is handed out only at the size it was drawn for: asked
// for at any other size, the drawing ahead gives nothing and keeps the picture
// for its own size.
void Test_main_window_layout::pictures_drawn_ahead_are_taken_only_at_their_size() {
    const QString path = QStringLiteral(":/pictures/circuit4.svg");
    const QSize size(150, 130);
    velmora::Pictures_drawn_ahead ahead({{path, size}});
    // Time for the thread to draw it: the checks below hold at any moment,
    // but only a picture already drawn could be handed out wrongly.
    QTest::qWait(300);
    // Besides half and double size, two sizes differ from 150 × 130 by one pixel in a single
    // direction, so a match on width alone or height alone would be caught.
    for (const QSize other : {size / 2, QSize(150, 131), QSize(151, 130), size * 2})
        QVERIFY2(!velmora::Pictures_drawn_ahead::Take(path, other),
                 qPrintable(QStringLiteral("%1 × %2").arg(other.width()).arg(other.height())));
    // Comes after the refusals on purpose: they must not have used up the picture. It may still be
    // absent if its drawing had not begun, so only an image that is returned gets compared.
    if (const auto image = velmora::Pictures_drawn_ahead::Take(path, size))
        QCOMPARE(*image, velmora::Draw_svg_image(path, size));
}

void Test_main_window_layout::never_shown_labels_hold_zero() {
    Window_under_test w;
    // These labels are in no row of control_table_data, and captions_fit_their_controls skips them
    // by their "Label_" prefix, so this is where their hidden state and starting text are checked.
    for (const char* name :
         {"Label_Flag", "Label_h", "Label_lprov", "Label_N", "Label_d", "Label_m", "Label_h_L3",
          "Label_lprov_L3", "Label_N_L3", "Label_d_L3", "Label_m_L3"}) {
        QVERIFY2(!w.Shown(name), name);
        QCOMPARE(w.Text(name), QStringLiteral("0"));
    }
}

void Test_main_window_layout::start_state() {
    Window_under_test w;
    w.window->show();
    // QApplication::focusWidget gives null unless one of the application's windows is active, so
    // the window is activated and waited for before the focus is checked below.
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));

    for (const char* field : {"Edit1", "Edit2", "Edit3"})
        QCOMPARE(w.Text(field), QStringLiteral("0"));
    QVERIFY(w.Shown("Label3") && w.Shown("Edit1") && w.Shown("Edit2"));
    QVERIFY(!w.Shown("Edit3") && !w.Shown("Label7") && !w.Shown("Label10"));
    QCOMPARE(w.Frame_shown(), QString());
    for (const char* result :
         {"Label5", "Label6", "Label8", "Label9", "Label_C", "Label_L", "Label_C3", "Label_L3"})
        QVERIFY2(!w.Shown(result), result);
    // The hint agrees with Label3, the caption visible beside the field, and not with Label7,
    // which is hidden at the start.
    QCOMPARE(w.Field("Edit2")->statusTip(), QStringLiteral("Частота разделения фильтра, Гц"));
    QCOMPARE(QApplication::focusWidget(), w.Field("Edit1"));
    QCOMPARE(w.Status_text(), QString());
    QVERIFY(w.interaction.calls.isEmpty());
}

// The menus in order, "-" for a separator.
void Test_main_window_layout::menu_structure() {
    Window_under_test w;
    // Takes a QWidget because actions() belongs to that class, so one helper reads both the menu
    // bar and the menus. An item that opens a submenu is listed by the submenu's name, any other
    // by its action's. Each list must match in full, so an added, missing or moved item or
    // separator fails the test.
    const auto items = [](const QWidget* menu) {
        QStringList names;
        for (const QAction* action : menu->actions())
            names += action->isSeparator()       ? QStringLiteral("-")
                     : action->menu() != nullptr ? action->menu()->objectName()
                                                 : action->objectName();
        return names;
    };
    QCOMPARE(items(w.window->menuBar()),
             QStringList({"Calculation_Menu", "Options_Menu", "The_information_Menu"}));
    QCOMPARE(items(w.Find<QMenu>("Calculation_Menu")),
             QStringList({"To_calculate_Menu", "-", "Save_as_Menu", "-", "Exit_Menu"}));
    QCOMPARE(items(w.Find<QMenu>("To_calculate_Menu")),
             QStringList({"Inclusion_of_a_head_through_the_dividing_condenser_Menu",
                          "The_filter_of_1_order_with_consecutive_inclusion_of_heads_Menu",
                          "The_filter_of_1_order_with_parallel_inclusion_of_heads_Menu",
                          "The_filter_2_orders_with_consecutive_inclusion_of_heads_Menu",
                          "The_filter_2_orders_with_parallel_inclusion_of_heads_Menu",
                          "The_three_lane_filter_Menu"}));
    QCOMPARE(items(w.Find<QMenu>("Options_Menu")),
             QStringList({"Clearing_of_data_Menu", "Examples_Menu", "-", "Filter_response_Menu"}));
    QCOMPARE(items(w.Find<QMenu>("Examples_Menu")),
             QStringList({"Calculation_of_two_way_acoustic_system_Menu",
                          "Calculation_of_three_lane_acoustic_system_Menu"}));
    QCOMPARE(items(w.Find<QMenu>("The_information_Menu")),
             QStringList({"File_of_the_information_Menu", "-", "To_visit_a_site_Menu",
                          "To_visit_a_forum_Menu", "-", "About_the_program_Menu"}));
}

void Test_main_window_layout::menu_items_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("picture");

    // The captions hold Cyrillic letters, so they are read as UTF-8, while the picture's short
    // name is plain Latin and is expanded to its resource path: "save" becomes
    // ":/pictures/menu/save.svg". An empty {} shortcut means that the item must have none.
    const auto row = [](const char* name, const char* caption, QKeySequence shortcut,
                        const QString& hint, const char* picture) {
        QTest::newRow(name) << QString::fromUtf8(caption) << shortcut << hint
                            << QStringLiteral(":/pictures/menu/%1.svg").arg(QLatin1String(picture));
    };
    // The letter after "&" picks the item from the keyboard, so it has to differ within one menu.
    // The three menus of the bar use ё, ц and а; the six circuits use к, в, л, г, ю and п.
    row("Calculation_Menu", "Расч&ёт", {}, "Расчёт", "arrow_down");
    row("To_calculate_Menu", "&Рассчитать", {}, "Рассчитать", "arrow_right");
    // The six circuits take Ctrl+A to Ctrl+F in the order of their buttons and share the buttons'
    // hints through circuit_names.
    row("Inclusion_of_a_head_through_the_dividing_condenser_Menu",
        "Включение головки через разделительный &конденсатор", Qt::CTRL | Qt::Key_A,
        circuit_names[0], "calculate");
    row("The_filter_of_1_order_with_consecutive_inclusion_of_heads_Menu",
        "Фильтр 1 порядка с последовательным включением голо&вок", Qt::CTRL | Qt::Key_B,
        circuit_names[1], "calculate");
    row("The_filter_of_1_order_with_parallel_inclusion_of_heads_Menu",
        "Фильтр 1 порядка с параллельным включением го&ловок", Qt::CTRL | Qt::Key_C,
        circuit_names[2], "calculate");
    row("The_filter_2_orders_with_consecutive_inclusion_of_heads_Menu",
        "Фильтр 2 порядка с последовательным включением &головок", Qt::CTRL | Qt::Key_D,
        circuit_names[3], "calculate");
    row("The_filter_2_orders_with_parallel_inclusion_of_heads_Menu",
        "Фильтр 2 порядка с параллельным вкл&ючением головок", Qt::CTRL | Qt::Key_E,
        circuit_names[4], "calculate");
    row("The_three_lane_filter_Menu", "Трёх&полосный фильтр", Qt::CTRL | Qt::Key_F,
        circuit_names[5], "calculate");
    row("Save_as_Menu", "Со&хранить как...", Qt::CTRL | Qt::Key_S,
        "Сохранить исходные данные и результаты расчёта в текстовый файл", "save");
    row("Exit_Menu", "В&ыход", Qt::CTRL | Qt::Key_Q, "Выход", "exit");
    row("Options_Menu", "Оп&ции", {}, "Опции", "arrow_down");
    row("Clearing_of_data_Menu", "О&чистка данных", Qt::Key_Delete, "Очистка данных", "eraser");
    row("Examples_Menu", "Пр&имеры", {}, "Примеры", "arrow_right");
    row("Calculation_of_two_way_acoustic_system_Menu", "Расчёт &двухполосной системы", Qt::Key_F4,
        "Расчёт двухполосной системы", "arrow_right");
    row("Calculation_of_three_lane_acoustic_system_Menu", "Расчёт &трёхполосной системы",
        Qt::Key_F5, "Расчёт трёхполосной системы", "arrow_right");
    row("Filter_response_Menu", "&Характеристики фильтра...", Qt::Key_F6,
        "Частотные характеристики фильтра и стандартные номиналы конденсаторов", "response");
    row("The_information_Menu", "Спр&авка", {}, "Справка", "help");
    // No shortcut occurs twice in the table, and a new item must keep it so: Qt treats a sequence
    // shared by two active actions as ambiguous and triggers neither. F1 and Ctrl+F1 count as
    // different sequences.
    row("File_of_the_information_Menu", "Файл &справки", Qt::Key_F1, "Открыть файл справки",
        "help_book");
    row("To_visit_a_site_Menu", "Пос&етить сайт", Qt::Key_F2, "Посетить сайт автора", "globe");
    row("To_visit_a_forum_Menu", "Посетить &форум", Qt::Key_F3,
        "Посетить форум (ответы на вопросы)", "globe");
    row("About_the_program_Menu", "&О программе...", Qt::CTRL | Qt::Key_F1, "О программе", "about");
}

// A submenu's caption, hint and picture are those of the item that opens it.
void Test_main_window_layout::menu_items() {
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, hint);
    QFETCH(QString, picture);
    Window_under_test w;
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // For a submenu the name belongs to the QMenu, and its caption, hint and icon are read from
    // the menuAction that stands in the parent menu. A plain item is not a QMenu, so the search
    // gives null and the name is looked up among the actions.
    auto* menu = w.window->findChild<QMenu*>(name);
    const QAction* item = menu != nullptr ? menu->menuAction() : w.Action(name);

    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->statusTip(), hint);
    // Has to come before the pixel comparison: a missing icon and a picture that failed to load
    // would both give empty images, which compare as equal.
    QVERIFY2(!item->icon().isNull(), qPrintable(picture));
    QCOMPARE(Picture(item->icon()), Picture(QIcon(picture)));
}

// Supplies main, which creates the application object the widgets need and runs the test slots.
// The .moc include after it is required because a class with Q_OBJECT is declared in this .cpp and
// not in a header.
QTEST_MAIN(Test_main_window_layout)
#include "test_main_window_layout.moc"
