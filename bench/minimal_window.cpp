// The smallest Qt 6 Widgets program with a window: the yardstick that the
// start-up benchmark compares the calculator with.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Minimal Qt window");
    window.resize(569, 471);
    window.show();
    return application.exec();
}
