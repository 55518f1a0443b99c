// Files the window tests read back and put in place.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// What the file holds; empty when it cannot be read.
inline QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file holding `bytes`, or the test failed.
inline void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
