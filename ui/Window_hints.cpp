#include "Window_hints.h"

#include <QEvent>
#include <QMainWindow>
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
// Enter follows and wins. The toolkit's own hint events of the watched
// controls (the empty one sent on leaving among them) are not used.
bool Window_hints::eventFilter(QObject* watched, QEvent* event) {
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        Show(Inherited_hint(control));
        return false;
    case QEvent::Leave:
        Show(Inherited_hint(control->parentWidget()));
        return false;
    case QEvent::StatusTip:
        return true;
    default:
        return false;
    }
}

void Window_hints::Show(const QString& hint) {
    window.statusBar()->showMessage(hint);
}

} // namespace velmora
