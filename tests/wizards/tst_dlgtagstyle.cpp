/*
 * Drives the tag style dialog through its controls and checks what it shows and what it writes
 * into the HTML text of the design pane. A test gives open() a body with the caret marked and a
 * script; open() loads the page and triggers the command, and the script works the dialog while it
 * is up, copying widget states into locals that are compared after it has closed. Steps are plain
 * strings played by act(), so a data row can hold a whole session. The driver, made anew for each
 * row, gives access to the pane, the recorded message boxes and undo. Answers to questions have to
 * be queued before the step that raises the box.
 */
#include "core/values/captions.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmpopupmenu.h"
#include "pickers/controls.h"
#include "wizards/dlgtagstyle.h"
#include "editordriver.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

using kv::dlgTagStyle;

namespace {

// Wraps a body in a fixed document with CRLF line ends. Texts before and after go through the same
// wrapper, so comparing the whole pane text also catches a change outside the tag.
QString page(const QString &body)
{
    return QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n") + body
           + QStringLiteral("\r\n</body>\r\n</html>\r\n");
}

// Gives null for a dialog of another class, and the callers use the result unchecked, so it may
// only be called with the tag style dialog itself.
dlgTagStyle *tagStyle(QDialog *d)
{
    return qobject_cast<dlgTagStyle *>(d);
}

// Keeps the list's order, because the expected strings also check where an entry was appended or
// overwritten.
QStringList entries(dlgTagStyle *t)
{
    QStringList l;
    for (int i = 0; i < t->List1->count(); ++i)
        l << t->List1->item(i)->text();
    return l;
}

QStringList rows(QComboBox *box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// The buttons' states as "N S D O" letters, "-" for a disabled one.
QString buttons(dlgTagStyle *t)
{
    // Each button has a fixed place in the result: "-S-O" means that only cmdSet and OKButton are
    // enabled, and index 1 is the place of cmdSet.
    auto on = [](QPushButton *b, char c) { return QString(QLatin1Char(b->isEnabled() ? c : '-')); };
    return on(t->cmdNew, 'N') + on(t->cmdSet, 'S') + on(t->cmdDelete, 'D') + on(t->OKButton, 'O');
}

// Steps of the author, separated by ";": "List1=n" selects entry n, "swatch=name"
// clicks a colour cell, "ok" presses OK; anything else as kvtest::setControls.
void act(QDialog *d, const QString &steps)
{
    // An empty script yields no steps, so rows that only press OK can leave it blank. A step's
    // value cannot itself hold a semicolon.
    for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = step.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first "=", so a value may hold further ones. For
        // "swatch=picGrey(0)" the name is "swatch" and the argument "picGrey(0)"; a step without
        // "=" gets an empty argument.
        const QString arg = step.section(QLatin1Char('='), 1);
        if (name == QLatin1String("List1")) {
            // Works on the tag style dialog alone; in a script for one of the editors the cast
            // would give null.
            tagStyle(d)->List1->setCurrentRow(arg.toInt());
        } else if (name == QLatin1String("swatch")) {
            auto *cell = kvtest::child<kv::ColorSwatch>(d, arg);
            QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        } else if (name == QLatin1String("ok")) {
            kvtest::pressOk(d);
        } else {
            // Passes on the whole step, not the split parts, since setControls takes the
            // name=value form itself.
            kvtest::setControls(d, step);
        }
    }
}

// Chooses the action that opens the dialog: the main window's own or the one in its pop-up menu.
// Both are called mnuTagStyle.
enum Entry { Menu, Popup };

} // namespace

// Lets addColumn and QFETCH carry the enum in a QVariant. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Entry)

class tst_DlgTagStyle : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rewritesTheTag_data();
    void rewritesTheTag();
    void noTag_data();
    void noTag();
    void entryCommands();
    void entryReadBack_data();
    void entryReadBack();
    void bracketedRows_data();
    void bracketedRows();
    void cancelledEditorKeepsRow();
    void statusPanel();

private:
    // Holds the body in a page with the caret at its "|" and opens the
    // editor from the entry, handing it to the script.
    void open(const QString &marked, Entry entry, const std::function<int(QDialog *)> &script);
    kv::DesignPane *pane() const { return d->pane(); }

    // Lives for one test row: init() creates it and cleanup() destroys it, so recorded boxes and
    // the undo history do not reach the next row.
    std::unique_ptr<kvtest::EditorDriver> d;
    // Caret offset in the whole page text, not in the body. It is set by open() and therefore
    // valid only after that call.
    int m_caret = 0;
};

void tst_DlgTagStyle::init()
{
    d = std::make_unique<kvtest::EditorDriver>();
}

void tst_DlgTagStyle::cleanup()
{
    d.reset();
}

// The checks in here return from open() alone when they fail; the calling test goes on with its
// own checks, and its captured variables may then still hold their starting values.
void tst_DlgTagStyle::open(const QString &marked, Entry entry, const std::function<int(QDialog *)> &script)
{
    QString body = marked;
    // The first "|" is the marker and has to be present, as a result of -1 would spoil the offset.
    // "<p|>x</p>" gives caret 2 and the body "<p>x</p>".
    const int caret = int(body.indexOf(QLatin1Char('|')));
    body.remove(caret, 1);
    const QString text = page(body);
    d->hold(text);
    // Turns the offset in the body into one in the page, counting CR and LF as two characters. The
    // wrapper's head is 51 characters long, so caret 2 in the body becomes 53.
    m_caret = int(text.indexOf(body)) + caret;
    // A click where the caret goes (the tag-style entries follow it).
    pane()->setFocus();
    // The caret has to be in place before the click, because cursorRect() supplies the point to
    // click.
    pane()->setSelStart(m_caret);
    QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, pane()->cursorRect().center());
    // A click maps a pixel to the nearest text position, which may be a neighbour of the wanted
    // one, so the exact offset is set once more.
    pane()->setSelStart(m_caret);
    QAction *a = entry == Menu ? d->main()->mnuTagStyle : d->main()->PopupMenu()->mnuTagStyle;
    // Triggering a disabled action does nothing, so wait until the command has become available.
    QTRY_VERIFY(a->isEnabled());
    // Forgets boxes from loading and clicking; the counts in the tests cover just what happens
    // from the trigger on.
    d->boxes().clear();
    QWidget *owner = nullptr;
    // The script has to exist before the trigger, and its lambda may capture locals by reference
    // because it runs before open() returns.
    kvtest::WindowScript s(QStringLiteral("dlgTagStyle"), [&](QDialog *dlg) {
        owner = dlg->parentWidget();
        return script(dlg);
    });
    a->trigger();
    // Guards against a dialog that never opened, in which case the script would not have run at
    // all, and against one opened twice.
    QCOMPARE(s.count(), 1);
    // Modal over the main window.
    QCOMPARE(owner, static_cast<QWidget *>(d->main()));
}

// The caret marker stands at different places inside the tag or right behind its ">". Rows with
// empty steps press OK alone and show how the dialog rewrites a list that nobody edited.
void tst_DlgTagStyle::rewritesTheTag_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("listed");   // entries at load, joined by "|"
    QTest::addColumn<QString>("steps");
    // Replies for the question boxes, in the order they appear. Their number is also the number of
    // boxes the row may show.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("after");

    QTest::newRow("no style attribute: registered before >")
        << Menu << "<p cl|ass=\"a\">text</p>" << "p" << "" << "cmbProperty=color;cmbValue=red;cmdSet=click"
        << QList<int>{} << "<p class=\"a\" style=\"color:red;\">text</p>";
    QTest::newRow("caret right after >, from the pop-up")
        << Popup << "<p class=\"a\">|text</p>" << "p" << "" << "cmbProperty=z-index;cmbValue=3;cmdSet=click"
        << QList<int>{} << "<p class=\"a\" style=\"z-index:3;\">text</p>";
    // The blank piece between the semicolons is dropped, the letter case is kept, and each written
    // entry ends in a semicolon. The attribute stays at its old place before id.
    QTest::newRow("capitals and an empty piece, rewritten whole")
        << Menu << "<P STYLE=\"Color:Red; ;margin:0\" i|d=\"x\">t</P>" << "P" << "Color:Red|margin:0" << ""
        << QList<int>{} << "<P style=\"Color:Red;margin:0;\" id=\"x\">t</P>";
    // Deleting the last entry leaves an empty style attribute in the tag; the attribute is not
    // removed. The blanks around "=" go with the rewrite.
    QTest::newRow("blanks around =")
        << Popup << "<div style = \"color:red\">|</div>" << "div" << "color:red" << "List1=0;cmdDelete=click"
        << QList<int>{kv::vbYes} << "<div style=\"\"></div>";
    // The old attribute has to be recognised despite the blanks, or a second style attribute would
    // be added beside it.
    QTest::newRow("several blanks around =: the same attribute")
        << Menu << "<div| style  = \"color:red\">x</div>" << "div" << "color:red"
        << "cmbProperty=float;cmbValue=left;cmdSet=click" << QList<int>{}
        << "<div style=\"color:red;float:left;\">x</div>";
    // The title value holds a blank followed by "style=", so a plain search for that text would
    // hit the wrong place first.
    QTest::newRow("style inside another value: only the style attribute changes")
        << Menu << "<td title=\" style=x\" st|yle=\"color:red\">x</td>" << "td" << "color:red" << ""
        << QList<int>{} << "<td title=\" style=x\" style=\"color:red;\">x</td>";
    // The tab ends the tag name just as a blank would, and it is still there after the write.
    QTest::newRow("tab after the name: a start tag")
        << Popup << "<img\tsrc=\"images/a.png\" alt=\"\"|>" << "img" << ""
        << "cmbProperty=float;cmbValue=left;cmdSet=click" << QList<int>{}
        << "<img\tsrc=\"images/a.png\" alt=\"\" style=\"float:left;\">";
    // Blanks around an entry are cut, while the one after its colon stays: " margin: var(--gap)"
    // is listed and written as "margin: var(--gap)".
    QTest::newRow("custom property and var()")
        << Menu << "<div style=\"--gap: 4px; margin: var(--gap)\"|>x</div>" << "div"
        << "--gap: 4px|margin: var(--gap)" << "" << QList<int>{}
        << "<div style=\"--gap: 4px;margin: var(--gap);\">x</div>";
    // The attribute is written back in double quotes, so double quotes inside a value have to
    // become apostrophes or they would end the attribute early.
    QTest::newRow("apostrophes: replaced whole, quotes turned")
        << Menu << "<p style='font-family:\"MS Gothic\";color:red' cla|ss=\"x\">t</p>" << "p"
        << "font-family:\"MS Gothic\"|color:red" << "" << QList<int>{}
        << "<p style=\"font-family:'MS Gothic';color:red;\" class=\"x\">t</p>";
    // The new attribute goes before the closing slash and keeps one blank on each side.
    QTest::newRow("XHTML empty element: before the slash")
        << Popup << "<br /|>" << "br" << "" << "cmbProperty=clear;cmbValue=both;cmdSet=click" << QList<int>{}
        << "<br style=\"clear:both;\" />";
    QTest::newRow("img with its slash glued to a quote")
        << Menu << "<img src=\"a.png\" alt=\"\"/|>" << "img" << "" << "cmbProperty=float;cmbValue=right;cmdSet=click"
        << QList<int>{} << "<img src=\"a.png\" alt=\"\" style=\"float:right;\"/>";
    // Selecting entry 1 fills the property box with margin, so the step only types a value. The
    // Yes answers the overwrite question.
    QTest::newRow("overwrite a selected entry")
        << Menu << "<span style=\"color:red;margin:0\">|x</span>" << "span" << "color:red|margin:0"
        << "List1=1;cmbValue=2px;cmdSet=click" << QList<int>{kv::vbYes}
        << "<span style=\"color:red;margin:2px;\">x</span>";
    QTest::newRow("typed property and value, typed value with a double quote")
        << Menu << "<p|>x</p>" << "p" << "" << "cmbProperty=font-family;cmbValue=\"A\",serif;cmdSet=click"
        << QList<int>{} << "<p style=\"font-family:'A',serif;\">x</p>";
    QTest::newRow("empty list replaces an old attribute")
        << Menu << "<p style=\"\"|>x</p>" << "p" << "" << "" << QList<int>{} << "<p style=\"\">x</p>";
}

// Checks the state at load, then the written text, then that a single undo restores the page as it
// was before the dialog.
void tst_DlgTagStyle::rewritesTheTag()
{
    QFETCH(Entry, entry);
    QFETCH(QString, marked);
    QFETCH(QString, name);
    QFETCH(QString, listed);
    QFETCH(QString, steps);
    QFETCH(QList<int>, answers);
    QFETCH(QString, after);
    QString body = marked;
    body.remove(QLatin1Char('|'));
    const QString before = page(body);
    QString shownName, shownList, boxesAtLoad, buttonsAtLoad;
    open(marked, entry, [&](QDialog *dlg) {
        dlgTagStyle *t = tagStyle(dlg);
        shownName = t->lblTagName->text();
        shownList = entries(t).join(QLatin1Char('|'));
        boxesAtLoad = t->cmbProperty->currentText() + QLatin1Char('|') + t->cmbValue->currentText();
        buttonsAtLoad = buttons(t);
        // Queued ahead of the steps, since a question is raised and answered while a step is still
        // running.
        for (int a : answers)
            d->boxes().answer(a);
        act(dlg, steps);
        return kvtest::pressOk(dlg);
    });
    QCOMPARE(shownName, name);
    QCOMPARE(shownList, listed);
    QCOMPARE(boxesAtLoad, QStringLiteral("(未指定)|(未指定)"));
    QCOMPARE(buttonsAtLoad, QStringLiteral("---O"));
    // Catches an unexpected box as well as a missing question.
    QCOMPARE(d->boxes().count(), answers.size());
    QCOMPARE(pane()->Text(), page(after));
    // The focus comes back to the pane through the event loop after the dialog closes, so it is
    // awaited.
    QTRY_VERIFY(pane()->hasFocus());
    QCOMPARE(d->rebuilds(), 0);
    // One OK, one undo step.
    d->undo();
    QCOMPARE(pane()->Text(), before);
}

// Caret positions with no start tag to edit. A caret inside an end tag gets one message, a caret
// outside a usable tag the other.
void tst_DlgTagStyle::noTag_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("message");
    const QString endTag = QStringLiteral("終了タグにはスタイル属性を指定できません.");
    const QString none = QStringLiteral("有効なタグが見つかりませんでした.");
    QTest::newRow("end tag") << "<p>x</|p>" << endTag;
    // A slash directly after the name is answered like an end tag, whereas "<br /" with a blank in
    // between is accepted and rewritten.
    QTest::newRow("br/") << "<br/|>" << endTag;
    QTest::newRow("text between tags") << "<p>te|xt</p>" << none;
    QTest::newRow("caret right before <") << "<p>x|</p>" << none;
    QTest::newRow("comment text") << "<!-- no|te -->" << none;
    // A "<" followed by a blank does not start a tag, so the later ">" does not make the caret
    // count as being inside one.
    QTest::newRow("comparison in body text") << "<p>a < b an|d c > d</p>" << none;
    QTest::newRow("< before dashes") << "<p><--|t></p>" << none;
    QTest::newRow("< before a line break") << "<\r\np cla|ss=\"a\">x</p>" << none;
}

void tst_DlgTagStyle::noTag()
{
    QFETCH(QString, marked);
    QFETCH(QString, message);
    QString state;
    // Starts with the value that fails the check below, as does selStart, so a script that never
    // ran cannot pass.
    bool okEnabled = true;
    int selStart = -1;
    open(marked, Menu, [&](QDialog *dlg) {
        dlgTagStyle *t = tagStyle(dlg);
        state = t->lblTagName->text() + QLatin1Char('|') + t->cmbProperty->currentText() + QLatin1Char('|')
                + t->cmbValue->currentText() + QLatin1Char('|') + QString::number(t->List1->count());
        okEnabled = t->OKButton->isEnabled();
        // Read while the dialog is still open, to show that the failed search has not moved the
        // caret; it is compared again after Cancel.
        selStart = pane()->SelStart();
        // Enter presses the disabled OK: nothing happens.
        QTest::keyClick(dlg, Qt::Key_Return);
        return kvtest::clickButton(dlg, QStringLiteral("CancelButton"));
    });
    // The single box is the one about the missing tag; pressing Enter has added none.
    QCOMPARE(d->boxes().count(), 1);
    QCOMPARE(d->boxes().last().text, message);
    QCOMPARE(d->boxes().last().title, QStringLiteral("タグのスタイル属性の設定"));
    QCOMPARE(d->boxes().last().icon(), int(kv::vbCritical));
    QVERIFY(!okEnabled);
    // An empty tag name, both boxes at their unset row and no entries.
    QCOMPARE(state, QStringLiteral("|(未指定)|(未指定)|0"));
    QCOMPARE(selStart, m_caret);
    QCOMPARE(pane()->SelStart(), m_caret);
    QCOMPARE(pane()->SelLength(), 0);
    QCOMPARE(pane()->Text(), page(QString(marked).remove(QLatin1Char('|'))));
}

// Register, overwrite and delete with their checks and questions.
void tst_DlgTagStyle::entryCommands()
{
    QStringList seen;
    QString panel;
    open(QStringLiteral("<h1 style=\"color:red\"|>x</h1>"), Menu, [&](QDialog *dlg) {
        dlgTagStyle *t = tagStyle(dlg);
        // Plays the steps and records one line with the buttons, both boxes and the list. An
        // answer of 0 queues nothing, for steps that ask no question.
        auto step = [&](const QString &what, const QString &steps, int answer = 0) {
            if (answer)
                d->boxes().answer(answer);
            act(dlg, steps);
            seen << what + QLatin1Char(' ') + buttons(t) + QLatin1Char(' ') + t->cmbProperty->currentText()
                        + QLatin1Char('=') + t->cmbValue->currentText() + QLatin1Char(' ')
                        + entries(t).join(QLatin1Char(','));
        };
        // The register button's own checks, also when it is pressed while
        // it should not be enabled.
        t->cmdSet->setEnabled(true);
        step("no property", "cmdSet=click");
        step("property", "cmbProperty=margin");
        panel = t->Panel1->text();
        // Choosing the property has disabled the button again, so it is forced once more to reach
        // the check of the value.
        t->cmdSet->setEnabled(true);
        step("unset value", "cmdSet=click");
        // A closing bracket at the end makes the value unacceptable: the button stays enabled, but
        // pressing it gives the same message as an unset value and leaves both boxes as they are.
        step("typed ]", "cmbValue=1em]");
        step("refused", "cmdSet=click");
        // No entry is selected, so the pair is appended without a question and both boxes return
        // to their unset row.
        step("appended", "cmbValue=auto;cmdSet=click");
        step("selected", "List1=0");
        // After No the list still holds color:red while the value box keeps blue, so the next step
        // can press the button again without retyping.
        step("overwrite No", "cmbValue=blue;cmdSet=click", kv::vbNo);
        step("overwrite Yes", "cmdSet=click", kv::vbYes);
        step("selected", "List1=1");
        // Starts from entry 1, selected in the step before. No leaves the selection, so the Yes
        // step deletes the same entry.
        step("delete No", "cmdDelete=click", kv::vbNo);
        step("delete Yes", "cmdDelete=click", kv::vbYes);
        // Drops the selection and clears both boxes; the list itself is unchanged.
        step("new", "List1=0;cmdNew=click");
        return kvtest::pressOk(dlg);
    });
    QCOMPARE(seen, (QStringList{
                       "no property -S-O (未指定)=(未指定) color:red",
                       "property ---O margin=(未指定) color:red",
                       "unset value -S-O margin=(未指定) color:red",
                       "typed ] -S-O margin=1em] color:red",
                       "refused -S-O margin=1em] color:red",
                       "appended ---O (未指定)=(未指定) color:red,margin:auto",
                       "selected NSDO color=red color:red,margin:auto",
                       "overwrite No NSDO color=blue color:red,margin:auto",
                       "overwrite Yes ---O (未指定)=(未指定) color:blue,margin:auto",
                       "selected NSDO margin=auto color:blue,margin:auto",
                       "delete No NSDO margin=auto color:blue,margin:auto",
                       "delete Yes ---O (未指定)=(未指定) color:blue",
                       "new ---O (未指定)=(未指定) color:blue",
                   }));
    QCOMPARE(panel, kv::GetPropertyCaption(QStringLiteral("margin")));
    // The boxes are compared in the order shown. The message about the value comes twice, once for
    // the unset row and once for "1em]".
    QStringList boxes;
    for (const kv::MsgBoxRequest &b : d->boxes().shown())
        boxes << b.title + QLatin1Char('/') + b.text + QLatin1Char('/') + QString::number(b.style);
    const QString info = QStringLiteral("タグのスタイル属性の設定/%1/64");
    QCOMPARE(boxes, (QStringList{
                        info.arg(QStringLiteral("有効なプロパティが指定されていません.")),
                        info.arg(QStringLiteral("有効な値が指定されていません.")),
                        info.arg(QStringLiteral("有効な値が指定されていません.")),
                        QStringLiteral("上書き確認/選択されたプロパティを上書きしますか?/36"),
                        QStringLiteral("上書き確認/選択されたプロパティを上書きしますか?/36"),
                        QStringLiteral("削除確認/選択されたプロパティを削除しますか?/292"),
                        QStringLiteral("削除確認/選択されたプロパティを削除しますか?/292"),
                    }));
    QCOMPARE(pane()->Text(), page(QStringLiteral("<h1 style=\"color:blue;\">x</h1>")));
    // The overwriting, appending and deleting all happened in the dialog's list, so one undo
    // brings back the original attribute, even without its closing semicolon.
    d->undo();
    QCOMPARE(pane()->Text(), page(QStringLiteral("<h1 style=\"color:red\">x</h1>")));
}

void tst_DlgTagStyle::entryReadBack_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("shown");   // property|value|value rows|buttons
    QTest::addColumn<QString>("error");   // location of the error box, "" for none

    // The entry is split at its first colon only: the name is trimmed to "background" and the
    // colon in the address stays in the value.
    QTest::newRow("value holding ':'")
        << "<p style=\"background : url(http://a/b.png) no-repeat\"|>x</p>"
        << "background|url(http://a/b.png) no-repeat|(未指定),[背景の指定]|NSDO" << "";
    QTest::newRow("behavior, not in the property list")
        << "<p style=\"behavior:url(a.htc)\"|>x</p>" << "behavior|url(a.htc)|(未指定),[スクリプト指定]|NSDO" << "";
    // Property names are matched with their case. "Color" gets no value rows beyond the unset one,
    // whereas "color" would also offer its bracketed row.
    QTest::newRow("capitals: another name") << "<p style=\"Color:Red\"|>x</p>" << "Color|Red|(未指定)|NSDO" << "";
    QTest::newRow("page breaks")
        << "<p style=\"page-break-after:always\"|>x</p>"
        << "page-break-after|always|(未指定),auto,always,empty-string|NSDO" << "";
    // The entry stays deletable after its error box.
    QTest::newRow("entry without ':'") << "<p style=\"color\"|>x</p>" << "color|(未指定)|(未指定),[文字色の指定]|N-DO"
                                      << "dlgTagStyle.List_Click";
}

void tst_DlgTagStyle::entryReadBack()
{
    QFETCH(QString, marked);
    QFETCH(QString, shown);
    QFETCH(QString, error);
    QString state, selected;
    open(marked, Menu, [&](QDialog *dlg) {
        dlgTagStyle *t = tagStyle(dlg);
        act(dlg, QStringLiteral("List1=0"));
        // The focus leaving the property box picks no row.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // Sent straight to the line edit, so no real change of focus is needed. An editable combo
        // box may take a matching row at this point, which would turn the typed "Color" into
        // "color".
        QApplication::sendEvent(t->cmbProperty->lineEdit(), &out);
        state = t->cmbProperty->currentText() + QLatin1Char('|') + t->cmbValue->currentText() + QLatin1Char('|')
                + rows(t->cmbValue).join(QLatin1Char(',')) + QLatin1Char('|') + buttons(t);
        return kvtest::clickButton(dlg, QStringLiteral("CancelButton"));
    });
    QCOMPARE(state, shown);
    QCOMPARE(d->boxes().count(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QVERIFY(d->boxes().last().text.contains(QStringLiteral("場所: ") + error));
    // Cancel writes nothing and leaves the attribute selected.
    QCOMPARE(pane()->Text(), page(QString(marked).remove(QLatin1Char('|'))));
    // The selection begins with the blank in front of the attribute name.
    QVERIFY(pane()->SelText().startsWith(QStringLiteral(" style=\"")));
}

// One row for each kind of editor. The codes column holds the target variables set when the editor
// opens, the value column its result as it stands in the value box, before the dialog writes the
// tag.
void tst_DlgTagStyle::bracketedRows_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("choose");   // steps up to the bracketed row
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("steps");    // in the editor
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("value");    // the value box afterwards
    QTest::addColumn<QString>("after");    // the tag after register and OK

    const QString p = QStringLiteral("<p|>x</p>");
    // Builds the two steps in the needed order: the value rows depend on the property, so that has
    // to be chosen first.
    auto choose = [](const char *property, const char *row) {
        return QStringLiteral("cmbProperty=%1;cmbValue=%2").arg(QLatin1String(property), QString::fromUtf8(row));
    };
    QTest::newRow("number") << p << choose("width", "[数値の指定]") << "dlgValue" << "txtValue=12;cmbTani=ポイント"
                            << "ValueTarget=100" << "12pt" << "<p style=\"width:12pt;\">x</p>";
    QTest::newRow("colour") << p << choose("background-color", "[色の指定]") << "dlg216Color" << "swatch=picGrey(0)"
                            << "ColorTarget=150" << "#FFFFFF" << "<p style=\"background-color:#FFFFFF;\">x</p>";
    QTest::newRow("text colour") << p << choose("color", "[文字色の指定]") << "dlg216Color" << "swatch=picGrey(7)"
                                 << "ColorTarget=151" << "#000000" << "<p style=\"color:#000000;\">x</p>";
    // Only the first of the colour buttons is clicked; it opens the picker, whose script chooses
    // #000000.
    QTest::newRow("border colours") << p << choose("border-color", "[枠線色の指定]") << "dlg4Color"
                                    << "cmdColor(0)=click" << "FourColorTarget=110" << "#000000"
                                    << "<p style=\"border-color:#000000;\">x</p>";
    QTest::newRow("image") << p << choose("list-style-image", "[画像の指定]") << "dlgImgUrl" << "txtURL=img/a.png"
                           << "ImgUrlTarget=100" << "url('img/a.png')"
                           << "<p style=\"list-style-image:url('img/a.png');\">x</p>";
    QTest::newRow("styles") << p << choose("border-style", "[スタイルの指定]") << "dlg4Styles" << "cmbStyle(0)=点線"
                            << "FourStyleTarget=102" << "dotted" << "<p style=\"border-style:dotted;\">x</p>";
    QTest::newRow("widths") << p << choose("border-width", "[枠線の太さ指定]") << "dlg4Border"
                            << "cmbKWBorderWidth(0)=太め" << "FourBorderTarget=101" << "thick"
                            << "<p style=\"border-width:thick;\">x</p>";
    // Just the first field is filled in, and the result is the single value 3px.
    QTest::newRow("box") << p << choose("padding", "[余白の指定]") << "dlg4Values" << "txt4(0)=3"
                         << "FourValueTarget=109" << "3px" << "<p style=\"padding:3px;\">x</p>";
    // This editor is set up through two variables, so both show up in the codes.
    QTest::newRow("position") << p << choose("background-position", "[位置の指定]") << "dlg2Values" << "cmbKW(0)=中央"
                              << "TwoValueTarget=104 TwoValueMode=9" << "center"
                              << "<p style=\"background-position:center;\">x</p>";
    // Without any steps, OK in the editor already gives a complete pair of values.
    QTest::newRow("spacing") << p << choose("border-spacing", "[間隔の指定]") << "dlg2Values" << ""
                             << "TwoValueTarget=106 TwoValueMode=10" << "0px 0px"
                             << "<p style=\"border-spacing:0px 0px;\">x</p>";
    // behavior is not in the property list, so the row is reached through an existing entry.
    // Registering then overwrites that entry and asks first.
    QTest::newRow("script, through a document entry")
        << "<p style=\"behavior:url(old.htc)\"|>x</p>" << "List1=0;cmbValue=[スクリプト指定]" << "dlgImgUrl"
        << "txtURL=new.htc" << "ImgUrlTarget=110" << "url('new.htc')" << "<p style=\"behavior:url('new.htc');\">x</p>";
    QTest::newRow("rectangle") << p << choose("clip", "[矩形の指定]") << "dlg4Values" << "txt4(0)=1"
                               << "FourValueTarget=120" << "rect(1px 0 0 0)" << "<p style=\"clip:rect(1px 0 0 0);\">x</p>";
    QTest::newRow("background") << p << choose("background", "[背景の指定]") << "dlgBackground"
                                << "cmdBackColor=click" << "BackgroundTarget=101" << "#000000"
                                << "<p style=\"background:#000000;\">x</p>";
    QTest::newRow("border") << p << choose("border-top", "[枠線の指定]") << "dlgBorder"
                            << "cmbStyle=点線;cmbKW=[数値];txtWidth=2" << "BorderTarget=101" << "2px dotted"
                            << "<p style=\"border-top:2px dotted;\">x</p>";
    // Size and family are left alone and come back as medium and sans-serif.
    QTest::newRow("font") << p << choose("font", "[フォントの指定]") << "dlgFont"
                          << "cmbStyle=斜体;cmbVariant=スモールキャピタル" << "FontTarget=101"
                          << "italic small-caps medium sans-serif"
                          << "<p style=\"font:italic small-caps medium sans-serif;\">x</p>";
    // The value box keeps the editor's double quotes; they become apostrophes on the way into the
    // tag.
    QTest::newRow("font family, quotes turned") << p << choose("font-family", "[文字種の指定]") << "dlgFontFamily"
                                                << "cmbFontFamily=MS UI Gothic と類似フォント" << "FontFamilyTarget=101"
                                                << "\"MS UI Gothic\",\"Osaka\",sans-serif"
                                                << "<p style=\"font-family:'MS UI Gothic','Osaka',sans-serif;\">x</p>";
}

namespace {
// Lists the variables that differ from -1, in table order, for example "TwoValueTarget=104
// TwoValueMode=9". The table copies the values at the call, so it has to be made while the editor
// is open.
QString targetCodes()
{
    using namespace mdlCSS;
    const std::pair<const char *, int> vars[] = {
        {"ValueTarget", ValueTarget},         {"ColorTarget", ColorTarget},
        {"FourColorTarget", FourColorTarget}, {"ImgUrlTarget", ImgUrlTarget},
        {"FourStyleTarget", FourStyleTarget}, {"FourBorderTarget", FourBorderTarget},
        {"FourValueTarget", FourValueTarget}, {"TwoValueTarget", TwoValueTarget},
        {"TwoValueMode", TwoValueMode},       {"BackgroundTarget", BackgroundTarget},
        {"BorderTarget", BorderTarget},       {"FontTarget", FontTarget},
        {"FontFamilyTarget", FontFamilyTarget},
    };
    QStringList set;
    for (const auto &v : vars)
        if (v.second != -1)
            set << QStringLiteral("%1=%2").arg(QLatin1String(v.first)).arg(v.second);
    return set.join(QLatin1Char(' '));
}

// Marks each target as not set, so that targetCodes() shows just what the dialog assigned
// afterwards. Both lists have to name the same variables, or a code left from an earlier row would
// appear in the result.
void presetTargets()
{
    using namespace mdlCSS;
    for (int *v : {&ValueTarget, &ColorTarget, &FourColorTarget, &ImgUrlTarget, &FourStyleTarget,
                   &FourBorderTarget, &FourValueTarget, &TwoValueTarget, &TwoValueMode, &BackgroundTarget,
                   &BorderTarget, &FontTarget, &FontFamilyTarget})
        *v = -1;
}
} // namespace

// Each bracketed row opens its editor over this dialog with its code; the
// editor's value comes back into the value box, and registered and written
// with its double quotes turned.
void tst_DlgTagStyle::bracketedRows()
{
    QFETCH(QString, marked);
    QFETCH(QString, choose);
    QFETCH(QString, window);
    QFETCH(QString, steps);
    QFETCH(QString, codes);
    QFETCH(QString, value);
    QFETCH(QString, after);
    QString owner, codesAtOpen, boxAfter, buttonsAfter;
    // Set up before the dialog opens, because choosing the bracketed row opens this editor from
    // within the other script.
    kvtest::WindowScript editor(window, [&](QDialog *e) {
        owner = e->parentWidget() ? e->parentWidget()->objectName() : QString();
        // Taken before the steps, so it shows the codes the dialog handed over.
        codesAtOpen = targetCodes();
        act(e, steps);
        return kvtest::pressOk(e);
    });
    // A colour button of the editor opens the picker over it.
    std::unique_ptr<kvtest::WindowScript> picker;
    // Limited to the editors that open the picker themselves. In the plain colour rows dlg216Color
    // is the editor, and a second script would wait for the same window.
    if (window == QLatin1String("dlg4Color") || window == QLatin1String("dlgBackground"))
        picker = std::make_unique<kvtest::WindowScript>(QStringLiteral("dlg216Color"), [](QDialog *c) {
            act(c, QStringLiteral("swatch=picGrey(7)"));
            return kvtest::pressOk(c);
        });
    open(marked, Menu, [&](QDialog *dlg) {
        dlgTagStyle *t = tagStyle(dlg);
        // Has to come after the dialog has opened and before the row is chosen, right ahead of the
        // assignment under test.
        presetTargets();
        act(dlg, choose);
        // The editor has closed by the time act() returns, so the box already holds its value.
        boxAfter = t->cmbValue->currentText();
        buttonsAfter = buttons(t);
        // Needed where an entry is selected and the dialog asks before overwriting; appending asks
        // nothing and leaves the answer unused.
        d->boxes().answer(kv::vbYes);
        act(dlg, QStringLiteral("cmdSet=click"));
        return kvtest::pressOk(dlg);
    });
    QCOMPARE(editor.count(), 1);
    QCOMPARE(owner, QStringLiteral("dlgTagStyle"));
    QCOMPARE(codesAtOpen, codes);
    QCOMPARE(boxAfter, value);
    // Only the register button is checked, since New and Delete depend on whether the row started
    // from a selected entry.
    QCOMPARE(buttonsAfter.at(1), QLatin1Char('S'));
    QCOMPARE(pane()->Text(), page(after));
}

// Cancel in the editor leaves the bracketed row, so nothing can be registered.
void tst_DlgTagStyle::cancelledEditorKeepsRow()
{
    kvtest::WindowScript editor(QStringLiteral("dlg216Color"), [&](QDialog *e) {
        // Picks a colour before cancelling, so there is a choice that must not come back.
        act(e, QStringLiteral("swatch=picGrey(7)"));
        return kvtest::clickButton(e, QStringLiteral("CancelButton"));
    });
    QString box, state;
    open(QStringLiteral("<p|>x</p>"), Popup, [&](QDialog *dlg) {
        dlgTagStyle *t = tagStyle(dlg);
        // Red is set first to show that cancelling restores neither this earlier value nor takes
        // the picked colour.
        act(dlg, QStringLiteral("cmbProperty=color;cmbValue=red;cmbValue=[文字色の指定]"));
        box = t->cmbValue->currentText();
        state = buttons(t);
        return kvtest::pressOk(dlg);
    });
    QCOMPARE(editor.count(), 1);
    QCOMPARE(box, QStringLiteral("[文字色の指定]"));
    QCOMPARE(state, QStringLiteral("---O"));
    // Nothing was registered, so OK writes an empty style attribute into a tag that had none.
    QCOMPARE(pane()->Text(), page(QStringLiteral("<p style=\"\">x</p>")));
}

// The first panel: the property's caption, the value's when the value box
// takes the focus, right-aligned while the property list is dropped down.
void tst_DlgTagStyle::statusPanel()
{
    QStringList seen;
    open(QStringLiteral("<p|>x</p>"), Menu, [&](QDialog *dlg) {
        dlgTagStyle *t = tagStyle(dlg);
        // Records the alignment as "R " or "L " in front of the text, so one string checks both.
        auto note = [&] {
            seen << QString::fromLatin1((t->Panel1->alignment() & Qt::AlignRight) ? "R " : "L ")
                        + t->Panel1->text();
        };
        // A widget only receives the keyboard focus in an active window, and the value's caption
        // depends on that focus.
        dlg->activateWindow();
        (void)QTest::qWaitForWindowActive(dlg);
        act(dlg, QStringLiteral("cmbProperty=text-align"));
        note();
        t->cmbProperty->setFocus();
        t->cmbProperty->showPopup();
        note();
        t->cmbProperty->hidePopup();
        // The value is set before the focus moves, so its caption can be looked up when the box
        // takes the focus. The alignment is back to the left by then, as the list has been closed.
        t->cmbValue->setEditText(QStringLiteral("center"));
        t->cmbValue->setFocus();
        (void)QTest::qWaitFor([t] { return t->cmbValue->hasFocus(); });
        note();
        // Going back to the unset row empties the panel, which leaves just the "L " prefix.
        act(dlg, QStringLiteral("cmbProperty=(未指定)"));
        note();
        return kvtest::clickButton(dlg, QStringLiteral("CancelButton"));
    });
    QCOMPARE(seen, (QStringList{
                       "L " + kv::GetPropertyCaption("text-align"),
                       "R " + kv::GetPropertyCaption("text-align"),
                       "L " + kv::GetValueCaption("text-align", "center"),
                       "L ",
                   }));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_DlgTagStyle)
#include "tst_dlgtagstyle.moc"
