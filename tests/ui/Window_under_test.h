// The main window with a scripted user, and its controls by name.
#pragma once

#include "Fake_user_interaction.h"
#include "Program_settings.h"
#include "Unit_Velmora.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtGlobal>

#include <memory>

// What the windows remember goes to a file of the test's own, kept while the
// test runs (so that a second main window finds what the first left) and
// removed at its end; the user's settings are never read or written.
// A new window under test starts without the response window's last design,
// unless it is to find the one a window before it left.
enum class Last_design { forgotten, kept };

inline void Use_scratch_settings(Last_design last_design) {
    static QTemporaryDir folder;
    velmora::Use_settings_file(folder.filePath(QStringLiteral("Velmora.conf")));
    if (last_design == Last_design::forgotten)
        QFile::remove(folder.filePath(QStringLiteral("last-design.velmora")));
}

// Runs the event loop until something ends it, and gives its exit code; 1
// when nothing has ended it within ten seconds.
inline int Exec_until_exit() {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    return QCoreApplication::exec();
}

class Window_under_test {
  public:
    Fake_user_interaction interaction;
    std::unique_ptr<TBase_window> window;

    explicit Window_under_test(const QString& decimal_separator = QStringLiteral(","),
                               Last_design last_design = Last_design::forgotten) {
        Use_scratch_settings(last_design);
        window = std::make_unique<TBase_window>(interaction, decimal_separator);
    }

    template <class Control = QWidget> Control* Find(const QString& name) const {
        auto* control = window->findChild<Control*>(name);
        if (control == nullptr)
            qFatal("The main window has no %s named %s", Control::staticMetaObject.className(),
                   qPrintable(name));
        return control;
    }
    QLabel* Label(const QString& name) const { return Find<QLabel>(name); }
    QLineEdit* Field(const QString& name) const { return Find<QLineEdit>(name); }
    QPushButton* Button(const QString& name) const { return Find<QPushButton>(name); }
    QAction* Action(const QString& name) const { return Find<QAction>(name); }

    // Shown by the program, whether or not the window itself is on screen.
    bool Shown(const QString& name) const { return !Find(name)->isHidden(); }
    QString Text(const QString& name) const {
        if (auto* field = window->findChild<QLineEdit*>(name))
            return field->text();
        return Label(name)->text();
    }
    // The one frame panel on display ("" for none).
    QString Frame_shown() const {
        QString shown;
        for (int panel = 2; panel <= 7; ++panel)
            if (Shown(QStringLiteral("Panel%1").arg(panel)))
                shown += QStringLiteral("Panel%1").arg(panel);
        return shown;
    }
    QString Status_text() const {
        return Find<QStatusBar>(QStringLiteral("StatusBar1"))->currentMessage();
    }

    // Moves the mouse pointer onto a control, where the desktop reports it.
    void Point_at(const QString& name, QPoint at) const {
        QCursor::setPos(Find(name)->mapToGlobal(at));
        QCoreApplication::processEvents();
    }

    // Replaces a field's text; the change reaction runs as after typing.
    void Set_text(const QString& field, const QString& text) const { Field(field)->setText(text); }
};
