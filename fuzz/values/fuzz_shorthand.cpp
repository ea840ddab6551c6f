// The shorthand readers (background, border, font) and the text they work
// on: a value read, written back by an untouched OK of its dialog (the
// parts joined in the dialog's order, or the value as read where the
// round-trip guard keeps it) and read again is written the same, so a
// second untouched OK changes nothing; that OK keeps every word read
// (letter case, "normal" in a font and a position word written for both
// rows aside); one part changed where the reader found it changes no other
// word; a plain word is taken out whole; a function span taken out is one
// "name(...)" of the text.
#include "fuzzcheck.h"

#include "core/values/partsplice.h"
#include "core/css/roundtrip.h"
#include "core/values/shorthandreader.h"
#include "core/values/shorthandvalues.h"

#include <algorithm>
#include <vector>

namespace {

QString writeBackground(const kv::BackgroundParts &p, QStringList &parts)
{
    const QString pos = (p.posX + QLatin1Char(' ') + p.posY).trimmed();
    parts = QStringList{p.color, p.image, p.repeat, pos, p.attachment};
    return kv::JoinShorthand(parts);
}

QString writeBorder(const kv::BorderParts &p, QStringList &parts)
{
    parts = QStringList{p.width, p.style, p.color};
    return kv::JoinShorthand(parts);
}

// "normal" left out, as the dialog does by default.
QString writeFont(const kv::FontParts &p, QStringList &parts)
{
    auto shown = [](const QString &w) { return w == QLatin1String("normal") ? QString() : w; };
    const QString style = shown(p.style);
    const QString variant = shown(p.variant);
    const QString weight = shown(p.weight);
    QString head = QStringList{style, variant, weight, p.size}.join(QLatin1Char(' ')).trimmed();
    QString size = p.size;
    if (!p.lineHeight.isEmpty()) {
        head += QLatin1Char('/') + p.lineHeight;
        size += QLatin1Char('/') + p.lineHeight;
    }
    const QString family = kv::FontDialogFamily(p.family);
    parts = QStringList{style, variant, weight, size, family};
    return kv::JoinShorthand({head}) + QLatin1Char(' ') + family;
}

// What an untouched OK writes for a value read: the parts joined, unless
// the guard keeps the value as read.
template <typename Parts>
QString untouchedOk(const QString &read, Parts (*reader)(const QString &),
                    QString (*writer)(const Parts &, QStringList &), unsigned allowed)
{
    QStringList parts;
    const QString composed = writer(reader(read), parts);
    kv::RoundTripGuard guard;
    guard.setRead(read);
    guard.allow(allowed);
    return guard.keeps(composed, parts) ? read : composed;
}

// A word of a value and where it stands.
struct Word
{
    QString text;
    qsizetype start;
};

// The words of a value, split here without the editors' code: at blanks
// outside quotes, parentheses and comments; "," and "/" are words of their
// own, a comment is one word.
std::vector<Word> placedWordsOf(const QString &v)
{
    std::vector<Word> out;
    QString w;
    qsizetype from = 0;
    QChar quote;
    int depth = 0;
    auto flush = [&] {
        if (!w.isEmpty())
            out.push_back({w, from});
        w.clear();
    };
    auto add = [&](qsizetype i, QChar c) {
        if (w.isEmpty())
            from = i;
        w += c;
    };
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (!quote.isNull()) {
            add(i, c);
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (depth == 0 && c == QLatin1Char('/') && v.mid(i + 1, 1) == QLatin1String("*")) {
            flush();
            const qsizetype end = v.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? v.size() : end + 2;
            out.push_back({v.mid(i, stop - i), i});
            i = stop - 1;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && depth > 0) {
            --depth;
        } else if (depth == 0 && (c.isSpace() || c == QChar(0x3000))) {
            flush();
            continue;
        } else if (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char('/'))) {
            flush();
            out.push_back({QString(c), i});
            continue;
        }
        add(i, c);
    }
    flush();
    return out;
}

QStringList wordsOf(const QString &v)
{
    QStringList out;
    for (const Word &w : placedWordsOf(v))
        out << w.text;
    return out;
}

// Letter case aside, and blank runs inside a word ("rgb(0,  0, 0)") as one
// blank, as the editors join their parts.
QStringList lowered(QStringList words, bool dropNormal)
{
    for (QString &w : words)
        w = w.toLower().simplified();
    if (dropNormal)
        words.removeAll(QStringLiteral("normal"));
    return words;
}

// What of `a` is missing from `b`, counting each word as often as it comes.
QStringList missing(const QStringList &a, QStringList b)
{
    QStringList out;
    for (const QString &w : a)
        if (!b.removeOne(w))
            out << w;
    return out;
}

// An untouched OK kept every word read, and added none but a repeat of one
// read (with `repeats`), unless nothing was read.
bool keptWords(const QString &read, const QString &written, bool dropNormal, bool repeats)
{
    // With nothing read the dialog writes its defaults.
    if (read.trimmed().isEmpty())
        return true;
    const QStringList r = lowered(wordsOf(read), dropNormal);
    const QStringList w = lowered(wordsOf(written), dropNormal);
    if (!missing(r, w).isEmpty())
        return false;
    const QStringList added = missing(w, r);
    return added.isEmpty() || (repeats && std::all_of(added.begin(), added.end(), [&r](const QString &x) {
                                   return r.contains(x);
                               }));
}

// The words that do not overlap the spans of a part, found by where they
// stand: the part reader may split words elsewhere than wordsOf does (a
// vertical tab is no CSS blank to it, "*/" no slash).
QStringList wordsOutside(const QString &v, const kv::TextSpans &at)
{
    QStringList kept;
    for (const Word &w : placedWordsOf(v)) {
        const qsizetype end = w.start + w.text.size();
        const bool overlapped = std::any_of(at.begin(), at.end(), [&](const kv::TextSpan &s) {
            return s.start < end && w.start < s.start + s.length;
        });
        if (!overlapped)
            kept << w.text;
    }
    return kept;
}

// One part of a value read changed to `after`: every word of the other
// parts and every word no part holds stays, the new part's words come in,
// nothing else; or, when it has no place, the value stays as read.
void checkSplice(const QString &read, std::vector<kv::ValuePart> parts, size_t which, const QString &after,
                 const char *what)
{
    if (parts.empty())
        return;
    which %= parts.size();
    parts[which].after = after;
    QString out;
    const kv::SpliceOutcome r = kv::SpliceParts(read, parts, &out);
    auto show = [&] {
        fuzz::printText("value", read);
        fuzz::printText(what, QString::number(which) + QLatin1Char(' ') + after);
        fuzz::printText("written", out);
        for (size_t k = 0; k < parts.size(); ++k) {
            QString d = QString::number(k) + QLatin1String(" \"") + parts[k].before + QLatin1String("\" at");
            for (const kv::TextSpan &s : parts[k].at)
                d += QStringLiteral(" %1+%2").arg(s.start).arg(s.length);
            fuzz::printText("part read", d);
        }
    };
    if (parts[which].before == after) {
        FUZZ_CHECK(r == kv::SpliceOutcome::Unchanged && out == read, show());
        return;
    }
    if (r != kv::SpliceOutcome::Spliced) {
        FUZZ_CHECK(out == read, show());
        return;
    }
    const kv::TextSpans &at = parts[which].at;
    const QStringList all = wordsOf(read);
    const QStringList others = wordsOutside(read, at);
    const QStringList got = wordsOf(out);
    FUZZ_CHECK(missing(others, got).isEmpty(), show());
    FUZZ_CHECK(out.contains(after), show());
    // The part's own words may lose what it held, never gain a word.
    FUZZ_CHECK(got.size() <= all.size() + wordsOf(after).size(), show());
}

bool plainWord(const QString &w)
{
    for (QChar c : w) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            return false;
    }
    return !w.isEmpty();
}

} // namespace

FUZZ_TARGET(data, size)
{
    const QString v = fuzz::text(data, size);
    auto show = [&] { fuzz::printText("value", v); };

    // The dialogs get the value as the selected declaration gives it.
    const QString read = kv::StyleScanner::trimmedBlanks(v).toString();
    const QString bg1 = untouchedOk(read, kv::ReadBackground, writeBackground, kv::ReorderParts | kv::RepeatForBoth);
    const QString bg2 = untouchedOk(bg1, kv::ReadBackground, writeBackground, kv::ReorderParts | kv::RepeatForBoth);
    FUZZ_CHECK(bg2 == bg1, (show(), fuzz::printText("background once", bg1), fuzz::printText("twice", bg2)));

    const QString bd1 = untouchedOk(read, kv::ReadBorder, writeBorder, kv::ReorderParts);
    const QString bd2 = untouchedOk(bd1, kv::ReadBorder, writeBorder, kv::ReorderParts);
    FUZZ_CHECK(bd2 == bd1, (show(), fuzz::printText("border once", bd1), fuzz::printText("twice", bd2)));

    const QString f1 = untouchedOk(read, kv::ReadFont, writeFont, kv::ReorderParts | kv::DropNormal);
    const QString f2 = untouchedOk(f1, kv::ReadFont, writeFont, kv::ReorderParts | kv::DropNormal);
    FUZZ_CHECK(f2 == f1, (show(), fuzz::printText("font once", f1), fuzz::printText("twice", f2)));

    FUZZ_CHECK(keptWords(read, bg1, false, true), (show(), fuzz::printText("background", bg1)));
    FUZZ_CHECK(keptWords(read, bd1, false, false), (show(), fuzz::printText("border", bd1)));
    FUZZ_CHECK(keptWords(read, f1, true, false), (show(), fuzz::printText("font", f1)));

    // One part changed, to a word of the part's own kind or to nothing.
    const size_t pick = size > 0 ? data[0] : 0;
    const kv::BackgroundParts bg = kv::ReadBackground(read);
    kv::TextSpans pos = bg.posXAt;
    pos.insert(pos.end(), bg.posYAt.begin(), bg.posYAt.end());
    const QString bgPos = (bg.posX + QLatin1Char(' ') + bg.posY).trimmed();
    static const QStringList bgNew{QStringLiteral("blue"), QStringLiteral("url(x.png)"), QStringLiteral("repeat-y"),
                                   QStringLiteral("left top"), QStringLiteral("fixed")};
    checkSplice(read,
                kv::ZipParts({bg.colorAt, bg.imageAt, bg.repeatAt, pos, bg.attachmentAt},
                             {bg.color, bg.image, bg.repeat, bgPos, bg.attachment},
                             {bg.color, bg.image, bg.repeat, bgPos, bg.attachment}),
                pick, pick & 0x80 ? QString() : bgNew.at(qsizetype(pick % 5)), "background part");
    const kv::BorderParts bd = kv::ReadBorder(read);
    static const QStringList bdNew{QStringLiteral("3px"), QStringLiteral("dotted"), QStringLiteral("#123456")};
    checkSplice(read,
                kv::ZipParts({bd.widthAt, bd.styleAt, bd.colorAt}, {bd.width, bd.style, bd.color},
                             {bd.width, bd.style, bd.color}),
                pick, pick & 0x80 ? QString() : bdNew.at(qsizetype(pick % 3)), "border part");
    const kv::FontParts ft = kv::ReadFont(read);
    const QString lh = ft.lineHeight.isEmpty() ? QString() : QLatin1Char('/') + ft.lineHeight;
    std::vector<kv::ValuePart> fontParts =
        kv::ZipParts({ft.styleAt, ft.variantAt, ft.weightAt, ft.sizeAt, ft.lineHeightAt, ft.familyAt},
                     {ft.style, ft.variant, ft.weight, ft.size, lh, ft.family},
                     {ft.style, ft.variant, ft.weight, ft.size, lh, ft.family});
    fontParts[4].attached = true;
    static const QStringList fontNew{QStringLiteral("italic"), QStringLiteral("small-caps"), QStringLiteral("bold"),
                                     QStringLiteral("14px"), QStringLiteral("/2pt"), QStringLiteral("serif")};
    checkSplice(read, fontParts, pick, pick & 0x80 ? QString() : fontNew.at(qsizetype(pick % 6)), "font part");

    const kv::ShorthandText t(v);
    int tried = 0;
    for (const QString &w : t.words()) {
        if (!plainWord(w) || ++tried > 4)
            continue;
        kv::ShorthandText u(v);
        FUZZ_CHECK(u.takeWord(w) && u.text().size() == v.size() - w.size(),
                   (show(), fuzz::printText("word", w), fuzz::printText("left", u.text())));
    }
    kv::ShorthandText u(v);
    const QString f = u.takeFunction(QStringLiteral("url"));
    if (!f.isEmpty()) {
        FUZZ_CHECK(f.startsWith(QLatin1String("url("), Qt::CaseInsensitive) && f.endsWith(QLatin1Char(')')),
                   (show(), fuzz::printText("function", f)));
        FUZZ_CHECK(u.text().size() + f.size() == v.size() && fuzz::isInsertion(u.text(), v),
                   (show(), fuzz::printText("function", f), fuzz::printText("left", u.text())));
    }
    return 0;
}
