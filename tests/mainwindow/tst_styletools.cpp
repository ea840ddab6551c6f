/*
 * Tests the style tools InsCssLink and OrderCss on text buffers, and then the menu and toolbar
 * entries that start them. The data functions give a document kind, a text and the expected text
 * or message; the test bodies put these into the mdlCSS globals, run the tool and compare buffer,
 * message boxes and status panels. In the rows here kind 0 goes with HTML pages, 1 with style
 * sheets and 2 with text that the tools leave alone. The tools take their input from those
 * globals, so init points them at the test's own buffer and panels before a row runs.
 */
#include "core/common/busycursor.h"
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "fakeservices.h"
#include "mainwindow/frmmain.h"
#include "testpages.h"
#include "testsupport.h"
#include "tools/stylecommands.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QtTest>

using namespace kv;

using kvtest::htmlPage;

namespace {

const QString CRLF = QStringLiteral("\r\n");
// The marker line OrderCss puts above a declaration that replaced a duplicate. Indent and line end
// belong to it, so removing M from a text takes away the complete line.
const QString M = QStringLiteral("    /*重複プロパティ１行削除*/\r\n");

} // namespace

class tst_StyleTools : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test calls init before each data row. The reset comes first so that it cannot undo
        // the pointers set below.
        kvtest::resetSharedState();
        mdlCSS::rtxDesign = &m_buf;
        mdlCSS::StatusBar1 = &m_panels;
        m_buf.setText(QString());
    }
    void cleanup() { kvtest::resetSharedState(); }
    void link_data();
    void link();
    void order_data();
    void order();
    void orderIsOneChange_data();
    void orderIsOneChange();
    void orderBusyState_data();
    void orderBusyState();
    void menuEntries();

private:
    // One test object serves all rows, so these members outlive a single row, and so would a
    // listener added to m_buf.
    PlainEditBuffer m_buf;
    StatusPanels m_panels;
};

void tst_StyleTools::link_data()
{
    QTest::addColumn<int>("kind");
    // Goes into mdlCSS::XhtmlMode; -1 makes the link end with " />".
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    const QString link = QStringLiteral("<link rel=\"stylesheet\" href=\"css/a.css\" type=\"text/css\">\r\n");
    const QString style = QStringLiteral("<style type=\"text/css\">\r\np{}\r\n</style>\r\n");
    const QString old = QStringLiteral("<link rel=\"stylesheet\" href=\"b.css\">\r\n");
    // The new link goes behind the links already there and right before the style element, so in
    // the cascade it follows b.css and precedes the page's own rules.
    QTest::newRow("html: before the style element")
        << 0 << 0 << "css/a.css" << htmlPage(old + style) << htmlPage(old + link + style) << "";
    QTest::newRow("html: head without style, before its end")
        << 0 << 0 << "css/a.css" << htmlPage(old) << htmlPage(old + link) << "";
    // The style element sits in the body here. Taking the first <style> of the page as the target
    // would put the link outside the head.
    QTest::newRow("html: style only in the body stays out of it")
        << 0 << 0 << "css/a.css" << htmlPage(QString(), style) << htmlPage(link, style) << "";
    // The head tag is in capitals and has to be found, while <header> merely begins with the same
    // letters. The link stands right before </HEAD>, with no line break added in front of it.
    QTest::newRow("html: <header> is no head")
        << 0 << 0 << "css/a.css" << "<HEAD><TITLE>t</TITLE></HEAD><body><header>x</header></body>"
        << "<HEAD><TITLE>t</TITLE>" + link + "</HEAD><body><header>x</header></body>" << "";
    QTest::newRow("xhtml: ends with a slash")
        << 0 << -1 << "a.css" << htmlPage(QString())
        << htmlPage("<link rel=\"stylesheet\" href=\"a.css\" type=\"text/css\" />\r\n") << "";
    // A bare quote would end the href attribute early, so it becomes &quot;.
    QTest::newRow("html: quote escaped")
        << 0 << 0 << "a\".css" << htmlPage(QString())
        << htmlPage("<link rel=\"stylesheet\" href=\"a&quot;.css\" type=\"text/css\">\r\n") << "";
    // The chooser is confirmed with a usable address here, yet without </head> there is no place
    // for the link; the text has to stay as it was.
    QTest::newRow("html: no head end")
        << 0 << 0 << "a.css" << "<p>x</p>" << "<p>x</p>" << "挿入すべき箇所が見つかりませんでした.";
    QTest::newRow("no address") << 0 << 0 << "" << htmlPage(style) << htmlPage(style)
                                << "ファイルのパスを取得できませんでした.";
    QTest::newRow("untouched default address") << 1 << 0 << "http://" << "p{}" << "p{}"
                                               << "ファイルのパスを取得できませんでした.";
    // The import goes in front of the leading blank line, and the blank lines at the end have to
    // survive.
    QTest::newRow("css: at the top without at-rules")
        << 1 << 0 << "a.css" << "\r\np { color: red }\r\n\r\n\r\n"
        << "@import url(\"a.css\");\r\n\r\np { color: red }\r\n\r\n\r\n" << "";
    // CSS accepts @import only after @charset and ahead of other rules. The new line follows the
    // last import, here in capitals and with a comment before it, and must not move down to the
    // @media block.
    QTest::newRow("css: after charset and imports, rest byte for byte")
        << 1 << 0 << "b.css"
        << "@charset \"Shift_JIS\";\r\n/* base */\r\n@IMPORT url(a.css);\r\n\r\n\r\np{color:red}\r\n@media print{p{}}\r\n"
        << "@charset \"Shift_JIS\";\r\n/* base */\r\n@IMPORT url(a.css);\r\n@import url(\"b.css\");\r\n\r\n\r\n"
           "p{color:red}\r\n@media print{p{}}\r\n"
        << "";
    // The address is a"b\c.css. Inside the CSS string both the quote and the backslash get a
    // backslash in front, which gives a\"b\\c.css.
    QTest::newRow("css: quote and backslash escaped")
        << 1 << 0 << "a\"b\\c.css" << "p{}" << "@import url(\"a\\\"b\\\\c.css\");\r\np{}" << "";
    // Nothing is inserted, but the message is empty too, so link() still expects one refresh of
    // the view.
    QTest::newRow("other kind: nothing inserted") << 2 << 0 << "a.css" << "text" << "text" << "";
}

void tst_StyleTools::link()
{
    kvtest::FakeServices fake;
    QFETCH(int, kind);
    QFETCH(QString, url);
    QFETCH(QString, text);
    QFETCH(QString, message);
    mdlCSS::DocKind = kind;
    QFETCH(int, xhtml);
    mdlCSS::XhtmlMode = xhtml;
    m_buf.setText(text);
    // The author's caret at the end of the text.
    m_buf.setSelStart(int(m_buf.Text().size()));
    // An address from an earlier use. The script below checks that InsCssLink has emptied it by
    // the time the chooser is open.
    mdlCSS::CssLinkUrl = QStringLiteral("left over");
    QWidget owner;
    QWidget *chooserOwner = nullptr;
    kvtest::WindowScript chooser(QStringLiteral("dlgImgUrl"), [&](QDialog *d) {
        chooserOwner = d->parentWidget();
        // A failing QCOMPARE returns without a value, which the outer lambda cannot do because it
        // returns a result. The inner lambda absorbs that return, so the chooser is still closed
        // after a failure.
        [&] {
            QCOMPARE(mdlCSS::ImgUrlTarget, 30);
            QVERIFY(mdlCSS::CssLinkUrl.isEmpty());
        }();
        if (url.isEmpty())
            return kvtest::clickButton(d, QStringLiteral("CancelButton"));
        kvtest::child<QLineEdit>(d, QStringLiteral("txtURL"))->setText(url);
        return kvtest::pressOk(d);
    });
    int views = 0;
    // Counts the refreshes: a run without a message needs exactly one, a refused one needs none.
    fake.on.SetCssView = [&] { ++views; };
    kvtest::MsgBoxScript boxes;
    InsCssLink(&owner);
    QCOMPARE(chooser.count(), 1);
    QCOMPARE(chooserOwner, &owner);
    QTEST(m_buf.Text(), "expected");
    if (message.isEmpty()) {
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(views, 1);
        // The reference goes in front of the caret, which stays at the end.
        QCOMPARE(m_buf.SelStart(), int(m_buf.Text().size()));
        // With the caret at the end, its line number is the count of line feeds plus one. The
        // @import put before "p{}" brings one line feed, so the panel reads 2行目.
        QCOMPARE(m_panels.panelText(1),
                 QString::number(m_buf.Text().count(QLatin1Char('\n')) + 1) + QStringLiteral("行目"));
    } else {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, message);
        QCOMPARE(views, 0);
    }
}

void tst_StyleTools::order_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    const QString rules = QStringLiteral("p{color:red}\r\nh1{margin:0}\r\nP{color:blue}\r\n");
    // p and P are the same selector to OrderCss, so the third rule is merged into the first block.
    // The later value wins: blue replaces red, and the marker records the dropped line.
    const QString merged = QStringLiteral("p {\r\n") + M
                           + "    color : blue ;\r\n}\r\nh1 {\r\n    margin : 0 ;\r\n}";
    // The tail both rewritten HTML pages share: rules wrapped in comment marks and an end tag in
    // lower case, whatever the source had.
    const QString element = "<!--\r\n\r\n" + merged + "\r\n-->\r\n</style>";
    QTest::newRow("html: attributes of the start tag kept, text after the end tag follows")
        << 0 << htmlPage("<STYLE type=\"text/css\" media=\"print\">\r\n<!--\r\n" + rules + "-->\r\n</STYLE>\r\n<script></script>\r\n")
        << htmlPage("<style type=\"text/css\" media=\"print\">\r\n" + element + "\r\n<script></script>\r\n") << "";
    // The source has neither a type attribute nor comment marks; the result gains both.
    QTest::newRow("html: bare style tag")
        << 0 << htmlPage("<style>" + rules + "</style>")
        << htmlPage("<style type=\"text/css\">\r\n" + element) << "";
    // In a style sheet @charset stays in front and the rules get no comment marks around them.
    QTest::newRow("css: whole text")
        << 1 << "@charset \"UTF-8\";\r\n" + rules
        << "@charset \"UTF-8\";\r\n\r\n" + merged + "\r\n" << "";
    // Serves as text and as expected result, so a refusal has to leave both elements untouched.
    const QString two = htmlPage("<style>p{color:red}</style>\r\n<script>var a;</script>\r\n<style>p{color:blue}</style>\r\n");
    QTest::newRow("html: two style elements refused")
        << 0 << two << two << "HEAD内にSTYLEタグが複数あります.1つにまとめてから実行して下さい.";
    // <header> must not pass for a head here either, or the message would be a different one.
    QTest::newRow("html: no head") << 0 << "<body><header><style>p{}</style></header></body>"
                                   << "<body><header><style>p{}</style></header></body>"
                                   << "HEADタグが見つかりません.";
    QTest::newRow("html: head not closed") << 0 << "<head><style>p{}</style>" << "<head><style>p{}</style>"
                                           << "HEADタグが閉じられていません.";
    QTest::newRow("html: no style element") << 0 << htmlPage(QString()) << htmlPage(QString())
                                            << "STYLEタグが見つかりません.";
    QTest::newRow("html: style element not closed")
        << 0 << htmlPage("<style>p{color:red}\r\n") << htmlPage("<style>p{color:red}\r\n")
        << "STYLEタグが閉じられていません.";
    QTest::newRow("other kind: untouched") << 2 << "p { color: red; color: blue }"
                                           << "p { color: red; color: blue }" << "";
}

void tst_StyleTools::order()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    mdlCSS::DocKind = kind;
    m_buf.setText(text);
    kvtest::MsgBoxScript boxes;
    OrderCss(nullptr);
    QTEST(m_buf.Text(), "expected");
    if (message.isEmpty()) {
        QCOMPARE(boxes.count(), 0);
    } else {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, message);
        QCOMPARE(boxes.last().title, QStringLiteral("構文チェック"));
        QCOMPARE(boxes.last().icon(), int(vbCritical));
    }
    // A second run finds nothing left to do but the markers.
    const QString once = m_buf.Text();
    // The message script is still in place, so refused rows may show their box again. Their text
    // holds no marker and has to come out unchanged.
    OrderCss(nullptr);
    QString withoutMarkers = once;
    // Old markers are dropped as comments, and with no duplicates left no new ones are written.
    QCOMPARE(m_buf.Text(), withoutMarkers.remove(M));
}

void tst_StyleTools::orderIsOneChange_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");
    // Two duplicates inside one block and a second rule for the same selector still have to reach
    // the buffer in a single write.
    QTest::newRow("css with markers")
        << 1 << "a{color:red;color:blue;margin:0;margin:1px}\r\nA{color:green}" << 1;
    QTest::newRow("html with markers") << 0 << htmlPage("<style>a{color:red;color:blue}</style>\r\n") << 1;
    // This is already the layout OrderCss produces, so the listener must not fire at all.
    QTest::newRow("already in order") << 1 << "\r\na {\r\n    color : red ;\r\n}\r\n" << 0;
}

void tst_StyleTools::orderIsOneChange()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    mdlCSS::DocKind = kind;
    // The global points at this local pane only for the current row; init sets it back to m_buf
    // before the next one.
    DesignPane pane;
    pane.setText(text);
    clsTextHistoryMng history;
    history.setTextBox(&pane);
    // Reset follows the loading of the sample, so the single Undo below has to lead back to
    // exactly this text. The listener is added later still and counts only what OrderCss writes.
    history.Reset();
    mdlCSS::rtxDesign = &pane;
    int changes = 0;
    pane.addChangeListener([&] { ++changes; });
    OrderCss(nullptr);
    QTEST(changes, "changes");
    if (changes) {
        QVERIFY(pane.Text() != text);
        history.Undo();
        QCOMPARE(pane.Text(), text);
    }
}

void tst_StyleTools::orderBusyState_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("rewrite") << htmlPage("<style>p{color:red;color:blue}</style>\r\n") << false;
    QTest::newRow("syntax message") << htmlPage(QString()) << true;
}

void tst_StyleTools::orderBusyState()
{
    kvtest::FakeServices fake;
    QFETCH(QString, text);
    QFETCH(bool, refused);
    mdlCSS::DocKind = 0;
    m_buf.setText(text);
    // A text of its own in panel 3 shows that the tool puts the old content back and does not
    // merely clear it.
    m_panels.setPanelText(3, QStringLiteral("site"));
    QWidget window;
    QStringList seen;
    // Records window, cursor and panel 3 at the moment a hook fires, so the list also shows the
    // order of events.
    auto state = [&](const char *where) {
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(QLatin1String(where), window.isEnabled() ? "enabled" : "disabled",
                         BusyCursorShown() ? "busy" : "idle", m_panels.panelText(3));
    };
    const int listener = m_buf.addChangeListener([&] { state("write"); });
    fake.on.SetCssView = [&] { state("view"); };
    // The state has to be read while the message is up, hence a handler of the test's own.
    const MsgBoxHandler previous = setMsgBoxHandler([&](const MsgBoxRequest &) {
        state("message");
        return int(vbOK);
    });
    OrderCss(&window);
    setMsgBoxHandler(previous);
    // m_buf lives on after this function while the listener refers to its locals, so it has to go
    // here.
    m_buf.removeChangeListener(listener);
    const QString waiting = QStringLiteral("適化(アジャスト)中です.しばらくお待ち下さい.");
    // On a refusal the busy cursor is gone before the message appears, while the window is still
    // disabled and the waiting text still shown; no write or refresh happens. On a rewrite the
    // text is written in the busy state, and the view is refreshed only after window, cursor and
    // panel are restored.
    const QStringList expected = refused
        ? QStringList{"message disabled idle " + waiting}
        : QStringList{"write disabled busy " + waiting, "view enabled idle site"};
    QCOMPARE(seen, expected);
    QVERIFY(window.isEnabled());
    QVERIFY(!BusyCursorShown());
    QCOMPARE(m_panels.panelText(3), QStringLiteral("site"));
}

void tst_StyleTools::menuEntries()
{
    frmMain w;
    kvtest::FakeServices fake(w);
    mdlCSS::DocKind = 1;
    // Both rules hold the same value, yet the second still counts as a duplicate and leaves a
    // marker.
    w.rtxDesign->setText(QStringLiteral("p{color:red}\r\nP{color:red}"));
    QStringList calls;
    fake.on.DelTempFiles = [&] { calls << QStringLiteral("temp"); };
    fake.on.ExecDeprecated = [&] { calls << QStringLiteral("deprecated"); };
    kvtest::WindowScript chooser(QStringLiteral("dlgImgUrl"), [&](QDialog *d) {
        calls << QStringLiteral("chooser");
        [&] { QCOMPARE(d->parentWidget(), &w); }();
        kvtest::child<QLineEdit>(d, QStringLiteral("txtURL"))->setText(QStringLiteral("a.css"));
        return kvtest::pressOk(d);
    });
    const QString menuQuestion = QStringLiteral("ご注意: 「スタイルの適化(アジャスト)」\r\n"
                                                "○スタイル内の既存のコメント(/*  */)は削除されます.\r\n"
                                                "○クラス/ID 名の大文字・小文字は区別しません.\r\n"
                                                "○プロパティの無い、空のセレクタブロックは削除されます.");
    // Answers are used in order: the first trigger is cancelled and must leave the text alone, the
    // second goes through.
    kvtest::MsgBoxScript boxes({vbCancel, vbOK});
    // The entry is enabled first, so its state in this window does not decide whether the command
    // runs. A failing QVERIFY leaves only this lambda.
    auto trigger = [&](const char *name) {
        QAction *a = w.findChild<QAction *>(QLatin1String(name));
        QVERIFY(a);
        a->setEnabled(true);
        a->trigger();
    };

    trigger("mnuOrderCss");
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, menuQuestion);
    QCOMPARE(boxes.last().style, int(vbOKCancel | vbInformation));
    QCOMPARE(boxes.last().title, QStringLiteral("スタイルの適化(アジャスト)"));
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("p{color:red}\r\nP{color:red}"));
    trigger("mnuOrderCss");
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(w.rtxDesign->Text(), "\r\np {\r\n" + M + "    color : red ;\r\n}\r\n");

    // The toolbar asks its own question once and runs the same tool.
    w.rtxDesign->setText(QStringLiteral("a{x:1}a{x:2}"));
    // The two answers given above are used up, so the toolbar's question needs one more.
    boxes.answer(vbOK);
    w.Toolbar2_ButtonClick(QStringLiteral("Order"));
    QCOMPARE(boxes.count(), 3);
    QCOMPARE(w.rtxDesign->Text(), "\r\na {\r\n" + M + "    x : 2 ;\r\n}\r\n");

    calls.clear();
    trigger("mnuCSSLink");
    // Temporary files are deleted before the chooser opens, and each of the two steps happens
    // once.
    QCOMPARE(calls, (QStringList{"temp", "chooser"}));
    QVERIFY(w.rtxDesign->Text().startsWith(QStringLiteral("@import url(\"a.css\");\r\n")));

    calls.clear();
    trigger("mnuNonRecom");
    QCOMPARE(calls, QStringList{"deprecated"});
}

QTEST_MAIN(tst_StyleTools)
#include "tst_styletools.moc"
