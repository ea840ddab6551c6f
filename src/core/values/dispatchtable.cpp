/*
 * Looks up the window that belongs to a property, a selector or a bracketed value item. The
 * lookups walk constant tables in row order and return the first match, without changing any
 * variable. For properties and items the row also carries addresses of mdlCSS variables with the
 * codes meant for them, and these are written only when the row's stores are passed to StoreCodes.
 * Selectors yield just a window name. The variables are shared, so one that a row leaves out keeps
 * its earlier value.
 */
#include "core/values/dispatchtable.h"

#include "core/common/mdlcss.h"

#include <QStringList>

namespace kv {

using namespace mdlCSS;

namespace {
// The three numbers of the single-value editor: input kind, keyword list
// and unit; -1 leaves the variable unchanged.
CodeStores value(int kind, int list, int unit)
{
    // Slots not filled below keep a null variable, which StoreCodes passes over. value(2, 1, -1)
    // therefore fills the first two slots and leaves ValueUnitMode alone.
    CodeStores s{};
    s[0] = {&mdlCSS::ValueTarget, kind};
    if (list >= 0)
        s[1] = {&ValuePropCode, list};
    if (unit >= 0)
        s[2] = {&ValueUnitMode, unit};
    return s;
}

// Only the address is kept here; the variable changes when StoreCodes runs, so it has to outlive
// the tables.
CodeStores one(int *variable, int code) { return {CodeStore{variable, code}, CodeStore{}, CodeStore{}}; }

CodeStores two(int *variable, int code, int *second, int code2)
{
    return {CodeStore{variable, code}, CodeStore{second, code2}, CodeStore{}};
}
} // namespace

void StoreCodes(const CodeStores &stores)
{
    // An empty slot must be skipped, not taken as the end: value(3, -1, 1) of "text-indent" leaves
    // the middle slot null and still has a unit in the third.
    for (const CodeStore &s : stores)
        if (s.variable)
            *s.variable = s.value;
}

QStringList RowNames(const char *names)
{
    // Empty parts are dropped, so a doubled blank in a table string cannot produce an empty name
    // that an empty node text would match.
    return QString::fromUtf8(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const std::vector<DialogRow> &DialogRows()
{
    // Built on the first call and never changed afterwards, so the row pointers FindDialogRow
    // hands out stay valid. Property names must be lower case and separated by blanks. In the
    // dlgValue rows, kind 2 comes without a unit and kind 1 always brings one, while "text-indent"
    // alone has no keyword list.
    static const std::vector<DialogRow> rows{
        {"color", "dlg216Color", one(&ColorTarget, 40)},
        {"background-color border-top-color border-bottom-color border-left-color border-right-color "
         "scrollbar-base-color scrollbar-face-color scrollbar-arrow-color scrollbar-highlight-color "
         "scrollbar-3dlight-color scrollbar-shadow-color scrollbar-darkshadow-color",
         "dlg216Color", one(&ColorTarget, 41)},
        {"border-color", "dlg4Color", one(&FourColorTarget, 3)},
        {"border-style", "dlg4Styles", one(&FourStyleTarget, 1)},
        {"background-image list-style-image", "dlgImgUrl", one(&ImgUrlTarget, 1)},
        {"border-bottom-width border-top-width border-left-width border-right-width", "dlgValue", value(1, 0, 0)},
        {"border-width", "dlg4Border", one(&FourBorderTarget, 2)},
        {"background-repeat", "dlgValue", value(2, 1, -1)},
        {"border-bottom-style border-top-style border-right-style border-left-style", "dlgValue", value(2, 2, -1)},
        {"background-attachment", "dlgValue", value(2, 3, -1)},
        {"border-collapse", "dlgValue", value(2, 4, -1)},
        {"top bottom right left height width", "dlgValue", value(1, 5, 0)},
        {"caption-side", "dlgValue", value(2, 6, -1)},
        {"clear", "dlgValue", value(2, 7, -1)},
        {"cursor", "dlgValue", value(2, 8, -1)},
        {"display", "dlgValue", value(2, 9, -1)},
        {"empty-cells", "dlgValue", value(2, 10, -1)},
        {"float", "dlgValue", value(2, 11, -1)},
        {"font-family", "dlgFontFamily", one(&FontFamilyTarget, 0)},
        {"font-size", "dlgValue", value(1, 12, 1)},
        {"font-style", "dlgValue", value(2, 13, -1)},
        {"font-variant", "dlgValue", value(2, 14, -1)},
        {"font-weight", "dlgValue", value(2, 15, -1)},
        {"layout-grid-mode", "dlgValue", value(2, 16, -1)},
        {"layout-grid-type", "dlgValue", value(2, 17, -1)},
        // Pixels, rather than whatever unit the previous opening left.
        {"layout-grid-line layout-grid-char", "dlgValue", value(1, 18, 0)},
        {"letter-spacing", "dlgValue", value(1, 19, 1)},
        {"line-break", "dlgValue", value(2, 20, -1)},
        {"line-height", "dlgValue", value(1, 21, 1)},
        {"list-style-position", "dlgValue", value(2, 22, -1)},
        {"list-style-type", "dlgValue", value(2, 23, -1)},
        {"margin", "dlg4Values", one(&FourValueTarget, 10)},
        {"padding", "dlg4Values", one(&FourValueTarget, 11)},
        {"margin-bottom margin-left margin-right margin-top padding-bottom padding-left padding-right padding-top",
         "dlgValue", value(1, 24, 0)},
        {"overflow", "dlgValue", value(2, 25, -1)},
        {"position", "dlgValue", value(2, 26, -1)},
        {"ruby-align", "dlgValue", value(2, 27, -1)},
        {"ruby-position", "dlgValue", value(2, 28, -1)},
        {"table-layout", "dlgValue", value(2, 29, -1)},
        {"text-align", "dlgValue", value(2, 30, -1)},
        {"text-decoration", "dlgValue", value(2, 31, -1)},
        {"text-indent", "dlgValue", value(3, -1, 1)},
        {"text-justify", "dlgValue", value(2, 32, -1)},
        {"text-transform", "dlgValue", value(2, 33, -1)},
        {"text-underline-position", "dlgValue", value(2, 34, -1)},
        {"writing-mode", "dlgValue", value(2, 35, -1)},
        {"vertical-align", "dlgValue", value(1, 36, 1)},
        {"visibility", "dlgValue", value(2, 37, -1)},
        {"white-space", "dlgValue", value(2, 38, -1)},
        {"word-break", "dlgValue", value(2, 39, -1)},
        {"word-spacing", "dlgValue", value(1, 40, 1)},
        {"z-index", "dlgValue", value(1, 41, 2)},
        {"page-break-after page-break-before", "dlgValue", value(2, 42, -1)},
        {"background-position", "dlg2Values", two(&TwoValueTarget, 5, &TwoValueMode, 9)},
        {"border-spacing", "dlg2Values", two(&TwoValueTarget, 7, &TwoValueMode, 10)},
        {"behavior", "dlgImgUrl", one(&ImgUrlTarget, 11)},
        {"clip", "dlg4Values", one(&FourValueTarget, 21)},
        {"background", "dlgBackground", one(&BackgroundTarget, 0)},
        {"border-top border-bottom border-left border-right border", "dlgBorder", one(&BorderTarget, 0)},
        {"font", "dlgFont", one(&FontTarget, 0)},
    };
    return rows;
}

const std::vector<WizardRow> &WizardPrefixRows()
{
    // Order matters here because these names are tested as prefixes. "div.menu" has to stand
    // before "div.", or the shorter prefix would catch it and open dlgBox. "div.menubar" also
    // begins with "div.menu" and gets dlgMenu.
    static const std::vector<WizardRow> rows{
        {"div.menu", "dlgMenu"},
        {"caption", "dlgTable"},
        {"a.menu", "dlgMenu"},
        {"div. div#", "dlgBox"},
        {"p. p#", "dlgBox"},
        {"h1. h2. h3. h4. h5. h6. h1# h2# h3# h4# h5# h6#", "dlgBox"},
        {"ul. ol. ul# ol#", "dlgList"},
        {"em. em#", "dlgInline"},
        {"td. th. td# th#", "dlgTable"},
        {"blockquote. blockquote#", "dlgBox"},
        {"address. address#", "dlgBox"},
        {"span. span#", "dlgInline"},
        {"table. table#", "dlgTable"},
        {"strong. strong#", "dlgInline"},
    };
    return rows;
}

const std::vector<WizardRow> &WizardSelectorRows()
{
    // These names must equal the whole selector. "html,body" is a single name and must be written
    // without a blank, since RowNames would split it in two; a selector typed as "html, body" does
    // not match it.
    static const std::vector<WizardRow> rows{
        {"#ccontainer #cheader #cleft #cmain", "dlgColumn"},
        {"body a a:visited a:hover a:active a:link", "dlgPage"},
        {"table th td caption", "dlgTable"},
        {"div p h1 h2 h3 h4 h5 h6 blockquote address", "dlgBox"},
        {"html,body", "dlgScrollBar"},
        {"span em strong", "dlgInline"},
        {"ul ol", "dlgList"},
    };
    return rows;
}

const std::vector<ValueItemRow> &ValueItemRows()
{
    // Each row holds two sets of stores, and the tag code is the list code plus 100, as in 9 and
    // 109 for "[余白の指定]". The two-value rows store the same TwoValueMode in both sets, and it
    // equals the mode of the matching property row: 9 for "background-position", 10 for
    // "border-spacing". The row for "[数値の指定]" sets ValueTarget only, so the keyword list and unit
    // stay as an earlier store left them.
    static const std::vector<ValueItemRow> rows{
        {u"[数値の指定]", "dlgValue", one(&mdlCSS::ValueTarget, 0), one(&mdlCSS::ValueTarget, 100)},
        {u"[色の指定]", "dlg216Color", one(&ColorTarget, 50), one(&ColorTarget, 150)},
        {u"[文字色の指定]", "dlg216Color", one(&ColorTarget, 51), one(&ColorTarget, 151)},
        {u"[枠線色の指定]", "dlg4Color", one(&FourColorTarget, 10), one(&FourColorTarget, 110)},
        {u"[画像の指定]", "dlgImgUrl", one(&ImgUrlTarget, 0), one(&ImgUrlTarget, 100)},
        {u"[スタイルの指定]", "dlg4Styles", one(&FourStyleTarget, 2), one(&FourStyleTarget, 102)},
        {u"[枠線の太さ指定]", "dlg4Border", one(&FourBorderTarget, 1), one(&FourBorderTarget, 101)},
        {u"[余白の指定]", "dlg4Values", one(&FourValueTarget, 9), one(&FourValueTarget, 109)},
        {u"[位置の指定]", "dlg2Values", two(&TwoValueTarget, 4, &TwoValueMode, 9),
         two(&TwoValueTarget, 104, &TwoValueMode, 9)},
        {u"[間隔の指定]", "dlg2Values", two(&TwoValueTarget, 6, &TwoValueMode, 10),
         two(&TwoValueTarget, 106, &TwoValueMode, 10)},
        {u"[スクリプト指定]", "dlgImgUrl", one(&ImgUrlTarget, 10), one(&ImgUrlTarget, 110)},
        {u"[矩形の指定]", "dlg4Values", one(&FourValueTarget, 20), one(&FourValueTarget, 120)},
        {u"[背景の指定]", "dlgBackground", one(&BackgroundTarget, 1), one(&BackgroundTarget, 101)},
        {u"[枠線の指定]", "dlgBorder", one(&BorderTarget, 1), one(&BorderTarget, 101)},
        {u"[フォントの指定]", "dlgFont", one(&FontTarget, 1), one(&FontTarget, 101)},
        {u"[文字種の指定]", "dlgFontFamily", one(&FontFamilyTarget, 1), one(&FontFamilyTarget, 101)},
    };
    return rows;
}

const DialogRow *FindDialogRow(const QString &nodeText)
{
    // Only letter case is evened out; blanks around the node text are not trimmed and would
    // prevent a match.
    const QString name = nodeText.toLower();
    // Whole names are compared, so "border-top" does not catch "border-top-color", and row order
    // would count only for a name listed twice.
    for (const DialogRow &r : DialogRows())
        if (RowNames(r.properties).contains(name))
            return &r;
    return nullptr;
}

QString FindWizard(const QString &selector)
{
    const QString s = selector.toLower();
    // "DIV.note" is lowered to "div.note", passes the "div.menu" row and matches "div.", giving
    // dlgBox. A selector shorter than the prefix is compared whole and so fails.
    for (const WizardRow &r : WizardPrefixRows())
        for (const QString &prefix : RowNames(r.names))
            if (s.left(prefix.size()) == prefix)
                return QString::fromLatin1(r.window);
    // Reached only when no prefix fits. A plain "h1" lacks the "." or "#" of its prefixes and is
    // found here, while "div p" equals no single name and ends with the empty string.
    for (const WizardRow &r : WizardSelectorRows())
        if (RowNames(r.names).contains(s))
            return QString::fromLatin1(r.window);
    return QString();
}

const ValueItemRow *FindValueItemRow(const QString &item)
{
    // The label is compared with its brackets and without case folding or trimming, so the item
    // text must be spelled just as in the table.
    for (const ValueItemRow &r : ValueItemRows())
        if (item == QString::fromUtf16(r.label))
            return &r;
    return nullptr;
}

} // namespace kv
