// The real message boxes, offscreen: the confirmation box answers Yes to
// Enter, and No to Escape, and its buttons speak Russian.
#include "Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

class Test_dialogs : public QObject {
    Q_OBJECT
  private slots:
    void confirmation_box_has_yes_as_its_default_button();
    void enter_in_the_confirmation_box_answers_yes();
    void escape_in_the_confirmation_box_answers_no();
    void confirmation_box_buttons_speak_russian();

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

QTEST_MAIN(Test_dialogs)
#include "test_dialogs.moc"
