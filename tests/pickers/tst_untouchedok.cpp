// Every value editor opened on a declaration from the style tree and closed
// with OK, the author touching nothing: the declaration comes back as it
// was, or with only the normalisation its editor documents.
#include "editor/designpane.h"
#include "editordriver.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QtTest>

class tst_UntouchedOk : public QObject
{
    Q_OBJECT
private slots:
    void untouched_data();
    void untouched();
};

void tst_UntouchedOk::untouched_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("written");

    auto same = [](const char *tag, const char *declaration, const char *property, const char *window) {
        QTest::newRow(tag) << QString::fromUtf8(declaration) << QString::fromUtf8(property)
                           << QString::fromUtf8(window) << QString::fromUtf8(declaration);
    };
    same("colour name", "color : red ;", "color", "dlg216Color");
    same("colour code", "color : #00FF00 !important ;", "color", "dlg216Color");
    same("transparent background", "background-color : transparent ;", "background-color", "dlg216Color");
    same("number with unit", "width : 120px ;", "width", "dlgValue");
    same("unlisted unit", "margin-top : 1.5rem ;", "margin-top", "dlgValue");
    same("keyword", "float : left ;", "float", "dlgValue");
    same("keyword outside the table", "page-break-after : avoid ;", "page-break-after", "dlgValue");
    same("bare number", "line-height : 1.5 ;", "line-height", "dlgValue");
    same("position keywords", "background-position : center top ;", "background-position", "dlg2Values");
    same("position lengths", "background-position : 10px 20% ;", "background-position", "dlg2Values");
    same("spacing", "border-spacing : 2px 4px ;", "border-spacing", "dlg2Values");
    same("four lengths", "margin : 1px 2px 3px 4px ;", "margin", "dlg4Values");
    same("one length", "padding : 5px !important ;", "padding", "dlg4Values");
    same("four-side keyword", "margin : auto ;", "margin", "dlg4Values");
    same("four colours", "border-color : #FF0000 #00FF00 #0000FF #FFFFFF ;", "border-color", "dlg4Color");
    same("one colour", "border-color : #FF0000 ;", "border-color", "dlg4Color");
    same("four styles", "border-style : solid dotted dashed double ;", "border-style", "dlg4Styles");
    same("one style", "border-style : solid ;", "border-style", "dlg4Styles");
    same("four widths", "border-width : 1px thin 2px thick ;", "border-width", "dlg4Border");
    same("one width", "border-width : medium ;", "border-width", "dlg4Border");
    same("font families", "font-family : \"ＭＳ Ｐゴシック\",Osaka,sans-serif ;", "font-family", "dlgFontFamily");
    same("background shorthand", "background : #FF0000 url(a.png) no-repeat ;", "background", "dlgBackground");
    same("border shorthand", "border : 1px solid #000000 ;", "border", "dlgBorder");
    same("border side shorthand", "border-top : thin dotted #FF0000 ;", "border-top", "dlgBorder");
    same("font shorthand", "font : bold 12pt serif ;", "font", "dlgFont");
    same("image", "background-image : url(img/a.png) ;", "background-image", "dlgImgUrl");

    // The documented normalisations: the horizontal position first, one
    // spacing for both, four sides written out, shorthands in their order.
    QTest::newRow("position, vertical first") << "background-position : top left ;" << "background-position"
                                              << "dlg2Values" << "background-position : left top ;";
    QTest::newRow("one spacing") << "border-spacing : 2px ;" << "border-spacing" << "dlg2Values"
                                 << "border-spacing : 2px 2px ;";
    QTest::newRow("two sides") << "margin : 0 auto ;" << "margin" << "dlg4Values" << "margin : 0 auto 0 auto ;";
    QTest::newRow("background parts reordered")
        << "background : #FFFFFF url(a.png) repeat-x fixed left top ;" << "background" << "dlgBackground"
        << "background : #FFFFFF url(a.png) repeat-x left top fixed ;";
    QTest::newRow("border parts reordered") << "border : solid 2px red ;" << "border" << "dlgBorder"
                                            << "border : 2px solid red ;";
    same("rgb colour", "color : rgb(255, 0, 0) ;", "color", "dlg216Color");
    same("short colour", "color : #f00 ;", "color", "dlg216Color");
    same("inherit colour", "color : inherit ;", "color", "dlg216Color");
    same("capital colour name", "background-color : Red ;", "background-color", "dlg216Color");
    same("negative number", "vertical-align : -2px ;", "vertical-align", "dlgValue");
    same("keyword auto", "width : auto !important ;", "width", "dlgValue");
    same("z-index", "z-index : 10 ;", "z-index", "dlgValue");
    same("percent position", "background-position : 50% 50% ;", "background-position", "dlg2Values");
    same("one position", "background-position : left ;", "background-position", "dlg2Values");
    same("bare zero margin", "margin : 0 ;", "margin", "dlg4Values");
    same("margin inherit", "margin : inherit ;", "margin", "dlg4Values");
    same("margin em", "margin : 1em 2em 1em 2em ;", "margin", "dlg4Values");
    same("clip", "clip : rect(1px 2px 3px 4px) ;", "clip", "dlg4Values");
    same("colours rgb", "border-color : rgb(1, 2, 3) ;", "border-color", "dlg4Color");
    same("colours names", "border-color : red blue green black ;", "border-color", "dlg4Color");
    same("styles none", "border-style : none ;", "border-style", "dlg4Styles");
    same("widths unlisted", "border-width : 1rem ;", "border-width", "dlg4Border");
    same("families with blanks", "font-family : Arial, \"Times New Roman\", serif ;", "font-family", "dlgFontFamily");
    same("families one", "font-family : serif ;", "font-family", "dlgFontFamily");
    same("background image only", "background : url(a.png) ;", "background", "dlgBackground");
    same("background none", "background : none ;", "background", "dlgBackground");
    same("background short colour", "background : #fff ;", "background", "dlgBackground");
    same("border none", "border : none ;", "border", "dlgBorder");
    same("border width only", "border : thin ;", "border", "dlgBorder");
    same("border rgb", "border-left : 1px solid rgb(0, 0, 0) ;", "border-left", "dlgBorder");
    same("font line height", "font : 12px/1.5 serif ;", "font", "dlgFont");
    same("font full", "font : italic small-caps bold 10pt \"ＭＳ ゴシック\", monospace ;", "font", "dlgFont");
    // A system font stands alone: never a size or family added to it.
    same("font caption", "font : caption ;", "font", "dlgFont");
    same("font icon", "font : icon ;", "font", "dlgFont");
    same("font menu", "font : menu ;", "font", "dlgFont");
    same("font message-box", "font : message-box ;", "font", "dlgFont");
    same("font small-caption", "font : small-caption ;", "font", "dlgFont");
    same("font status-bar", "font : status-bar ;", "font", "dlgFont");
    same("font system capitals, priority", "font : SMALL-CAPTION !important ;", "font", "dlgFont");
    same("image none", "background-image : none ;", "background-image", "dlgImgUrl");
    same("image quoted", "list-style-image : url(\"a b.png\") ;", "list-style-image", "dlgImgUrl");
    same("behavior", "behavior : url(a.htc) ;", "behavior", "dlgImgUrl");
}

void tst_UntouchedOk::untouched()
{
    QFETCH(QString, declaration);
    QFETCH(QString, property);
    QFETCH(QString, window);
    QFETCH(QString, written);
    kvtest::EditorDriver driver;
    const QString before = kvtest::stylePage("h1 { z-index : 1 ; " + declaration + " }\r\n");
    driver.hold(before);
    kvtest::WindowScript script(window, [](QDialog *d) { return kvtest::pressOk(d); });
    QVERIFY(driver.openFromTree(property));
    QCOMPARE(script.count(), 1);
    QCOMPARE(driver.pane()->Text(), kvtest::stylePage("h1 { z-index : 1 ; " + written + " }\r\n"));
    QCOMPARE(driver.boxes().count(), 0);
}

QTEST_MAIN(tst_UntouchedOk)
#include "tst_untouchedok.moc"
