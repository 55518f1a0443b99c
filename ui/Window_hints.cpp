#include "Window_hints.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QWidget>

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
        return !whole_window;
    default:
        return false;
    }
}

bool Window_hints::Menu_highlighted() const {
    return window.menuBar()->activeAction() != nullptr;
}

void Window_hints::Show(const QString& hint) {
    window.statusBar()->showMessage(hint);
}

} // namespace velmora
