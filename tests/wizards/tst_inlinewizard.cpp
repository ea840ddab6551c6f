/*
 * Opens the inline-element wizard from the main window, drives it with short textual steps and
 * checks what it leaves in the document, on the clipboard and in message boxes. A test first puts
 * a document into the editor with hold(), then passes its steps to run(), which installs scripts
 * for the wizard and the two dialogs it can open. Control texts noted on the way gather in m_seen,
 * which the test compares once the wizard has closed. init() has to reset the wizard's static
 * members, the driver, m_seen and the clipboard first, since all of these would carry over from
 * one data row to the next.
 */
#include "core/common/mdlcss.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "platform/windowregistry.h"
#include "testsupport.h"
#include "wizards/dlginline.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

using kv::dlgInline;

namespace {

// The closing "-->" follows the rules directly, so a non-empty argument has to end with its own
// line break. An empty argument gives a style block with nothing between its comment marks, which
// the rows creating a first rule use.
QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// Text of the box expected after a skeleton went to the clipboard; finish() compares it in full,
// line break included.
const QString kStored = QStringLiteral("クリップボードにインラインタグを格納しました.\r\n"
                                       "必要に応じてHTMLのBODYタグ内に「貼り付け」て下さい.");

} // namespace

// QtTest calls init() and cleanup() around each data row, so a row can rely on a fresh editor and
// an empty m_seen, but not on anything an earlier row did.
class tst_InlineWizard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void entries_data();
    void entries();
    void finish_data();
    void finish();
    void cancelWritesNothing();
    void controls();

private:
    // A kind of 0 stands for an HTML page and 1 for a style sheet in the rows below.
    void hold(const QString &text, int kind);
    void run(const QString &entry, const QStringList &steps);

    std::unique_ptr<kvtest::EditorDriver> m_driver;
    QTemporaryDir m_site; // the folder of a saved document
    // Notes of the "texts", "enabled" and "pick" steps in the order they ran; the expected lists
    // depend on that order.
    QStringList m_seen;
};

void tst_InlineWizard::init()
{
    // The members are reached without an instance, so they outlive a closed dialog. Without this
    // reset the selector or colours of one row could show up in the next.
    dlgInline::members() = {};
    m_driver = std::make_unique<kvtest::EditorDriver>();
    m_seen.clear();
    // The clipboard belongs to the whole application, and many rows expect it to be empty at the
    // end; text left by an earlier row would make them fail.
    QGuiApplication::clipboard()->clear();
}

void tst_InlineWizard::cleanup()
{
    // Runs after a failed row too, so the editor of one row is gone before init() builds the next.
    m_driver.reset();
}

void tst_InlineWizard::hold(const QString &text, int kind)
{
    // The file name has to suit the kind: index.html for 0, a.css otherwise. Both lie in the
    // temporary folder, which is removed along with the test object.
    m_driver->holdAs(text, kind, m_site.filePath(kind == 0 ? QStringLiteral("index.html") : QStringLiteral("a.css")));
}

// Steps: "next", "back", "set <controls>", "texts <names>", "enabled <names>",
// "pick <button>" (the colour picker notes what it showed and whether it
// offered "transparent", then takes red, or "transparent" when offered),
// "newclass <クラス|ID> <name>", "type <name> <keys>",
// "spin <name> <up|down> <times>".
void tst_InlineWizard::run(const QString &entry, const QStringList &steps)
{
    // The scripts are locals set up before openWizard() is called, so they are in place for the
    // dialogs that open during that call and are gone when run() returns.
    kvtest::WindowScript color("dlg216Color", [this](QDialog *p) {
        auto *transparent = kvtest::child<QPushButton>(p, QStringLiteral("cmdTransparent"));
        // Noted before a colour is taken, so the entry holds the colour the picker was opened
        // with. For a text colour of #00F it reads "picker #00F opaque owner=dlgInline".
        m_seen << QStringLiteral("picker %1 %2 owner=%3")
                      .arg(kvtest::controlTexts(p, QStringLiteral("lblColorHex")),
                           transparent->isEnabled() ? QStringLiteral("transparent") : QStringLiteral("opaque"),
                           p->parentWidget() ? p->parentWidget()->objectName() : QString());
        // The enabled state of the button decides the choice: a background picker yields
        // "transparent", a text colour picker yields cell 0, which the rows expect back as
        // #FF0000.
        if (transparent->isEnabled())
            transparent->click();
        else
            QTest::mouseClick(kvtest::child<kv::ColorSwatch>(p, "picColor(0)"), Qt::LeftButton);
        return kvtest::pressOk(p);
    });
    // Filled by the "newclass" step and read by the script below through references, so both have
    // to be declared before it and outlive it.
    QString corI;
    QString name;
    kvtest::WindowScript newName("dlgNewClassName", [&](QDialog *d) {
        kvtest::setControls(d, QStringLiteral("cmbCorI=") + corI);
        QTest::keyClicks(kvtest::child<QLineEdit>(d, QStringLiteral("txtNewClassName")), name);
        return kvtest::pressOk(d);
    });
    // The cast relies on the script being bound to the window name "dlgInline". The steps run
    // inside the open dialog, and the value returned becomes the outcome of the script.
    kvtest::WindowScript script("dlgInline", [&](QDialog *d) {
        auto *w = static_cast<dlgInline *>(d);
        for (const QString &step : steps) {
            // The "next" on the last page closes the wizard; steps listed after it are dropped
            // instead of being sent to a hidden window.
            if (!w->isVisible())
                break;
            // The verb is the text before the first space and the rest stays whole, so "set
            // cmbSelector=汎用 span" gives "set" and "cmbSelector=汎用 span" with its inner space
            // kept.
            const QString verb = step.section(u' ', 0, 0);
            const QString arg = step.section(u' ', 1);
            if (verb == QLatin1String("next")) {
                kvtest::clickButton(w, QStringLiteral("cmdNext"));
            } else if (verb == QLatin1String("back")) {
                kvtest::clickButton(w, QStringLiteral("cmdBack"));
            } else if (verb == QLatin1String("set")) {
                kvtest::setControls(w, arg);
            } else if (verb == QLatin1String("texts")) {
                m_seen << kvtest::controlTexts(w, arg);
            } else if (verb == QLatin1String("enabled")) {
                // One digit per name in the order given: "enabled cmdNewClass,cmdNext" with the
                // first disabled and the second enabled notes "01".
                QString on;
                for (const QString &n : arg.split(u','))
                    on += kvtest::child<QWidget>(w, n)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
                m_seen << on;
            } else if (verb == QLatin1String("pick")) {
                kvtest::child<QPushButton>(w, arg)->click();
            } else if (verb == QLatin1String("newclass")) {
                // Both values have to be stored before the button is clicked, because the click
                // opens the name dialog and its script reads them at once.
                corI = arg.section(u' ', 0, 0);
                name = arg.section(u' ', 1);
                kvtest::clickButton(w, QStringLiteral("cmdNewClass"));
            } else if (verb == QLatin1String("type")) {
                QTest::keyClicks(kvtest::child<QWidget>(w, arg.section(u' ', 0, 0)), arg.section(u' ', 1));
            } else if (verb == QLatin1String("spin")) {
                // Clicks the real arrow buttons, so the range limits apply as they would for a
                // user. "spin UpVAlign down 200" means 200 clicks on the lower arrow, far more
                // than the range holds.
                auto *spin = kvtest::child<kv::SpinBuddy>(w, arg.section(u' ', 0, 0));
                QToolButton *b = arg.section(u' ', 1, 1) == QLatin1String("up") ? spin->upButton() : spin->downButton();
                for (int i = arg.section(u' ', 2, 2).toInt(); i > 0; --i)
                    b->click();
            }
        }
        // A wizard still open is cancelled, which lets a test end its steps halfway. One that a
        // step has closed reports the result it already has.
        return w->isVisible() ? kvtest::clickButton(w, QStringLiteral("CancelButton")) : w->result();
    });
    kv::frmMain *main = m_driver->main();
    kvtest::openWizard(main, entry, main->mnuInline, QStringLiteral("Inline"));
    // Proves that the wizard came up exactly once. Without it, a test expecting an unchanged
    // document would pass even if nothing had opened.
    QCOMPARE(script.count(), 1);
}

void tst_InlineWizard::entries_data()
{
    // The value goes to openWizard() as it is. The three tree rows name selectors, which have to
    // match rules in the page that entries() holds.
    QTest::addColumn<QString>("entry");
    QTest::newRow("menu") << "menu";
    QTest::newRow("toolbar") << "toolbar";
    QTest::newRow("tree: span.x") << "span.x";
    QTest::newRow("tree: em#y") << "em#y";
    QTest::newRow("tree: strong") << "strong";
}

// Whatever opened it, the wizard starts on its first page with nothing chosen.
void tst_InlineWizard::entries()
{
    QFETCH(QString, entry);
    hold(page("span.x { color : red ; }\r\nem#y { color : red ; }\r\nstrong { color : red ; }\r\n"), 0);
    run(entry, {"texts lblPageCount,cmbSelector,cmbClassName,LabelHint",
                "enabled cmbClassName,cmdNewClass,cmdNext,cmdBack,OptionTag(2)"});
    // The first entry joins the four texts with "|", the second has one digit for each of the five
    // controls. Opening from the tree on span.x gives the same start as the menu: no selector
    // taken over, and both navigation buttons disabled.
    QCOMPARE(m_seen, (QStringList{"1/2|(選択して下さい)|(未指定)|適用する「インライン要素」を選択後、クラス/ID を指定して下さい. \n"
                                  "(クラス/IDなし)を指定すると、選択されたインライン要素すべてにスタイルが適用されます.",
                                  "00000"}));
}

void tst_InlineWizard::finish_data()
{
    // "after" and "seen" are looked up by name through QTEST in finish(), so renaming a column
    // here means changing it there as well.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("seen");

    // The order of these names is the order of the pieces between "|" in the "seen" column; a name
    // added or moved shifts the expected texts.
    const QString shown = "texts cmbFontSizeKeyWord,txtFontSize,cmbFontSize,cmbFontWeight,cmbFontStyle,"
                          "CheckLineHeight,txtLineHeight,cmbLineHeight,cmbTextDeco,cmbValignKW,txtVAlign,cmbVAlign";

    // SPAN.A is found as .A under span and comes back as span.A, with its properties in the
    // wizard's own order. LARGE shows as a caption and is written as "large", still with its
    // priority, and 1.5EM splits into 1.5 and em. The colour is written back as read, so "Red"
    // keeps its capital.
    QTest::newRow("keywords in capitals written in lower case, priorities kept")
        << page("SPAN.A { Color : Red ; FONT-SIZE : LARGE !important ; font-weight : BOLD ; font-style : ITALIC ; "
                "text-decoration : LINE-THROUGH ; vertical-align : SUPER ; line-height : 1.5EM ; }\r\n")
        << 0 << QStringList{"set cmbSelector=汎用 span", "set cmbClassName=.A", "next", shown, "next"}
        << page("span.A {\r\n    color : Red ;\r\n    font-size : large !important ;\r\n    font-weight : bold ;\r\n"
                "    font-style : italic ;\r\n    line-height : 1.5em ;\r\n    text-decoration : line-through ;\r\n"
                "    vertical-align : super ;\r\n}\r\n")
        << QString()
        << QStringList{"やや大きめ|0|ポイント|太字|斜体(italic)|on|1.5|em|取消線|上付文字|0|ポイント"};

    // None of these values has an entry in the lists, so the controls show their unset texts, and
    // an unticked line height leaves its three controls disabled ("000"). Finishing untouched must
    // still write each value back, with text-align after the properties the wizard edits.
    QTest::newRow("values outside the tables kept as read, text-align kept")
        << page("span { line-height : normal ; font-size : inherit ; font-weight : 650 ; text-align : center ; "
                "font-family : \"A B\", serif ; text-decoration : blink ; vertical-align : text-top ; "
                "color : inherit !important ; }\r\n")
        << 0 << QStringList{"set cmbSelector=汎用 span", "set cmbClassName=(クラス/IDなし)", "next", shown,
                            "texts cmbFontFamily,lblFontColor", "enabled txtLineHeight,UpLineHeight,cmbLineHeight", "next"}
        << page("span {\r\n    color : inherit !important ;\r\n    font-family : \"A B\", serif ;\r\n"
                "    font-size : inherit ;\r\n    font-weight : 650 ;\r\n    line-height : normal ;\r\n"
                "    text-decoration : blink ;\r\n    vertical-align : text-top ;\r\n    text-align : center ;\r\n}\r\n")
        << QString()
        << QStringList{"(指定なし)|0|ポイント|(指定なし)|(指定なし)|off|0|ポイント|(指定なし)|(指定なし)|0|ポイント",
                       "\"A B\", serif|inherit", "000"};

    // A control that was changed wins over the value kept behind it. The unit is kept separately:
    // 2rem with 3 typed over the number becomes 3rem. Ticking the line height over "normal" starts
    // from 0 in the first unit, giving 0pt, and the cleared colour vanishes from the rule.
    QTest::newRow("changed controls replace what was kept")
        << page("em.x { line-height : normal ; font-weight : 650 ; vertical-align : text-top ; font-size : 2rem ; "
                "color : red ; }\r\n")
        << 0 << QStringList{"set cmbSelector=強調 em", "set cmbClassName=.x", "next", "pick cmdFontColorClear",
                            "set CheckLineHeight=click;cmbFontWeight=通常;cmbValignKW=下付文字;txtFontSize=3", "next"}
        << page("em.x {\r\n    font-size : 3rem ;\r\n    font-weight : normal ;\r\n    line-height : 0pt ;\r\n"
                "    vertical-align : sub ;\r\n}\r\n")
        << QString() << QStringList{};

    // Selecting .b and then .a reads the controls twice, once for each word order and once with a
    // double space between the words. Only the class selected last is rewritten, in the order
    // "overline underline"; the rule of .b keeps its one-line form.
    QTest::newRow("上下線 read from either order")
        << page("em.a { text-decoration : Underline  Overline ; }\r\nem.b { text-decoration : overline underline ; }\r\n")
        << 0 << QStringList{"set cmbSelector=強調 em", "set cmbClassName=.b", "texts cmbTextDeco",
                            "set cmbClassName=.a", "texts cmbTextDeco", "next", "next"}
        << page("em.a {\r\n    text-decoration : overline underline ;\r\n}\r\nem.b { text-decoration : overline underline ; }\r\n")
        << QString() << QStringList{"上下線", "上下線"};

    // Passing through .a loads its !important marks, and choosing .b has to clear them again, or
    // green and 1.5 would be written with a priority. A line height without a unit leaves the unit
    // list empty, hence "1.5|".
    QTest::newRow("priority of an earlier class not inherited")
        << page("strong.a { color : blue !important ; line-height : 1.5 !important ; }\r\n"
                "strong.b { color : green ; line-height : 1.5 ; }\r\n")
        << 0 << QStringList{"set cmbSelector=強調 strong", "set cmbClassName=.a", "set cmbClassName=.b", "next",
                            "texts txtLineHeight,cmbLineHeight", "next"}
        << page("strong.a { color : blue !important ; line-height : 1.5 !important ; }\r\n"
                "strong.b {\r\n    color : green ;\r\n    line-height : 1.5 ;\r\n}\r\n")
        << QString() << QStringList{"1.5|"};

    // 12PX is shown as a number with its unit and written in lower case. The bare 3 has no unit,
    // so its list is empty until the step picks one; together with -2 that gives -2px, since the
    // position accepts a sign.
    QTest::newRow("numbers: a unit in capitals, zero sizes, a signed position")
        << page("span.n { font-size : 12PX ; vertical-align : 3 ; }\r\n")
        << 0 << QStringList{"set cmbSelector=汎用 span", "set cmbClassName=.n", "next",
                            "texts cmbFontSizeKeyWord,txtFontSize,cmbFontSize,txtVAlign,cmbVAlign",
                            "set txtVAlign=-2;cmbVAlign=ピクセル", "next"}
        << page("span.n {\r\n    font-size : 12px ;\r\n    vertical-align : -2px ;\r\n}\r\n")
        << QString() << QStringList{"[数値]|12|ピクセル|3|"};

    // A zero in the size or position means "not set" and drops the old 9pt and 1em. The line
    // height has a check box to say so instead, so its 0 is a real value and comes out as 0px.
    QTest::newRow("zero font size and position write nothing; a ticked line height of 0 does")
        << page("span.z { font-size : 9pt ; vertical-align : 1em ; }\r\n")
        << 0 << QStringList{"set cmbSelector=汎用 span", "set cmbClassName=.z", "next",
                            "set txtFontSize=0;txtVAlign=0;CheckLineHeight=click;cmbLineHeight=ピクセル", "next"}
        << page("span.z {\r\n    line-height : 0px ;\r\n}\r\n")
        << QString() << QStringList{};

    // Text and background differ in what their pickers offer, so the two clicks end in #FF0000 and
    // "transparent". After the clear button the label is empty and background-color is missing
    // from the rule.
    QTest::newRow("colour pickers and clear buttons")
        << page("span.c { color : #00F ; background-color : blue ; }\r\n")
        << 0 << QStringList{"set cmbSelector=汎用 span", "set cmbClassName=.c", "next", "pick cmdFontColor",
                            "pick cmdBackColor", "texts lblFontColor,lblBackColor", "pick cmdBackColorClear",
                            "texts lblBackColor", "next"}
        << page("span.c {\r\n    color : #FF0000 ;\r\n}\r\n")
        << QString()
        << QStringList{"picker #00F opaque owner=dlgInline", "picker blue transparent owner=dlgInline",
                       "#FF0000|transparent", ""};

    // The rule span.t exists but is empty, so it is filled where it stands and the text around it
    // is unchanged. The two spaces in "picker  transparent" come from an empty colour label.
    // OptionTag(2) leaves the clipboard empty.
    QTest::newRow("transparent background and font row, new rule in a style sheet")
        << QStringLiteral("p { color : red ; }\r\nspan.t { }\r\n") << 1
        << QStringList{"set cmbSelector=汎用 span", "set cmbClassName=.t", "set OptionTag(2)=click", "next",
                       "pick cmdBackColor", "set cmbFontFamily=MS UI Gothic と類似フォント;cmbFontStyle=oblique", "next"}
        << QStringLiteral("p { color : red ; }\r\nspan.t {\r\n    font-family : \"MS UI Gothic\",\"Osaka\",sans-serif ;\r\n"
                          "    font-style : oblique ;\r\n    background-color : transparent ;\r\n}\r\n")
        << QString() << QStringList{"picker  transparent owner=dlgInline"};

    // Going from .a back to no class must drop the colour already read from em.a, so the new em
    // rule holds just the underline. It is added after em.a, and the skeleton carries no class
    // attribute.
    QTest::newRow("class, then (クラス/IDなし): bare rule and bare skeleton")
        << page("em.a { color : red ; }\r\n")
        << 0 << QStringList{"set cmbSelector=強調 em", "set cmbClassName=.a", "set cmbClassName=(クラス/IDなし)",
                            "set OptionTag(1)=click", "next", "set cmbTextDeco=下線", "next"}
        << page("em.a { color : red ; }\r\nem {\r\n    text-decoration : underline ;\r\n}\r\n")
        << "<em>\r\n</em>" << QStringList{};

    // The new name is selected at once as "#top", further new names are blocked and "next" is
    // released, hence "01". The rule goes to the end of the sheet after an empty line and without
    // a final line break. "ID" leads to an id attribute in the skeleton.
    QTest::newRow("new ID through the new-name dialog, in a style sheet")
        << QStringLiteral("p { color : red ; }\r\n") << 1
        << QStringList{"set cmbSelector=強調 strong", "newclass ID top", "texts cmbClassName",
                       "enabled cmdNewClass,cmdNext", "next", "set cmbFontWeight=700(太字)", "next"}
        << QStringLiteral("p { color : red ; }\r\n\r\nstrong#top {\r\n    font-weight : 700 ;\r\n}")
        << "<strong id=\"top\">\r\n</strong>" << QStringList{"#top", "01"};

    // Nothing is set on the second page, yet a rule with empty braces is written. As in the row
    // before, a freshly named class puts its skeleton on the clipboard without an OptionTag step.
    QTest::newRow("class skeleton, empty rule")
        << page(QString()) << 0
        << QStringList{"set cmbSelector=強調 strong", "newclass クラス note", "next", "next"}
        << page("strong.note {\r\n}\r\n") << "<strong class=\"note\">\r\n</strong>" << QStringList{};
}

void tst_InlineWizard::finish()
{
    QFETCH(QString, before);
    QFETCH(int, kind);
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);
    hold(before, kind);
    // Taken after hold(), so that the states made by loading the document do not count towards the
    // one step expected below.
    const int states = m_driver->states();
    run(QStringLiteral("menu"), steps);
    QTEST(m_driver->pane()->Text(), "after");
    QTEST(m_seen, "seen");
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // The box belongs to the clipboard: no text, no box; some text, exactly one box.
    if (clipboard.isEmpty()) {
        QCOMPARE(m_driver->boxes().count(), 0);
    } else {
        QCOMPARE(m_driver->boxes().count(), 1);
        QCOMPARE(m_driver->boxes().last().text, kStored);
    }
    // One finish, one undo step.
    QCOMPARE(m_driver->states(), states + 1);
    // A single undo has to bring back the complete old text, which would fail if the wizard wrote
    // its rule in several edits.
    m_driver->undo();
    QCOMPARE(m_driver->pane()->Text(), before);
}

void tst_InlineWizard::cancelWritesNothing()
{
    const QString before = page("span.a { color : red ; }\r\n");
    hold(before, 0);
    // The steps stop on the second page with a skeleton chosen, a colour cleared and an underline
    // set, so run() presses the cancel button while there is plenty that a finish would have
    // written.
    run(QStringLiteral("menu"), {"set cmbSelector=汎用 span", "set cmbClassName=.a;OptionTag(1)=click", "next",
                                 "pick cmdFontColorClear", "set cmbTextDeco=下線"});
    QCOMPARE(m_driver->pane()->Text(), before);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    QCOMPARE(m_driver->boxes().count(), 0);
}

// Typed keys in the class list, and the number rows: their keys, spin
// ranges, unit lists and enabling.
void tst_InlineWizard::controls()
{
    hold(page(QString()), 0);
    // Six steps take notes, matching the six entries compared below. The "(" typed into the class
    // list must not change its selection. Choosing [数値] or ticking the line height enables the
    // number rows, and leaving them disables them again.
    run(QStringLiteral("menu"),
        {"set cmbSelector=汎用 span", "set cmbClassName=(クラス/IDなし)", "type cmbClassName (", "texts cmbClassName", "next",
         "enabled txtFontSize,UpFontSize,cmbFontSize,txtLineHeight,cmbLineHeight,txtVAlign,UpVAlign,cmbVAlign",
         "set cmbFontSizeKeyWord=[数値];CheckLineHeight=click;cmbValignKW=[数値]",
         "enabled txtFontSize,UpFontSize,cmbFontSize,txtLineHeight,cmbLineHeight,txtVAlign,UpVAlign,cmbVAlign",
         "set txtFontSize=-1.5;txtVAlign=-1.5", "texts txtFontSize,txtVAlign",
         "spin UpVAlign down 200", "spin UpFontSize up 200", "spin UpLineHeight down 3", "texts txtVAlign,txtFontSize,txtLineHeight",
         "set cmbFontSizeKeyWord=通常;CheckLineHeight=click;cmbValignKW=ベースライン",
         "enabled txtFontSize,UpFontSize,cmbFontSize,txtLineHeight,cmbLineHeight,txtVAlign,UpVAlign,cmbVAlign"});
    // The size drops the minus sign of -1.5 while the position keeps it. 200 clicks then stop at
    // -99 and 99, and the line height, starting from 0, does not go below it.
    QCOMPARE(m_seen, (QStringList{"(クラス/IDなし)", "00000000", "11111111", "1.5|-1.5", "-99|99|0", "00000000"}));

    // The three unit lists, "ポイント" first.
    dlgInline w;
    const QStringList units{"ポイント", "ピクセル", "%", "em", "ex", "mm", "cm", "インチ", "pc"};
    for (const char *name : {"cmbFontSize", "cmbLineHeight", "cmbVAlign"}) {
        auto *c = kvtest::child<QComboBox>(&w, QString::fromLatin1(name));
        QStringList rows;
        // Compares the first nine rows of each list, so an entry after "pc" would not fail here.
        for (int i = 0; i < units.size(); ++i)
            rows << c->itemText(i);
        QCOMPARE(rows, units);
        QCOMPARE(c->currentText(), QStringLiteral("ポイント"));
    }
}

// The class with Q_OBJECT is defined in a source file, so its generated code has to be included
// after it, below this line.
QTEST_MAIN(tst_InlineWizard)
#include "tst_inlinewizard.moc"
