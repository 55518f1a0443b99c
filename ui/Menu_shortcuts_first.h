// Menu shortcuts are tried before an input field sees a key: a field that
// would keep a shortcut's key for itself (Del, Ctrl+A, Ctrl+C, ...) is
// refused it, so the menu command runs and the field is left as it was.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QKeyEvent;
class QWidget;

namespace velmora {

class Menu_shortcuts_first : public QObject {
  public:
    // Takes the shortcuts of every action of `window` as they are now.
    Menu_shortcuts_first(QWidget& window, const QList<QWidget*>& fields);

    bool Is_menu_shortcut(const QKeyEvent& key) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QKeySequence> shortcuts;
};

} // namespace velmora
