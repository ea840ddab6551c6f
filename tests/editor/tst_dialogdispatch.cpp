/*
 * Checks which window the editor opens for a CSS property, a selector or a bracketed value item,
 * and which codes are in the shared mdlCSS variables when it opens. Recording functions take the
 * place of the real dialogs in the window registry, so a click ends in a note of the window name,
 * the codes and the busy cursor. The codes are found by setting the variables to -7 before a click
 * and listing those that differ afterwards. The preset and the openers must therefore both be in
 * place before the dispatch is called.
 */
#include "core/common/busycursor.h"
#include "core/values/dispatchtable.h"
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/values/valuetable.h"
#include "core/values/valuetarget.h"
#include "editor/dialogdispatch.h"
#include "editor/inputsupport.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QDialog>
#include <QSet>
#include <QtTest>

namespace {
// Every target variable, as "name=value" for the ones that differ from -7.
QString targets()
{
    // The order here fixes the order of the words in the result, and the expected strings in the
    // data tables follow it: ValueTarget comes before ValuePropCode, and that before
    // ValueUnitMode. Moving an entry breaks the rows that expect more than one code.
    const std::pair<const char *, int *> vars[] = {
        {"ColorTarget", &mdlCSS::ColorTarget},       {"FourColorTarget", &mdlCSS::FourColorTarget},
        {"FourValueTarget", &mdlCSS::FourValueTarget}, {"FourStyleTarget", &mdlCSS::FourStyleTarget},
        {"FourBorderTarget", &mdlCSS::FourBorderTarget}, {"ValueTarget", &mdlCSS::ValueTarget},
        {"ValuePropCode", &mdlCSS::ValuePropCode},   {"ValueUnitMode", &mdlCSS::ValueUnitMode},
        {"TwoValueTarget", &mdlCSS::TwoValueTarget}, {"TwoValueMode", &mdlCSS::TwoValueMode},
        {"ImgUrlTarget", &mdlCSS::ImgUrlTarget},     {"BackgroundTarget", &mdlCSS::BackgroundTarget},
        {"BorderTarget", &mdlCSS::BorderTarget},     {"FontTarget", &mdlCSS::FontTarget},
        {"FontFamilyTarget", &mdlCSS::FontFamilyTarget},
    };
    QStringList out;
    // A variable still at -7 counts as not written. If ColorTarget is 40 and the rest are
    // untouched, the result is "ColorTarget=40"; if nothing was written, it is an empty string.
    for (const auto &[name, var] : vars)
        if (*var != -7)
            out << QString::fromLatin1(name) + u'=' + QString::number(*var);
    return out.join(u' ');
}

// Marks the variables that targets() reads as not written. Both lists must hold the same
// variables: one listed only in targets() would show a leftover value from an earlier step, and
// one listed only here would go unreported.
void presetTargets()
{
    for (int *v : {&mdlCSS::ColorTarget, &mdlCSS::FourColorTarget, &mdlCSS::FourValueTarget,
                   &mdlCSS::FourStyleTarget, &mdlCSS::FourBorderTarget, &mdlCSS::ValueTarget,
                   &mdlCSS::ValuePropCode, &mdlCSS::ValueUnitMode, &mdlCSS::TwoValueTarget,
                   &mdlCSS::TwoValueMode, &mdlCSS::ImgUrlTarget, &mdlCSS::BackgroundTarget,
                   &mdlCSS::BorderTarget, &mdlCSS::FontTarget, &mdlCSS::FontFamilyTarget})
        *v = -7;
}

// The windows that get a recording opener, the value dialogs first and the wizards from "dlgMenu"
// on. A window that a data row expects must be listed here, or its opening leaves no entry in
// m_opened and the row fails.
const QStringList kWindows{"dlg216Color", "dlg4Color", "dlg4Styles", "dlg4Border", "dlg4Values",
                           "dlg2Values", "dlgValue", "dlgImgUrl", "dlgFontFamily", "dlgBackground",
                           "dlgBorder", "dlgFont", "dlgMenu", "dlgTable", "dlgBox", "dlgList",
                           "dlgInline", "dlgColumn", "dlgPage", "dlgScrollBar"};
} // namespace

class tst_DialogDispatch : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each data row, not just around each function, so no
    // row sees the codes or openings of the row before it.
    void init();
    void cleanup();
    void tablesCoverTheLists();
    void propertyDialog_data();
    void propertyDialog();
    void propertyWithoutDialog();
    void goneDeclarationOpensNothing();
    void wizard_data();
    void wizard();
    void valueItems_data();
    void valueItems();

private:
    // Registers a recording opener for every window of the dispatch.
    void recordOpenings();
    // The window names in the order they opened. Comparing the whole list with one name also
    // catches a window that opened twice.
    QStringList m_opened;
    // This and m_busyAtOpen are written only when an opener runs and are not reset by init().
    // Check m_opened first, because without an opening they still hold the values of an earlier
    // row.
    QString m_codesAtOpen;
    bool m_busyAtOpen = false;
    // Owns the buffer that mdlCSS::rtxDesign points to during a test.
    std::unique_ptr<kv::PlainEditBuffer> m_buffer;
};

void tst_DialogDispatch::init()
{
    // The reset comes first, so that it cannot undo the buffer pointer and the -7 presets set
    // below.
    kvtest::resetSharedState();
    m_buffer = std::make_unique<kv::PlainEditBuffer>(QStringLiteral("p { color : red ; }"));
    mdlCSS::rtxDesign = m_buffer.get();
    m_opened.clear();
    presetTargets();
}

void tst_DialogDispatch::cleanup()
{
    // The shared pointer does not own the buffer, so it is cleared here, before the next init()
    // replaces m_buffer and destroys the old one.
    mdlCSS::rtxDesign = nullptr;
    kvtest::resetSharedState();
}

void tst_DialogDispatch::recordOpenings()
{
    for (const QString &w : kWindows)
        kv::registerWindow(w, [this, w](QWidget *) {
            m_opened << w;
            // Taken inside the opener, so the comparison proves that the codes were stored before
            // the window opened and not just by the end of the click.
            m_codesAtOpen = targets();
            m_busyAtOpen = kv::BusyCursorShown();
            return int(QDialog::Accepted);
        });
}

// The 96 property names are exactly the property list, each once; the
// bracketed items exactly the value list's editor labels.
void tst_DialogDispatch::tablesCoverTheLists()
{
    QStringList names;
    for (const kv::DialogRow &r : kv::DialogRows())
        names << kv::RowNames(r.properties);
    QCOMPARE(names.size(), 96);
    // A set drops duplicates, so 96 names in the list and 96 in the set mean that no property
    // stands in two rows.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 96);
    QStringList sorted = names;
    // Both sides are sorted because the rows are grouped by dialog while the property list has its
    // own order. The value labels further down are compared unsorted, so there the order counts
    // too.
    sorted.sort();
    QStringList items = kv::InputSupport::PropertyItems();
    items.sort();
    QCOMPARE(sorted, items);

    QStringList labels;
    for (const kv::ValueItemRow &r : kv::ValueItemRows())
        labels << QString::fromUtf16(r.label);
    QCOMPARE(labels, kv::ValueEditorLabels());
}

void tst_DialogDispatch::propertyDialog_data()
{
    // The codes column is the exact output of targets(). A variable missing from it must stay
    // untouched: text-indent expects "ValueTarget=3 ValueUnitMode=1", so a write to ValuePropCode
    // would fail that row.
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("codes");
    QTest::newRow("color") << "color" << "dlg216Color" << "ColorTarget=40";
    QTest::newRow("Color in capitals") << "Color" << "dlg216Color" << "ColorTarget=40";
    QTest::newRow("background-color") << "background-color" << "dlg216Color" << "ColorTarget=41";
    QTest::newRow("border-top-color") << "border-top-color" << "dlg216Color" << "ColorTarget=41";
    QTest::newRow("scrollbar-darkshadow-color") << "scrollbar-darkshadow-color" << "dlg216Color" << "ColorTarget=41";
    QTest::newRow("border-color") << "border-color" << "dlg4Color" << "FourColorTarget=3";
    QTest::newRow("border-top") << "border-top" << "dlgBorder" << "BorderTarget=0";
    QTest::newRow("border-top-width") << "border-top-width" << "dlgValue"
                                      << "ValueTarget=1 ValuePropCode=0 ValueUnitMode=0";
    // "-": the unit keeps its last writer's value.
    QTest::newRow("border-top-style") << "border-top-style" << "dlgValue" << "ValueTarget=2 ValuePropCode=2";
    QTest::newRow("layout-grid-char") << "layout-grid-char" << "dlgValue"
                                      << "ValueTarget=1 ValuePropCode=18 ValueUnitMode=0";
    QTest::newRow("text-indent") << "text-indent" << "dlgValue" << "ValueTarget=3 ValueUnitMode=1";
    QTest::newRow("z-index") << "z-index" << "dlgValue" << "ValueTarget=1 ValuePropCode=41 ValueUnitMode=2";
    QTest::newRow("page-break-before") << "page-break-before" << "dlgValue" << "ValueTarget=2 ValuePropCode=42";
    QTest::newRow("background-position") << "background-position" << "dlg2Values" << "TwoValueTarget=5 TwoValueMode=9";
    QTest::newRow("border-spacing") << "border-spacing" << "dlg2Values" << "TwoValueTarget=7 TwoValueMode=10";
    QTest::newRow("list-style-image") << "list-style-image" << "dlgImgUrl" << "ImgUrlTarget=1";
    QTest::newRow("behavior") << "behavior" << "dlgImgUrl" << "ImgUrlTarget=11";
    QTest::newRow("clip") << "clip" << "dlg4Values" << "FourValueTarget=21";
    QTest::newRow("padding") << "padding" << "dlg4Values" << "FourValueTarget=11";
    QTest::newRow("font") << "font" << "dlgFont" << "FontTarget=0";
    QTest::newRow("font-family") << "font-family" << "dlgFontFamily" << "FontFamilyTarget=0";
}

void tst_DialogDispatch::propertyDialog()
{
    QFETCH(QString, node);
    QFETCH(QString, window);
    QFETCH(QString, codes);
    recordOpenings();
    kvtest::MsgBoxScript boxes;
    int reselected = 0;
    // The callback reports whether the declaration could be selected again. It must be called
    // exactly once per click, and returning true lets the dispatch go on to the window.
    kv::DialogDispatch::mnuDialog_Click(node, [&] { ++reselected; return true; });
    QCOMPARE(m_opened, QStringList{window});
    QCOMPARE(m_codesAtOpen, codes);
    QCOMPARE(reselected, 1);
    // The node text is kept as it was passed in: "Color" finds the same row as "color" but is
    // stored with its capital letter.
    QCOMPARE(kv::PropertyNodeText, node);
    QCOMPARE(boxes.count(), 0);

    // A window not built yet: the codes are stored, nothing opens.
    kv::clearWindowRegistry();
    // The codes from the first click are wiped, so the comparison below sees only what the second
    // click wrote.
    presetTargets();
    kv::DialogDispatch::mnuDialog_Click(node, [] { return true; });
    QCOMPARE(targets(), codes);
    QCOMPARE(boxes.count(), 0);
}

void tst_DialogDispatch::propertyWithoutDialog()
{
    recordOpenings();
    kvtest::MsgBoxScript boxes;
    // A prefixed name, a misspelt one and an empty one take the same path: one message box for
    // each click, no window, no code written and the text left alone.
    for (const QString &node : {QStringLiteral("-moz-opacity"), QStringLiteral("colour"), QString()}) {
        kv::DialogDispatch::mnuDialog_Click(node, [] { return true; });
        QCOMPARE(boxes.last().text, QStringLiteral("対応するダイアログはありません."));
        QCOMPARE(boxes.last().title, QStringLiteral("ダイアログの呼び出し"));
        QCOMPARE(boxes.last().style, int(kv::vbInformation));
    }
    QCOMPARE(boxes.count(), 3);
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(targets(), QString());
    QCOMPARE(m_buffer->Text(), QStringLiteral("p { color : red ; }"));
}

void tst_DialogDispatch::goneDeclarationOpensNothing()
{
    recordOpenings();
    kvtest::MsgBoxScript boxes;
    // "color" does have a dialog, so the false from the callback is the only reason to stop here.
    // The dispatch then stays silent: it shows no message box and leaves the codes at -7.
    kv::DialogDispatch::mnuDialog_Click(QStringLiteral("color"), [] { return false; });
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(targets(), QString());
}

void tst_DialogDispatch::wizard_data()
{
    // An empty window column means that no wizard fits and the message box is expected. Small
    // differences decide: "html,body" opens dlgScrollBar but "html, body" with a blank opens
    // nothing, and "td#n" belongs to dlgTable while "tr.x" has no wizard.
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("window");
    QTest::newRow("div.menu2 before div.") << "div.menu2" << "dlgMenu";
    QTest::newRow("a.menu1:hover") << "a.menu1:hover" << "dlgMenu";
    QTest::newRow("a:hover") << "a:hover" << "dlgPage";
    QTest::newRow("a.external") << "a.external" << "";
    QTest::newRow("DIV.Box") << "DIV.Box" << "dlgBox";
    QTest::newRow("caption") << "caption" << "dlgTable";
    QTest::newRow("caption.x") << "caption.x" << "dlgTable";
    QTest::newRow("caption#y") << "caption#y" << "dlgTable";
    QTest::newRow("table") << "table" << "dlgTable";
    QTest::newRow("table.x") << "table.x" << "dlgTable";
    QTest::newRow("tr.x") << "tr.x" << "";
    QTest::newRow("html,body") << "html,body" << "dlgScrollBar";
    QTest::newRow("html, body") << "html, body" << "";
    QTest::newRow("#cmain") << "#cmain" << "dlgColumn";
    QTest::newRow("#CHeader") << "#CHeader" << "dlgColumn";
    QTest::newRow("#main") << "#main" << "";
    QTest::newRow("group h1, h2") << "h1, h2" << "";
    QTest::newRow("descendant ul li") << "ul li" << "";
    QTest::newRow("h6#x") << "h6#x" << "dlgBox";
    QTest::newRow("ol.steps") << "ol.steps" << "dlgList";
    QTest::newRow("strong#s") << "strong#s" << "dlgInline";
    QTest::newRow("blockquote") << "blockquote" << "dlgBox";
    QTest::newRow("td#n") << "td#n" << "dlgTable";
    QTest::newRow("body") << "body" << "dlgPage";
}

void tst_DialogDispatch::wizard()
{
    QFETCH(QString, selector);
    QFETCH(QString, window);
    recordOpenings();
    kvtest::MsgBoxScript boxes;
    // Selects the five characters of "color" in the buffer, so that both branches below can tell
    // from the selection length whether the click dropped the selection.
    m_buffer->setSelStart(4);
    m_buffer->setSelLength(5);
    kv::DialogDispatch::mnuWizard_Click(selector);
    QVERIFY(!kv::BusyCursorShown());
    // Wizards take no target codes, so all the variables must still be at -7, whether or not a
    // window opened.
    QCOMPARE(targets(), QString());
    if (window.isEmpty()) {
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("対応するウィザードはありません."));
        QCOMPARE(boxes.last().title, QStringLiteral("ウィザードの呼び出し"));
        QCOMPARE(boxes.last().style, int(kv::vbInformation));
        // The rule the click selected is deselected; the caret stays.
        QCOMPARE(m_buffer->SelStart(), 4);
        QCOMPARE(m_buffer->SelLength(), 0);
    } else {
        QCOMPARE(m_opened, QStringList{window});
        // The busy cursor must be showing while the wizard opens and, by the check above, be gone
        // once the click returns.
        QVERIFY(m_busyAtOpen);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(m_buffer->SelLength(), 5);
        // A wizard not built yet leaves no busy cursor behind.
        kv::clearWindowRegistry();
        kv::DialogDispatch::mnuWizard_Click(selector);
        QVERIFY(!kv::BusyCursorShown());
    }
}

void tst_DialogDispatch::valueItems_data()
{
    // The tag column holds the list column's target plus 100, as in ColorTarget 50 and 150, which
    // tells the window where its result goes. Only the target shifts: TwoValueMode stays at 9 or
    // 10 in both columns.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("tag");
    QTest::newRow("number") << "[数値の指定]" << "dlgValue" << "ValueTarget=0" << "ValueTarget=100";
    QTest::newRow("colour") << "[色の指定]" << "dlg216Color" << "ColorTarget=50" << "ColorTarget=150";
    QTest::newRow("text colour") << "[文字色の指定]" << "dlg216Color" << "ColorTarget=51" << "ColorTarget=151";
    QTest::newRow("border colours") << "[枠線色の指定]" << "dlg4Color" << "FourColorTarget=10" << "FourColorTarget=110";
    QTest::newRow("image") << "[画像の指定]" << "dlgImgUrl" << "ImgUrlTarget=0" << "ImgUrlTarget=100";
    QTest::newRow("styles") << "[スタイルの指定]" << "dlg4Styles" << "FourStyleTarget=2" << "FourStyleTarget=102";
    QTest::newRow("widths") << "[枠線の太さ指定]" << "dlg4Border" << "FourBorderTarget=1" << "FourBorderTarget=101";
    QTest::newRow("box") << "[余白の指定]" << "dlg4Values" << "FourValueTarget=9" << "FourValueTarget=109";
    QTest::newRow("position") << "[位置の指定]" << "dlg2Values" << "TwoValueTarget=4 TwoValueMode=9"
                              << "TwoValueTarget=104 TwoValueMode=9";
    QTest::newRow("spacing") << "[間隔の指定]" << "dlg2Values" << "TwoValueTarget=6 TwoValueMode=10"
                             << "TwoValueTarget=106 TwoValueMode=10";
    QTest::newRow("script") << "[スクリプト指定]" << "dlgImgUrl" << "ImgUrlTarget=10" << "ImgUrlTarget=110";
    QTest::newRow("rectangle") << "[矩形の指定]" << "dlg4Values" << "FourValueTarget=20" << "FourValueTarget=120";
    QTest::newRow("background") << "[背景の指定]" << "dlgBackground" << "BackgroundTarget=1" << "BackgroundTarget=101";
    QTest::newRow("border") << "[枠線の指定]" << "dlgBorder" << "BorderTarget=1" << "BorderTarget=101";
    QTest::newRow("font") << "[フォントの指定]" << "dlgFont" << "FontTarget=1" << "FontTarget=101";
    QTest::newRow("font family") << "[文字種の指定]" << "dlgFontFamily" << "FontFamilyTarget=1" << "FontFamilyTarget=101";
}

void tst_DialogDispatch::valueItems()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, list);
    QFETCH(QString, tag);
    recordOpenings();
    QVERIFY(kv::DialogDispatch::OpenValueListEditor(item));
    QCOMPARE(m_opened, QStringList{window});
    QCOMPARE(m_codesAtOpen, list);

    // Both records start afresh, so the window and codes checked next come from the tag editor
    // call and not from the list call above.
    m_opened.clear();
    presetTargets();
    const bool opens = kv::DialogDispatch::OpenTagValueEditor(item, nullptr);
    QCOMPARE(opens, !tag.isEmpty());
    QCOMPARE(m_opened, opens ? QStringList{window} : QStringList{});
    QCOMPARE(targets(), tag);

    // Not bracketed, or not exactly: inserted by the list itself.
    QVERIFY(!kv::DialogDispatch::OpenValueListEditor(item.mid(1)));
    QVERIFY(!kv::DialogDispatch::OpenValueListEditor(QStringLiteral("red")));
}

QTEST_MAIN(tst_DialogDispatch)
#include "tst_dialogdispatch.moc"
