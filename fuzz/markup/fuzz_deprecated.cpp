// The conversion of presentational markup, converting every occurrence
// (as a class, an ID or in place, as the input picks): a page whose style
// sheet was read to its end with nothing left open still is after the
// conversion, so no value written into it opens a string or comment; the
// text before the style element stays as it was; the text the page shows
// stays; a second run converts nothing.
// Input: one byte picking the answers, then the page.
#include "fuzzcheck.h"

#include "core/markup/deprecatedconverter.h"
#include "core/markup/deprecatedmarkup.h"

#include <QRegularExpression>

namespace {

class ConvertAll : public kv::DeprecatedUi
{
public:
    explicit ConvertAll(int mode) : m_mode(mode) {}
    void ShowDialog() override
    {
        if (++m_shown > 50) {
            mdlCSS::DeprecatedContinue = 0;
            return;
        }
        const int classId = m_mode % 3;
        kv::ConvertDeprecated(classId, classId == 0 ? QString() : QStringLiteral("c%1").arg(m_shown));
    }
    void UnloadDialog() override {}
    void OrderCss() override {}
    bool capped() const { return m_shown > 50; }

private:
    int m_mode;
    int m_shown = 0;
};

// The sheet of the first style element of the markup, read as the
// conversion reads it: "<stylex" is another element and a style tag inside
// a comment is none.
QString sheetOf(const QString &t)
{
    // The rules go into the head's style element: a "<style" before the
    // head (in an attribute value, say) is not the sheet written.
    const int head = std::max(kv::FindMarkupElement(t, u"head"), 0);
    const int s = kv::FindMarkupElement(t, u"style", head);
    if (s < 0 || s + 6 >= t.size())
        return t;
    // Its start tag ends before the first end tag, whatever quotes it holds
    // ("</style" and a blank, "/" or ">").
    const qsizetype e = kv::FindEndTag(t, QLatin1String("</style"), s);
    const int gt = e < 0 ? -1 : kv::FindTagEnd(t, s, int(e));
    if (gt < 0)
        return QString();
    return t.mid(gt + 1, e - gt - 1);
}

bool asciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
           || c == QLatin1Char('\f');
}

// The text a browser shows of a page: no tags, comments, declarations nor
// the text of style and script elements. `clean` is cleared when a tag,
// a quoted value or a comment is left open, where readers may part.
QString visibleText(const QString &t, bool &clean)
{
    QString out;
    const qsizetype n = t.size();
    // Behind the ">" of the tag whose "<" is at p, quoted values passed;
    // -1 when it is never closed.
    auto tagEnd = [&](qsizetype p) -> qsizetype {
        for (qsizetype i = p + 1; i < n; ++i) {
            if (t[i] == QLatin1Char('>'))
                return i + 1;
            if (t[i] != QLatin1Char('='))
                continue;
            qsizetype j = i + 1;
            while (j < n && blank(t[j]))
                ++j;
            if (j < n && (t[j] == QLatin1Char('"') || t[j] == QLatin1Char('\''))) {
                const qsizetype close = t.indexOf(t[j], j + 1);
                if (close < 0)
                    return -1;
                i = close;
            }
        }
        return -1;
    };
    qsizetype i = 0;
    while (i < n) {
        if (t[i] != QLatin1Char('<') || i + 1 >= n) {
            out += t[i++];
            continue;
        }
        if (t.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype close = t.indexOf(QLatin1String("-->"), i + 2);
            if (close < 0) {
                clean = false;
                break;
            }
            i = close + 3;
            continue;
        }
        const bool endTag = t[i + 1] == QLatin1Char('/') && i + 2 < n && asciiLetter(t[i + 2]);
        if (asciiLetter(t[i + 1]) || endTag) {
            // An end tag has no values: it ends at its ">".
            const qsizetype gt = endTag ? t.indexOf(QLatin1Char('>'), i) : -1;
            const qsizetype end = endTag ? (gt < 0 ? -1 : gt + 1) : tagEnd(i);
            if (end < 0) {
                clean = false;
                break;
            }
            qsizetype name = i + 1;
            while (name < end - 1 && !blank(t[name]) && t[name] != QLatin1Char('/') && t[name] != QLatin1Char('>'))
                ++name;
            const QString element = t.mid(i + 1, name - i - 1).toLower();
            i = end;
            if (element == QLatin1String("style") || element == QLatin1String("script")) {
                // Its end tag's name ends at a blank, "/" or ">": "</style\0"
                // is text of the element.
                const QString endTag = QLatin1String("</") + element;
                qsizetype close = t.indexOf(endTag, i, Qt::CaseInsensitive);
                while (close >= 0 && close + endTag.size() < n) {
                    const QChar c = t[close + endTag.size()];
                    if (blank(c) || c == QLatin1Char('/') || c == QLatin1Char('>'))
                        break;
                    close = t.indexOf(endTag, close + 1, Qt::CaseInsensitive);
                }
                if (close >= 0 && close + endTag.size() >= n)
                    close = -1;
                if (close < 0) {
                    clean = false;
                    break;
                }
                i = close;
            }
            continue;
        }
        if (t[i + 1] == QLatin1Char('!') || t[i + 1] == QLatin1Char('?') || t[i + 1] == QLatin1Char('/')) {
            const qsizetype close = t.indexOf(QLatin1Char('>'), i);
            if (close < 0) {
                clean = false;
                break;
            }
            i = close + 1;
            continue;
        }
        out += t[i++];
    }
    return out;
}

// Whether a start tag names an attribute twice (or once more inside a
// value): the conversion takes one of them per run, and a browser reads
// only the first.
bool repeatsAttribute(const QString &t)
{
    static const QRegularExpression tag(QStringLiteral("<[A-Za-z][^>]*>"));
    static const QRegularExpression name(QStringLiteral("\\s([A-Za-z-]+)\\s*="));
    for (auto m = tag.globalMatch(t); m.hasNext();) {
        QStringList seen;
        for (auto a = name.globalMatch(m.next().captured()); a.hasNext();) {
            const QString n = a.next().captured(1).toLower();
            if (seen.contains(n))
                return true;
            seen << n;
        }
    }
    return false;
}

} // namespace

FUZZ_TARGET(data, size)
{
    if (size < 1)
        return 0;
    fuzz::quietState();
    const QString t = kv::toCrlf(fuzz::text(data + 1, size - 1));
    auto show = [&] { fuzz::printText("page", t); std::fprintf(stderr, "answers %d\n", data[0] % 3); };
    kv::PlainEditBuffer buf(t);
    mdlCSS::rtxDesign = &buf;
    mdlCSS::DocKind = 0;
    ConvertAll ui(data[0]);
    try {
        kv::DeprecatedConverter(ui).ExecDeprecated();
    } catch (const std::exception &) {
    }
    mdlCSS::rtxDesign = nullptr;
    const QString after = buf.Text();
    if (after == t)
        return 0;

    // What the page shows stays: only tags and the style sheet change.
    bool clean = true;
    const QString shown = visibleText(t, clean);
    if (clean) {
        const QString shownAfter = visibleText(after, clean);
        FUZZ_CHECK(shownAfter == shown, (show(), fuzz::printText("converted", after),
                                         fuzz::printText("shown before", shown),
                                         fuzz::printText("shown after", shownAfter)));
    }
    // A second run finds nothing more to convert. The body row converts
    // one body start tag per run, and one attribute of a name per tag, so
    // pages with two body tags or an attribute named twice are left out.
    if (!ui.capped() && t.count(QLatin1String("<body"), Qt::CaseInsensitive) < 2 && !repeatsAttribute(t)) {
        fuzz::quietState();
        kv::PlainEditBuffer again(after);
        mdlCSS::rtxDesign = &again;
        mdlCSS::DocKind = 0;
        ConvertAll ui2(data[0]);
        try {
            kv::DeprecatedConverter(ui2).ExecDeprecated();
        } catch (const std::exception &) {
        }
        mdlCSS::rtxDesign = nullptr;
        FUZZ_CHECK(again.Text() == after || ui2.capped(),
                   (show(), fuzz::printText("converted", after), fuzz::printText("converted again", again.Text())));
    }
    const qsizetype style = t.indexOf(QLatin1String("<style"), 0, Qt::CaseInsensitive);
    const qsizetype body = t.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (style < 0 || body < style)
        return 0;
    FUZZ_CHECK(after.startsWith(QStringView(t).left(style)), (show(), fuzz::printText("converted", after)));
    if (fuzz::sheetIsClosed(sheetOf(t)))
        FUZZ_CHECK(fuzz::sheetIsClosed(sheetOf(after)),
                   (show(), fuzz::printText("converted", after), fuzz::printText("style sheet", sheetOf(after))));
    return 0;
}
