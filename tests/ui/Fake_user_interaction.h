// A user who answers from a script and a desktop that only takes notes: every
// box, dialog and opened address is recorded instead of shown.
#pragma once

#include "User_interaction.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

struct Recorded_call {
    enum Kind { message, confirmation, error, save_dialog, open_dialog, open, help };
    Kind kind;
    QString text;    // message, question or error text; dialog title; opened address; help file
    QString caption; // confirmation caption; the help page
};

class Fake_user_interaction : public velmora::User_interaction {
  public:
    QList<Recorded_call> calls;
    QList<velmora::Save_dialog_settings> dialogs;
    QList<velmora::Open_dialog_settings> open_dialogs;
    QList<bool> answers;              // Confirm: Yes (true) or No; No once the list is used up
    QList<QString> chosen_paths;      // the save dialog; cancelled once the list is used up
    QList<int> chosen_filters;        // the save dialog's filter beside each path; 0 when not given
    QList<QString> chosen_open_paths; // the open dialog; cancelled once the list is used up
    std::function<void()> when_asked; // runs as each box or dialog opens

    void Show_message(QWidget*, const QString& text) override {
        Record({Recorded_call::message, text, QString()});
    }
    bool Confirm(QWidget*, const QString& text, const QString& caption) override {
        Record({Recorded_call::confirmation, text, caption});
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    void Show_error(QWidget*, const QString& text) override {
        Record({Recorded_call::error, text, QString()});
    }
    velmora::Chosen_file Ask_save_file(QWidget*,
                                       const velmora::Save_dialog_settings& settings) override {
        Record({Recorded_call::save_dialog, settings.title, QString()});
        dialogs.append(settings);
        const int filter = chosen_filters.isEmpty() ? 0 : chosen_filters.takeFirst();
        if (chosen_paths.isEmpty())
            return {};
        return {chosen_paths.takeFirst(), filter};
    }
    QString Ask_open_file_name(QWidget*, const velmora::Open_dialog_settings& settings) override {
        Record({Recorded_call::open_dialog, settings.title, QString()});
        open_dialogs.append(settings);
        return chosen_open_paths.isEmpty() ? QString() : chosen_open_paths.takeFirst();
    }
    void Open(const QUrl& url) override {
        Record({Recorded_call::open, url.toString(), QString()});
    }
    void Open_help(const QString& help_file, const QString& page) override {
        Record({Recorded_call::help, help_file, page});
    }

    void Record(const Recorded_call& call) {
        calls.append(call);
        if (when_asked)
            when_asked();
    }

    int Count(Recorded_call::Kind kind) const {
        int count = 0;
        for (const Recorded_call& call : calls)
            count += call.kind == kind;
        return count;
    }
    // The texts of the calls of one kind, in order.
    QStringList Texts(Recorded_call::Kind kind) const {
        QStringList texts;
        for (const Recorded_call& call : calls)
            if (call.kind == kind)
                texts.append(call.text);
        return texts;
    }
};
