/*
 * Carries a column layout between style text, a ColumnValues structure and the rules written back.
 * Detection and reading take the work area in, the sample overwrites values in the structure, and
 * WriteColumnRules turns them into rule specifications that go through the session in a fixed
 * order for each layout. The skeleton functions work on the page markup instead and need no
 * values. The two halves meet only in the block ids, which are spelled out separately in the
 * selectors and in the skeleton, so a renamed block must change in both.
 */
#include "core/rules/columnlayout.h"

#include "core/common/errortrap.h"
#include "core/common/plaintext.h"
#include "core/css/styleblock.h"
#include "core/text/tagscan.h"

#include <QStringList>

namespace kv {

namespace {

ValuePriority read(const QString &workArea, const QString &selector, const QString &property)
{
    return SplitPriority(GetCssValue(workArea, selector, property));
}

// The values every block has. Repeat and position count only with an image.
template <typename Block>
void readBox(const QString &workArea, const QString &selector, Block &b)
{
    b.height = read(workArea, selector, QStringLiteral("height"));
    b.width = read(workArea, selector, QStringLiteral("width"));
    b.margin = read(workArea, selector, QStringLiteral("margin"));
    b.padding = read(workArea, selector, QStringLiteral("padding"));
    b.backgroundColor = read(workArea, selector, QStringLiteral("background-color"));
    b.backgroundImage = read(workArea, selector, QStringLiteral("background-image"));
    // Both members are cleared with their priorities, so nothing from an earlier reading survives
    // in a block that has lost its image.
    if (b.backgroundImage.value.isEmpty()) {
        b.backgroundRepeat = {};
        b.backgroundPosition = {};
        return;
    }
    b.backgroundRepeat = read(workArea, selector, QStringLiteral("background-repeat"));
    // The position keeps its blanks before the "!".
    b.backgroundPosition =
        SplitPriorityUntrimmed(GetCssValue(workArea, selector, QStringLiteral("background-position")));
}

void set(ValuePriority &v, const char16_t *value)
{
    // Only the value is replaced; a priority that was read before stays beside the sample value.
    v.value = QString::fromUtf16(value);
}

// "<div id=", the ID in double quotes, and the end piece.
QString startLine(const char *id, const QString &end)
{
    return QStringLiteral("<div id=\"") + QLatin1String(id) + QLatin1Char('"') + end;
}

} // namespace

const QString kContainerSelector = QStringLiteral("#ccontainer");
const QString kEndFloatSelector = QStringLiteral("#cendfloat");

QString ColumnPartSelector(int part)
{
    // Any number other than the header's and the left column's gives the main block, so a wrong
    // part is not reported.
    switch (part) {
    case HeaderPart:
        return QStringLiteral("#cheader");
    case LeftPart:
        return QStringLiteral("#cleft");
    default:
        return QStringLiteral("#cmain");
    }
}

int DetectColumnLayout(const QString &workArea)
{
    // These are substring tests over the whole text, not rule lookups.
    const bool header = workArea.contains(QLatin1String("#cheader"), Qt::CaseInsensitive);
    const bool left = workArea.contains(QLatin1String("#cleft"), Qt::CaseInsensitive);
    const bool main = workArea.contains(QLatin1String("#cmain"), Qt::CaseInsensitive);
    // The three tests exclude each other, so their order does not matter. Main alone, or header
    // and left without main, matches none of them and counts as no layout.
    if (left && main && !header)
        return LeftMain;
    if (header && main && !left)
        return HeaderMain;
    if (header && left && main)
        return HeaderTwoColumns;
    return NoLayout;
}

ColumnValues ReadColumnValues(const QString &w)
{
    ColumnValues v;
    // The counter is both the ColumnPart number and the array index, so the enum must keep the
    // values 0 to 2.
    for (int i = 0; i < 3; ++i) {
        const QString s = ColumnPartSelector(i);
        ColumnPartValues &p = v.part[size_t(i)];
        readBox(w, s, p);
        p.fontSize = read(w, s, QStringLiteral("font-size"));
        p.color = read(w, s, QStringLiteral("color"));
        p.position = read(w, s, QStringLiteral("position"));
        p.left = read(w, s, QStringLiteral("left"));
        p.floatValue = read(w, s, QStringLiteral("float"));
        // Only the value is filled in; the priority stays as it was read. The other two parts keep
        // an empty float.
        if (i == LeftPart && p.floatValue.value.isEmpty())
            p.floatValue.value = QStringLiteral("left");
    }
    readBox(w, kContainerSelector, v.container);
    return v;
}

void ApplyColumnSample(ColumnValues &v, int layout)
{
    // For an unknown layout, NoLayout included, the values stay as they are.
    if (layout != HeaderMain && layout != LeftMain && layout != HeaderTwoColumns)
        return;
    ColumnPartValues &h = v.part[HeaderPart];
    ColumnPartValues &l = v.part[LeftPart];
    ColumnPartValues &m = v.part[MainPart];
    if (layout != LeftMain) {
        set(h.height, u"90px");
        set(h.width, u"100%");
        set(h.padding, u"10px");
        set(h.color, u"#FFFFFF");
        set(h.backgroundColor, u"#663300");
    }
    // With a left column the container gets 700px and the main block's width is left alone.
    // Without one the main block takes 100% and the container's width is left alone. The remaining
    // main values are the same for all three layouts.
    if (layout != HeaderMain) {
        set(l.height, u"800px");
        set(l.width, u"160px");
        set(l.padding, u"10px");
        set(l.color, u"#FFFFFF");
        set(l.backgroundColor, u"#FF9933");
        set(l.floatValue, u"left");
        set(v.container.width, u"700px");
    } else {
        set(m.width, u"100%");
    }
    set(m.height, u"800px");
    set(m.padding, u"10px");
    set(m.color, u"#000000");
    set(m.backgroundColor, u"#FFFF99");
}

const KeywordTable &ColumnPositionKeywords()
{
    static const KeywordTable t = MakeKeywordTable({
        {u"absolute", u"絶対的に配置"},
        {u"relative", u"相対的に配置"},
        {u"fixed", u"絶対的に配置(固定)"},
    });
    return t;
}

const KeywordTable &ColumnFloatKeywords()
{
    static const KeywordTable t = MakeKeywordTable({{u"left", u"左側"}, {u"right", u"右側"}});
    return t;
}

QStringList ColumnLengthUnitRows()
{
    // The pixel first; the empty row of a bare number last.
    return {QStringLiteral("ピクセル"), QStringLiteral("%"),      QStringLiteral("em"),
            QStringLiteral("ex"),       QStringLiteral("mm"),     QStringLiteral("cm"),
            QStringLiteral("インチ"),   QStringLiteral("ポイント"), QStringLiteral("pc"),
            QString()};
}

RuleSpec ColumnPartRule(const ColumnValues &values, int part)
{
    const ColumnPartValues &p = values.part[size_t(part)];
    RuleSpec r;
    r.lookup = ColumnPartSelector(part);
    // A copy is changed here, so the float in the caller's values is still there if the position
    // is emptied later.
    ValuePriority floatValue = p.floatValue;
    // A placed block does not float.
    if (!p.position.value.isEmpty())
        floatValue.value.clear();
    r.own = {Decl("position", p.position),
             Decl("left", p.left),
             Decl("height", p.height),
             Decl("width", p.width),
             Decl("margin", p.margin),
             Decl("padding", p.padding),
             Decl("font-size", p.fontSize),
             Decl("color", p.color),
             Decl("background-color", p.backgroundColor),
             Decl("background-image", p.backgroundImage),
             Decl("background-repeat", p.backgroundRepeat),
             Decl("background-position", p.backgroundPosition),
             Decl("float", floatValue)};
    r.empty = EmptyRule::HeaderOnly;
    return r;
}

RuleSpec ColumnContainerRule(const ColumnValues &values)
{
    const ColumnContainerValues &c = values.container;
    RuleSpec r;
    r.lookup = kContainerSelector;
    // Repeat and position may still hold text after the image has been emptied; they are passed on
    // as empty then.
    const bool image = !c.backgroundImage.value.isEmpty();
    r.own = {Decl("height", c.height),
             Decl("width", c.width),
             Decl("margin", c.margin),
             Decl("padding", c.padding),
             Decl("background-color", c.backgroundColor),
             Decl("background-image", c.backgroundImage),
             Decl("background-repeat", image ? c.backgroundRepeat : ValuePriority{}),
             Decl("background-position", image ? c.backgroundPosition : ValuePriority{})};
    r.empty = EmptyRule::HeaderOnly;
    return r;
}

QString ColumnEndFloatRule()
{
    // The text takes no values, so it is written straight over the selection and not through a
    // RuleSpec.
    return kEndFloatSelector + QStringLiteral(" {") + kCrLf + QStringLiteral("    clear : left ;") + kCrLf
           + QLatin1Char('}');
}

void WriteColumnRules(RuleWriteSession &session, const ColumnValues &values, int layout)
{
    // Rule lookup ignores letter case, so this finds "#cendfloat".
    const QString endFloat = QStringLiteral("#CEndFloat");
    // Every WriteRule call gets a trap of its own. The end-float rule and the removals run outside
    // these traps.
    auto container = [&] {
        Trapped("dlgCol.ContString", [&] { session.WriteRule(ColumnContainerRule(values)); });
    };
    auto part = [&](int p) {
        Trapped("dlgCol.StatusString", [&] { session.WriteRule(ColumnPartRule(values, p)); });
    };
    // PlaceRule has to come first: it settles where the rule goes, and ReplaceSelection then puts
    // the text there.
    auto endFloatRule = [&] {
        session.PlaceRule(endFloat);
        session.ReplaceSelection(ColumnEndFloatRule());
    };
    switch (layout) {
    case HeaderMain:
        container();
        part(HeaderPart);
        part(MainPart);
        // A left rule remaining from another layout would make DetectColumnLayout find all three
        // names and report HeaderTwoColumns next time. The end-float rule goes too, as this
        // layout's skeleton has no such block.
        session.RemoveRule(ColumnPartSelector(LeftPart));
        session.RemoveRule(endFloat);
        break;
    case LeftMain:
        container();
        part(LeftPart);
        part(MainPart);
        endFloatRule();
        // As with the left rule above, a remaining "#cheader" would turn this layout into
        // HeaderTwoColumns at the next detection.
        session.RemoveRule(ColumnPartSelector(HeaderPart));
        break;
    // This layout uses all five blocks, so there is nothing to remove.
    case HeaderTwoColumns:
        container();
        part(HeaderPart);
        part(LeftPart);
        part(MainPart);
        endFloatRule();
        break;
    // NoLayout and every unknown number end here and lose all five rules, whatever the values
    // hold.
    default:
        session.RemoveRule(ColumnPartSelector(HeaderPart));
        session.RemoveRule(ColumnPartSelector(MainPart));
        session.RemoveRule(ColumnPartSelector(LeftPart));
        session.RemoveRule(kContainerSelector);
        session.RemoveRule(endFloat);
        break;
    }
}

QString ColumnSkeleton(int layout)
{
    if (layout != HeaderMain && layout != LeftMain && layout != HeaderTwoColumns)
        return QString();
    // The empty first entry becomes the leading CR LF when the lines are joined, which puts the
    // container on a line of its own after the body tag.
    QStringList lines{QString(), startLine("ccontainer", QStringLiteral("><!--全体枠-->"))};
    if (layout != LeftMain)
        lines << startLine("cheader", QStringLiteral("><!--ヘッダ開始-->"))
              << QStringLiteral("ここにヘッダ部の内容を記載します") << QString()
              << QStringLiteral("</div><!--ヘッダ終了-->") << QString();
    if (layout != HeaderMain)
        lines << startLine("cleft", QStringLiteral("><!--左カラム開始-->"))
              << QStringLiteral("ここに左カラムの内容を記載します") << QString()
              << QStringLiteral("</div><!--左カラム終了-->") << QString();
    lines << startLine("cmain", QStringLiteral("><!--メインカラム開始-->"))
          << QStringLiteral("ここにメインカラムの内容を記載します") << QString()
          << QStringLiteral("</div><!--メインカラム終了-->");
    // The clearing block belongs to the layouts with a left column, the same ones for which
    // WriteColumnRules writes its rule. It comes after the main block but still inside the
    // container, which the last line closes.
    if (layout != HeaderMain)
        lines << startLine("cendfloat", QStringLiteral("></div>"));
    lines << QStringLiteral("</div><!--全体枠終了-->");
    return lines.join(kCrLf);
}

QString InsertColumnSkeleton(const QString &text, const QString &skeleton, bool *inserted)
{
    // Set first, so that both early returns below report false without doing anything more.
    if (inserted)
        *inserted = false;
    // The body start tag of the markup: "<body>" named in a style comment
    // or an attribute value is no place for the skeleton.
    const int body = FindMarkupElement(text, u"body");
    if (body < 0)
        return text;
    const int end = FindTagEnd(text, body);
    // A start tag that never ends has no place after it.
    if (end < 0)
        return text;
    if (inserted)
        *inserted = true;
    // The cut lies just behind the ">" that ends the start tag. With that ">" at index 11, the
    // first 12 characters stay in front and the text from index 12 follows the skeleton.
    return text.left(end + 1) + skeleton + text.mid(end + 1);
}

} // namespace kv
