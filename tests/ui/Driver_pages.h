// The response window as the driver tests open it, and the controls of its
// driver pages by name, used as the user would.
#pragma once

#include "Window_under_test.h"

#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

// The window F6 opens after circuit `circuit` was calculated from these
// fields.
inline QWidget* Response_after(Window_under_test& w, int circuit, const QString& r,
                               const QString& f, const QString& f_mf = "0") {
    w.Set_text("Edit1", r);
    w.Set_text("Edit2", f);
    w.Set_text("Edit3", f_mf);
    w.Button(QStringLiteral("BitBtn%1").arg(circuit))->click();
    w.Action("Filter_response_Menu")->trigger();
    auto* response = w.window->findChild<QWidget*>("Filter_response_window");
    if (!response)
        qFatal("F6 opened no window");
    return response;
}

// The page of `driver` (from 0), shown.
inline QWidget* Driver_page(QWidget* response, int driver) {
    auto* page = response->findChild<QWidget*>(QStringLiteral("Driver_panel_BA%1").arg(driver + 1));
    if (!page)
        qFatal("no page for driver %d", driver + 1);
    response->findChild<QTabWidget*>("Driver_pages")->setCurrentWidget(page);
    return page;
}

template <class Control>
Control* In_driver_page(QWidget* response, int driver, const QString& name) {
    auto* control = Driver_page(response, driver)->findChild<Control*>(name);
    if (!control)
        qFatal("driver %d has no %s", driver + 1, qPrintable(name));
    return control;
}

// As pasted over the field's text: one edit by the user; an empty text
// clears it.
inline void Type_over(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    if (text.isEmpty())
        edit->del();
    else
        edit->insert(text);
}

// The path of a file in `dir` holding `bytes`.
inline QString Write_in(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    return file.fileName();
}
