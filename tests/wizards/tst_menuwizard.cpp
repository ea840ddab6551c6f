/*
 * Plays scripted steps through the menu wizard and compares the text it leaves in the editor. A
 * test loads a document with hold(); run() then sets up scripts for the wizard and the dialogs it
 * opens, starts it and plays the steps. What the steps read gathers in m_seen, which the test
 * compares after run() returns. Input for a nested dialog waits in m_pickerSteps or a local of
 * run(), so it has to be set before the click that opens the dialog. A wizard still open after the
 * last step is cancelled.
 */
#include "core/common/mdlcss.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "pickers/dlg4color.h"
#include "platform/windowregistry.h"
#include "testsupport.h"
#include "wizards/dlgmenu.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using kv::dlgMenu;

namespace {

// The rules sit directly against the closing -->, so each rule passed in has to bring its own CRLF
// at the end.
QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

const QString kFixed = QStringLiteral("    display : block ;\r\n    text-decoration : none ;\r\n");

// From 0 come the four sides of the link's border, from 4 those of its hover rule. Colours print
// in hex with red in the lowest byte, so rgb(1, 2, 3) gives 30201.
QString swatches(dlgMenu *w, int from)
{
    QStringList s;
    for (int k = from; k < from + 4; ++k)
        s << QString::number(w->picBorderColor[size_t(k)]->color(), 16);
    return s.join(u',');
}

} // namespace

class tst_MenuWizard : public QObject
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
    void pages();

private:
    void hold(const QString &text, int kind);
    void run(const QString &entry, const QStringList &steps);

    std::unique_ptr<kvtest::EditorDriver> m_driver;
    QTemporaryDir m_site; // the folder of a saved document
    QStringList m_seen;
    QString m_pickerSteps;
};

void tst_MenuWizard::init()
{
    dlgMenu::members() = {};
    m_driver = std::make_unique<kvtest::EditorDriver>();
    m_seen.clear();
    // finish() takes an empty clipboard as proof that no skeleton was copied, so text from an
    // earlier row must not remain.
    QGuiApplication::clipboard()->clear();
}

void tst_MenuWizard::cleanup()
{
    m_driver.reset();
}

// Kind 0 is a page and kind 1 a style sheet, and the file name follows the kind. The path lies in
// the temporary folder; filePath() builds the name and creates no file.
void tst_MenuWizard::hold(const QString &text, int kind)
{
    m_driver->holdAs(text, kind, m_site.filePath(kind == 0 ? QStringLiteral("index.html") : QStringLiteral("a.css")));
}

// Steps: "next", "back", "set <controls>", "pick <button> <picker steps>",
// "newclass <suffix>", "texts <names>", "swatches <0|4>".
void tst_MenuWizard::run(const QString &entry, const QStringList &steps)
{
    // Every script is set up before the wizard starts, because the nested windows open from inside
    // its clicks. This one takes the first swatch, which is #FF0000 in the row that picks a
    // background.
    kvtest::WindowScript color("dlg216Color", [](QDialog *p) {
        QTest::mouseClick(kvtest::child<kv::ColorSwatch>(p, "picColor(0)"), Qt::LeftButton);
        return kvtest::pressOk(p);
    });
    kvtest::WindowScript four("dlg4Values", [this](QDialog *p) {
        kvtest::setControls(p, m_pickerSteps);
        return kvtest::pressOk(p);
    });
    // Four side colours, separated by ",".
    kvtest::WindowScript fourColor("dlg4Color", [this](QDialog *p) {
        auto *d = static_cast<kv::dlg4Color *>(p);
        if (d->CheckSyncro->isChecked())
            d->CheckSyncro->click();
        const QStringList c = m_pickerSteps.split(u',');
        for (int k = 0; k < 4; ++k)
        {
            // The caption carries the CSS text and the swatch the same colour as a number.
            // c.value(k) gives an empty string when fewer than four colours were passed.
            d->lblColor[size_t(k)]->setCaption(c.value(k));
            d->picColor[size_t(k)]->setColor(kv::CssColorToLong(c.value(k)));
        }
        return kvtest::pressOk(p);
    });
    QString suffix;
    kvtest::WindowScript name("dlgNewClassName", [&](QDialog *d) {
        QTest::keyClicks(kvtest::child<QLineEdit>(d, QStringLiteral("txtNewClassName")), suffix);
        return kvtest::pressOk(d);
    });
    kvtest::WindowScript script("dlgMenu", [&](QDialog *d) {
        auto *w = static_cast<dlgMenu *>(d);
        for (const QString &step : steps) {
            if (!w->isVisible())
                break;
            // Split at the first space only: "pick cmdPadding(0) txt4(0)=3" gives the verb pick
            // and the rest, which the pick branch splits once more into the button and the
            // picker's input.
            const QString verb = step.section(u' ', 0, 0);
            const QString arg = step.section(u' ', 1);
            if (verb == QLatin1String("next")) {
                kvtest::clickButton(w, QStringLiteral("cmdNext"));
            } else if (verb == QLatin1String("back")) {
                kvtest::clickButton(w, QStringLiteral("cmdBack"));
            } else if (verb == QLatin1String("set")) {
                kvtest::setControls(w, arg);
            } else if (verb == QLatin1String("pick")) {
                // This has to be set before the click, since the click opens the picker whose
                // script reads it. A pick without input, as for cmdBackColor(1), leaves it empty.
                m_pickerSteps = arg.section(u' ', 1);
                kvtest::child<QPushButton>(w, arg.section(u' ', 0, 0))->click();
            } else if (verb == QLatin1String("newclass")) {
                suffix = arg;
                kvtest::clickButton(w, QStringLiteral("cmdNewClass"));
            } else if (verb == QLatin1String("texts")) {
                m_seen << kvtest::controlTexts(w, arg);
            } else if (verb == QLatin1String("options")) {
                QStringList o;
                for (const QString &n : arg.split(u','))
                    if (auto *b = kvtest::child<QRadioButton>(w, n))
                        o << QStringLiteral("%1%2").arg(b->isChecked() ? "on" : "off", b->isEnabled() ? "" : "-");
                m_seen << o.join(u'|');
            } else if (verb == QLatin1String("swatches")) {
                m_seen << swatches(w, arg.toInt());
            } else if (verb == QLatin1String("flags")) {
                m_seen << QStringLiteral("h%1 tag%2").arg(dlgMenu::members().Horizontal)
                              .arg(w->OptionTag[1]->isChecked() ? 1 : 2);
            }
        }
        return w->isVisible() ? kvtest::clickButton(w, QStringLiteral("CancelButton")) : w->result();
    });
    kv::frmMain *main = m_driver->main();
    kvtest::openWizard(main, entry, main->mnuMenu, QStringLiteral("Menu"));
    // Without this check, a wizard that did not open could pass for one that changed nothing.
    QCOMPARE(script.count(), 1);
}

void tst_MenuWizard::entries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("menu") << "menu";
    QTest::newRow("toolbar") << "toolbar";
    QTest::newRow("tree, div") << "div.menu1";
    QTest::newRow("tree, link") << "a.menu1";
}

// The four ways in lead to the same start: even from a rule of menu1 in the tree no class is
// preselected. The off- and on- at the end show the OptionStyle2 buttons disabled while
// CheckSample is off.
void tst_MenuWizard::entries()
{
    QFETCH(QString, entry);
    hold(page("div.menu1 { width : 1px ; }\r\na.menu1 { color : red ; }\r\n"), 0);
    run(entry, {"texts cmbClassName,CheckSample,lblHint", "options OptionStyle1(0),OptionStyle1(1),OptionStyle2(2),OptionStyle2(1)"});
    QCOMPARE(m_seen, (QStringList{"(未指定)|off|クラス名は「menu」＋「任意の文字列(英数字)」となります.",
                                  "on|off|off-|on-"}));
}

void tst_MenuWizard::finish_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("clipboard");

    const QString emptyRules = "div.menu1 {\r\n}\r\na.menu1 {\r\n" + kFixed + "}\r\na.menu1:hover {\r\n}\r\n";

    QTest::newRow("new class, vertical, skeleton on the clipboard")
        << page(QString()) << 0 << QStringList{"newclass 1", "set OptionTag(1)=click", "next", "next", "next", "next"}
        << page(emptyRules) << true;

    // A style sheet has no closing --> to insert before, so the rules are appended after an empty
    // line and the last one ends without a CRLF. OptionStyle1(1), the horizontal menu, adds float
    // : left.
    QTest::newRow("horizontal menu in a style sheet")
        << QStringLiteral("p { color : red ; }\r\n") << 1
        << QStringList{"newclass 1", "set OptionStyle1(1)=click;OptionTag(2)=click", "next", "next", "next", "next"}
        << "p { color : red ; }\r\n\r\ndiv.menu1 {\r\n}\r\na.menu1 {\r\n" + kFixed
               + "    float : left ;\r\n}\r\na.menu1:hover {\r\n}"
        << false;

    // The hover rule gives a pressed look: the border colours swap sides and the padding goes from
    // 5px all round to 6px 4px 4px 6px. Both directions still add up to 10px, so the label moves
    // one pixel down and right while the button keeps its size.
    const QString button = "div.menu1 {\r\n}\r\na.menu1 {\r\n" + kFixed
                           + "    width : 110px ;\r\n    margin : 5px ;\r\n    padding : 5px ;\r\n"
                             "    border-style : solid ;\r\n    border-width : 3px ;\r\n"
                             "    border-color : #9999FF #000099 #000099 #9999FF ;\r\n"
                             "    background-color : #6666FF ;\r\n    color : #FFFFFF ;\r\n"
                             "    text-align : center ;\r\n    float : left ;\r\n}\r\n"
                             "a.menu1:hover {\r\n    padding : 6px 4px 4px 6px ;\r\n"
                             "    border-color : #000099 #9999FF #9999FF #000099 ;\r\n"
                             "    background-color : #6666FF ;\r\n    color : #FFFFFF ;\r\n}\r\n";
    QTest::newRow("button preset, horizontal")
        << page(QString()) << 0
        << QStringList{"newclass 1", "set OptionStyle1(1)=click;CheckSample=click;OptionStyle2(2)=click;OptionTag(2)=click", "next",
                       "next", "next", "next"}
        << page(button) << false;

    // CheckPWidth is switched off on the second page, then Back and Next follow. Because the
    // sample box is still ticked, leaving the first page fills in the preset again, and the width
    // reads on and 110 instead of off.
    QTest::newRow("leaving the first page twice re-applies the panel preset")
        << page(QString()) << 0
        << QStringList{"newclass 1", "flags", "set CheckSample=click;OptionTag(2)=click", "next", "set CheckPWidth=click", "back", "next",
                       "texts CheckPWidth,txtPWidth,lblMargin,cmbBorderStyle", "next", "next", "next"}
        << page("div.menu1 {\r\n}\r\na.menu1 {\r\n" + kFixed
                + "    width : 110px ;\r\n    margin : 10px ;\r\n    padding : 5px ;\r\n"
                  "    border-style : solid ;\r\n    border-width : 3px ;\r\n"
                  "    background-color : #CCCCFF ;\r\n    color : #000099 ;\r\n"
                  "    text-align : center ;\r\n}\r\n"
                  "a.menu1:hover {\r\n    background-color : #CCFFCC ;\r\n    color : #006666 ;\r\n}\r\n")
        << false;

    // Class 2 is selected first so that its !important would show up on the red of class 1 if it
    // were carried over. In the link's rule the vertical choice removes float and the fixed
    // display : block replaces inline, while z-index and the keyword height stay. Selectors come
    // back in lower case.
    QTest::newRow("old rules: kept lines, float dropped, priorities not inherited")
        << page("a.menu2 { color : blue !important ; }\r\n"
                "DIV.Menu1 { float : Right ; border : 1px solid ; }\r\n"
                "A.menu1 { float : left ; display : inline ; color : red ; z-index : 2 ; height : auto ; }\r\n"
                "a.menu1:hover { text-decoration : underline ; color : #FFF !important ; }\r\n")
        << 0
        << QStringList{"set cmbClassName=2", "set cmbClassName=1", "flags",
                       "set OptionStyle1(0)=click", "next", "texts CheckFloat,CheckPHeight,txtPHeight,cmbPHeight", "options OptionFloat(0),OptionFloat(1)", "next",
                       "next", "next"}
        << page("a.menu2 { color : blue !important ; }\r\n"
                "div.menu1 {\r\n    float : left ;\r\n    border : 1px solid ;\r\n}\r\n"
                "a.menu1 {\r\n" + kFixed + "    height : auto ;\r\n    color : red ;\r\n    z-index : 2 ;\r\n}\r\n"
                "a.menu1:hover {\r\n    color : #FFF !important ;\r\n    text-decoration : underline ;\r\n}\r\n")
        << false;

    // Choosing no border style removes width and colour along with it, in the hover rule too. The
    // div rule did not exist, so it is added after the ones already there.
    QTest::newRow("(なし) drops width and colours")
        << page("a.menu1 { border-style : solid ; border-width : .5em ; border-color : red ; }\r\n"
                "a.menu1:hover { border-color : blue ; }\r\n")
        << 0
        << QStringList{"set cmbClassName=1", "next", "texts cmbKWBorderWidth,txtBorderWidth,cmbBorderWidth",
                       "set cmbBorderStyle=(なし)", "next", "next", "next"}
        << page("a.menu1 {\r\n" + kFixed + "}\r\na.menu1:hover {\r\n}\r\ndiv.menu1 {\r\n}\r\n")
        << false;

    // Two colours stand for top/bottom and right/left, so red #000 paints ff,0,ff,0. The link's
    // colour was only looked at and goes back as rgb(1, 2, 3), not in hex; the hover colours come
    // from the picker.
    QTest::newRow("pickers paint the side swatches and write the labels")
        << page("a.menu1 { border-style : solid ; border-color : rgb(1, 2, 3) ; }\r\n"
                "a.menu1:hover { border-color : red #000 ; }\r\n")
        << 0
        << QStringList{"set cmbClassName=1", "next", "next", "swatches 0", "swatches 4",
                       "pick cmdBorderColor(1) #FF0000,#00FF00,#0000FF,#FFFFFF", "swatches 4",
                       "pick cmdBackColor(1)", "pick cmdPadding(0) txt4(0)=3", "next", "next"}
        << page("a.menu1 {\r\n" + kFixed + "    padding : 3px ;\r\n    border-style : solid ;\r\n"
                "    border-color : rgb(1, 2, 3) ;\r\n}\r\n"
                "a.menu1:hover {\r\n    border-color : #FF0000 #00FF00 #0000FF #FFFFFF ;\r\n"
                "    background-color : #FF0000 ;\r\n}\r\ndiv.menu1 {\r\n}\r\n")
        << false;
}

void tst_MenuWizard::finish()
{
    QFETCH(QString, before);
    QFETCH(int, kind);
    QFETCH(QStringList, steps);
    QFETCH(bool, clipboard);
    hold(before, kind);
    const int states = m_driver->states();
    run(QStringLiteral("menu"), steps);
    QTEST(m_driver->pane()->Text(), "after");
    // The recorded texts are compared by row name, so renaming this row without changing the tag
    // here would silently drop the comparison.
    if (QTest::currentDataTag() == QLatin1String("pickers paint the side swatches and write the labels"))
        QCOMPARE(m_seen, (QStringList{"30201,30201,30201,30201", "ff,0,ff,0", "ff,ff00,ff0000,ffffff"}));
    if (QTest::currentDataTag() == QLatin1String("old rules: kept lines, float dropped, priorities not inherited"))
        QCOMPARE(m_seen, (QStringList{"h1 tag2", "on|off|0|ピクセル", "on|off"}));
    if (QTest::currentDataTag() == QLatin1String("leaving the first page twice re-applies the panel preset"))
        QCOMPARE(m_seen, (QStringList{"h0 tag1", "on|110|10px|実線"}));
    if (QTest::currentDataTag() == QLatin1String("(なし) drops width and colours"))
        QCOMPARE(m_seen, QStringList{"[数値]|.5|em"});

    if (clipboard) {
        QCOMPARE(QGuiApplication::clipboard()->text(), kv::MenuSkeleton(QStringLiteral("menu1")));
        QCOMPARE(m_driver->boxes().count(), 1);
        QVERIFY(m_driver->boxes().last().text.startsWith(QStringLiteral("クリップボードにメニュータグを格納しました.")));
    } else {
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    }
    QCOMPARE(m_driver->states(), states + 1);
    m_driver->undo();
    QCOMPARE(m_driver->pane()->Text(), before);
}

// The steps end on the third page with settings made and OptionTag(1) chosen, where run() presses
// Cancel. The empty clipboard shows that clicking the option alone does not copy the skeleton.
void tst_MenuWizard::cancelWritesNothing()
{
    const QString before = page("a.menu1 { color : red ; }\r\n");
    hold(before, 0);
    run(QStringLiteral("menu"), {"set cmbClassName=1;OptionTag(1)=click", "next", "set CheckPHeight=click", "next"});
    QCOMPARE(m_driver->pane()->Text(), before);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

// The new class gets the name of a class that exists, and its rule is read in: LEFT sets the
// horizontal flag, and 3em !important shows as 3 and em. The OptionStyle2 buttons keep their
// choice when CheckSample goes off and are merely disabled. The number .5 appears as written,
// without a leading zero.
void tst_MenuWizard::pages()
{
    hold(page("a.menu1 { font-size : .5em ; font-weight : normal ; width : 3em !important ; float : LEFT ; }\r\n"), 0);
    run(QStringLiteral("menu"),
        {"newclass 1", "flags", "set CheckSample=click", "options OptionStyle2(1),OptionStyle2(2)",
         "set CheckSample=click", "options OptionStyle2(1),OptionStyle2(2)", "next", "texts CheckPWidth,txtPWidth,cmbPWidth,cmbBorderStyle,cmbKWBorderWidth",
         "next", "next", "texts cmbFontSizeKW,txtFontSize,cmbFontSize,cmbFontWeight,cmbFontFamily"});
    QCOMPARE(m_seen, (QStringList{"h1 tag1", "on|off", "on-|off-", "on|3|em|(なし)|(指定なし)",
                                  "[数値]|.5|em|(指定なし)|(指定なし)"}));
}

QTEST_MAIN(tst_MenuWizard)
#include "tst_menuwizard.moc"
