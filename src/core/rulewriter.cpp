/*
 * Rewrites CSS rules on a working copy of the document and hands the result over in one step.
 * While a RuleWriteSession lives, mdlCSS::rtxDesign points at its copy, so the shared search
 * helpers select inside it. WriteRule selects the old rule or a new place, joins the wizard's
 * lines with the foreign lines KeptLines saves, and replaces the selection. Where DocKind is 0,
 * PrepareStyleBlock belongs before the first write; if it fails, the session stays blocked and
 * later writes and Commit do nothing. Without Commit the edits are dropped with the session.
 */
#include "core/rulewriter.h"

#include "core/declarationline.h"
#include "core/doevents.h"
#include "core/mdlcss.h"
#include "core/plaintext.h"
#include "core/styleblock.h"
#include "core/stylescanner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>

namespace kv {

namespace {

const QString kIndent = QStringLiteral("    ");

// A declaration name as the list of names gives it: no line breaks, tabs
// or blanks.
QString bareName(const QString &name)
{
    QString n = name;
    n.remove(QLatin1Char('\r'));
    n.remove(QLatin1Char('\n'));
    n.remove(QLatin1Char('\t'));
    n.remove(QLatin1Char(' '));
    return n;
}

} // namespace

// An empty value yields no line. As KeptLines skips the property all the same, this is how a
// cleared value disappears from the rule.
QString OwnLine(const RuleDeclaration &d)
{
    if (d.value.isEmpty())
        return QString();
    return kIndent + DeclarationLine(d.property, d.value, d.priority) + kCrLf;
}

QString CutNameComment(const QString &name)
{
    const qsizetype open = name.indexOf(QLatin1String("/*"));
    if (open < 0)
        return name;
    const qsizetype close = name.lastIndexOf(QLatin1String("*/"));
    if (close < open + 2)
        return name.left(open);
    return name.left(open) + name.mid(close + 2);
}

QString FoldLineBreaks(const QString &text)
{
    QString t = text;
    // One pass without rescanning: two breaks become one, four become two.
    t.replace(kCrLf + kCrLf, kCrLf);
    return t;
}

QString ComposeRule(const QString &selector, const QString &ownLines, const QString &keptLines,
                    EmptyRule empty)
{
    if (ownLines.isEmpty() && keptLines.isEmpty() && empty == EmptyRule::Delete)
        return QString();
    // The own and kept lines already end in a break, so the one added before "}" doubles it and is
    // folded away. A kept empty rule comes out as the selector with " {", one break and "}".
    return FoldLineBreaks(selector + QStringLiteral(" {") + kCrLf + ownLines + keptLines + kCrLf
                          + QLatin1Char('}'));
}

// The previous pointer is saved before it is redirected, so sessions may nest as long as the inner
// one ends first. The shared pointer holds the address of m_copy, so the session must stay where
// it was built.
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
    // Cleared before the search, so a new rule cannot inherit the kept lines of the rule written
    // before it.
    m_oldRule.clear();
    if (m_blocked)
        return false;
    if (SelectCssRule(lookup) == 1) {
        m_oldRule = m_copy.SelText();
        return true;
    }
    SetNewRulePos(QString());
    return false;
}

void RuleWriteSession::WriteRule(const RuleSpec &rule)
{
    if (m_blocked)
        return;
    // The result is not needed: either way the selection now marks where the text goes, and
    // m_oldRule is empty for a new rule.
    PlaceRule(rule.lookup);
    QString own;
    for (const RuleDeclaration &d : rule.own)
        own += OwnLine(d);
    // The old rule just selected gives the names GetRuleProperties would
    // list, without a second search of the whole sheet.
    const QString kept = KeptLines(m_oldRule, rule);
    // Composed whole before anything is replaced: a failing writer writes
    // nothing of its rule.
    const QString text = ComposeRule(rule.selector.isEmpty() ? rule.lookup : rule.selector, own,
                                     kept, rule.empty);
    // For an existing rule the selection is its old text, so an empty composition deletes it.
    m_copy.setSelText(text);
}

QString KeptLines(const QString &oldRule, const RuleSpec &rule)
{
    // Without a parsed rule the whole text is scanned; a rule lacking its "}" is read to the end.
    int from = 0;
    int to = int(oldRule.size());
    StyleScanner sc(oldRule);
    StyleRuleSpan r;
    if (sc.nextRule(r)) {
        from = r.open + 1;
        if (r.close >= 0)
            to = r.close;
    }
    // Names are compared in lower case. Those in handled drop their old lines too, though they
    // need no new line in own.
    QSet<QString> skip;
    for (const RuleDeclaration &d : rule.own)
        skip.insert(d.property.toLower());
    for (const QString &h : rule.handled)
        skip.insert(h.toLower());

    QString lines;
    for (const StyleDeclSpan &d : StyleScanner::declarations(oldRule, from, to)) {
        // The name as the list of the rule's names gives it.
        const QString name = CutNameComment(bareName(d.name));
        // A name that was nothing but a comment is empty by now and is dropped. The value is
        // copied from behind the colon, without its comments.
        if (!name.isEmpty() && !skip.contains(name.toLower())) {
            const QString value =
                NormalizeAsWorkArea(StyleScanner::withoutComments(oldRule, d.colon + 1, d.end));
            lines += kIndent + name + QStringLiteral(" : ") + value + QStringLiteral(" ;") + kCrLf;
        }
        DoEvents();
    }
    return lines;
}

void RuleWriteSession::RemoveRule(const QString &lookup)
{
    if (m_blocked)
        return;
    if (SelectCssRule(lookup) == 1)
        m_copy.setSelText(QString());
}

void RuleWriteSession::ReplaceSelection(const QString &text)
{
    if (m_blocked)
        return;
    m_copy.setSelText(text);
}

bool RuleWriteSession::Commit()
{
    if (m_blocked)
        return false;
    const QString text = m_copy.Text();
    // An unchanged text is not set again, but the selection is carried over in both cases. It
    // follows the text because its positions refer to the new one. False means either blocked or
    // unchanged.
    const bool changed = text != m_document.Text();
    if (changed)
        m_document.setText(text);
    m_document.setSelStart(m_copy.SelStart());
    m_document.setSelLength(m_copy.SelLength());
    return changed;
}

bool PutOnClipboard(const QString &text)
{
    // Qt's clipboard needs a QGuiApplication; under a console application, or none, the cast gives
    // null and the call reports failure.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb)
        return false;
    cb->clear();
    cb->setText(text);
    // Reading the text back shows whether the clipboard really took it.
    return cb->text() == text;
}

} // namespace kv
