#pragma once
// One position-based reader of style text, reading it the way browsers
// tokenize it: comments, quoted strings, backslash escapes and unquoted
// url( tokens are units whose characters are never delimiters, and "{}",
// "()" and "[]" are matched as nested blocks. An "@" at the top level starts
// an at-rule (a statement up to its ";", a block up to its matching "}");
// "<!--" and "-->" are passed over where a rule may start. Every rule is
// reported with the positions of its first character and its braces, so
// callers select text by position instead of searching for it.
#include <QString>
#include <QStringView>
#include <vector>

namespace kv {

struct StyleRuleSpan
{
    int start = -1;   // first character of the selector ("{" when it is empty)
    int open = -1;    // the "{"
    int close = -1;   // its matching "}"; -1 when the rule is not closed
    QString selector; // text before "{" without comments and at-rules, untrimmed
    // Holds a string, url( or comment left open, or a bracket that is never
    // closed: the text cannot be read back the same after a rewrite.
    bool broken = false;
};

struct StyleAtRuleSpan
{
    int start = -1;        // the "@"
    int end = -1;          // just after its ";" or its block's "}" (or the end)
    int nameEnd = -1;      // just after the at-keyword
    bool block = false;
    bool semicolon = false; // ended by its own ";"
    bool broken = false;    // as StyleRuleSpan::broken
    bool unclosed = false;  // a block whose "}" never comes: it runs to the end
};

struct StyleDeclSpan
{
    int start = -1;  // first character of the property name (of the item)
    int colon = -1;  // -1 for a nested item
    int end = -1;    // the ";" or, without one, the end of the block; just
                     // after a nested item
    bool semicolon = false;
    QString name;    // text before ":" without comments, untrimmed
    bool nested = false; // a rule or at-rule inside the block
};

class StyleScanner
{
public:
    // Reads t from `from` up to `to` (-1: the end). t must outlive the scanner.
    StyleScanner(QStringView t, int from = 0, int to = -1);

    // The next rule; false when none is left. An unclosed rule (close == -1)
    // runs to the end and is the last one reported.
    bool nextRule(StyleRuleSpan &rule);
    // The at-rules passed so far, in order.
    const std::vector<StyleAtRuleSpan> &atRules() const { return m_atRules; }
    // Once nextRule gave false: where the text that runs to the end without
    // closing a string, url(, comment or bracket begins (a rule, a statement
    // at-rule, an unfinished selector or a comment); -1 when there is none.
    int openTail() const { return m_openTail; }
    // Once nextRule gave false: where a selector that no "{" follows
    // begins (text after the last rule that starts none); -1 when none.
    int unfinishedSelector() const { return m_unfinished; }

    // Declarations of a block body [from, to): split at ";" outside
    // comments, strings, escapes and brackets; pieces without ":" are not
    // declarations, nested rules and at-rules are left out.
    static std::vector<StyleDeclSpan> declarations(QStringView t, int from, int to);
    // The declarations and the nested rules and at-rules, in order.
    static std::vector<StyleDeclSpan> blockItems(QStringView t, int from, int to);

    // Helpers shared by the readers of style text.
    static bool isSpace(QChar c);
    static int skipComment(QStringView t, int pos, int to);
    // A string ends at its quote; one left open at the line break (or the end).
    static int skipString(QStringView t, int pos, int to, bool *broken = nullptr);
    static int atRuleEnd(QStringView t, int pos, int to, bool *block, bool *semicolon,
                         bool *broken = nullptr, bool *unclosed = nullptr);
    // End of the comment, string, escape or unquoted url( token at pos; -1
    // when t[pos] is a character of its own. *broken is set when the unit is
    // not closed.
    static int unitEnd(QStringView t, int pos, int to, bool *broken, bool *comment = nullptr);
    // Whether a unit can start with c; the readers skip unitEnd for others.
    static bool mayStartUnit(QChar c)
    {
        switch (c.unicode()) {
        case '/':
        case '"':
        case '\'':
        case '\\':
        case 'u':
        case 'U':
            return true;
        default:
            return false;
        }
    }
    // The closing bracket matching the "{", "(" or "[" at pos; -1 when the
    // text ends first. *broken is set when a unit or an inner bracket is left open.
    static int blockEnd(QStringView t, int pos, int to, bool *broken);
    // A custom property name ("--" and more): compared and kept exactly.
    static bool isCustomProperty(QStringView name);
    // t[from, to) with comments removed (a blank left where a "/" and a "*"
    // would meet).
    static QString withoutComments(QStringView t, int from, int to);
    // s without CSS white space (blank, tab, line breaks) at either end; the
    // ideographic space is text here, so a value keeps it.
    static QStringView trimmedCss(QStringView s);
    // s without the blanks (isSpace) at its end.
    static QStringView trimmedEnd(QStringView s);
    // s without blanks (isSpace) or form feeds at either end: the white
    // space of CSS and the ideographic space. A no-break space is text.
    static QStringView trimmedBlanks(QStringView s);
    // Whether a string, comment, url( or bracket of t is left open: text
    // written after t would be read as part of it.
    static bool leftOpen(QStringView t);
    // A nested rule or at-rule of a block (blockItems) exactly as written,
    // without the blanks after it. A statement at-rule the block ends without
    // its ";" gets one, so that it cannot swallow what is written after it.
    static QString nestedText(QStringView t, const StyleDeclSpan &item);

private:
    QStringView m_t;
    int m_pos;
    int m_to;
    int m_openTail = -1;
    int m_unfinished = -1;
    std::vector<StyleAtRuleSpan> m_atRules;
};

} // namespace kv
