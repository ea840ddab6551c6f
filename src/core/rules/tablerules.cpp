/*
 * Carries the table wizard's values between the style sheet and the four rules for table, th, td
 * and caption. ReadTableValues fills a TableValues from the sheet; the caller later passes the
 * values as read and as edited to TableBordersChanged, and hands that answer to WriteTableRules.
 * That function turns the values into RuleSpecs through TableRule and TableCellRule and gives them
 * to the session one by one. The flag decides whether a cell's own borders survive, so the values
 * first read have to be kept until the finish. The sample preset and the HTML skeleton stand apart
 * from this path.
 */
#include "core/rules/tablerules.h"

#include "core/common/errortrap.h"
#include "core/common/plaintext.h"
#include "core/css/styleblock.h"

#include <QStringList>

namespace kv {

namespace {

// Looks up one property of one selector and splits the text found into value and priority, so the
// two can be compared and written separately later.
ValuePriority read(const QString &selector, const char *property)
{
    return SplitPriority(GetCssValue(selector, QString::fromLatin1(property)));
}

// A border of the cells: the table's value, its priority stays with the table.
// Filled in while the table's borders are untouched, so a border the cell's
// rule already sets (a shorthand the field cannot show) keeps winning.
RuleDeclaration border(const char *property, const ValuePriority &v, bool fill)
{
    // The empty string is the priority: a cell border copied from the table is written without one
    // even when the table's own line has it.
    return {QString::fromLatin1(property), v.value, QString(), fill};
}

// In the order of writing, th before td. TableCell counts td as 0 and th as 1, so a cell index
// must not be used to pick an entry here.
const char *const kWriters[] = {"dlgTable.TableString", "dlgTable.THString", "dlgTable.TDString",
                                "dlgTable.CaptionString"};

} // namespace

QString TableCellElement(int cell)
{
    switch (cell) {
    case TdCell:
        return QStringLiteral("td");
    case ThCell:
        return QStringLiteral("th");
    // Every index other than td and th ends up as the caption.
    default:
        return QStringLiteral("caption");
    }
}

// The member is appended to each element name, so ".x" reads "table.x", "td.x", "th.x" and
// "caption.x", while an empty member reads the plain element rules.
TableValues ReadTableValues(const QString &member)
{
    TableValues v;
    const QString table = QStringLiteral("table") + member;
    v.width = read(table, "width");
    v.height = read(table, "height");
    v.collapse = read(table, "border-collapse");
    v.borderStyle = read(table, "border-style");
    v.borderWidth = read(table, "border-width");
    v.borderColor = read(table, "border-color");
    for (int cell : {TdCell, ThCell, CaptionCell}) {
        const QString sel = TableCellElement(cell) + member;
        TableCellValues &c = v.cell[size_t(cell)];
        c.fontSize = read(sel, "font-size");
        c.color = read(sel, "color");
        c.fontWeight = read(sel, "font-weight");
        c.textAlign = read(sel, "text-align");
        // The caption's border fields are not read, and its background and padding are cleared;
        // TableCellRule leaves the same properties out of the caption's rule.
        if (cell != CaptionCell) {
            c.backgroundColor = read(sel, "background-color");
            c.padding = read(sel, "padding");
            c.borderStyle = read(sel, "border-style");
            c.borderWidth = read(sel, "border-width");
            c.borderColor = read(sel, "border-color");
        } else {
            c.backgroundColor = {};
            c.padding = {};
        }
    }
    return v;
}

// All six properties are listed even when their value is empty. An empty one gives no line of its
// own, yet its name still counts as the wizard's, so clearing a field also removes the old line.
RuleSpec TableRule(const TableValues &v, const QString &member)
{
    RuleSpec r;
    r.lookup = QStringLiteral("table") + member;
    r.own = {Decl("width", v.width),
             Decl("height", v.height),
             Decl("border-collapse", v.collapse),
             Decl("border-style", v.borderStyle),
             Decl("border-width", v.borderWidth),
             Decl("border-color", v.borderColor)};
    return r;
}

bool TableBordersChanged(const TableValues &read, const TableValues &written)
{
    // A change of priority alone counts as a change. The comparison is by exact text, so "#fff"
    // against "#FFF" counts too.
    auto differs = [](const ValuePriority &a, const ValuePriority &b) {
        return a.value != b.value || a.priority != b.priority;
    };
    // Width, height and collapse are left out because the cell rules do not copy them.
    return differs(read.borderStyle, written.borderStyle) || differs(read.borderWidth, written.borderWidth)
           || differs(read.borderColor, written.borderColor);
}

// The border fields of v belong to the table and those of c to the cell; cellBorder chooses
// between them for each property separately.
RuleSpec TableCellRule(const TableValues &v, const QString &member, int cell, bool bordersChanged)
{
    const TableCellValues &c = v.cell[size_t(cell)];
    RuleSpec r;
    r.lookup = TableCellElement(cell) + member;
    // Untouched table borders leave the cell's own border lines as they are.
    auto cellBorder = [&](const char *property, const ValuePriority &table, const ValuePriority &own) {
        // Say the table has "solid" and the td "dotted". With the borders untouched the td keeps
        // "dotted" and its priority; a td without a style gets "solid" with the fill flag set.
        // Once any table border has changed, both get "solid" with the flag off.
        return !bordersChanged && !own.value.isEmpty() ? Decl(property, own)
                                                       : border(property, table, !bordersChanged);
    };
    // This assignment replaces the whole list, so it has to come before the push_back calls. For
    // the caption the border names stay out of the list, which lets border lines already in its
    // rule be kept as foreign ones.
    if (cell != CaptionCell)
        r.own = {cellBorder("border-style", v.borderStyle, c.borderStyle),
                 cellBorder("border-width", v.borderWidth, c.borderWidth),
                 cellBorder("border-color", v.borderColor, c.borderColor)};
    r.own.push_back(Decl("font-size", c.fontSize));
    r.own.push_back(Decl("color", c.color));
    r.own.push_back(Decl("font-weight", c.fontWeight));
    r.own.push_back(Decl("text-align", c.textAlign));
    if (cell != CaptionCell) {
        r.own.push_back(Decl("background-color", c.backgroundColor));
        r.own.push_back(Decl("padding", c.padding));
    }
    return r;
}

// The edits go into the session's working copy and reach the document at its Commit. Each rule is
// composed inside its own trapped call, so an error while composing is reported under the same tag
// as one while writing.
void WriteTableRules(RuleWriteSession &session, const TableValues &v, const QString &member,
                     bool bordersChanged)
{
    Trapped(kWriters[0], [&] { session.WriteRule(TableRule(v, member)); });
    Trapped(kWriters[1], [&] { session.WriteRule(TableCellRule(v, member, ThCell, bordersChanged)); });
    Trapped(kWriters[2], [&] { session.WriteRule(TableCellRule(v, member, TdCell, bordersChanged)); });
    Trapped(kWriters[3], [&] { session.WriteRule(TableCellRule(v, member, CaptionCell, bordersChanged)); });
}

// Assigns the value parts alone, so a priority already set stays: a width of "100%" marked
// important becomes "440px", still important. Compared with values read earlier, the preset
// borders normally count as changed and then go to th and td as well.
void ApplyTableSample(TableValues &v)
{
    v.width.value = QStringLiteral("440px");
    v.collapse.value = QStringLiteral("collapse");
    v.borderStyle.value = QStringLiteral("solid");
    v.borderWidth.value = QStringLiteral("3px");
    v.borderColor.value = QStringLiteral("#CC6600");
    v.cell[TdCell].backgroundColor.value = QStringLiteral("#FFFFCC");
    v.cell[ThCell].color.value = QStringLiteral("#FFCC99");
    v.cell[ThCell].backgroundColor.value = QStringLiteral("#663300");
    v.cell[CaptionCell].color.value = QStringLiteral("#663300");
}

QString TableSkeleton(const QString &member, int rows, int cols, int headings)
{
    QString table = QStringLiteral("table"), th = QStringLiteral("th"), td = QStringLiteral("td"),
            caption = QStringLiteral("caption");
    // An empty member, or one with another first character, leaves the four tags without
    // attributes.
    if (member.startsWith(u'.') || member.startsWith(u'#')) {
        // Drops the leading "." or "#", so ".x" becomes the quoted attribute value "x".
        const QString quoted = QLatin1Char('"') + member.mid(1) + QLatin1Char('"');
        // Cells carry a class even for an ID: an ID is one element's only.
        const QString outer = member.startsWith(u'.') ? QStringLiteral(" class=") : QStringLiteral(" id=");
        table += outer + quoted;
        caption += outer + quoted;
        th += QStringLiteral(" class=") + quoted;
        td += QStringLiteral(" class=") + quoted;
    }
    const QString head = QLatin1Char('<') + th + QStringLiteral(">見出し</th>");
    const QString data = QLatin1Char('<') + td + QStringLiteral(">内容</td>");
    // Builds one line of the table, heading cells first. QString::repeated gives an empty string
    // for counts below one, so a zero or negative count adds no cells.
    auto row = [&](int heads, int datas) {
        return QStringLiteral("<tr>") + head.repeated(heads) + data.repeated(datas) + QStringLiteral("</tr>") + kCrLf;
    };
    QString body;
    for (int r = 0; r < rows; ++r) {
        switch (headings) {
        case HeadTopRow:
            body += r == 0 ? row(cols, 0) : row(0, cols);
            break;
        case HeadLeftColumn:
            body += row(1, cols - 1);
            break;
        // With 3 rows and 3 columns the first line has three headings, and the other two have one
        // heading and two data cells each.
        case HeadBoth:
            body += r == 0 ? row(cols, 0) : row(1, cols - 1);
            break;
        // HeadNone and unknown layouts give data cells throughout.
        default:
            body += row(0, cols);
            break;
        }
    }
    return QLatin1Char('<') + table + QLatin1Char('>') + kCrLf + QLatin1Char('<') + caption
           + QStringLiteral(">キャプション</caption>") + kCrLf + body + QStringLiteral("</table>");
}

QStringList TableLengthUnitRows()
{
    // The empty row last: a bare number stays bare.
    return {QStringLiteral("ピクセル"), QStringLiteral("%"),      QStringLiteral("em"),
            QStringLiteral("ex"),       QStringLiteral("mm"),     QStringLiteral("cm"),
            QStringLiteral("インチ"),   QStringLiteral("ポイント"), QStringLiteral("pc"),
            QString()};
}

// The same ten rows as the length list, but with points in front, so an index from one list does
// not fit the other.
QStringList TableFontUnitRows()
{
    return {QStringLiteral("ポイント"), QStringLiteral("ピクセル"), QStringLiteral("%"),
            QStringLiteral("em"),       QStringLiteral("ex"),       QStringLiteral("mm"),
            QStringLiteral("cm"),       QStringLiteral("インチ"),   QStringLiteral("pc"),
            QString()};
}

} // namespace kv
