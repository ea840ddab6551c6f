/*
 * Drives the block wizard through the real main window and compares the resulting document,
 * clipboard, message boxes and undo history. For each test init starts a fresh window, hold loads
 * a document, and open triggers one of the entries and runs the test's steps while the wizard is
 * up. A wizard still open after the steps is cancelled, so a test that wants its edits written
 * must click Next past page 4. The wizard's members and the mdlCSS values are shared by all tests,
 * which is why they are reset around each one.
 */
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "core/values/valuetarget.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "editorfixture.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "pickers/controls.h"
#include "pickers/dlg4styles.h"
#include "platform/windowregistry.h"
#include "testsupport.h"
#include "wizards/dlgbox.h"
#include "wizards/editorpickfield.h"
#include "wizards/wizardfields.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

using Steps = std::function<void(kv::dlgBox *)>;

// QComboBox emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
// hand; this also fires when the row was current already. A missing row fails the test, but the
// check returns from this helper only and the caller's steps go on.
void choose(QComboBox *list, const QString &row)
{
    const int i = list->findText(row);
    QVERIFY2(i >= 0, qPrintable(row));
    list->setCurrentIndex(i);
    emit list->activated(i);
}

// Keeps order and duplicates, so a comparison covers both.
QStringList rows(QComboBox *list)
{
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->itemText(i);
    return r;
}

// Sends real key presses, so the box's own key filtering applies, which setText would bypass. The
// first accepted key replaces the selected text; if no key is accepted, the old text stays.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The wizard has four pages, so from page 1 three clicks reach the last page and a fourth
// finishes.
void next(kv::dlgBox *w, int times = 1)
{
    for (int i = 0; i < times; ++i)
        kvtest::clickButton(w, QStringLiteral("cmdNext"));
}

// The ways into the wizard: the main window's menu, its toolbar button, and the tree's own menu
// with a selector node clicked first.
enum class Entry { Menu, Toolbar, Tree };

} // namespace

// Needed so that both types can be test data columns, which travel in QVariant. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Steps)

class tst_DlgBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstState();
    void classLists_data();
    void classLists();
    void finish_data();
    void finish();
    void clipboard_data();
    void clipboard();
    void enabling();
    void pickers();
    void keys();
    void newClass();

private:
    void hold(const QString &text, int kind);
    // Opens the wizard from its entry, runs the steps and, when it is still
    // open, cancels it. Returns the wizard's result.
    int open(Entry entry, const QString &treeSelector, const Steps &steps);
    kv::DesignPane *pane() const { return m_main->rtxDesign; }

    // Declared before the window so that it is destroyed after it, the same order cleanup uses.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

// The message-box script is in place before the window starts, so boxes raised during start-up
// meet it; they are then cleared, and each test counts from zero. The wizard's static members are
// emptied because they outlive the dialog.
void tst_DlgBox::init()
{
    kvtest::resetSharedState();
    kv::dlgBox::members() = {};
    kv::dlgSplash::Interval = 0;
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_boxes->clear();
}

// The window goes first, while the message-box script can still answer it, and the shared state is
// reset only when no window is left to use it.
void tst_DlgBox::cleanup()
{
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

// In the data below kind 0 goes with an HTML page, 1 with a bare style sheet and 2 with a text
// document. The new text is marked as saved once it is in place. The style view is triggered last,
// when text and kind are both set, as the tree entry later looks for its node in the style tree.
void tst_DlgBox::hold(const QString &text, int kind)
{
    pane()->setText(text);
    mdlCSS::DocKind = kind;
    m_main->MarkSaved();
    m_main->mnuStyleview->trigger();
}

// The script is set up before the entry is triggered, because the trigger returns only once the
// wizard has closed. The steps therefore run inside the trigger call, and what they capture by
// reference is still alive.
int tst_DlgBox::open(Entry entry, const QString &treeSelector, const Steps &steps)
{
    int result = -1;
    kvtest::WindowScript script(QStringLiteral("dlgBox"), [&](QDialog *d) {
        auto *w = qobject_cast<kv::dlgBox *>(d);
        steps(w);
        // Steps that finish the wizard leave it hidden and its own result is taken; otherwise
        // Cancel is clicked. The result stays -1 when no wizard appeared.
        result = d->isVisible() ? kvtest::clickButton(d, QStringLiteral("CancelButton")) : d->result();
        return result;
    });
    switch (entry) {
    case Entry::Menu:
        m_main->mnuBlock->trigger();
        break;
    case Entry::Toolbar:
        m_main->Toolbar2_ButtonClick(QStringLiteral("Block"));
        break;
    case Entry::Tree:
        kvtest::clickNode(m_main.get(), kvtest::findNode(m_main->StyleTree(), kv::CssTreeView::Selector,
                                                         treeSelector));
        m_main->StyleTree()->mnuWizard->trigger();
        break;
    }
    // Catches an entry that opened nothing as well as one that opened the wizard twice. qFail only
    // records the failure, so the function still returns.
    if (script.count() != 1)
        QTest::qFail("the wizard did not open", __FILE__, __LINE__);
    return result;
}

// Opens the wizard with no element chosen and checks each list, limit and enabled state before a
// step is taken. With no element, the class list, the new-class button and Next must all be
// disabled.
void tst_DlgBox::firstState()
{
    hold(kvtest::stylePage("p { color : red ; }\r\n"), 0);
    open(Entry::Menu, {}, [&](kv::dlgBox *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("[ブロック] ウィザード"));
        QCOMPARE(w->lblPageCount->text(), QStringLiteral("1/4"));
        QVERIFY(w->Page(1)->isVisible());
        QCOMPARE(w->Page(1)->objectName(), QStringLiteral("FramePage1"));
        QCOMPARE(w->Page(4)->objectName(), QStringLiteral("PicPage4"));
        QCOMPARE(rows(w->cmbSelector),
                 (QStringList{"(選択して下さい)", "ボックス div", "段落 p", "見出し h1", "見出し h2", "見出し h3",
                              "見出し h4", "見出し h5", "見出し h6", "引用 blockquote", "問合せ先 address"}));
        QCOMPARE(rows(w->cmbClassName), QStringList{"(未指定)"});
        QVERIFY(!w->cmbClassName->isEnabled());
        QVERIFY(!w->cmdNewClass->isEnabled());
        QCOMPARE(w->cmdNewClass->text(), QStringLiteral("新規クラス/ID..."));
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY(!w->OptionTag[1]->isEnabled());
        QVERIFY(w->OptionTag[2]->isChecked());
        QCOMPARE(w->LabelHint->text(),
                 QStringLiteral("適用する「ブロックレベル要素」を選択後、クラス・ID を指定して下さい. \r\n"
                                "(クラス/IDなし)を指定すると、選択されたブロック要素すべてにスタイルが適用されます."));
        // Lists as the author sees them (a bare number's empty row last).
        const QStringList length{"ピクセル", "%", "em", "ex", "mm", "cm", "インチ", "ポイント", "pc", ""};
        // The same ten rows as above with the point unit moved to the front; the font size field
        // starts on that unit, the width on pixels.
        const QStringList font{"ポイント", "ピクセル", "%", "em", "ex", "mm", "cm", "インチ", "pc", ""};
        QCOMPARE(rows(w->width->cmbUnit), length);
        QCOMPARE(rows(w->offsets[3]->cmbUnit), length);
        QCOMPARE(rows(w->lineHeight->cmbUnit), font);
        QCOMPARE(w->width->cmbUnit->currentText(), QStringLiteral("ピクセル"));
        QCOMPARE(w->fontSizeNumber->cmbUnit->currentText(), QStringLiteral("ポイント"));
        QCOMPARE(rows(w->overflow->combo), (QStringList{"(指定なし)", "領域指定を無視(初期値)", "ブラウザが自動処理",
                                                        "あふれた内容は非表示", "スクロールバーを付けて表示"}));
        QCOMPARE(rows(w->fontSize->combo),
                 (QStringList{"(指定なし)", "[数値]", "通常", "やや大きめ", "やや小さめ", "大きめ", "小さめ",
                              "とても大きめ", "とても小さめ", "親要素に対して大きめ", "親要素に対して小さめ"}));
        QCOMPARE(rows(w->fontWeight->combo),
                 (QStringList{"(指定なし)", "通常", "太字", "一段階太め", "一段階細め", "100", "200", "300",
                              "400(標準)", "500", "600", "700(太字)", "800", "900"}));
        QCOMPARE(w->fontWeight->combo->objectName(), QStringLiteral("cmbFontWeight(1)"));
        QCOMPARE(rows(w->fontFamily->combo),
                 (QStringList{"(指定なし)", "ＭＳ Ｐゴシック と類似フォント", "MS UI Gothic と類似フォント",
                              "ＭＳ ゴシック と類似フォント", "ＭＳ 明朝 と類似フォント"}));
        QCOMPARE(rows(w->backRepeat->combo), (QStringList{"(指定なし)", "全体に繰り返す", "横方向のみ繰り返す",
                                                          "縦方向のみ繰り返す", "繰り返しなし"}));
        QCOMPARE(rows(w->position->combo),
                 (QStringList{"(指定なし)", "通常表示位置から相対的に配置", "親要素に対して絶対的に配置",
                              "親要素に対して絶対的に配置 (位置固定)"}));
        QCOMPARE(rows(w->floatList->combo), (QStringList{"(指定なし)", "回り込みなし", "左側", "右側"}));
        QCOMPARE(rows(w->clearFloat->combo),
                 (QStringList{"(指定なし)", "左側解除", "右側解除", "両側解除", "解除しない"}));
        QCOMPARE(w->width->spin->maximum(), 999);
        QCOMPARE(w->offsets[0]->spin->maximum(), 9999);
        QCOMPARE(w->lineHeight->spin->maximum(), 99);
        // The limit binds the arrows only: finish_data has a z-index of 100 that is written back
        // unchanged.
        QCOMPARE(w->UpZIndex->maximum(), 99);
        // First enabling from the handlers of the first texts.
        QVERIFY(!w->offsets[0]->check->isEnabled());
        QVERIFY(!w->CheckZIndex->isEnabled());
        QVERIFY(!w->txtZIndex->isEnabled());
        // This button needs a background image; enabling() finds it live once a class with one is
        // loaded.
        QVERIFY(!w->backPos->cmdPick->isEnabled());
        // The number box waits for the "[数値]" row of the size list, which the edits steps choose
        // before typing a size.
        QVERIFY(!w->fontSizeNumber->txtNumber->isEnabled());
    });
    QCOMPARE(m_boxes->count(), 0);
}

// Each row gives a sheet, the element to choose and the entries expected after the fixed head
// rows. An entry starts at the dot or hash right after the element's name and runs to the next
// opening brace.
void tst_DlgBox::classLists_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("entries");
    // Two matches share one brace here: p.a gives ".a, p.b", all the text up to the brace, and p.b
    // then gives ".b". The later p.a adds its own ".a". Entries stay in document order.
    QTest::newRow("selector list and descendant, duplicates kept")
        << 1 << "p.note em { color : red ; }\r\np.a, p.b { color : red ; }\r\np.a { }\r\n" << "段落 p"
        << QStringList{".note em", ".a, p.b", ".b", ".a"};
    // The p ending #top counts as a match, hence ".x". In the url spans p.gif is left out, but
    // p#i.gif is taken as an ID and runs on to the brace after r, giving "#i.gif) ; } r".
    QTest::newRow("inside another name; url span cut for classes only")
        << 1 << "#top.x { }\r\nb { background : url(p.gif) ; }\r\nq { background : url(p#i.gif) ; } r { }\r\n"
        << "段落 p" << QStringList{".x", "#i.gif) ; } r"};
    // The hash in div.a#b does not follow the element's name directly, so it makes no entry of its
    // own.
    QTest::newRow("ID after a class") << 0 << kvtest::stylePage("div.a#b { }\r\ndiv#c { }\r\n") << "ボックス div"
                                      << QStringList{".a#b", "#c"};
    QTest::newRow("comment in a style sheet's entry")
        << 1 << "h2.note /* old */ {\r\n  color : red ;\r\n}\r\n" << "見出し h2" << QStringList{".note"};
    // address.b has no brace after it, so it makes no entry, and the scan stops without a message
    // box.
    QTest::newRow("no brace after: quietly the entries so far")
        << 1 << "address.a { }\r\naddress.b" << "問合せ先 address" << QStringList{".a"};
    QTest::newRow("text document: no scan") << 2 << "div.a { }\r\n" << "ボックス div" << QStringList();
}

void tst_DlgBox::classLists()
{
    QFETCH(int, kind);
    QFETCH(QString, sheet);
    QFETCH(QString, element);
    QFETCH(QStringList, entries);
    hold(sheet, kind);
    open(Entry::Menu, {}, [&](kv::dlgBox *w) {
        choose(w->cmbSelector, element);
        // A text document also lacks the "no class" row, so its list holds the unset row alone.
        const QStringList head = kind == 2 ? QStringList{"(未指定)"} : QStringList{"(未指定)", "(クラス/IDなし)"};
        QCOMPARE(rows(w->cmbClassName), head + entries);
        QVERIFY(w->cmbClassName->isEnabled());
    });
    QCOMPARE(m_boxes->count(), 0);
}

// Each row names the entry, the document before, the element and class to choose, the edits, and
// the exact document after. A class text starting with a bracket is a list row meaning no class.
void tst_DlgBox::finish_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("after");
    const Steps none = [](kv::dlgBox *) {};

    const QString note = "p.note {\r\n  text-indent : 1em ;\r\n  color : red ;\r\n}\r\n";
    // Only color belongs to the wizard, so it is written first and text-indent follows, both with
    // the new indent.
    QTest::newRow("unchanged: own lines first, kept after")
        << Entry::Tree << 1 << note << "段落 p" << ".note" << none
        << "p.note {\r\n    color : red ;\r\n    text-indent : 1em ;\r\n}\r\n";

    // Without a position top is dropped, and without an image so is background-position, yet
    // z-index stays. 20EM and VISIBLE come back in lower case with the priority kept, and 2rem
    // survives although rem is not in the unit list. The comment inside margin-left moves to a
    // line of its own above that property.
    QTest::newRow("fixed order, priority, gated lines, kept values")
        << Entry::Toolbar << 1
        << "div#m {\r\n  z-index : 100 ;\r\n  line-height : 1.5 ;\r\n  top : 3px ;\r\n"
           "  background-position : left ;\r\n  width : 20EM !important ;\r\n  height : auto ;\r\n"
           "  overflow : VISIBLE ;\r\n  font-size : 2rem ;\r\n  margin-left/* x */ : 1px ;\r\n}\r\n"
        << "ボックス div" << "#m" << none
        << "div#m {\r\n    width : 20em !important ;\r\n    height : auto ;\r\n    font-size : 2rem ;\r\n"
           "    line-height : 1.5 ;\r\n    overflow : visible ;\r\n    z-index : 100 ;\r\n"
           "    /* x */\r\n    margin-left : 1px ;\r\n}\r\n";

    // An image with no repeat given keeps its position, unlike the next case. The negative z-index
    // is kept although the box itself refuses a typed minus sign.
    QTest::newRow("z-index without position; image keeps its position")
        << Entry::Tree << 1
        << "h3 {\r\n  z-index : -1 ;\r\n  background-image : url(a.png) ;\r\n  background-position : 5px 6px ;\r\n}\r\n"
        << "見出し h3" << "(クラス/IDなし)" << none
        << "h3 {\r\n    background-image : url(a.png) ;\r\n    background-position : 5px 6px ;\r\n"
           "    z-index : -1 ;\r\n}\r\n";

    // An image repeated in both directions leaves no use for a position, so that line goes while
    // the image and repeat lines stay.
    QTest::newRow("repeat all drops the position")
        << Entry::Menu << 1
        << "p {\r\n  background-image : url(a.png) ;\r\n  background-repeat : repeat ;\r\n"
           "  background-position : left ;\r\n}\r\n"
        << "段落 p" << "(クラス/IDなし)" << none
        << "p {\r\n    background-image : url(a.png) ;\r\n    background-repeat : repeat ;\r\n}\r\n";

    // Sets values on pages 2 and 4 as an author would. The order matters, because some fields are
    // live only after another is set: overflow needs the width, the number box needs the "[数値]"
    // row, and the offsets and z-index need a position.
    const Steps edits = [](kv::dlgBox *w) {
        next(w);
        // Page 2: box and text.
        w->width->check->click();
        typeInto(w->width->txtNumber, QStringLiteral("120"));
        choose(w->width->cmbUnit, QStringLiteral("%"));
        choose(w->overflow->combo, QStringLiteral("あふれた内容は非表示"));
        choose(w->fontFamily->combo, QStringLiteral("ＭＳ 明朝 と類似フォント"));
        choose(w->fontSize->combo, QStringLiteral("[数値]"));
        typeInto(w->fontSizeNumber->txtNumber, QStringLiteral("12"));
        choose(w->fontWeight->combo, QStringLiteral("700(太字)"));
        choose(w->fontStyle->combo, QStringLiteral("斜体(italic)"));
        choose(w->textAlign->combo, QStringLiteral("中央"));
        w->lineHeight->check->click();
        // A zero keeps its unit, so the result has 0em and not a bare 0.
        typeInto(w->lineHeight->txtNumber, QStringLiteral("0"));
        choose(w->lineHeight->cmbUnit, QStringLiteral("em"));
        // Page 3 is passed without a change, so the result has no border or background lines.
        next(w);
        // Page 3: background list rows.
        next(w);
        // Page 4: placement and stacking.
        choose(w->position->combo, QStringLiteral("親要素に対して絶対的に配置"));
        w->offsets[0]->check->click();
        w->offsets[2]->check->click();
        // The letter is refused and the box keeps its 0, so this offset is still written as 0px.
        typeInto(w->offsets[2]->txtNumber, QStringLiteral("x"));
        choose(w->floatList->combo, QStringLiteral("右側"));
        choose(w->clearFloat->combo, QStringLiteral("両側解除"));
        w->CheckZIndex->click();
        // Five steps up from the starting 0 give the z-index of 5 in the result.
        w->UpZIndex->stepBy(5);
    };
    // The page has no style block, so one is added just before the end of the head. The lines
    // follow the wizard's fixed order and not the order of the clicks: position was set after the
    // font but is written before it.
    QTest::newRow("every page set by the author, new rule in a page without style")
        << Entry::Menu << 0
        << "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n"
        << "見出し h1" << "(クラス/IDなし)" << edits
        << "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n"
           "h1 {\r\n    width : 120% ;\r\n    position : absolute ;\r\n    top : 0px ;\r\n    left : 0px ;\r\n"
           "    float : right ;\r\n    clear : both ;\r\n"
           "    font-family : \"ＭＳ Ｐ明朝\",\"平成明朝\",serif ;\r\n    font-size : 12pt ;\r\n"
           "    font-weight : 700 ;\r\n    font-style : italic ;\r\n    text-align : center ;\r\n"
           "    line-height : 0em ;\r\n    overflow : hidden ;\r\n    z-index : 5 ;\r\n}\r\n"
           "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";

    const Steps unset = [](kv::dlgBox *w) {
        next(w);
        w->width->check->click(); // off: overflow goes with it
        QVERIFY(!w->overflow->combo->isEnabled());
        kvtest::clickButton(w, QStringLiteral("cmdMarginClear"));
        next(w, 2);
        // Here the author takes the position away, so z-index is unticked and leaves the rule. A
        // z-index that was loaded without a position is kept, as the h3 row shows.
        choose(w->position->combo, QStringLiteral("(指定なし)"));
        QVERIFY(!w->CheckZIndex->isChecked());
    };
    // Each line belonged to a field that was cleared or depended on one; top goes with the
    // position. The rule itself stays with an empty body and is not removed.
    QTest::newRow("author clears: overflow, margin, position and z-index go")
        << Entry::Tree << 0
        << kvtest::stylePage("blockquote.q {\r\n  width : 10px ;\r\n  overflow : auto ;\r\n  margin : 1px ;\r\n"
                             "  position : relative ;\r\n  top : 2px ;\r\n  z-index : 4 ;\r\n}\r\n")
        << "引用 blockquote" << ".q" << unset
        << kvtest::stylePage("blockquote.q {\r\n}\r\n");
}

// Runs one row from entry to undo: the wizard must be accepted, write exactly the expected text,
// show no box and leave nothing selected.
void tst_DlgBox::finish()
{
    QFETCH(Entry, entry);
    QFETCH(int, kind);
    QFETCH(QString, before);
    QFETCH(QString, element);
    QFETCH(QString, cls);
    QFETCH(Steps, steps);
    QFETCH(QString, after);
    hold(before, kind);
    // Takes the part after the first blank of the list row and adds a real class: "段落 p" with
    // ".note" gives p.note, while a bracketed row adds nothing and leaves p. Only the tree entry
    // uses it, to find its node.
    const QString selector = element.section(QLatin1Char(' '), 1) + (cls.startsWith('(') ? QString() : cls);
    const int states = mdlCSS::TextHistory->Count();
    const int r = open(entry, selector, [&](kv::dlgBox *w) {
        choose(w->cmbSelector, element);
        choose(w->cmbClassName, cls);
        steps(w);
        // The steps may stop on any page, so the loop moves on to page 4 and the click after it
        // finishes. The visibility test ends the loop if the wizard has already closed.
        while (w->isVisible() && w->PageState() < 4)
            next(w);
        next(w);
    });
    QCOMPARE(r, int(QDialog::Accepted));
    QCOMPARE(pane()->Text(), after);
    QCOMPARE(m_boxes->count(), 0);
    QCOMPARE(pane()->SelLength(), 0);
    // However many lines changed, the finish must add a single undo state, and one Undo must bring
    // back the document exactly as it was.
    QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), before);
}

void tst_DlgBox::clipboard_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<bool>("option1");
    QTest::addColumn<QString>("tags");
    QTest::newRow("class") << "段落 p" << ".note" << true << "<p class=\"note\">\r\n</p>";
    QTest::newRow("id") << "ボックス div" << "#main" << true << "<div id=\"main\">\r\n</div>";
    QTest::newRow("element") << "引用 blockquote" << "(クラス/IDなし)" << true
                             << "<blockquote>\r\n</blockquote>";
    // With the tag option left alone, the clipboard must still hold the text that the test put
    // there.
    QTest::newRow("no tags") << "段落 p" << ".note" << false << "before";
}

// Checks that the chosen class or ID becomes the matching attribute, that no class gives a bare
// tag, and that the box telling the author about it appears once, and only when tags were stored.
void tst_DlgBox::clipboard()
{
    QFETCH(QString, element);
    QFETCH(QString, cls);
    QFETCH(bool, option1);
    QFETCH(QString, tags);
    const QString sheet = "p.note { }\r\ndiv#main { }\r\n";
    hold(sheet, 1);
    // A known text makes an untouched clipboard distinguishable from one that was written.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    open(Entry::Menu, {}, [&](kv::dlgBox *w) {
        choose(w->cmbSelector, element);
        choose(w->cmbClassName, cls);
        if (option1)
            w->OptionTag[1]->click();
        next(w, 4);
    });
    QCOMPARE(QGuiApplication::clipboard()->text(), tags);
    if (!option1) {
        QCOMPARE(m_boxes->count(), 0);
        return;
    }
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("クリップボードにブロックタグを格納しました.\r\n"
                                                  "必要に応じてHTMLのBODYタグ内に「貼り付け」て下さい."));
    QCOMPARE(m_boxes->last().title, QStringLiteral("クリップボードに格納"));
}

// Follows how fields switch each other on and off, first with a class that has many values and
// then with one that has a single colour. The wizard is not finished, so open cancels it and the
// document plays no part in the checks.
void tst_DlgBox::enabling()
{
    hold("div.a {\r\n  background-image : url(i.png) ;\r\n  background-repeat : no-repeat ;\r\n"
         "  background-position : left ;\r\n  border-color : red blue ;\r\n  z-index : 7 ;\r\n"
         "  font-size : large ;\r\n}\r\ndiv.b { color : red ; }\r\n",
         1);
    open(Entry::Menu, {}, [&](kv::dlgBox *w) {
        choose(w->cmbSelector, QStringLiteral("ボックス div"));
        choose(w->cmbClassName, QStringLiteral(".a"));
        // Border colour swatches by the one-to-four rule.
        QCOMPARE(w->picBorderColor[0]->color(), kv::ColorValue(0x0000FF));
        // Two colours repeat over the four sides, so sides 0 and 2 are red and sides 1 and 3 blue.
        // Red reads as 0x0000FF because it sits in the lowest byte.
        QCOMPARE(w->picBorderColor[1]->color(), kv::ColorValue(0xFF0000));
        QCOMPARE(w->picBorderColor[2]->color(), kv::ColorValue(0x0000FF));
        QCOMPARE(w->picBorderColor[3]->color(), kv::ColorValue(0xFF0000));
        QCOMPARE(w->backPos->Value(), QStringLiteral("left"));
        QVERIFY(w->backPos->cmdPick->isEnabled());
        // Choosing full repeat only disables the button and the value stays in the field; the line
        // is left out when the rule is written, as finish_data shows.
        choose(w->backRepeat->combo, QStringLiteral("全体に繰り返す"));
        QVERIFY(!w->backPos->cmdPick->isEnabled());
        QCOMPARE(w->backPos->Value(), QStringLiteral("left"));
        // Clearing the image takes its dependants along: repeat falls back to unset, repeat and
        // scroll are disabled, and the position is emptied.
        kvtest::clickButton(w, QStringLiteral("cmdBackImageClear"));
        QCOMPARE(w->backRepeat->combo->currentText(), QStringLiteral("(指定なし)"));
        QVERIFY(!w->backRepeat->combo->isEnabled());
        QVERIFY(!w->backScroll->combo->isEnabled());
        QCOMPARE(w->backPos->Value(), QString());
        // z-index without a position: ticked, its box live, the box disabled.
        QVERIFY(w->CheckZIndex->isChecked());
        QVERIFY(!w->CheckZIndex->isEnabled());
        QVERIFY(w->txtZIndex->isEnabled());
        QCOMPARE(w->txtZIndex->text(), QStringLiteral("7"));
        QCOMPARE(w->fontSize->combo->currentText(), QStringLiteral("やや大きめ"));
        kvtest::clickButton(w, QStringLiteral("cmdBorderColorClear"));
        QCOMPARE(w->picBorderColor[1]->color(), kv::NoColorValue);

        // Another class reads everything again.
        choose(w->cmbClassName, QStringLiteral(".b"));
        // The second class has nothing but a colour, so values of the first must not linger: the
        // size is unset, z-index is unticked and its box is back at 0.
        QCOMPARE(w->fontSize->combo->currentText(), QStringLiteral("(指定なし)"));
        QVERIFY(!w->CheckZIndex->isChecked());
        QCOMPARE(w->txtZIndex->text(), QStringLiteral("0"));
        QCOMPARE(w->fontColor->label->Caption(), QStringLiteral("red"));
        QVERIFY(!w->overflow->combo->isEnabled());
        QVERIFY(!w->backRepeat->combo->isEnabled());
        QVERIFY(!w->width->check->isChecked());
    });
    QCOMPARE(m_boxes->count(), 0);
}

// Clicks each picker button and checks which editor opens, with which target and owner, and that
// the value it returns reaches the rule. Some editors are replaced by stubs, while the style and
// colour ones are real windows driven by scripts.
void tst_DlgBox::pickers()
{
    hold("p.x {\r\n  border-color : red blue ;\r\n  margin : 1px ;\r\n  background-image : url(a.png) ;\r\n"
         "  background-repeat : repeat-y ;\r\n}\r\n",
         1);
    QStringList opened;
    auto stub = [&](const QString &editor, int *target, const QString &value) {
        kv::registerWindow(editor, [&opened, editor, target, value](QWidget *owner) {
            opened << QStringLiteral("%1 %2 %3 %4")
                          .arg(editor)
                          .arg(*target)
                          .arg(owner ? owner->objectName() : QStringLiteral("-"))
                          .arg(editor == "dlg2Values" ? mdlCSS::TwoValueMode : -1);
            if (kv::ValueSlot *s = kv::ValueSlots::find(editor, *target))
                s->setText(value);
            return int(QDialog::Accepted);
        });
    };
    stub(QStringLiteral("dlg4Values"), &mdlCSS::FourValueTarget, QStringLiteral("2px 4px"));
    stub(QStringLiteral("dlg4Border"), &mdlCSS::FourBorderTarget, QStringLiteral("thin"));
    stub(QStringLiteral("dlgImgUrl"), &mdlCSS::ImgUrlTarget, QStringLiteral("url(\"img/b.png\")"));
    stub(QStringLiteral("dlg2Values"), &mdlCSS::TwoValueTarget, QStringLiteral("right top"));
    // The real style, colour and four-colour editors, scripted by name.
    kvtest::WindowScript styles(QStringLiteral("dlg4Styles"), [](QDialog *d) {
        auto *s = qobject_cast<kv::dlg4Styles *>(d);
        // With the four sides in step, choosing a style for the first one sets all of them, which
        // yields the single word solid in the result.
        if (!s->Check4Syncro->isChecked())
            s->Check4Syncro->click();
        choose(s->cmbStyle[0], QStringLiteral("実線"));
        return kvtest::pressOk(d);
    });
    QString fourRead;
    kvtest::WindowScript colours(QStringLiteral("dlg4Color"), [&](QDialog *d) {
        // The second label must read blue, which shows that "red blue" was spread over the sides
        // before the editor displayed it.
        fourRead = kvtest::child<kv::ValueLabel>(d, QStringLiteral("lblColor(1)"))->Caption();
        return kvtest::pressOk(d);
    });
    QStringList colourParents;
    kvtest::WindowScript picker(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        colourParents << QString::number(mdlCSS::ColorTarget) + " " + d->parentWidget()->objectName()
                             + (kvtest::child<QPushButton>(d, QStringLiteral("cmdTransparent"))->isEnabled()
                                    ? " transparent" : "");
        // Target 34 is the background colour, the one that offers transparent here; the font
        // colour, 35, takes the first cell of the palette, written as #FF0000.
        if (mdlCSS::ColorTarget == 34) {
            kvtest::clickButton(d, QStringLiteral("cmdTransparent"));
        } else {
            auto *cell = kvtest::child<kv::ColorSwatch>(d, QStringLiteral("picColor(0)"));
            QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        }
        return kvtest::pressOk(d);
    });
    open(Entry::Tree, QStringLiteral("p.x"), [&](kv::dlgBox *w) {
        choose(w->cmbSelector, QStringLiteral("段落 p"));
        choose(w->cmbClassName, QStringLiteral(".x"));
        next(w);
        for (const char *b : {"cmdMargin", "cmdPadding", "cmdFontColor"})
            kvtest::clickButton(w, QString::fromLatin1(b));
        next(w);
        for (const char *b : {"cmdBorderWidth", "cmdBorderStyle", "cmdBorderColor", "cmdBackColor", "cmdBackPos"})
            kvtest::clickButton(w, QString::fromLatin1(b));
        choose(w->backRepeat->combo, QStringLiteral("全体に繰り返す"));
        // Full repeat has just disabled this button, so it is enabled by hand to show that a click
        // still opens nothing with that row chosen.
        w->backPos->cmdPick->setEnabled(true);
        kvtest::clickButton(w, QStringLiteral("cmdBackPos")); // opens nothing for this row
        choose(w->backRepeat->combo, QStringLiteral("繰り返しなし"));
        kvtest::clickButton(w, QStringLiteral("cmdBackImage"));
        next(w, 2);
    });
    // Calls appear in click order. dlg2Values is listed once although its button was clicked
    // twice, and its mode of 1 comes from the first click, made while repeat-y was in force.
    QCOMPARE(opened, (QStringList{"dlg4Values 7 dlgBox -1", "dlg4Values 8 dlgBox -1", "dlg4Border 0 dlgBox -1",
                                  "dlg2Values 3 dlgBox 1", "dlgImgUrl 4 dlgBox -1"}));
    QCOMPARE(fourRead, QStringLiteral("blue"));
    QCOMPARE(colourParents, (QStringList{"35 dlgBox", "34 dlgBox transparent"}));
    QCOMPARE(pane()->Text(),
             QStringLiteral("p.x {\r\n    margin : 2px 4px ;\r\n    padding : 2px 4px ;\r\n"
                            "    border-style : solid ;\r\n    border-width : thin ;\r\n"
                            "    border-color : red blue red blue ;\r\n    background-color : transparent ;\r\n"
                            "    background-image : url(\"img/b.png\") ;\r\n    background-repeat : no-repeat ;\r\n"
                            "    background-position : right top ;\r\n    color : #FF0000 ;\r\n}\r\n"));
}

// Types unsuitable characters into the class list and the number boxes to check what gets through.
void tst_DlgBox::keys()
{
    hold("div.k {\r\n  width : 2EM ;\r\n  position : relative ;\r\n}\r\n", 1);
    open(Entry::Menu, {}, [&](kv::dlgBox *w) {
        choose(w->cmbSelector, QStringLiteral("ボックス div"));
        choose(w->cmbClassName, QStringLiteral(".k"));
        w->cmbClassName->setFocus();
        // In a plain list a typed bracket would jump to one of the bracketed rows; here the chosen
        // class has to stay.
        QTest::keyClicks(w->cmbClassName, QStringLiteral("(x"));
        QCOMPARE(w->cmbClassName->currentText(), QStringLiteral(".k"));
        next(w);
        QCOMPARE(w->width->cmbUnit->currentText(), QStringLiteral("em"));
        // The letter and the minus sign are refused, which leaves 1.5 from the five keys.
        typeInto(w->width->txtNumber, QStringLiteral("1a.5-"));
        QCOMPARE(w->width->txtNumber->text(), QStringLiteral("1.5"));
        // The unit lists are plain drop-down lists: a typed letter finds a row.
        w->width->cmbUnit->setFocus();
        // The search looks for a row beginning with the letter, and pc is the only such row, as
        // the pixel and point rows begin with Japanese characters.
        QTest::keyClicks(w->width->cmbUnit, QStringLiteral("p"));
        QCOMPARE(w->width->cmbUnit->currentText(), QStringLiteral("pc"));
        next(w, 2);
        w->CheckZIndex->click();
        // The minus is refused as well as the letter, so -1x2 ends up as 12.
        typeInto(w->txtZIndex, QStringLiteral("-1x2"));
        QCOMPARE(w->txtZIndex->text(), QStringLiteral("12"));
    });
}

// The new-name dialog adds the entry; the rule is new, the tags go on the
// clipboard.
void tst_DlgBox::newClass()
{
    hold("div.a { color : red ; }\r\n", 1);
    int target = -1;
    kvtest::WindowScript names(QStringLiteral("dlgNewClassName"), [&](QDialog *d) {
        // Noted inside the dialog's script because the value is set for that call; it is compared
        // after the wizard has closed.
        target = mdlCSS::NewClassTarget;
        choose(kvtest::child<QComboBox>(d, QStringLiteral("cmbCorI")), QStringLiteral("ID"));
        typeInto(kvtest::child<QLineEdit>(d, QStringLiteral("txtNewClassName")), QStringLiteral("side"));
        return kvtest::pressOk(d);
    });
    open(Entry::Menu, {}, [&](kv::dlgBox *w) {
        choose(w->cmbSelector, QStringLiteral("ボックス div"));
        kvtest::clickButton(w, QStringLiteral("cmdNewClass"));
        // The type ID puts a hash before the typed name, and the new entry is already chosen on
        // return. The tag option has been switched on without a click, and the fields are blank
        // since the rule does not exist yet.
        QCOMPARE(w->cmbClassName->currentText(), QStringLiteral("#side"));
        QVERIFY(w->OptionTag[1]->isChecked());
        QVERIFY(!w->cmdNewClass->isEnabled());
        QVERIFY(!w->width->check->isChecked());
        next(w, 4);
    });
    QCOMPARE(target, 3);
    // With nothing filled in, the new rule still goes in, with an empty body. It stands after a
    // blank line at the end of the sheet, without a line break after its brace.
    QCOMPARE(pane()->Text(), QStringLiteral("div.a { color : red ; }\r\n\r\ndiv#side {\r\n}"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("<div id=\"side\">\r\n</div>"));
    // The one box is the clipboard notice, as the new-name dialog is a window of its own.
    QCOMPARE(m_boxes->count(), 1);
}

// The moc output is included below because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(tst_DlgBox)
#include "tst_dlgbox.moc"
