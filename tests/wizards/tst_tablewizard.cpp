/*
 * Drives the table wizard in its real window and checks the style rules, the clipboard markup and
 * the control texts that come out of it. A test hands a document to the driver with hold; run then
 * opens the wizard, replays a list of short text steps and answers the pickers those steps open.
 * What the steps read goes to m_seen and the owner of a picker to m_pickers, and the test compares
 * them once the window has closed. Static wizard state and the clipboard are reset in init, so no
 * class choice or skeleton carries over from one row to the next.
 */
#include "core/common/mdlcss.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "platform/windowregistry.h"
#include "testsupport.h"
#include "wizards/dlgtable.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using kv::dlgTable;

namespace {

// The rules must end with their own line break, because the closing --> follows them directly.
// Documents are compared whole, so the CRLF breaks and the blanks are part of what the tests
// expect.
QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// QVERIFY leaves only this helper: a null widget is reported before it is used, but the caller
// goes on.
void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

class tst_TableWizard : public QObject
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
    void countBoxes();
    void shownValues();

private:
    // `path`: a file name in the test's own folder, "" for a new document.
    void hold(const QString &text, int kind, const QString &path);
    // A step is a verb, a blank and its argument: "next" presses the button, "set" changes
    // controls, "pick" opens a picker and "texts" reads controls into m_seen. Steps left over once
    // the wizard has closed are dropped.
    void run(const QString &entry, const QStringList &steps);

    std::unique_ptr<kvtest::EditorDriver> m_driver;
    QTemporaryDir m_site; // the folder of a saved document
    // One entry for each "texts" step, with the values joined by "|" in the order the controls
    // were named.
    QStringList m_seen;
    // Entries have the form "picker<-object name of its parent", or "<-none" without a parent.
    QStringList m_pickers;
    // Handed from a "pick" step to the picker's callback, which runs while the click is still
    // being handled.
    QString m_pickerSteps;
};

// The wizard keeps its values in a static that outlives the window, so it is set back to defaults
// before a new driver starts. The clipboard has to be empty too, as finish takes any text on it
// for a skeleton.
void tst_TableWizard::init()
{
    dlgTable::members() = {};
    m_driver = std::make_unique<kvtest::EditorDriver>();
    m_seen.clear();
    m_pickers.clear();
    QGuiApplication::clipboard()->clear();
}

void tst_TableWizard::cleanup()
{
    m_driver.reset();
}

void tst_TableWizard::hold(const QString &text, int kind, const QString &path)
{
    m_driver->holdAs(text, kind, path.isEmpty() ? QString() : m_site.filePath(path));
}

// The scripts are set up before the wizard opens and live until this function returns, so a picker
// opened in the middle of a step finds its answer ready.
void tst_TableWizard::run(const QString &entry, const QStringList &steps)
{
    auto picker = [this](const QString &name) {
        // The name is captured by value because the parameter is gone by the time the picker
        // opens.
        return [this, name](QDialog *p) {
            QWidget *parent = p->parentWidget();
            m_pickers << name + "<-" + (parent ? parent->objectName() : QStringLiteral("none"));
            // The colour grid is answered by clicking its first cell, which gives #FF0000; the
            // other pickers take the control settings from the step. When dlg4Color is told
            // "cmdColor(0)=click", the grid opens from inside it and passes through here as well.
            if (name == QLatin1String("dlg216Color"))
                click(kvtest::child<kv::ColorSwatch>(p, "picColor(0)"));
            else
                kvtest::setControls(p, m_pickerSteps);
            return kvtest::pressOk(p);
        };
    };
    kvtest::WindowScript color("dlg216Color", picker("dlg216Color"));
    kvtest::WindowScript four("dlg4Values", picker("dlg4Values"));
    kvtest::WindowScript fourColor("dlg4Color", picker("dlg4Color"));
    kvtest::WindowScript styles("dlg4Styles", picker("dlg4Styles"));
    kvtest::WindowScript border("dlg4Border", picker("dlg4Border"));
    kvtest::WindowScript script("dlgTable", [&](QDialog *d) {
        auto *w = static_cast<dlgTable *>(d);
        for (const QString &step : steps) {
            // The last "next" finishes and hides the wizard, so later steps have nothing to act
            // on.
            if (!w->isVisible())
                break;
            // Only the first blank splits the step. "pick cmdPadding(0) txt4(0)=3" gives the verb
            // "pick" and the argument "cmdPadding(0) txt4(0)=3", which is split once more into the
            // button and the picker's settings.
            const QString verb = step.section(u' ', 0, 0);
            const QString arg = step.section(u' ', 1);
            if (verb == QLatin1String("next")) {
                kvtest::clickButton(w, QStringLiteral("cmdNext"));
            } else if (verb == QLatin1String("set")) {
                kvtest::setControls(w, arg);
            } else if (verb == QLatin1String("pick")) {
                // Must be set before the click, since the picker reads it before click() returns.
                m_pickerSteps = arg.section(u' ', 1);
                kvtest::child<QPushButton>(w, arg.section(u' ', 0, 0))->click();
            } else if (verb == QLatin1String("texts")) {
                m_seen << kvtest::controlTexts(w, arg);
            }
        }
        // A wizard still open after the last step is cancelled, so that the call that opened it
        // can return. A list of steps without enough "next" therefore tests the cancel path.
        return w->isVisible() ? kvtest::clickButton(w, QStringLiteral("CancelButton")) : w->result();
    });
    kv::frmMain *main = m_driver->main();
    kvtest::openWizard(main, entry, main->mnuTable, QStringLiteral("Table"));
    // Catches an entry that opens no wizard, which would otherwise leave the steps unplayed
    // without a failure here.
    QCOMPARE(script.count(), 1);
}

void tst_TableWizard::entries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("menu") << "menu";
    QTest::newRow("toolbar") << "toolbar";
    QTest::newRow("tree: td.x") << "td.x";
    QTest::newRow("tree: caption") << "caption";
}

// Whichever way the wizard is opened, it starts on page 1 of 5 with no class chosen, even from the
// tree row td.x. There is no "next" among the steps, so run cancels and the one-line rules must
// keep their layout.
void tst_TableWizard::entries()
{
    QFETCH(QString, entry);
    const QString text = page("td.x { color : red ; }\r\ncaption { color : blue ; }\r\n");
    hold(text, 0, QStringLiteral("index.html"));
    run(entry, {"texts cmbClassName,lblPageCount,txtRows,txtCols"});
    QCOMPARE(m_seen, QStringList{"(未指定)|1/5|4|4"});
    QCOMPARE(m_driver->pane()->Text(), text);
}

// Five "next" steps finish the wizard: four turn the pages and the fifth writes. An empty
// clipboard column means that no skeleton is expected.
void tst_TableWizard::finish_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("existing class, kept lines, priority, no change")
        << page("table.x { width : 80% ; height : auto ; border-width : 2px !important ; }\r\n"
                "th.x { border-style : dotted ; font-weight : Normal ; }\r\n"
                "td.x { vertical-align : top ; te/* c */xt-indent : 1em ; font-size : 12 ; }\r\n"
                "caption.x { background-color : yellow ; font-size : X-Large ; }\r\n")
        << QStringList{"set cmbClassName=.x", "next", "next", "next", "next", "next"}
        << page("table.x {\r\n    width : 80% ;\r\n    height : auto ;\r\n    border-width : 2px !important ;\r\n}\r\n"
                "th.x {\r\n    border-style : dotted ;\r\n    border-width : 2px ;\r\n    font-weight : normal ;\r\n}\r\n"
                "td.x {\r\n    border-width : 2px ;\r\n    font-size : 12 ;\r\n    vertical-align : top ;\r\n"
                "    /* c */\r\n    te xt-indent : 1em ;\r\n}\r\n"
                "caption.x {\r\n    font-size : x-large ;\r\n    background-color : yellow ;\r\n}\r\n")
        << "";
    // The page has no rules, so all four are created from the sample's values. OptionTH(2) makes
    // headings of both the first row and the first column: with 3 rows and 2 columns that is one
    // row of two th, then two rows of th and td. Without a class or ID the tags carry no
    // attribute.
    QTest::newRow("bare choice, sample, skeleton both headings")
        << page("")
        << QStringList{"set cmbClassName=(クラス/IDなし)", "set CheckSample=click;txtRows=3;txtCols=2;OptionTH(2)=click",
                       "next", "next", "next", "next", "next"}
        << page("table {\r\n    width : 440px ;\r\n    border-collapse : collapse ;\r\n    border-style : solid ;\r\n"
                "    border-width : 3px ;\r\n    border-color : #CC6600 ;\r\n}\r\n"
                "th {\r\n    border-style : solid ;\r\n    border-width : 3px ;\r\n    border-color : #CC6600 ;\r\n"
                "    color : #FFCC99 ;\r\n    background-color : #663300 ;\r\n}\r\n"
                "td {\r\n    border-style : solid ;\r\n    border-width : 3px ;\r\n    border-color : #CC6600 ;\r\n"
                "    background-color : #FFFFCC ;\r\n}\r\n"
                "caption {\r\n    color : #663300 ;\r\n}\r\n")
        << "<table>\r\n<caption>キャプション</caption>\r\n<tr><th>見出し</th><th>見出し</th></tr>\r\n"
           "<tr><th>見出し</th><td>内容</td></tr>\r\n<tr><th>見出し</th><td>内容</td></tr>\r\n</table>";
    // Index 0 of the cell controls belongs to td, 1 to th and 2 to the caption, while the rules
    // are written in the order table, th, td, caption. Choosing [数値] and typing 1.5 with em gives
    // 1.5em, and the single padding value 3 gives 3px.
    QTest::newRow("ID, values typed and picked on each cell")
        << page("table#t { }\r\n")
        << QStringList{"set cmbClassName=#t", "next",
                       "set CheckWidth=click;txtWidth=50;cmbWidth=%;CheckCollapse=click", "next",
                       "set cmbFontSizeKW(0)=[数値];txtFontSize(0)=1.5;cmbFontSize(0)=em;cmbTextAlign(0)=中央",
                       "pick cmdBackColor(0)", "pick cmdPadding(0) txt4(0)=3", "next",
                       "set cmbFontWeight(1)=700(太字)", "pick cmdFontColor(1)", "next",
                       "set cmbFontSizeKW(2)=大きめ", "pick cmdFontColor(2)", "next"}
        << page("table#t {\r\n    width : 50% ;\r\n    border-collapse : collapse ;\r\n}\r\n"
                "th#t {\r\n    color : #FF0000 ;\r\n    font-weight : 700 ;\r\n}\r\n"
                "td#t {\r\n    font-size : 1.5em ;\r\n    text-align : center ;\r\n    background-color : #FF0000 ;\r\n"
                "    padding : 3px ;\r\n}\r\n"
                "caption#t {\r\n    font-size : x-large ;\r\n    color : #FF0000 ;\r\n}\r\n")
        << "";
    // The border pickers write the table's labels; th and td take them without
    // the table's priority; a keyword width is kept while unticked.
    QTest::newRow("class, border pickers, keyword width, skeleton")
        << page("table.x { width : auto ; border-style : dotted !important ; }\r\n")
        << QStringList{"set cmbClassName=.x;OptionTag(1)=click;txtRows=2;txtCols=3;OptionTH(1)=click", "next",
                       "pick cmdBorderStyle cmbStyle(0)=実線", "pick cmdBorderWidth cmbKWBorderWidth(0)=太め",
                       "pick cmdBorderColor cmdColor(0)=click", "next", "next", "next", "next"}
        << page("table.x {\r\n    width : auto ;\r\n    border-style : solid !important ;\r\n"
                "    border-width : thick ;\r\n    border-color : #FF0000 ;\r\n}\r\n"
                "th.x {\r\n    border-style : solid ;\r\n    border-width : thick ;\r\n    border-color : #FF0000 ;\r\n}\r\n"
                "td.x {\r\n    border-style : solid ;\r\n    border-width : thick ;\r\n    border-color : #FF0000 ;\r\n}\r\n"
                "caption.x {\r\n}\r\n")
        << "<table class=\"x\">\r\n<caption class=\"x\">キャプション</caption>\r\n"
           "<tr><th class=\"x\">見出し</th><td class=\"x\">内容</td><td class=\"x\">内容</td></tr>\r\n"
           "<tr><th class=\"x\">見出し</th><td class=\"x\">内容</td><td class=\"x\">内容</td></tr>\r\n</table>";
}

// Checks the text, the clipboard, the message box, the owners of the pickers and the undo history
// after one complete run.
void tst_TableWizard::finish()
{
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    hold(before, 0, QStringLiteral("index.html"));
    const int states = m_driver->states();
    run(QStringLiteral("menu"), steps);
    QTEST(m_driver->pane()->Text(), "after");
    QTEST(QGuiApplication::clipboard()->text(), "clipboard");
    const QString clip = QGuiApplication::clipboard()->text();
    // The box announces the skeleton, so it appears once with clipboard text and not at all
    // without.
    QCOMPARE(m_driver->boxes().count(), clip.isEmpty() ? 0 : 1);
    if (!clip.isEmpty())
        QVERIFY(m_driver->boxes().last().text.startsWith(QStringLiteral("クリップボードにテーブルタグを格納しました.")));
    // A picker must belong to the wizard; the one exception is the colour grid opened from the
    // four-colour picker.
    for (const QString &p : m_pickers)
        QVERIFY2(p.endsWith(QLatin1String("<-dlgTable")) || p == QLatin1String("dlg216Color<-dlg4Color"), qPrintable(p));
    // However many rules were rewritten, the finish adds a single history state, and one undo
    // brings back the exact text.
    QCOMPARE(m_driver->states(), states + 1);
    m_driver->undo();
    QCOMPARE(m_driver->pane()->Text(), before);
}

// Two of the five pages are passed with a skeleton asked for and a box changed, then run cancels.
// Neither the text nor the clipboard may show any of it.
void tst_TableWizard::cancelWritesNothing()
{
    const QString before = page("table.x { width : 1px ; }\r\n");
    hold(before, 0, QStringLiteral("index.html"));
    run(QStringLiteral("menu"), {"set cmbClassName=.x;OptionTag(1)=click", "next", "set CheckCollapse=click", "next"});
    QCOMPARE(m_driver->pane()->Text(), before);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

void tst_TableWizard::countBoxes()
{
    hold(page(""), 0, QStringLiteral("index.html"));
    // Typed digit by digit, 1 then 15 stays; an empty box and 1 become 2 on leaving.
    run(QStringLiteral("menu"),
        {"set cmbClassName=(クラス/IDなし);OptionTag(1)=click", "set txtRows=1", "texts txtRows", "set txtRows=15",
         "texts txtRows", "set txtCols=", "next", "texts txtRows,txtCols"});
    // The last reading comes after "next", when the boxes have lost the focus and an empty column
    // count has become 2.
    QCOMPARE(m_seen, (QStringList{"1", "15", "15|2"}));
}

// Uses a script of its own because the swatch colours have to be read from the window object while
// it is still open.
void tst_TableWizard::shownValues()
{
    // Two colours split by a full-width blank (the work area reads it as a
    // blank) colour top/bottom and right/left.
    hold(page(QStringLiteral("table.x { width : 80% ; border-color : red\u3000blue ; }\r\n"
                             "td.x { font-size : 1.5em ; font-weight : 400 ; }\r\nth.x { font-weight : Normal ; }\r\n")),
         0, QStringLiteral("index.html"));
    QStringList swatches;
    kvtest::WindowScript script("dlgTable", [&](QDialog *d) {
        auto *w = static_cast<dlgTable *>(d);
        kvtest::setControls(w, QStringLiteral("cmbClassName=.x"));
        m_seen << kvtest::controlTexts(w, QStringLiteral("CheckWidth,txtWidth,cmbWidth,lblBorderColor,cmbFontSizeKW(0),"
                                                          "txtFontSize(0),cmbFontSize(0),cmbFontWeight(0),cmbFontWeight(1)"));
        for (kv::ColorSwatch *s : w->picBorderColor)
            swatches << QString::number(s->color(), 16);
        return kvtest::clickButton(w, QStringLiteral("CancelButton"));
    });
    m_driver->main()->mnuTable->trigger();
    QCOMPARE(script.count(), 1);
    // The weight 400 and the word Normal are different rows of the same list, so td shows 400(標準)
    // and th shows 通常. The full-width blank comes out as an ordinary one in the label.
    QCOMPARE(m_seen, QStringList{QStringLiteral("on|80|%|red blue|[数値]|1.5|em|400(標準)|通常")});
    // Swatch values hold red in the low byte: ff is red and ff0000 is blue.
    QCOMPARE(swatches, (QStringList{"ff", "ff0000", "ff", "ff0000"}));
}

// The test class is declared in this source and has Q_OBJECT, so its moc output is included below
// it.
QTEST_MAIN(tst_TableWizard)
#include "tst_tablewizard.moc"
