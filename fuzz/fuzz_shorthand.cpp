// The shorthand readers (background, border, font) and the text they work
// on: a value read, written back by an untouched OK of its dialog (the
// parts joined in the dialog's order, or the value as read where the
// round-trip guard keeps it) and read again is written the same, so a
// second untouched OK changes nothing; a plain word is taken out whole; a
// function span taken out is one "name(...)" of the text.
#include "fuzzcheck.h"

#include "core/roundtrip.h"
#include "core/shorthandreader.h"
#include "core/shorthandvalues.h"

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
