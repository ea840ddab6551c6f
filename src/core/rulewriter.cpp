#include "core/rulewriter.h"

#include "core/declarationline.h"
#include "core/doevents.h"
#include "core/mdlcss.h"
#include "core/styleblock.h"
#include "core/stylescanner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

namespace kv {

namespace {

const QString CRLF = QStringLiteral("\r\n");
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

QString OwnLine(const RuleDeclaration &d)
{
    if (d.value.isEmpty())
        return QString();
    return kIndent + DeclarationLine(d.property, d.value, d.priority) + CRLF;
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
    t.replace(CRLF + CRLF, CRLF);
    return t;
}

QString ComposeRule(const QString &selector, const QString &ownLines, const QString &keptLines,
                    EmptyRule empty)
{
    if (ownLines.isEmpty() && keptLines.isEmpty() && empty == EmptyRule::Delete)
        return QString();
    return FoldLineBreaks(selector + QStringLiteral(" {") + CRLF + ownLines + keptLines + CRLF
                          + QLatin1Char('}'));
}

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
    if (m_blocked)
        return false;
    if (SelectCssRule(lookup) == 1)
        return true;
    SetNewRulePos(QString());
    return false;
}

void RuleWriteSession::WriteRule(const RuleSpec &rule)
{
    if (m_blocked)
        return;
    PlaceRule(rule.lookup);
    QString own;
    for (const RuleDeclaration &d : rule.own)
        own += OwnLine(d);
    const QString kept = KeptLines(rule);
    // Composed whole before anything is replaced: a failing writer writes
    // nothing of its rule.
    const QString text = ComposeRule(rule.selector.isEmpty() ? rule.lookup : rule.selector, own,
                                     kept, rule.empty);
    m_copy.setSelText(text);
}

QString RuleWriteSession::KeptLines(const RuleSpec &rule)
{
    if (m_blocked)
        return QString();
    const QString names = GetRuleProperties(rule.lookup);
    if (names.isEmpty())
        return QString();

    // The declarations of the selected old rule, for their own values.
    const QString sel = m_copy.SelText();
    int from = 0;
    int to = int(sel.size());
    StyleScanner sc(sel);
    StyleRuleSpan r;
    if (sc.nextRule(r)) {
        from = r.open + 1;
        if (r.close >= 0)
            to = r.close;
    }
    const std::vector<StyleDeclSpan> decls = StyleScanner::declarations(sel, from, to);
    std::vector<QString> declNames;
    declNames.reserve(decls.size());
    for (const StyleDeclSpan &d : decls)
        declNames.push_back(bareName(d.name).toLower());

    QSet<QString> skip;
    for (const RuleDeclaration &d : rule.own)
        skip.insert(d.property.toLower());
    for (const QString &h : rule.handled)
        skip.insert(h.toLower());

    QHash<QString, int> seen;
    QString lines;
    qsizetype pos = 0;
    while (true) {
        const qsizetype comma = names.indexOf(QLatin1Char(','), pos);
        if (comma < 0)
            break;
        const QString name = CutNameComment(names.mid(pos, comma - pos));
        pos = comma + 1;
        const QString lower = name.toLower();
        if (lower.isEmpty() || skip.contains(lower)) {
            DoEvents();
            continue;
        }
        // The n-th listing of a name takes the n-th declaration of it.
        int &n = seen[lower];
        int k = n++;
        QString value;
        bool found = false;
        for (size_t i = 0; i < decls.size(); ++i) {
            if (declNames[i] != lower)
                continue;
            if (k-- == 0) {
                const StyleDeclSpan &d = decls[i];
                value = NormalizeAsWorkArea(StyleScanner::withoutComments(sel, d.colon + 1, d.end));
                found = true;
                break;
            }
        }
        if (!found)
            value = GetCssValue(rule.lookup, name);
        lines += kIndent + name + QStringLiteral(" : ") + value + QStringLiteral(" ;") + CRLF;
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
