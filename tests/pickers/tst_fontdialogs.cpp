// The font-family editor and the font dialog, from their real entries.
#include "core/common/mdlcss.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editor/dialogdispatch.h"
#include "mainwindow/frmmain.h"
#include "editordriver.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QDialog>
#include <QtTest>

using kvtest::stylePage;

// Each test sets up a WindowScript for a named window before opening it. The script's callback
// reads or changes the controls and closes the dialog, and the test then compares the text left in
// the pane, or in the tag box, with what it expects.
class tst_FontDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromTree_data();
    void fromTree();
    void fromValueList_data();
    void fromValueList();
    void tagStyleBox_data();
    void tagStyleBox();
    void nothingSelected();
    void cancelWritesNothing_data();
    void cancelWritesNothing();

private:
    std::unique_ptr<kvtest::EditorDriver> d;
};

namespace {
// The order of these names fixes the order of the parts in the "shown" strings, which are joined
// with "|". For dlgFont that is ten parts: style, variant, weight, size choice, size number, size
// unit, line height check, line height number, its unit, and family. Adding or moving a name here
// means changing every dlgFont row that lists them.
QString shownNames(const QString &window)
{
    return window == "dlgFont" ? QStringLiteral("cmbStyle,cmbVariant,cmbWeight,cmbSize,txtSize,cmbSizeTani,"
                                                "CheckLineHeight,txtLineHeight,cmbLineHeightTani,cmbFontFamily")
                               : QStringLiteral("cmbFontFamily");
}
} // namespace

void tst_FontDialogs::init()
{
    // Qt Test calls this before every data row, not just once per test, so each row starts with a
    // new driver and its own undo states.
    d = std::make_unique<kvtest::EditorDriver>();
}

void tst_FontDialogs::cleanup()
{
    // Dropping the driver here ends the old one before init() builds the next. The assignment in
    // init() alone would construct the new driver while the old one was still alive.
    d.reset();
}

void tst_FontDialogs::fromTree_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");  // as in the declaration
    // Written as control=value pairs separated by ";", with "click" for a check box. An empty
    // string presses OK on the controls just as they loaded.
    QTest::addColumn<QString>("steps");  // the author's changes
    QTest::addColumn<QString>("shown");  // the controls at load
    QTest::addColumn<QString>("after");  // the declaration after OK ("" = unchanged)

    const QString ff = "dlgFontFamily";
    // The row's label is not what gets written: choosing it puts a whole font list into the
    // declaration.
    QTest::newRow("family: row for a generic name")
        << ff << "font-family" << "serif" << "cmbFontFamily=ＭＳ Ｐゴシック と類似フォント" << "serif"
        << "font-family : \"ＭＳ Ｐゴシック\",\"Osaka\",sans-serif ;";
    QTest::newRow("family: mincho row writes the P font, priority kept")
        << ff << "font-family" << "serif !important" << "cmbFontFamily=ＭＳ 明朝 と類似フォント" << "serif"
        << "font-family : \"ＭＳ Ｐ明朝\",\"平成明朝\",serif !important ;";
    QTest::newRow("family: font list unchanged")
        << ff << "font-family" << "\"ＭＳ Ｐゴシック\",\"Osaka\",sans-serif" << ""
        << "\"ＭＳ Ｐゴシック\",\"Osaka\",sans-serif" << "";
    QTest::newRow("family: typed text trimmed") << ff << "font-family" << "serif" << "cmbFontFamily=Osaka "
                                                << "serif" << "font-family : Osaka ;";
    // Choosing "(未指定)" over a loaded family does not delete the declaration; the page keeps
    // "serif".
    QTest::newRow("family: (未指定) leaves it") << ff << "font-family" << "serif"
                                               << "cmbFontFamily=(未指定)" << "serif" << "";

    const QString f = "dlgFont";
    // The shorthand is taken apart into the controls: 12pt becomes "12" and "ポイント", and /150%
    // turns the line height check on with "150" and "%".
    QTest::newRow("font: every part")
        << f << "font" << "italic small-caps bold 12pt/150% \"ＭＳ Ｐゴシック\",sans-serif" << ""
        << "斜体|スモールキャピタル|太字|[数値]|12|ポイント|on|150|%|\"ＭＳ Ｐゴシック\",sans-serif" << "";
    // Parts missing from the value load as "通常", and a missing line height as off, 0 and "ポイント".
    // None of these defaults is written back, so the declaration stays as it was.
    QTest::newRow("font: size and family") << f << "font" << "12px Arial" << ""
                                           << "通常|通常|通常|[数値]|12|ピクセル|off|0|ポイント|Arial" << "";
    QTest::newRow("font: numeric weight") << f << "font" << "100 12px Arial" << ""
                                          << "通常|通常|100|[数値]|12|ピクセル|off|0|ポイント|Arial" << "";
    // The empty part between "1.5" and "serif" is the unit box: a line height without a unit must
    // not gain one.
    QTest::newRow("font: bare line height stays bare")
        << f << "font" << "bold 10pt/1.5 serif" << "" << "通常|通常|太字|[数値]|10|ポイント|on|1.5||serif" << "";
    // The keyword line height the boxes cannot show goes back as read.
    QTest::newRow("font: normal line height kept")
        << f << "font" << "12px/normal Arial" << "" << "通常|通常|通常|[数値]|12|ピクセル|off|0|ポイント|Arial"
        << "font : 12px/normal Arial ;";
    QTest::newRow("font: size keyword") << f << "font" << "x-small monospace" << ""
                                        << "通常|通常|通常|小さめ|0|ポイント|off|0|ポイント|monospace" << "";
    // The word Bold inside the quotes belongs to the family name, so the weight still loads as
    // "通常".
    QTest::newRow("font: keyword inside a quoted family")
        << f << "font" << "12px \"Arial Narrow Bold\"" << ""
        << "通常|通常|通常|[数値]|12|ピクセル|off|0|ポイント|\"Arial Narrow Bold\"" << "";
    // The unit boxes show rem as "em", yet OK without a change leaves 1.2rem/1.4rem in the page.
    // The same holds for the priority, which the family box does not show.
    QTest::newRow("font: unlisted units kept, priority")
        << f << "font" << "oblique 1.2rem/1.4rem Georgia !important" << ""
        << "oblique|通常|通常|[数値]|1.2|em|on|1.4|em|Georgia" << "";
    // Keywords and units are matched without regard to case and come back in lower case, while the
    // family name keeps its spelling. This is why OK alone changes the text here.
    QTest::newRow("font: capitals") << f << "font" << "ITALIC 12PX Arial" << ""
                                    << "斜体|通常|通常|[数値]|12|ピクセル|off|0|ポイント|Arial"
                                    << "font : italic 12px Arial ;";
    QTest::newRow("font: normals written when asked")
        << f << "font" << "12px Arial" << "CheckSyouryaku=click" << "通常|通常|通常|[数値]|12|ピクセル|off|0|ポイント|Arial"
        << "font : normal normal normal 12px Arial ;";
    // A size keyword takes the place of the number and unit: 12px gives way to x-large, although
    // the number box was not touched.
    QTest::newRow("font: size keyword and family row")
        << f << "font" << "12px Arial" << "cmbSize=大きめ;cmbFontFamily=ＭＳ 明朝 と類似フォント"
        << "通常|通常|通常|[数値]|12|ピクセル|off|0|ポイント|Arial"
        << "font : x-large \"ＭＳ Ｐ明朝\",\"平成明朝\",serif ;";
    // Size and family cannot be left out of the composed value, so a zero size falls back to
    // medium and an empty family to sans-serif.
    QTest::newRow("font: zero size is medium, family emptied")
        << f << "font" << "12px Arial" << "txtSize=0;cmbFontFamily=" << "通常|通常|通常|[数値]|12|ピクセル|off|0|ポイント|Arial"
        << "font : medium sans-serif ;";
    QTest::newRow("font: system font shown as the family")
        << f << "font" << "small-caption" << "" << "通常|通常|通常|通常|0|ポイント|off|0|ポイント|small-caption" << "";
    // Once another part changes, the system font keyword is written in the family's place, after
    // the size.
    QTest::newRow("font: system font changed composes the value")
        << f << "font" << "caption" << "cmbSize=大きめ" << "通常|通常|通常|通常|0|ポイント|off|0|ポイント|caption"
        << "font : x-large caption ;";
    // The kept rem lasts only until a unit is picked: 1.2 with "ピクセル" gives 1.2px. The emptied
    // line height unit gives a bare "/2".
    QTest::newRow("font: changed unit replaces the kept one")
        << f << "font" << "1.2rem Georgia" << "cmbSizeTani=ピクセル;CheckLineHeight=click;txtLineHeight=2;cmbLineHeightTani="
        << "通常|通常|通常|[数値]|1.2|em|off|0|ポイント|Georgia" << "font : 1.2px/2 Georgia ;";
}

void tst_FontDialogs::fromTree()
{
    QFETCH(QString, window);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    QFETCH(QString, after);
    // The spacing matters, because this exact string is searched for again when the expected page
    // is built. It must occur only once in the page, since the replacement changes every match.
    const QString declaration = property + " : " + value + " ;";
    const QString before = stylePage("p {\r\n    color : red;\r\n    " + declaration + "\r\n}\r\n");
    d->hold(before);
    // Counted after the page is loaded, so that loading it does not count as an edit.
    const int states = d->states();

    QString atLoad;
    kvtest::WindowScript script(window, [&](QDialog *dlg) {
        // Read before the steps run, so this holds what the dialog made of the declaration and not
        // what the test entered.
        atLoad = kvtest::controlTexts(dlg, shownNames(window));
        kvtest::setControls(dlg, steps);
        return kvtest::pressOk(dlg);
    });
    QVERIFY(d->openFromTree(property));
    QCOMPARE(script.count(), 1);
    QCOMPARE(atLoad, shown);
    const QString expected = after.isEmpty() ? before : QString(before).replace(declaration, after);
    QCOMPARE(d->pane()->Text(), expected);
    // Written (even unchanged): the caret stands after it; "(未指定)" writes
    // nothing and leaves the selection.
    QCOMPARE(d->pane()->SelLength() == 0, !steps.endsWith("(未指定)"));
    QCOMPARE(d->boxes().count(), 0);
    QCOMPARE(d->rebuilds(), 0);
    // A changed declaration must cost exactly one undo state, and a single undo must bring back
    // the whole page. Rows that leave the text as it was are not checked for new states.
    if (expected != before) {
        QCOMPARE(d->states(), states + 1);
        d->undo();
        QCOMPARE(d->pane()->Text(), before);
    }
}

void tst_FontDialogs::fromValueList_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("inserted"); // "" = nothing
    QTest::newRow("family row") << "dlgFontFamily" << "font-f" << "font-family" << "[文字種の指定]"
                                << "cmbFontFamily=等幅フォント" << " monospace ";
    // Untouched dialogs differ on this path: the family dialog inserts nothing, while the font
    // dialog in the next row inserts its fallback size and family.
    QTest::newRow("family not set") << "dlgFontFamily" << "font-f" << "font-family" << "[文字種の指定]" << "" << "";
    QTest::newRow("font defaults") << "dlgFont" << "font" << "font" << "[フォントの指定]" << ""
                                   << " medium sans-serif ";
    // The weight row "700(太字)" writes only the number, and the emptied unit gives "/1.5".
    QTest::newRow("font parts") << "dlgFont" << "font" << "font" << "[フォントの指定]"
                                << "cmbWeight=700(太字);cmbSize=[数値];txtSize=14;cmbSizeTani=ピクセル;"
                                   "CheckLineHeight=click;txtLineHeight=1.5;cmbLineHeightTani=;"
                                   "cmbFontFamily=ゴシック体"
                                << " 700 14px/1.5 sans-serif ";
}

void tst_FontDialogs::fromValueList()
{
    QFETCH(QString, window);
    QFETCH(QString, search);
    QFETCH(QString, property);
    QFETCH(QString, item);
    QFETCH(QString, steps);
    QFETCH(QString, inserted);
    const QString text = stylePage("p {  }\r\n");
    d->hold(text);
    QString atLoad;
    QString typed;
    int caret = 0;
    // The text and caret are taken inside the callback because the property name is already in the
    // pane when the dialog opens. The expected result is then this text plus the insertion at that
    // caret.
    kvtest::WindowScript script(window, [&](QDialog *dlg) {
        // What the author typed, with the caret after the ":".
        typed = d->pane()->Text();
        caret = d->pane()->SelStart();
        atLoad = kvtest::controlTexts(dlg, shownNames(window));
        kvtest::setControls(dlg, steps);
        return kvtest::pressOk(dlg);
    });
    // "p { " is four characters long, so the offset lands between the two spaces of the empty
    // rule.
    QVERIFY(d->openFromValueList(int(text.indexOf("p { ") + 4), search, property, item));
    QCOMPARE(script.count(), 1);
    QCOMPARE(atLoad, window == "dlgFont" ? QStringLiteral("通常|通常|通常|通常|0|ポイント|off|0|ポイント|(未指定)")
                                         : QStringLiteral("(未指定)"));
    QCOMPARE(d->pane()->Text(), QString(typed).insert(caret, inserted));
    QCOMPARE(d->pane()->SelStart(), caret + int(inserted.size()));
    // Undo must remove the inserted value alone and leave the typed property name, so the two are
    // separate undo steps.
    if (!inserted.isEmpty()) {
        d->undo();
        QCOMPARE(d->pane()->Text(), typed);
    }
}

void tst_FontDialogs::tagStyleBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("box");
    QTest::newRow("family row") << "dlgFontFamily" << "[文字種の指定]" << "cmbFontFamily=MS UI Gothic と類似フォント"
                                << "\"MS UI Gothic\",\"Osaka\",sans-serif";
    // The tag box receives the literal "(未指定)", whereas the same choice writes nothing into the
    // page.
    QTest::newRow("family not set passed on") << "dlgFontFamily" << "[文字種の指定]" << "" << "(未指定)";
    // Only style and variant are set; medium and sans-serif are the fallbacks for the two required
    // parts.
    QTest::newRow("font") << "dlgFont" << "[フォントの指定]" << "cmbStyle=斜体;cmbVariant=スモールキャピタル"
                          << "italic small-caps medium sans-serif";
}

// After a P opening on a declaration with a priority, the box still gets
// the value alone.
void tst_FontDialogs::tagStyleBox()
{
    QFETCH(QString, window);
    QFETCH(QString, item);
    QFETCH(QString, steps);
    QFETCH(QString, box);
    const QString property = window == "dlgFont" ? "font" : "font-family";
    const QString before = stylePage("p { " + property + " : serif !important ; }\r\n");
    d->hold(before);
    {
        // This first opening loads a value with "!important", so a priority kept from it would
        // show up in the tag box later. The inner block ends this script before a second one is
        // set up for the same window.
        kvtest::WindowScript first(window, [](QDialog *dlg) { return kvtest::pressOk(dlg); });
        QVERIFY(d->openFromTree(property));
    }
    // Taken after the first OK, which may itself rewrite the declaration, so the last check covers
    // the second opening only.
    const QString doc = d->pane()->Text();
    kvtest::FakeTagBox tag(property);
    kvtest::WindowScript script(window, [&](QDialog *dlg) {
        kvtest::setControls(dlg, steps);
        return kvtest::pressOk(dlg);
    });
    QVERIFY(kv::DialogDispatch::OpenTagValueEditor(item, d->main()));
    QCOMPARE(script.count(), 1);
    QCOMPARE(tag.value(), box);
    QCOMPARE(tag.rechecks, 1);
    QCOMPARE(d->pane()->Text(), doc);
}

void tst_FontDialogs::nothingSelected()
{
    const QString before = stylePage("p {  }\r\n");
    d->hold(before);
    const int at = int(before.indexOf("p { ") + 4);
    // Only the caret is placed, inside the empty rule, so there is no declaration for the dialog
    // to load or replace.
    d->pane()->setSelStart(at);
    kvtest::WindowScript script("dlgFontFamily", [](QDialog *dlg) {
        kvtest::setControls(dlg, "cmbFontFamily=Verdana");
        return kvtest::pressOk(dlg);
    });
    // The target is set by hand because the window is opened directly here. With 0 and no
    // selection, the dialog inserts a complete declaration, with property name and semicolon, and
    // not just the value.
    mdlCSS::FontFamilyTarget = 0;
    kv::openWindow("dlgFontFamily", d->main());
    QCOMPARE(d->pane()->Text(), QString(before).insert(at, "font-family : Verdana ;"));

    // A code the editor does not list writes nothing.
    mdlCSS::FontTarget = 7;
    kvtest::WindowScript font("dlgFont", [](QDialog *dlg) { return kvtest::pressOk(dlg); });
    // The dialog still reports Accepted for the unlisted code, so the return value does not tell
    // whether anything was written. The page keeps just the Verdana declaration from the first
    // opening.
    QCOMPARE(kv::openWindow("dlgFont", d->main()), int(QDialog::Accepted));
    QCOMPARE(d->pane()->Text(), QString(before).insert(at, "font-family : Verdana ;"));
}

void tst_FontDialogs::cancelWritesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("steps");
    QTest::newRow("family") << "dlgFontFamily" << "font-family" << "cmbFontFamily=明朝体";
    QTest::newRow("font") << "dlgFont" << "font" << "cmbSize=大きめ";
}

void tst_FontDialogs::cancelWritesNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, property);
    QFETCH(QString, steps);
    const QString before = stylePage("p { " + property + " : 12px Arial ; }\r\n");
    d->hold(before);
    const int states = d->states();
    kvtest::WindowScript script(window, [&](QDialog *dlg) {
        // The controls are changed before cancelling; otherwise an unchanged page would not show
        // that the edits were dropped.
        kvtest::setControls(dlg, steps);
        return kvtest::clickButton(dlg, "CancelButton");
    });
    QVERIFY(d->openFromTree(property));
    QCOMPARE(script.count(), 1);
    QCOMPARE(d->pane()->Text(), before);
    // Equal text is not enough: a cancelled dialog must not leave an extra undo state either.
    QCOMPARE(d->states(), states);
}

QTEST_MAIN(tst_FontDialogs)
#include "tst_fontdialogs.moc"
