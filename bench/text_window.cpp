// The simplest Qt 6 Widgets window that shows text: one label with a line of
// Cyrillic in the calculator's font and size, in a window at least as large
// as the calculator's. Every window that shows text pays for reading the font
// configuration, loading a face and shaping the first line; a window whose
// size follows from its text, as the calculator's does and as this one's does
// (from its minimum size and its label's), pays it before it is shown. This is
// the yardstick that includes that cost.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    QLabel window(QStringLiteral("Сопротивление акустической системы на частоте разделения, Ом"));
    window.setWindowTitle(QStringLiteral("Text Qt window"));
    window.setMinimumSize(569, 471);
    window.show();
    return application.exec();
}
