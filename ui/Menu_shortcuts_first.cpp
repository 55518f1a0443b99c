#include "Menu_shortcuts_first.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace velmora {

Menu_shortcuts_first::Menu_shortcuts_first(QWidget& window, const QList<QWidget*>& fields)
    : QObject(&window) {
    for (const QAction* action : window.findChildren<QAction*>())
        shortcuts += action->shortcuts();
    for (QWidget* field : fields)
        field->installEventFilter(this);
}

// A key matches with exactly the shortcut's modifiers: Shift+Del is not Del.
bool Menu_shortcuts_first::Is_menu_shortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    return shortcuts.contains(pressed);
}

// The field asks for the key through the override event; refusing it means
// leaving the event unaccepted and not letting the field answer it.
bool Menu_shortcuts_first::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        Is_menu_shortcut(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora
