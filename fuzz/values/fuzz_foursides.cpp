// The four-side reader: at most four parts, the count agrees with them, and
// the four sides a dialog writes back (missing and empty sides filled from
// their source side) read back as the same sides. One side changed goes
// into the word it was read from (before a comma that ends it); every other
// word and comment stays. A side the value left out, changed, is written
// out after the last word, the sides between too, and every side reads as
// set.
#include "fuzzcheck.h"

#include "core/values/foursides.h"
#include "core/values/partsplice.h"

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

// What stands between the words: blanks and comments.
QString between(const QString &value)
{
    const kv::ValueWords words = kv::ReadValueWords(value);
    QString out;
    qsizetype from = 0;
    for (const kv::TextSpan &s : words.at) {
        out += value.mid(from, s.start - from) + QLatin1Char('|');
        from = s.start + s.length;
    }
    return out + value.mid(from);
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

    // One side changed in the value as read (which comes trimmed).
    if (v == v.trimmed()) {
        const kv::ValueWords words = kv::ReadValueWords(v);
        std::array<QString, 4> before;
        const QStringList shown = sides(kv::ValueWithoutComments(v));
        for (size_t i = 0; i < 4; ++i)
            before[i] = shown.value(qsizetype(i));
        std::array<QString, 4> after = before;
        const int side = size > 0 ? data[0] % 4 : 0;
        after[size_t(side)] = QStringLiteral("9px");
        const std::vector<kv::ValuePart> changes = kv::FourSideChanges(v, before, after);
        QString out;
        if (!changes.empty() && kv::SpliceParts(v, changes, &out) == kv::SpliceOutcome::Spliced) {
            QStringList expected = words.words;
            if (side < int(words.words.size())) {
                // The comma after a side of "rect(1px, 2px, ...)" stays.
                const QString &was = words.words.at(side);
                const bool comma = was.size() > 1 && was.endsWith(QLatin1Char(','));
                expected[side] = after[size_t(side)] + (comma ? QStringLiteral(",") : QString());
            }
            const kv::ValueWords got = kv::ReadValueWords(out);
            FUZZ_CHECK(got.words.mid(0, expected.size()) == expected, (show(), fuzz::printText("spliced", out)));
            if (got.words.size() == expected.size()) {
                FUZZ_CHECK(between(out) == between(v), (show(), fuzz::printText("spliced", out)));
            } else {
                // Sides written out: every side reads as set, and the
                // comments stay.
                const QStringList want(after.begin(), after.end());
                FUZZ_CHECK(sides(kv::ValueWithoutComments(out)) == want, (show(), fuzz::printText("spliced", out)));
                auto comments = [](QString c) {
                    c.remove(QLatin1Char('|'));
                    c.remove(QLatin1Char(' '));
                    return c;
                };
                FUZZ_CHECK(comments(between(out)) == comments(between(v)), (show(), fuzz::printText("spliced", out)));
            }
        }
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
