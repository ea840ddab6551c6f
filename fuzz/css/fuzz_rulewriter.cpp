// The rule writer with nothing of its own to write: the rule it rewrites
// keeps every declaration's name and value (comments and blanks aside) and
// its nested rules, the text before and after the rule is untouched (a new
// rule is only inserted), and writing again changes nothing.
// Input: selector U+0001 style sheet.
#include "fuzzcheck.h"

#include "core/css/rulewriter.h"
#include "core/css/styleblock.h"

#include <QRegularExpression>

namespace {

struct Declared
{
    QStringList declarations; // "name : value", names lower-cased
    QStringList nested;       // nested rules as written
};

// A comment in a name is cut first (a blank may part the "/" and "*" of
// what only looks like one); then blanks are dropped; form feeds, CSS
// blanks as well, only at its ends and beside other blanks (alone inside,
// the rewrite keeps them).
QString bareName(const QString &written)
{
    static const QRegularExpression runs(QStringLiteral("[\\r\\n\\t \\f]+"));
    const QString name = kv::CutNameComment(written);
    QString n;
    qsizetype from = 0;
    for (auto it = runs.globalMatch(name); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        n += name.mid(from, m.capturedStart() - from);
        const QString run = m.captured();
        const bool inside = m.capturedStart() > 0 && m.capturedEnd() < name.size();
        if (inside && run.count(QChar('\f')) == run.size())
            n += run;
        from = m.capturedEnd();
    }
    n += name.mid(from);
    return n.toLower();
}

Declared declaredIn(const QString &rule)
{
    Declared d;
    kv::StyleScanner sc(rule);
    kv::StyleRuleSpan r;
    if (!sc.nextRule(r) || r.close < 0)
        return d;
    for (const kv::StyleDeclSpan &s : kv::StyleScanner::blockItems(rule, r.open + 1, r.close)) {
        if (s.nested) {
            d.nested << rule.mid(s.start, s.end - s.start).trimmed();
            continue;
        }
        const QString name = bareName(s.name);
        if (name.isEmpty())
            continue;
        // CSS blanks at a value's ends (a form feed too) are no part of it.
        const QString value = kv::StyleScanner::withoutComments(rule, s.colon + 1, s.end);
        d.declarations << name + QStringLiteral(" : ")
                              + kv::NormalizeAsWorkArea(kv::StyleScanner::trimmedCss(value));
    }
    return d;
}

QString writeOnce(const QString &text, const QString &selector, QString *oldRule, int *start)
{
    kv::PlainEditBuffer doc(text);
    mdlCSS::DocKind = 1;
    {
        kv::RuleWriteSession session(doc);
        if (session.PlaceRule(selector)) {
            *oldRule = session.buffer().SelText();
            *start = session.buffer().SelStart();
        }
        kv::RuleSpec spec;
        spec.lookup = selector;
        session.WriteRule(spec);
        session.Commit();
    }
    return doc.Text();
}

} // namespace

FUZZ_TARGET(data, size)
{
    const QStringList in = fuzz::pieces(fuzz::text(data, size), 2);
    // Selectors as the wizards' entries spell them.
    const QString selector = in[0].trimmed();
    if (selector.isEmpty())
        return 0;
    for (QChar c : selector) {
        if (!c.isLetterOrNumber() && !QStringLiteral(" .#:_-,>+~*").contains(c))
            return 0;
    }
    // "-->" is the comment closer CSS passes over, not part of a selector.
    if (selector.contains(QLatin1String("-->")))
        return 0;
    fuzz::quietState();
    const QString t = kv::toCrlf(in[1]);
    auto show = [&] { fuzz::printText("selector", selector); fuzz::printText("sheet", t); };

    QString oldRule;
    int start = -1;
    const QString once = writeOnce(t, selector, &oldRule, &start);
    auto showOnce = [&] { show(); fuzz::printText("written", once); };
    if (start < 0) {
        FUZZ_CHECK(fuzz::isInsertion(t, once), showOnce());
    } else if (once != t) {
        const int end = start + int(oldRule.size());
        FUZZ_CHECK(once.startsWith(QStringView(t).left(start)) && once.endsWith(QStringView(t).mid(end)),
                   showOnce());
        const QString newRule = once.mid(start, once.size() - t.size() + oldRule.size());
        const Declared before = declaredIn(oldRule);
        const Declared after = declaredIn(newRule);
        FUZZ_CHECK(after.declarations == before.declarations,
                   (showOnce(), fuzz::printText("old declarations", before.declarations.join('\n')),
                    fuzz::printText("new declarations", after.declarations.join('\n'))));
        FUZZ_CHECK(fuzz::missingInOrder(before.nested, newRule) < 0,
                   (showOnce(), fuzz::printText("nested", before.nested.join('\n'))));
    }

    QString again;
    int start2 = -1;
    const QString twice = writeOnce(once, selector, &again, &start2);
    FUZZ_CHECK(twice == once, (showOnce(), fuzz::printText("written twice", twice)));
    return 0;
}
