#include "Window_hints.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWidget>
#include <QWindow>

namespace velmora {

QString Inherited_hint(const QWidget* control) {
    for (; control != nullptr; control = control->parentWidget())
        if (!control->statusTip().isEmpty())
            return control->statusTip();
    return QString();
}

Window_hints::Window_hints(QMainWindow& window) : QObject(&window), window(window) {
    window.installEventFilter(this);
    Watch(window.centralWidget());
    Watch(window.statusBar());
}

void Window_hints::Watch(QWidget* control) {
    control->installEventFilter(this);
    for (QWidget* child : control->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Entering a control shows its hint. Leaving it for its parent shows the
// parent's; when the pointer moves on to another control, that control's
// Enter follows and wins. Leaving the window clears the status bar. While a
// menu is highlighted, its hint stays, whatever the pointer leaves on the
// way into the opened menu.
//
// The pointer need not move for the control under it to change: a control
// shown or hidden there, a menu closed from the keyboard (the menu bar then
// reports an empty hint), a box closed that blocked the window. Each of these
// looks up the control under the pointer afresh.
//
// The toolkit's own hint events of the watched controls (the empty one sent
// on leaving among them) are not used; those that the menus send pass through
// the window to the status bar.
bool Window_hints::eventFilter(QObject* watched, QEvent* event) {
    auto* control = static_cast<QWidget*>(watched);
    const bool whole_window = control == &window;
    switch (event->type()) {
    case QEvent::Enter:
        if (!Menu_highlighted())
            Show(Inherited_hint(control));
        return whole_window;
    case QEvent::Leave:
        if (!Menu_highlighted())
            Show(whole_window ? QString() : Inherited_hint(control->parentWidget()));
        return whole_window;
    case QEvent::StatusTip:
        if (!whole_window)
            return true;
        if (static_cast<QStatusTipEvent*>(event)->tip().isEmpty() && !Menu_highlighted()) {
            Refresh();
            return true;
        }
        return false;
    case QEvent::Show:
    case QEvent::Hide:
        if (!whole_window)
            Refresh();
        return false;
    case QEvent::WindowUnblocked:
        if (whole_window)
            Refresh();
        return false;
    default:
        return false;
    }
}

void Window_hints::Refresh() {
    if (On_screen() && !Menu_highlighted())
        Show(Hint_under_pointer());
}

bool Window_hints::Menu_highlighted() const {
    return window.menuBar()->activeAction() != nullptr;
}

// The controls a window shows while it opens are not yet under any pointer.
bool Window_hints::On_screen() const {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr && handle->isVisible();
}

// Only this window's controls have hints here: a pointer over another
// window, or over a box in front of this one, shows none.
QString Window_hints::Hint_under_pointer() const {
    const QWidget* control = QApplication::widgetAt(QCursor::pos());
    if (control == nullptr || control->window() != &window)
        return QString();
    return Inherited_hint(control);
}

void Window_hints::Show(const QString& hint) {
    window.statusBar()->showMessage(hint);
}

} // namespace velmora
