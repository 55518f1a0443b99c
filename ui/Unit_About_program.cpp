/*
 * Runs the modal about window, whose widgets are built only when it is first shown.
 * `Show_about_program` creates it and calls `exec`, which reaches `setVisible` and through it
 * `Build_form`; that fills in texts and pictures, connects the clicks and starts the timer. Each
 * tick rewrites the clock in the locale's long time format with the zone removed. Clicking either
 * picture closes the window, and clicking the site address passes it to the `User_interaction`.
 */
#include "Unit_About_program.h"

#include "Site_settings.h"
#include "User_interaction.h"
#include "Velmora_version.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QTime>
#include <QTimer>

// Set only while `Show_about_program` is running the window, null otherwise.
TAbout_program* About_program = nullptr;

namespace velmora {

void Clickable_label::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label does not count, so a press can be cancelled by dragging away
    // before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

namespace {

void Chop_trailing_spaces(QString& text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
}

// Takes back what only served the zone name before it: an opening bracket
// (the closing one is skipped by the caller), then spaces and a comma.
void Chop_zone_lead_in(QString& text) {
    // Spaces go first so that a comma before them becomes the last character; the second pass
    // removes spaces that stood before the comma.
    Chop_trailing_spaces(text);
    if (!text.isEmpty() && text.back() == u',')
        text.chop(1);
    Chop_trailing_spaces(text);
}

} // namespace

// Copies the format except for unquoted runs of `t`, the zone name, and what surrounds them. For
// "HH:mm:ss (t)" the result has reached "HH:mm:ss (" at the `t`; the bracket pair is dropped, then
// the space, leaving "HH:mm:ss".
QString Time_format_without_zone(const QString& format) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Quoted text is literal, so a `t` inside it is kept. A doubled quote flips the flag twice
        // and leaves it unchanged.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't') {
            result += c;
            continue;
        }
        // Skips the rest of the run, so "tttt" is removed as one zone name.
        while (i + 1 < format.size() && format[i + 1] == u't')
            ++i;
        // At the end of the format this is a null character, which matches neither closing
        // bracket.
        const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
        if (!result.isEmpty() &&
            ((result.back() == u'(' && next == u')') || (result.back() == u'[' && next == u']'))) {
            result.chop(1);
            ++i;
        }
        Chop_zone_lead_in(result);
    }
    // A zone name at the front leaves its following space behind: "t HH:mm" gives " HH:mm" before
    // trimming.
    return result.trimmed();
}

QString Long_time_format_without_zone(const QLocale& locale) {
    return Time_format_without_zone(locale.timeFormat(QLocale::LongFormat));
}

} // namespace velmora

namespace {

// The version the description names, in four numbers.
const QString described_version = QString::fromLatin1(velmora::velmora_version);

// The author line splits after its first comma: the name on one line, the
// town on the next.
QStringList Author_lines() {
    const QString line = QString::fromUtf8(velmora::author_line);
    const qsizetype comma = line.indexOf(u',');
    // Without a comma the second line is empty, so the caller gets two lines either way.
    if (comma < 0)
        return {u' ' + line, QString()};
    // The comma stays with the first part: "Name, Town" becomes " Name," and "Town".
    return {u' ' + line.left(comma + 1), line.mid(comma + 1).trimmed()};
}

QString Memo1_text() {
    QStringList lines{
        QStringLiteral(" О программе."),
        QStringLiteral(" Это русская версия программы Velmora, версия ") + described_version +
            QStringLiteral(", которая рассчитывает 6 видов"),
        QStringLiteral("пассивных фильтров для акустических систем (кроссоверов)."),
        QStringLiteral(" Программа распространяется свободно. Оплата за её использование не "
                       "обязательна"),
        QStringLiteral("и остаётся на усмотрение пользователя."),
    };
    lines += Author_lines();
    lines += QStringLiteral(" Web site: ") + QString::fromUtf8(velmora::site_address);
    return lines.join(u'\n');
}

// A picture of the resources; nothing when the build carries none.
QIcon Picture(const QString& path) {
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

// Drawn from the vector picture at the screen's pixel density.
void Show_picture(QLabel* image, const QString& path) {
    // The size is in logical pixels; at a pixel ratio of 2 up to 86 by 86 device pixels are drawn.
    // A missing picture gives a null pixmap.
    image->setPixmap(Picture(path).pixmap(QSize(43, 43), image->devicePixelRatioF()));
}

QFont Pixel_font(const QString& family, int pixel_size) {
    QFont font(family);
    font.setPixelSize(pixel_size);
    return font;
}

QFont Link_font() {
    QFont font = Pixel_font(QStringLiteral("Liberation Serif"), 16);
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

} // namespace

// Value-initialising the form base sets its widget pointers to null, which `setVisible` relies on
// to tell whether the form has been built. The timer is only prepared here, since the label it
// writes to does not exist yet.
TAbout_program::TAbout_program(QWidget* parent, velmora::User_interaction& interaction)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Ui::TAbout_program(), Timer1_About_program(new QTimer(this)), interaction(interaction) {
    setObjectName(QStringLiteral("About_program"));
    Timer1_About_program->setObjectName(QStringLiteral("Timer1_About_program"));
    Timer1_About_program->setInterval(1000);
    connect(Timer1_About_program, &QTimer::timeout, this,
            &TAbout_program::Timer1_About_programTimer);
}

void TAbout_program::setVisible(bool visible) {
    // The form is built before the base class shows the window, so it appears filled in and in
    // place. Later showings find the bevel set and skip this.
    if (visible && Bevel_About_program == nullptr)
        Build_form();
    QDialog::setVisible(visible);
}

// The form, then what it cannot say: pixel-sized fonts, the pictures drawn
// at the screen's density, the texts of the build, and the place in the
// middle of the screen.
void TAbout_program::Build_form() {
    // Creates the widgets, so it must come before every line below that uses one.
    setupUi(this);
    setFont(Pixel_font(QStringLiteral("Liberation Sans"), 11));
    setWindowIcon(Picture(QStringLiteral(":/pictures/about/icon.svg")));
    Show_picture(Image1_About_program, QStringLiteral(":/pictures/about/chevron_right.svg"));
    Show_picture(Image2_About_program, QStringLiteral(":/pictures/about/chevron_left.svg"));
    Memo1_About_program->setPlainText(Memo1_text());
    StaticText1_About_program->setFont(Pixel_font(QStringLiteral("Liberation Serif"), 27));
    StaticText2_About_program->setText(QString::fromUtf8(velmora::site_address));
    StaticText2_About_program->setFont(Link_font());
    Connect_handlers();
    // The first tick comes a second later; until then the clock label keeps the text it has from
    // the form.
    Timer1_About_program->start();
    // The parent's screen is preferred. With an available area of 1920 by 1040 at the origin and a
    // window of 400 by 300, the centres (959, 519) and (199, 149) put the corner at (760, 370).
    if (QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAbout_program::Connect_handlers() {
    connect(Image1_About_program, &velmora::Clickable_label::Clicked, this,
            &TAbout_program::Image1_About_programClick);
    connect(Image2_About_program, &velmora::Clickable_label::Clicked, this,
            &TAbout_program::Image2_About_programClick);
    connect(StaticText2_About_program, &velmora::Clickable_label::Clicked, this,
            &TAbout_program::StaticText2_About_programClick);
}

void TAbout_program::Timer1_About_programTimer() {
    // Made anew at each tick, so a changed default locale shows at the next one.
    const QLocale locale;
    StaticText1_About_program->setText(
        locale.toString(QTime::currentTime(), velmora::Long_time_format_without_zone(locale)));
}

void TAbout_program::Image1_About_programClick() {
    close();
}

void TAbout_program::Image2_About_programClick() {
    close();
}

void TAbout_program::StaticText2_About_programClick() {
    interaction.Open(QUrl(QString::fromUtf8(velmora::site_address)));
}

void Show_about_program(QWidget* parent, velmora::User_interaction& interaction) {
    auto* window = new TAbout_program(parent, interaction);
    About_program = window;
    // Blocks in an event loop of its own until the window closes, so the window can be deleted
    // right after.
    window->exec();
    delete window;
    About_program = nullptr;
}
