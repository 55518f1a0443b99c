// The real message boxes and file dialogs, offscreen: the confirmation box
// answers Yes to Enter, and No to Escape, and its buttons speak Russian; the
// save dialog's suffix follows the filter the user chooses, and both file
// dialogs report what was chosen.
#include "Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `act` on the file dialog once it is open; cancels it if `act` left it
// open.
void When_file_dialog_opens(const std::function<void(QFileDialog&)>& act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Chooses a filter the way the user does, with the keyboard in the list of
// file types; then presses Enter in the file name field.
void Choose_filter_and_accept(QFileDialog& dialog, int steps_down) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    for (int step = 0; step < steps_down; ++step)
        QTest::keyClick(types, Qt::Key_Down);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    QTest::keyClick(name, Qt::Key_Return);
}

} // namespace

class Test_dialogs : public QObject {
    Q_OBJECT
  private slots:
    // The file dialog keeps its history in Qt's own settings: a test folder.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void confirmation_box_has_yes_as_its_default_button();
    void enter_in_the_confirmation_box_answers_yes();
    void escape_in_the_confirmation_box_answers_no();
    void confirmation_box_buttons_speak_russian();
    void save_dialog_suffix_follows_the_chosen_filter_data();
    void save_dialog_suffix_follows_the_chosen_filter();
    void save_dialog_cancelled_gives_no_file();
    void open_dialog_gives_the_chosen_file();
    void open_dialog_cancelled_gives_no_file();

  private:
    // Runs `act` on the box once it is open, then asks the question.
    bool Confirm_with(const std::function<void(QMessageBox&)>& act) {
        QTimer::singleShot(0, [act] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            act(*box);
            if (box->isVisible())
                box->done(QMessageBox::Cancel);
        });
        return velmora::Dialog_user_interaction().Confirm(nullptr, QStringLiteral("Продолжить?"),
                                                          QStringLiteral("Внимание!"));
    }
};

void Test_dialogs::confirmation_box_has_yes_as_its_default_button() {
    QAbstractButton* default_button = nullptr;
    QAbstractButton* yes = nullptr;
    Confirm_with([&](QMessageBox& box) {
        default_button = box.defaultButton();
        yes = box.button(QMessageBox::Yes);
    });
    QVERIFY(yes);
    QCOMPARE(default_button, yes);
}

void Test_dialogs::enter_in_the_confirmation_box_answers_yes() {
    QVERIFY(Confirm_with([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }));
}

void Test_dialogs::escape_in_the_confirmation_box_answers_no() {
    QVERIFY(!Confirm_with([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }));
}

// Qt's own texts are read with the first box, not before.
void Test_dialogs::confirmation_box_buttons_speak_russian() {
    QString yes, no;
    Confirm_with([&](QMessageBox& box) {
        yes = box.button(QMessageBox::Yes)->text();
        no = box.button(QMessageBox::No)->text();
    });
    QCOMPARE(yes, QStringLiteral("&Да"));
    QCOMPARE(no, QStringLiteral("&Нет"));
}

void Test_dialogs::save_dialog_suffix_follows_the_chosen_filter_data() {
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("default_suffix");
    QTest::addColumn<int>("offered_filter");
    QTest::addColumn<int>("steps_down");
    QTest::addColumn<QString>("saved_as");
    QTest::addColumn<int>("chosen_filter");
    const QStringList plots{QStringLiteral("Изображения PNG (*.png)"),
                            QStringLiteral("Изображения SVG (*.svg)")};
    const QStringList report{QStringLiteral("Текстовые документы (*.txt)"),
                             QStringLiteral("Все файлы (*.*)")};
    QTest::newRow("first filter kept") << plots << "png" << 0 << 0 << "name.png" << 0;
    QTest::newRow("png switched to svg") << plots << "png" << 0 << 1 << "name.svg" << 1;
    QTest::newRow("offered svg") << plots << "png" << 1 << 0 << "name.svg" << 1;
    // The report's dialog as it has always been: "txt" under "*.*" as well.
    QTest::newRow("report, text documents") << report << "txt" << 0 << 0 << "name.txt" << 0;
    QTest::newRow("report, all files") << report << "txt" << 0 << 1 << "name.txt" << 1;
}

void Test_dialogs::save_dialog_suffix_follows_the_chosen_filter() {
    QFETCH(QStringList, filters);
    QFETCH(QString, default_suffix);
    QFETCH(int, offered_filter);
    QFETCH(int, steps_down);
    QFETCH(QString, saved_as);
    QFETCH(int, chosen_filter);
    QTemporaryDir folder;
    velmora::Save_dialog_settings settings{
        QStringLiteral("Сохранение"), filters,       default_suffix,
        QStringLiteral("name"),       folder.path(), offered_filter};
    When_file_dialog_opens(
        [&](QFileDialog& dialog) { Choose_filter_and_accept(dialog, steps_down); });
    const velmora::Chosen_file chosen =
        velmora::Dialog_user_interaction().Ask_save_file(nullptr, settings);
    QCOMPARE(chosen.path, QDir(folder.path()).filePath(saved_as));
    QCOMPARE(chosen.filter, chosen_filter);
}

void Test_dialogs::save_dialog_cancelled_gives_no_file() {
    When_file_dialog_opens([](QFileDialog& dialog) { dialog.reject(); });
    velmora::Save_dialog_settings settings;
    settings.title = QStringLiteral("Сохранение");
    settings.filters = QStringList{QStringLiteral("Все файлы (*)")};
    const velmora::Chosen_file chosen =
        velmora::Dialog_user_interaction().Ask_save_file(nullptr, settings);
    QVERIFY(chosen.path.isEmpty());
}

// The name is typed as the user would.
void Test_dialogs::open_dialog_gives_the_chosen_file() {
    QTemporaryDir folder;
    const QString measured = QDir(folder.path()).filePath(QStringLiteral("woofer.zma"));
    QFile file(measured);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    When_file_dialog_opens([](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QTest::keyClicks(name, QStringLiteral("woofer.zma"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen = velmora::Dialog_user_interaction().Ask_open_file_name(
        nullptr, {QStringLiteral("Открытие"),
                  {QStringLiteral("Измерения импеданса (*.zma)"), QStringLiteral("Все файлы (*)")},
                  folder.path()});
    QCOMPARE(chosen, measured);
}

void Test_dialogs::open_dialog_cancelled_gives_no_file() {
    When_file_dialog_opens([](QFileDialog& dialog) { dialog.reject(); });
    QVERIFY(velmora::Dialog_user_interaction()
                .Ask_open_file_name(nullptr, {QStringLiteral("Открытие"), {}, QString()})
                .isEmpty());
}

QTEST_MAIN(Test_dialogs)
#include "test_dialogs.moc"
