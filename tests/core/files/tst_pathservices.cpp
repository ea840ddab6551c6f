/*
 * Checks three path conversions of the kv namespace with table-driven Qt tests: relative to the
 * current document, absolute, and relative to the site folder. The first and the last take part of
 * their input from members of mdlCSS, so their test bodies assign that member before the call,
 * while the absolute one gets the document path as an argument. Each slot ending in _data fills
 * the table that the slot of the same stem runs through, one row per call. In the first two tables
 * an empty expected string marks input that has no answer.
 */
#include "core/common/mdlcss.h"
#include "core/files/pathservices.h"
#include "testsupport.h"

#include <QtTest>

class tst_PathServices : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every data row, not just once per function, so a row starts from
    // reset shared state.
    void init() { kvtest::resetSharedState(); }
    void relativePath_data();
    void relativePath();
    void absolutePath_data();
    void absolutePath();
    void siteRelativePath_data();
    void siteRelativePath();
};

void tst_PathServices::relativePath_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("parent folder") << "/site/a/index.html" << "/site/img/b.gif" << "../img/b.gif";
    QTest::newRow("same folder") << "/site/a/index.html" << "/site/a/c.gif" << "c.gif";
    QTest::newRow("below") << "/site/a/index.html" << "/site/a/img/c.gif" << "img/c.gif";
    QTest::newRow("no saved document") << "" << "/site/a/c.gif" << "";
    QTest::newRow("address") << "/site/a/index.html" << "http://x.jp/a.gif" << "";
}

void tst_PathServices::relativePath()
{
    QFETCH(QString, document);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    mdlCSS::CurrentFilePath = document;
    QCOMPARE(kv::GetRelativePath(target), expected);
}

void tst_PathServices::absolutePath_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    QTest::newRow("up one") << "../css/main.css" << "/site/a/css/main.css";
    QTest::newRow("same folder") << "style.css" << "/site/a/b/style.css";
    QTest::newRow("dot segment") << "./style.css" << "/site/a/b/style.css";
    QTest::newRow("step inside resolved") << "css/sub/../main.css" << "/site/a/b/css/main.css";
    QTest::newRow("down then up") << "a/../b.css" << "/site/a/b/b.css";
    // The document's folder /site/a/b is three levels deep, so three steps up land exactly on the
    // root. The next row takes a fourth step and must give an empty string, not stop at the root.
    QTest::newRow("up to the root") << "../../../x.css" << "/x.css";
    QTest::newRow("above the root") << "../../../../x.css" << "";
    QTest::newRow("address with a scheme") << "http://x.jp/main.css" << "";
    QTest::newRow("root-relative") << "/css/main.css" << "";
    QTest::newRow("backslashes") << "..\\css\\main.css" << "/site/a/css/main.css";
    QTest::newRow("empty") << "" << "";
}

void tst_PathServices::absolutePath()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    QCOMPARE(kv::GetAbsolutePath(QStringLiteral("/site/a/b/index.html"), relative), expected);
}

void tst_PathServices::siteRelativePath_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside the site") << "/srv/site/" << "/srv/site/css/main.css" << "css/main.css";
    QTest::newRow("outside the site") << "/srv/site/" << "/srv/other/a.html" << "/srv/other/a.html";
    // Both paths begin with /srv/site, so a match has to include the closing slash; the path then
    // comes back whole.
    QTest::newRow("a sibling folder with the same prefix") << "/srv/site/" << "/srv/site2/a.html"
                                                           << "/srv/site2/a.html";
    QTest::newRow("no site") << "" << "/srv/site/a.html" << "/srv/site/a.html";
}

void tst_PathServices::siteRelativePath()
{
    QFETCH(QString, site);
    QFETCH(QString, path);
    mdlCSS::LocalSiteFolder = site;
    // QTEST fetches the expected column itself, which is why this body has no QFETCH for it.
    QTEST(kv::SiteRelativePath(path), "expected");
}

QTEST_GUILESS_MAIN(tst_PathServices)
#include "tst_pathservices.moc"
