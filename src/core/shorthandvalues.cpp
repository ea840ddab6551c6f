/*
 * Splits the background, border and font shorthands into their parts for the dialogs. Each reader
 * loads the value into a ShorthandText, takes out what it can recognise by form or keyword, and
 * then assigns the leftovers by position or as a number. Takes come in a fixed order because a
 * leftover gets its meaning from what is already gone. Keywords are returned in the spelling of
 * the lists here, whatever the letter case of the value.
 */
#include "core/shorthandvalues.h"

#include "core/cssvalues.h"
#include "core/shorthandreader.h"

#include <utility>

namespace kv {

const QString kUnsetRow = QStringLiteral("(未指定)");

namespace {


bool beginsWithLetter(const QString &w)
{
    return !w.isEmpty() && w.at(0).isLetter();
}

// The colour part shared by the background and the border: an rgb span,
// then a "#" word (which wins), then the names of the table; with none of
// these, a leftover word that begins with a letter (a colour name outside
// the table) is kept as the colour rather than dropped; a second url( is
// an address, never a colour.
QString takeColor(ShorthandText &t, const QStringList &names)
{
    // The rgb span and the "#" word are both removed though one wins, so the loser cannot be
    // mistaken for a position or a width.
    QString color = t.takeFunction(QStringLiteral("rgb"));
    const QString hash = t.takeHashWord();
    if (!hash.isEmpty())
        color = hash;
    if (!color.isEmpty())
        return color;
    // All names found are removed, and the last one in list order wins: "blue red" gives "blue".
    for (const QString &name : names)
        if (t.takeWord(name))
            color = name;
    // This keeps "orange", and also "rgba(0, 0, 0, 0.5)" whole, since blanks in parentheses do not
    // split words. "center" is passed over because ReadBackground needs it as a position.
    if (color.isEmpty())
        color = t.takeWordIf([](const QString &w) {
            return beginsWithLetter(w) && w.compare(QLatin1String("center"), Qt::CaseInsensitive) != 0
                && !w.startsWith(QLatin1String("url("), Qt::CaseInsensitive);
        });
    return color;
}

// Takes each keyword of the list found, in order; the last found wins.
void takeKeywords(ShorthandText &t, std::initializer_list<const char *> keywords, QString &member)
{
    for (const char *k : keywords) {
        const QString kw = QString::fromLatin1(k);
        if (t.takeWord(kw))
            member = kw;
    }
}

} // namespace

// Empty parts leave runs of blanks, which the two replacements shrink to one for up to three empty
// parts in a row: four blanks become two, then one. Blanks inside a part are shrunk as well.
QString JoinShorthand(const QStringList &parts)
{
    return parts.join(QLatin1Char(' '))
        .replace(QLatin1String("   "), QLatin1String(" "))
        .replace(QLatin1String("  "), QLatin1String(" "))
        .trimmed();
}

const QStringList &BackgroundColorNames()
{
    // "transparent" is added for backgrounds alone; ReadBorder uses the list without it.
    static const QStringList names = BorderColorNames() + QStringList{QStringLiteral("transparent")};
    return names;
}

BackgroundParts ReadBackground(const QString &value)
{
    BackgroundParts p;
    ShorthandText t(value);
    // The address first, so no keyword is ever cut out of it.
    p.image = t.takeFunction(QStringLiteral("url"));
    takeKeywords(t, {"repeat-x", "repeat-y", "no-repeat", "repeat"}, p.repeat);
    takeKeywords(t, {"fixed", "scroll"}, p.attachment);
    takeKeywords(t, {"left", "right"}, p.posX);
    takeKeywords(t, {"top", "bottom"}, p.posY);
    // The colour goes before the leftovers are read, so that these can be taken as positions.
    // "url(a.gif) no-repeat 10px 20px #fff" leaves "10px" and "20px".
    p.color = takeColor(t, BackgroundColorNames());

    const QStringList rest = t.words();
    if (rest.isEmpty())
        return p;
    // Two or more leftovers replace any position keyword found before; the first is horizontal and
    // the rest are joined as vertical.
    if (rest.size() > 1) {
        p.posX = rest.first();
        // A single leftover fills the axis the keyword left open: "top center" gives posX "center"
        // and posY "top".
        p.posY = rest.mid(1).join(QLatin1Char(' '));
    } else if (!p.posY.isEmpty() && p.posX.isEmpty()) {
        p.posX = rest.first();
    } else if (!p.posX.isEmpty() && p.posY.isEmpty()) {
        p.posY = rest.first();
    } else if (p.posX.isEmpty() && p.posY.isEmpty()) {
        // With no keyword, the repeat direction decides. A strip along x can only be moved
        // vertically and one along y only horizontally, while "no-repeat 50%" sets both to "50%".
        if (p.repeat == QLatin1String("repeat-x")) {
            p.posY = rest.first();
        } else if (p.repeat == QLatin1String("repeat-y")) {
            p.posX = rest.first();
        } else if (p.repeat == QLatin1String("no-repeat")) {
            p.posX = rest.first();
            p.posY = rest.first();
        }
    }
    return p;
}

const KeywordTable &BorderStyleKeywords() { return KeywordTableOf(2); }

const KeywordTable &BorderWidthKeywords() { return KeywordTableOf(0); }

// No percent row, as CSS border widths take no percentages.
const QStringList &BorderUnitRows()
{
    static const QStringList rows{QStringLiteral("ピクセル"), QStringLiteral("em"), QStringLiteral("ex"),
                                  QStringLiteral("mm"),      QStringLiteral("cm"), QStringLiteral("インチ"),
                                  QStringLiteral("ポイント"), QStringLiteral("pc"), QString()};
    return rows;
}

const QStringList &BorderColorNames()
{
    // The order matters to takeColor, where a later name wins. Matching ignores case, but the
    // result has this spelling, so "gray" is returned as "Gray".
    static const QStringList names = QString::fromLatin1(
        "red navy green black fuchsia blue lime Gray purple aqua olive silver maroon teal yellow white")
        .split(QLatin1Char(' '));
    return names;
}

BorderParts ReadBorder(const QString &value)
{
    BorderParts p;
    ShorthandText t(value);
    takeKeywords(t, {"none", "hidden", "dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset"},
                 p.style);
    takeKeywords(t, {"thin", "medium", "thick"}, p.width);
    p.color = takeColor(t, BorderColorNames());
    const QString rest = t.words().join(QLatin1Char(' '));
    // In "3px solid red" the style and colour are gone by now and "3px" becomes the width. A width
    // keyword takes precedence, and a leftover without a number is dropped.
    if (!rest.isEmpty() && p.width.isEmpty() && !GetNumPart(rest).isEmpty())
        p.width = rest;
    return p;
}

const KeywordTable &FontDialogStyleKeywords()
{
    static const KeywordTable t = MakeKeywordTable({
        {u"normal", u"通常"},
        {u"italic", u"斜体"},
        {u"oblique", u"oblique"},
    });
    return t;
}

const KeywordTable &FontVariantKeywords() { return KeywordTableOf(14); }

// "italic bold 12px/1.5 Arial, sans-serif" gives style italic, variant normal, weight bold, line
// height 1.5, size 12px and family "Arial, sans-serif". The family has no mark of its own, so it
// is whatever remains once the other parts are out.
FontParts ReadFont(const QString &value)
{
    FontParts p;
    ShorthandText t(QLatin1Char(' ') + value);
    takeKeywords(t, {"italic", "oblique"}, p.style);
    takeKeywords(t, {"small-caps"}, p.variant);
    takeKeywords(t, {"bolder", "bold", "lighter"}, p.weight);
    // A numeric weight stands between blanks (never "/100", never the last
    // word of the family): a mark at the end keeps the end from bounding it.
    t.setText(t.text() + QChar(0x1));
    // A number found here replaces a weight keyword taken above.
    for (int w = 100; w <= 900; w += 100) {
        const QString n = QString::number(w);
        if (t.takeWord(n, QStringLiteral(" \t") + QChar(0x3000)))
            p.weight = n;
    }
    t.setText(t.text().chopped(1));
    // The word "normal" does not tell which part it belongs to, so parts not found get it as their
    // default first, and then its occurrences are removed. Each take shortens the text, which ends
    // the loop.
    for (QString *m : {&p.style, &p.variant, &p.weight})
        if (m->isEmpty())
            *m = QStringLiteral("normal");
    while (t.takeWord(QStringLiteral("normal"))) {
    }

    // The line height: from "/" up to the next blank.
    const qsizetype slash = t.indexOfFree(QLatin1Char('/'));
    if (slash >= 0) {
        qsizetype blank = slash;
        while (blank < t.text().size() && !IsShorthandBlank(t.text().at(blank)))
            ++blank;
        // A blank must follow, otherwise the text is left alone. In " 12px/1.5 Arial" the slash is
        // at 5 and the blank at 9, so three characters from 6 give "1.5" and " 12px Arial"
        // remains.
        if (blank < t.text().size()) {
            p.lineHeight = t.text().mid(slash + 1, blank - slash - 1);
            t.setText(QString(t.text()).remove(slash, blank - slash));
        }
    }

    t.setText(t.text().trimmed());
    const QStringList words = t.words();
    if (!words.isEmpty() && !GetNumPart(words.first()).isEmpty()) {
        p.size = words.first();
        bool first = true;
        // The predicate is true on its first call, so exactly the first word goes, even if the
        // same word stands again later.
        t.takeWordIf([&first](const QString &) { return std::exchange(first, false); });
    }
    // Whole-word matching keeps "small" from being found in "x-small". A keyword found here
    // replaces a numeric size.
    for (const char *k : {"xx-small", "x-small", "smaller", "small", "xx-large", "x-large", "larger", "large",
                          "medium"}) {
        const QString kw = QString::fromLatin1(k);
        if (t.takeWord(kw))
            p.size = kw;
    }
    if (p.size.isEmpty())
        p.size = QStringLiteral("medium");
    p.family = t.text().trimmed();
    return p;
}

QString FontDialogFamily(const QString &comboText)
{
    // The unset row and a blank entry both stand for the generic family, so the dialog has a
    // usable name in either case.
    if (comboText == kUnsetRow || comboText.trimmed().isEmpty())
        return QStringLiteral("sans-serif");
    return FontListOf(comboText, true).trimmed();
}

QStringList FontFamilyEditorRows()
{
    // The unset row comes first, so each family row stands one index later than in FontFamilyRows.
    return QStringList{kUnsetRow} + FontFamilyRows(true);
}

} // namespace kv
