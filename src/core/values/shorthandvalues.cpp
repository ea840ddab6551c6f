#include "core/values/shorthandvalues.h"

#include "core/values/cssvalues.h"
#include "core/values/shorthandreader.h"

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
QString takeColor(ShorthandText &t, const QStringList &names, TextSpans &at)
{
    QString color = t.takeFunction(QStringLiteral("rgb"));
    if (!color.isEmpty())
        at = t.lastTaken();
    const QString hash = t.takeHashWord();
    if (!hash.isEmpty()) {
        color = hash;
        at = t.lastTaken();
    }
    if (!color.isEmpty())
        return color;
    for (const QString &name : names)
        if (t.takeWord(name)) {
            color = name;
            at = t.lastTaken();
        }
    if (color.isEmpty()) {
        color = t.takeWordIf([](const QString &w) {
            return beginsWithLetter(w) && w.compare(QLatin1String("center"), Qt::CaseInsensitive) != 0
                && !w.startsWith(QLatin1String("url("), Qt::CaseInsensitive);
        });
        if (!color.isEmpty())
            at = t.lastTaken();
    }
    return color;
}

// Takes each keyword of the list found, in order; the last found wins.
void takeKeywords(ShorthandText &t, std::initializer_list<const char *> keywords, QString &member, TextSpans &at)
{
    for (const char *k : keywords) {
        const QString kw = QString::fromLatin1(k);
        if (t.takeWord(kw)) {
            member = kw;
            at = t.lastTaken();
        }
    }
}

// The places of the words left, each word its own.
std::vector<TextSpans> restWordSpans(const ShorthandText &t)
{
    std::vector<TextSpans> out;
    ShorthandText words(t);
    for (qsizetype n = t.words().size(); n > 0; --n) {
        bool first = true;
        words.takeWordIf([&first](const QString &) { return std::exchange(first, false); });
        out.push_back(words.lastTaken());
    }
    return out;
}

void append(TextSpans &to, const TextSpans &from)
{
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

QString JoinShorthand(const QStringList &parts)
{
    return parts.join(QLatin1Char(' '))
        .replace(QLatin1String("   "), QLatin1String(" "))
        .replace(QLatin1String("  "), QLatin1String(" "))
        .trimmed();
}

const QStringList &BackgroundColorNames()
{
    static const QStringList names = BorderColorNames() + QStringList{QStringLiteral("transparent")};
    return names;
}

BackgroundParts ReadBackground(const QString &value)
{
    BackgroundParts p;
    ShorthandText t(value);
    // The address first, so no keyword is ever cut out of it.
    p.image = t.takeFunction(QStringLiteral("url"));
    if (!p.image.isEmpty())
        p.imageAt = t.lastTaken();
    takeKeywords(t, {"repeat-x", "repeat-y", "no-repeat", "repeat"}, p.repeat, p.repeatAt);
    takeKeywords(t, {"fixed", "scroll"}, p.attachment, p.attachmentAt);
    takeKeywords(t, {"left", "right"}, p.posX, p.posXAt);
    takeKeywords(t, {"top", "bottom"}, p.posY, p.posYAt);
    p.color = takeColor(t, BackgroundColorNames(), p.colorAt);

    const QStringList rest = t.words();
    if (rest.isEmpty())
        return p;
    const std::vector<TextSpans> restAt = restWordSpans(t);
    if (rest.size() > 1) {
        p.posX = rest.first();
        p.posXAt = restAt.front();
        p.posY = rest.mid(1).join(QLatin1Char(' '));
        p.posYAt.clear();
        for (size_t i = 1; i < restAt.size(); ++i)
            append(p.posYAt, restAt[i]);
    } else if (!p.posY.isEmpty() && p.posX.isEmpty()) {
        p.posX = rest.first();
        p.posXAt = restAt.front();
    } else if (!p.posX.isEmpty() && p.posY.isEmpty()) {
        p.posY = rest.first();
        p.posYAt = restAt.front();
    } else if (p.posX.isEmpty() && p.posY.isEmpty()) {
        if (p.repeat == QLatin1String("repeat-x")) {
            p.posY = rest.first();
            p.posYAt = restAt.front();
        } else if (p.repeat == QLatin1String("repeat-y")) {
            p.posX = rest.first();
            p.posXAt = restAt.front();
        } else if (p.repeat == QLatin1String("no-repeat")) {
            // One word for both: it stands once in the value.
            p.posX = rest.first();
            p.posY = rest.first();
            p.posXAt = restAt.front();
        }
    }
    return p;
}

const KeywordTable &BorderStyleKeywords() { return KeywordTableOf(2); }

const KeywordTable &BorderWidthKeywords() { return KeywordTableOf(0); }

const QStringList &BorderUnitRows()
{
    static const QStringList rows{QStringLiteral("ピクセル"), QStringLiteral("em"), QStringLiteral("ex"),
                                  QStringLiteral("mm"),      QStringLiteral("cm"), QStringLiteral("インチ"),
                                  QStringLiteral("ポイント"), QStringLiteral("pc"), QString()};
    return rows;
}

const QStringList &BorderColorNames()
{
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
                 p.style, p.styleAt);
    takeKeywords(t, {"thin", "medium", "thick"}, p.width, p.widthAt);
    p.color = takeColor(t, BorderColorNames(), p.colorAt);
    const QString rest = t.words().join(QLatin1Char(' '));
    if (!rest.isEmpty() && p.width.isEmpty() && !GetNumPart(rest).isEmpty()) {
        p.width = rest;
        p.widthAt.clear();
        for (const TextSpans &w : restWordSpans(t))
            append(p.widthAt, w);
    }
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

FontParts ReadFont(const QString &value)
{
    FontParts p;
    ShorthandText t(QLatin1Char(' ') + value);
    // Places are counted from the value, without the blank put before it.
    auto shift = [](TextSpans spans) {
        for (TextSpan &s : spans)
            s.start -= 1;
        return spans;
    };
    takeKeywords(t, {"italic", "oblique"}, p.style, p.styleAt);
    takeKeywords(t, {"small-caps"}, p.variant, p.variantAt);
    takeKeywords(t, {"bolder", "bold", "lighter"}, p.weight, p.weightAt);
    // A numeric weight stands between blanks (never "/100", never the last
    // word of the family): a mark at the end keeps the end from bounding it.
    t.appendMark(QChar(0x1));
    for (int w = 100; w <= 900; w += 100) {
        const QString n = QString::number(w);
        if (t.takeWord(n, QStringLiteral(" \t") + QChar(0x3000))) {
            p.weight = n;
            p.weightAt = t.lastTaken();
        }
    }
    t.chop(1);
    for (QString *m : {&p.style, &p.variant, &p.weight})
        if (m->isEmpty())
            *m = QStringLiteral("normal");
    while (t.takeWord(QStringLiteral("normal"))) {
    }

    // The line height: from "/" up to the next blank.
    const qsizetype slash = t.indexOfFree(QLatin1Char('/'));
    if (slash >= 0) {
        // A blank inside calc( ), quotes or a comment ends nothing.
        const qsizetype blank = t.indexOfFreeBlank(slash);
        if (blank >= 0) {
            // Its place runs up to that blank in the value, so a keyword
            // taken out before ("/normal") is part of it.
            const qsizetype from = t.originOf(slash);
            const qsizetype to = t.originOf(blank);
            p.lineHeight = t.text().mid(slash + 1, blank - slash - 1);
            t.removeAt(slash, blank - slash);
            p.lineHeightAt = {{from, to - from}};
        }
    }

    t.trim();
    const QStringList words = t.words();
    if (!words.isEmpty() && !GetNumPart(words.first()).isEmpty()) {
        p.size = words.first();
        bool first = true;
        t.takeWordIf([&first](const QString &) { return std::exchange(first, false); });
        p.sizeAt = t.lastTaken();
    }
    for (const char *k : {"xx-small", "x-small", "smaller", "small", "xx-large", "x-large", "larger", "large",
                          "medium"}) {
        const QString kw = QString::fromLatin1(k);
        if (t.takeWord(kw)) {
            p.size = kw;
            p.sizeAt = t.lastTaken();
        }
    }
    if (p.size.isEmpty())
        p.size = QStringLiteral("medium");
    p.familyAt = t.restSpans();
    for (TextSpans *at : {&p.styleAt, &p.variantAt, &p.weightAt, &p.sizeAt, &p.lineHeightAt, &p.familyAt})
        *at = shift(*at);
    // The family without the comments or taken words between its names.
    QStringList names;
    for (const TextSpan &s : p.familyAt)
        names << value.mid(s.start, s.length);
    p.family = names.join(QLatin1Char(' '));
    return p;
}

QString FontDialogFamily(const QString &comboText)
{
    if (comboText == kUnsetRow || comboText.trimmed().isEmpty())
        return QStringLiteral("sans-serif");
    return FontListOf(comboText, true).trimmed();
}

QStringList FontFamilyEditorRows()
{
    return QStringList{kUnsetRow} + FontFamilyRows(true);
}

} // namespace kv
