// The addresses of the build: the site is a root page, the forum page has the
// path /userforum/ and the one query key owner with the configured account.
#include "Expected_settings.h"
#include "Site_settings.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

class Test_site_settings : public QObject {
    Q_OBJECT
  private slots:
    void site_address_is_a_root_page() {
        const QUrl site(QString::fromUtf8(velmora::site_address), QUrl::StrictMode);
        QVERIFY(site.isValid());
        QVERIFY(site.scheme() == "https" || site.scheme() == "http");
        QVERIFY(!site.host().isEmpty());
        QCOMPARE(site.path(), QStringLiteral("/"));
        QVERIFY(!site.hasQuery());
        QVERIFY(!site.hasFragment());
    }

    void forum_address_has_the_owner_query() {
        const QUrl forum(QString::fromUtf8(velmora::forum_address), QUrl::StrictMode);
        QVERIFY(forum.isValid());
        QCOMPARE(forum.scheme(), QStringLiteral("https"));
        QVERIFY(!forum.host().isEmpty());
        QCOMPARE(forum.path(), QStringLiteral("/userforum/"));
        QVERIFY(!forum.hasFragment());
        const QUrlQuery query(forum);
        QCOMPARE(query.queryItems().size(), 1);
        QCOMPARE(query.queryItems().front().first, QStringLiteral("owner"));
        QCOMPARE(query.queryItemValue(QStringLiteral("owner"), QUrl::FullyDecoded),
                 QString::fromUtf8(expected_forum_owner));
    }
};

QTEST_APPLESS_MAIN(Test_site_settings)
#include "test_site_settings.moc"
