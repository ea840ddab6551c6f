// Find and replace: every hit holds the search text (letter case aside);
// replacing all, as the replace window does, always moves on past the
// text it put in and so ends, each hit is the first one from the caret,
// and the result is every occurrence replaced from left to right; writing
// a new text as one change gives that text. Input: search text U+0001 replacement U+0001 document.
#include "fuzzcheck.h"

#include "core/text/textreplace.h"
#include "core/text/textsearch.h"

namespace {

// Line breaks of any kind as CR LF, as the pane holds them.
QString crlf(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n')) {
            if (s[i] == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\r\n");
        } else {
            out += s[i];
        }
    }
    return out;
}

// Whether `what` stands at p, letter case aside: code point by code point,
// each folded to its case-folded form.
bool matchesAt(const QString &t, qsizetype p, const QString &what)
{
    if (p + what.size() > t.size())
        return false;
    // One code point at i of s: its value, and its length in UTF-16.
    auto at = [](const QString &s, qsizetype i, qsizetype end, int &len) -> char32_t {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < end && s[i + 1].isLowSurrogate()) {
            len = 2;
            return QChar::surrogateToUcs4(c, s[i + 1]);
        }
        len = 1;
        return c.unicode();
    };
    for (qsizetype i = 0; i < what.size();) {
        int la = 0;
        int lb = 0;
        const char32_t a = at(t, p + i, p + what.size(), la);
        const char32_t b = at(what, i, what.size(), lb);
        if (la != lb || QChar::toCaseFolded(a) != QChar::toCaseFolded(b))
            return false;
        i += la;
    }
    return true;
}

qsizetype firstFrom(const QString &t, const QString &what, qsizetype from)
{
    if (what.isEmpty())
        return -1;
    for (qsizetype p = from; p + what.size() <= t.size(); ++p) {
        if (matchesAt(t, p, what))
            return p;
    }
    return -1;
}

} // namespace

FUZZ_TARGET(data, size)
{
    using namespace kv::TextSearch;
    const QStringList in = fuzz::pieces(fuzz::text(data, size), 3);
    const QString what = in[0];
    const QString with = in[1];
    kv::PlainEditBuffer buf(in[2]);
    const QString t = buf.Text();
    auto show = [&] {
        fuzz::printText("search", what);
        fuzz::printText("replacement", with);
        fuzz::printText("document", t);
    };

    const int down = FindDown(t, what, 0);
    if (down >= 0)
        FUZZ_CHECK(SameText(QStringView(t).mid(down, what.size()), what), show());
    const int up = FindUp(t, what, int(t.size()));
    if (up >= 0)
        FUZZ_CHECK(up + what.size() <= t.size() && SameText(QStringView(t).mid(up, what.size()), what), show());
    FUZZ_CHECK((down < 0) == (up < 0), show());

    // Replace all from the top. Each hit is the first one from the caret,
    // and the whole equals replacing every occurrence from left to right
    // (a replacement holding line breaks may join them with the text
    // around it, so that one is only run).
    const QString paneWhat = crlf(what);
    const QString paneWith = crlf(with);
    const bool plainWith = !with.contains(QLatin1Char('\r')) && !with.contains(QLatin1Char('\n'));
    QString expected;
    qsizetype taken = 0;
    buf.setSelStart(0);
    int rounds = 0;
    for (;;) {
        const int caret = buf.SelStart() + buf.SelLength();
        const QString now = buf.Text();
        const bool found = FindNext(buf, what, Down);
        const qsizetype first = firstFrom(now, paneWhat, caret);
        FUZZ_CHECK((found ? qsizetype(buf.SelStart()) : -1) == first,
                   (show(), fuzz::printText("text", now),
                    std::fprintf(stderr, "caret %d, hit %d, first %lld\n", caret, found ? buf.SelStart() : -1,
                                 static_cast<long long>(first))));
        const qsizetype plainHit = firstFrom(t, paneWhat, taken);
        if (plainHit >= 0) {
            expected += QStringView(t).mid(taken, plainHit - taken);
            expected += paneWith;
            taken = plainHit + paneWhat.size();
        }
        if (!found)
            break;
        const int hit = buf.SelStart();
        // The hit is the search text in the pane's form (line breaks as CR LF).
        const int selected = buf.SelLength();
        const qsizetype sizeBefore = buf.Text().size();
        const int start = ReplaceSelection(buf, what, with);
        FUZZ_CHECK(start == hit, show());
        const qsizetype inserted = buf.Text().size() - sizeBefore + selected;
        FUZZ_CHECK(buf.SelStart() == start + inserted && buf.SelLength() == 0,
                   (show(), fuzz::printText("after replacing", buf.Text()),
                    std::fprintf(stderr, "replaced at %d, caret %d\n", start, buf.SelStart())));
        FUZZ_CHECK(++rounds <= t.size() + 1,
                   (show(), fuzz::printText("after replacing", buf.Text()),
                    std::fprintf(stderr, "replaced at %d, caret %d\n", start, buf.SelStart())));
    }

    expected += QStringView(t).mid(taken);
    if (plainWith)
        FUZZ_CHECK(buf.Text() == expected,
                   (show(), fuzz::printText("replaced", buf.Text()), fuzz::printText("expected", expected)));

    kv::PlainEditBuffer other(t);
    const QString target = kv::PlainEditBuffer(with + t + what).Text();
    kv::ReplaceChangedText(other, with + t + what);
    FUZZ_CHECK(other.Text() == target, (show(), fuzz::printText("written", other.Text())));
    return 0;
}
