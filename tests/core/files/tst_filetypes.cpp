/*
 * Checks how a file name is sorted into an icon number, a document kind and a text flag, and how
 * twips turn into pixels and back. Each _data slot fills the table whose rows the slot of the same
 * base name fetches and compares. The rows hold names alone; no file is created.
 */
#include "core/files/filetypes.h"
#include "core/common/twips.h"

#include <QtTest>

class tst_FileTypes : public QObject
{
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void twipsRound_data();
    void twipsRound();
};

void tst_FileTypes::kinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("docKind");
    QTest::addColumn<bool>("text");
    QTest::newRow("html in capitals") << "INDEX.HTM" << 3 << 0 << true;
    QTest::newRow("xhtml") << "a.xhtml" << 3 << 0 << true;
    QTest::newRow("style sheet") << "s.css" << 5 << 1 << true;
    QTest::newRow("plain text") << "r.txt" << 6 << 2 << true;
    QTest::newRow("script") << "x.js" << 6 << 3 << true;
    QTest::newRow("cgi") << "x.cgi" << 6 << 4 << true;
    QTest::newRow("perl") << "x.pl" << 6 << 4 << true;
    QTest::newRow("xml is text of no kind") << "x.xml" << 6 << 9 << true;
    QTest::newRow("picture") << "p.jpeg" << 4 << 9 << false;
    QTest::newRow("last dot counts") << "a.css.bak" << 7 << 9 << false;
    // With no dot the whole name passes as the extension for icon and kind, but the text test
    // still answers false.
    QTest::newRow("no dot: name as extension") << "css" << 5 << 1 << false;
    QTest::newRow("unknown") << "a.zip" << 7 << 9 << false;
}

void tst_FileTypes::kinds()
{
    QFETCH(QString, name);
    QFETCH(int, icon);
    QFETCH(int, docKind);
    QFETCH(bool, text);
    QCOMPARE(kv::FileTypeIcon(name), icon);
    QCOMPARE(kv::DocKindOfName(name), docKind);
    QCOMPARE(kv::IsTextFile(name), text);
}

void tst_FileTypes::twipsRound_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("exact") << 2895 << 193;
    QTest::newRow("down") << 11000 << 733;
    QTest::newRow("up") << 8652 << 577;
    // 8 / 15 is 0.53, so it rounds to 1; -8 mirrors it and gives -1.
    QTest::newRow("just over half") << 8 << 1;
    QTest::newRow("negative") << -8 << -1;
}

void tst_FileTypes::twipsRound()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(kv::TwipsToPixels(twips), pixels);
    // The way back is exact but does not restore a rounded input: 11000 gives 733, and 733 * 15 is
    // 10995.
    QCOMPARE(kv::PixelsToTwips(pixels), pixels * 15);
}

QTEST_GUILESS_MAIN(tst_FileTypes)
#include "tst_filetypes.moc"
