#include "core/css/rulewriter.h"

#include "core/css/declarationline.h"
#include "core/common/doevents.h"
#include "core/css/longhands.h"
#include "core/common/mdlcss.h"
#include "core/common/plaintext.h"
#include "core/css/styleblock.h"
#include "core/css/stylescanner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

namespace kv {

namespace {

const QString kIndent = QStringLiteral("    ");

// A declaration name without the line breaks, tabs, form feeds and blanks
// around it. Those inside it stay as one blank (form feeds alone as they
// are): a browser drops "col or" as no name at all, and written "color" it
// would take effect.
QString bareName(const QString &name)
{
    QString n;
    QString gap;
    int slashes = 0;
    for (QChar c : name) {
        // An escaped blank is part of the name: without it the backslash
        // would escape what follows (a ";" or "}" would end too early).
        const bool escaped = slashes % 2 == 1;
        slashes = c == QLatin1Char('\\') ? slashes + 1 : 0;
        if (!escaped && (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')
                         || c == QLatin1Char('\f') || c == QLatin1Char(' '))) {
            gap += c;
            continue;
        }
        if (!gap.isEmpty() && !n.isEmpty())
            n += gap.count(QLatin1Char('\f')) == gap.size() ? gap : QStringLiteral(" ");
        gap.clear();
        n += c;
    }
    return n;
}

// A backslash before a line break, outside strings and comments, escapes
// nothing; on the one line of a rewrite it would escape what follows.
bool hasBareBackslash(QStringView t)
{
    const int to = int(t.size());
    int i = 0;
    while (i < to) {
        const QChar c = t[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 < to && (t[i + 1] == QLatin1Char('\r') || t[i + 1] == QLatin1Char('\n')))
                return true;
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('/')) {
            bool unclosed = false;
            const int e = StyleScanner::unitEnd(t, i, to, &unclosed);
            if (e > i) {
                i = e;
                continue;
            }
        }
        ++i;
    }
    return false;
}

// A rule (its text from selector to "}") that reads back the same after a
// rewrite: nothing in it is left open or escapes nothing.
bool readable(const QString &rule)
{
    StyleScanner sc(rule);
    StyleRuleSpan r;
    return sc.nextRule(r) && r.close >= 0 && !r.broken && !hasBareBackslash(rule);
}

// A rewrite that reads back as the one rule written: nothing left open, and
// it closes at its last "}" (a name losing an escaped blank may close it
// early, moving what follows out of the rule).
bool readsBackWhole(const QString &rule)
{
    StyleScanner sc(rule);
    StyleRuleSpan r;
    return sc.nextRule(r) && r.close == int(rule.size()) - 1 && !r.broken;
}

} // namespace

QString OwnLine(const RuleDeclaration &d)
{
    if (d.value.isEmpty())
        return QString();
    return kIndent + DeclarationLine(d.property, d.value, d.priority) + kCrLf;
}

QString CutNameComment(const QString &name)
{
    // "\/*" (an escaped slash) and a "/*" inside a quoted string or an
    // unquoted url( token open no comment, and a quote inside a comment
    // opens no string. The cut runs from the first opener through the last
    // closer.
    const int n = int(name.size());
    int open = -1;
    int close = -1;
    bool inComment = false;
    bool broken = false;
    for (int i = 0; i < n;) {
        const QChar c = name[i];
        const bool pair = i + 1 < n;
        if (inComment) {
            if (c == QLatin1Char('*') && pair && name[i + 1] == QLatin1Char('/')) {
                inComment = false;
                close = i;
                i += 2;
            } else {
                ++i;
            }
        } else if (c == QLatin1Char('\\')) {
            i += 2;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // To its closing quote, over line breaks too: the name is cut
            // the same before and after its blanks are folded.
            ++i;
            while (i < n && name[i] != c)
                i += name[i] == QLatin1Char('\\') ? 2 : 1;
            ++i;
        } else if (const int url = c == QLatin1Char('u') || c == QLatin1Char('U')
                                       ? StyleScanner::unitEnd(name, i, n, &broken)
                                       : -1;
                   url >= 0) {
            i = url;
        } else if (c == QLatin1Char('/') && pair && name[i + 1] == QLatin1Char('*')) {
            inComment = true;
            if (open < 0)
                open = i;
            i += 2;
        } else if (c == QLatin1Char('*') && pair && name[i + 1] == QLatin1Char('/') && open >= 0) {
            close = i;
            i += 2;
        } else {
            ++i;
        }
    }
    if (open < 0)
        return name;
    if (close < open + 2)
        return name.left(open);
    return name.left(open) + name.mid(close + 2);
}

QString FoldLineBreaks(const QString &text)
{
    QString t = text;
    t.replace(kCrLf + kCrLf, kCrLf);
    return t;
}

QString ComposeRule(const QString &selector, const std::vector<RuleLine> &lines, EmptyRule empty)
{
    if (lines.empty() && empty == EmptyRule::Delete)
        return QString();
    // Each line ends in one CR LF: folding the parts one by one gives what
    // folding the whole text would, and leaves the lines kept as written.
    QString text = FoldLineBreaks(selector + QStringLiteral(" {") + kCrLf);
    for (const RuleLine &l : lines)
        text += l.asWritten ? l.text : FoldLineBreaks(l.text);
    return text + QLatin1Char('}');
}

QString ComposeRule(const QString &selector, const QString &ownLines, const QString &keptLines,
                    EmptyRule empty)
{
    std::vector<RuleLine> lines;
    for (const QString &l : {ownLines, keptLines}) {
        if (!l.isEmpty())
            lines.push_back({l, false});
    }
    return ComposeRule(selector, lines, empty);
}

namespace {

// A declaration of the old rule as the rule writer reads it.
struct OldDeclaration
{
    QString name;     // as the list of names gives it
    QString key;      // compared: lower case; a custom property as written
    QString written;  // the value part as written, comments out, trimmed
    QString raw;      // the value part as written, comments in, trimmed
    bool multiLine = false;
    bool commented = false; // a comment inside the value
    ValuePriority read; // as the work area (and so GetVal) reads it
    // "!important" as the browser reads the value written: the work area
    // joins lines, which can make one of "!importan" and "t".
    bool important = false;
    QStringList comments; // the comments written before it
};

QString keyOf(const QString &name)
{
    return StyleScanner::isCustomProperty(name) ? name : name.toLower();
}

// The comments of t[from, to), as written.
QStringList commentsIn(QStringView t, int from, int to)
{
    QStringList out;
    bool bad = false;
    int i = from;
    while (i < to) {
        bool isComment = false;
        const int e = StyleScanner::mayStartUnit(t[i]) ? StyleScanner::unitEnd(t, i, to, &bad, &isComment) : -1;
        if (e > i) {
            if (isComment)
                out << t.mid(i, e - i).toString();
            i = e;
            continue;
        }
        ++i;
    }
    return out;
}

OldDeclaration readDeclaration(QStringView rule, const StyleDeclSpan &d)
{
    OldDeclaration o;
    // Again after the cut, for the blanks a comment at an end leaves.
    o.name = bareName(CutNameComment(bareName(d.name)));
    o.key = keyOf(o.name);
    const QString value = StyleScanner::withoutComments(rule, d.colon + 1, d.end);
    o.written = StyleScanner::trimmedCss(value).toString();
    o.raw = StyleScanner::trimmedCss(rule.mid(d.colon + 1, d.end - d.colon - 1)).toString();
    o.commented = !commentsIn(rule, d.colon + 1, d.end).isEmpty();
    o.multiLine = o.written.contains(QLatin1Char('\n')) || o.written.contains(QLatin1Char('\r'));
    // Trimmed as the work area trims a value (form feeds too), so a value
    // the wizard read back unchanged is seen as the same.
    o.read = SplitPriority(StyleScanner::trimmedBlanks(NormalizeAsWorkArea(value)).toString());
    QString blanks = o.written;
    for (QChar &c : blanks) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\f'))
            c = QLatin1Char(' ');
    }
    o.important = !SplitPriority(blanks).priority.isEmpty();
    return o;
}

// A value written over several lines is kept with its lines; one holding
// a comment keeps the comment.
RuleLine writtenLine(const QString &name, const OldDeclaration &o)
{
    const QString &value = o.commented ? o.raw : o.written;
    return {kIndent + name + QStringLiteral(" : ") + value + QStringLiteral(" ;") + kCrLf, true};
}

// The names never carried over from the old rule.
QSet<QString> skippedKeys(const RuleSpec &rule)
{
    QSet<QString> skip;
    for (const RuleDeclaration &d : rule.own)
        skip.insert(keyOf(d.property));
    for (const QString &h : rule.handled)
        skip.insert(keyOf(h));
    return skip;
}

// What a rewrite must keep of a rule: the declarations carried over, as
// the work area reads them, then the nested rules (the writer puts them
// after the declarations).
QStringList carriedOver(const QString &ruleText, const QSet<QString> &skip)
{
    QStringList out;
    QStringList nested;
    StyleScanner sc(ruleText);
    StyleRuleSpan r;
    if (!sc.nextRule(r))
        return out;
    const int to = r.close >= 0 ? r.close : int(ruleText.size());
    for (const StyleDeclSpan &d : StyleScanner::blockItems(ruleText, r.open + 1, to)) {
        if (d.nested) {
            nested << StyleScanner::nestedText(ruleText, d);
            continue;
        }
        const OldDeclaration o = readDeclaration(ruleText, d);
        if (!o.name.isEmpty() && !skip.contains(o.key))
            out << o.key + QLatin1Char(':') + NormalizeAsWorkArea(o.written);
    }
    return out + nested;
}

// One declaration line of the rewrite, with the comments that go before it.
struct LineItem
{
    RuleLine line;
    QString key;
    bool important = false;
    QStringList comments;
};

// For every longhand, the item whose declaration wins in this order:
// "!important" first, then the last one.
QHash<QString, int> winners(const std::vector<LineItem> &items, const std::vector<int> &order)
{
    QHash<QString, int> win;
    QSet<QString> important;
    for (int i : order) {
        const LineItem &it = items[size_t(i)];
        for (const QString &l : Longhands(it.key)) {
            if (important.contains(l) && !it.important)
                continue;
            win[l] = i;
            if (it.important)
                important.insert(l);
        }
    }
    return win;
}

RuleLine commentLine(const QString &comment)
{
    return {kIndent + comment + kCrLf, true};
}

} // namespace

std::vector<RuleLine> RuleLines(const QString &oldRule, const RuleSpec &rule)
{
    std::vector<OldDeclaration> decls;
    // The nested rules in order, with the comments before each.
    std::vector<std::pair<QString, QStringList>> nested;
    QStringList trailing;
    // Per block item: a declaration (its index) or a nested rule (-1 - index).
    std::vector<int> blockOrder;
    StyleScanner sc(oldRule);
    StyleRuleSpan r;
    if (!oldRule.isEmpty() && sc.nextRule(r)) {
        const int to = r.close >= 0 ? r.close : int(oldRule.size());
        int gap = r.open + 1;
        for (const StyleDeclSpan &d : StyleScanner::blockItems(oldRule, r.open + 1, to)) {
            if (d.nested) {
                nested.push_back({StyleScanner::nestedText(oldRule, d), commentsIn(oldRule, gap, d.start)});
                blockOrder.push_back(-int(nested.size()));
                gap = d.end;
            } else {
                decls.push_back(readDeclaration(oldRule, d));
                decls.back().comments = commentsIn(oldRule, gap, d.colon);
                blockOrder.push_back(int(decls.size()) - 1);
                gap = d.semicolon ? d.end + 1 : d.end;
            }
        }
        trailing = commentsIn(oldRule, gap, to);
    }

    const QSet<QString> skip = skippedKeys(rule);

    std::vector<LineItem> items;
    std::vector<int> ownOrder;  // the own lines in the writer's order
    std::vector<int> fills;     // filled-in values the old rule does not hold
    std::vector<int> fresh;     // own values the old rule does not hold
    std::vector<int> changed;   // own values other than those read
    std::vector<int> itemOfOld(decls.size(), -1);
    std::vector<int> carrierOfOld(decls.size(), -1); // takes its comments
    for (const RuleDeclaration &d : rule.own) {
        if (d.value.isEmpty())
            continue;
        const QString key = keyOf(d.property);
        std::vector<int> same;
        for (size_t i = 0; i < decls.size(); ++i) {
            if (decls[i].key == key)
                same.push_back(int(i));
        }
        const bool important = !d.priority.isEmpty();
        if (same.empty()) {
            items.push_back({{OwnLine(d), false}, key, important, {}});
            ownOrder.push_back(int(items.size()) - 1);
            (d.fill ? fills : fresh).push_back(ownOrder.back());
            continue;
        }
        const OldDeclaration &first = decls[size_t(same.front())];
        // The value the wizard read and the author left as it was: every
        // declaration of the property goes back as read (a fallback pair
        // stays a pair, a value over several lines keeps its lines).
        if (first.read.value == d.value && first.read.priority == d.priority) {
            for (int i : same) {
                const OldDeclaration &o = decls[size_t(i)];
                const RuleLine line = o.multiLine || o.commented
                                          ? writtenLine(d.property, o)
                                          : RuleLine{OwnLine({d.property, o.read.value, o.read.priority}), false};
                items.push_back({line, key, o.important, {}});
                ownOrder.push_back(int(items.size()) - 1);
                itemOfOld[size_t(i)] = carrierOfOld[size_t(i)] = ownOrder.back();
            }
            continue;
        }
        // Only the letter case the wizard writes differs: the same value,
        // in the place of the one read.
        const bool sameValue = first.read.value.compare(d.value, Qt::CaseInsensitive) == 0
                               && first.read.priority.compare(d.priority, Qt::CaseInsensitive) == 0;
        items.push_back({{OwnLine(d), false}, key, important, {}});
        ownOrder.push_back(int(items.size()) - 1);
        carrierOfOld[size_t(same.front())] = ownOrder.back();
        if (sameValue)
            itemOfOld[size_t(same.front())] = ownOrder.back();
        else
            changed.push_back(ownOrder.back());
    }
    std::vector<int> kept;
    for (size_t i = 0; i < decls.size(); ++i) {
        const OldDeclaration &o = decls[i];
        if (!o.name.isEmpty() && !skip.contains(o.key)) {
            const RuleLine line = o.multiLine || o.commented
                                      ? writtenLine(o.name, o)
                                      : RuleLine{kIndent + o.name + QStringLiteral(" : ") + NormalizeAsWorkArea(o.written)
                                                     + QStringLiteral(" ;") + kCrLf,
                                                 false};
            items.push_back({line, o.key, o.important, {}});
            kept.push_back(int(items.size()) - 1);
            itemOfOld[i] = carrierOfOld[i] = kept.back();
        }
        DoEvents();
    }

    // A comment stays with the declaration after it; one before a
    // declaration that is not written goes on to the next one written.
    QStringList pending;
    for (int b : blockOrder) {
        if (b < 0) {
            auto &n = nested[size_t(-b - 1)];
            n.second = pending + n.second;
            pending.clear();
            continue;
        }
        pending += decls[size_t(b)].comments;
        const int carrier = carrierOfOld[size_t(b)];
        if (carrier >= 0) {
            items[size_t(carrier)].comments += pending;
            pending.clear();
        }
    }
    trailing = pending + trailing;

    // The writer's layout: own lines, then kept lines. Where it would give
    // a longhand another winner than the author's order does, the author's
    // order stands: a value filled in from elsewhere goes first (it wins
    // nothing the rule set), then what was there in its order, then the
    // values the author set where the rule held none (a field showing
    // nothing because a shorthand held it, a sample) and the changed ones,
    // so that they win.
    std::vector<int> layout = ownOrder;
    layout.insert(layout.end(), kept.begin(), kept.end());
    std::vector<int> authors = fills;
    for (int i : itemOfOld) {
        if (i >= 0)
            authors.push_back(i);
    }
    authors.insert(authors.end(), fresh.begin(), fresh.end());
    authors.insert(authors.end(), changed.begin(), changed.end());
    if (winners(items, layout) != winners(items, authors))
        layout = authors;

    std::vector<RuleLine> lines;
    for (int i : layout) {
        for (const QString &c : items[size_t(i)].comments)
            lines.push_back(commentLine(c));
        lines.push_back(items[size_t(i)].line);
    }
    for (const auto &n : nested) {
        for (const QString &c : n.second)
            lines.push_back(commentLine(c));
        lines.push_back({kIndent + n.first + kCrLf, true});
    }
    for (const QString &c : trailing)
        lines.push_back(commentLine(c));
    return lines;
}

namespace {

// A rewrite of `oldRule` the writer may make: it reads back whole, keeps
// what it carries over as it read, and a second finish would write it the
// same. A name losing its blanks can turn a "url(" into a function or let
// a quote open a string, and change how everything after it reads.
bool rewriteHolds(const QString &oldRule, const QString &text, const QString &selector,
                  const RuleSpec &rule)
{
    if (!readsBackWhole(text))
        return false;
    const QSet<QString> skip = skippedKeys(rule);
    if (carriedOver(text, skip) != carriedOver(oldRule, skip))
        return false;
    return ComposeRule(selector, RuleLines(text, rule), rule.empty) == text;
}

} // namespace

RuleWriteSession::RuleWriteSession(EditBuffer &document)
    : m_document(document), m_copy(document.Text()), m_previous(mdlCSS::rtxDesign)
{
    m_copy.setSelStart(document.SelStart());
    m_copy.setSelLength(document.SelLength());
    // The style-block helpers write through the shared pointer.
    mdlCSS::rtxDesign = &m_copy;
}

RuleWriteSession::~RuleWriteSession()
{
    mdlCSS::rtxDesign = m_previous;
}

bool RuleWriteSession::PrepareStyleBlock()
{
    if (m_blocked)
        return false;
    if (mdlCSS::DocKind == 0 && !SetStyleTag())
        m_blocked = true;
    return !m_blocked;
}

bool RuleWriteSession::PlaceRule(const QString &lookup)
{
    m_oldRule.clear();
    m_keepOld = false;
    if (m_blocked)
        return false;
    if (SelectCssRule(lookup) == 1) {
        m_oldRule = m_copy.SelText();
        m_keepOld = !readable(m_oldRule);
        return true;
    }
    SetNewRulePos(QString());
    return false;
}

void RuleWriteSession::WriteRule(const RuleSpec &rule)
{
    if (m_blocked)
        return;
    PlaceRule(rule.lookup);
    if (m_keepOld)
        return;
    // Composed whole before anything is replaced: a failing writer writes
    // nothing of its rule. The old rule just selected gives the names
    // GetRuleProperties would list, without a second search of the sheet.
    const QString selector = rule.selector.isEmpty() ? rule.lookup : rule.selector;
    const QString text = ComposeRule(selector, RuleLines(m_oldRule, rule), rule.empty);
    // A rewrite that would not read back leaves the old rule as written.
    if (!m_oldRule.isEmpty() && !text.isEmpty() && !rewriteHolds(m_oldRule, text, selector, rule))
        return;
    const bool deleted = !m_oldRule.isEmpty() && text.isEmpty();
    m_copy.setSelText(text);
    // The next rule of the selector is the one the next finish would
    // write: it is written now, and deleted as well when it is as empty.
    while (deleted && SelectCssRule(rule.lookup) == 1) {
        const QString next = m_copy.SelText();
        if (!readable(next))
            break;
        const QString written = ComposeRule(selector, RuleLines(next, rule), rule.empty);
        if (!written.isEmpty() && !rewriteHolds(next, written, selector, rule))
            break;
        m_copy.setSelText(written);
        if (!written.isEmpty())
            break;
    }
}

void RuleWriteSession::RemoveRule(const QString &lookup)
{
    if (m_blocked)
        return;
    // Every rule of the selector goes: one left behind would go at the
    // next finish.
    int occurrence = 1;
    while (SelectCssRule(lookup, occurrence) == 1) {
        if (readable(m_copy.SelText()))
            m_copy.setSelText(QString());
        else
            ++occurrence;
    }
}

void RuleWriteSession::ReplaceSelection(const QString &text)
{
    // The rule just placed is left as written.
    if (m_blocked || m_keepOld)
        return;
    m_copy.setSelText(text);
}

bool RuleWriteSession::Commit()
{
    if (m_blocked)
        return false;
    const QString text = m_copy.Text();
    const bool changed = text != m_document.Text();
    if (changed)
        m_document.setText(text);
    m_document.setSelStart(m_copy.SelStart());
    m_document.setSelLength(m_copy.SelLength());
    return changed;
}

bool PutOnClipboard(const QString &text)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb)
        return false;
    cb->clear();
    cb->setText(text);
    return cb->text() == text;
}

} // namespace kv
