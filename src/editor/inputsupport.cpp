/*
 * Offers lists of tags, CSS properties and values at the caret while the author types in the
 * design pane. The pane's key signals first store the caret point and then may open a list, which
 * takes the focus and receives the following keys. A chosen entry is written into the pane, and
 * choosing a property loads its values and sets a flag so that the next ":" opens the value list.
 * Keys a list cannot use are handed back to the pane together with what was typed before. The
 * search text, caret point and document kind are shared through mdlCSS.
 */
#include "editor/inputsupport.h"
#include "editor/dialogdispatch.h"

#include "core/values/captions.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/common/twips.h"
#include "core/values/valuetable.h"
#include "editor/designpane.h"
#include "core/common/errortrap.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

namespace kv {

namespace {

constexpr int kListRows = 6;

// Limited to ASCII on purpose of the search: kana and other letters fail here, so in the lists
// they go on to passToText instead of being searched for.
bool isAsciiAlnum(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The list starts hidden and is placed by ShowListAtCaret, which also replaces the height given
// here. The width stays as set.
SupportList *makeList(QWidget *parent, const char *name, int widthTwips)
{
    auto *l = new SupportList(parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(1140));
    l->hide();
    return l;
}

} // namespace

SupportList::SupportList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The callback sees the key first. If it returns false the list's own handling runs, which is how
// arrow and page keys still move the selection.
void SupportList::keyPressEvent(QKeyEvent *e)
{
    if (keyDown && keyDown(e)) {
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
    // The list lies over the design pane: a key it leaves must not reach
    // the text below.
    e->accept();
}

void SupportList::focusInEvent(QFocusEvent *e)
{
    QListWidget::focusInEvent(e);
    if (gotFocus)
        gotFocus();
}

void SupportList::focusOutEvent(QFocusEvent *e)
{
    QListWidget::focusOutEvent(e);
    // Switching to another program leaves the list as it is.
    if (e->reason() != Qt::ActiveWindowFocusReason && lostFocus)
        lostFocus();
}

// The order matters, because FindListItem stops at the first match: "<br" lands on "<br />" before
// "<br>". Entries must begin with "<", as the search adds it and chooseTag drops the first
// character.
const QStringList &InputSupport::TagItems()
{
    static const QStringList items{
        // start tags
        "<a href=\"\">", "<a name=\"\">", "<abbr>", "<acronym title=\"\">", "<b>", "<big>",
        "<blockquote>", "<br />", "<br>", "<caption>", "<center>", "<cite>", "<code>", "<dd>",
        "<del>", "<dfn>", "<div>", "<dl compact>", "<dl>", "<dt>", "<em>", "<font>",
        "<form action=\"\" method=\"\">", "<form>", "<frame src=\"\" name=\"\">",
        "<frameset cols=\"\">", "<frameset rows=\"\">", "<h1>", "<h2>", "<h3>", "<h4>", "<h5>",
        "<h6>", "<head>", "<hr />", "<hr>", "<i>", "<iframe src=\"\">",
        "<img src=\"\" width=\"\" height=\"\" border=\"\" alt=\"\">",
        "<input type=\"\" name=\"\" value=\"\">", "<ins>", "<kbd>", "<li>", "<marquee>", "<nobr>",
        "<noframe>", "<noscript>", "<object>", "<ol>", "<option value=\"\">", "<p>", "<pre>",
        "<rb>", "<rt>", "<ruby>", "<samp>", "<script language=\"JavaScript\">",
        "<script type=\"text/javascript\">", "<script>", "<select name=\"\">",
        "<select size=\"\" name=\"\">", "<small>", "<span>", "<strong>",
        "<style type=\"text/css\">", "<style>", "<sub>", "<sup>", "<table>", "<tbody>", "<td>",
        "<textarea name=\"\" rows=\"\" cols=\"\">", "<tfoot>", "<th>", "<thead>", "<title>",
        "<tr>", "<tt>", "<ul>", "<var>",
        // end tags
        "</a>", "</abbr>", "</acronym>", "</b>", "</big>", "</blockquote>", "</br>",
        "</caption>", "</center>", "</cite>", "</code>", "</dd>", "</del>", "</dfn>", "</div>",
        "</dl>", "</dt>", "</em>", "</font>", "</form>", "</frameset>", "</h1>", "</h2>",
        "</h3>", "</h4>", "</h5>", "</h6>", "</head>", "</hr>", "</i>", "</iframe>", "</ins>",
        "</kbd>", "</li>", "</marquee>", "</nobr>", "</noframe>", "</noscript>", "</object>",
        "</ol>", "</option>", "</p>", "</pre>", "</rb>", "</rt>", "</ruby>", "</samp>",
        "</script>", "</select>", "</small>", "</span>", "</strong>", "</style>", "</sub>",
        "</sup>", "</table>", "</tbody>", "</td>", "</textarea>", "</tfoot>", "</th>",
        "</thead>", "</title>", "</tr>", "</tt>", "</ul>", "</var>"};
    return items;
}

const QStringList &InputSupport::PropertyItems()
{
    return CaptionedProperties();
}

// The pane must already exist, since its viewport becomes the parent of the lists and its signals
// are connected here. The callbacks are set after the lists are created and filled.
InputSupport::InputSupport(DesignPane *pane, int &propertyInserted, QObject *parent)
    : QObject(parent), m_pane(pane), m_propertyInserted(propertyInserted)
{
    setObjectName(QStringLiteral("InputSupport"));
    // The lists lie over the pane's text area, so the caret's coordinates
    // are theirs too.
    QWidget *host = pane->viewport();
    listTag = makeList(host, "listTag", 2895);
    listProperty = makeList(host, "listProperty", 3015);
    listValue = makeList(host, "listValue", 2175);
    listTag->addItems(TagItems());
    listProperty->addItems(PropertyItems());

    OpenValueEditor = [this](const QString &item) {
        DialogDispatch::OpenValueListEditor(item, m_pane->window());
    };

    // Gives -1 for the head and 0 for the body, by comparing the caret with the first "<body".
    // With the tag at 120, a caret at 120 still counts as head and 121 as body. A text without the
    // tag counts as head throughout, which includes style sheets.
    CaretInHead = [this] {
        const int p = m_pane->Text().indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
        return (p >= 0 && m_pane->SelStart() > p) ? 0 : -1;
    };

    listTag->keyDown = [this](QKeyEvent *e) { return listTag_KeyDown(e); };
    listProperty->keyDown = [this](QKeyEvent *e) { return listProperty_KeyDown(e); };
    listValue->keyDown = [this](QKeyEvent *e) { return listValue_KeyDown(e); };

    // A list that loses the focus closes itself. The search text goes with it for tags and
    // properties, while the value list does not use that text.
    listTag->lostFocus = [this] {
        mdlCSS::ListSearchText.clear();
        listTag->hide();
    };
    listProperty->lostFocus = [this] {
        mdlCSS::ListSearchText.clear();
        listProperty->hide();
    };
    listValue->lostFocus = [this] { listValue->hide(); };
    // The caption is also set on focus, because currentRowChanged is not raised when the list
    // reopens with its first row already current.
    listProperty->gotFocus = [this] { listProperty_Click(); };
    listValue->gotFocus = [this] { listValue_Click(); };

    connect(listTag, &QListWidget::itemDoubleClicked, this, [this] { listTag_DblClick(); });
    connect(listProperty, &QListWidget::itemDoubleClicked, this,
            [this] { listProperty_DblClick(); });
    connect(listValue, &QListWidget::itemDoubleClicked, this, [this] { listValue_DblClick(); });
    connect(listProperty, &QListWidget::currentRowChanged, this, [this] { listProperty_Click(); });
    connect(listValue, &QListWidget::currentRowChanged, this, [this] { listValue_Click(); });

    connect(pane, &DesignPane::KeyDown, this, &InputSupport::rtxDesign_KeyDown);
    connect(pane, &DesignPane::KeyPress, this, &InputSupport::rtxDesign_KeyPress);
    connect(pane, &DesignPane::KeyUp, this, &InputSupport::rtxDesign_KeyUp);
    // A mouse press takes the caret point too, so a menu opened by a right click can place the
    // property list without asking again.
    connect(pane, &DesignPane::MouseDown, this, [this] { GetCaretPos(); });
}

// Keeps the point in twips in mdlCSS, where ShowListAtCaret reads it later. It has to run before a
// list opens, or the list appears at an older place.
void InputSupport::GetCaretPos()
{
    Trapped("Main.GetCaretPos", [&] {
        const QPoint p = m_pane->caretTwips();
        mdlCSS::CaretX = p.x();
        mdlCSS::CaretY = p.y();
    });
}

// Sizes the list for its font, places it near the caret, closes the others and gives it the focus.
// The caret point is not measured here but taken as last stored by GetCaretPos.
void InputSupport::ShowListAtCaret(QListWidget *list)
{
    if (mdlCSS::ListFontSize > 0 && list->font().pointSize() != mdlCSS::ListFontSize) {
        QFont f = list->font();
        f.setPointSize(mdlCSS::ListFontSize);
        list->setFont(f);
    }
    // 1140 twips held six rows at the 9-point font the lists were drawn
    // with; the height follows the font in use so that six rows still show.
    const int row = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
    int chrome = 2 * list->frameWidth();
    // The width left for text once the frame and a vertical scroll bar are taken off. If the
    // widest entry needs more, a horizontal scroll bar appears, and its height is added so that it
    // does not cover the sixth row.
    const int room = list->width() - chrome - list->verticalScrollBar()->sizeHint().width();
    if (list->count() > 0 && list->sizeHintForColumn(0) > room)
        chrome += list->horizontalScrollBar()->sizeHint().height();
    list->setFixedHeight(kListRows * row + chrome);
    const int listW = PixelsToTwips(list->width());
    const int listH = PixelsToTwips(list->height());
    const int paneW = PixelsToTwips(m_pane->viewport()->width());
    const int paneH = PixelsToTwips(m_pane->viewport()->height());

    // The normal place is 500 twips below and right of the caret; a side that does not fit flips
    // over. With a pane 6000 high, a caret at 5000 and a list of 1140, the lower edge would be at
    // 6640, so the top becomes 3860.
    int top = mdlCSS::CaretY + 500;
    int left = mdlCSS::CaretX + 500;
    if (paneH < top + listH)
        top = mdlCSS::CaretY - listH;
    if (paneW < left + listW)
        left = mdlCSS::CaretX - listW;
    // Moved above or to the left in a small pane, the list still starts
    // inside it.
    top = std::max(0, top);
    left = std::max(0, left);

    // Only one list is open at a time.
    for (QListWidget *other : {static_cast<QListWidget *>(listTag),
                               static_cast<QListWidget *>(listProperty),
                               static_cast<QListWidget *>(listValue)}) {
        if (other != list)
            other->hide();
    }
    // Keys typed in an earlier list must not reach the text through this one.
    m_typed.clear();
    list->move(TwipsToPixels(left), TwipsToPixels(top));
    list->show();
    list->raise();
    if (list->count() > 0) {
        list->setCurrentRow(0);
        list->scrollToItem(list->item(0));
    }
    // From here on typed keys go to the list and no longer to the pane.
    list->setFocus(Qt::OtherFocusReason);
}

// Selects the first entry that starts with the text, ignoring case. Without a match the selection
// stays and the search text is emptied, so the next character begins a new search.
void InputSupport::FindListItem(QListWidget *list, const QString &text)
{
    Trapped("Main.FindListItem", [&] {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
                list->setCurrentRow(i);
                list->scrollToItem(list->item(i));
                return;
            }
        }
        mdlCSS::ListSearchText.clear();
    });
}

// Loads the values of the property. If the property is unknown the flag is reset, so a following
// ":" opens no list; callers that set the flag must therefore do so before this call.
void InputSupport::SetListVal(const QString &property)
{
    Trapped("Main.SetListVal", [&] {
        listValue->clear();
        bool found = false;
        listValue->addItems(ListValueItems(property, &found));
        if (!found)
            m_propertyInserted = 0;
    });
}

void InputSupport::HideLists()
{
    listTag->hide();
    listProperty->hide();
    listValue->hide();
}

// With takeCaretPos false the list opens at the point already stored, as after a right click. The
// point is taken before StyleKeyType is tested, so it is updated even when no list opens.
void InputSupport::mnuStyleProperty_Click(bool takeCaretPos)
{
    Trapped("Main.mnuStyleProperty", [&] {
        if (takeCaretPos)
            GetCaretPos();
        if (mdlCSS::StyleKeyType != 0)
            return;
        mdlCSS::ListSearchText.clear();
        ShowListAtCaret(listProperty);
    });
}

bool InputSupport::styleKeysOpenList() const
{
    // Only where CSS is written: a style sheet, or the head of an HTML
    // document. In scripts and page bodies ";" and "{" are ordinary text.
    if (mdlCSS::DocKind == 1)
        return true;
    return mdlCSS::DocKind == 0 && CaretInHead && CaretInHead() == -1;
}

void InputSupport::rtxDesign_KeyDown(int, int)
{
    // The position before the typed character reaches the text.
    GetCaretPos();
}

// The character decides which list opens: ":" for values after a chosen property, ";" and "{" for
// properties, "<" for tags. Any other character closes the lists. The flag stays set when the
// value list is left by Escape, so another ":" opens it again.
void InputSupport::rtxDesign_KeyPress(int charCode)
{
    Trapped("Main.rtxKeyPress", [&] {
        switch (charCode) {
        case ':':
            if (m_propertyInserted == -1)
                ShowListAtCaret(listValue);
            break;
        case ';':
        case '{':
            if (mdlCSS::StyleKeyType == 0 && styleKeysOpenList()) {
                mdlCSS::ListSearchText.clear();
                ShowListAtCaret(listProperty);
            }
            break;
        case '<':
            if (mdlCSS::TagKeyType == 0 && mdlCSS::DocKind == 0) {
                mdlCSS::ListSearchText.clear();
                ShowListAtCaret(listTag);
            }
            break;
        default:
            HideLists();
        }
    });
}

// F11 (122) opens the tag list and F12 (123) the property list, whatever StyleKeyType and
// TagKeyType say. F11 works only for document kind 0.
void InputSupport::rtxDesign_KeyUp(int keyCode, int)
{
    if (keyCode != 122 && keyCode != 123)
        return;
    GetCaretPos();
    Trapped("Main.rtxKeyUp", [&] {
        if (keyCode == 122) {
            if (mdlCSS::DocKind != 0)
                return;
            // The tag list expects a "<" in front of the caret, because chooseTag writes the entry
            // without it; here no key has typed it.
            m_pane->setSelText(QStringLiteral("<"));
            mdlCSS::ListSearchText.clear();
            ShowListAtCaret(listTag);
        } else {
            mdlCSS::ListSearchText.clear();
            ShowListAtCaret(listProperty);
        }
    });
}

// Tells whether a key belongs to the search: exactly one character, an ASCII letter or digit or
// one of the extras. Shift is allowed, while Ctrl and Alt combinations are not text.
bool InputSupport::listCharacter(QKeyEvent *e, const QString &extra)
{
    const QString t = e->text();
    if (t.size() != 1 || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return isAsciiAlnum(t.at(0)) || extra.contains(t.at(0));
}

// Closes the list and returns the typing to the pane. Keys without printable text give false and
// stay with the list. Typing b, r and ">" in the tag list writes "br" behind the existing "<" and
// then sends ">", which leaves "<br>".
bool InputSupport::passToText(QListWidget *list, QKeyEvent *e)
{
    const QString t = e->text();
    if (t.isEmpty() || !t.at(0).isPrint() || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString typed = std::exchange(m_typed, QString());
    mdlCSS::ListSearchText.clear();
    list->hide();
    m_pane->setFocus(Qt::OtherFocusReason);
    if (!typed.isEmpty())
        m_pane->setSelText(typed);
    // Through the pane's own key handling, as if typed there ("<" opens the
    // tag list again).
    QKeyEvent again(e->type(), e->key(), e->modifiers(), t, e->isAutoRepeat(), e->count());
    // sendEvent delivers at once, so the event may live on the stack. The pane must have got the
    // earlier characters before this, or their order would change.
    QCoreApplication::sendEvent(m_pane, &again);
    return true;
}

// Keeps two records: m_typed holds all that was typed, for passToText, and ListSearchText the
// current search, which a miss empties. After b and q in the tag list "<bq" finds nothing, so a
// following i searches "<i" while m_typed is "bqi".
bool InputSupport::typeAhead(QListWidget *list, QKeyEvent *e, const QString &extra,
                             const QString &prefix)
{
    if (!listCharacter(e, extra))
        return passToText(list, e);
    const QChar c = e->text().at(0);
    m_typed += c;
    mdlCSS::ListSearchText += c;
    FindListItem(list, prefix + mdlCSS::ListSearchText);
    // The list's own first-letter search would fight the typed prefix.
    return true;
}

// Handles the keys that mean the same in all three lists and tells whether the key was one of
// them. It counts as handled even if nothing is selected and the choice does nothing, so Enter
// never goes on to the text.
bool InputSupport::listCommandKey(const QString &place, QListWidget *list, QKeyEvent *e,
                                  void (InputSupport::*choose)(), bool clearSearch)
{
    bool handled = false;
    Trapped(place, [&] {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            handled = true;
            (this->*choose)();
            return;
        case Qt::Key_Escape:
            handled = true;
            if (clearSearch)
                mdlCSS::ListSearchText.clear();
            list->hide();
            m_pane->setFocus();
            return;
        default: break;
        }
    });
    return handled;
}

// Command keys are tested first, because Space is printable and would otherwise be passed to the
// text instead of choosing. With "/" as an extra and "<" as prefix, typing "/d" searches "</d" and
// lands on "</dd>".
bool InputSupport::listTag_KeyDown(QKeyEvent *e)
{
    return listCommandKey(QStringLiteral("Main.ListTKeyDown"), listTag, e, &InputSupport::chooseTag, true)
           || typeAhead(listTag, e, QStringLiteral("/"), QStringLiteral("<"));
}

// Hyphens count as part of the search, since CSS property names contain them; names have no common
// first character, so the prefix is empty.
bool InputSupport::listProperty_KeyDown(QKeyEvent *e)
{
    return listCommandKey(QStringLiteral("Main.ListPKeyDown"), listProperty, e, &InputSupport::chooseProperty,
                          true)
           || typeAhead(listProperty, e, QStringLiteral("-"), QString());
}

bool InputSupport::listValue_KeyDown(QKeyEvent *e)
{
    // The value list keeps its search text on Escape.
    if (listCommandKey(QStringLiteral("Main.ListVKeyDown"), listValue, e, &InputSupport::chooseValue, false))
        return true;
    // Letters, digits and "-" stay with the list's own first-letter search.
    if (listCharacter(e, QStringLiteral("-"))) {
        // Recorded although the list handles the key itself, so that 1, 0 and "%" still put "10%"
        // into the text when passToText takes over.
        m_typed += e->text();
        return false;
    }
    return passToText(listValue, e);
}

// The mouse route to the same choice. It needs its own Trapped, as chooseTag has none and relies
// on its caller; the other two double-click handlers do the same.
void InputSupport::listTag_DblClick()
{
    Trapped("Main.ListTDblClick", [&] { chooseTag(); });
}

void InputSupport::listProperty_DblClick()
{
    Trapped("Main.ListPDblClick", [&] { chooseProperty(); });
}

void InputSupport::listValue_DblClick()
{
    Trapped("Main.ListVDblClick", [&] { chooseValue(); });
}

// Writes the selected tag at the caret and returns the focus to the pane. With nothing selected
// the list stays open and the text is unchanged.
void InputSupport::chooseTag()
{
    const QListWidgetItem *item = listTag->currentItem();
    if (!item)
        return;
    // The "<" is already in the text.
    m_pane->setSelText(item->text().mid(1));
    listTag->hide();
    mdlCSS::ListSearchText.clear();
    m_pane->setFocus();
}

void InputSupport::chooseProperty()
{
    const QListWidgetItem *item = listProperty->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    // Asked before the write, which moves the caret. In the head the property starts a new line
    // with four spaces; in the body it stays in the line, so color becomes " color ".
    const bool inHead = CaretInHead && CaretInHead() == -1;
    m_pane->setSelText(inHead ? QStringLiteral("\r\n    ") + name + QLatin1Char(' ')
                              : QLatin1Char(' ') + name + QLatin1Char(' '));
    listProperty->hide();
    mdlCSS::ListSearchText.clear();
    m_pane->setFocus();
    // Set before SetListVal, which takes it back to 0 for a property without known values.
    m_propertyInserted = -1;
    SetListVal(name);
}

// A label that stands for an editor opens that editor instead of being written; a plain value such
// as red is written as " red ". Either way the flag returns to 0, so the next ":" opens no value
// list until another property is chosen.
void InputSupport::chooseValue()
{
    const QListWidgetItem *item = listValue->currentItem();
    if (!item)
        return;
    const QString value = item->text();
    if (IsValueEditorLabel(value)) {
        // The editor writes its value at the caret on OK.
        listValue->hide();
        if (OpenValueEditor)
            OpenValueEditor(value);
    } else {
        m_pane->setSelText(QLatin1Char(' ') + value + QLatin1Char(' '));
        listValue->hide();
    }
    m_pane->setFocus();
    m_propertyInserted = 0;
}

// There is no current item while the list is empty, and the status bar then keeps its text.
void InputSupport::listProperty_Click()
{
    if (const QListWidgetItem *item = listProperty->currentItem())
        setCaption(GetPropertyCaption(item->text()));
}

// A value's caption depends on its property, which is read from the property list: its current row
// remains after the list is hidden. While SetListVal empties the value list there is no current
// value, and nothing is shown.
void InputSupport::listValue_Click()
{
    const QListWidgetItem *value = listValue->currentItem();
    const QListWidgetItem *property = listProperty->currentItem();
    if (value && property)
        setCaption(GetValueCaption(property->text(), value->text()));
}

// The status bar pointer may be null, in which case the caption is dropped.
void InputSupport::setCaption(const QString &text)
{
    if (mdlCSS::StatusBar1)
        mdlCSS::StatusBar1->setPanelText(2, text);
}

} // namespace kv
