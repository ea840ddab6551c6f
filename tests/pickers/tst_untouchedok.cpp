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
