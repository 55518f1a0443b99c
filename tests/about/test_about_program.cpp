// The About window: its layout, texts, clock, link and arrows, and the menu
// command that shows a fresh window each time.
#include "Site_settings.h"
#include "Unit_About_program.h"
#include "User_interaction.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <vector>

namespace {

// Records what the window hands to the desktop; any question is a failure.
class Recording_interaction : public velmora::User_interaction {
  public:
    // Addresses in the order they were handed over. Help files land in the same list, as file
    // URLs.
    std::vector<QUrl> opened;
    // Counts messages and errors as well as questions and file dialogs, so 0 means that the window
    // went about its work without a single dialog.
    int questions = 0;

    void Show_message(QWidget*, const QString&) override { ++questions; }
    bool Confirm(QWidget*, const QString&, const QString&) override {
        ++questions;
        // Declines, so code that asks takes the path of a user who said no.
        return false;
    }
    void Show_error(QWidget*, const QString&) override { ++questions; }
    velmora::Chosen_file Ask_save_file(QWidget*, const velmora::Save_dialog_settings&) override {
        ++questions;
        return {};
    }
    QString Ask_open_file_name(QWidget*, const velmora::Open_dialog_settings&) override {
        ++questions;
        return {};
    }
    void Open(const QUrl& url) override { opened.push_back(url); }
    void Open_help(const QString& help_file, const QString&) override {
        // The path becomes a file URL so that it fits the list of addresses; the page asked for is
        // dropped.
        opened.push_back(QUrl::fromLocalFile(help_file));
    }
};

// The memo's text cut at its own line breaks. Lines that are merely wrapped on screen stay whole,
// and empty ones are kept, as the blank line between the two groups of requirements needs.
QStringList Lines(const QPlainTextEdit* memo) {
    return memo->toPlainText().split(u'\n');
}

} // namespace

// Each test builds its own window and its own recorder. The recorder is declared first, so it is
// destroyed last and outlives the window that was given it.
class Test_about_program : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test and each data row. The clock test changes the default locale, and
    // without this reset its last locale would carry over into the tests after it.
    void init() { QLocale::setDefault(QLocale::c()); }

    // At start-up the window exists hidden; its controls and its clock come
    // with its first show.
    void controls_and_clock_come_with_first_show() {
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        // The search is recursive by default, so this rules out nested widgets too.
        QVERIFY(window.findChildren<QWidget*>().isEmpty());
        // The timer already exists before the first show, only stopped; just the widgets are
        // created later.
        QVERIFY(!window.Timer1_About_program->isActive());
        window.show();
        QVERIFY(window.Memo1_About_program);
        // Only direct children count: the memos bring inner widgets of their own, such as scroll
        // bars, which a recursive search would add. The seven are the frame, two arrows, two
        // memos, the clock and the link.
        QCOMPARE(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 7);
        QVERIFY(window.Timer1_About_program->isActive());
        window.hide();
        window.show();
        // Showing the window again must not build the controls a second time, which would give 14
        // here.
        QCOMPARE(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 7);
    }

    void window_has_fixed_size_and_no_maximise() {
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        QCOMPARE(window.size(), QSize(537, 340));
        // Minimum and maximum both equal to the size are what keep the user from resizing the
        // window.
        QCOMPARE(window.minimumSize(), QSize(537, 340));
        QCOMPARE(window.maximumSize(), QSize(537, 340));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        QVERIFY(window.isModal());
        QCOMPARE(window.windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(window.statusTip(), QStringLiteral("О программе"));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
    }

    void controls_lie_where_they_belong_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // The frame has the size of the whole window, so the other controls lie on top of it.
        QTest::newRow("bevel") << "Bevel_About_program" << QRect(0, 0, 537, 340);
        QTest::newRow("right arrow") << "Image1_About_program" << QRect(136, 280, 49, 49);
        QTest::newRow("left arrow") << "Image2_About_program" << QRect(352, 280, 49, 49);
        QTest::newRow("description") << "Memo1_About_program" << QRect(8, 8, 521, 97);
        QTest::newRow("requirements") << "Memo2_About_program" << QRect(8, 112, 521, 129);
        // The clock shares one column of pixels with each arrow: the right arrow covers x 136 to
        // 184 and the clock starts at 184, while the clock ends at 352, where the left arrow
        // starts. The stacking order decides which of them shows there.
        QTest::newRow("clock") << "StaticText1_About_program" << QRect(184, 288, 169, 33);
        QTest::newRow("link") << "StaticText2_About_program" << QRect(144, 250, 249, 20);
    }

    void controls_lie_where_they_belong() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        // Found by object name, so renaming a control's object breaks this lookup even when the
        // class member keeps its name.
        auto* control = window.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
    }

    void later_controls_lie_above_earlier_ones() {
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        const QWidgetList expected{
            window.Bevel_About_program,       window.Image1_About_program,
            window.Image2_About_program,      window.Memo1_About_program,
            window.Memo2_About_program,       window.StaticText1_About_program,
            window.StaticText2_About_program,
        };
        // Qt keeps child widgets in stacking order, the lowest first, so the order of children()
        // is what is compared. The frame has to come first or it would cover the rest. The cast
        // passes over children that are not widgets.
        QWidgetList stacked;
        for (QObject* child : window.children())
            if (auto* widget = qobject_cast<QWidget*>(child))
                stacked.append(widget);
        QCOMPARE(stacked, expected);
    }

    // Only the arrows, the clock and the link have tooltips: the memos, the
    // frame beneath everything and the window itself show none.
    void tooltip_shows_only_over_arrows_clock_and_link_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("expected");
        QTest::newRow("description") << QPoint(100, 50) << QString();
        QTest::newRow("requirements") << QPoint(100, 150) << QString();
        // Memo 1 spans x 8 to 528, so x 520 falls on the scroll bar at its right edge.
        QTest::newRow("memo's scroll bar") << QPoint(520, 60) << QString();
        // Left of the right arrow, which starts at x 136, and below the second memo, which ends at
        // y 240, so only the frame is under this point.
        QTest::newRow("frame") << QPoint(20, 300) << QString();
        // The points for the arrows, the clock and the link are the centres of their rectangles,
        // for example 136 + 24 = 160 and 280 + 24 = 304 here.
        QTest::newRow("right arrow") << QPoint(160, 304) << QStringLiteral("Закрыть окно");
        QTest::newRow("left arrow") << QPoint(376, 304) << QStringLiteral("Закрыть окно");
        QTest::newRow("clock") << QPoint(268, 304) << QStringLiteral("Системное время");
        QTest::newRow("link") << QPoint(268, 260) << QStringLiteral("Посетить сайт автора");
    }

    void tooltip_shows_only_over_arrows_clock_and_link() {
        QFETCH(QPoint, point);
        QFETCH(QString, expected);
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // childAt gives the innermost widget, which over a memo is its viewport or scroll bar and
        // not the memo itself. A tooltip event that a widget leaves unhandled goes on to its
        // parent, so a tip set on the memo or the window would show up here as well.
        QWidget* target = window.childAt(point);
        QVERIFY(target);
        // The event carries the point twice, in the target's own coordinates and on the screen.
        QHelpEvent event(QEvent::ToolTip, target->mapFrom(&window, point),
                         window.mapToGlobal(point));
        QApplication::sendEvent(target, &event);
        // No visible tip counts as an empty text, which is what the rows without a tooltip expect.
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        // Comes before the comparison because a failed QCOMPARE returns at once and would leave
        // the tip up for the next row.
        QToolTip::hideText();
        QCOMPARE(shown, expected);
    }

    void description_names_program_author_and_site() {
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        const QStringList lines = Lines(window.Memo1_About_program);
        // A wrong number of lines ends the test here, before the indexes below could run past the
        // end of the list.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], QStringLiteral(" О программе."));
        QVERIFY(lines[1].startsWith(u' '));
        QVERIFY((lines[1] + lines[2]).contains(QStringLiteral("Velmora")));
        QVERIFY((lines[1] + lines[2]).contains(QStringLiteral("3.0.0.0")));
        QVERIFY(lines[3].startsWith(u' '));
        // The author's text is broken at a space, which the line break replaces; putting the space
        // back gives the configured text after the leading space of the paragraph.
        QCOMPARE(lines[5] + u' ' + lines[6], u' ' + QString::fromUtf8(velmora::author_line));
        QCOMPARE(lines[7],
                 QStringLiteral(" Web site: ") + QString::fromUtf8(velmora::site_address));
    }

    void requirements_read_exactly() {
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        // One item for each line of the memo. Neighbouring literals without a comma between them
        // form a single item, so a missing comma would silently merge two lines. The spaces at the
        // ends of broken lines are part of the text compared.
        const QStringList expected{
            " Системные требования.",
            " Рекомендуемые требования к оборудованию.",
            " Компьютер с процессором семейств Intel® Pentium® / Celeron® или совместимым с ними ",
            "процессором, тактовая частота которого составляет не менее 200 МГц, или более мощным.",
            " Оперативная память: 32 Мбайт.",
            " Свободное место на диске: 2 Мбайт.",
            " Видеоплата и монитор с разрешением не менее 800 x 600 точек.",
            " Клавиатура, мышь или другое указательное устройство.",
            "",
            " Рекомендуемые требования к системному программному обеспечению.",
            " Операционная система Microsoft Windows© 98 Second Edition, Microsoft Windows© "
            "Millennium, ",
            "Windows© 2000 Professional, Windows© XP Home Edition, Windows© XP Professional, "
            "Windows© ",
            "2003 Server, Windows© Vista Starter, Windows© Vista Home Basic, Windows© Vista Home "
            "Premium, ",
            "Windows© Vista Business, Windows© Vista Enterprise, Windows© Vista Ultimate.",
            " Так как программа имеет русскоязычный интерфейс, операционная система должна ",
            "обеспечивать необходимую языковую поддержку.",
        };
        QCOMPARE(Lines(window.Memo2_About_program), expected);
    }

    void memos_can_be_selected_but_not_edited() {
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        for (QPlainTextEdit* memo : {window.Memo1_About_program, window.Memo2_About_program}) {
            const QString before = memo->toPlainText();
            QVERIFY(memo->isReadOnly());
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            memo->setFocus();
            // With the whole text selected, an editable memo would lose it to the first typed
            // letter, so this is the strictest moment to type.
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(memo, "xyz");
            QTest::keyClick(memo, Qt::Key_Delete);
            QCOMPARE(memo->toPlainText(), before);
            // The selection must survive the keys too. Sizes are compared and not texts, because
            // selectedText() separates lines with U+2029 where toPlainText() uses a newline.
            QCOMPARE(memo->textCursor().selectedText().size(), before.size());
        }
    }

    void tab_goes_from_first_memo_to_second() {
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        // QApplication::focusWidget() gives a widget only while a window of the program is active,
        // so the final comparison depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.Memo1_About_program->setFocus();
        QTest::keyClick(window.Memo1_About_program, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.Memo2_About_program);
    }

    void clock_shows_time_after_first_tick_data() {
        QTest::addColumn<QLocale>("locale");
        // Each pattern is anchored at both ends, so a zone name before or after the time makes the
        // match fail.
        QTest::addColumn<QString>("pattern");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia)
                                 << R"(^\d{1,2}:\d\d:\d\d$)";
        QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates)
                                  << R"(^\d{1,2}:\d\d:\d\d\s(AM|PM)$)";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << R"(^\d\d:\d\d:\d\d$)";
    }

    void clock_shows_time_after_first_tick() {
        QFETCH(QLocale, locale);
        QFETCH(QString, pattern);
        // Set before the window is built, so that whatever reads the default locale, early or
        // late, sees this one. init() undoes it before the next row.
        QLocale::setDefault(locale);
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        // The label holds this placeholder until the first tick, a second after the show.
        QCOMPARE(window.StaticText1_About_program->text(), QStringLiteral("Время"));
        QVERIFY(window.Timer1_About_program->isActive());
        QCOMPARE(window.Timer1_About_program->interval(), 1000);
        // The tick is called directly, which saves waiting the second and works without an event
        // loop.
        window.Timer1_About_programTimer();
        const QString shown = window.StaticText1_About_program->text();
        QVERIFY2(QRegularExpression(pattern).match(shown).hasMatch(), qPrintable(shown));
    }

    void zone_name_leaves_every_long_time_format() {
        // Any language, script and country together ask for the full list of locales that Qt
        // knows.
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
        for (const QLocale& locale : locales) {
            const QString format = velmora::Long_time_format_without_zone(locale);
            QString unquoted = format;
            // Text between apostrophes is literal, so a letter there is no format code: "H 'h' mm"
            // is left as "H  mm" before the search.
            unquoted.remove(QRegularExpression(QStringLiteral("'[^']*'")));
            // Besides the zone code t, the brackets and the comma that may surround a zone name
            // must be gone, or the clock would show an empty pair or a dangling comma.
            for (QChar left_over : {u't', u'(', u'[', u','})
                QVERIFY2(!unquoted.contains(left_over), qPrintable(locale.name() + ": " + format));
            // Minutes still present show that the cut took the zone and not the time.
            QVERIFY2(unquoted.contains(u'm'), qPrintable(locale.name() + ": " + format));
            QCOMPARE(format.trimmed(), format);
        }
    }

    void zone_name_is_cut_with_its_space_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("after") << "H:mm:ss t"
                               << "H:mm:ss";
        // With the zone in front, the space after it has to go; in the row above it is the space
        // before it.
        QTest::newRow("before") << "t HH:mm:ss"
                                << "HH:mm:ss";
        // Quoted words pass through with their apostrophes and inner spaces; only the final t and
        // the space before it are cut.
        QTest::newRow("quoted t stays") << "H 'h' mm 'min' ss 's' t"
                                        << "H 'h' mm 'min' ss 's'";
        QTest::newRow("no zone") << "HH:mm:ss"
                                 << "HH:mm:ss";
    }

    void zone_name_is_cut_with_its_space() {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(velmora::Time_format_without_zone(format), expected);
    }

    void link_opens_site_and_window_stays() {
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        QCOMPARE(window.StaticText2_About_program->text(),
                 QString::fromUtf8(velmora::site_address));
        QTest::mouseClick(window.StaticText2_About_program, Qt::LeftButton);
        // A different count ends the test here, so front() is reached only with an element to
        // return. The literal has the type of size().
        QCOMPARE(interaction.opened.size(), size_t{1});
        QCOMPARE(interaction.opened.front(), QUrl(QString::fromUtf8(velmora::site_address)));
        QVERIFY(window.isVisible());
        QCOMPARE(interaction.questions, 0);
    }

    void each_arrow_closes_window_data() {
        QTest::addColumn<QString>("arrow");
        QTest::newRow("right") << "Image1_About_program";
        QTest::newRow("left") << "Image2_About_program";
    }

    void each_arrow_closes_window() {
        QFETCH(QString, arrow);
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        auto* image = window.findChild<QLabel*>(arrow);
        QVERIFY(image);
        QCOMPARE(image->toolTip(), QStringLiteral("Закрыть окно"));
        QCOMPARE(image->cursor().shape(), Qt::PointingHandCursor);
        // The click goes to the picture itself, so this also covers the label's own handling of
        // the mouse.
        QTest::mouseClick(image, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(interaction.opened.empty());
    }

    void arrows_and_icon_show_their_pictures() {
        Recording_interaction interaction;
        TAbout_program window(nullptr, interaction);
        window.show();
        QVERIFY(!window.windowIcon().isNull());
        for (QLabel* arrow : {window.Image1_About_program, window.Image2_About_program}) {
            const QPixmap picture = arrow->pixmap();
            QVERIFY(!picture.isNull());
            // The size in pixels divided by the device pixel ratio, so an 86 by 86 picture at
            // ratio 2 passes too. Centred in the 49 by 49 label, the picture leaves a margin of 3
            // on each side.
            QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(43, 43));
            QCOMPARE(arrow->alignment(), Qt::AlignCenter);
        }
    }

    void menu_command_shows_a_fresh_window_and_destroys_it() {
        Recording_interaction interaction;
        TAbout_program start_up(nullptr, interaction);
        // The global pointer starts at the hidden start-up window, so the first turn shows that
        // the command replaces it and does not reuse it.
        About_program = &start_up;
        // A QPointer turns null when its object is destroyed, which lets the end of the test tell
        // whether the windows are gone.
        QList<QPointer<TAbout_program>> shown;
        for (int use = 0; use < 3; ++use) {
            // Queued before the command is called, because the call returns only after the window
            // has closed; the modal event loop inside it then runs these steps.
            QTimer::singleShot(0, [&] {
                QVERIFY(About_program != &start_up);
                QCOMPARE(QApplication::activeModalWidget(), About_program);
                QCOMPARE(About_program->StaticText1_About_program->text(), QStringLiteral("Время"));
                shown.append(About_program);
                // Closing the window ends the modal loop and lets Show_about_program return.
                QTest::mouseClick(About_program->Image2_About_program, Qt::LeftButton);
            });
            Show_about_program(nullptr, interaction);
            // The pointer is cleared after each use, so the second and third turns start from null
            // and not from the start-up window.
            QCOMPARE(About_program, nullptr);
        }
        // Proves that the queued steps ran in each turn; with an empty list the loop below would
        // check nothing.
        QCOMPARE(shown.size(), 3);
        for (const auto& window : shown)
            QVERIFY(window.isNull());
        QVERIFY(!start_up.isVisible());
    }
};

// Creates the QApplication that widgets and the modal loop need, then runs the private slots as
// tests.
QTEST_MAIN(Test_about_program)
#include "test_about_program.moc"
