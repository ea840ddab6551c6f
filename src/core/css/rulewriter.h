#pragma once
// The rule writer of the wizards and the scroll-bar dialog: places each rule
// (the old rule selected, or the caret where a new rule goes), composes it
// from the writer's own declarations, the declarations of the old rule it
// does not handle and the old rule's nested rules, and replaces the
// selection with it. What it cannot read back the same stays as written,
// and a new rule goes before text left open at the end. A finish is
// composed on a copy of the document and written back as one change of the
// text, so one undo restores the text before it; the final text is that of
// writing the rules one after another.
#include "core/text/editbuffer.h"
#include "core/css/declarationline.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

// What a rule without any line becomes.
enum class EmptyRule {
    HeaderOnly, // the selector, " {", a line break and "}"
    Delete,     // nothing: the old rule is deleted
};

struct RuleDeclaration
{
    QString property;
    QString value;    // "" gives no line, whatever the priority
    QString priority; // "!important" or ""
    // A value the wizard fills in from another rule, not one the author
    // set: where the rule held none of its own, what the rule held stays
    // the winner.
    bool fill = false;
};

// The declaration of a value read with its priority.
inline RuleDeclaration Decl(const char *property, const ValuePriority &v)
{
    return {QString::fromLatin1(property), v.value, v.priority};
}

struct RuleSpec
{
    QString lookup;   // the selector the rule is looked up by
    QString selector; // as the writer spells it; "" writes the lookup
    std::vector<RuleDeclaration> own; // in the writer's fixed order
    // Further names (lower case) never carried over from the old rule; the
    // own properties are never carried over either.
    QStringList handled;
    EmptyRule empty = EmptyRule::HeaderOnly;
};

// "    ", the declaration line and CR LF; "" for an empty value.
QString OwnLine(const RuleDeclaration &d);
// A "/*" ... "*/" comment cut out of a listed name (from the first "/*"
// through the last "*/"; those in a quoted string or an unquoted url( token
// are no comment marks).
QString CutNameComment(const QString &name);
// Every CR LF CR LF replaced by one CR LF, in one pass from the left.
QString FoldLineBreaks(const QString &text);

// One line of a rule text, ending in CR LF: composed by the writer (its
// line-break pairs folded) or text of the old rule kept as written.
struct RuleLine
{
    QString text;
    bool asWritten = false;
};

// The rule text: selector, " {", CR LF, the lines, "}"; "" for a rule
// without lines under EmptyRule::Delete.
QString ComposeRule(const QString &selector, const std::vector<RuleLine> &lines, EmptyRule empty);
// The same from the own and kept lines as two runs of composed lines.
QString ComposeRule(const QString &selector, const QString &ownLines, const QString &keptLines,
                    EmptyRule empty);

// The lines of the rule written over an old rule (its text from selector to
// "}"; "" when the rule is new):
// - the own lines; an own property whose value is still the value read
//   from the old rule (its first declaration, as the work area reads it)
//   writes back every declaration of it, in order, as read;
// - each declaration the rule does not handle, in its order, with its own
//   value as the work area reads it, priority included (a property
//   declared twice keeps both values); names lose a comment left in them,
//   empty names are skipped;
// - the nested rules and at-rules, exactly as written.
// That layout stands where every longhand keeps the winner it has in the
// author's order; otherwise the declarations keep the author's order, an
// own value the old rule did not hold goes first and a changed one last,
// so that the author's new value wins. A comment goes with the declaration
// written after it (or to the end of the rule); a value holding a comment
// or written over several lines is written as read.
std::vector<RuleLine> RuleLines(const QString &oldRule, const RuleSpec &rule);

// One finish of a wizard or dialog on the document buffer. While it lives,
// mdlCSS::rtxDesign points at its copy so the style-block helpers work on
// the copy; keep it for the writing only (the style tree is rebuilt after).
class RuleWriteSession
{
public:
    explicit RuleWriteSession(EditBuffer &document);
    ~RuleWriteSession();
    RuleWriteSession(const RuleWriteSession &) = delete;
    RuleWriteSession &operator=(const RuleWriteSession &) = delete;

    // For an HTML document makes sure the head holds a style block. False
    // when there is no place for rules (no head and no body): the session
    // then writes nothing at all.
    bool PrepareStyleBlock();
    bool blocked() const { return m_blocked; }

    // Selects the old rule (true), else puts the caret where a new rule goes.
    // WriteRule carries over the declarations of the rule selected here. An
    // old rule holding text that cannot be read back the same (a string,
    // url( or comment left open) is left as written: nothing replaces it.
    bool PlaceRule(const QString &lookup);
    // Places and writes one rule.
    void WriteRule(const RuleSpec &rule);
    // Deletes every rule of the selector that can be read (their line
    // breaks stay).
    void RemoveRule(const QString &lookup);
    // Replaces the selection of the copy (a fixed rule text).
    void ReplaceSelection(const QString &text);

    // The copy, for writers that insert further text before the commit.
    EditBuffer &buffer() { return m_copy; }

    // Writes the copy's text into the document as one change (nothing when
    // it is the same or the session is blocked) and takes its selection.
    // True when the text changed.
    bool Commit();

private:
    EditBuffer &m_document;
    PlainEditBuffer m_copy;
    EditBuffer *m_previous;
    QString m_oldRule;
    bool m_keepOld = false; // the rule placed is left as written
    bool m_blocked = false;
};

// Empties the clipboard and puts the text on it as plain text. True when
// the clipboard then holds it.
bool PutOnClipboard(const QString &text);

} // namespace kv
