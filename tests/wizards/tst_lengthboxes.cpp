// The length boxes of the wizards with a "指定" box: what they show for a
// read value and what an OK writes back.
#include "core/common/mdlcss.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"
#include "wizards/dlgbox.h"
#include "wizards/dlgcolumn.h"
#include "wizards/dlginline.h"
#include "wizards/dlgmenu.h"
#include "wizards/dlgpage.h"
#include "wizards/dlgtable.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The rules go in directly before the closing comment mark, so they must end with their own CRLF.
// Input and expected text both pass through here and therefore differ only in the rules.
QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// Maps the window name of a row to the menu action that opens it. dlgInline has no test of its
// own: it is what remains after the other five, so a new window needs its own branch here.
QAction *entry(kv::frmMain *main, const QString &window)
{
    if (window == QLatin1String("dlgTable"))
        return main->mnuTable;
    if (window == QLatin1String("dlgMenu"))
        return main->mnuMenu;
    if (window == QLatin1String("dlgBox"))
        return main->mnuBlock;
    if (window == QLatin1String("dlgColumn"))
        return main->mnuColumn;
    if (window == QLatin1String("dlgPage"))
        return main->mnuPage;
    return main->mnuInline;
}

} // namespace

// Both tests are data driven and work alike: put a document in the editor, register a script for
// the wizard window, trigger the menu action, then judge what the script collected. finish checks
// values and written text, tabFollowsTheRow checks keyboard order.
class tst_LengthBoxes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void finish_data();
    void finish();
    void tabFollowsTheRow_data();
    void tabFollowsTheRow();

private:
    // Built in init and destroyed in cleanup, so each data row gets a fresh editor.
    std::unique_ptr<kvtest::EditorDriver> m_driver;
    QTemporaryDir m_site; // the folder of a saved document
};

void tst_LengthBoxes::init()
{
    // members() refers to wizard state held outside the dialog objects. Resetting it for all six
    // wizards keeps the choices of one row from reaching the next, whatever order the rows run in.
    kv::dlgBox::members() = {};
    kv::dlgColumn::members() = {};
    kv::dlgInline::members() = {};
    kv::dlgMenu::members() = {};
    kv::dlgPage::members() = {};
    kv::dlgTable::members() = {};
    m_driver = std::make_unique<kvtest::EditorDriver>();
    QGuiApplication::clipboard()->clear();
}

void tst_LengthBoxes::cleanup()
{
    // Freed here and not by the assignment in init, because make_unique would build the new driver
    // while the old one still existed.
    m_driver.reset();
}

// Each row opens a wizard on a rule, walks to a length box ("next", or
// "set <controls>"), reads its "指定" box, number and unit (and a second
// box's where given), makes the edits and presses Next until the wizard
// closes.
void tst_LengthBoxes::finish_data()
{
    // box lists control names in threes: check box, number box, unit list. shown holds their texts
    // in the same order joined by bars, so "on|12|ピクセル" means ticked, 12, pixels. written holds
    // only the rules expected after OK, not the whole page.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QStringList>("walk");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");

    // The class is chosen on the first page and the width box is reached after one Next.
    const QStringList table{"set cmbClassName=.x", "next"};
    const QString tableBox = QStringLiteral("CheckWidth,txtWidth,cmbWidth");
    // The table wizard writes these three empty rules after table.x although the input has none of
    // them, so each table row expects them at the end.
    const QString cells = QStringLiteral("th.x {\r\n}\r\ntd.x {\r\n}\r\ncaption.x {\r\n}\r\n");
    // A keyword is no number: the box stays unticked and the controls show their defaults, 0 and
    // pixels. Those defaults must not replace the keyword when nothing is touched.
    QTest::newRow("table: auto unticked, kept")
        << "dlgTable" << "table.x { width : auto ; }\r\n" << table << tableBox << ""
        << "off|0|ピクセル" << "table.x {\r\n    width : auto ;\r\n}\r\n" + cells;
    QTest::newRow("table: inherit unticked, kept")
        << "dlgTable" << "table.x { width : inherit ; }\r\n" << table << tableBox << ""
        << "off|0|ピクセル" << "table.x {\r\n    width : inherit ;\r\n}\r\n" + cells;
    // Ticking alone is enough to replace the keyword: the 0 and pixels already on show become 0px.
    QTest::newRow("table: auto ticked writes the number")
        << "dlgTable" << "table.x { width : auto ; }\r\n" << table << tableBox << "CheckWidth=click"
        << "off|0|ピクセル" << "table.x {\r\n    width : 0px ;\r\n}\r\n" + cells;
    // A number read without a unit leaves the unit text empty and goes back bare. This is the
    // counterpart of the row before, where the same 0 gets px from the default unit.
    QTest::newRow("table: 0 ticked, bare")
        << "dlgTable" << "table.x { width : 0 ; }\r\n" << table << tableBox << ""
        << "on|0|" << "table.x {\r\n    width : 0 ;\r\n}\r\n" + cells;
    QTest::newRow("table: 12px")
        << "dlgTable" << "table.x { width : 12px ; }\r\n" << table << tableBox << ""
        << "on|12|ピクセル" << "table.x {\r\n    width : 12px ;\r\n}\r\n" + cells;
    // Only the number is edited, so the unit must survive from the read value: 2rem with 3 typed
    // in gives 3rem.
    QTest::newRow("table: 2rem changed keeps rem")
        << "dlgTable" << "table.x { width : 2rem ; }\r\n" << table << tableBox << "txtWidth=3"
        << "on|2|rem" << "table.x {\r\n    width : 3rem ;\r\n}\r\n" + cells;
    // The capitals show that the unit is neither converted nor lowercased on its way through the
    // wizard.
    QTest::newRow("table: 10VW untouched as written")
        << "dlgTable" << "table.x { width : 10VW ; }\r\n" << table << tableBox << ""
        << "on|10|VW" << "table.x {\r\n    width : 10VW ;\r\n}\r\n" + cells;

    // Here the target is an ID, so the selector choice and the class choice together must lead to
    // the existing div#m rule.
    const QStringList block{"set cmbSelector=ボックス div;cmbClassName=#m", "next"};
    QTest::newRow("block: auto width unticked, kept")
        << "dlgBox" << "div#m { width : auto ; }\r\n" << block << "CheckWidth,txtWidth,cmbWidth" << ""
        << "off|0|ピクセル" << "div#m {\r\n    width : auto ;\r\n}\r\n";
    // For line-height a number without a unit is a valid factor. An added unit would change its
    // meaning, so the empty unit text has to stay empty.
    QTest::newRow("block: bare line height")
        << "dlgBox" << "div#m { line-height : 1.5 ; }\r\n" << block << "CheckLineHeight,txtLineHeight,cmbLineHeight"
        << "" << "on|1.5|" << "div#m {\r\n    line-height : 1.5 ;\r\n}\r\n";
    QTest::newRow("block: 3ch height changed keeps ch")
        << "dlgBox" << "div#m { height : 3ch ; }\r\n" << block << "CheckHeight,txtHeight,cmbHeight" << "txtHeight=4"
        << "on|3|ch" << "div#m {\r\n    height : 4ch ;\r\n}\r\n";

    // The menu wizard puts these two declarations into a.menu1 in every menu row, also where the
    // input rule is empty. They come before the height.
    const QString menuFixed = QStringLiteral("    display : block ;\r\n    text-decoration : none ;\r\n");
    const QStringList menu{"set cmbClassName=1", "next"};
    // Two threes at once: the first is the height of a.menu1, the second the width of div.menu1.
    // The shown text follows this order, while the written rules have div.menu1 first.
    const QString menuBox = QStringLiteral("CheckPHeight,txtPHeight,cmbPHeight,CheckWidth,txtWidth,cmbWidth");
    // Capitals and !important must both survive, so an untouched keyword has to go back as it was
    // read and not be rebuilt from the controls.
    QTest::newRow("menu: keywords unticked, kept as read")
        << "dlgMenu" << "div.menu1 { width : INHERIT !important ; }\r\na.menu1 { height : auto ; }\r\n" << menu
        << menuBox << "" << "off|0|ピクセル|off|0|ピクセル"
        << "div.menu1 {\r\n    width : INHERIT !important ;\r\n}\r\n"
           "a.menu1 {\r\n" + menuFixed + "    height : auto ;\r\n}\r\na.menu1:hover {\r\n}\r\n";
    // The height is only ticked and becomes 0px, the width is ticked and filled and becomes 120px.
    QTest::newRow("menu: ticking the box writes the number")
        << "dlgMenu" << "div.menu1 { width : auto ; }\r\na.menu1 { height : auto ; }\r\n" << menu << menuBox
        << "CheckPHeight=click;CheckWidth=click;txtWidth=120" << "off|0|ピクセル|off|0|ピクセル"
        << "div.menu1 {\r\n    width : 120px ;\r\n}\r\na.menu1 {\r\n" + menuFixed
               + "    height : 0px ;\r\n}\r\na.menu1:hover {\r\n}\r\n";
    // The box ends unticked just as it began, but the result differs: once it has been clicked the
    // old auto is dropped. The width next to it was not touched and keeps its auto.
    QTest::newRow("menu: ticked and cleared again drops it")
        << "dlgMenu" << "div.menu1 { width : auto ; }\r\na.menu1 { height : auto ; }\r\n" << menu << menuBox
        << "CheckPHeight=click;CheckPHeight=click" << "off|0|ピクセル|off|0|ピクセル"
        << "div.menu1 {\r\n    width : auto ;\r\n}\r\na.menu1 {\r\n" + menuFixed + "}\r\na.menu1:hover {\r\n}\r\n";
    QTest::newRow("menu: numbers ticked")
        << "dlgMenu" << "div.menu1 { width : 3em ; }\r\na.menu1 { height : 20px ; }\r\n" << menu << menuBox << ""
        << "on|20|ピクセル|on|3|em"
        << "div.menu1 {\r\n    width : 3em ;\r\n}\r\na.menu1 {\r\n" + menuFixed
               + "    height : 20px ;\r\n}\r\na.menu1:hover {\r\n}\r\n";
    // Units beyond those the list offers still have to appear as text in the unit box, here rem
    // and vw, and return unchanged.
    QTest::newRow("menu: unlisted units ticked, kept")
        << "dlgMenu" << "div.menu1 { width : 10vw ; }\r\na.menu1 { height : 2rem ; }\r\n" << menu << menuBox << ""
        << "on|2|rem|on|10|vw"
        << "div.menu1 {\r\n    width : 10vw ;\r\n}\r\na.menu1 {\r\n" + menuFixed
               + "    height : 2rem ;\r\n}\r\na.menu1:hover {\r\n}\r\n";
    // Only the width three is read here. With no height in the input, a.menu1 must come out with
    // the fixed declarations alone.
    QTest::newRow("menu: 10vw changed keeps vw")
        << "dlgMenu" << "div.menu1 { width : 10vw ; }\r\na.menu1 { }\r\n" << menu
        << "CheckWidth,txtWidth,cmbWidth" << "txtWidth=3" << "on|10|vw"
        << "div.menu1 {\r\n    width : 3vw ;\r\n}\r\na.menu1 {\r\n" + menuFixed + "}\r\na.menu1:hover {\r\n}\r\n";

    // The layout wizard adds an empty #ccontainer rule that the input lacks. No selector has to be
    // chosen, so the walk is a single Next.
    QTest::newRow("layout: auto height unticked, kept")
        << "dlgColumn" << "#cheader { height : auto ; }\r\n#cmain { }\r\n" << QStringList{"next"}
        << "HCheckHeight,HtxtHeight,HcmbHeight" << "" << "off|0|ピクセル"
        << "#cheader {\r\n    height : auto ;\r\n}\r\n#cmain {\r\n}\r\n#ccontainer {\r\n}\r\n";

    // The walk is empty because the line height is on the page wizard's first page. Its default
    // unit is points, not pixels as in the width and height boxes.
    QTest::newRow("page: normal unticked, kept")
        << "dlgPage" << "body { line-height : normal ; }\r\n" << QStringList{}
        << "CheckLineHeight,txtBODYLineHeight,cmbBDLineHeight" << "" << "off|0|ポイント"
        << "body {\r\n    line-height : normal ;\r\n}\r\n";
    QTest::newRow("page: bare 1.5")
        << "dlgPage" << "body { line-height : 1.5 ; }\r\n" << QStringList{}
        << "CheckLineHeight,txtBODYLineHeight,cmbBDLineHeight" << "" << "on|1.5|"
        << "body {\r\n    line-height : 1.5 ;\r\n}\r\n";

    // The choice without class or ID must lead to the bare span rule.
    const QStringList span{"set cmbSelector=汎用 span;cmbClassName=(クラス/IDなし)", "next"};
    const QString inlineBox = QStringLiteral("CheckLineHeight,txtLineHeight,cmbLineHeight");
    QTest::newRow("inline: inherit unticked, kept")
        << "dlgInline" << "span { line-height : inherit ; }\r\n" << span << inlineBox << ""
        << "off|0|ポイント" << "span {\r\n    line-height : inherit ;\r\n}\r\n";
    QTest::newRow("inline: 0 ticked, bare")
        << "dlgInline" << "span { line-height : 0 ; }\r\n" << span << inlineBox << ""
        << "on|0|" << "span {\r\n    line-height : 0 ;\r\n}\r\n";
    QTest::newRow("inline: 3ch changed keeps ch")
        << "dlgInline" << "span { line-height : 3ch ; }\r\n" << span << inlineBox << "txtLineHeight=4"
        << "on|3|ch" << "span {\r\n    line-height : 4ch ;\r\n}\r\n";
}

void tst_LengthBoxes::finish()
{
    QFETCH(QString, window);
    QFETCH(QString, rules);
    QFETCH(QStringList, walk);
    QFETCH(QString, box);
    QFETCH(QString, edits);
    const QString before = page(rules);
    m_driver->hold(before);
    // The document counts as a saved HTML page in the temporary folder. Only the path is set; this
    // test creates no file there.
    mdlCSS::DocKind = 0;
    mdlCSS::CurrentFilePath = m_site.filePath(QStringLiteral("index.html"));
    m_driver->main()->mnuStyleview->trigger();
    m_driver->boxes().clear();
    // Counted after the style view has been switched on, so that only what the wizard adds is
    // measured below.
    const int states = m_driver->states();

    QString shown;
    QString opened; // "=" for each number box and unit list open as its box is ticked
    // The script must be registered before the action is triggered, since it drives the dialog
    // while that is open. Results leave it through the captured strings.
    kvtest::WindowScript script(window, [&](QDialog *d) {
        for (const QString &step : walk) {
            // Everything after the first space belongs to the controls, so values that contain
            // spaces, such as "ボックス div", stay whole.
            if (step == QLatin1String("next"))
                kvtest::clickButton(d, QStringLiteral("cmdNext"));
            else
                kvtest::setControls(d, step.section(u' ', 1));
        }
        // Read before the edits are made, so this is what the wizard made of the rule alone.
        shown = kvtest::controlTexts(d, box);
        const QStringList names = box.split(u',');
        // Steps from check box to check box: six names give i = 0 and 3. Each step adds two marks
        // to opened, one for the number box and one for the unit list.
        for (qsizetype i = 0; i + 2 < names.size(); i += 3) {
            const bool ticked = kvtest::child<QCheckBox>(d, names[i])->isChecked();
            for (qsizetype k : {i + 1, i + 2})
                opened += kvtest::child<QWidget>(d, names[k])->isEnabled() == ticked ? QLatin1Char('=') : QLatin1Char('!');
        }
        kvtest::setControls(d, edits);
        // Wizards differ in their number of pages, so Next is pressed until the window closes. The
        // limit of eight keeps the loop finite if it stays open.
        for (int i = 0; i < 8 && d->isVisible(); ++i)
            kvtest::clickButton(d, QStringLiteral("cmdNext"));
        return d->result();
    });
    entry(m_driver->main(), window)->trigger();
    // Checked first, because shown and opened mean nothing unless the script ran exactly once.
    QCOMPARE(script.count(), 1);
    QTEST(shown, "shown");
    // Number boxes and unit lists are open exactly while their "指定" box is ticked.
    QCOMPARE(opened, QString(box.split(u',').size() / 3 * 2, QLatin1Char('=')));
    QFETCH(QString, written);
    QCOMPARE(m_driver->pane()->Text(), page(written));
    // All rules written by one OK must form a single undo step, which the one undo below relies on
    // to bring back the exact original text.
    QCOMPARE(m_driver->states(), states + 1);
    m_driver->undo();
    QCOMPARE(m_driver->pane()->Text(), before);
}

// The rules are empty because only the focus order matters. An empty choice means the wizard can
// be walked without selecting anything first.
void tst_LengthBoxes::tabFollowsTheRow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("choice");
    QTest::newRow("block wizard") << "dlgBox" << "div#m { }\r\n" << "cmbSelector=ボックス div;cmbClassName=#m";
    QTest::newRow("layout wizard") << "dlgColumn" << "#cheader { }\r\n#cmain { }\r\n" << "";
    QTest::newRow("page wizard") << "dlgPage" << "" << "";
}

// On every page, Tab from a ticked "指定" box goes to the number box it
// opened and on to its unit list before anything of another row.
void tst_LengthBoxes::tabFollowsTheRow()
{
    QFETCH(QString, window);
    QFETCH(QString, rules);
    QFETCH(QString, choice);
    m_driver->hold(page(rules));
    mdlCSS::DocKind = 0;
    m_driver->main()->mnuStyleview->trigger();
    // Failures are collected by name and judged after the dialog has closed, since a QVERIFY
    // inside the lambda would leave only the lambda.
    QStringList wrong;
    int rows = 0;
    kvtest::WindowScript script(window, [&](QDialog *d) {
        d->activateWindow();
        // Qt reports a focus widget only while the application has focus, so the key presses below
        // need the dialog to be active first.
        if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }))
            wrong << "not active";
        if (!choice.isEmpty())
            kvtest::setControls(d, choice);
        for (int pageNo = 0; pageNo < 8 && d->isVisible(); ++pageNo) {
            for (QCheckBox *box : d->findChildren<QCheckBox *>()) {
                // findChildren also returns boxes on pages not on show, and a disabled box cannot
                // take focus; both are skipped.
                if (!box->isVisible() || box->text() != QStringLiteral("指定") || !box->isEnabled())
                    continue;
                ++rows;
                // Ticked before Tab is pressed, because disabled controls are left out of the tab
                // chain.
                box->setChecked(true);
                box->setFocus(Qt::TabFocusReason);
                QTest::keyClick(box, Qt::Key_Tab);
                // Null when Tab landed on anything but a line edit; the test below then records
                // the row as wrong.
                auto *number = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                QWidget *unit = nullptr;
                // Up to three Tabs are allowed, so at most two other stops may lie between the
                // number box and the unit list.
                for (int i = 0; i < 3 && !unit; ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    unit = qobject_cast<QComboBox *>(QApplication::focusWidget());
                }
                // Both controls had focus and so were enabled. If clearing this box disables them,
                // they belong to it and not to a neighbouring row.
                box->setChecked(false);
                if (!number || number->isEnabled() || !unit || unit->isEnabled())
                    wrong << box->objectName();
            }
            // This caption marks the last page. Stopping here leaves the wizard open for Cancel,
            // so nothing is written.
            if (d->findChild<QWidget *>(QStringLiteral("cmdNext"))->property("text").toString() == QStringLiteral("O K"))
                break;
            kvtest::clickButton(d, QStringLiteral("cmdNext"));
        }
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    entry(m_driver->main(), window)->trigger();
    QCOMPARE(script.count(), 1);
    // Without this the test would pass when no box was found at all.
    QVERIFY(rows > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
}

// Creates the QApplication the widgets need. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(tst_LengthBoxes)
#include "tst_lengthboxes.moc"
