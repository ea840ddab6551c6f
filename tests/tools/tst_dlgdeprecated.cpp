// The deprecated-markup conversion as the author runs it: from the style
// menu's entry or the second toolbar, each occurrence answered in
// dlgDeprecated, down to the text the adjust tool leaves.
#include "core/common/mdlcss.h"
#include "core/files/programfolder.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"
#include "tools/dlgdeprecated.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kv;

namespace {

// Title of the conversion's message boxes; boxTexts() puts it before each text, so the expected
// strings start with it.
const QString Title = QStringLiteral("非推奨タグ・属性変換");

// Builds a document with CRLF line ends. The body argument brings its own body tags, and both
// arguments must end their last line themselves, since nothing is added between the pieces.
QString page(const QString &head, const QString &body)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n" + head + "</head>\r\n" + body + "</html>\r\n";
}

const QString Style = QStringLiteral("<style type=\"text/css\">\r\n<!--\r\n-->\r\n</style>\r\n");

QStringList rows(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// What the dialog shows, in one line.
QString shown(QDialog *d)
{
    auto *combo = kvtest::child<QComboBox>(d, QStringLiteral("cmbClassID"));
    auto *name = kvtest::child<QLineEdit>(d, QStringLiteral("txtClassName"));
    // Tag, attributes, resulting properties, then the class/ID choice with the name in brackets;
    // "(off)" marks a disabled control. A font with color red gives: font | color red | span color
    // red | クラス [].
    return kvtest::child<QLabel>(d, QStringLiteral("lblTag"))->text() + " | "
           + rows(kvtest::child<QListWidget>(d, QStringLiteral("listAttr"))).join(", ") + " | "
           + rows(kvtest::child<QListWidget>(d, QStringLiteral("listProperty"))).join(", ") + " | "
           + combo->currentText() + (combo->isEnabled() ? "" : " (off)") + " [" + name->text() + "]"
           + (name->isEnabled() ? "" : " (off)");
}

void choose(QDialog *d, int classId, const QString &name = QString())
{
    auto *combo = kvtest::child<QComboBox>(d, QStringLiteral("cmbClassID"));
    combo->setCurrentIndex(classId);
    // setCurrentIndex alone does not emit activated, which Qt sends for a user's choice, so it is
    // sent by hand. Index 0 means no class or ID, 1 a class, 2 an ID.
    emit combo->activated(classId);
    if (!name.isNull())
        kvtest::child<QLineEdit>(d, QStringLiteral("txtClassName"))->setText(name);
}

} // namespace

class tst_DlgDeprecated : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuRun();
    void toolbarRunStopsAndKeepsNames();
    void missingStyleArea();
    void bodyAndCloseBox();
    void typedNames();

private:
    // Puts a document into the pane as if it had just been opened.
    void load(const QString &text);
    // Runs the conversion from its menu entry with one handler per showing.
    void runFromMenu(const QList<std::function<int(QDialog *)>> &answers);
    QStringList boxTexts() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    // Declared after the box script so that it is destroyed first; cleanup() keeps the same order.
    std::unique_ptr<frmMain> w;
    QStringList m_shown;
};

void tst_DlgDeprecated::init()
{
    kvtest::resetSharedState();
    m_dir = std::make_unique<QTemporaryDir>();
    // Set before the main window starts, so that data kept under XDG_DATA_HOME lands in the
    // temporary folder and not in the author's home.
    qputenv("XDG_DATA_HOME", (m_dir->path() + QStringLiteral("/data")).toUtf8());
    QDir().mkpath(m_dir->path() + QStringLiteral("/programs/kovane"));
    SetProgramFolder(m_dir->path() + QStringLiteral("/programs/kovane"));
    dlgSplash::Interval = 0;
    // The script has to exist before start-up so that a box shown there is answered instead of
    // blocking; clear() below then drops such boxes, leaving those of the test itself to count.
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    w = kvtest::startMainWindow();
    m_boxes->clear();
    m_shown.clear();
}

void tst_DlgDeprecated::cleanup()
{
    w.reset();
    m_boxes.reset();
    SetProgramFolder(QString());
}

void tst_DlgDeprecated::load(const QString &text)
{
    w->rtxDesign->setText(text);
    mdlCSS::DocKind = 0;
    QVERIFY(mdlCSS::TextHistory);
    // Makes the loaded text the start of the history, so undoing cannot go back past it; menuRun
    // relies on this when it expects CanUndo() to be false.
    mdlCSS::TextHistory->Reset();
}

void tst_DlgDeprecated::runFromMenu(const QList<std::function<int(QDialog *)>> &answers)
{
    int next = 0;
    kvtest::WindowScript script(QStringLiteral("dlgDeprecated"), [&](QDialog *d) {
        m_shown << shown(d);
        // The start tag is selected for the author to see.
        m_shown.last() += " <" + w->rtxDesign->SelText() + ">";
        // A showing beyond the given handlers is ended with Quit, so a run that offers too much
        // cannot go on; too few showings are caught by the count after trigger().
        if (next >= answers.size())
            return kvtest::clickButton(d, QStringLiteral("cmdQuit"));
        return answers[next++](d);
    });
    QAction *entry = w->findChild<QAction *>(QStringLiteral("mnuNonRecom"));
    QVERIFY(entry);
    // trigger() does nothing on a disabled action, so the entry is enabled whatever state the
    // window left it in.
    entry->setEnabled(true);
    entry->trigger();
    QCOMPARE(next, answers.size());
    QVERIFY(!dlgDeprecated::Loaded());
}

QStringList tst_DlgDeprecated::boxTexts() const
{
    QStringList out;
    for (const MsgBoxRequest &r : m_boxes->shown())
        out << r.title + ": " + r.text;
    return out;
}

// Convert with a class (after an empty name and a leading digit are
// refused), "(なし)", skip; the adjust tool merges one rule per class.
void tst_DlgDeprecated::menuRun()
{
    // Both fonts carry the same two attributes in opposite order. The dialog lists size before
    // color for both, so one class can serve the two.
    const QString before = page(Style, "<body>\r\n<p><font size=\"4\" color=\"red\">a</font>"
                                       "<font color=\"red\" size=\"4\">b</font></p>\r\n"
                                       "<table><tr><td bgcolor=\"#eee\" width=\"40\">c</td></tr></table>\r\n"
                                       "<u>d</u>\r\n</body>\r\n");
    load(before);
    QPoint placed;
    // Next is pressed three times in one showing: with an empty name, with 2col and with big. The
    // first two are refused with a message and must leave the dialog open; -1 ends the handler
    // early if it closed.
    auto convertBig = [&](QDialog *d) {
        placed = d->pos();
        kvtest::clickButton(d, QStringLiteral("cmdNext"));
        choose(d, 1, QStringLiteral("2col"));
        kvtest::clickButton(d, QStringLiteral("cmdNext"));
        if (!d->isVisible())
            return -1;
        choose(d, 1, QStringLiteral("big"));
        return kvtest::clickButton(d, QStringLiteral("cmdNext"));
    };
    auto convertAgain = [&](QDialog *d) {
        // Hidden, not unloaded: the same place, the name box emptied.
        if (d->pos() != placed)
            m_shown << QStringLiteral("moved");
        choose(d, 1, QStringLiteral("big"));
        return kvtest::clickButton(d, QStringLiteral("cmdNext"));
    };
    auto convertBare = [](QDialog *d) {
        choose(d, 0);
        if (kvtest::child<QLineEdit>(d, QStringLiteral("txtClassName"))->isEnabled())
            return -1;
        return kvtest::clickButton(d, QStringLiteral("cmdNext"));
    };
    auto skip = [](QDialog *d) { return kvtest::clickButton(d, QStringLiteral("cmdSkip")); };
    runFromMenu({convertBig, convertAgain, convertBare, skip});

    // The doubled angle brackets come from the marker runFromMenu puts around the selected tag. u
    // has no attributes, yet its list holds one row with a single space, hence the three spaces
    // between the bars.
    QCOMPARE(m_shown, (QStringList{
        "font | size 4, color red | span font-size large, span color red | クラス [] <<font size=\"4\" color=\"red\">>",
        "font | size 4, color red | span font-size large, span color red | クラス [] <<font color=\"red\" size=\"4\">>",
        "td | bgcolor #eee, width 40 | td background-color #eee, td width 40px | クラス [] <<td bgcolor=\"#eee\" width=\"40\">>",
        "u |   | span text-decoration underline | クラス [] <<u>>"}));
    QCOMPARE(boxTexts(), (QStringList{Title + ": クラス/ID が設定されていません.",
                                      Title + ": 最初の１文字には数字は使用できません.",
                                      Title + ": 3 件の変換を行いました."}));

    // Each new rule goes in at the top of the block, so they stand in reverse: for td, bgcolor was
    // written first and width ended up above it. The two fonts leave four span.big rules, two of
    // them repeats.
    const QString converted =
        page("<style type=\"text/css\">\r\n<!--\r\ntd { width : 40px ; }\r\ntd { background-color : #eee ; }\r\n"
             "span.big { color : red ; }\r\nspan.big { font-size : large ; }\r\n"
             "span.big { color : red ; }\r\nspan.big { font-size : large ; }\r\n-->\r\n</style>\r\n",
             "<body>\r\n<p><span class=\"big\">a</span><span class=\"big\">b</span></p>\r\n"
             "<table><tr><td>c</td></tr></table>\r\n<u>d</u>\r\n</body>\r\n");
    // Rules with the same selector are joined. Of the four span.big declarations two are
    // duplicates; each of those is replaced by a comment line, and one color and one font-size
    // remain.
    const QString adjusted =
        page("<style type=\"text/css\">\r\n<!--\r\n\r\ntd {\r\n    width : 40px ;\r\n"
             "    background-color : #eee ;\r\n}\r\nspan.big {\r\n"
             "    /*重複プロパティ１行削除*/\r\n    /*重複プロパティ１行削除*/\r\n"
             "    color : red ;\r\n    font-size : large ;\r\n}\r\n-->\r\n</style>\r\n",
             "<body>\r\n<p><span class=\"big\">a</span><span class=\"big\">b</span></p>\r\n"
             "<table><tr><td>c</td></tr></table>\r\n<u>d</u>\r\n</body>\r\n");
    QCOMPARE(w->rtxDesign->Text(), adjusted);
    QCOMPARE(w->rtxDesign->SelStart(), 0);

    // The adjust tool is one change, every conversion one more.
    mdlCSS::TextHistory->Undo();
    QCOMPARE(w->rtxDesign->Text(), converted);
    // Three steps for three conversions; the skipped u adds none. A conversion's rules and its tag
    // change are undone together, or the text would not be back at the start after these.
    mdlCSS::TextHistory->Undo();
    mdlCSS::TextHistory->Undo();
    mdlCSS::TextHistory->Undo();
    QCOMPARE(w->rtxDesign->Text(), before);
    QVERIFY(!mdlCSS::TextHistory->CanUndo());
}

// The toolbar's button; an ID; stopping after one conversion still counts
// it and adjusts.
void tst_DlgDeprecated::toolbarRunStopsAndKeepsNames()
{
    // title is not converted and must survive; the second font already has an id, which a chosen
    // ID would clash with. In the face list Osaka gets quotes, while monospace, a generic family,
    // does not.
    const QString before = page(Style, "<body>\r\n<font color=\"red\" title=\"x\">a</font>"
                                       "<font id=\"f\" face=\"Osaka, monospace\">b</font>\r\n</body>\r\n");
    load(before);
    int calls = 0;
    kvtest::WindowScript script(QStringLiteral("dlgDeprecated"), [&](QDialog *d) {
        ++calls;
        m_shown << shown(d);
        if (calls == 1) {
            choose(d, 2, QStringLiteral("main"));
            return kvtest::clickButton(d, QStringLiteral("cmdNext"));
        }
        // This font has an id already.
        choose(d, 2, QStringLiteral("other"));
        // Refused, so the dialog stays open and Quit is pressed in the same showing; calls
        // therefore ends at 2.
        kvtest::clickButton(d, QStringLiteral("cmdNext"));
        return kvtest::clickButton(d, QStringLiteral("cmdQuit"));
    });
    w->Toolbar2_ButtonClick(QStringLiteral("NonRecom"));
    QCOMPARE(calls, 2);
    QCOMPARE(m_shown, (QStringList{"font | color red | span color red | クラス []",
                                   "font | face Osaka, monospace | span font-family \"Osaka\", monospace | クラス []"}));
    QCOMPARE(boxTexts(), (QStringList{Title + ": このタグには既に ID が指定されています.",
                                      Title + ": 1 件の変換を行いました."}));
    QCOMPARE(w->rtxDesign->Text(),
             page("<style type=\"text/css\">\r\n<!--\r\n\r\nspan#main {\r\n    color : red ;\r\n}\r\n-->\r\n</style>\r\n",
                  "<body>\r\n<span id=\"main\" title=\"x\">a</span>"
                  "<font id=\"f\" face=\"Osaka, monospace\">b</font>\r\n</body>\r\n"));
    QVERIFY(!dlgDeprecated::Loaded());
}

// No style block: Yes makes one and stops; the next run converts.
void tst_DlgDeprecated::missingStyleArea()
{
    const QString body = QStringLiteral("<body>\r\n<s>gone</s>\r\n</body>\r\n");
    load(page(QString(), body));
    m_boxes->answer(vbYes);
    // Next is pressed with the name box empty, yet the boxes below hold no complaint about it: the
    // missing style area is dealt with first.
    runFromMenu({[](QDialog *d) { return kvtest::clickButton(d, QStringLiteral("cmdNext")); }});
    QCOMPARE(boxTexts(), (QStringList{Title + ": スタイルシートを記述するエリアが見つかりませんでした.\r\n作成しますか?",
                                      Title + ": 変換しませんでした."}));
    QCOMPARE(m_boxes->shown().first().style, int(vbYesNo | vbQuestion));
    QCOMPARE(w->rtxDesign->Text(),
             page(QStringLiteral("<style type=\"text/css\">\r\n<!--\r\n\r\n-->\r\n</style>\r\n"), body));

    m_boxes->clear();
    // The block made by the first run is now found. Without a class the rule applies to span
    // itself, and the new tag gets no attribute.
    runFromMenu({[](QDialog *d) {
        choose(d, 0);
        return kvtest::clickButton(d, QStringLiteral("cmdNext"));
    }});
    QCOMPARE(boxTexts(), QStringList{Title + ": 1 件の変換を行いました."});
    QCOMPARE(w->rtxDesign->Text(),
             page("<style type=\"text/css\">\r\n<!--\r\n\r\nspan {\r\n    text-decoration : line-through ;\r\n}\r\n"
                  "-->\r\n</style>\r\n",
                  "<body>\r\n<span>gone</span>\r\n</body>\r\n"));

    // No: nothing is written and the run stops.
    const QString bare = page(QString(), body);
    load(bare);
    m_boxes->clear();
    m_boxes->answer(vbNo);
    runFromMenu({[](QDialog *d) { return kvtest::clickButton(d, QStringLiteral("cmdNext")); }});
    QCOMPARE(w->rtxDesign->Text(), bare);
    QCOMPARE(m_boxes->count(), 2);
}

// The body row offers no class; closing the window any other way skips.
void tst_DlgDeprecated::bodyAndCloseBox()
{
    load(page(Style, "<body text=\"black\" bgcolor=\"white\" onload=\"go()\">\r\n"
                     "<hr width=\"50\">\r\n</body>\r\n"));
    // hr is offered before body although body opens first in the text, so the first handler meets
    // hr.
    runFromMenu({[](QDialog *d) {
                     d->reject(); // the close box or Esc
                     return -1;
                 },
                 [](QDialog *d) { return kvtest::clickButton(d, QStringLiteral("cmdNext")); }});
    QCOMPARE(m_shown, (QStringList{
        "hr | width 50 | hr width 50px | クラス [] <<hr width=\"50\">>",
        "body | text black, bgcolor white | body color black, body background-color white | (なし) (off) [] (off)"
        " <<body text=\"black\" bgcolor=\"white\" onload=\"go()\">>"}));
    // hr keeps its width because it was skipped. On body only the converted attributes go, and
    // onload stays.
    QCOMPARE(w->rtxDesign->Text(),
             page("<style type=\"text/css\">\r\n<!--\r\n\r\nbody {\r\n    background-color : white ;\r\n"
                  "    color : black ;\r\n}\r\n-->\r\n</style>\r\n",
                  "<body onload=\"go()\">\r\n<hr width=\"50\">\r\n</body>\r\n"));
}

// The name box takes letters and digits only, typed or pasted.
void tst_DlgDeprecated::typedNames()
{
    load(page(Style, "<body>\r\n<font color=\"red\">a</font>\r\n</body>\r\n"));
    runFromMenu({[](QDialog *d) {
        auto *name = kvtest::child<QLineEdit>(d, QStringLiteral("txtClassName"));
        name->setFocus();
        // Typing drops the space, hyphen and underscore key by key, which leaves abc1. Text
        // inserted in one piece is refused if part of it is not allowed; stripping just the space
        // would give abc1xy here.
        QTest::keyClicks(name, QStringLiteral("a b-c_1"));
        name->insert(QStringLiteral("x y")); // pasted: refused whole
        if (name->text() != QLatin1String("abc1"))
            return -1;
        return kvtest::clickButton(d, QStringLiteral("cmdNext"));
    }});
    QCOMPARE(w->rtxDesign->Text(),
             page("<style type=\"text/css\">\r\n<!--\r\n\r\nspan.abc1 {\r\n    color : red ;\r\n}\r\n-->\r\n</style>\r\n",
                  "<body>\r\n<span class=\"abc1\">a</span>\r\n</body>\r\n"));
}

QTEST_MAIN(tst_DlgDeprecated)
#include "tst_dlgdeprecated.moc"
