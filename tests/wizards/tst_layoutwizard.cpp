/*
 * Drives the column-layout wizard through textual steps and checks its opening state, its paging,
 * and the rules and tag skeleton it writes. The text given to hold() decides which layout the
 * wizard recognises, and run() then plays the steps, answering the pickers on the way. Steps that
 * read the wizard add to m_seen and the pickers add to m_pickers; the tests compare both after the
 * wizard has closed. init() clears these lists, the wizard's static members and the clipboard
 * before each row. openings() uses a script of its own, since it inspects the widgets directly and
 * cancels.
 */
#include "core/common/mdlcss.h"
#include "core/common/twips.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "platform/windowregistry.h"
#include "testsupport.h"
#include "wizards/dlgcolumn.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTemporaryDir>
#include <QtTest>

using kv::dlgColumn;

namespace {

// Has header, left and main rules, which makes it layout 2. The border and the !important colour
// are there to show that properties survive when the wizard rewrites the rules.
const QString kLayout2 = QStringLiteral(
    "#ccontainer { width : 700px ; }\r\n"
    "#cheader { height : 90px ; border : 1px solid red ; }\r\n"
    "#cleft { width : 160px ; }\r\n"
    "#cmain { float : right ; color : red !important ; }\r\n"
    "#cendfloat { clear : left ; width : 0 ; }\r\n");

// `body` is the complete opening tag and may carry more text after it; the sample row passes the
// tag together with the skeleton expected behind it.
QString page(const QString &rules, const QString &body = QStringLiteral("<body>"))
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n" + body + "\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// Three frames serve up to five pages, so the title of the visible frame, and not the frame
// itself, tells which part is being edited.
QString visibleTitle(dlgColumn *w)
{
    for (QGroupBox *f : {w->FramePage1, w->FramePage2, w->FramePage3})
        if (f->isVisible())
            return f->title();
    return QStringLiteral("-");
}

// The selection is visible just as a background colour, so the test reads the palette; changing
// that colour in the wizard means changing it here.
bool chosen(QWidget *w)
{
    return w->palette().color(QPalette::Window) == QColor(192, 192, 255);
}

// Gives for example "段組の選択 1/4 次へ >> back=0". The row() helper in paging_data() builds the same
// format and has to change with it.
QString state(dlgColumn *w)
{
    return QStringLiteral("%1 %2 %3 back=%4")
        .arg(visibleTitle(w), w->lblPageCount->text(), w->cmdNext->text())
        .arg(w->cmdBack->isEnabled());
}

// The twips of a schematic shape, or "-" when hidden.
QString shapeTwips(QWidget *s)
{
    // isHidden() is true when the shape itself was hidden, whereas isVisible() would also be false
    // because of a hidden parent.
    if (s->isHidden())
        return QStringLiteral("-");
    // Left edge, top edge and width; the height is not part of the comparison.
    return QStringLiteral("%1,%2,%3").arg(kv::PixelsToTwips(s->x())).arg(kv::PixelsToTwips(s->y()))
        .arg(kv::PixelsToTwips(s->width()));
}

// Sends a real mouse press and release to the middle of the widget, because labels, pictures and
// panels have no click() to call. A null widget fails the test and returns before it is used.
void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

// Every data row gets its own editor, while the temporary folder is shared by all of them.
class tst_LayoutWizard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openings_data();
    void openings();
    void paging_data();
    void paging();
    void finish_data();
    void finish();
    void cancelWritesNothing();
    void numberBoxes();

private:
    // `path`: a file name in the test's own folder, "" for a new document.
    void hold(const QString &text, int kind, const QString &path);
    // Opens the wizard by the entry and runs the steps on it; the wizard is
    // cancelled when the steps leave it open.
    void run(const QString &entry, const QStringList &steps);

    std::unique_ptr<kvtest::EditorDriver> m_driver;
    QTemporaryDir m_site; // the folder of a saved document
    QStringList m_seen;      // "state" steps
    QStringList m_pickers;   // editor <- parent
    QString m_pickerSteps;   // controls the next picker sets
};

void tst_LayoutWizard::init()
{
    // Static state of the wizard, kept from one opening to the next; a layout picked in one row
    // would otherwise still be known in the following one.
    dlgColumn::members() = {};
    m_driver = std::make_unique<kvtest::EditorDriver>();
    m_seen.clear();
    m_pickers.clear();
    QGuiApplication::clipboard()->clear();
}

void tst_LayoutWizard::cleanup()
{
    m_driver.reset();
}

void tst_LayoutWizard::hold(const QString &text, int kind, const QString &path)
{
    // An empty path must not be joined to the folder, or a new document would look like a saved
    // one.
    m_driver->holdAs(text, kind, path.isEmpty() ? QString() : m_site.filePath(path));
}

void tst_LayoutWizard::run(const QString &entry, const QStringList &steps)
{
    // Makes one handler per dialog name. The name is captured by value, since the outer call has
    // ended by the time the dialog opens.
    auto picker = [this](const QString &name) {
        return [this, name](QDialog *p) {
            QWidget *parent = p->parentWidget();
            // Notes which window the picker was opened over, as in "dlg4Values<-dlgColumn";
            // finish() checks the part after the arrow.
            m_pickers << name + "<-" + (parent ? parent->objectName() : QStringLiteral("none"));
            // The colour dialog is answered with its first cell, which the rows expect as #FF0000.
            // The others take whatever the current "pick" step stored.
            if (name == QLatin1String("dlg216Color"))
                click(kvtest::child<kv::ColorSwatch>(p, "picColor(0)"));
            else
                kvtest::setControls(p, m_pickerSteps);
            return kvtest::pressOk(p);
        };
    };
    kvtest::WindowScript color("dlg216Color", picker("dlg216Color"));
    kvtest::WindowScript four("dlg4Values", picker("dlg4Values"));
    kvtest::WindowScript two("dlg2Values", picker("dlg2Values"));
    kvtest::WindowScript url("dlgImgUrl", picker("dlgImgUrl"));
    // Steps run while the wizard is open. Pickers opened by a click are handled by the scripts
    // above before the next step starts.
    kvtest::WindowScript script("dlgColumn", [&](QDialog *d) {
        auto *w = static_cast<dlgColumn *>(d);
        for (const QString &step : steps) {
            // The last "next" closes the wizard, and nothing may be sent to it afterwards.
            if (!w->isVisible())
                break;
            const QString verb = step.section(u' ', 0, 0);
            const QString arg = step.section(u' ', 1);
            if (verb == QLatin1String("state")) {
                m_seen << state(w);
            } else if (verb == QLatin1String("shapes")) {
                m_seen << QStringLiteral("header %1 left %2 main %3")
                              .arg(shapeTwips(w->ShapeHeader), shapeTwips(w->ShapeLeft), shapeTwips(w->ShapeMain));
            } else if (verb == QLatin1String("next")) {
                kvtest::clickButton(w, QStringLiteral("cmdNext"));
            } else if (verb == QLatin1String("back")) {
                kvtest::clickButton(w, QStringLiteral("cmdBack"));
            } else if (verb == QLatin1String("click")) {
                click(kvtest::child<QWidget>(w, arg));
            } else if (verb == QLatin1String("set")) {
                kvtest::setControls(w, arg);
            } else if (verb == QLatin1String("pick")) {
                // Stored before the click, because the click opens the picker that reads it. "pick
                // cmdHMarginGo txt4(0)=3" presses cmdHMarginGo and sets txt4(0) to 3; without a
                // second part the string is empty, which also clears the settings of an earlier
                // pick.
                m_pickerSteps = arg.section(u' ', 1);
                kvtest::child<QPushButton>(w, arg.section(u' ', 0, 0))->click();
            } else if (verb == QLatin1String("texts")) {
                m_seen << kvtest::controlTexts(w, arg);
            }
        }
        // Steps that stop before the final page's "next" end in a cancel.
        return w->isVisible() ? kvtest::clickButton(w, QStringLiteral("CancelButton")) : w->result();
    });
    kv::frmMain *main = m_driver->main();
    kvtest::openWizard(main, entry, main->mnuColumn, QStringLiteral("Column"));
    // Guards the tests that expect no change, which would also pass if the wizard had not opened.
    QCOMPARE(script.count(), 1);
}

void tst_LayoutWizard::openings_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    const QString saved = QStringLiteral("index.html");
    // A lone #ccontainer does not count as a layout, so panel 4 is chosen, with a single page
    // whose button already reads "O K".
    QTest::newRow("style sheet without layout, menu")
        << "menu" << "p { color : red ; }\r\n#ccontainer { width : 1px ; }\r\n" << 1 << "a.css"
        << "panel 4 1/1 O K tags 0 1 1 chosen 2 sample 0";
    // Which of header, left and main have rules decides the panel: header with main is 0, left
    // with main is 1 and all three are 2. Layouts 0 and 1 take four pages, layout 2 takes five.
    QTest::newRow("layout 0, toolbar") << "toolbar" << page("#cheader { }\r\n#cmain { }\r\n") << 0 << saved
                                       << "panel 0 1/4 次へ >> tags 1 1 1 chosen 2 sample 0";
    QTest::newRow("layout 1, tree") << "#cleft" << page("#cleft { }\r\n#cmain { }\r\n") << 0 << saved
                                    << "panel 1 1/4 次へ >> tags 1 1 1 chosen 2 sample 0";
    QTest::newRow("layout 2 in a new document, tree")
        << "#ccontainer" << page(kLayout2) << 0 << "" << "panel 2 1/5 次へ >> tags 1 1 1 chosen 2 sample 1";
    // The main column is required; header and left alone fall back to panel 4.
    QTest::newRow("header and left without main is no layout")
        << "menu" << page("#cheader { }\r\n#cleft { }\r\n") << 0 << saved
        << "panel 4 1/1 O K tags 1 1 1 chosen 2 sample 0";
    QTest::newRow("html without layout") << "toolbar" << page("p { }\r\n") << 0 << ""
                                         << "panel 4 1/1 O K tags 0 1 1 chosen 2 sample 0";
}

void tst_LayoutWizard::openings()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, path);
    hold(text, kind, path);
    QString seen;
    QStringList fixed;
    kvtest::WindowScript script("dlgColumn", [&](QDialog *d) {
        auto *w = static_cast<dlgColumn *>(d);
        QStringList panels;
        // Panels 0, 1 and 2 have a picture that must be coloured along with the panel, while 4 is
        // judged by its panel alone. The numbers are joined, so two panels marked at once would
        // show as "0,2" and fail.
        for (int i : {0, 1, 2, 4})
            if (chosen(w->picColumn[size_t(i)]) && (i == 4 || chosen(w->pic1st[size_t(i)])))
                panels << QString::number(i);
        // Stays -1 if no option is checked, which matches none of the expected strings.
        int option = -1;
        for (int i = 0; i < 3; ++i)
            if (w->OptionTag[size_t(i)]->isChecked())
                option = i;
        seen = QStringLiteral("panel %1 %2 %3 tags %4 %5 %6 chosen %7 sample %8")
                   .arg(panels.join(u','), w->lblPageCount->text(), w->cmdNext->text())
                   .arg(w->OptionTag[0]->isEnabled())
                   .arg(w->OptionTag[1]->isEnabled())
                   .arg(w->OptionTag[2]->isEnabled())
                   .arg(option)
                   .arg(w->CheckSample->isEnabled());
        // These texts do not depend on how the wizard was opened, so they are compared with one
        // fixed list instead of a column.
        fixed = QStringList{w->windowTitle(), w->lblColumn[4]->text(), w->CheckSample->text(),
                            w->CheckSample->isChecked() ? "ticked" : "clear"};
        return kvtest::clickButton(w, QStringLiteral("CancelButton"));
    });
    kv::frmMain *main = m_driver->main();
    kvtest::openWizard(main, entry, main->mnuColumn, QStringLiteral("Column"));
    QCOMPARE(script.count(), 1);
    QTEST(seen, "expected");
    QCOMPARE(fixed, (QStringList{"[段組] ウィザード", "「段組」なし もしくは\r\n外部CSSで定義", "サンプルを作成", "clear"}));
    // Looking and cancelling must leave the text as it was and cause no rebuild.
    QCOMPARE(m_driver->pane()->Text(), text);
    QCOMPARE(m_driver->rebuilds(), 0);
}

void tst_LayoutWizard::paging_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    // Page titles as the wizard shows them; the order in which the rows use them is the page order
    // of each layout.
    const QString p1 = QStringLiteral("段組の選択");
    const QString h = QStringLiteral("ヘッダ [ID: #cheader]");
    const QString l = QStringLiteral("左カラム [ID: #cleft]");
    const QString m = QStringLiteral("メインカラム [ID: #cmain]");
    const QString c = QStringLiteral("全体枠の設定 [ID: #ccontainer]");
    const QString next = QStringLiteral("次へ >>");
    auto row = [](const QString &title, const QString &count, const QString &caption, int back) {
        return QStringLiteral("%1 %2 %3 back=%4").arg(title, count, caption).arg(back);
    };
    // Goes three pages forward, notes the shapes there, then returns to the first page, giving
    // seven states and one shapes entry. With five pages the turning point is 4/5, so the layout 2
    // row adds four more "next" steps to reach 5/5.
    const QStringList walk{"state", "next", "state", "next", "state", "next", "state", "shapes",
                           "back",  "state", "back", "state", "back", "state"};
    // Header and main have the full width of 1935 and lie below each other at 480 and 960; the
    // left shape is hidden.
    QTest::newRow("layout 0 by its caption")
        << (QStringList{"click lblColumn(0)"} + walk)
        << QStringList{row(p1, "1/4", next, 0), row(h, "2/4", next, 1), row(m, "3/4", next, 1),
                       row(c, "4/4", "O K", 1),
                       "header 4680,480,1935 left - main 4680,960,1935",
                       row(m, "3/4", next, 1), row(h, "2/4", next, 1), row(p1, "1/4", next, 0)};
    // Left and main share one line. Main starts at 5400 and is 1215 wide, so it ends at 6615, the
    // same right edge as a full-width shape: 4680 + 1935.
    QTest::newRow("layout 1 by its picture")
        << (QStringList{"click pic1st(1)"} + walk)
        << QStringList{row(p1, "1/4", next, 0), row(l, "2/4", next, 1), row(m, "3/4", next, 1),
                       row(c, "4/4", "O K", 1),
                       "header - left 4680,480,660 main 5400,480,1215",
                       row(m, "3/4", next, 1), row(l, "2/4", next, 1), row(p1, "1/4", next, 0)};
    // The header takes the top line, which moves left and main down from 480 to 960 while their
    // widths stay as in layout 1.
    QTest::newRow("layout 2 by its panel")
        << (QStringList{"click picColumn(2)"} + walk + QStringList{"next", "next", "next", "next", "state"})
        << QStringList{row(p1, "1/5", next, 0), row(h, "2/5", next, 1), row(l, "3/5", next, 1),
                       row(m, "4/5", next, 1), "header 4680,480,1935 left 4680,960,660 main 5400,960,1215",
                       row(l, "3/5", next, 1), row(h, "2/5", next, 1), row(p1, "1/5", next, 0),
                       row(c, "5/5", "O K", 1)};
    // The page count and button caption have to follow the choice in both directions without
    // leaving the first page.
    QTest::newRow("no layout, then layout 2 again")
        << QStringList{"click lblColumn(4)", "state", "click lblColumn(2)", "state"}
        << QStringList{row(p1, "1/1", "O K", 0), row(p1, "1/5", next, 0)};
}

void tst_LayoutWizard::paging()
{
    QFETCH(QStringList, steps);
    // A page without rules starts with no layout, so the panel found in the notes is the result of
    // the click alone.
    hold(page(QString()), 0, QStringLiteral("index.html"));
    run(QStringLiteral("menu"), steps);
    QTEST(m_seen, "expected");
}

void tst_LayoutWizard::finish_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("rebuilds");

    // Four "next" steps walk the four pages of layout 1 and finish. The sample supplies sizes,
    // colours and filler text, and the skeleton goes right behind the body tag, whose attributes
    // must not hinder the search for it. The clipboard stays empty because the tags went into the
    // document.
    QTest::newRow("sample in a new document, skeleton after a body tag with attributes")
        << page(QString(), "<body class=\"top\">") << 0 << ""
        << QStringList{"click lblColumn(1)", "click CheckSample", "next", "next", "next", "next"}
        << page("#ccontainer {\r\n    width : 700px ;\r\n}"
                "\r\n#cleft {\r\n    height : 800px ;\r\n    width : 160px ;\r\n    padding : 10px ;\r\n"
                "    color : #FFFFFF ;\r\n    background-color : #FF9933 ;\r\n    float : left ;\r\n}"
                "\r\n#cmain {\r\n    height : 800px ;\r\n    padding : 10px ;\r\n    color : #000000 ;\r\n"
                "    background-color : #FFFF99 ;\r\n}"
                "\r\n#cendfloat {\r\n    clear : left ;\r\n}\r\n",
                "<body class=\"top\">\r\n<div id=\"ccontainer\"><!--全体枠-->\r\n<div id=\"cleft\"><!--左カラム開始-->\r\n"
                "ここに左カラムの内容を記載します\r\n\r\n</div><!--左カラム終了-->\r\n\r\n"
                "<div id=\"cmain\"><!--メインカラム開始-->\r\nここにメインカラムの内容を記載します\r\n\r\n"
                "</div><!--メインカラム終了-->\r\n<div id=\"cendfloat\"></div>\r\n</div><!--全体枠終了-->")
        << "" << 1;

    // Going from layout 2 to 0 removes #cleft and #cendfloat and leaves their line breaks.
    // Properties the steps do not touch survive, such as the header's border and the !important
    // colour, while the absolute position replaces the float and adds "left : 0px". "-4.5x" is
    // filtered to 4.5, and a padding of 0 is written without a unit. The emptied whole height
    // still gives 700px.
    QTest::newRow("layout 0 over layout 2 with pickers, skeleton on the clipboard")
        << page(kLayout2) << 0 << "index.html"
        << QStringList{"click lblColumn(0)", "set OptionTag(1)=click", "next",
                       "set HtxtHeight=-4.5x", "pick cmdBackColor", "pick cmdHMarginGo txt4(0)=3",
                       "pick cmdFontColor", "set cmbKWFontSize=[数値];txtFontSize=12",
                       "pick cmdBODYBackPicture txtURL=img/h.png",
                       "set cmbBackImageRepeat=横方向のみ繰り返す", "pick cmdBackImagePos cmbKW(1)=中央",
                       "pick cmdHPaddingGo txt4(0)=2", "next",
                       "set cmbPosition=絶対的に配置", "next",
                       "set CheckWholeHeight=click;txtWholeHeight=", "pick cmdWholeBColor",
                       "pick cmdWholeMargin txt4(0)=1", "pick cmdWholePadding txt4(0)=0", "next"}
        << page("#ccontainer {\r\n    height : 700px ;\r\n    width : 700px ;\r\n    margin : 1px ;\r\n"
                "    padding : 0 ;\r\n    background-color : #FF0000 ;\r\n}\r\n"
                "#cheader {\r\n    height : 4.5px ;\r\n    margin : 3px ;\r\n    padding : 2px ;\r\n"
                "    font-size : 12pt ;\r\n    color : #FF0000 ;\r\n    background-color : #FF0000 ;\r\n"
                "    background-image : url(\"img/h.png\") ;\r\n    background-repeat : repeat-x ;\r\n"
                "    background-position : center ;\r\n    border : 1px solid red ;\r\n}\r\n"
                "\r\n"
                "#cmain {\r\n    position : absolute ;\r\n    left : 0px ;\r\n    color : red !important ;\r\n}\r\n"
                "\r\n")
        << "<div id=\"ccontainer\"><!--全体枠-->\r\n<div id=\"cheader\"><!--ヘッダ開始-->\r\n"
           "ここにヘッダ部の内容を記載します\r\n\r\n</div><!--ヘッダ終了-->\r\n\r\n"
           "<div id=\"cmain\"><!--メインカラム開始-->\r\nここにメインカラムの内容を記載します\r\n\r\n"
           "</div><!--メインカラム終了-->\r\n</div><!--全体枠終了-->"
        << 1;

    // The header height typed under layout 2 is still there after the switch to layout 0, since
    // both have a header. The 30 typed for the left column is not written and its old rule goes,
    // because layout 0 has no such part. Parts left unset get rules with empty braces.
    QTest::newRow("switching layouts keeps a dropped part unwritten")
        << "p { color : red ; }\r\n#cleft { width : 9px ; }\r\n" << 1 << "a.css"
        << QStringList{"click lblColumn(2)", "next", "set HCheckHeight=click;HtxtHeight=20", "next",
                       "set HCheckWidth=click;HtxtWidth=30", "back", "back", "click lblColumn(0)", "next",
                       "texts HtxtHeight,HCheckHeight", "next", "next", "next"}
        << "p { color : red ; }\r\n\r\n\r\n#ccontainer {\r\n}\r\n#cheader {\r\n    height : 20px ;\r\n}\r\n#cmain {\r\n}"
        << "" << 1;

    // One "next" finishes, as this choice has a single page. The selector in capitals is removed
    // too, so the comparison ignores case, and the p rule between them is left alone.
    QTest::newRow("layout 4 removes the rules without a rebuild")
        << page("#ccontainer { width : 1px ; }\r\np { margin : 0 ; }\r\n#cmain { color : red ; }\r\n"
                "#CENDFLOAT { clear : left ; }\r\n")
        << 0 << "index.html" << QStringList{"next"}
        << page("\r\np { margin : 0 ; }\r\n\r\n\r\n") << "" << 0;
}

void tst_LayoutWizard::finish()
{
    QFETCH(QString, before);
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(QStringList, steps);
    hold(before, kind, path);
    // Read after hold(), so loading the document is not counted as part of the wizard's single
    // step.
    const int states = m_driver->states();
    run(QStringLiteral("menu"), steps);
    QTEST(m_driver->pane()->Text(), "after");
    QTEST(QGuiApplication::clipboard()->text(), "clipboard");
    QTEST(m_driver->rebuilds(), "rebuilds");
    const QString clip = QGuiApplication::clipboard()->text();
    // A box is expected exactly when something reached the clipboard.
    QCOMPARE(m_driver->boxes().count(), clip.isEmpty() ? 0 : 1);
    if (!clip.isEmpty()) {
        QCOMPARE(m_driver->boxes().last().text,
                 QStringLiteral("クリップボードに段組タグを格納しました.\r\n必要に応じてHTMLのBODYタグ内に「貼り付け」て下さい."));
        QCOMPARE(m_driver->boxes().last().title, QStringLiteral("クリップボードに格納"));
    }
    // The ownerless pickers open above the wizard.
    for (const QString &p : m_pickers)
        QVERIFY2(p.endsWith(QLatin1String("<-dlgColumn")), qPrintable(p));
    // This row is the one with a "texts" step. It reads the header height after the switch and
    // expects the number and the tick to be kept.
    if (QTest::currentDataTag() == QLatin1String("switching layouts keeps a dropped part unwritten"))
        QCOMPARE(m_seen, QStringList{"20|on"});
    // One finish, one undo step.
    QCOMPARE(m_driver->states(), states + 1);
    // One undo has to restore rules and inserted skeleton together; with separate edits one of
    // them would remain.
    m_driver->undo();
    QCOMPARE(m_driver->pane()->Text(), before);
}

void tst_LayoutWizard::cancelWritesNothing()
{
    const QString before = page(kLayout2);
    hold(before, 0, QStringLiteral("index.html"));
    // The three "next" steps lead to 4/4 of layout 1, one press short of finishing. By then the
    // layout, the tag option and a height have changed, so the cancel has something to discard.
    run(QStringLiteral("#cmain"), {"click lblColumn(1)", "set OptionTag(0)=click", "next",
                                   "set HCheckHeight=click;HtxtHeight=5", "next", "next"});
    QCOMPARE(m_driver->pane()->Text(), before);
    QCOMPARE(m_driver->rebuilds(), 0);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

void tst_LayoutWizard::numberBoxes()
{
    // Header and main make this layout 0, so the first "next" leads to the header page, whose
    // boxes are then read.
    hold(page("#cheader { height : auto ; width : 2REM ; }\r\n#cmain { }\r\n"), 0,
         QStringLiteral("index.html"));
    // "auto" is no number, so the height is unticked and shows 0, while 2REM ticks the width.
    // After [数値] is chosen the font size starts from 0 in the first unit.
    run(QStringLiteral("menu"),
        {"next", "texts HCheckHeight,HtxtHeight,HCheckWidth,cmbKWFontSize,txtFontSize,cmbFontSize",
         "set HtxtWidth=-1.5;cmbKWFontSize=[数値]", "texts HtxtWidth,txtFontSize,cmbFontSize"});
    // What the boxes cannot show is kept (auto unticked); a minus sign is refused.
    QCOMPARE(m_seen, (QStringList{"off|0|on|(指定なし)|0|ポイント", "1.5|0|ポイント"}));
}

// The generated code for the class has to be included below this line, since the class is defined
// in a source file.
QTEST_MAIN(tst_LayoutWizard)
#include "tst_layoutwizard.moc"
