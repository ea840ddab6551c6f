#include "core/css/styleblock.h"

#include "core/css/csslink.h"
#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/common/kverror.h"
#include "core/common/mdlcss.h"
#include "core/encoding/modkanjicodeconvert.h"
#include "core/common/msgbox.h"
#include "core/common/plaintext.h"
#include "core/css/stylescanner.h"
#include "core/text/tagscan.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>

namespace kv {

namespace {

const Qt::CaseSensitivity CI = Qt::CaseInsensitive;

struct Region
{
    bool ok = false;
    int start = 0;
    int end = 0;
};

// Puts text on the one line of the work area: line breaks out, tabs and
// ideographic spaces as blanks (or out). What CSS reads apart stays apart:
// a string's escaped line break, which only continues it, goes with its
// backslash; where text is dropped after a backslash (which escapes no line
// break) or between a "/" and a "*", a blank keeps them from joining into
// an escape or a comment.
class OneLine
{
public:
    explicit OneLine(QChar *d, bool removeTabs = false) : m_begin(d), m_d(d), m_removeTabs(removeTabs) {}

    QChar *end() const { return m_d; }

    // Text read apart from what follows is dropped here: a line break, a
    // comment or an at-rule.
    void gap() { m_gap = m_d > m_begin; }

    void put(QChar c)
    {
        // Most characters of a sheet: none of the ones below, no gap before.
        if (c.unicode() > u'\r' && c.unicode() != 0x3000 && !m_gap) {
            *m_d++ = c;
            return;
        }
        putOther(c);
    }

    // A unit the scanner reads whole (a string, an escape, a url( token).
    void putUnit(QStringView v, int from, int to)
    {
        const bool string = v[from] == QLatin1Char('"') || v[from] == QLatin1Char('\'');
        for (int k = from; k < to; ++k) {
            if (string && v[k] == QLatin1Char('\\') && k + 1 < to && isBreak(v[k + 1])) {
                k += v[k + 1] == QLatin1Char('\r') && k + 2 < to && v[k + 2] == QLatin1Char('\n') ? 2 : 1;
                continue;
            }
            put(v[k]);
        }
    }

    // Ends a string left open, whose line break ends it. A backslash left
    // at its end escapes nothing: the quote would not close it.
    void close(QChar quote)
    {
        if (backslashesBefore(m_d) % 2 == 1)
            --m_d;
        *m_d++ = quote;
    }

private:
    void putOther(QChar c)
    {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            gap();
            return;
        }
        if (c == QLatin1Char('\t') || c.unicode() == 0x3000) {
            if (m_removeTabs) {
                gap();
                return;
            }
            c = QLatin1Char(' ');
        }
        if (m_gap) {
            m_gap = false;
            if (joins(c))
                *m_d++ = QLatin1Char(' ');
        }
        *m_d++ = c;
    }

    static bool isBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

    // Backslashes right before p: an odd run ends in one that escapes what follows.
    int backslashesBefore(const QChar *p) const
    {
        int n = 0;
        while (p > m_begin && p[-1] == QLatin1Char('\\')) {
            --p;
            ++n;
        }
        return n;
    }

    bool joins(QChar next) const
    {
        if (backslashesBefore(m_d) % 2 == 1)
            return true;
        return next == QLatin1Char('*') && m_d[-1] == QLatin1Char('/') && backslashesBefore(m_d - 1) % 2 == 0;
    }

    QChar *const m_begin;
    QChar *m_d;
    bool m_removeTabs;
    bool m_gap = false;
};

// Text on one line (see OneLine), comments kept as text, blanks trimmed.
QString oneLine(QStringView s, bool removeTabs)
{
    QString out;
    out.resize(s.size());
    OneLine w(out.data(), removeTabs);
    const int to = int(s.size());
    int i = 0;
    while (i < to) {
        const QChar c = s[i];
        bool unclosed = false;
        bool comment = false;
        const int e = StyleScanner::mayStartUnit(c) ? StyleScanner::unitEnd(s, i, to, &unclosed, &comment) : -1;
        if (e >= 0 && !comment) {
            w.putUnit(s, i, e);
            i = e;
            continue;
        }
        w.put(c);
        ++i;
    }
    out.resize(w.end() - out.constData());
    return TrimBlanks(out);
}

// Line breaks, tabs and ideographic spaces removed, blanks trimmed.
QString normalizeRemoving(QStringView s)
{
    return oneLine(s, true);
}

// As the work area writes it: line breaks removed, tabs and ideographic
// spaces as blanks, blanks trimmed.
QString normalizeAsWorkArea(QStringView s)
{
    return oneLine(s, false);
}

// A name of the document matches the name a caller asks for, either as the
// document has it or as the work area (and so the style tree) shows it.
bool sameName(const QString &raw, const QString &upperArg)
{
    // Selectors are ASCII almost always: both forms are then compared
    // without building the two upper-cased copies for every rule of a sheet.
    QVarLengthArray<char16_t, 256> removing;
    QVarLengthArray<char16_t, 256> asArea;
    bool tab = false;
    bool ascii = true;
    // A backslash (an escape, a string continued) or a slash next to a
    // dropped line break or tab is read as the one line reads it.
    bool dropped = false;
    bool joinable = false;
    for (QChar c : raw) {
        char16_t u = c.unicode();
        if (u >= 0x80) {
            ascii = false;
            break;
        }
        if (u == u'\r' || u == u'\n') {
            dropped = true;
            continue;
        }
        if (u >= u'a' && u <= u'z')
            u -= u'a' - u'A';
        joinable = joinable || u == u'\\' || u == u'/';
        if (u == u'\t') {
            tab = true;
            dropped = true;
            asArea.append(u' ');
            continue;
        }
        removing.append(u);
        asArea.append(u);
    }
    if (!ascii || (dropped && joinable)) {
        return normalizeRemoving(raw).toUpper() == upperArg
               || normalizeAsWorkArea(raw).toUpper() == upperArg;
    }
    auto equalTrimmed = [&upperArg](const QVarLengthArray<char16_t, 256> &a) {
        qsizetype from = 0;
        qsizetype to = a.size();
        while (from < to && a[from] == u' ')
            ++from;
        while (to > from && a[to - 1] == u' ')
            --to;
        return QStringView(a.constData() + from, to - from) == QStringView(upperArg);
    };
    return equalTrimmed(removing) || (tab && equalTrimmed(asArea));
}

// A property name of the document matches the name a caller asks for:
// custom properties exactly, others ignoring letter case.
bool sameProperty(const QString &raw, const QString &property, const QString &upperProperty)
{
    if (StyleScanner::isCustomProperty(property))
        return normalizeRemoving(raw) == property || normalizeAsWorkArea(raw) == property;
    return sameName(raw, upperProperty);
}

// How a property is keyed: custom properties as written, others lower-cased.
QString propertyKey(const QString &name)
{
    return StyleScanner::isCustomProperty(name) ? name : name.toLower();
}

// Where the rules of a style element's text t[from, end) begin: behind the
// "<!--" opened in it (behind the whole of "<!-->" or "<!--->", which hide
// nothing), else at `from`.
int rulesStart(QStringView t, int from, int end)
{
    const int c = IndexOfNoCase(t.left(end), QLatin1String("<!--"), from);
    if (c < 0 || c + 4 > end)
        return from;
    int start = c + 4;
    if (t.mid(start, 1) == QLatin1String(">"))
        start += 1;
    else if (t.mid(start, 2) == QLatin1String("->"))
        start += 2;
    return qMin(start, end);
}

// The part of the buffer's text t that holds the rules.
Region styleRegion(const EditBuffer &ed, const QString &t)
{
    Region r;
    if (mdlCSS::DocKind != 0) {
        r.ok = true;
        r.end = int(t.size());
        return r;
    }
    // The head as the work area and the new-rule place read it.
    const HeadTags head = FindHeadTags(ed);
    const int h = head.open;
    int he = head.close;
    if (h < 0 || he < h)
        return r;
    he += 7;
    const int s = FindStyleStartTag(t, h, he);
    if (s < 0)
        return r;
    int se = LastIndexOfNoCase(t, QLatin1String("</STYLE>"), he - 8);
    if (se < s)
        return r;
    se += 8;
    // Only a comment opened inside the style element counts, as in the
    // work area.
    const int gt = FindTagEnd(t, s);
    if (gt < 0 || gt >= se)
        return r;
    r.start = rulesStart(t, gt + 1, se);
    r.end = se;
    r.ok = true;
    return r;
}

// The closed rule of the selector (its occurrence-th match) in the region.
bool findRule(const QString &t, const Region &rg, const QString &selector, int occurrence,
              StyleRuleSpan &out)
{
    const QString up = selector.toUpper();
    StyleScanner sc(t, rg.start, rg.end);
    StyleRuleSpan r;
    int n = 0;
    while (sc.nextRule(r)) {
        if (sameName(r.selector, up) && ++n >= occurrence) {
            if (r.close < 0)
                return false;
            out = r;
            return true;
        }
        DoEvents();
    }
    return false;
}

// Finds the rule in the style region of the buffer's text t and puts the
// caret at its start.
bool selectRule(EditBuffer &ed, const QString &t, const QString &selector, int occurrence, StyleRuleSpan &r)
{
    const Region rg = styleRegion(ed, t);
    if (!rg.ok || !findRule(t, rg, selector, occurrence, r))
        return false;
    ed.setSelStart(r.start);
    return true;
}

// Where the text left open at the end of t[from, to) begins (a rule,
// at-rule, string, comment, url( or bracket never closed, or a selector no
// "{" follows); -1 when there is none. A rule written after it would be
// swallowed by it.
int openTailIn(QStringView t, int from, int to)
{
    StyleScanner sc(t, from, to);
    StyleRuleSpan r;
    while (sc.nextRule(r)) {
        // An unclosed rule runs to the end: it is the last one.
        if (r.close < 0)
            return sc.openTail() >= 0 ? qMin(sc.openTail(), r.start) : r.start;
    }
    int tail = sc.openTail();
    auto earliest = [&tail](int at) {
        if (at >= 0 && (tail < 0 || at < tail))
            tail = at;
    };
    earliest(sc.unfinishedSelector());
    // A statement without its ";" runs to the end as well.
    for (const StyleAtRuleSpan &a : sc.atRules()) {
        if (a.unclosed || (!a.block && !a.semicolon))
            earliest(a.start);
    }
    return tail;
}

// Puts a line break at the start of the open tail and the caret before it,
// on a line of its own: what runs to the end stays at the end, and the new
// rule is not swallowed by it.
void placeBeforeTail(EditBuffer &ed, const QString &t, int tail, QString arg)
{
    QString before = t.left(tail);
    if (!before.isEmpty() && !before.endsWith(QLatin1Char('\n')))
        before += kCrLf;
    ed.setText(before + arg + t.mid(tail));
    ed.setSelStart(int(before.size()));
    ed.setSelLength(0);
}

// Whether a comment or style element opened in the markup before `at` is
// never closed, or a start tag there is not whole (its ">" or a quote
// comes later): the "-->", "</style>", ">" or quotes of a style element
// written at `at` would close it and change how the text after it reads.
bool openBefore(QStringView t, int at)
{
    const int c = FindLastMarkupTag(t, u"!--", 0, at);
    if (c >= 0 && t.indexOf(QLatin1String("-->"), c + 2) < 0)
        return true;
    // Nor may it land inside a tag or declaration.
    if (FindOpenMarkup(t, at) >= 0)
        return true;
    for (QStringView name : {QStringView(u"style"), QStringView(u"script")}) {
        const QLatin1String endTag = name == u"style" ? QLatin1String("</style") : QLatin1String("</script");
        int from = 0;
        for (int p = FindMarkupElement(t, name, 0, at); p >= 0; p = FindMarkupElement(t, name, from, at)) {
            // Every start tag before `at` is whole (see above).
            const int gt = FindTagEnd(t, p, at);
            if (gt < 0)
                return true;
            const int close = FindEndTag(t, endTag, gt + 1);
            if (name == u"style" && close < 0)
                return true;
            // The element's text is no markup: a "<!--" in it hides no tag
            // after the element.
            from = close >= 0 ? close : gt + 1;
        }
    }
    return false;
}

QString charsetOfCodeType()
{
    const QString name = CharsetOfCodeType(mdlCSS::CodeType);
    return name.isEmpty() ? QStringLiteral("Shift_JIS") : name;
}

// Parsed work area for the value lookup, kept while the work area is the same.
struct ValueCache
{
    bool valid = false;
    QString area;
    QHash<QString, QString> values; // upper selector, NUL, lower property
};

ValueCache &valueCache()
{
    static ValueCache c;
    return c;
}

QString valueKey(const QString &upperSelector, const QString &lowerProperty)
{
    return upperSelector + QChar(0) + lowerProperty;
}

void buildValueCache(ValueCache &c, const QString &area)
{
    c.area = area;
    c.values.clear();
    // Room for every declaration at once (each has its ":"): growing a
    // table of a large sheet step by step hashes every key again each time.
    c.values.reserve(area.count(QLatin1Char(':')));
    c.valid = true;
    StyleScanner sc(area);
    StyleRuleSpan r;
    // The names of one rule: a few, so a list does better than a hash set up per rule.
    struct RuleNames
    {
        std::vector<QString> names;
        bool contains(const QString &s) const { return std::find(names.begin(), names.end(), s) != names.end(); }
        void insert(const QString &s) { names.push_back(s); }
        void clear() { names.clear(); }
    } seen;
    while (sc.nextRule(r)) {
        if (r.close < 0)
            break;
        const QString sel = TrimBlanks(r.selector).toUpper();
        seen.clear();
        for (const StyleDeclSpan &d : StyleScanner::declarations(area, r.open + 1, r.close)) {
            const QString prop = propertyKey(TrimBlanks(d.name));
            // Inside one rule the first declaration counts.
            if (seen.contains(prop))
                continue;
            seen.insert(prop);
            c.values.insert(valueKey(sel, prop),
                            StyleScanner::trimmedBlanks(StyleScanner::withoutComments(area, d.colon + 1, d.end))
                                .toString());
        }
    }
}

// The last style start tag of the markup before `end`, or -1.
int lastStyleStartTag(QStringView t, int end)
{
    int last = -1;
    for (int p = FindStyleStartTag(t, 0, end); p >= 0;) {
        last = p;
        // The markup goes on behind the element's text.
        const int gt = FindTagEnd(t, p, end);
        if (gt < 0)
            break;
        const int close = FindEndTag(t, QLatin1String("</style"), gt + 1, end);
        p = FindStyleStartTag(t, close >= 0 ? close : gt + 1, end);
    }
    return last;
}

} // namespace

HeadTags FindHeadTags(QStringView t)
{
    HeadTags r;
    r.open = FindMarkupElement(t, u"head");
    r.close = FindLastMarkupTag(t, u"/head>");
    return r;
}

HeadTags FindHeadTags(const EditBuffer &ed)
{
    struct Scanned
    {
        quint64 buffer = 0;
        quint64 revision = 0;
        HeadTags tags;
    };
    static Scanned last;
    if (last.buffer != ed.Id() || last.revision != ed.Revision()) {
        last.buffer = 0;
        last.tags = FindHeadTags(ed.Text());
        last.revision = ed.Revision();
        last.buffer = ed.Id();
    }
    return last.tags;
}

int FindStyleStartTag(QStringView t, int from, int to)
{
    const int p = FindMarkupElement(t, u"style", from, to);
    return p >= 0 && p + 6 < to ? p : -1;
}

bool SetStyleTag()
{
    return mdlCSS::rtxDesign ? SetStyleTag(*mdlCSS::rtxDesign) : false;
}

bool SetStyleTag(EditBuffer &buffer)
{
    EditBuffer *ed = &buffer;
    try {
        const QString t = ed->Text();
        const QString dq = QStringLiteral("\"");
        QString before;
        QString after;
        QString tail;
        // Tags in comments, scripts and style text ("/* page background
        // for <body> */") are no tags of the document.
        const int body = FindMarkupElement(t, u"body");
        if (body < 0) {
            // Never replace the document: without a body the style goes
            // into an existing head, and without both nothing is written.
            const int h = FindMarkupElement(t, u"head");
            if (h < 0 || FindMarkupTag(t, u"/head>", h) < 0) {
                MsgBox(QStringLiteral("BODYタグが見つかりません."), vbCritical,
                       QStringLiteral("構文チェック"));
                return false;
            }
            before = t;
        } else {
            before = t.left(body);
            after = t.mid(body);
        }
        const int head = FindMarkupElement(before, u"head");
        // A style element written after a comment or style element left
        // open would close it: the document is left as it is.
        int at = int(before.size());
        const int headEnd = head >= 0 ? FindLastMarkupTag(before, u"/head>", head) : -1;
        if (headEnd >= 0)
            at = headEnd;
        // Nor is a "</head>" written into a start tag left open there: the
        // tag would swallow it, and every finish would write it again.
        const bool newStyle = head < 0 || FindStyleStartTag(before, head, at) < 0;
        if ((newStyle && openBefore(t, at)) || (headEnd < 0 && FindOpenMarkup(t, at) >= 0)) {
            MsgBox(QStringLiteral("BODYタグが見つかりません."), vbCritical, QStringLiteral("構文チェック"));
            return false;
        }
        // Whether anything is written: a head that already holds a closed
        // style element is left as it is, and only the caret moves.
        bool inserted = true;
        if (head < 0) {
            before += QStringLiteral("<head>") + kCrLf + QStringLiteral("<title>無題</title>") + kCrLf
                      + QStringLiteral("<meta http-equiv=") + dq + QStringLiteral("Content-Type") + dq
                      + QStringLiteral(" content=") + dq + QStringLiteral("text/html; charset=")
                      + charsetOfCodeType() + dq + QStringLiteral(">") + kCrLf
                      + QStringLiteral("<meta http-equiv=") + dq + QStringLiteral("Content-Style-Type")
                      + dq + QStringLiteral(" content=") + dq + QStringLiteral("text/css") + dq
                      + QStringLiteral(">") + kCrLf + QStringLiteral("<style type=") + dq
                      + QStringLiteral("text/css") + dq + QStringLiteral(">") + kCrLf
                      + QStringLiteral("<!--") + kCrLf;
            tail = kCrLf + QStringLiteral("-->") + kCrLf + QStringLiteral("</style>") + kCrLf
                   + QStringLiteral("</head>") + kCrLf;
        } else {
            if (headEnd >= 0) {
                tail = before.mid(headEnd);
                before.truncate(headEnd);
            } else {
                tail = QStringLiteral("</head>") + kCrLf;
            }
            if (FindStyleStartTag(before, head, int(before.size())) < 0) {
                before += QStringLiteral("<style type=") + dq + QStringLiteral("text/css") + dq
                          + QStringLiteral(">") + kCrLf + QStringLiteral("<!--") + kCrLf;
                tail = kCrLf + QStringLiteral("-->") + kCrLf + QStringLiteral("</style>") + kCrLf + tail;
            } else {
                // Only an end tag after the head's style start tag closes it.
                const int ss = FindStyleStartTag(before, head, int(before.size()));
                const int se = int(before.lastIndexOf(QLatin1String("</style>"), -1, CI));
                if (se > ss) {
                    tail = before.mid(se) + tail;
                    before.truncate(se);
                    inserted = headEnd < 0;
                } else {
                    // The end tag written would close a style element or
                    // comment left open before the head's instead, or land
                    // inside the head's start tag, whose quote is left open.
                    const int gt = FindTagEnd(t, ss);
                    if (openBefore(t, ss) || gt < 0 || gt >= at
                        || FindTagEnd(t.left(at) + QStringLiteral("\"'>"), ss) != gt) {
                        MsgBox(QStringLiteral("BODYタグが見つかりません."), vbCritical, QStringLiteral("構文チェック"));
                        return false;
                    }
                    tail = QStringLiteral("</style>") + kCrLf + tail;
                }
            }
        }
        // The rules go before the last "</style>" of the head up to its
        // last "</head>": a head closed again after the body would take
        // them elsewhere at every finish.
        const QString text = inserted ? before + tail + after : t;
        const int styleEnd = int(before.size() + tail.indexOf(QLatin1String("</style>"), 0, CI));
        const int he = inserted ? FindHeadTags(QStringView(text)).close : FindHeadTags(*ed).close;
        if (he < 8 || LastIndexOfNoCase(text, QLatin1String("</style>"), he - 8) != styleEnd) {
            MsgBox(QStringLiteral("HEADタグが閉じられていません."), vbCritical, QStringLiteral("構文チェック"));
            return false;
        }
        // Nor do rules go into a style start tag that has no ">" before them,
        // nor into any other start tag left open before them.
        const int st = lastStyleStartTag(text, styleEnd);
        const int gt = st < 0 ? -1 : FindTagEnd(text, st);
        if (gt < 0 || gt >= int(before.size())) {
            MsgBox(QStringLiteral("STYLEタグが閉じられていません."), vbCritical, QStringLiteral("構文チェック"));
            return false;
        }
        if (FindOpenMarkup(text, int(before.size())) >= 0) {
            MsgBox(QStringLiteral("BODYタグが見つかりません."), vbCritical, QStringLiteral("構文チェック"));
            return false;
        }
        if (inserted)
            ed->setText(text);
        ed->setSelStart(int(before.size()));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

int SelectCssRule(const QString &selector, int occurrence)
{
    return mdlCSS::rtxDesign ? SelectCssRule(*mdlCSS::rtxDesign, selector, occurrence) : 0;
}

int SelectCssRule(EditBuffer &buffer, const QString &selector, int occurrence)
{
    try {
        StyleRuleSpan r;
        if (!selectRule(buffer, buffer.Text(), selector, occurrence, r))
            return 0;
        buffer.setSelLength(r.close - r.start + 1);
        return 1;
    } catch (const std::exception &) {
        return 0;
    }
}

void SetNewRulePos(const QString &text)
{
    if (mdlCSS::rtxDesign)
        SetNewRulePos(*mdlCSS::rtxDesign, text);
}

void SetNewRulePos(EditBuffer &buffer, const QString &text)
{
    EditBuffer *ed = &buffer;
    try {
        const QString t = ed->Text();
        if (mdlCSS::DocKind != 0) {
            const int tail = openTailIn(t, 0, int(t.size()));
            if (tail >= 0) {
                placeBeforeTail(*ed, t, tail, kCrLf);
                return;
            }
            ed->setText(t + kCrLf);
            ed->setSelStart(int(t.size()) + 2);
            ed->setSelLength(0);
            return;
        }
        const int he = FindHeadTags(*ed).close;
        if (he < 8)
            return;
        const int se = LastIndexOfNoCase(t, QLatin1String("</STYLE>"), he - 8);
        if (se < 0)
            return;
        // Only a "-->" of the last style element itself counts.
        const int st = lastStyleStartTag(t, se);
        int split = se;
        int tail = -1;
        QString before;
        if (st >= 0) {
            const int gt = FindTagEnd(t, st);
            const int cm = se >= 3 ? int(t.lastIndexOf(QLatin1String("-->"), se - 3)) : -1;
            if (gt >= 0 && cm >= rulesStart(t, gt + 1, se))
                split = cm;
            // Text left open where the rules are read from would swallow
            // the new rule as well.
            const Region rg = styleRegion(*ed, t);
            const int from = rg.ok ? rg.start : gt + 1;
            if (gt >= 0 && from < split)
                tail = openTailIn(t, from, split);
        }
        QString arg = text;
        if (arg.endsWith(kCrLf + kCrLf))
            arg.chop(2);
        arg.replace(kCrLf + kCrLf, kCrLf);
        arg += kCrLf;
        if (tail >= 0) {
            placeBeforeTail(*ed, t, tail, arg);
            return;
        }
        before = t.left(split);
        if (split != se && before.endsWith(kCrLf + kCrLf))
            before.chop(2);
        ed->setText(before + arg + t.mid(split));
        ed->setSelStart(int(before.size()));
        ed->setSelLength(0);
    } catch (const std::exception &) {
    }
}

QString GetRuleProperties(const QString &selector)
{
    return mdlCSS::rtxDesign ? GetRuleProperties(*mdlCSS::rtxDesign, selector) : QString();
}

QString GetRuleProperties(EditBuffer &buffer, const QString &selector)
{
    EditBuffer *ed = &buffer;
    try {
        SelectCssRule(buffer, selector);
        const QString s = ed->SelText();
        if (s.isEmpty())
            return QString();
        // The declarations follow the first "{" (the whole selection when
        // the author selected declarations only) up to the "}".
        StyleScanner sc(s);
        StyleRuleSpan r;
        int from = 0;
        int to = int(s.size());
        if (sc.nextRule(r)) {
            from = r.open + 1;
            if (r.close >= 0)
                to = r.close;
        }
        QString result;
        for (const StyleDeclSpan &d : StyleScanner::declarations(s, from, to)) {
            QString name = d.name;
            name.remove(QLatin1Char('\r'));
            name.remove(QLatin1Char('\n'));
            name.remove(QLatin1Char('\t'));
            name.remove(QLatin1Char(' '));
            // An ideographic space is a blank to the work area and the
            // lookup, so it goes with the others.
            name.remove(QChar(0x3000));
            result += name + QLatin1Char(',');
            DoEvents();
        }
        return result;
    } catch (const std::exception &) {
        return QString();
    }
}

int SelectCssProperty(const QString &selector, const QString &property, int ruleOccurrence,
                      int propertyOccurrence)
{
    return mdlCSS::rtxDesign ? SelectCssProperty(*mdlCSS::rtxDesign, selector, property,
                                                 ruleOccurrence, propertyOccurrence)
                             : 0;
}

int SelectCssProperty(EditBuffer &buffer, const QString &selector, const QString &property,
                      int ruleOccurrence, int propertyOccurrence)
{
    EditBuffer *ed = &buffer;
    try {
        const QString t = ed->Text();
        StyleRuleSpan r;
        if (!selectRule(buffer, t, selector, ruleOccurrence, r))
            return 0;
        ed->setSelLength(r.close - r.start);
        const QString up = property.toUpper();
        int n = 0;
        int examined = r.open + 1;
        for (const StyleDeclSpan &d : StyleScanner::declarations(t, r.open + 1, r.close)) {
            const int end = d.semicolon ? d.end + 1 : d.end;
            if (sameProperty(d.name, property, up) && ++n >= propertyOccurrence) {
                ed->setSelStart(d.start);
                ed->setSelLength(end - d.start);
                return 1;
            }
            examined = end;
            DoEvents();
        }
        ed->setSelStart(examined);
        return 0;
    } catch (const std::exception &) {
        return 0;
    }
}

int GetSelValue(QString &value, QString &priority)
{
    if (mdlCSS::rtxDesign)
        return GetSelValue(*mdlCSS::rtxDesign, value, priority);
    value.clear();
    priority.clear();
    return 0;
}

int GetSelValue(const EditBuffer &buffer, QString &value, QString &priority)
{
    value.clear();
    priority.clear();
    const EditBuffer *ed = &buffer;
    try {
        QString s = ed->SelText();
        if (s.isEmpty())
            return 0;
        if (s.endsWith(QLatin1Char(';')))
            s.chop(1);
        const int colon = int(s.indexOf(QLatin1Char(':')));
        // Blanks only: a no-break space is part of the value.
        QString part = StyleScanner::trimmedBlanks(colon >= 0 ? QStringView(s).mid(colon + 1) : QStringView(s))
                           .toString();
        // Only a trailing "!" + "important" is a priority.
        if (part.endsWith(QLatin1String("important"), CI)) {
            int j = int(part.size()) - 10;
            while (j >= 0 && (StyleScanner::isSpace(part[j]) || part[j] == QLatin1Char('\f')))
                --j;
            if (j >= 0 && part[j] == QLatin1Char('!')) {
                priority = part.mid(j);
                part = StyleScanner::trimmedBlanks(QStringView(part).left(j)).toString();
            }
        }
        value = part;
        return 1;
    } catch (const std::exception &) {
        value.clear();
        priority.clear();
        return 0;
    }
}

QString GetCssValue(const QString &selector, const QString &property)
{
    return GetCssValue(mdlCSS::CssWorkArea, selector, property);
}

QString GetCssValue(const QString &area, const QString &selector, const QString &property)
{
    try {
        ValueCache &c = valueCache();
        const bool same = c.valid && c.area.size() == area.size()
                          && (c.area.constData() == area.constData() || c.area == area);
        if (!same)
            buildValueCache(c, area);
        const QString key = propertyKey(property);
        QString v = c.values.value(valueKey(selector.toUpper(), key));
        if (v.endsWith(QLatin1Char('}')) && !StyleScanner::isCustomProperty(property))
            v.chop(1);
        return v;
    } catch (const std::exception &) {
        return QString();
    }
}

void GetCssWorkArea()
{
    if (mdlCSS::rtxDesign) {
        GetCssWorkArea(*mdlCSS::rtxDesign);
        return;
    }
    mdlCSS::CssWorkArea.clear();
}

namespace {
// The work area last built, and from what: a command that builds it right
// after another (opening a file, then its style tree) finds it ready.
struct BuiltWorkArea
{
    quint64 buffer = 0;
    quint64 revision = 0;
    int docKind = -1;
    QString area;
};
BuiltWorkArea &lastBuilt()
{
    static BuiltWorkArea b;
    return b;
}
QString &workAreaBuffer()
{
    static QString b;
    return b;
}
} // namespace

void GetCssWorkArea(EditBuffer &buffer)
{
    BuiltWorkArea &last = lastBuilt();
    if (last.buffer == buffer.Id() && last.revision == buffer.Revision() && last.docKind == mdlCSS::DocKind
        && !last.area.isEmpty() && mdlCSS::CssWorkArea == last.area) {
        buffer.setSelStart(0);
        return;
    }
    last.buffer = 0;
    try {
        mdlCSS::CssWorkArea.clear();
        EditBuffer *ed = &buffer;
        ed->setSelStart(0);
        const QString t = ed->Text();
        int from = 0;
        int to = int(t.size());
        if (mdlCSS::DocKind == 0) {
            const HeadTags head = FindHeadTags(*ed);
            const int h = head.open;
            if (h < 0)
                return;
            int he = head.close;
            if (he < h)
                return;
            he += 7;
            const int s = FindStyleStartTag(t, h, he);
            if (s < 0)
                return;
            int se = LastIndexOfNoCase(t, QLatin1String("</STYLE>"), he - 8);
            if (se < s) {
                MsgBox(QStringLiteral("STYLEタグが閉じられていません."), vbCritical,
                       QStringLiteral("構文チェック"));
                return;
            }
            se += 8;
            // The rules begin behind the start tag's ">", not one in its
            // attribute values.
            const int gt = FindTagEnd(t, s);
            if (gt < 0 || gt >= se)
                return;
            from = gt + 1;
            // Only a comment opened inside the style element counts.
            from = rulesStart(t, from, se);
            to = se;
        } else if (mdlCSS::DocKind != 1) {
            return;
        }

        // Comments and at-rules out, one line: line breaks removed, tabs and
        // ideographic spaces as blanks. Written into the buffer of the last
        // build, which the shared state and the cache let go of first, so a
        // rebuild allocates nothing while the sheet does not grow.
        // A build started from the events of another one writes a string
        // of its own.
        static bool building = false;
        QString fresh;
        QString &out = building ? fresh : workAreaBuffer();
        struct Building
        {
            bool &flag;
            bool outer;
            ~Building()
            {
                if (outer)
                    flag = false;
            }
        } guard{building, !building};
        building = true;
        last.area.clear();
        if (out.capacity() > 4 * qsizetype(to - from) + 4096)
            out = QString();
        out.resize(to - from + 1);
        OneLine w(out.data());
        const QStringView v(t);
        // Closers of the open brackets: an "@" is an at-rule only outside them.
        QVarLengthArray<QChar, 16> open;
        int i = from;
        while (i < to) {
            const QChar c = v[i];
            bool comment = false;
            bool unclosed = false;
            const int e = StyleScanner::mayStartUnit(c) ? StyleScanner::unitEnd(v, i, to, &unclosed, &comment)
                                                        : -1;
            if (e >= 0) {
                if (comment) {
                    w.gap();
                } else {
                    w.putUnit(v, i, e);
                    // A string left open ends at its line break; on the one
                    // line of the work area it would run on to the end.
                    // The line break it stops at is dropped, so the one
                    // spare place of the buffer is always enough. A form
                    // feed stays and ends it again: nothing to add.
                    if (unclosed && (c == QLatin1Char('"') || c == QLatin1Char('\''))
                        && (e == to || v[e] != QLatin1Char('\f')) && w.end() - out.constData() < out.size())
                        w.close(c);
                }
                i = e;
                continue;
            }
            if (c == QLatin1Char('@') && open.isEmpty()) {
                bool block = false;
                bool semicolon = false;
                i = StyleScanner::atRuleEnd(v, i, to, &block, &semicolon);
                w.gap();
                continue;
            }
            if (c == QLatin1Char('{')) {
                open.append(QLatin1Char('}'));
            } else if (c == QLatin1Char('(')) {
                open.append(QLatin1Char(')'));
            } else if (c == QLatin1Char('[')) {
                open.append(QLatin1Char(']'));
            } else if (!open.isEmpty() && c == open.last()) {
                open.removeLast();
                if (open.isEmpty())
                    DoEvents();
            }
            w.put(c);
            ++i;
        }
        out.resize(w.end() - out.constData());
        mdlCSS::CssWorkArea = out;
        last = BuiltWorkArea{buffer.Id(), buffer.Revision(), mdlCSS::DocKind, out};
    } catch (const RuntimeError &e) {
        mdlCSS::ShowErrorInfo(QStringLiteral("Main.GetWorkArea"), e.number(), e.description());
    } catch (const std::exception &e) {
        mdlCSS::ShowErrorInfo(QStringLiteral("Main.GetWorkArea"), 5, QString::fromLocal8Bit(e.what()));
    }
}

QStringList GetImportPaths(QStringView css)
{
    QStringList out;
    StyleScanner sc(css);
    StyleRuleSpan r;
    while (sc.nextRule(r))
        DoEvents();
    for (const StyleAtRuleSpan &a : sc.atRules()) {
        if (a.block || !a.semicolon)
            continue;
        if (css.mid(a.start + 1, a.nameEnd - a.start - 1).compare(QLatin1String("import"), CI) != 0)
            continue;
        out << ImportRuleAddress(css.mid(a.nameEnd, a.end - 1 - a.nameEnd));
    }
    return out;
}

QString NormalizeAsWorkArea(QStringView s)
{
    return normalizeAsWorkArea(s);
}

} // namespace kv
