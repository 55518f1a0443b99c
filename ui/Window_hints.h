// Hints in the status bar: the hint of the control under the mouse pointer,
// or, for a control without a hint of its own, that of its nearest parent
// that has one. Menu items report their hints to the window themselves; while
// a menu is highlighted, its hint stays.
#pragma once

#include <QObject>
#include <QString>

class QMainWindow;
class QWidget;

namespace velmora {

// The hint a control shows: its own status tip, else its nearest parent's.
QString Inherited_hint(const QWidget* control);

class Window_hints : public QObject {
  public:
    // Watches the window's central area and status bar with all their
    // controls; belongs to the window.
    explicit Window_hints(QMainWindow& window);

    // Shows the hint of the control now under the pointer, unless a menu is
    // highlighted. For changes that no event reports, such as a new hint.
    void Refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Watch(QWidget* control);
    bool Menu_highlighted() const;
    bool On_screen() const;
    QString Hint_under_pointer() const;
    void Show(const QString& hint);

    QMainWindow& window;
};

} // namespace velmora
