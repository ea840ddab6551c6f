/*
 * Checks the page-wide values for body text, background and link states, from reading the rules
 * through composing them to the preview page. kv::PageValues is an array indexed by the pv
 * constants, and each entry holds a value and a priority. Rule tests load text into the shared
 * document, refresh the work area and write the page rules in one session. Preview tests look at
 * single pieces first, then at the bytes of the finished file, so a failure can be narrowed down
 * to the composing or the encoding step.
 */
#include "core/text/editbuffer.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/rules/pagepreview.h"
#include "core/rules/pagevalues.h"
#include "core/css/rulewriter.h"
#include "core/css/styleblock.h"
#include "testpages.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kvtest::stylePage;

namespace {

const QString CRLF = QStringLiteral("\r\n");


// "index=value" or "index=value!important" for the values a case sets.
kv::PageValues valuesOf(const QStringList &items)
{
    // Entries start out empty and stay so unless a case names them, so a case lists just what it
    // sets.
    kv::PageValues v;
    for (const QString &s : items) {
        // The split is at the first "=", so a further one would stay in the value.
        // "blue!important" is then parted into the value "blue" and its priority.
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        v[size_t(s.left(eq).toInt())] = kv::SplitPriority(s.mid(eq + 1));
    }
    return v;
}

// Builds the text form that valuesOf takes apart again. Data rows can then hold plain string lists
// instead of a type that QFETCH would need registered.
QString item(int index, const QString &value) { return QString::number(index) + QLatin1Char('=') + value; }

} // namespace

class tst_PageValues : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        kvtest::resetSharedState();
        // The pointer stays valid for the whole test because the buffer is a member. Kind and text
        // differ by case and are left to load().
        mdlCSS::rtxDesign = &m_doc;
    }
    void readValues();
    void decorationList_data();
    void decorationList();
    void rules_data();
    void rules();
    void previewPieces_data();
    void previewPieces();
    void previewImagePath_data();
    void previewImagePath();
    void previewFile();
    void previewFileErrors();

private:
    void load(int kind, const QString &text)
    {
        // Kind and text must both be in place before GetCssWorkArea, which derives CssWorkArea
        // from them. With the old order of text and call, the tests would read the previous rules.
        mdlCSS::DocKind = kind;
        m_doc.setText(text);
        kv::GetCssWorkArea();
    }
    kv::PlainEditBuffer m_doc;
};

void tst_PageValues::readValues()
{
    // Two body rules feed one result: colour and size come from the first, line-height from the
    // second. "font-size:12px" also shows that neither blanks nor a closing semicolon are
    // required.
    load(0, stylePage(QStringLiteral(
                   "Body { color : red !important ; font-size:12px }\r\n"
                   "a:link, a:visited { color : green ; }\r\n"
                   "A:Hover { background-color : #FFF ; text-decoration : underline  overline ; }\r\n"
                   "body { line-height : 1.5 ; }\r\n"
                   "a:active { color : url(a!b) ; }\r\n")));
    kv::PageValues v;
    // Planted to prove that reading clears entries for which no rule is found, rather than just
    // overwriting those it finds.
    v[kv::pvVisitedColor] = {QStringLiteral("stale"), QStringLiteral("!important")};
    kv::ReadPageValues(v, mdlCSS::CssWorkArea);
    QCOMPARE(v[kv::pvTextColor].value, QStringLiteral("red"));
    QCOMPARE(v[kv::pvTextColor].priority, QStringLiteral("!important"));
    QCOMPARE(v[kv::pvFontSize].value, QStringLiteral("12px"));
    QCOMPARE(v[kv::pvLineHeight].value, QStringLiteral("1.5"));
    QCOMPARE(v[kv::pvHoverBack].value, QStringLiteral("#FFF"));
    // The decoration is returned as written, with both blanks. Evening it out is left to
    // DecorationForList.
    QCOMPARE(v[kv::pvHoverDeco].value, QStringLiteral("underline  overline"));
    // A group selector is no a:link or a:visited rule; stale values go.
    QCOMPARE(v[kv::pvUnvisitedColor].value, QString());
    QCOMPARE(v[kv::pvVisitedColor].value, QString());
    QCOMPARE(v[kv::pvVisitedColor].priority, QString());
    // The "!" stands inside the brackets of url(), so it must not be cut off as a priority.
    QCOMPARE(v[kv::pvActiveColor].value, QStringLiteral("url(a!b)"));
    QCOMPARE(v[kv::pvActiveColor].priority, QString());
}

void tst_PageValues::decorationList_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("written");
    QTest::newRow("both orders") << "Underline Overline" << "上下線" << "overline underline";
    QTest::newRow("written order") << "overline underline" << "上下線" << "overline underline";
    QTest::newRow("none") << "NONE" << "装飾なし" << "none";
    // A keyword outside the table selects the row for no choice, and that row maps back to an
    // empty string. Writing it back therefore gives no line.
    QTest::newRow("foreign keyword") << "line-through" << "(指定なし)" << "";
}

void tst_PageValues::decorationList()
{
    QFETCH(QString, read);
    QFETCH(QString, row);
    QFETCH(QString, written);
    // Goes there and back: the text read is turned into a list row, and the row into the keyword
    // to write. Both spellings of the pair end up as "overline underline".
    const QString label = kv::KeywordLabel(kv::DecorationKeywords(), kv::DecorationForList(read));
    QCOMPARE(label, row);
    QCOMPARE(kv::KeywordOf(kv::DecorationKeywords(), label), written);
}

void tst_PageValues::rules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");

    // In a page, a single extra line break remains behind the new rule, although none of the link
    // rules has anything to write.
    QTest::newRow("no rules, only a text colour")
        << 0 << stylePage(QString()) << QStringList{item(kv::pvTextColor, "#333333")}
        << stylePage(QStringLiteral("body {\r\n    color : #333333 ;\r\n}\r\n\r\n"));
    // The same values in a bare style sheet leave four extra line breaks after the body rule's
    // own.
    QTest::newRow("style sheet: each missing rule leaves its line break")
        << 1 << QStringLiteral("p { }") << QStringList{item(kv::pvTextColor, "#333333")}
        << QStringLiteral("p { }\r\nbody {\r\n    color : #333333 ;\r\n}\r\n\r\n\r\n\r\n\r\n");
    // The values are listed with hover first, yet the rules come out in a fixed order. It matters
    // because these selectors weigh the same in CSS and the later rule wins: a:link or a:visited
    // placed after a:hover would hide the hover colour.
    QTest::newRow("new link rules: hover after link and visited")
        << 0 << stylePage(QString())
        << QStringList{item(kv::pvHoverColor, "red"), item(kv::pvUnvisitedColor, "blue"),
                       item(kv::pvVisitedDeco, "none"), item(kv::pvActiveColor, "lime"),
                       item(kv::pvLinkDeco, "underline")}
        << stylePage(QStringLiteral("a {\r\n    text-decoration : underline ;\r\n}\r\n"
                                    "a:link {\r\n    color : blue ;\r\n}\r\n"
                                    "a:visited {\r\n    text-decoration : none ;\r\n}\r\n"
                                    "a:hover {\r\n    color : red ;\r\n}\r\n"
                                    "a:active {\r\n    color : lime ;\r\n}\r\n"));
    // Existing rules keep their places, so hover stays ahead of link here; the order for new rules
    // is not imposed on them. The selector is rewritten in lower case.
    QTest::newRow("existing rules rewritten where they stand, priority kept")
        << 0
        << stylePage(QStringLiteral("A:HOVER { color : red !important }\r\np { margin : 0 ; }\r\n"
                                    "a:link { color : red ; }\r\n"))
        << QStringList{item(kv::pvHoverColor, "blue!important"), item(kv::pvHoverBack, "#FFFFFF"),
                       item(kv::pvUnvisitedColor, "navy")}
        << stylePage(QStringLiteral("a:hover {\r\n    color : blue !important ;\r\n    background-color : "
                                    "#FFFFFF ;\r\n}\r\np { margin : 0 ; }\r\n"
                                    "a:link {\r\n    color : navy ;\r\n}\r\n\r\n"));
    // a:visited loses its one declaration and disappears, leaving the line break that followed it.
    // a:active also loses its colour, but font-weight is not a page value and keeps the rule
    // alive. The four breaks at the end belong to the body, a, a:link and a:hover rules, which
    // have no text.
    QTest::newRow("emptied rule deleted, rule with foreign declarations kept")
        << 1
        << QStringLiteral("a:visited { color : red ; }\r\na:active { color : red ; font-weight : bold ; }\r\n")
        << QStringList()
        << QStringLiteral("\r\na:active {\r\n    font-weight : bold ;\r\n}\r\n\r\n\r\n\r\n\r\n");
    // The first body rule is rewritten and the second is left alone. The kept margin must
    // therefore be the 0 of the first rule, not the 5px of the second. COLOR is recognised in
    // capitals and replaced, and the CSS comment gets a line of its own.
    QTest::newRow("body: foreign declarations after own lines with their own values")
        << 1
        << QStringLiteral("body { margin : 0 ; COLOR : red ; /*x*/padding:1px !important }\r\nbody { margin : 5px }\r\n")
        << QStringList{item(kv::pvTextColor, "blue"), item(kv::pvFontSize, "12pt")}
        << QStringLiteral("body {\r\n    color : blue ;\r\n    font-size : 12pt ;\r\n    margin : 0 ;\r\n"
                          "    /*x*/\r\n    padding : 1px !important ;\r\n}\r\nbody { margin : 5px }\r\n\r\n\r\n\r\n\r\n\r\n");
    // Without an image, repeat, position and attachment are all dropped, even the repeat that
    // stood in the old rule. The background colour does not depend on an image and is written.
    QTest::newRow("body: background lines need an image, position a repeat")
        << 1 << QStringLiteral("body { background-repeat : repeat-x ; }")
        << QStringList{item(kv::pvBackRepeat, "repeat-x"), item(kv::pvBackPosition, "left top"),
                       item(kv::pvBackScroll, "fixed"), item(kv::pvBackColor, "#FFFFFF")}
        << QStringLiteral("body {\r\n    background-color : #FFFFFF ;\r\n}\r\n\r\n\r\n\r\n\r\n");
    // The lines follow a fixed order, not the order of the case's list: line-height comes before
    // the image, and attachment before repeat. The position is written because a repeat is set.
    QTest::newRow("body: every background line in order")
        << 1 << QString()
        << QStringList{item(kv::pvBackImage, "url(\"bg.gif\")"), item(kv::pvBackRepeat, "no-repeat"),
                       item(kv::pvBackPosition, "center top"), item(kv::pvBackScroll, "fixed"),
                       item(kv::pvLineHeight, "1.5")}
        << QStringLiteral("\r\nbody {\r\n    line-height : 1.5 ;\r\n    background-image : url(\"bg.gif\") ;\r\n"
                          "    background-attachment : fixed ;\r\n    background-repeat : no-repeat ;\r\n"
                          "    background-position : center top ;\r\n}\r\n\r\n\r\n\r\n\r\n");
    QTest::newRow("body: image without repeat writes no position")
        << 1 << QString()
        << QStringList{item(kv::pvBackImage, "url(bg.gif)"), item(kv::pvBackPosition, "center top")}
        << QStringLiteral("\r\nbody {\r\n    background-image : url(bg.gif) ;\r\n}\r\n\r\n\r\n\r\n\r\n");
}

void tst_PageValues::rules()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    load(kind, text);
    // The values come from the case and are not read from the loaded text. A page value the case
    // leaves out is thus removed from an existing rule, and a priority survives only if the case
    // repeats it.
    const kv::PageValues v = valuesOf(values);
    const int changes = kvtest::writeInOneSession(m_doc, [&](kv::RuleWriteSession &session) {
        // PageRuleOrder supplies the sequence, and with it the place of newly added rules. Sharing
        // one session lets all of them count as the single change checked below.
        for (kv::PageRule r : kv::PageRuleOrder())
            session.WriteRule(kv::ComposePageRule(r, v));
    });
    QCOMPARE(m_doc.Text(), expected);
    QCOMPARE(changes, 1);
}

void tst_PageValues::previewPieces_data()
{
    QTest::addColumn<QStringList>("values");
    // The piece number is an index into the list returned by PreviewPieces: 1 to 5 are the link
    // samples A1 to A5, 6 is the body rule, 10 the note and 11 the closing tags.
    QTest::addColumn<int>("piece");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing chosen: general")
        << QStringList() << 1 << "SPAN.A1 { color : #0000FF; text-decoration : underline; }\r\n";
    QTest::newRow("nothing chosen: visited")
        << QStringList() << 3 << "SPAN.A3 { color : #800080; text-decoration : underline; }\r\n";
    // With no hover value at all, the sample looks like an unvisited link, in blue. Compare the
    // rows below where one hover value is set.
    QTest::newRow("nothing chosen: hover")
        << QStringList() << 5 << "SPAN.A5 { color : #0000FF; text-decoration : underline; }\r\n";
    QTest::newRow("nothing chosen: no body rule") << QStringList() << 6 << "";
    // Each property falls back by itself: the active sample takes its colour from the general
    // link, green, but keeps its own overline instead of the general "none".
    QTest::newRow("general colour and decoration fill in")
        << QStringList{item(kv::pvLinkColor, "green"), item(kv::pvLinkDeco, "none"),
                       item(kv::pvActiveDeco, "overline")}
        << 4 << "SPAN.A4 { color : green; text-decoration : overline; }\r\n";
    QTest::newRow("own unvisited colour first")
        << QStringList{item(kv::pvLinkColor, "green"), item(kv::pvUnvisitedColor, "red")} << 2
        << "SPAN.A2 { color : red; text-decoration : underline; }\r\n";
    // One hover value is enough to change the fallback colour from #0000FF to #800080, though no
    // colour was chosen. The next data row shows the same for a decoration.
    QTest::newRow("hover background alone")
        << QStringList{item(kv::pvHoverBack, "#FFFF00")} << 5
        << "SPAN.A5 { color : #800080; background-color : #FFFF00; text-decoration : underline; }\r\n";
    QTest::newRow("hover decoration alone")
        << QStringList{item(kv::pvHoverDeco, "none")} << 5
        << "SPAN.A5 { color : #800080; text-decoration : none; }\r\n";
    // Priorities are left out of the preview, and the blank before "red" is trimmed. font-family
    // differs from the other lines in having no blank after its colon.
    QTest::newRow("body lines: font-family without blank, no priorities")
        << QStringList{item(kv::pvTextColor, " red !important"), item(kv::pvFontFamily, "\"Osaka\",serif"),
                       item(kv::pvFontSize, "12px"), item(kv::pvLineHeight, "1.5"),
                       item(kv::pvBackColor, "#FFFFFF")}
        << 6
        << "BODY {\r\n    color : red ;\r\n    font-family :\"Osaka\",serif ;\r\n    font-size : 12px ;\r\n"
           "    line-height : 1.5 ;\r\n    background-color : #FFFFFF ;\r\n}";
    // The image path is resolved against the document's folder: from /site/css/, "../img/Back.PNG"
    // leads to /site/img/Back.PNG. It is written as a quoted file URL, since the preview page lies
    // in another folder and a relative path would miss the image.
    QTest::newRow("body: image lines, attachment before repeat")
        << QStringList{item(kv::pvBackImage, "url(../img/Back.PNG)"), item(kv::pvBackRepeat, "repeat-y"),
                       item(kv::pvBackPosition, "left"), item(kv::pvBackScroll, "fixed")}
        << 6
        << "BODY {\r\n    background-image : url(\"file:///site/img/Back.PNG\") ;\r\n"
           "    background-attachment : fixed ;\r\n    background-repeat : repeat-y ;\r\n"
           "    background-position : left ;\r\n}";
    QTest::newRow("body: position needs a repeat, all need an image")
        << QStringList{item(kv::pvBackImage, "url(x.gif)"), item(kv::pvBackPosition, "left")} << 6
        << "BODY {\r\n    background-image : url(\"file:///site/css/x.gif\") ;\r\n}";
    // The remaining background values produce nothing without an image, and with no other body
    // value the whole rule is left out instead of written empty.
    QTest::newRow("body: no image, no background lines")
        << QStringList{item(kv::pvBackRepeat, "repeat"), item(kv::pvBackScroll, "fixed")} << 6 << "";
    QTest::newRow("note") << QStringList() << 10
                          << "<P>\r\n注: 色に関する値が指定されていない場合は Internet Explorer "
                             "の初期値を適用していますので、御利用の環境とは異なることがあります。"
                             "ご了承下さい。\r\n</P>\r\n";
    QTest::newRow("end") << QStringList() << 11 << "</BODY>\r\n</HTML>";
}

void tst_PageValues::previewPieces()
{
    QFETCH(QStringList, values);
    QFETCH(int, piece);
    QFETCH(QString, expected);
    const QStringList pieces =
        kv::PreviewPieces(valuesOf(values), QStringLiteral("/site/css/page.html"));
    // The count is checked first, and a failed QCOMPARE leaves the function, so the highest index
    // used, 11, is within the list below.
    QCOMPARE(pieces.size(), 12);
    QCOMPARE(pieces.at(piece), expected);
}

void tst_PageValues::previewImagePath_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("expected");
    // Case is kept because file names may be case-sensitive on the platform that opens the image.
    QTest::newRow("up one folder, case kept")
        << "url(../img/Back.PNG)" << "/home/a/site/css/a.html" << "/home/a/site/img/Back.PNG";
    // The wrapper is stripped in any case of its letters, together with inner blanks, quotes and a
    // trailing semicolon.
    QTest::newRow("quoted, URL in capitals, semicolon")
        << "URL( \"img/bg.gif\" );" << "/s/a.html" << "/s/img/bg.gif";
    QTest::newRow("single quotes") << "url('bg.gif')" << "/s/a.html" << "/s/bg.gif";
    // Guards against removing "url" wherever it occurs: here it is part of both the folder and the
    // file name.
    QTest::newRow("letters url in a name stay") << "url(curly/url.gif)" << "/s/a.html"
                                                << "/s/curly/url.gif";
    // An unsaved document has no folder to resolve against, so the result is empty.
    QTest::newRow("never saved") << "url(bg.gif)" << "" << "";
    // The document already lies in the root folder, so two steps up lead nowhere. The result is
    // empty, not a path cut off at the root.
    QTest::newRow("above the root") << "url(../../bg.gif)" << "/a.html" << "";
    QTest::newRow("web address") << "url(http://example.com/bg.gif)" << "/s/a.html" << "";
}

void tst_PageValues::previewImagePath()
{
    QFETCH(QString, value);
    QFETCH(QString, document);
    QFETCH(QString, expected);
    QCOMPARE(kv::PreviewImagePath(value, document), expected);
}

void tst_PageValues::previewFile()
{
    QTemporaryDir dir;
    // The hover colour ends in a character that Shift_JIS lacks. It shows that such text is
    // replaced by "?" and does not stop the page from being written.
    kv::PageValues v = valuesOf({item(kv::pvTextColor, "#333333"),
                                 item(kv::pvFontFamily, QStringLiteral("\"ＭＳ Ｐゴシック\",\"Osaka\",sans-serif")),
                                 item(kv::pvHoverColor, QStringLiteral("red\U0001F600"))});
    const QString path = kv::WritePreviewPage(dir.path(), v, QString());
    QCOMPARE(path, dir.path() + QStringLiteral("/preview.html"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    // Each piece is followed by one line break. A link sample already ends in its own, which gives
    // the blank lines between the samples, while the body rule ends at its brace and gets none.
    const QString expected = QStringLiteral(
        "<HTML>\r\n<HEAD>\r\n<TITLE>プレビュー</TITLE>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
        "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
        "<STYLE TYPE=\"text/css\">\r\n<!--\r\n\r\n"
        "SPAN.A1 { color : #0000FF; text-decoration : underline; }\r\n\r\n"
        "SPAN.A2 { color : #0000FF; text-decoration : underline; }\r\n\r\n"
        "SPAN.A3 { color : #800080; text-decoration : underline; }\r\n\r\n"
        "SPAN.A4 { color : #0000FF; text-decoration : underline; }\r\n\r\n"
        "SPAN.A5 { color : red?; text-decoration : underline; }\r\n\r\n"
        "BODY {\r\n    color : #333333 ;\r\n    font-family :\"ＭＳ Ｐゴシック\",\"Osaka\",sans-serif ;\r\n}\r\n"
        "-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n"
        "<P>\r\n[ページ全般]のプレビュー画面です。<BR>\r\n２バイト文字 : あいうえおかきくけこ安伊宇江於<BR>\r\n"
        "Alphabet : ABCDEFGHIJKLMN opqrstuvwxyz<BR>\r\nNumber : 1234567890<BR>\r\n</P>\r\n\r\n"
        "<P>\r\n<SPAN CLASS=\"A1\">リンク全般のサンプルです</SPAN><BR><BR>\r\n"
        "<SPAN CLASS=\"A2\">未参照リンクのサンプルです</SPAN><BR><BR>\r\n"
        "<SPAN CLASS=\"A3\">既参照リンクのサンプルです</SPAN><BR><BR>\r\n"
        "<SPAN CLASS=\"A4\">アクティブ状態のサンプルです</SPAN><BR><BR>\r\n"
        "<SPAN CLASS=\"A5\">オンマウス状態のサンプルです</SPAN><BR>\r\n</P>\r\n\r\n"
        "<P>\r\n注: 色に関する値が指定されていない場合は Internet Explorer "
        "の初期値を適用していますので、御利用の環境とは異なることがあります。ご了承下さい。\r\n</P>\r\n\r\n"
        "</BODY>\r\n</HTML>\r\n");
    // The expected text is encoded with the same function the page may use, so ok() first makes
    // sure that nothing in it was lost. Here the "?" is already an ordinary character.
    const kv::EncodedText sjis = kv::EncodeText(expected, 0);
    QVERIFY(sjis.ok());
    QCOMPARE(bytes, sjis.bytes);
    // Code page 932 bytes of "プレビュー" in the title.
    QVERIFY(bytes.contains(QByteArray("<TITLE>\x83\x76\x83\x8C\x83\x72\x83\x85\x81\x5B</TITLE>")));

    // Rewritten whole at the next entry.
    v[kv::pvTextColor].value.clear();
    // The colour was in the first page. Finding it again would mean that the new text had been
    // appended or the old file left in place.
    kv::WritePreviewPage(dir.path(), v, QString());
    QFile g(path);
    QVERIFY(g.open(QIODevice::ReadOnly));
    QVERIFY(!g.readAll().contains("#333333"));
}

void tst_PageValues::previewFileErrors()
{
    QTemporaryDir dir;
    // An empty folder name is refused with an exception. The next call names a folder that does
    // not exist: it must fail in the same way, not create the folder or return a path to no file.
    QVERIFY_THROWS_EXCEPTION(kv::RuntimeError, kv::WritePreviewPage(QString(), kv::PageValues(), QString()));
    QVERIFY_THROWS_EXCEPTION(kv::RuntimeError,
                             kv::WritePreviewPage(dir.path() + QStringLiteral("/missing"), kv::PageValues(), QString()));
}

QTEST_MAIN(tst_PageValues)
#include "tst_pagevalues.moc"
