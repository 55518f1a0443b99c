#include "Field_entry_selection.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace velmora {

namespace {

// The focus leaves for a box, another window, a menu or the menu bar, and
// comes back to the same field afterwards with the same reason.
bool Lent_for_a_while(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::NoFocusReason:
        return true;
    default:
        return false;
    }
}

} // namespace

Field_entry_selection::Field_entry_selection(QObject& owner, const QList<QLineEdit*>& fields)
    : QObject(&owner) {
    for (QLineEdit* field : fields)
        field->installEventFilter(this);
}

bool Field_entry_selection::eventFilter(QObject* watched, QEvent* event) {
    // A field being destroyed is no line edit any more: leave it alone.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut:
        lent_from = Lent_for_a_while(static_cast<QFocusEvent*>(event)->reason()) ? field : nullptr;
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool coming_back = Lent_for_a_while(reason) && lent_from == field;
        lent_from = nullptr;
        if (reason != Qt::MouseFocusReason && !coming_back)
            field->selectAll();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora
