/*
 * Drives the editor's input lists with simulated keys and clicks in a shown main window. A trigger
 * key in the pane opens the tag, property or value list, characters sent to the list move its
 * selection, and a chosen item is written back to the pane or handed to an editor hook. The
 * helpers load text, send the trigger and find the open list; the tests then compare pane text,
 * caret, focus and status bar. Much of the setup lives in mdlCSS globals, so DocKind and the key
 * settings must be set before the trigger is sent. PropertyInserted links the property and value
 * lists: -1 lets ':' open the value list, 0 keeps it shut.
 */
#include "core/values/captions.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/values/valuetable.h"
#include "editor/designpane.h"
#include "editor/inputsupport.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"

#include <QApplication>
#include <QtTest>
#include <memory>

using kv::InputSupport;

// Qt Test runs the private slots as tests; a slot named X_data supplies the rows for X. init() and
// cleanup() run around each row, so a row starts with its own window and never with the lists left
// open by the row before.
class tst_InputSupport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fixedLists();
    void keysOpenLists_data();
    void keysOpenLists();
    void menuEntry_data();
    void menuEntry();
    void typeAhead_data();
    void typeAhead();
    void typedThroughLists_data();
    void typedThroughLists();
    void listHeightFollowsFont_data();
    void listHeightFollowsFont();
    void chooseItem_data();
    void chooseItem();
    void bracketedValueOpensEditor();
    void editorErrorIsReported_data();
    void editorErrorIsReported();
    void escapeInsertsNothing_data();
    void escapeInsertsNothing();
    void otherCharacterHidesList();
    void listKeysStayInList();
    void placement_data();
    void placement();
    void placementKeptInsideSmallPane();
    void captions();

private:
    QListWidget *shownList() const;
    void type(const QString &trigger);
    // A negative caret means the end of the text.
    void setDoc(const QString &text, int caret = -1);

    std::unique_ptr<kv::frmMain> w;
    // Taken from the window in init() and not owned here; not to be used once cleanup() has
    // destroyed the window.
    kv::DesignPane *pane = nullptr;
    InputSupport *is = nullptr;
};

namespace {
// A double click on the selected item, as a user makes it: click, then
// the second press.
void doubleClick(QListWidget *list)
{
    // visualItemRect() answers in viewport coordinates, so the clicks go to the viewport and not
    // to the list itself. The list must have a current item.
    const QPoint at = list->visualItemRect(list->currentItem()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}
} // namespace

void tst_InputSupport::init()
{
    // Comes before the window is built, so that its constructor already runs on the reset state.
    kvtest::resetSharedState();
    w = std::make_unique<kv::frmMain>();
    w->resize(800, 600);
    w->show();
    // Focus checks such as hasFocus() and QApplication::focusWidget() need an active window. If
    // this fails, Qt Test skips the test function for that row.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    pane = w->rtxDesign;
    is = w->inputSupport;
    QVERIFY(is);
    pane->setFocus();
}

void tst_InputSupport::cleanup()
{
    // Destroying the window here, and not by the assignment in init(), means the old one is gone
    // before the shared state is reset and never exists beside the new one.
    w.reset();
}

QListWidget *tst_InputSupport::shownList() const
{
    // The casts give the braced list one element type. The lists are tried in this order, so if
    // two were visible the first would be returned; nullptr stands for "no list open", which
    // several tests compare against.
    for (QListWidget *l : {static_cast<QListWidget *>(is->listTag),
                           static_cast<QListWidget *>(is->listProperty),
                           static_cast<QListWidget *>(is->listValue)}) {
        if (l->isVisible())
            return l;
    }
    return nullptr;
}

void tst_InputSupport::setDoc(const QString &text, int caret)
{
    pane->setText(text);
    // Positions count "\r\n" as two characters. For "ab" the default puts the caret at 2, while
    // setDoc("ab", 1) puts it between the letters.
    pane->setSelStart(caret < 0 ? int(text.size()) : caret);
    pane->setFocus();
}

// "F11", "F12" or a typed character.
void tst_InputSupport::type(const QString &trigger)
{
    // Apart from the two function keys only the first character of trigger is sent, so it must be
    // a non-empty string starting with a Latin-1 character.
    if (trigger == QLatin1String("F11"))
        QTest::keyClick(pane, Qt::Key_F11);
    else if (trigger == QLatin1String("F12"))
        QTest::keyClick(pane, Qt::Key_F12);
    else
        QTest::keyClick(pane, trigger.at(0).toLatin1());
}

void tst_InputSupport::fixedLists()
{
    const QStringList &tags = InputSupport::TagItems();
    // The size, one inner index and the last entry pin the order: an entry added or removed ahead
    // of "</a>" shifts it away from index 80.
    QCOMPARE(tags.size(), 147);
    QCOMPARE(tags.indexOf(QStringLiteral("</a>")), 80);
    QCOMPARE(tags.last(), QStringLiteral("</var>"));
    QCOMPARE(is->listTag->count(), 147);

    // The property list offers exactly the properties the value table knows.
    const QStringList &props = InputSupport::PropertyItems();
    QCOMPARE(props.size(), 96);
    // Comparing with a sorted copy proves that the list itself is in ascending order.
    QStringList sorted = props;
    sorted.sort();
    QCOMPARE(sorted, props);
    // The value table may be in another order, so its names are sorted too. Repeats are kept, so a
    // property with two rows there but one entry in the list fails the comparison.
    QStringList known;
    for (const auto &row : kv::ListValueTable())
        known << row.property;
    known.sort();
    QCOMPARE(known, props);
}

void tst_InputSupport::keysOpenLists_data()
{
    // In these rows docKind 0 is HTML, 1 a style sheet and 3 a script. An empty list name means
    // that nothing may open.
    QTest::addColumn<int>("docKind");
    QTest::addColumn<int>("tagKeyType");
    QTest::addColumn<int>("styleKeyType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("after");

    // Both texts are used with docKind 0: the first leaves the caret inside an open style element,
    // the second in the body. That position alone decides whether '{' or ';' opens the property
    // list.
    const QString head = QStringLiteral("<html><head><style>\r\np ");
    const QString body = QStringLiteral("<html><body>\r\nx");
    const QString none;
    QTest::newRow("< in HTML: tag list") << 0 << 0 << 0 << body << "<" << "listTag"
                                         << "<a href=\"\">" << body + "<";
    QTest::newRow("< in style sheet: nothing") << 1 << 0 << 0 << "p " << "<" << none << none << "p <";
    QTest::newRow("< with tag key type 1: nothing") << 0 << 1 << 0 << body << "<" << none << none
                                                    << body + "<";
    // F11 has to write the "<" itself, and does so even with both key types at 1; the typed "<" in
    // the row above opens nothing under tag key type 1.
    QTest::newRow("F11 writes < whatever the setting") << 0 << 1 << 1 << body << "F11" << "listTag"
                                                      << "<a href=\"\">" << body + "<";
    QTest::newRow("F11 in style sheet: nothing") << 1 << 0 << 0 << "p " << "F11" << none << none << "p ";
    QTest::newRow("; in style sheet: property list") << 1 << 0 << 0 << "p {" << ";" << "listProperty"
                                                     << "background" << "p {;";
    QTest::newRow("{ in HTML head: property list") << 0 << 0 << 0 << head << "{" << "listProperty"
                                                   << "background" << head + "{";
    QTest::newRow("; in HTML body: nothing") << 0 << 0 << 0 << body << ";" << none << none << body + ";";
    QTest::newRow("; in a script: nothing") << 3 << 0 << 0 << "var a = 1" << ";" << none << none
                                            << "var a = 1;";
    QTest::newRow("{ with style key type 1: nothing") << 1 << 0 << 1 << "p " << "{" << none << none << "p {";
    // F12 writes no character, so the text stays "x". It opens the list where ';' does not: in a
    // script and with style key type 1.
    QTest::newRow("F12 in a script whatever the setting") << 3 << 0 << 1 << "x" << "F12" << "listProperty"
                                                         << "background" << "x";
    QTest::newRow("F12 in HTML body") << 0 << 0 << 0 << body << "F12" << "listProperty" << "background"
                                      << body;
    // "color" is typed by hand here and not chosen from the list, so PropertyInserted is not -1
    // and ':' is plain text.
    QTest::newRow(": with no property inserted: nothing") << 1 << 0 << 0 << "p { color " << ":" << none
                                                          << none << "p { color :";
}

void tst_InputSupport::keysOpenLists()
{
    QFETCH(int, docKind);
    QFETCH(int, tagKeyType);
    QFETCH(int, styleKeyType);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, list);
    QFETCH(QString, first);
    QFETCH(QString, after);
    mdlCSS::DocKind = docKind;
    mdlCSS::TagKeyType = tagKeyType;
    mdlCSS::StyleKeyType = styleKeyType;
    // A leftover search would spoil the next type-ahead; the check further down shows that opening
    // a list empties it.
    mdlCSS::ListSearchText = QStringLiteral("stale");
    setDoc(text);

    type(key);
    QCOMPARE(pane->Text(), after);
    QListWidget *shown = shownList();
    // With no list open this compares two empty strings, so a list that opens unexpectedly fails
    // here by its name.
    QCOMPARE(shown ? shown->objectName() : QString(), list);
    if (shown) {
        QCOMPARE(shown->currentRow(), 0);
        QCOMPARE(shown->currentItem()->text(), first);
        QVERIFY(shown->hasFocus());
        QCOMPARE(mdlCSS::ListSearchText, QString());
    }
}

void tst_InputSupport::menuEntry_data()
{
    QTest::addColumn<int>("docKind");
    QTest::addColumn<int>("styleKeyType");
    QTest::addColumn<bool>("opens");
    // The menu entry opens the property list in the HTML body and in a script, where a typed ';'
    // does not, yet it stays shut for a style sheet with style key type 1.
    QTest::newRow("HTML body") << 0 << 0 << true;
    QTest::newRow("script") << 3 << 0 << true;
    QTest::newRow("style key type 1") << 1 << 1 << false;
}

void tst_InputSupport::menuEntry()
{
    QFETCH(int, docKind);
    QFETCH(int, styleKeyType);
    QFETCH(bool, opens);
    mdlCSS::DocKind = docKind;
    mdlCSS::StyleKeyType = styleKeyType;
    setDoc(QStringLiteral("<body>\r\nabc"));
    is->mnuStyleProperty_Click();
    QCOMPARE(is->listProperty->isVisible(), opens);
    // Unlike the keys '{' and ';', the menu entry leaves no character behind.
    QCOMPARE(pane->Text(), QStringLiteral("<body>\r\nabc"));
}

void tst_InputSupport::typeAhead_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("selected"); // after each typed character
    QTest::newRow("tag prefix grows")
        << "<" << "div" << QStringList{"<dd>", "<div>", "<div>"};
    // "/" finds "</a>" and "/b" finds "</b>". "/bx" matches nothing, so the selection stays; the
    // following "i" starts a new search without the slash and finds "<i>".
    QTest::newRow("end tags, failed search restarts")
        << "<" << "/bxi" << QStringList{"</a>", "</b>", "</b>", "<i>"};
    QTest::newRow("tag digits")
        << "<" << "h2" << QStringList{"<h1>", "<h2>"};
    // "f" stops at "float"; "fo" to "font" select "font"; "font-" moves on to "font-family" and
    // "font-w" to "font-weight". The hyphen must therefore count as a search character.
    QTest::newRow("property with hyphen")
        << ";" << "font-w" << QStringList{"float", "font", "font", "font", "font-family", "font-weight"};
}

// A character a list does not use closes it and reaches the text after what
// was typed into the list, so the text holds exactly what the author typed.
void tst_InputSupport::typedThroughLists_data()
{
    QTest::addColumn<int>("docKind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    const QString body = QStringLiteral("<body>\r\n");
    QTest::newRow("paragraph with Japanese text") << 0 << body << QStringLiteral("<p>1月5日から営業</p>")
                                                  << body + QStringLiteral("<p>1月5日から営業</p>");
    // The "h" is held by the list as search text. The dot closes the list, "h." is written after
    // "<", and the "2" then goes straight to the pane.
    QTest::newRow("tag list, a dot") << 0 << body << "<h.2" << body + "<h.2";
    // Nothing has been typed into the list yet, so only the closing character itself may be added.
    QTest::newRow("tag list, at once") << 0 << body << "<=" << body + "<=";
    QTest::newRow("property list, a slash") << 1 << "" << "p{z/" << "p{z/";
    QTest::newRow("property and value lists")
        << 1 << "" << "p{color:red;}a{margin:10px;}" << "p{color:red;}a{margin:10px;}";
    // "\r" is Enter: the property is chosen and ":" opens the value list.
    QTest::newRow("value list") << 1 << "" << "p{margin\r:10px;" << "p{\r\n    margin :10px;";
}

void tst_InputSupport::typedThroughLists()
{
    QFETCH(int, docKind);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    mdlCSS::DocKind = docKind;
    setDoc(text);
    for (const QChar c : typed) {
        // Looked up anew for each character, because the previous one may have opened or closed a
        // list and moved the focus, just as at a real keyboard.
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target == pane || target == shownList());
        // The char overload of keyClick() handles ASCII only, so other characters are sent as key
        // text with no key code.
        if (c.unicode() < 0x80)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(pane->Text(), after);
    // The caret must follow the last character, or the next one typed would land in the wrong
    // place.
    QCOMPARE(pane->SelStart(), int(after.size()));
}

// The lists show six rows whatever the font: the height the lists were
// drawn with at the 9-point font.
void tst_InputSupport::listHeightFollowsFont_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("9 points") << 9;
    QTest::newRow("11 points (the default)") << 11;
    QTest::newRow("20 points") << 20;
}

void tst_InputSupport::listHeightFollowsFont()
{
    QFETCH(int, points);
    // Set when init() has already built the window, so the size must be picked up as the list
    // opens.
    mdlCSS::ListFontSize = points;
    mdlCSS::DocKind = 1;
    setDoc(QString());
    type(QStringLiteral(";"));
    QListWidget *list = shownList();
    QVERIFY(list);
    QCOMPARE(list->font().pointSize(), points);
    const int row = list->visualItemRect(list->item(0)).height();
    QVERIFY(row > 0);
    // Integer division allows for a remainder: a viewport of 80 pixels with rows of 13 gives 6,
    // and so would 78.
    QCOMPARE(list->viewport()->height() / row, 6);
}

void tst_InputSupport::typeAhead()
{
    QFETCH(QString, trigger);
    QFETCH(QString, typed);
    QFETCH(QStringList, selected);
    // The tag list needs an HTML document and ';' needs a style sheet, so the kind follows from
    // the trigger.
    mdlCSS::DocKind = trigger == QLatin1String("<") ? 0 : 1;
    setDoc(QString());
    type(trigger);
    QListWidget *list = shownList();
    QVERIFY(list);
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(list, typed.at(i).toLatin1());
        // selected needs one entry per typed character, as the selection is checked after every
        // key and not just at the end.
        QCOMPARE(list->currentItem()->text(), selected.at(i));
    }
    QVERIFY(list->isVisible());
    // Search characters stay in the list: the pane holds nothing but the trigger.
    QCOMPARE(pane->Text(), trigger);
}

void tst_InputSupport::chooseItem_data()
{
    QTest::addColumn<int>("docKind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("typed");  // type-ahead, or "#n" to move n rows down
    QTest::addColumn<QString>("how");    // Enter, Space or DblClick
    QTest::addColumn<QString>("after");
    // Choosing a property must leave -1, which arms ':' for the value list; choosing a tag must
    // leave 0.
    QTest::addColumn<int>("propertyInserted");

    const QString head = QStringLiteral("<style>\r\np {");
    // The trigger has already put "<" into the text, so the choice may add only the rest: "a<"
    // becomes "a<div>", not "a<<div>".
    QTest::newRow("tag, Enter") << 0 << "a" << "<" << "div" << "Enter" << "a<div>" << 0;
    QTest::newRow("end tag, Space") << 0 << "" << "<" << "/b" << "Space" << "</b>" << 0;
    QTest::newRow("tag by F11, double click") << 0 << "x" << "F11" << "ul" << "DblClick" << "x<ul>" << 0;
    // chopped(1) removes the "{" from head because the trigger types it again. After "{" the
    // property goes on a new line with four spaces in front and one behind.
    QTest::newRow("property in head, Enter") << 0 << head.chopped(1) << "{" << "color" << "Enter"
                                             << head + "\r\n    color " << -1;
    QTest::newRow("property in style sheet, double click") << 1 << "p " << "{" << "margin" << "DblClick"
                                                           << "p {\r\n    margin " << -1;
    // Inside a style attribute the property stays on the same line, with a space on either side
    // and no line break.
    QTest::newRow("property in body, Space") << 0 << "<body>\r\n<p style=\"" << "F12" << "font-s" << "Space"
                                             << "<body>\r\n<p style=\" font-size " << -1;
}

void tst_InputSupport::chooseItem()
{
    QFETCH(int, docKind);
    QFETCH(QString, text);
    QFETCH(QString, trigger);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, after);
    QFETCH(int, propertyInserted);
    mdlCSS::DocKind = docKind;
    setDoc(text);
    type(trigger);
    QListWidget *list = shownList();
    QVERIFY(list);
    QTest::keyClicks(list, typed);
    if (how == QLatin1String("Enter"))
        QTest::keyClick(list, Qt::Key_Return);
    else if (how == QLatin1String("Space"))
        QTest::keyClick(list, Qt::Key_Space);
    else
        doubleClick(list);
    QCOMPARE(pane->Text(), after);
    QCOMPARE(pane->SelStart(), int(after.size()));
    // Whatever was chosen, the list must be shut, the focus back in the pane and the search text
    // empty, so that typing can go on at once.
    QCOMPARE(shownList(), nullptr);
    QVERIFY(pane->hasFocus());
    QCOMPARE(mdlCSS::ListSearchText, QString());
    QCOMPARE(w->PropertyInserted, propertyInserted);
}

void tst_InputSupport::bracketedValueOpensEditor()
{
    // A property, ":", then a value: a keyword is written, a bracketed
    // item goes to its editor and writes nothing here.
    struct Case { const char *property; int down; const char *how; const char *written; const char *editor; };
    // down counts the Down presses from the first value, written is what must follow the colon,
    // and editor is the item the hook must receive. For "font-weight" one Down and Enter give ":
    // bold "; for "color" the first item goes to the hook and the text ends at the colon.
    const Case cases[] = {
        {"font-weight", 1, "Enter", " bold ", ""},
        {"page-break-before", 2, "DblClick", " empty-string ", ""},
        {"background-color", 0, "Space", "", "[色の指定]"},
        {"color", 0, "Enter", "", "[文字色の指定]"},
    };
    for (const Case &c : cases) {
        QStringList opened;
        // The hook refers to opened, which lives for one pass of the loop, so it must be set again
        // in each pass.
        is->OpenValueEditor = [&](const QString &item) { opened << item; };
        mdlCSS::DocKind = 1;
        setDoc(QStringLiteral("p "));
        type(QStringLiteral("{"));
        QTest::keyClicks(is->listProperty, QLatin1String(c.property));
        QCOMPARE(is->listProperty->currentItem()->text(), QLatin1String(c.property));
        QTest::keyClick(is->listProperty, Qt::Key_Return);
        QCOMPARE(w->PropertyInserted, -1);
        // Taken before the colon is typed, with the colon added, so that written covers only what
        // the choice itself inserts.
        const QString before = pane->Text() + QLatin1Char(':');
        type(QStringLiteral(":"));
        QCOMPARE(shownList(), static_cast<QListWidget *>(is->listValue));
        // The value list must have been filled for the property just chosen and start on its first
        // item; the Down counts rely on that.
        QCOMPARE(is->listValue->currentItem()->text(),
                 kv::ListValueItems(QLatin1String(c.property)).first());
        for (int i = 0; i < c.down; ++i)
            QTest::keyClick(is->listValue, Qt::Key_Down);
        if (QByteArray(c.how) == "Enter")
            QTest::keyClick(is->listValue, Qt::Key_Return);
        else if (QByteArray(c.how) == "Space")
            QTest::keyClick(is->listValue, Qt::Key_Space);
        else
            doubleClick(is->listValue);
        QCOMPARE(pane->Text(), before + QString::fromUtf8(c.written));
        QCOMPARE(opened, *c.editor ? QStringList{QString::fromUtf8(c.editor)} : QStringList{});
        QCOMPARE(shownList(), nullptr);
        // The link is used up even when the item went to the editor and nothing was written.
        QCOMPARE(w->PropertyInserted, 0);
        // The value list stays shut until the next property.
        type(QStringLiteral(":"));
        QCOMPARE(shownList(), nullptr);
    }
}

void tst_InputSupport::editorErrorIsReported_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("place");
    // The message must name the handler that failed, which differs between key and mouse.
    QTest::newRow("Enter") << true << "Main.ListVKeyDown";
    QTest::newRow("double click") << false << "Main.ListVDblClick";
}

void tst_InputSupport::editorErrorIsReported()
{
    QFETCH(bool, byKey);
    QFETCH(QString, place);
    kvtest::MsgBoxScript boxes;
    is->OpenValueEditor = [](const QString &) { throw kv::RuntimeError(5, QStringLiteral("bad")); };
    // Sets up by hand what choosing a property would leave: the link at -1 and the value list
    // filled. The first value of "margin" has to be one that goes to the editor, or the throwing
    // hook would never run.
    w->PropertyInserted = -1;
    is->SetListVal(QStringLiteral("margin"));
    mdlCSS::DocKind = 1;
    setDoc(QStringLiteral("p { margin "));
    type(QStringLiteral(":"));
    if (byKey)
        QTest::keyClick(is->listValue, Qt::Key_Return);
    else
        doubleClick(is->listValue);
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.last().text.contains(place));
    // An editor that throws must not use up the link, unlike a completed choice, which sets it to
    // 0.
    QCOMPARE(w->PropertyInserted, -1);
    QCOMPARE(pane->Text(), QStringLiteral("p { margin :"));
}

void tst_InputSupport::escapeInsertsNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("tag list") << "<";
    QTest::newRow("property list") << ";";
    QTest::newRow("value list") << ":";
}

void tst_InputSupport::escapeInsertsNothing()
{
    QFETCH(QString, trigger);
    mdlCSS::DocKind = trigger == QLatin1String("<") ? 0 : 1;
    // Without a property armed, ':' would open no list.
    if (trigger == QLatin1String(":")) {
        w->PropertyInserted = -1;
        is->SetListVal(QStringLiteral("display"));
    }
    // The caret sits inside the text, so the trigger gives "a<b" with the caret at 2. A caret
    // moved to the end on Escape would show up as 3.
    setDoc(QStringLiteral("ab"), 1);
    type(trigger);
    QListWidget *list = shownList();
    QVERIFY(list);
    // Leaves something in the search text, so that the check for an empty one after Escape proves
    // it was cleared.
    if (list != is->listValue)
        QTest::keyClicks(list, QStringLiteral("b"));
    const QString before = pane->Text();
    QTest::keyClick(list, Qt::Key_Escape);
    QCOMPARE(pane->Text(), before);
    QCOMPARE(pane->SelStart(), 2);
    QCOMPARE(shownList(), nullptr);
    QVERIFY(pane->hasFocus());
    QCOMPARE(mdlCSS::ListSearchText, QString());
    // Escape keeps the link between property and value list.
    if (trigger == QLatin1String(":")) {
        QCOMPARE(w->PropertyInserted, -1);
        type(QStringLiteral(":"));
        QCOMPARE(shownList(), static_cast<QListWidget *>(is->listValue));
        // No second SetListVal() call is made, so the values of "display" must have survived the
        // Escape.
        QCOMPARE(is->listValue->currentItem()->text(), QStringLiteral("block"));
    }
}

void tst_InputSupport::otherCharacterHidesList()
{
    mdlCSS::DocKind = 0;
    setDoc(QString());
    type(QStringLiteral("<"));
    QVERIFY(is->listTag->isVisible());
    // Back in the pane, ordinary typing closes the list.
    pane->setFocus();
    // The change of focus alone closes the list; no key has been sent to the pane yet.
    QVERIFY(!is->listTag->isVisible());
    type(QStringLiteral("<"));
    QVERIFY(is->listTag->isVisible());
    // Hidden directly, so the letter below reaches a pane without a list and must not bring one
    // up.
    is->listTag->hide();
    QTest::keyClick(pane, 'p');
    QCOMPARE(shownList(), nullptr);
}

void tst_InputSupport::listKeysStayInList()
{
    // The lists lie over the pane: keys they leave alone must not edit it.
    mdlCSS::DocKind = 0;
    setDoc(QStringLiteral("ab"));
    type(QStringLiteral("<"));
    // Qt passes a key event that a widget ignores on to its parent, here the pane's viewport.
    // Backspace would then cut "ab<" to "ab", and Left would move the caret from 3 to 2.
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Tab})
        QTest::keyClick(is->listTag, k);
    QCOMPARE(pane->Text(), QStringLiteral("ab<"));
    QCOMPARE(pane->SelStart(), 3);
}

void tst_InputSupport::placement_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("leftOfCaret");
    QTest::newRow("top left: below and right") << 0 << 0 << false << false;
    // -1: the last visible line, or the last visible column but two.
    QTest::newRow("last visible line: above") << -1 << 0 << true << false;
    QTest::newRow("near the right edge: to the left") << 0 << -1 << false << true;
}

void tst_InputSupport::placement()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(bool, above);
    QFETCH(bool, leftOfCaret);
    // A small pane so that both edges are within reach.
    w->resize(640, 440);
    QTest::qWait(20);
    // Window size minus pane size is what surrounds the pane, so this brings the pane itself to
    // about 320 by 220 pixels. The waits let the layout settle first, as the sum needs current
    // sizes.
    w->resize(320 + w->width() - pane->width(), 220 + w->height() - pane->height());
    QTest::qWait(20);
    // Caret and list positions are in twips, at 15 to the pixel.
    const int paneW = pane->viewport()->width() * 15;
    const int paneH = pane->viewport()->height() * 15;
    const int lineH = pane->fontMetrics().height();
    const int visibleLines = pane->viewport()->height() / lineH;
    QVERIFY2(visibleLines > 2, "the pane shows too few lines");
    const int row = line < 0 ? visibleLines - 1 : line;
    const int visibleColumns = pane->viewport()->width() / pane->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    if (column < 0)
        column = visibleColumns - 3;

    mdlCSS::DocKind = 1;
    // Lines run past the right edge and there are more of them than fit, so both edges can be
    // reached by the caret.
    const int lineLength = visibleColumns + 20;
    QStringList lines(visibleLines + 12, QString(lineLength, QLatin1Char('x')));
    pane->setText(lines.join(QLatin1String("\r\n")));
    // The 2 stands for "\r\n". With 40 visible columns a line has 60 characters; row 13, column 0
    // is then position 13 * 62 = 806.
    pane->setSelStart(row * (lineLength + 2) + column);
    pane->setFocus();
    // Read before ';' is typed: the stored caret must be the one from before the insertion, not
    // one character further right.
    const QPoint caret = pane->caretTwips();
    type(QStringLiteral(";"));
    QListWidget *list = is->listProperty;
    QVERIFY(list->isVisible());
    QCOMPARE(list->parentWidget(), pane->viewport());
    QCOMPARE(mdlCSS::CaretX, caret.x());
    QCOMPARE(mdlCSS::CaretY, caret.y());

    const int listW = list->width() * 15, listH = list->height() * 15;
    // 201 pixels; a change in width also shifts the position expected when the list goes left of
    // the caret.
    QCOMPARE(listW, 3015);
    // Six rows of the font in use (1140 twips at the 9-point design font).
    QCOMPARE(list->viewport()->height() / list->visualItemRect(list->item(0)).height(), 6);
    // The normal place is 500 twips below and to the right of the caret. The two comparisons that
    // follow make sure the row really creates the overflow it is named for.
    int top = caret.y() + 500, left = caret.x() + 500;
    QCOMPARE(paneH < top + listH, above);
    QCOMPARE(paneW < left + listW, leftOfCaret);
    // The list's lower edge then meets the caret position. To the left it works the same way: a
    // caret at 4000 gives 4000 - 3015 = 985 twips, which rounds to pixel 66.
    if (above)
        top = caret.y() - listH;
    if (leftOfCaret)
        left = caret.x() - listW;
    QCOMPARE(list->x(), qRound(left / 15.0));
    QCOMPARE(list->y(), qRound(top / 15.0));
}

void tst_InputSupport::placementKeptInsideSmallPane()
{
    // A pane lower and narrower than the list: moved above and to the left
    // of the caret, the list would start outside the pane.
    kv::DesignPane small;
    int propertyInserted = 0;
    // Declared after the pane, so it is destroyed first and never outlives the pane it was given.
    kv::InputSupport support(&small, propertyInserted);
    // 120 pixels are 1800 twips, less than the list's 3015, so moving left of the caret would give
    // a negative position.
    small.resize(120, 50);
    small.show();
    QVERIFY(QTest::qWaitForWindowExposed(&small));
    small.setText(QStringLiteral("p {"));
    small.setSelStart(3);
    // No trigger key is typed here, so the caret position that typing would have stored is filled
    // in by hand.
    mdlCSS::CaretX = small.caretTwips().x();
    mdlCSS::CaretY = small.caretTwips().y();
    support.ShowListAtCaret(support.listProperty);
    QVERIFY(support.listProperty->isVisible());
    // Both coordinates must stop at 0, which keeps the list's first rows in view.
    QCOMPARE(support.listProperty->x(), 0);
    QCOMPARE(support.listProperty->y(), 0);
}

void tst_InputSupport::captions()
{
    mdlCSS::DocKind = 1;
    setDoc(QStringLiteral("p "));
    type(QStringLiteral("{"));
    // The caption appears as soon as the list opens, before the selection is moved.
    QCOMPARE(mdlCSS::StatusBar1->panelText(2), kv::GetPropertyCaption(QStringLiteral("background")));
    QTest::keyClick(is->listProperty, Qt::Key_Down);
    QCOMPARE(mdlCSS::StatusBar1->panelText(2),
             kv::GetPropertyCaption(QStringLiteral("background-attachment")));
    QTest::keyClick(is->listProperty, Qt::Key_Return);
    type(QStringLiteral(":"));
    // A value's caption is looked up by property and value together, so the property chosen above
    // must still be known here.
    QCOMPARE(mdlCSS::StatusBar1->panelText(2),
             kv::GetValueCaption(QStringLiteral("background-attachment"), QStringLiteral("scroll")));
    QTest::keyClick(is->listValue, Qt::Key_Down);
    QCOMPARE(mdlCSS::StatusBar1->panelText(2),
             kv::GetValueCaption(QStringLiteral("background-attachment"), QStringLiteral("fixed")));
    // The tag list shows nothing there.
    mdlCSS::StatusBar1->setPanelText(2, QString());
    mdlCSS::DocKind = 0;
    setDoc(QString());
    type(QStringLiteral("<"));
    QTest::keyClick(is->listTag, Qt::Key_Down);
    QCOMPARE(mdlCSS::StatusBar1->panelText(2), QString());
}

// QTEST_MAIN creates the QApplication that widgets need. The moc include is required because the
// Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(tst_InputSupport)
#include "tst_inputsupport.moc"
