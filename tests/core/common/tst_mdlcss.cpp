/*
 * Exercises the shared state of mdlCSS: the error box, the line number in the status bar and the
 * reset. Message boxes are caught by a MsgBoxScript, so nothing waits for a click, and the line
 * number test uses a plain buffer and a bare StatusPanels in place of a window. Since the state is
 * global, the tests depend on the reset that runs before them.
 */
#include "core/text/editbuffer.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/common/resetregistry.h"
#include "testsupport.h"

#include <QtTest>

class tst_MdlCss : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and each data row, so a value left by one
    // row, such as rtxDesign set to a local buffer, is gone before the next.
    void init() { kvtest::resetSharedState(); }
    void errorBox_data();
    void errorBox();
    void errorBoxClosesSplashFirst();
    void lineNumber_data();
    void lineNumber();
    void resetRestoresStartValues();
    void resetRunsRegisteredResets();
};

void tst_MdlCss::errorBox_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("expected");
    const QString head = QStringLiteral("ご迷惑をおかけします.想定外の事象が発生しました.\r\n");
    QTest::newRow("usual") << "Main.OpenFile" << 53 << "File not found"
                           << head + QStringLiteral("場所: Main.OpenFile\r\n番号: 53\r\n内容: File not found");
    QTest::newRow("zero") << "x" << 0 << "d" << head + QStringLiteral("場所: x\r\n番号: 0\r\n内容: d");
    QTest::newRow("negative") << "x" << -1 << "d" << head + QStringLiteral("場所: x\r\n番号: -1\r\n内容: d");
    // Empty values leave their labels in place, so the box keeps its three lines below the
    // heading.
    QTest::newRow("empty") << "" << 5 << "" << head + QStringLiteral("場所: \r\n番号: 5\r\n内容: ");
}

void tst_MdlCss::errorBox()
{
    QFETCH(QString, place);
    QFETCH(int, number);
    QFETCH(QString, description);
    QFETCH(QString, expected);
    kvtest::MsgBoxScript boxes;
    mdlCSS::ShowErrorInfo(place, number, description);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, expected);
    QCOMPARE(boxes.last().title, QStringLiteral("エラー情報"));
    QCOMPARE(boxes.last().icon(), int(kv::vbCritical));
    QCOMPARE(boxes.last().buttons(), int(kv::vbOKOnly));
    // The foreground flag is a separate bit of the style, so it is tested by itself and not
    // through icon() or buttons().
    QVERIFY(boxes.last().style & kv::vbSetForeground);
}

void tst_MdlCss::errorBoxClosesSplashFirst()
{
    kvtest::MsgBoxScript boxes;
    // Starts at -1 so that a hook that never ran fails the test. The hook stores the number of
    // boxes shown so far: 0 means that the splash closed before the error box, 1 would mean after
    // it.
    int closedBefore = -1;
    mdlCSS::CloseSplash = [&] { closedBefore = boxes.count(); };
    try {
        throw kv::RuntimeError(65000, QStringLiteral("bad code"));
    } catch (const kv::RuntimeError &e) {
        mdlCSS::ShowErrorInfo(QStringLiteral("modKanjiCodeConvert.Convert"), e.number(), e.description());
    }
    QCOMPARE(closedBefore, 0);
    QVERIFY(boxes.last().text.endsWith(QStringLiteral("番号: 65000\r\n内容: bad code")));
}

void tst_MdlCss::lineNumber_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("panel");
    QTest::newRow("first line") << 0 << 0 << QStringLiteral("1行目");
    QTest::newRow("selection from line 3 to 5") << 6 << 7 << QStringLiteral("3行目");
    QTest::newRow("after last break") << 12 << 0 << QStringLiteral("5行目");
}

void tst_MdlCss::lineNumber()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, panel);
    kv::PlainEditBuffer b(QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    StatusPanels bar;
    mdlCSS::rtxDesign = &b;
    mdlCSS::StatusBar1 = &bar;
    b.setSelStart(start);
    b.setSelLength(length);
    mdlCSS::ShowLineNumber();
    QCOMPARE(bar.panelText(1), panel);
}

// The fields first get values other than their start values, so a field that ResetState left out
// would fail its check.
void tst_MdlCss::resetRestoresStartValues()
{
    mdlCSS::CurrentFilePath = QStringLiteral("/x.html");
    mdlCSS::XhtmlMode = -1;
    mdlCSS::BrowserNames[3] = QStringLiteral("b");
    mdlCSS::FindHistory[0] = QStringLiteral("f");
    mdlCSS::DeprecatedItems.resize(2);
    mdlCSS::ResetState();
    QVERIFY(mdlCSS::CurrentFilePath.isEmpty());
    QCOMPARE(mdlCSS::XhtmlMode, 0);
    QVERIFY(mdlCSS::BrowserNames[3].isEmpty());
    QVERIFY(mdlCSS::FindHistory[0].isEmpty());
    QVERIFY(mdlCSS::DeprecatedItems.empty());
}

void tst_MdlCss::resetRunsRegisteredResets()
{
    // Static, so that the registered function needs no capture and the variable is still there if
    // a later reset calls it again.
    static int flag = 1;
    kv::RegisterReset([] { flag = 0; });
    kv::PlainEditBuffer b;
    mdlCSS::rtxDesign = &b;
    mdlCSS::Shared.ColorTarget = 7;
    // The 7 written through Shared is read back under the plain name, so both reach the same
    // value, and the reset has to clear it for both.
    QCOMPARE(mdlCSS::ColorTarget, 7);
    mdlCSS::ResetState();
    QCOMPARE(flag, 0);
    QVERIFY(!mdlCSS::rtxDesign);
    QCOMPARE(mdlCSS::ColorTarget, 0);
}

QTEST_GUILESS_MAIN(tst_MdlCss)
#include "tst_mdlcss.moc"
