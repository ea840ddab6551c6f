/*
 * Drives the list wizard through small step scripts and checks the style rules, clipboard text and
 * message box it leaves behind. A test first puts a document into the editor with hold, then
 * passes its steps to run, which opens the wizard and carries them out while the dialog is up.
 * What the steps read is gathered in m_seen in the order it was seen, and the test compares it
 * once the wizard has closed. Two further dialogs, the URL chooser and the new-name dialog, are
 * answered by scripts of their own that take their input from the current step.
 */
#include "core/common/mdlcss.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "mainwindow/frmmain.h"
#include "platform/windowregistry.h"
#include "testsupport.h"
#include "wizards/dlglist.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using kv::dlgList;

namespace {

// Used for HTML documents only; the style sheet rows pass their rules bare. The rules need a
// closing CRLF of their own, as the end of the comment follows directly.
QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// Control settings for a "set" step, to be joined to others by a semicolon. The value is the item
// text of the selector list and has to match it exactly.
const QString kUl = QStringLiteral("cmbSelector=通常マーク ul");
const QString kOl = QStringLiteral("cmbSelector=文字付き ol");

} // namespace

// One object serves all tests and rows, so init has to clear whatever the previous row gathered.
class tst_ListWizard : public QObject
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
    void markLists();

private:
    void hold(const QString &text, int kind);
    // Runs the wizard once from opening to closing. Callers need hold first and read m_seen
    // afterwards.
    void run(const QString &entry, const QStringList &steps);

    std::unique_ptr<kvtest::EditorDriver> m_driver;
    QTemporaryDir m_site; // the folder of a saved document
    // Filled only by run, one entry for each reading step and one for each new-name dialog shown.
    QStringList m_seen;
    QStringList m_chooser; // parent of each URL chooser shown
};

void tst_ListWizard::init()
{
    // The wizard's values are held outside the dialog object; without the reset a row could start
    // with the class or marker chosen in the one before.
    dlgList::members() = {};
    m_driver = std::make_unique<kvtest::EditorDriver>();
    m_seen.clear();
    m_chooser.clear();
    QGuiApplication::clipboard()->clear();
}

void tst_ListWizard::cleanup()
{
    // Destroyed before the next init, which would otherwise have two drivers alive during the
    // assignment.
    m_driver.reset();
}

// Kind 0 is an HTML page, any other value a style sheet. The file name is chosen to match, so that
// path and kind agree.
void tst_ListWizard::hold(const QString &text, int kind)
{
    m_driver->holdAs(text, kind, m_site.filePath(kind == 0 ? QStringLiteral("index.html") : QStringLiteral("a.css")));
}

// Steps: "next", "back", "set <controls>", "image <url>" (the chooser, OK),
// "image-cancel", "newclass <クラス|ID> <name>", "texts <names>",
// "rows" (the class list), "state" (class, cmdNext enabled and caption),
// "shown" (which marker list is visible).
void tst_ListWizard::run(const QString &entry, const QStringList &steps)
{
    // Shared with the chooser script by reference. An "image" step sets it just before its click;
    // "image-cancel" has no argument, so it becomes empty and the chooser is cancelled.
    QString url;
    // Both helper scripts are registered before the wizard's own, because their dialogs open from
    // within a click that the wizard script makes.
    kvtest::WindowScript chooser("dlgImgUrl", [&](QDialog *d) {
        // Recorded even when the chooser is cancelled, so finish can check the owner in both
        // cases.
        m_chooser << (d->parentWidget() ? d->parentWidget()->objectName() : QStringLiteral("none"));
        if (url.isEmpty())
            return kvtest::clickButton(d, QStringLiteral("CancelButton"));
        kvtest::setControls(d, "txtURL=" + url);
        return kvtest::pressOk(d);
    });
    // Set by a "newclass" step before its click, in the same way as url.
    QString kind, name;
    kvtest::WindowScript names("dlgNewClassName", [&](QDialog *d) {
        // Read while the dialog is open, so it shows the value the wizard set for it, for example
        // "code 4".
        m_seen << QStringLiteral("code %1").arg(mdlCSS::NewClassTarget);
        kvtest::setControls(d, "cmbCorI=" + kind + ";txtNewClassName=" + name);
        return kvtest::pressOk(d);
    });
    kvtest::WindowScript script("dlgList", [&](QDialog *d) {
        auto *w = static_cast<dlgList *>(d);
        for (const QString &step : steps) {
            // The last Next closes the wizard; any steps after that are skipped instead of
            // reaching a hidden window.
            if (!w->isVisible())
                break;
            // Only the first space separates: "newclass ID steps" gives the verb newclass and the
            // argument "ID steps", which is split once more below.
            const QString verb = step.section(u' ', 0, 0);
            const QString arg = step.section(u' ', 1);
            if (verb == QLatin1String("next")) {
                kvtest::clickButton(w, QStringLiteral("cmdNext"));
            } else if (verb == QLatin1String("back")) {
                kvtest::clickButton(w, QStringLiteral("cmdBack"));
            } else if (verb == QLatin1String("set")) {
                kvtest::setControls(w, arg);
            } else if (verb == QLatin1String("image") || verb == QLatin1String("image-cancel")) {
                url = arg;
                kvtest::clickButton(w, QStringLiteral("cmdStyleImage"));
            } else if (verb == QLatin1String("newclass")) {
                kind = arg.section(u' ', 0, 0);
                name = arg.section(u' ', 1);
                kvtest::clickButton(w, QStringLiteral("cmdNewClass"));
            } else if (verb == QLatin1String("texts")) {
                m_seen << kvtest::controlTexts(w, arg);
            } else if (verb == QLatin1String("rows")) {
                QStringList rows;
                for (int i = 0; i < w->cmbClassName->count(); ++i)
                    rows << w->cmbClassName->itemText(i);
                m_seen << rows.join(u',');
            } else if (verb == QLatin1String("state")) {
                // Gives for example "(未指定)|off|次へ >>": no class chosen, Next disabled, not yet on
                // the last page.
                m_seen << QStringLiteral("%1|%2|%3").arg(w->cmbClassName->currentText(),
                                                         w->cmdNext->isEnabled() ? "on" : "off", w->cmdNext->text());
            } else if (verb == QLatin1String("shown")) {
                // isHidden looks at the widget's own state, while isVisible would also be false
                // when just the page around it is not on show.
                m_seen << QStringLiteral("%1 %2").arg(w->picUL->isHidden() ? "-" : "picUL",
                                                      w->picOL->isHidden() ? "-" : "picOL");
            }
        }
        // A step list that ends early leaves the wizard open. It is cancelled here, which is how
        // the tests that must write nothing end.
        return w->isVisible() ? kvtest::clickButton(w, QStringLiteral("CancelButton")) : w->result();
    });
    kv::frmMain *main = m_driver->main();
    // Does not return to the checks until the scripts have run, so m_seen is complete from here
    // on.
    kvtest::openWizard(main, entry, main->mnuList, QStringLiteral("List"));
    QCOMPARE(script.count(), 1);
}

void tst_ListWizard::entries_data()
{
    // The tree rows name selectors that must be present in the text entries() loads.
    QTest::addColumn<QString>("entry");
    QTest::newRow("menu") << "menu";
    QTest::newRow("toolbar") << "toolbar";
    QTest::newRow("tree: ul.a") << "ul.a";
    QTest::newRow("tree: ol#b") << "ol#b";
    QTest::newRow("tree: ul") << "ul";
    QTest::newRow("tree: ol") << "ol";
}

// Whatever opened it, the wizard starts with nothing chosen.
void tst_ListWizard::entries()
{
    QFETCH(QString, entry);
    const QString text = page("ul.a { color : red ; }\r\nol#b { color : red ; }\r\nul { color : red ; }\r\n"
                              "ol { color : red ; }\r\n");
    hold(text, 0);
    // One reading step and no Next, so run ends with Cancel and the text must stay as it was.
    run(entry, {"texts cmbSelector,cmbClassName,lblPageCount"});
    QCOMPARE(m_seen, QStringList{"(選択して下さい)|(未指定)|1/2"});
    QCOMPARE(m_driver->pane()->Text(), text);
}

void tst_ListWizard::finish_data()
{
    // kind is 0 for a page and 1 for a style sheet. An empty clipboard column also means that no
    // message box is expected.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("seen");

    // SQUARE and Inside are matched regardless of case and written in lower case. The wizard's own
    // properties come first, so color moves behind them.
    QTest::newRow("capitals normalised, other declarations kept")
        << page("ul.a { list-style-type : SQUARE ; color : #336699 ; list-style-position : Inside ; }\r\n") << 0
        << QStringList{"set " + kUl + ";cmbClassName=.a", "next", "texts cmbUL,cmbStylePosition,lblStyleImage", "next"}
        << page("ul.a {\r\n    list-style-type : square ;\r\n    list-style-position : inside ;\r\n"
                "    color : #336699 ;\r\n}\r\n")
        << "" << QStringList{"四角形|項目の内側|"};

    // Neither list can show them: they go back as read, and so does the
    // shorthand, which is no property of the wizard.
    QTest::newRow("values outside the tables kept, list-style kept before them")
        << page("ol.b { list-style : square inside ; list-style-type : disc ; list-style-position : INHERIT ; "
                "list-style-image : none ; }\r\n")
        << 0 << QStringList{"set " + kOl + ";cmbClassName=.b", "next", "texts cmbOL,cmbStylePosition,lblStyleImage", "next"}
        << page("ol.b {\r\n    list-style : square inside ;\r\n    list-style-type : disc ;\r\n"
                "    list-style-position : INHERIT ;\r\n    list-style-image : none ;\r\n}\r\n")
        << "" << QStringList{"(指定なし)|(指定なし)|none"};

    // The counterpart of the row before: lower-greek is given up only because a marker was picked
    // from the list.
    QTest::newRow("an outside value replaced once the author chooses")
        << page("ul.c { list-style-type : lower-greek ; }\r\n") << 0
        << QStringList{"set " + kUl + ";cmbClassName=.c", "next", "set cmbUL=白丸", "next"}
        << page("ul.c {\r\n    list-style-type : circle ;\r\n}\r\n") << "" << QStringList{};

    // Two outcomes side by side: a changed marker keeps its !important, whereas a position set to
    // none disappears together with its priority.
    QTest::newRow("priority goes back with its changed value")
        << page("ul.a { list-style-type : disc !important ; list-style-position : outside ! important ; }\r\n") << 0
        << QStringList{"set " + kUl + ";cmbClassName=.a", "next", "set cmbUL=白丸;cmbStylePosition=(指定なし)", "next"}
        << page("ul.a {\r\n    list-style-type : circle !important ;\r\n}\r\n") << "" << QStringList{};

    // Choosing .a loads its !important before .b replaces the choice. The new value of .b must be
    // written without it, and the rule of .a must keep even its spacing.
    QTest::newRow("priority of an earlier class not inherited")
        << page("ul.a { list-style-type : disc !important ; }\r\nul.b { list-style-type : circle ; }\r\n") << 0
        << QStringList{"set " + kUl + ";cmbClassName=.a", "set cmbClassName=.b", "next", "set cmbUL=マークなし", "next"}
        << page("ul.a { list-style-type : disc !important ; }\r\nul.b {\r\n    list-style-type : none ;\r\n}\r\n")
        << "" << QStringList{};

    // The label is read after both visits: unchanged after Cancel, then the new address, which is
    // written with quotes although the old one had none.
    QTest::newRow("image from the chooser; its Cancel keeps the label")
        << page("ul#m { list-style-image : url(old.gif) ; }\r\n") << 0
        << QStringList{"set " + kUl + ";cmbClassName=#m", "next", "image-cancel", "texts lblStyleImage",
                       "image img/dot.png", "texts lblStyleImage", "next"}
        << page("ul#m {\r\n    list-style-image : url(\"img/dot.png\") ;\r\n}\r\n") << ""
        << QStringList{"url(old.gif)", "url(\"img/dot.png\")"};

    // The priority of the image goes with it, and Upper-Roman is still recognised in spite of its
    // capitals.
    QTest::newRow("clear button drops the image")
        << page("ol.p { list-style-image : url(\"a.png\") !important ; list-style-type : Upper-Roman ; }\r\n") << 0
        << QStringList{"set " + kOl + ";cmbClassName=.p", "next", "texts cmbOL", "set cmdStyleImageClear=click", "next"}
        << page("ol.p {\r\n    list-style-type : upper-roman ;\r\n}\r\n") << "" << QStringList{"ローマ数字(大文字)"};

    // Starts without any rule, so the wizard has to create ol#steps. The skeleton is expected to
    // carry the ID entered in the dialog.
    QTest::newRow("new ID through the new-name dialog, skeleton")
        << page("") << 0
        << QStringList{"set " + kOl, "newclass ID steps", "texts cmbClassName", "next",
                       "set cmbOL=アルファベット(小文字);cmbStylePosition=項目の外側(初期値)", "next"}
        << page("ol#steps {\r\n    list-style-type : lower-alpha ;\r\n    list-style-position : outside ;\r\n}\r\n")
        << "<ol id=\"steps\">\r\n<li></li>\r\n<li></li>\r\n</ol>" << QStringList{"code 4", "#steps"};

    // Going back from .a to the bare element must clear the class everywhere: the rule of .a stays
    // untouched and the copied ul has no class attribute.
    QTest::newRow("a class, then the bare element: bare rule and skeleton")
        << page("ul.a { list-style-type : square ; }\r\nul { list-style-type : circle ; }\r\n") << 0
        << QStringList{"set " + kUl + ";cmbClassName=.a;OptionTag(1)=click", "set cmbClassName=(クラス/IDなし)", "next", "texts cmbUL", "next"}
        << page("ul.a { list-style-type : square ; }\r\nul {\r\n    list-style-type : circle ;\r\n}\r\n")
        << "<ul>\r\n<li></li>\r\n<li></li>\r\n</ul>" << QStringList{"白丸"};

    // Clearing the only declaration leaves an empty rule behind; the rule itself is not removed.
    QTest::newRow("style sheet: class skeleton, everything cleared")
        << QStringLiteral("ul.nav { list-style-type : none ; }\r\n") << 1
        << QStringList{"set " + kUl + ";cmbClassName=.nav;OptionTag(1)=click", "next", "set cmbUL=(指定なし)", "next"}
        << QStringLiteral("ul.nav {\r\n}\r\n") << "<ul class=\"nav\">\r\n<li></li>\r\n<li></li>\r\n</ul>"
        << QStringList{};

    // With no ol rule to replace, the new one is added after a blank line and ends at its brace
    // without a line break.
    QTest::newRow("style sheet: new rule at the end")
        << QStringLiteral("p { color : red ; }\r\n") << 1
        << QStringList{"set " + kOl + ";cmbClassName=(クラス/IDなし)", "next", "set cmbOL=数字", "next"}
        << QStringLiteral("p { color : red ; }\r\n\r\nol {\r\n    list-style-type : decimal ;\r\n}") << ""
        << QStringList{};
}

void tst_ListWizard::finish()
{
    QFETCH(QString, before);
    QFETCH(int, kind);
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);
    hold(before, kind);
    // Taken after hold, so loading the document is not counted.
    const int states = m_driver->states();
    run(QStringLiteral("menu"), steps);
    QTEST(m_driver->pane()->Text(), "after");
    QTEST(m_seen, "seen");
    // The chooser must belong to the wizard. Rows that never open it have an empty list and skip
    // the loop.
    for (const QString &parent : m_chooser)
        QCOMPARE(parent, QStringLiteral("dlgList"));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // The message box and the clipboard go together: no skeleton means no box, a skeleton means
    // exactly one, and its text is checked.
    if (clipboard.isEmpty()) {
        QCOMPARE(m_driver->boxes().count(), 0);
    } else {
        QCOMPARE(m_driver->boxes().count(), 1);
        QCOMPARE(m_driver->boxes().last().text,
                 QStringLiteral("クリップボードにリストタグを格納しました.\r\n"
                                "必要に応じてHTMLのBODYタグ内に「貼り付け」て下さい."));
        QCOMPARE(m_driver->boxes().last().title, QStringLiteral("クリップボードに格納"));
    }
    // Rule changes of one OK have to be a single undo step, so one undo returns the original text.
    QCOMPARE(m_driver->states(), states + 1);
    m_driver->undo();
    QCOMPARE(m_driver->pane()->Text(), before);
}

// Touches every kind of input, including the skeleton option and a new image, and stops on the
// last page. run then cancels, and neither text, clipboard nor message box may show a trace.
void tst_ListWizard::cancelWritesNothing()
{
    const QString before = page("ul.a { list-style-type : disc ; }\r\n");
    hold(before, 0);
    run(QStringLiteral("menu"), {"set " + kUl + ";cmbClassName=.a;OptionTag(1)=click", "next",
                                 "set cmbUL=四角形;cmdStyleImageClear=click", "image x.png"});
    QCOMPARE(m_driver->pane()->Text(), before);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    QCOMPARE(m_driver->boxes().count(), 0);
}

// Only the chosen element's marker list is shown, and the element choice
// refills the class list from that element's rules.
void tst_ListWizard::markLists()
{
    // Switching from ol to ul after .o was chosen must drop that class: the list offers .u but not
    // .o, and Next is disabled until a class is chosen again. The marker list stays the right one
    // after Next.
    hold(page("ul.u { color : red ; }\r\nol.o { color : red ; }\r\n"), 0);
    run(QStringLiteral("menu"), {"set " + kOl + ";cmbClassName=.o", "shown", "set " + kUl, "shown", "rows", "state",
                                 "set cmbClassName=.u", "next", "shown", "state"});
    QCOMPARE(m_seen, (QStringList{"- picOL", "picUL -", "(未指定),(クラス/IDなし),.u", "(未指定)|off|次へ >>",
                                  "picUL -", ".u|on|O K"}));
}

// The clipboard and the dialogs need the QApplication that this main creates.
QTEST_MAIN(tst_ListWizard)
#include "tst_listwizard.moc"
