// The shorthand readers (background, border, font) and the text they work
// on: a value read, written as the dialog joins its parts and read again
// is written the same (read, write, read is stable); a plain word is taken
// out whole; a function span taken out is one "name(...)" of the text.
#include "fuzzcheck.h"

#include "core/shorthandreader.h"
#include "core/shorthandvalues.h"

namespace {

QString writeBackground(const kv::BackgroundParts &p)
{
    const QString pos = (p.posX + QLatin1Char(' ') + p.posY).trimmed();
    return kv::JoinShorthand({p.color, p.image, p.repeat, pos, p.attachment});
}

QString writeBorder(const kv::BorderParts &p)
{
    return kv::JoinShorthand({p.width, p.style, p.color});
}

QString writeFont(const kv::FontParts &p)
{
    QString head = QStringList{p.style, p.variant, p.weight, p.size}.join(QLatin1Char(' ')).trimmed();
    if (!p.lineHeight.isEmpty())
        head += QLatin1Char('/') + p.lineHeight;
    return kv::JoinShorthand({head}) + QLatin1Char(' ') + kv::FontDialogFamily(p.family);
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

    const QString bg1 = writeBackground(kv::ReadBackground(v));
    const QString bg2 = writeBackground(kv::ReadBackground(bg1));
    FUZZ_CHECK(bg2 == bg1, (show(), fuzz::printText("background once", bg1), fuzz::printText("twice", bg2)));

    const QString bd1 = writeBorder(kv::ReadBorder(v));
    const QString bd2 = writeBorder(kv::ReadBorder(bd1));
    FUZZ_CHECK(bd2 == bd1, (show(), fuzz::printText("border once", bd1), fuzz::printText("twice", bd2)));

    const QString f1 = writeFont(kv::ReadFont(v));
    const QString f2 = writeFont(kv::ReadFont(f1));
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
