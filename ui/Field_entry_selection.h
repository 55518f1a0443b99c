// The first key typed into a field replaces its text: a field that the focus
// enters from elsewhere by the keyboard or by the program (the window opening,
// Tab, Shift+Tab, a handler moving the focus) has its whole text selected. A
// mouse click places the caret where it is clicked. When the focus only comes
// back to the field it left for a box, a menu or another window, the field
// stays as it was.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QLineEdit;

namespace velmora {

class Field_entry_selection : public QObject {
  public:
    // Belongs to `owner`.
    Field_entry_selection(QObject& owner, const QList<QLineEdit*>& fields);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The field that gave the focus away for a while, until the focus moves on.
    QPointer<QLineEdit> lent_from;
};

} // namespace velmora
