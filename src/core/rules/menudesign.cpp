#include "core/rules/menudesign.h"

#include "core/values/foursides.h"
#include "core/common/plaintext.h"
#include "core/values/shorthandvalues.h"
#include "core/css/styleblock.h"

namespace kv {

const QString kNoBorderRow = QStringLiteral("(なし)");

namespace {

ValuePriority read(const QString &w, const QString &selector, const char *property)
{
    return SplitPriority(GetCssValue(w, selector, QString::fromLatin1(property)));
}

KeywordTable withoutFirstRow(const KeywordTable &table)
{
    return KeywordTable(table.begin() + 1, table.end());
}

void set(ValuePriority &v, const char *value)
{
    v.value = QString::fromLatin1(value);
}

} // namespace

QString MenuDivSelector(const QString &name)
{
    return QStringLiteral("div.") + name;
}

QString MenuLinkSelector(const QString &name)
{
    return QStringLiteral("a.") + name;
}

QString MenuHoverSelector(const QString &name)
{
    return QStringLiteral("a.") + name + QStringLiteral(":hover");
}

MenuValues ReadMenuValues(const QString &w, const QString &name)
{
    const QString div = QStringLiteral("DIV.") + name;
    const QString a = QStringLiteral("A.") + name;
    const QString hover = a + QStringLiteral(":hover");
    MenuValues v;
    v.divHeight = read(w, div, "height");
    v.divWidth = read(w, div, "width");
    v.height = read(w, a, "height");
    v.width = read(w, a, "width");
    v.divFloat = read(w, div, "float");
    v.margin = read(w, a, "margin");
    v.padding[0] = read(w, a, "padding");
    v.padding[1] = read(w, hover, "padding");
    v.borderStyle = read(w, a, "border-style");
    v.borderWidth = read(w, a, "border-width");
    v.backgroundColor[0] = read(w, a, "background-color");
    v.backgroundColor[1] = read(w, hover, "background-color");
    v.borderColor[0] = read(w, a, "border-color");
    v.borderColor[1] = read(w, hover, "border-color");
    v.color[0] = read(w, a, "color");
    v.color[1] = read(w, hover, "color");
    v.fontFamily = read(w, a, "font-family");
    v.fontSize = read(w, a, "font-size");
    v.fontWeight = read(w, a, "font-weight");
    v.textAlign = read(w, a, "text-align");
    v.linkFloat = read(w, a, "float");
    return v;
}

RuleSpec MenuDivRule(const MenuValues &v, const QString &name)
{
    RuleSpec r;
    r.lookup = QStringLiteral("DIV.") + name;
    r.selector = MenuDivSelector(name);
    r.own = {Decl("height", v.divHeight), Decl("width", v.divWidth), Decl("float", v.divFloat)};
    r.handled = {QStringLiteral("height"), QStringLiteral("width"), QStringLiteral("float")};
    return r;
}

RuleSpec MenuLinkRule(const MenuValues &v, const QString &name, bool horizontal)
{
    RuleSpec r;
    r.lookup = QStringLiteral("A.") + name;
    r.selector = MenuLinkSelector(name);
    r.own = {{QStringLiteral("display"), QStringLiteral("block"), QString()},
             {QStringLiteral("text-decoration"), QStringLiteral("none"), QString()},
             Decl("height", v.height),
             Decl("width", v.width),
             Decl("margin", v.margin),
             Decl("padding", v.padding[0]),
             Decl("border-style", v.borderStyle),
             Decl("border-width", v.borderWidth),
             Decl("border-color", v.borderColor[0]),
             Decl("background-color", v.backgroundColor[0]),
             Decl("color", v.color[0]),
             Decl("font-family", v.fontFamily),
             Decl("font-size", v.fontSize),
             Decl("font-weight", v.fontWeight),
             Decl("text-align", v.textAlign)};
    // The float follows the layout chosen, not the value read.
    if (horizontal)
        r.own.push_back({QStringLiteral("float"), QStringLiteral("left"), v.linkFloat.priority});
    r.handled = {QStringLiteral("text-align"),   QStringLiteral("height"),
                 QStringLiteral("width"),        QStringLiteral("float"),
                 QStringLiteral("text-decoration"), QStringLiteral("display"),
                 QStringLiteral("margin"),       QStringLiteral("padding"),
                 QStringLiteral("border-style"), QStringLiteral("border-width"),
                 QStringLiteral("border-color"), QStringLiteral("background-color"),
                 QStringLiteral("color"),        QStringLiteral("font-family"),
                 QStringLiteral("font-size"),    QStringLiteral("font-weight")};
    return r;
}

RuleSpec MenuHoverRule(const MenuValues &v, const QString &name)
{
    RuleSpec r;
    r.lookup = QStringLiteral("A.") + name + QStringLiteral(":hover");
    r.selector = MenuHoverSelector(name);
    r.own = {Decl("padding", v.padding[1]), Decl("border-color", v.borderColor[1]),
             Decl("background-color", v.backgroundColor[1]), Decl("color", v.color[1])};
    r.handled = {QStringLiteral("border-color"), QStringLiteral("background-color"),
                 QStringLiteral("color"), QStringLiteral("padding")};
    return r;
}

void ApplyMenuSample(MenuValues &v, bool horizontal, bool button)
{
    for (ValuePriority *m : {&v.divWidth, &v.width, &v.margin, &v.borderWidth, &v.borderStyle, &v.textAlign})
        m->value.clear();
    for (int i = 0; i < 2; ++i)
        for (ValuePriority *m : {&v.padding[i], &v.backgroundColor[i], &v.color[i], &v.borderColor[i]})
            m->value.clear();
    v.linkFloat.value = horizontal ? QStringLiteral("left") : QString();
    set(v.width, "110px");
    set(v.margin, button ? "5px" : "10px");
    set(v.padding[0], "5px");
    set(v.borderStyle, "solid");
    set(v.borderWidth, "3px");
    set(v.textAlign, "center");
    if (button) {
        set(v.padding[1], "6px 4px 4px 6px");
        set(v.borderColor[0], "#9999FF #000099 #000099 #9999FF");
        set(v.borderColor[1], "#000099 #9999FF #9999FF #000099");
        set(v.backgroundColor[0], "#6666FF");
        set(v.color[0], "#FFFFFF");
        set(v.backgroundColor[1], "#6666FF");
        set(v.color[1], "#FFFFFF");
    } else {
        set(v.backgroundColor[0], "#CCCCFF");
        set(v.color[0], "#000099");
        set(v.backgroundColor[1], "#CCFFCC");
        set(v.color[1], "#006666");
    }
}

QString MenuSkeleton(const QString &name)
{
    const QString q = QStringLiteral("\"");
    const QString link = "<a class=" + q + name + q + " href=" + q + "about:blank" + q + " target=" + q
                         + "_self" + q + ">";
    QString s = "<div class=" + q + name + q + ">" + kCrLf;
    for (const QString &digit : {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")})
        s += link + QStringLiteral("リンク") + digit + QStringLiteral("</a>") + kCrLf;
    s += QStringLiteral("<!-- リンク名・リンク先は入れ替えて下さい. -->") + kCrLf;
    s += QStringLiteral("</div>") + kCrLf;
    return s;
}

std::array<ColorValue, 4> MenuBorderSwatches(const QString &value)
{
    std::array<ColorValue, 4> sides{NoColorValue, NoColorValue, NoColorValue, NoColorValue};
    const QStringList parts = SplitFourSides(value);
    if (parts.isEmpty())
        return sides;
    for (int k = 0; k < parts.size() && k < 4; ++k)
        sides[size_t(k)] = parts[k].isEmpty() ? NoColorValue : CssColorToLong(parts[k]);
    const int count = FourSideCount(parts);
    for (int side = count; side < 4; ++side)
        sides[size_t(side)] = sides[size_t(FourSideSource(side))];
    return sides;
}

const KeywordTable &MenuBorderStyleKeywords()
{
    // The menu offers no "(なし)".
    static const KeywordTable t = withoutFirstRow(BorderStyleKeywords());
    return t;
}

const KeywordTable &MenuBorderWidthKeywords()
{
    return BorderWidthKeywords();
}

const KeywordTable &MenuFontWeightKeywords()
{
    // The menu offers no "通常".
    static const KeywordTable t = withoutFirstRow(FontWeightKeywords());
    return t;
}

QStringList MenuBorderStyleRows()
{
    QStringList rows{kNoBorderRow};
    for (const KeywordRow &r : MenuBorderStyleKeywords())
        rows << r.label;
    return rows;
}

QStringList MenuLengthUnitRows()
{
    return {QStringLiteral("ピクセル"), QStringLiteral("%"),  QStringLiteral("em"),
            QStringLiteral("ex"),       QStringLiteral("mm"), QStringLiteral("cm"),
            QStringLiteral("インチ"),   QStringLiteral("ポイント"), QStringLiteral("pc")};
}

QStringList MenuBorderUnitRows()
{
    QStringList rows = MenuLengthUnitRows();
    rows.removeAll(QStringLiteral("%"));
    return rows;
}

QStringList MenuFontUnitRows()
{
    return {QStringLiteral("ポイント"), QStringLiteral("ピクセル"), QStringLiteral("%"),
            QStringLiteral("em"),       QStringLiteral("ex"),       QStringLiteral("mm"),
            QStringLiteral("cm"),       QStringLiteral("インチ"),   QStringLiteral("pc")};
}

} // namespace kv
