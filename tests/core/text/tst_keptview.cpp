#include "core/text/keptview.h"

#include <QtTest>

using kv::KeptView;
using kv::PlainEditBuffer;

// A command rewrites the text (a part or the whole of it) and moves the
// caret to the start; the kept selection comes back on the author's text.
class tst_KeptView : public QObject
{
    Q_OBJECT
private slots:
    void selectionFollowsTheText_data();
    void selectionFollowsTheText();
    void releasedLeavesTheCommandsCaret();
};

void tst_KeptView::selectionFollowsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");         // the author's selection
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replaced");  // what the command replaces ...
    QTest::addColumn<QString>("by");        // ... by what (first occurrence)
    QTest::addColumn<bool>("whole");        // written back as one whole text
    QTest::addColumn<QString>("selected");  // the text selected afterwards
    QTest::addColumn<QString>("before");    // the text in front of the selection

    const QString page = QStringLiteral("<head>\r\n<style>\r\n</style>\r\n</head>\r\n<body>\r\nabc\r\n</body>");
    const int abc = int(page.indexOf(QLatin1String("abc")));
    const QString link = QStringLiteral("<link>\r\n<style>");
    QTest::newRow("insert in front") << page << abc << 1 << "<style>" << link << false << "a"
                                     << page.left(abc).replace(QStringLiteral("<style>"), link);
    QTest::newRow("insert in front, whole text") << page << abc << 1 << "<style>" << link << true << "a"
                                                 << page.left(abc).replace(QStringLiteral("<style>"), link);
    QTest::newRow("edit behind") << page << abc << 2 << "</body>" << "x</body>" << true << "ab"
                                 << page.left(abc);
    QTest::newRow("insert right at the caret goes in front of it")
        << page << abc << 0 << "abc" << "Zabc" << false << "" << page.left(abc) + QLatin1Char('Z');
    QTest::newRow("selection rewritten: the caret behind the new text")
        << page << abc + 1 << 1 << "abc" << "xyz" << true << "" << page.left(abc) + QStringLiteral("xyz");
    QTest::newRow("a declaration corrected in front")
        << QStringLiteral("charset=EUC-JP\r\nabc") << 16 << 3 << "EUC-JP" << "utf-8" << false << "abc"
        << "charset=utf-8\r\n";
}

void tst_KeptView::selectionFollowsTheText()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, replaced);
    QFETCH(QString, by);
    QFETCH(bool, whole);
    QFETCH(QString, selected);
    QFETCH(QString, before);
    PlainEditBuffer b(text);
    b.setSelStart(start);
    b.setSelLength(length);
    {
        KeptView kept(&b);
        const int at = int(text.indexOf(replaced));
        QVERIFY(at >= 0);
        if (whole) {
            b.setText(QString(text).replace(at, replaced.size(), by));
        } else {
            b.setSelStart(at);
            b.setSelLength(int(replaced.size()));
            b.setSelText(by);
        }
        b.setSelStart(0);
    }
    QCOMPARE(b.SelText(), selected);
    QCOMPARE(b.Text().left(b.SelStart()), before);
}

void tst_KeptView::releasedLeavesTheCommandsCaret()
{
    PlainEditBuffer b(QStringLiteral("abc\r\ndef"));
    b.setSelStart(6);
    {
        KeptView kept(&b);
        b.setSelStart(0);
        kept.release();
    }
    QCOMPARE(b.SelStart(), 0);
    {
        KeptView kept(&b);
        b.setSelStart(2);
        kept.restore();
        // Restored once: the command may move the caret after that.
        b.setSelStart(1);
    }
    QCOMPARE(b.SelStart(), 1);
}

QTEST_MAIN(tst_KeptView)
#include "tst_keptview.moc"
