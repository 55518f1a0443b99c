#include "Unit_About_program.h"

#include "Site_settings.h"
#include "User_interaction.h"

#include <QFile>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QTime>
#include <QTimer>

TAbout_program* About_program = nullptr;

namespace velmora {

void Clickable_label::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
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
    Chop_trailing_spaces(text);
    if (!text.isEmpty() && text.back() == u',')
        text.chop(1);
    Chop_trailing_spaces(text);
}

} // namespace

QString Time_format_without_zone(const QString& format) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't') {
            result += c;
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == u't')
            ++i;
        const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
        if (!result.isEmpty() &&
            ((result.back() == u'(' && next == u')') || (result.back() == u'[' && next == u']'))) {
            result.chop(1);
            ++i;
        }
        Chop_zone_lead_in(result);
    }
    return result.trimmed();
}

QString Long_time_format_without_zone(const QLocale& locale) {
    return Time_format_without_zone(locale.timeFormat(QLocale::LongFormat));
}

} // namespace velmora

namespace {

constexpr int client_width = 537;
constexpr int client_height = 340;

// The author line splits after its first comma: the name on one line, the
// town on the next.
QStringList Author_lines() {
    const QString line = QString::fromUtf8(velmora::author_line);
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return {u' ' + line, QString()};
    return {u' ' + line.left(comma + 1), line.mid(comma + 1).trimmed()};
}

QString Memo1_text() {
    QStringList lines{
        QStringLiteral(" О программе."),
        QStringLiteral(
            " Это русская версия программы Velmora, версия 3.0.0.0, которая рассчитывает "
            "6 видов"),
        QStringLiteral("пассивных фильтров для акустических систем (кроссоверов)."),
        QStringLiteral(" Программа распространяется свободно. Оплата за её использование не "
                       "обязательна"),
        QStringLiteral("и остаётся на усмотрение пользователя."),
    };
    lines += Author_lines();
    lines += QStringLiteral(" Web site: ") + QString::fromUtf8(velmora::site_address);
    return lines.join(u'\n');
}

QString Memo2_text() {
    const QStringList lines{
        QStringLiteral(" Системные требования."),
        QStringLiteral(" Рекомендуемые требования к оборудованию."),
        QStringLiteral(" Компьютер с процессором семейств Intel® Pentium® / Celeron® или "
                       "совместимым с ними "),
        QStringLiteral("процессором, тактовая частота которого составляет не менее 200 МГц, или "
                       "более мощным."),
        QStringLiteral(" Оперативная память: 32 Мбайт."),
        QStringLiteral(" Свободное место на диске: 2 Мбайт."),
        QStringLiteral(" Видеоплата и монитор с разрешением не менее 800 x 600 точек."),
        QStringLiteral(" Клавиатура, мышь или другое указательное устройство."),
        QString(),
        QStringLiteral(" Рекомендуемые требования к системному программному обеспечению."),
        QStringLiteral(" Операционная система Microsoft Windows© 98 Second Edition, Microsoft "
                       "Windows© Millennium, "),
        QStringLiteral("Windows© 2000 Professional, Windows© XP Home Edition, Windows© XP "
                       "Professional, Windows© "),
        QStringLiteral("2003 Server, Windows© Vista Starter, Windows© Vista Home Basic, Windows© "
                       "Vista Home Premium, "),
        QStringLiteral("Windows© Vista Business, Windows© Vista Enterprise, Windows© Vista "
                       "Ultimate."),
        QStringLiteral(" Так как программа имеет русскоязычный интерфейс, операционная система "
                       "должна "),
        QStringLiteral("обеспечивать необходимую языковую поддержку."),
    };
    return lines.join(u'\n');
}

// A picture of the resources; nothing when the build carries none.
QIcon Picture(const QString& path) {
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QFont Pixel_font(const QString& family, int pixel_size) {
    QFont font(family);
    font.setPixelSize(pixel_size);
    return font;
}

void Set_colours(QWidget* widget, const QColor& text, const QColor& background) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QPlainTextEdit* Make_memo(QWidget* parent, const char* name, const QRect& geometry,
                          const QString& text) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setGeometry(geometry);
    memo->setPlainText(text);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    return memo;
}

velmora::Clickable_label* Make_arrow(QWidget* parent, const char* name, int left,
                                     const QString& picture) {
    auto* image = new velmora::Clickable_label(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(left, 280, 49, 49);
    image->setAlignment(Qt::AlignCenter);
    image->setCursor(Qt::PointingHandCursor);
    image->setToolTip(QStringLiteral("Закрыть окно"));
    // Drawn from the vector picture at the screen's pixel density.
    image->setPixmap(Picture(picture).pixmap(QSize(43, 43), image->devicePixelRatioF()));
    return image;
}

} // namespace

TAbout_program::TAbout_program(QWidget* parent, velmora::User_interaction& interaction)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      interaction(interaction) {
    setObjectName(QStringLiteral("About_program"));
    setWindowTitle(QStringLiteral("О программе"));
    setToolTip(QStringLiteral("О программе"));
    setWindowIcon(Picture(QStringLiteral(":/pictures/about/icon.svg")));
    setModal(true);
    setFont(Pixel_font(QStringLiteral("Liberation Sans"), 11));
    setFixedSize(client_width, client_height);
    Set_colours(this, palette().color(QPalette::WindowText), Qt::white);

    Bevel_About_program = new QFrame(this);
    Bevel_About_program->setObjectName(QStringLiteral("Bevel_About_program"));
    Bevel_About_program->setGeometry(0, 0, client_width, client_height);
    Bevel_About_program->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Image1_About_program = Make_arrow(this, "Image1_About_program", 136,
                                      QStringLiteral(":/pictures/about/chevron_right.svg"));
    Image2_About_program = Make_arrow(this, "Image2_About_program", 352,
                                      QStringLiteral(":/pictures/about/chevron_left.svg"));
    Memo1_About_program =
        Make_memo(this, "Memo1_About_program", QRect(8, 8, 521, 97), Memo1_text());
    Memo2_About_program =
        Make_memo(this, "Memo2_About_program", QRect(8, 112, 521, 129), Memo2_text());

    StaticText1_About_program = new QLabel(QStringLiteral("Время"), this);
    StaticText1_About_program->setObjectName(QStringLiteral("StaticText1_About_program"));
    StaticText1_About_program->setGeometry(184, 288, 169, 33);
    StaticText1_About_program->setAlignment(Qt::AlignCenter);
    StaticText1_About_program->setCursor(Qt::CrossCursor);
    StaticText1_About_program->setToolTip(QStringLiteral("Системное время"));
    StaticText1_About_program->setFont(Pixel_font(QStringLiteral("Liberation Serif"), 27));
    Set_colours(StaticText1_About_program, QColor(0x00, 0x00, 0x80), Qt::white);

    StaticText2_About_program =
        new velmora::Clickable_label(QString::fromUtf8(velmora::site_address), this);
    StaticText2_About_program->setObjectName(QStringLiteral("StaticText2_About_program"));
    StaticText2_About_program->setGeometry(144, 250, 249, 20);
    StaticText2_About_program->setAlignment(Qt::AlignCenter);
    StaticText2_About_program->setCursor(Qt::PointingHandCursor);
    StaticText2_About_program->setToolTip(QStringLiteral("Посетить сайт автора"));
    QFont link_font = Pixel_font(QStringLiteral("Liberation Serif"), 16);
    link_font.setBold(true);
    link_font.setUnderline(true);
    StaticText2_About_program->setFont(link_font);
    Set_colours(StaticText2_About_program, QColor(0x00, 0x00, 0xFF), Qt::white);

    setTabOrder(Memo1_About_program, Memo2_About_program);

    Timer1_About_program = new QTimer(this);
    Timer1_About_program->setObjectName(QStringLiteral("Timer1_About_program"));
    Timer1_About_program->setInterval(1000);
    connect(Timer1_About_program, &QTimer::timeout, this,
            &TAbout_program::Timer1_About_programTimer);
    connect(Image1_About_program, &velmora::Clickable_label::Clicked, this,
            &TAbout_program::Image1_About_programClick);
    connect(Image2_About_program, &velmora::Clickable_label::Clicked, this,
            &TAbout_program::Image2_About_programClick);
    connect(StaticText2_About_program, &velmora::Clickable_label::Clicked, this,
            &TAbout_program::StaticText2_About_programClick);
    Timer1_About_program->start();

    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAbout_program::Timer1_About_programTimer() {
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
    window->exec();
    delete window;
    About_program = nullptr;
}
