// The four-side reader: at most four parts, the count agrees with them, and
// the four sides a dialog writes back (missing and empty sides filled from
// their source side) read back as the same sides.
#include "fuzzcheck.h"

#include "core/values/foursides.h"

namespace {

QStringList sides(const QString &value)
{
    const QStringList parts = kv::SplitFourSides(value);
    QStringList s;
    for (int i = 0; i < 4; ++i) {
        QString p = parts.value(i);
        if (p.isEmpty() && i > 0)
            p = s[kv::FourSideSource(i)];
        s << p;
    }
    return s;
}

// Blank runs count as one blank: the reading folds them.
QString folded(QString s)
{
    s.replace(QChar(0x3000), QLatin1Char(' '));
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    while (s.contains(QLatin1String("  ")))
        s.replace(QLatin1String("  "), QLatin1String(" "));
    return s;
}

} // namespace

FUZZ_TARGET(data, size)
{
    const QString v = fuzz::text(data, size);
    auto show = [&] { fuzz::printText("value", v); };
    const QStringList parts = kv::SplitFourSides(v);
    FUZZ_CHECK(parts.size() <= 4, show());
    const int count = kv::FourSideCount(parts);
    FUZZ_CHECK(count >= 1 && count <= 4, show());
    (void)kv::FourSideColors(v);

    // Values come from the work area: one line, tabs made blanks.
    for (QChar c : v) {
        if (c.unicode() < 0x20)
            return 0;
    }

    const QStringList first = sides(v);
    // A side left with an open bracket swallows the sides written after it.
    for (const QString &s : first) {
        int depth = 0;
        for (QChar c : s) {
            depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
            if (depth < 0)
                return 0;
        }
        if (depth != 0)
            return 0;
    }
    if (first[0].isEmpty())
        return 0;
    const QString written = first.join(QLatin1Char(' '));
    const QStringList again = sides(written);
    QStringList a, b;
    for (int i = 0; i < 4; ++i) {
        a << folded(first[i]);
        b << folded(again[i]);
    }
    FUZZ_CHECK(a == b, (show(), fuzz::printText("written", written),
                        fuzz::printText("read back", again.join(QLatin1Char('|')))));
    return 0;
}
